// The proof that the drill is answerable with these drawings: on each of the 18
// levels the 15 cells hold 15 different drawings, and the view of every part in the
// level's direction is the drawing of its expected cell (its own, or the shared cell
// of the levels where two parts share a view) and of no other cell.
#pragma once

#include "Vues.h"
#include "Peinture.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Dessins {

// Everything the sheets are painted from: the 90 parts drawn, and the decoys' views
// by (level, cell).
struct Calculs {
    std::array<std::array<PieceCalculee, 15>, 6> pieces;
    std::map<std::pair<int, int>, Trace> leurres;
};

Calculs Calculer(const Catalogue& catalogue);

struct Defaut {
    int niveau = 0;
    int piece = -1;              // the part concerned, -1 when none
    std::vector<int> cases;      // the cells concerned
    std::string message;         // says all of the above in words
};

std::vector<Defaut> Prouver(const Calculs& calculs);

// The drawing of every cell of a level's views sheet; a decoy that the catalogue
// lacks leaves its cell empty (the proof reports it).
std::array<const Trace*, 15> CellulesDuNiveau(const Calculs& calculs, int niveau);

} // namespace Dessins
