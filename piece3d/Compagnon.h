// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// What the companion window shows of a wrong cell: where the part is seen from for the
// view chosen, and the lines of that view and of the right one as the views file gives
// them. Standard C++ only.
#pragma once

#include "Dessin.h"
#include "FichierVues.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Compagnon {

// The views files of the series (vues/serieN.txt in the working folder), each read
// once, at its first need.
class VuesLues {
public:
    // The views of `serie`, or null with the reason (the file named in it).
    const std::vector<VueExacte>* Serie(int serie, std::string& raison);

private:
    std::map<int, std::vector<VueExacte>> vues_;
    std::map<int, std::string> raisons_;
};

// The camera's direction for a view of the part (1 face, 2 top, 3 right, 4 back,
// 5 below, 6 left) the code of a wrong cell names ("vue-gauche": 6); 0 for any other
// kind (a view asked, changed; another part's view; none named).
int DirectionDuCode(const std::string& code);

// The view of `piece` (1..15) of `serie` seen from `direction` (1..3), or null.
const VueExacte* TrouverVue(const std::vector<VueExacte>& vues, int serie, int piece, int direction);

// The lines of cell `cellule` (1..15) of level `niveau`'s views sheet, when they are a
// part's own view (the views file holds them), or null for a drawing made as a decoy.
const VueExacte* VueDeLaCase(const std::vector<VueExacte>& vues, int niveau, int cellule);

// What the chosen view's lines have that make it wrong, as the drawing comparison
// places them on it: before the verdict only what is drawn on it (lines too many,
// lines of the wrong type), so that nothing shows the right view; after, everything.
Dessin::Differences DifferencesMontrees(const VueExacte& choisie, const VueExacte& bonne, bool verdict);

// The views of "Retrouver la pièce" (front, top, right) that are not the same for the
// part clicked as for the part asked, as the sheets show them (a view two parts share
// is one cell), and the sentence that names them (« La vue de dessus n’est pas la
// même. »).
struct VuesDifferentes {
    std::array<bool, 3> differe{};
    std::string phrase;
};
VuesDifferentes ComparerPieces(int serie, int demandee, int cliquee); // parts 0..14

} // namespace Compagnon
