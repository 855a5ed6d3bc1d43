// The proof that the drill is answerable with these drawings, by reading rather than
// by luck: on each of the 18 levels the 15 cells hold 15 different drawings, any two
// of them apart by a feature of at least 5 mm or by a line type; the view of every
// part in the level's direction is the drawing of its expected cell (its own, or the
// shared cell of the levels where two parts share a view) and of no other cell; and
// the perspective fixes what it shows dashed: every group of hidden edges in it
// touches a visible edge, so that a pocket seen only dashed has its place fixed.
// For "Retrouver la pièce", on each series: no two parts show the same three views
// (a twin shares one view with its source, never the three) and the 15 perspectives
// of the parts sheet differ.
#pragma once

#include "Calculs.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Dessins {

struct Defaut {
    int niveau = 0;           // for a fault of a whole series, the series' first level
    int piece = -1;           // the part concerned, -1 when none
    std::vector<int> cases;   // the cells concerned
    std::string message;      // says all of the above in words
    bool perspective = false; // a fault of the part's own perspective, whatever the cells
};

std::vector<Defaut> Prouver(const Calculs& calculs);

// A perspective as its sheet shows it, wherever it lies in its drawing plane: its
// visible and hidden edges moved so that the lowest left corner of their extent is
// the origin, rounded to 1/100 mm, sorted. Two parts drawn alike in perspective have
// equal keys.
using ClePerspective = std::vector<std::vector<std::pair<long, long>>>;
ClePerspective CleDePerspective(const Perspective& p);

// How far apart two drawings are as a pupil compares them, each centred in its cell:
// for each line type (visible, hidden, centre line) the farthest that a point of one
// drawing's lines lies from the other's lines of that type, in millimetres; the
// largest of the three. A line type that only one of them has sets them apart
// whatever its size: the distance is then infinite.
double Ecart(const Trace& a, const Trace& b);

constexpr double EcartLisible = 5; // mm: the smallest difference a pupil is asked to read

// The two cells of a level closest to each other (a < b), and how far apart they are.
struct PlusProches {
    double ecart = 0;
    int a = -1, b = -1;
};
PlusProches PlusProchesDuNiveau(const Calculs& calculs, int niveau);

} // namespace Dessins
