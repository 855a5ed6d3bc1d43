// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The exact views of a series' 15 parts as the exercise "Dessiner la vue" reads them:
// `vues/serie1.txt` .. `vues/serie6.txt` beside the sheets, written by the generator
// and the book maker from the very views the sheets are painted from.
//
// The format: UTF-8 text, LF line ends, one item a line, words separated by one or
// more spaces, numbers in millimetres with a dot (C locale), angles in radians. A line
// that starts with `#` is a comment; empty lines are skipped. Each view is a block:
//
//   vue SERIE PIECE VUE LARGEUR HAUTEUR   SERIE 1..6, PIECE 1..15 (its cell on the
//                                         parts sheet), VUE face, dessus or droite;
//                                         the size of the drawing's box
//   continu X1 Y1 X2 Y2                   a visible edge (thick continuous line)
//   cache X1 Y1 X2 Y2                     a hidden edge (thin dashed line)
//   axe X1 Y1 X2 Y2                       a centre line (thin chain line)
//   cercle continu|cache CX CY R          a whole circle
//   arc continu|cache CX CY R DEBUT FIN   a circular arc, counter-clockwise, FIN > DEBUT
//   fin                                   the end of the block
//
// Coordinates are those of the view as the sheets draw it: x to the right, y up, the
// box of its edges from (0, 0). Front view: x along the part's width, y its height;
// top view: x the width, y the depth (away from the pupil); right view: x the depth,
// y the height. Lines are whole (pieces merged), hidden lines never lie under visible
// ones, and the file is written in one order, so the same book gives the same bytes.
#pragma once

#include "Vue2D.h"

#include <cstdint>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

struct VueExacte {
    int serie = 0;     // 1..6
    int piece = 0;     // 1..15
    int direction = 0; // 1 face, 2 dessus, 3 droite
    double largeur = 0, hauteur = 0;
    Dessins::Trace trace; // lines, centre lines, circles and arcs

    // The board can draw it exactly: its arcs whole circles (no tool of the board draws
    // another), everything on the grid.
    bool Dessinable() const;
};

// The word of a direction in the file ("face", "dessus", "droite"), and back (0 if none).
const char* MotDirection(int direction);
int DirectionDuMot(const std::string& mot);

// Reads a whole file's text; on a fault, false with the line and what is wrong in
// `erreur` ("ligne 12 : ..."), nothing in `vues`.
bool LireVues(std::istream& texte, std::vector<VueExacte>& vues, std::string& erreur);

// Opens `chemin` (UTF-8) for reading if it is a regular file (not a link) of at most
// `tailleMax` bytes; otherwise false with the reason, naming the file ("trop grand pour
// " + genre, such as "un fichier de vues"). Shared by the readers of the files written
// beside the sheets.
bool OuvrirFichierLu(const std::string& chemin, std::uintmax_t tailleMax, const std::string& genre,
                     std::ifstream& fichier, std::string& erreur);

// The same from a file, which must be a regular file of at most 4 MiB; the message
// names the file.
bool LireFichierVues(const std::string& chemin, std::vector<VueExacte>& vues, std::string& erreur);

// The file's text for these views, in their order (the writer's and the tests' form).
std::string TexteVues(const std::vector<VueExacte>& vues);
