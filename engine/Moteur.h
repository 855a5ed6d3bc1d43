// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The quiz engine: prepares each question, draws the part, marks the clicks, ends the
// levels. It works on the shared EtatQuiz and reaches the screen only through Ecran.
#pragma once

#include "Ecran.h"
#include "EtatQuiz.h"
#include "SourceAleatoire.h"

class Moteur {
public:
    Moteur(EtatQuiz& etat, Ecran& ecran, SourceAleatoire& alea);

    void PreparerQuestion();       // every move to a next question, and the program's start
    void LancerIntro();            // seeds the random source, shows the intro modally
    void TirerQuestion();          // draws a part not yet asked in the level
    void VerifierReponse();        // marks the click stored in CaseCliquee
    void AvancerNiveau();          // ends the level when its questions are used up
    void ProposerEnregistrement(); // score dialog in record mode, then a beep

    // Main-window commands.
    void CliquerCase(int ligne, int colonne); // Grid1 click on (row, column)
    void DoubleCliquerCase();                 // Grid1 double click
    void DemanderSolution();                  // SolButton
    // Abandons the question on screen (count lowered once, never below 0) and
    // gives it back (the level choice cancelled) while it is still on screen.
    void AbandonnerQuestion();
    void RendreQuestion();

    static double CalculerNote(long long points, long long compteQuestions);

    EtatQuiz& Etat() { return etat_; }

private:
    void DonnerAvisNiveau();

    EtatQuiz& etat_;
    Ecran& ecran_;
    SourceAleatoire& alea_;
};
