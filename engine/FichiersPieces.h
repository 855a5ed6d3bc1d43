// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Where the model of a part is, beside the sheets: one Wavefront OBJ a part, written
// by the generator and the book maker, read by the window "Pièce en 3D".
#pragma once

#include <cstdio>
#include <string>

namespace Niveaux {

inline const char* const DossierPieces = "pieces";

// "pieces/serie3-07.obj" for series 3 (1..6), part 6 (0..14: its cell on the parts sheet).
inline std::string FichierPiece3D(int serie, int piece)
{
    char nom[40];
    std::snprintf(nom, sizeof nom, "%s/serie%d-%02d.obj", DossierPieces, serie, piece + 1);
    return nom;
}

} // namespace Niveaux
