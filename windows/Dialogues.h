// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// How the main window reaches the three modeless dialogs and the other exercises. The application
// implements it: each dialog is created on first use and afterwards only hidden
// and shown (the level choice and the options are destroyed by their close box).
#pragma once

#include "Reponses.h"

#include <QString>

#include <string>

class Dialogues {
public:
    virtual ~Dialogues() = default;
    virtual void MontrerChoixNiveau() = 0;     // DialogueNiveau, modeless
    virtual void MontrerOptions() = 0;         // DialogueOptions, modeless (only raised if visible)
    virtual void AfficherScores() = 0;         // DialogueScores in list mode
    virtual void PreparerEnregistrement() = 0; // DialogueScores in record mode
    // DialogueScores in record mode before the drill stops on a sheet it cannot read; returns
    // once the pupil has left it.
    virtual void EnregistrerAvantArret() {}
    // The window "Pièce en 3D" for the question on screen: why it cannot be shown
    // (its model missing or not a regular file; empty when it can), showing it (the
    // reason when the model cannot be read after all), and closing it at the next question.
    virtual QString Piece3DIndisponible() { return QStringLiteral("la pièce en 3D n'est pas disponible"); }
    virtual QString MontrerPiece3D() { return Piece3DIndisponible(); }
    virtual void FermerPiece3D() {}
    // After "FAUX", the companion of the question on screen beside the main window
    // (the same window, grown): what the wrong cell (1..15) is for the part (0..14)
    // asked on the level, its sentence, and the view chosen without the right one.
    struct ErreurMontree {
        int niveau = 1, piece = 0, cellule = 1;
        std::string code;
        QString phrase;
        bool disponible = true; // the sentence could be told
    };
    virtual void MontrerCompagnon(const ErreurMontree&) {}
    // The right view beside the chosen one, once the question has its answer (BIEN,
    // the solution) or is left unsolved for the next one (`passee`).
    virtual void MontrerBonneVue(bool passee) { (void)passee; }
    // The exercise checked in the menu "Exercice": the drill itself, or the window of
    // another exercise opened over it.
    virtual void ChoisirExercice(Exercice) {}
};
