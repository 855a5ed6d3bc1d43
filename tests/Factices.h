// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Stand-ins the engine tests share: a receiver that keeps every answer and mark it is
// given, and a random source whose draws a test scripts.
#pragma once

#include "Reponses.h"
#include "SourceAleatoire.h"

#include <deque>
#include <vector>

namespace Outils {

// Keeps what an exercise reports, in order; every mark is kept.
class RecepteurFactice : public RecepteurReponses {
public:
    std::vector<Reponse> reponses;
    std::vector<NoteEnregistree> notes;
    void Repondre(const Reponse& r) override { reponses.push_back(r); }
    ResultatEnregistrement Enregistrer(const NoteEnregistree& n) override
    {
        notes.push_back(n);
        return {};
    }
};

// Gives the values of `suite` first, then a fixed cycle; counts the seedings.
class SourceScriptee : public SourceAleatoire {
public:
    std::deque<double> suite;
    int semis = 0;
    double cycle = 0.0;
    void Semer() override { ++semis; }
    double Suivant() override
    {
        if (!suite.empty()) {
            const double x = suite.front();
            suite.pop_front();
            return x;
        }
        cycle += 0.37;
        if (cycle >= 1.0)
            cycle -= 1.0;
        return cycle;
    }
};

} // namespace Outils
