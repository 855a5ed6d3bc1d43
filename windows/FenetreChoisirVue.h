// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// FenetreChoisirVue, the drill's main window: the part in perspective, the title naming the view
// asked for, the sheet of 15 candidate views, the level, question number and mark,
// the three buttons and the verdict. It is the engine's screen.
#pragma once

#include "Constantes.h"
#include "Dialogues.h"
#include "Ecran.h"
#include "Feuilles.h"
#include "FichierErreurs.h"
#include "Reponses.h"

#include <QFont>
#include <QMainWindow>
#include <QString>

#include <array>
#include <vector>

class Bouton3D;
struct EtatQuiz;
class GrilleImages;
class Moteur;
class Panneau3D;
class PointeurSouris;
class PorteImages;
class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class FenetreAccueil;

class FenetreChoisirVue : public QMainWindow, public Ecran {
    Q_OBJECT
public:
    explicit FenetreChoisirVue(QWidget* parent = nullptr);
    ~FenetreChoisirVue() override;

    void DefinirMoteur(Moteur* moteur) { moteur_ = moteur; }
    void DefinirDialogues(Dialogues* dialogues) { dialogues_ = dialogues; }

    // Ecran
    void AfficherTitre(const std::string& texte) override;
    void AfficherBilan(const std::string& texte) override;
    void AfficherPiece(const std::string& texte) override;
    void AfficherNiveau(const std::string& texte) override;
    void AfficherNote(double noteSur20) override;
    void MontrerContinuer(bool visible) override;
    void MontrerSolButton(bool visible) override;
    void CacherSolutions() override;
    void MontrerSolution(int indice) override;
    void ActiverAffScores(bool actif) override;
    bool ChargerImages(const std::string& modeles, const std::string& vues) override;
    void AfficherImagePiece(int cellule) override;
    void PlacerCase(int ligne, int colonne, int cellule) override;
    void RafraichirFenetre() override;
    void AvisNiveau(const std::string& texte) override;
    void Bip() override;
    void MontrerFenetre() override;
    void MontrerIntro() override;
    void PreparerEnregistrement() override;
    void ExpliquerErreur(int niveau, int piece, int cellule) override;

    // A picture that cannot be read stops the drill: the code the program ends with
    // (0 while everything is well).
    int CodeArret() const { return feuilles_.CodeArret(); }
    int NombreBips() const { return bips_; }
    // Checks the entry of `exercice` in the menu "Exercice" (its window was closed, say).
    void MarquerExercice(Exercice exercice);
    // Builds the hidden "Solution" panels, once: after the first frame, or when one is shown.
    void ConstruireSolutions();

    // The controls, public: the application and the tests reach them by these names.
    Bouton3D* BoutonSolution = nullptr;
    Bouton3D* Continuer = nullptr;
    Bouton3D* Arret = nullptr;
    std::array<Panneau3D*, Orthon::CasesGrille> Solution{}; // built after the first frame
    Panneau3D* Titre = nullptr;
    GrilleImages* GrilleVues = nullptr;
    PorteImages* FeuilleVues = nullptr;
    PorteImages* FeuilleModeles = nullptr;
    PointeurSouris* Pointeur = nullptr;
    Panneau3D* CadreCompteurs = nullptr;
    Panneau3D* LegendeNiveau = nullptr;
    Panneau3D* PuitsNiveau = nullptr;
    Panneau3D* PuitsPiece = nullptr;
    Panneau3D* LegendePiece = nullptr;
    Panneau3D* LegendeNote = nullptr;
    Panneau3D* PuitsNote = nullptr;
    QLineEdit* NoteEleve = nullptr;
    QLabel* Piece = nullptr;
    QLabel* Niveau = nullptr;
    QLabel* Perspective = nullptr;
    QLabel* Bilan = nullptr;
    QAction* MenuNiveau = nullptr;
    QAction* MenuAfficherScores = nullptr;
    QAction* MenuEnregistrerScores = nullptr;
    QAction* MenuNombreQuestions = nullptr;
    QActionGroup* Exercices = nullptr; // the entries of "E&xercice", one checked
    QAction* VoirPiece3D = nullptr;
    FenetreAccueil* Intro = nullptr;

    // The question on screen has its verdict (BIEN, or the solution shown): the part
    // in 3-D may be seen until the next question, as it may after "FAUX".
    bool VerdictDonne() const { return verdict_; }
    bool FauxDonne() const { return faux_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void ConstruireControles();
    void ConstruireMenus();
    void ConstruireMenuExercice();
    void Charger(); // the window's load step
    void AttendrePremiereImage();
    void ApresPremiereImage();
    void AjouterPiece3D(QMenu* menu);
    void DefinirVerdict(bool donne);
    void DefinirPiece3D();
    void OuvrirPiece3D();
    void OuvrirCompagnon(const Dialogues::ErreurMontree& erreur);
    void ContinuerQuestion();

    Moteur* moteur_ = nullptr;
    Dialogues* dialogues_ = nullptr;
    Feuilles feuilles_{this};
    QString modelesCharge_, vuesCharge_;
    int bips_ = 0;
    QFont policePiece_; // the question number's face, as laid out
    bool verdict_ = false;
    bool faux_ = false;            // a wrong answer marked on the question on screen
    bool garderCompagnon_ = false; // a question left unsolved: its right view stays beside the next
    // What each wrong cell is (vues/erreurs.txt), read at the first wrong answer; why
    // it cannot be told, when it cannot.
};
