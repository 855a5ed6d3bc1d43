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

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Dessins {

// The directions as numbers (the index of `vues` below is direction - 1).
constexpr int Face = static_cast<int>(Orthon::Direction::Face);
constexpr int Dessus = static_cast<int>(Orthon::Direction::Dessus);
constexpr int Droite = static_cast<int>(Orthon::Direction::Droite);

// The perspective in its drawing plane (mm, up = +y): faces as triangles to fill,
// visible and hidden edges as polylines, and centre lines: the two axes across each
// hole or boss seen end on from the front, at its end in view.
struct Perspective {
    std::vector<std::array<Point, 3>> triangles;
    std::vector<std::vector<Point>> aretes;
    std::vector<std::vector<Point>> aretesCachees;
    std::vector<std::vector<Point>> axes;
};

// A bounding box in the drawing plane, empty until a point is added.
struct Etendue {
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    void ajouter(const Point& q)
    {
        xmin = std::min(xmin, q.first);
        xmax = std::max(xmax, q.first);
        ymin = std::min(ymin, q.second);
        ymax = std::max(ymax, q.second);
    }
    double largeur() const { return xmax - xmin; }
    double hauteur() const { return ymax - ymin; }
};

// The bounding box of a perspective's faces, in its own millimetres.
inline Etendue EtendueDe(const Perspective& perspective)
{
    Etendue e;
    for (const auto& triangle : perspective.triangles)
        for (const Point& q : triangle)
            e.ajouter(q);
    return e;
}

// How far a centre line runs past the outline of its hole, boss or rounded end (mm).
constexpr double DepassementAxe = 3;

struct PieceCalculee {
    std::array<Trace, 3> vues; // normalised, index direction - 1
    Perspective perspective;
    // What of the solid would be drawn but not read, in words, each naming its line
    // of the catalogue: a solid added or cut that changes nothing, an edge between two
    // faces of one surface. Empty when none.
    std::vector<std::string> illisible;
    // Its 3-D model (see Modeles3D.h) when it was asked for, made from the same solid
    // so that it is not built twice; empty otherwise.
    std::string modele;
};

// Builds the part and draws it, and its 3-D model titled `titreModele` unless that is
// empty. A part that cannot be built (a cut that leaves nothing, a boolean failure)
// is an ErreurCatalogue naming its line.
PieceCalculee CalculerPiece(const Piece& piece, const std::string& titreModele = {});

// Only the normalised view in one direction (1 front, 2 top, 3 right).
Trace CalculerVue(const Piece& piece, int direction);

} // namespace Dessins
