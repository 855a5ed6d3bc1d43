// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The drill as a whole: the one EtatQuiz, the random source, the main window, the
// engine, the answer journal it reports to (unless switched off), and the three
// modeless dialogs, each made on first use.
#pragma once

#include "Compagnon.h"
#include "Dialogues.h"
#include "EtatQuiz.h"
#include "FenetreChoisirVue.h"
#include "FichierVues.h"
#include "Moteur.h"
#include "Reponses.h"
#include "SourceAleatoire.h"

#include <QPointer>

#include <memory>
#include <vector>

class FenetrePiece3D;
class DialogueScores;
class DialogueNiveau;
class DialogueOptions;
class FenetreConstruire;
class FenetreDessiner;
class FenetreRetrouver;
class Journal;
class QMessageBox;

class Application : public Dialogues {
public:
    Application();
    ~Application() override;

    // Runs the first question (the main window, the intro over it, then the sheet).
    // Returns 0 when the drill is on screen, otherwise the code to end with.
    int Demarrer();

    void MontrerChoixNiveau() override;
    void MontrerOptions() override;
    void AfficherScores() override;
    void PreparerEnregistrement() override;
    void EnregistrerAvantArret() override;
    void ChoisirExercice(Exercice exercice) override;
    QString Piece3DIndisponible() override;
    QString MontrerPiece3D() override;
    void FermerPiece3D() override;
    void MontrerCompagnon(const ErreurMontree& erreur) override;
    void MontrerBonneVue(bool passee) override;

    EtatQuiz& Etat() { return etat_; }
    FenetreChoisirVue& FenetrePrincipale() { return principale_; }
    Moteur& MoteurQuiz() { return moteur_; }
    SourceHorloge& Alea() { return alea_; }
    DialogueScores* Scores() const { return scores_; }
    DialogueNiveau* ChoixNiveau() const;
    DialogueOptions* Options() const;
    FenetreRetrouver* Retrouver() const { return retrouver_; }
    FenetreDessiner* Dessiner() const { return dessiner_; }
    FenetreConstruire* Construire() const { return construire_; }
    // The journal of this run, null when switched off; the message of its failure
    // while it is on screen, else null.
    Journal* JournalDesReponses() const { return journal_.get(); }
    // Where every exercise reports its answers: the journal, or nobody when it is off.
    RecepteurReponses& Recepteur();
    QMessageBox* MessageJournal() const { return messageJournal_; }
    FenetrePiece3D* Piece3D() const { return piece3d_; }
    // The model of the question on screen, in the working folder as the sheets are.
    QString FichierPiece3D() const;

private:
    void OuvrirRetrouver();
    void OuvrirDessiner();
    void OuvrirConstruire();
    DialogueScores& ScoresAuBesoin(); // made on first use
    FenetrePiece3D& Piece3DAuBesoin();
    // The views of `serie` (vues/serieN.txt), read once; null with the reason when they
    // cannot be read.
    const std::vector<VueExacte>* VuesDeLaSerie(int serie, QString& raison);
    void AvertirJournal(const QString& raison);

    EtatQuiz etat_;
    SourceHorloge alea_;
    FenetreChoisirVue principale_;
    Moteur moteur_;
    std::unique_ptr<Journal> journal_;
    AucunRecepteur personne_;
    QPointer<QMessageBox> messageJournal_;
    DialogueScores* scores_ = nullptr;
    QPointer<DialogueNiveau> choixNiveau_;
    QPointer<DialogueOptions> options_;
    FenetreRetrouver* retrouver_ = nullptr;   // made on first use, a child of the main window
    FenetreDessiner* dessiner_ = nullptr;     // the same
    FenetreConstruire* construire_ = nullptr; // the same
    FenetrePiece3D* piece3d_ = nullptr;       // made on first opening: OpenGL is touched then
    // The wrong answer the companion explains, and the question it was given on.
    ErreurMontree erreur_;
    int questionExpliquee_ = -1;
    Compagnon::VuesLues vues_;
};
