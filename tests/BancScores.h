// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The main window and the score dialog wired as the application wires them, without
// the level and options dialogs: the bench of the score dialog's tests. Its clock
// gives `jour`, and "Quitter" only counts in `quitter`.
#pragma once

#include "CONTIN2C.h"
#include "Dialogues.h"
#include "EtatQuiz.h"
#include "Moteur.h"
#include "ORTHON2C.h"
#include "Outils.h"
#include "SourceAleatoire.h"

#include <QDate>
#include <QStringList>

struct BancScores : Dialogues {
    EtatQuiz etat;
    SourceHorloge alea;
    Form1 form1;
    Moteur moteur{etat, form1, alea};
    Form3 form3{etat, moteur, &form1};
    QDate jour;
    int quitter = 0;

    explicit BancScores(const QDate& jourDesScores) : jour(jourDesScores)
    {
        form1.DefinirMoteur(&moteur);
        form1.DefinirDialogues(this);
        form3.Fichier().DefinirHorloge([this] { return jour; });
        form3.DefinirQuitter([this] { ++quitter; });
    }
    void MontrerChoixNiveau() override {}
    void MontrerOptions() override {}
    void AfficherScores() override { form3.AfficherScores(); }
    void PreparerEnregistrement() override { form3.PreparerEnregistrement(); }

    // The start of a run: the main window, the intro answered, the first question.
    void Demarrer()
    {
        Outils::RepondreAuxModales([this] { moteur.PreparerQuestion(); });
    }
    // The score list opened from the menu.
    void OuvrirListe()
    {
        etat.Interrompu = 1; // as the menu entry does
        form3.AfficherScores();
    }
};
