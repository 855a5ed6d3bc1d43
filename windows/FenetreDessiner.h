// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The window of "Dessiner la vue": the part in perspective with its dimensions (its
// cell of the parts sheet at twice its size, from "2x" when the book has it), the
// title naming the view asked, the board of
// squared paper, the tools as 3-D buttons with their access keys and keys, the
// counters, the verdict and the count of differences. It is the screen of its engine,
// which it makes once the parts' views are read from the working folder's "vues/".
#pragma once

#include "Feuilles.h"
#include "MoteurDessin.h"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Bouton3D;
class Panneau3D;
class PerspectiveMesuree;
class PlancheDessin;
class PorteImages;
class QLabel;
class QLineEdit;

class FenetreDessiner : public QWidget, public EcranDessin {
    Q_OBJECT
public:
    FenetreDessiner(SourceAleatoire& alea, std::function<int()> questionsParNiveau, RecepteurReponses& recepteur,
                    QWidget* parent = nullptr);
    ~FenetreDessiner() override;

    // Shows the window, on its first question the first time. False, after a message
    // box naming what is wrong, when the parts' views cannot be read or none can be
    // drawn on the board.
    bool Ouvrir();
    MoteurDessin* Moteur() { return moteur_.get(); }
    const EtatDessin& Etat() const { return etat_; }

    // EcranDessin
    void AfficherTitre(const std::string& texte) override;
    void AfficherPerspective(int serie, int piece, const std::vector<Cote>& cotes,
                             const std::array<double, 4>& etendue) override;
    void EffacerPlanche() override;
    void AfficherBilan(const std::string& texte) override;
    void MontrerDifferences(const Dessin::Differences& differences, const std::string& resume) override;
    void MontrerSolution(const VueExacte& vue) override;
    void AfficherNote(double noteSur20) override;
    void AfficherNiveau(int niveau) override;
    void AfficherQuestion(long long numero) override;
    void MontrerContinuer(bool visible) override;
    void MontrerSolButton(bool visible) override;
    void ActiverVerifier(bool actif) override;
    void AvisNiveau(const std::string& texte) override;
    void Bip() override;

    // The level chosen in the drill's level choice, as the drill takes it: a question
    // on that level at once. False before the window has opened or for a level
    // without a part to draw.
    bool PrendreNiveau(int niveau);

    int NombreBips() const { return bips_; }
    // The view asked, placed where the board shows it when nothing is drawn: its box
    // in the middle of the board, on the grid.
    Dessins::Trace VuePlacee(const VueExacte& vue) const;
    QPointF Placement(const VueExacte& vue) const;

    // The controls, public for the application and the tests.
    Panneau3D* Titre = nullptr;
    PerspectiveMesuree* Perspective = nullptr;
    QLabel* Niveau = nullptr;
    QLabel* Question = nullptr;
    QLineEdit* NoteEleve = nullptr;
    PlancheDessin* Planche = nullptr;
    Bouton3D* TraitContinu = nullptr;
    Bouton3D* TraitCache = nullptr;
    Bouton3D* Cercle = nullptr;
    Bouton3D* Axe = nullptr;
    Bouton3D* Gomme = nullptr;
    Bouton3D* Annuler = nullptr;
    Bouton3D* ToutEffacer = nullptr;
    Bouton3D* Verifier = nullptr;
    Bouton3D* BoutonSolution = nullptr;
    Bouton3D* Continuer = nullptr;
    Bouton3D* Arret = nullptr;
    QLabel* Bilan = nullptr;
    QLabel* Resume = nullptr;

signals:
    void Ferme(); // the window has been closed: the drill is the exercise again

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConstruireControles();
    void LierOutils();
    bool LireVues(std::vector<VueExacte>& vues);

    SourceAleatoire& alea_;
    std::function<int()> questionsParNiveau_;
    RecepteurReponses& recepteur_;
    EtatDessin etat_; // the engine's; the window only reads it
    std::unique_ptr<MoteurDessin> moteur_;
    Feuilles feuilles_{this};
    std::unique_ptr<PorteImages> modeles_;
    QString modelesCharge_;
    int bips_ = 0;
    bool placee_ = false; // its first place checked against the screen
};
