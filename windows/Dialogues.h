// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// How the main window reaches the three modeless dialogs and the other exercises. The application
// implements it: each dialog is created on first use and afterwards only hidden
// and shown (the level choice and the options are destroyed by their close box).
#pragma once

#include "Reponses.h"

class Dialogues {
public:
    virtual ~Dialogues() = default;
    virtual void MontrerChoixNiveau() = 0;     // Form4, modeless
    virtual void MontrerOptions() = 0;         // Form5, modeless (only raised if visible)
    virtual void AfficherScores() = 0;         // Form3 in list mode
    virtual void PreparerEnregistrement() = 0; // Form3 in record mode
    // Form3 in record mode before the drill stops on a sheet it cannot read; returns
    // once the pupil has left it.
    virtual void EnregistrerAvantArret() {}
    // The exercise checked in the menu "Exercice": the drill itself, or the window of
    // another exercise opened over it.
    virtual void ChoisirExercice(Exercice) {}
};
