// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The parts as 3-D models for the window "Pièce en 3D" and for any 3-D viewer: one
// Wavefront OBJ a part, from the very solid its views are drawn from. Its faces are
// triangles (`f`), its sharp edges polylines (`l`) through the same vertices, in
// millimetres, in the views' axes (X right, Y away, Z up). Curves are sampled finely
// enough that a hole stays round at four times the sheets' scale; the same part gives
// the same bytes on every machine.
#pragma once

#include "Catalogue.h"
#include "CatalogueDessine.h"

#include <string>
#include <vector>

namespace Dessins {

// The model's text; `titre` goes into its first comment line. Throws ErreurCatalogue
// when the part cannot be built, or when its mesh does not bound a solid (see
// DefautDeSurface): a part is refused before a model of it is written.
std::string ModeleObj(const Piece& piece, const std::string& titre);

// Why the triangles of a model's text do not bound a solid, in words with the place
// in mm: an edge not shared by exactly two triangles turned opposite ways (a hole in
// the surface, two hollows that meet along an edge), a vertex where two fans of
// triangles touch (a hole's rim that grazes an edge), a face naming no vertex of the
// model. Empty when the surface is closed and a 2-manifold.
std::string DefautDeSurface(const std::string& texte);

// The first comment line of part `piece` (0..14) of series `serie` (0..5).
std::string TitreModele(int serie, int piece);

// The 90 models of the catalogue, series by series (index 15 (serie - 1) + part):
// those `calculs` holds already (see CalculerPiece), the others made in worker
// processes over the machine's cores; throws std::runtime_error naming the part that
// failed.
std::vector<std::string> ModelesDuCatalogue(const Catalogue& catalogue, const Calculs* calculs = nullptr);

} // namespace Dessins
