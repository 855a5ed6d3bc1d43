// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// From a part of the catalogue to its drawings: the solid is built by CSG with
// Open CASCADE, its three views come from the exact hidden-line removal, and its
// cavalier perspective from the same removal along the perspective's direction.
//
// Axes: X to the pupil's right, Y away from the pupil, Z up.
//   front view ("FACE"):  looking along +Y, image right = +X, up = +Z
//   top view ("DESSUS"):  looking down,     image right = +X, up = +Y
//   right view ("DROITE"): looking along -X, image right = +Y, up = +Z
// Perspective: front face in true shape, receding edges at 45 degrees up and to the
// right, shortened by one half; its hidden edges dashed, so that a pocket cut from
// behind or from below is seen as well as one cut in a face in view.
#pragma once

#include "Catalogue.h"
#include "Trace.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Dessins {

constexpr int Face = 1, Dessus = 2, Droite = 3;

using Point2 = std::pair<double, double>;

// The perspective in its drawing plane (mm, up = +y): faces as triangles to fill,
// visible and hidden edges as polylines, and centre lines: the two axes across each
// hole or boss seen end on from the front, at its end in view.
struct Perspective {
    std::vector<std::array<Point2, 3>> triangles;
    std::vector<std::vector<Point2>> aretes;
    std::vector<std::vector<Point2>> aretesCachees;
    std::vector<std::vector<Point2>> axes;
};

// How far a centre line runs past the outline of its hole, boss or rounded end (mm).
constexpr double DepassementAxe = 3;

struct PieceCalculee {
    std::array<Trace, 3> vues; // normalised, index direction - 1
    Perspective perspective;
    // What of the solid would be drawn but not read, in words, each naming its line
    // of the catalogue: a solid added or cut that changes nothing, an edge between two
    // faces of one surface. Empty when none.
    std::vector<std::string> illisible;
};

// Builds the part and draws it. A part that cannot be built (a cut that leaves
// nothing, a boolean failure) is an ErreurCatalogue naming its line.
PieceCalculee CalculerPiece(const Piece& piece);

// Only the normalised view in one direction (1 front, 2 top, 3 right).
Trace CalculerVue(const Piece& piece, int direction);

} // namespace Dessins
