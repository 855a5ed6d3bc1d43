// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The families of real parts the books' series 5 and 6 are made of: each a part made
// for a job (an angle bracket, a guide, a bearing block, a V-block, a flange, a fork),
// a function of a few whole-millimetre parameters inside the books' envelope, named
// after its family. The series then add their own features on the face the family
// gives (`hauteur`).
#pragma once

#include "Catalogue.h"
#include "Hasard.h"

#include <string>
#include <vector>

namespace Dessins {

// The solids a part is made of, in whole millimetres (see Catalogue.h).
Solide Boite(bool ajoute, int x, int y, int z, int dx, int dy, int dz);
Solide Prisme(bool ajoute, Axe axe, int debut, int fin, std::vector<std::pair<int, int>> contour);
Solide Cylindre(bool ajoute, Axe axe, int debut, int fin, int u, int v, int rayon);

// A part of a family and the height of the face, over the whole envelope's width and
// depth, that the series' features are cut from or stand on.
struct PieceDeFamille {
    Piece piece;
    int hauteur = 0;
    bool pentes = true; // whether slopes may be added: one across a V would meet it off the grid
};

struct FamilleDePieces {
    const char* nom; // the part's name starts with it
    PieceDeFamille (*tirer)(Hasard&);
};

// The families, in the order a series draws them from.
const std::vector<FamilleDePieces>& FamillesDePieces();

// The family a part's name says it is of, or empty.
std::string FamilleDe(const Piece& piece);

// ---- the families' parts, from their parameters (whole mm) -------------------------

// An angle bracket: a base of thickness `epaisseur` and a wing at the back up to
// `hauteur`, the same thickness; a hole through the base at (`xBase`, `yBase`), a
// second at `xBase2` when it is not 0, and one through the wing along Y at
// (`xAile`, `zAile`) when `zAile` is not 0. Holes of 10 mm.
Piece Equerre(int epaisseur, int hauteur, int xBase, int yBase, int xBase2, int xAile, int zAile);

// A guide: a block of height `hauteur` with a slot from end to end along X, `largeur`
// wide from `y`, `profondeur` deep, and holes of 10 mm through its floor or a land at
// the abscissas `trous` (at the slot's middle when it is 20 wide, else the wider land's).
Piece Guide(int hauteur, int y, int largeur, int profondeur, const std::vector<int>& trous);

// A bearing block: a base 5 thick, a pillar 30 wide from `x` with a round top of
// 30 mm (a half cylinder along Y), `profondeur` deep from `y`, bored through along Y
// (10 mm), and a fixing hole of 10 mm in the wider land, when it is 20 mm or more, at
// depth `yTrou` when that is not 0.
Piece Palier(int x, int y, int profondeur, int yTrou);

// A V-block: a block of height `hauteur` with a 90° V `demiLargeur` deep, centred at
// `centre` across it, running along Y (`enLongueur` false: the V seen from the front)
// or along X.
Piece Ve(int hauteur, bool enLongueur, int centre, int demiLargeur);

// A flange: a plate `epaisseur` thick, a boss of radius `rayon` (10 or 15) and height
// `hauteurBossage` at (`x`, 20), bored when `perce`, and bolt holes of 10 mm at
// (`xTrous`, each of `yTrous`).
Piece Bride(int epaisseur, int rayon, int hauteurBossage, int x, bool perce, int xTrous,
            const std::vector<int>& yTrous);

// A fork (clevis): a base `epaisseur` thick and two cheeks `joue` thick up to
// `hauteur`, from `x` with a gap of `ecart` between them, a cross hole of 10 mm along X
// through both at (`yTrou`, `zTrou`).
Piece Chape(int epaisseur, int hauteur, int x, int joue, int ecart, int yTrou, int zTrou);

} // namespace Dessins
