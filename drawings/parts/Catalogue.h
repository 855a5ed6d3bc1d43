// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The parts catalogue: 6 series of 15 parts, and the decoy solids that stand in the
// cells whose part shares another part's view. Each part is a list of solids added
// to or cut from it, in whole millimetres, inside one envelope common to all parts.
//
// Text format, one statement per line, '#' starts a comment:
//   enveloppe 60 40 40                  width (X), depth (Y), height (Z), once
//   serie 1                             the following parts belong to series 1
//   piece 3  [free name]                part 3 of the current series
//   leurre 1 3  [free name]             the drawing shown in cell 3 on level 1
//   + boite X Y Z DX DY DZ              box from corner (X,Y,Z), sizes DX DY DZ
//   - prisme y 0 40  0,0 60,0 60,20     polygon extruded along an axis (x, y or z)
//                                       from 0 to 40; points in the other two axes
//                                       (x: y,z   y: x,z   z: x,y)
//   - cylindre z 0 20  30,20 6          cylinder along an axis from 0 to 20,
//                                       centre in the other two axes, radius
//   reprend 3                           the solids of part 3 of the same series
// '+' adds the solid to the part, '-' cuts it away, in the order written.
#pragma once

#include "Constantes.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Dessins {

enum class Axe { X = 0, Y = 1, Z = 2 };
enum class Forme { Boite, Prisme, Cylindre };

struct Solide {
    bool ajoute = true;
    Forme forme = Forme::Boite;
    std::array<int, 6> boite{};               // X Y Z DX DY DZ
    Axe axe = Axe::Z;                         // prism and cylinder
    int debut = 0, fin = 0;                   // extent along the axis
    std::vector<std::pair<int, int>> contour; // prism polygon, in the other two axes
    std::pair<int, int> centre{};             // cylinder axis, in the other two axes
    int rayon = 0;
    std::string origine; // "file:line", for messages
};

struct Piece {
    std::string nom;
    std::string origine; // "file:line" of its heading
    std::vector<Solide> solides;
    bool definie = false;
};

struct Leurre {
    int niveau = 0;  // 1..18
    int cellule = 0; // 0..14
    Piece piece;
};

struct Catalogue {
    std::array<int, 3> enveloppe{}; // X, Y, Z sizes from the origin
    std::array<std::array<Piece, Orthon::PiecesParSerie>, Orthon::NombreSeries> series;
    std::vector<Leurre> leurres;
};

// A catalogue that cannot be read: the message names the file, the line and what
// was expected there.
class ErreurCatalogue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one catalogue text into `catalogue` (several texts may fill one catalogue).
void LireTexte(const std::string& texte, const std::string& nomFichier, Catalogue& catalogue);

// Reads every "*.txt" file of a folder in name order, then checks that the 90 parts
// are all there.
Catalogue LireDossier(const std::string& dossier);

// Checks that the 90 parts are defined and that the envelope is given.
void VerifierComplet(const Catalogue& catalogue);

} // namespace Dessins
