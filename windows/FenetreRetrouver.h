// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The window of "Retrouver la pièce": the three views of one part laid out as on a
// drawing in the European method (the front view, the top view under it, the right
// view on its left, each named under it, at the sheets' size), the series' 15 parts
// in perspective on the right, the counters, the drill's buttons and its verdict. It
// is the screen of its engine, which it owns; its sheets are read from the working
// folder as the main window's are (on a dense screen those of "2x"). "&Enregistrer",
// and the end of the last level, open the recording of the mark under a name.
#pragma once

#include "Compagnon.h"
#include "Feuilles.h"
#include "Retrouver.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class Bouton3D;
class FenetrePiece3D;
class DialogueEnregistrement;
class GrilleImages;
class Panneau3D;
class PorteImages;
class QFrame;
class QLabel;
class QLineEdit;

class FenetreRetrouver : public QWidget, public EcranRetrouver {
    Q_OBJECT
public:
    FenetreRetrouver(SourceAleatoire& alea, std::function<int()> questionsParNiveau, RecepteurReponses& recepteur,
                     QWidget* parent = nullptr);
    ~FenetreRetrouver() override;

    // Shows the window, on its first question the first time.
    void Ouvrir();
    MoteurRetrouver& Moteur() { return moteur_; }

    // EcranRetrouver
    bool ChargerFeuilles(const std::string& modeles, const std::array<std::string, 3>& vues) override;
    void AfficherVues(const std::array<int, 3>& cellules) override;
    void AfficherBilan(const std::string& texte) override;
    void AfficherQuestion(const std::string& texte) override;
    void AfficherNiveau(const std::string& texte) override;
    void AfficherNote(double noteSur20) override;
    void MontrerContinuer(bool visible) override;
    void MontrerSolButton(bool visible) override;
    void MontrerSolution(int cellule) override;
    void AvisNiveau(const std::string& texte) override;
    void ProposerEnregistrement() override;
    void Bip() override;
    void ExpliquerErreur(int cellule) override;

    // The recording of the mark, made on its first opening; null before.
    DialogueEnregistrement* Enregistrement() const { return enregistrement_; }

    int CodeArret() const { return feuilles_.CodeArret(); }
    int NombreBips() const { return bips_; }

    // The controls, public for the application and the tests. The views: front, top,
    // right, in the order of the engine's cells.
    Panneau3D* Titre = nullptr;
    QLabel* VueFace = nullptr;
    QLabel* VueDessus = nullptr;
    QLabel* VueDroite = nullptr;
    QLabel* NomFace = nullptr;
    QLabel* NomDessus = nullptr;
    QLabel* NomDroite = nullptr;
    QLabel* Niveau = nullptr;
    QLabel* Question = nullptr;
    QLineEdit* NoteEleve = nullptr;
    GrilleImages* GrillePieces = nullptr;
    Bouton3D* Arret = nullptr;
    Bouton3D* Enregistrer = nullptr;
    Bouton3D* Continuer = nullptr;
    Bouton3D* BoutonSolution = nullptr;
    QLabel* Bilan = nullptr;
    QFrame* CadreSolution = nullptr; // the frame "Solution" draws around the right part
    // After a wrong part, beside this window: the two parts' views and the part in 3-D;
    // made at the first wrong part.
    FenetrePiece3D* Pourquoi = nullptr;

signals:
    void Ferme(); // the window has been closed: the drill is the exercise again

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConstruireControles();
    void ConstruireVerdict();
    void ConstruireGrille();
    void AfficherPieces();
    void OuvrirCompagnon(int cellule);
    void MontrerPiecesEn3D(bool resolue);

    MoteurRetrouver moteur_;
    Feuilles feuilles_{this};
    PorteImages* modeles_;
    std::array<PorteImages*, 3> vues_;
    QString modelesCharge_;
    std::array<QString, 3> vuesChargees_;
    DialogueEnregistrement* enregistrement_ = nullptr; // a child of this window
    bool commence_ = false;
    int cliquee_ = -1; // the wrong part the companion explains, on the question on screen
    Compagnon::VuesLues vuesExactes_;
    int bips_ = 0;
};
