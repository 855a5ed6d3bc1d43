// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The parts as 3-D models for the window "Pièce en 3D" and for any 3-D viewer: one
// Wavefront OBJ a part, from the very solid its views are drawn from. Its faces are
// triangles (`f`), its sharp edges polylines (`l`) through the same vertices, in
// millimetres, in the views' axes (X right, Y away, Z up). Curves are sampled finely
// enough that a hole stays round at four times the sheets' scale; the same part gives
// the same bytes on every machine.
#pragma once

#include "Calculs.h"
#include "Catalogue.h"

#include <string>
#include <vector>

namespace Dessins {

// The model's text; `titre` goes into its first comment line. Throws ErreurCatalogue
// when the part cannot be built.
std::string ModeleObj(const Piece& piece, const std::string& titre);

// The first comment line of part `piece` (0..14) of series `serie` (0..5).
std::string TitreModele(int serie, int piece);

// The 90 models of the catalogue, series by series (index 15 (serie - 1) + part):
// those `calculs` holds already (see CalculerPiece), the others made in worker
// processes over the machine's cores; throws std::runtime_error naming the part that
// failed.
std::vector<std::string> ModelesDuCatalogue(const Catalogue& catalogue, const Calculs* calculs = nullptr);

} // namespace Dessins
