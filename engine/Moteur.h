// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The quiz engine: prepares each question, draws the part, marks the clicks, ends the
// levels, and holds every rule the menus and dialogs apply to the drill (the level
// chosen, the options' count, the score recorded). It works on the shared EtatQuiz,
// which the windows only read, and reaches the screen only through Ecran. The points,
// the mark, the draw, the clock and the report of each answer are the exercises'
// shared core (Parcours.h); a question scores once, and its sheet stays live after the
// solution. Every verdict (a click marked, a solution paid for) and every mark recorded
// under a name is reported to its RecepteurReponses, nobody by default.
#pragma once

#include "Ecran.h"
#include "EtatQuiz.h"
#include "FichierErreurs.h"
#include "Parcours.h"
#include "Reponses.h"
#include "SourceAleatoire.h"

#include <string>

class Moteur {
public:
    using HorlogeMs = Parcours::HorlogeMs;

    Moteur(EtatQuiz& etat, Ecran& ecran, SourceAleatoire& alea);

    // Who hears of the answers (null: nobody), the clock of the time taken (empty: the
    // system's steady clock), and who chooses each question's part (null: the drill's
    // uniform draw from its random source).
    void DefinirRecepteur(RecepteurReponses* recepteur);
    void DefinirHorloge(HorlogeMs horloge);
    void DefinirChoix(Parcours::ChoixQuestions* choix);
    // Whether a part missed comes back once later in its level (Parcours.h); not by
    // default. The journal's kind of each wrong cell comes from `chemin`
    // ("vues/erreurs.txt" by default).
    void RamenerErreurs(bool oui) { partie_.RamenerErreurs(oui); }
    bool ErreursRamenees() const { return partie_.RamenerErreurs(); }
    void DefinirFichierErreurs(std::string chemin) { codes_.DefinirFichier(std::move(chemin)); }
    // The wrong cells' kinds, read once from their file: the journal's codes and the
    // sentences the window shows come from the same reading.
    CodesDesErreurs& ErreursDesCases() { return codes_; }

    void PreparerQuestion();       // every move to a next question, and the program's start
    void LancerIntro();            // seeds the random source, shows the intro modally
    void TirerQuestion();          // draws a part not yet asked in the level, from Tirage first
    void VerifierReponse();        // marks the click stored in CaseCliquee, if the question still takes marks
    void AvancerNiveau();          // ends the level when its questions are used up
    void ProposerEnregistrement(); // score dialog in record mode, then a beep

    // Main-window commands.
    void CliquerCase(int ligne, int colonne); // GrilleVues click on (row, column)
    void DoubleCliquerCase();                 // GrilleVues double click
    void DemanderSolution();                  // BoutonSolution: -5 once a question
    // A menu's dialog opens over the question (the level choice, the scores): its
    // clicks are ignored until it is given back or replaced.
    void Interrompre();
    // Abandons the question on screen (count lowered once, never below 0) and
    // gives it back (the level choice cancelled) while it is still on screen.
    void AbandonnerQuestion();
    void RendreQuestion();

    // The level choice: an option clicked sets the level (1..18; the question on screen
    // stays), and "OK" replaces the question on screen by one on that level, under the
    // same number, taken as chosen even where that number ends a level.
    void ChoisirNiveau(int niveau);
    void PrendreNiveau();

    // The options: once opened, the count of questions a level is the pupil's (no longer
    // set to 6 at each question); it stays within 1..15, a count beyond is refused (false).
    void OuvrirOptions();
    bool DefinirQuestionsParNiveau(int questions);
    static constexpr int MinimumQuestions = 1;
    static constexpr int MaximumQuestions = Orthon::PiecesParSerie;

    // The score dialog: the name as typed (UTF-8); `noteSur20` recorded under `nom`
    // (the run has a recorded score, and the receiver hears of it); its "OK", which
    // abandons the question on screen and prepares the next; and the record's "Annuler",
    // which goes on with the next question, on level 1 after level 18.
    void SaisirNom(const std::string& nom);
    void SignalerEnregistrement(const std::string& nom, double noteSur20);
    void RemplacerQuestion();
    void AnnulerEnregistrement();

    // The mark out of 20 of `points` over `compteQuestions` questions (Parcours::Note).
    static double CalculerNote(long long points, long long compteQuestions)
    {
        return Parcours::Note(points, compteQuestions);
    }

    const EtatQuiz& Etat() const { return etat_; }

private:
    // The numbers of the drill's draw: the one PreparerQuestion has put in Tirage first,
    // then each one drawn again, kept in Tirage too.
    class SourceDuTirage : public SourceAleatoire {
    public:
        SourceDuTirage(EtatQuiz& etat, SourceAleatoire& alea) : etat_(etat), alea_(alea) {}
        void Reprendre() { premier_ = true; } // a new draw: Tirage comes first
        void Semer() override { alea_.Semer(); }
        double Suivant() override;

    private:
        EtatQuiz& etat_;
        SourceAleatoire& alea_;
        bool premier_ = true;
    };

    void DonnerAvisNiveau();
    void MontrerQuestion(); // the question is on screen: its attempts and its clock start

    EtatQuiz& etat_;
    Ecran& ecran_;
    SourceAleatoire& alea_;
    SourceDuTirage tirage_;
    Parcours::Question enCours_; // what the question on screen has scored
    Parcours::Partie partie_;
    CodesDesErreurs codes_;
    bool finDuNiveau_ = false; // the level has asked its new parts, a part missed is still to come back
};
