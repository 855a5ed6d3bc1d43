// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The dimensions of a part as a textbook exercise gives them over its perspective:
// from its three exact views, every size and position needed to draw the views, none
// twice. Along each axis the distinct positions of the part's faces, slopes' ends and
// holes' centres, from the part's lowest one: a chain of every interval but the last
// in the row nearest the part, the overall size in the row beyond (so that the last
// interval is the overall size less the chain); each hole or boss its diameter, each
// rounded end its radius. Standard C++ only.
//
// Millimetres in the part's own frame: X its width to the right, Y its depth away
// from the pupil, Z its height, from the corner of its box nearest the pupil, at the
// left and below; the views' coordinates (FichierVues.h) are in that frame.
#pragma once

#include "FichierVues.h"

#include <array>
#include <string>
#include <vector>

struct Cote {
    enum class Genre { LongueurX, LongueurY, LongueurZ, Diametre, Rayon };
    using Point = std::array<double, 3>;

    Genre genre = Genre::LongueurX;
    double valeur = 0; // mm
    // A length: its two ends on the part (the extension lines start there). A diameter
    // or a radius: the centre of the circle at the end of the hole in sight, and a point
    // of the circle where the leader starts.
    Point debut{}, fin{};
    int rang = 0;              // a length's row away from the part: 0 the nearest
    int axeCercle = 0;         // a circle's axis: 0 X, 1 Y, 2 Z
    std::string Texte() const; // "20", "2,5", "⌀10", "R15"
};

// The dimensions of the part whose exact views are `face`, `dessus` and `droite`.
std::vector<Cote> CoterPiece(const VueExacte& face, const VueExacte& dessus, const VueExacte& droite);

// The same for part `piece` (1..15) of series `serie` among `vues`; empty when one of
// its three views is missing.
std::vector<Cote> CoterPiece(const std::vector<VueExacte>& vues, int serie, int piece);

// The positions along axis `axe` (0 X, 1 Y, 2 Z) that a reader of `cotes` finds: the
// part's lowest face (0), the ends of the chain in turn and the overall size.
std::vector<double> PositionsLues(const std::vector<Cote>& cotes, int axe);

// The size of the part's box read from its views: width, depth, height.
std::array<double, 3> TailleDeLaPiece(const VueExacte& face, const VueExacte& dessus);

// The cavalier perspective of the sheets: receding edges at 45 degrees, shortened by
// one half. A point of the part in the drawing plane (mm, up = +v).
constexpr double FuitePerspective = 0.35355339059327373; // one half of the square root of one half
inline std::array<double, 2> EnPerspective(const Cote::Point& p)
{
    return {p[0] + FuitePerspective * p[1], p[2] + FuitePerspective * p[1]};
}

// The part's extent in that drawing plane, read from its views: u from, u to, v from,
// v to.
std::array<double, 4> EtendueEnPerspective(const VueExacte& dessus, const VueExacte& droite);
