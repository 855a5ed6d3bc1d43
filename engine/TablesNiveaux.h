// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The three constant level tables and what follows from them for a level n (1..18):
// the direction asked, the parts series, the level code, the two picture files and
// the expected cell of each part (five levels show a shared view in a lower cell).
#pragma once

#include "Constantes.h"

#include <array>
#include <string>

namespace Niveaux {

constexpr int NombreNiveaux = Orthon::NombreNiveaux;
constexpr int NombreCases = Orthon::CasesGrille;

extern const std::array<const char*, Orthon::NombreSeries> Serie;       // "1" .. "6"
extern const std::array<const char*, Orthon::NombreNiveaux> CodeNiveau; // "11", "13", "15", "12", ...

int Direction(int niveau);              // 1 FACE, 2 DESSUS, 3 DROITE (Orthon::Direction)
std::string NomVueDe(int niveau);       // "FACE", "DESSUS", "DROITE": Orthon::NomsDe(Direction(n)).nom
std::string SerieDe(int niveau);        // Serie((n - 1) div 3 + 1)
int NumeroSerie(int niveau);            // (n - 1) div 3 + 1, the series 1..6
std::string CodeDe(int niveau);         // CodeNiveau(n)
int Rang(int niveau);                   // ((n - 1) mod 6) + 1: the level among its two series
std::string FichierModeles(int niveau); // "modeles" + series + ".bmp"
std::string FichierVues(int niveau);    // "vues" + code + ".bmp"

// Cell of the views sheet that answers for part `piece` (0..14) on `niveau`.
int VueAttenduePour(int niveau, int piece);

} // namespace Niveaux
