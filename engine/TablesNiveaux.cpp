// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "TablesNiveaux.h"

namespace Niveaux {

const std::array<const char*, Orthon::NombreSeries> Serie = {"1", "2", "3", "4", "5", "6"};
const std::array<const char*, Orthon::NombreNiveaux> CodeNiveau = {
    "11", "13", "15", "12", "14", "16", "21", "23", "25", "22", "24", "26", "31", "33", "35", "32", "34", "36"};

int Direction(int niveau) { return 1 + (niveau - 1) % Orthon::NombreDirections; }
std::string NomVueDe(int niveau) { return Orthon::NomsDe(Direction(niveau)).nom; }
std::string SerieDe(int niveau) { return Serie[size_t((niveau - 1) / Orthon::NombreDirections)]; }
int NumeroSerie(int niveau) { return (niveau - 1) / Orthon::NombreDirections + 1; }
std::string CodeDe(int niveau) { return CodeNiveau[niveau - 1]; }
int Rang(int niveau) { return (niveau - 1) % 6 + 1; }
std::string FichierModeles(int niveau) { return "modeles" + SerieDe(niveau) + ".bmp"; }
std::string FichierVues(int niveau) { return "vues" + CodeDe(niveau) + ".bmp"; }

int VueAttenduePour(int niveau, int piece)
{
    // On five levels a part has the same view as a lower-numbered part: the sheet
    // shows that view once, in the lower cell, which then answers for both.
    switch (Rang(niveau)) {
    case 1:
        if (niveau >= 7)
            return piece;
        return piece == 3 ? 1 : piece == 4 ? 2 : piece;
    case 2:
        if (niveau > 8)
            return piece;
        return piece == 9 ? 3 : piece == 12 ? 1 : piece;
    case 3:
        if (niveau >= 9)
            return piece;
        return piece == 10 ? 2 : piece;
    case 5:
        if (niveau >= 11)
            return piece;
        return piece == 2 ? 1 : piece == 9 ? 3 : piece;
    default:
        return piece;
    }
}

} // namespace Niveaux
