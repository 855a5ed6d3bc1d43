// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The one state record of the drill. A single instance lives for the whole run,
// owned by the application and reached by reference by the engine and every window.
// Nothing here is saved between runs; only recorded scores reach a file.
#pragma once

#include "Constantes.h"

#include <array>
#include <string>

struct EtatQuiz {
    int NiveauActuel = 0;          // 1..18 (0 before the first question)
    long long CompteQuestions = 0; // questions prepared in this run, over all levels
    long long Retours = 0;         // ... of them, questions of a part brought back (missed before)
    int QuestionsParNiveau = 0;    // 1..15 once the first question is prepared
    int NQChoisi = 0;              // the options dialog has been opened once
    long long Points = 0;          // +10 right, -5 wrong or solution shown; may go below 0
    double NoteSur20 = 0.0;        // the mark out of 20, 0..20 once computed
    double Tirage = 0.0;           // last random number drawn, in [0, 1)
    int PieceTiree = 0;            // part asked about, 0..14
    int VueAttendue = 0;           // cell of the views picture that is right, 0..14
    int CaseAttendue = 0;          // grid cell that is right, 1..15 (VueAttendue + 1)
    int CaseCliquee = 0;           // grid cell clicked last, 1..15
    int Interrompu = 0;            // a menu dialog interrupted the question: clicks are ignored
    int NouveauNiveau = 0;         // a level has begun and its notice is still to be given
    int ScoresEnregistres = 0;     // a score has been recorded in this run
    std::array<int, Orthon::PiecesParSerie> PieceUtilisee{}; // parts already asked in the current level
    std::string NomSaisi;                                    // the pupil's name as typed (UTF-8)

    // Bookkeeping of an abandoned question, so that it is abandoned at most once
    // and can be given back whole by the level choice's "Annuler".
    int QuestionAbandonnee = 0; // the question on screen has been abandoned
    int AbandonABaisse = 0;     // ... and that abandonment lowered CompteQuestions
    // A level chosen by hand is taken exactly by the next question prepared.
    int NiveauChoisi = 0;
};
