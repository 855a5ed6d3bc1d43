// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The window "Pièce en 3D": the part of the question on screen, in 3-D. Modeless,
// beside the main window. Buttons move the camera to the three views and to the
// perspective; "Transparence" shows the hidden edges. On each opening the camera
// starts where the perspective looks from and turns once to the view asked, so that
// the pupil sees the part become its view.
//
// After a wrong answer it is the drill's companion, « Pourquoi ? »: a side with the
// sentence that names the error, the view chosen with what makes it wrong marked,
// and, once the question has its answer, the right view; the part turns to where the
// chosen view is seen from, the direction asked keeping its red arrow. It then opens
// without taking the focus from the drill. Where OpenGL or the model is missing, the
// part's place says why in grey and the side still shows.
#pragma once

#include "ModelePiece.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class Bouton3D;
class QBoxLayout;
class QCheckBox;
class QLabel;
class VuePiece3D;
class TroisVues;
class VueTracee;

class FenetrePiece3D : public QWidget {
    Q_OBJECT
public:
    // `lisse`: antialiased where the driver offers it (the tests compare pixels
    // without it). Without OpenGL on the display, the window has no `Vue`.
    explicit FenetrePiece3D(QWidget* parent = nullptr, bool lisse = true);

    // Whether this display can make an OpenGL context.
    static bool OpenGLDisponible();

    // Shows `modele` for the view `direction` (1 front, 2 top, 3 right) beside `voisine`,
    // and takes the focus. The side stays as it is when `garderCote`, else it goes.
    void Ouvrir(const ModelePiece& modele, int direction, QWidget* voisine, bool garderCote = false);

    // A wrong answer explained: the sentence (grey when not `disponible`), the part
    // (null: its place says `raison3D`) with the arrow of `directionDemandee`, turned
    // to `directionVue` (1..6, 0: left in perspective). Shown beside `voisine`
    // without the focus; the views are set through VueChoisie and BonneVue.
    struct Explication {
        QString phrase;
        bool disponible = true;
        int directionDemandee = 1;
        int directionVue = 0;
        bool questionPassee = false; // the question is over: its right view is told as the last one's
    };
    void Expliquer(const Explication& explication, const ModelePiece* modele, const QString& raison3D,
                   QWidget* voisine);
    // The right view beside the chosen one (the question has its answer), or not.
    void MontrerBonneVue(bool montrer, bool questionPassee = false);
    bool CoteVisible() const;

    // "Retrouver la pièce" after a wrong part: the sentence that names the views not
    // the same, the two parts' three views side by side (set through Comparaison), and
    // the part chosen in 3-D; once the question has its answer (`bonne`), the right
    // part too, a button for each. A part that cannot be shown says `raison3D`.
    void Comparer(const QString& phrase, bool disponible, QWidget* voisine);
    void DefinirPieces(const ModelePiece* choisie, const ModelePiece* bonne, const QString& raison3D);

    VuePiece3D* Vue = nullptr;
    QLabel* Indisponible3D = nullptr; // why the part is not shown
    QLabel* Legende3D = nullptr;      // « voilà d’où l’on voit la vue choisie »
    Bouton3D* BoutonFace = nullptr;
    Bouton3D* BoutonDessus = nullptr;
    Bouton3D* BoutonDroite = nullptr;
    Bouton3D* BoutonPerspective = nullptr;
    QCheckBox* Transparence = nullptr;
    QWidget* Cote = nullptr;
    QLabel* Phrase = nullptr;
    QLabel* LegendeChoisie = nullptr;
    VueTracee* VueChoisie = nullptr;
    QLabel* LegendeMarques = nullptr; // what the marks on the view chosen mean
    QLabel* LegendeBonne = nullptr;
    VueTracee* BonneVue = nullptr;
    TroisVues* Comparaison = nullptr;
    Bouton3D* BoutonChoisie = nullptr; // "Retrouver la pièce": the part chosen, the right one
    Bouton3D* BoutonBonne = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ConstruireCote();
    void ConstruireBoutons(class QHBoxLayout* boutons);
    void Placer(QWidget* voisine);
    void PlacerACote(const QWidget* voisine);
    void Montrer3D(bool montrer, const QString& raison);
    void MontrerPiece(bool bonne);
    void AccorderVues();              // the marks' legend, one scale for both views
    void Presenter(QWidget* voisine); // shown beside `voisine`, without the focus

    QTimer tour_; // the turn to the view asked, once the window is on screen
    int direction_ = 1;
    ModelePiece choisie_, bonne_;  // "Retrouver la pièce"
    QBoxLayout* rangee_ = nullptr; // the side on the left of the part, or above it
};
