// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The edges of the window "Pièce en 3D" on the screen, before they are drawn as strips:
// their pieces, and on hidden ones the dash parameter at each end, laid as the views
// lay them (by the sheets' own placement, Dessins::PlacerTirets, a gap of each piece
// moved off the lines that cross it). Which parts of an edge are hidden is found here
// from the projected faces, so that each hidden piece is dashed from its own ends, as
// on the sheets, and edges that fall on one line of the screen are dashed as that one
// line. Standard C++ only.
#pragma once

#include <array>
#include <vector>

namespace Ecran3D {

struct PointEcran {
    float x = 0, y = 0, z = 0; // device pixels, and depth in normalised device coordinates
};
using LigneEcran = std::vector<PointEcran>;

// A straight piece to draw, its dash parameter at either end counted in periods, and
// the share of a period its dashes take (the fragment is in a gap where the fractional
// part passes it); 0 at both ends: continuous.
struct Trait {
    PointEcran a, b;
    float pasA = 0, pasB = 0;
    float part = 1;
};

// The faces projected on the screen, to tell whether a point at a depth lies behind one.
class Occultation {
public:
    Occultation(const std::vector<std::array<PointEcran, 3>>& triangles, float largeur, float hauteur);
    bool Cache(float x, float y, float z) const;

private:
    static constexpr int Case = 8; // pixels a side of a cell of the grid
    std::vector<std::array<PointEcran, 3>> triangles_;
    int colonnes_ = 0, rangees_ = 0;
    std::vector<std::vector<int>> grille_; // triangles over each cell
};

// The pieces of every line, continuous.
std::vector<Trait> TraitsContinus(const std::vector<LigneEcran>& lignes);

// The hidden pieces: along each line (or each screen line that straight edges share)
// the runs that lie behind a face, cut where a visible line crosses them, each piece
// dashed with dashes of about `tiret` and gaps of about `blanc` (BlancCache hidden
// widths, as on the sheets), beginning and ending with a whole dash, a gap kept clear
// of the other lines as on the sheets (the first and last dash longer or shorter for
// it); the rest continuous (the visible edges drawn over it cover it).
std::vector<Trait> TraitsCaches(const std::vector<LigneEcran>& lignes, float tiret, float blanc,
                                const Occultation& faces);

// The dashes of a hidden line of `longueur` with nothing across it: their period and
// the share of it they take. Every line is dashed, however short: two dashes and a gap
// at least, the dashes shortened first; a closed line has as many gaps as dashes.
struct Motif {
    float periode = 0, part = 1;
};
Motif MotifTirets(float longueur, float tiret, float blanc, bool fermee);

} // namespace Ecran3D
