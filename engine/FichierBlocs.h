// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Which parts are made of 5 mm blocks, and their blocks, as « Construire la pièce »
// reads them: `vues/blocs.txt` beside the sheets, written by the generator and the
// book maker from the very solids the sheets are drawn from.
//
// The format: UTF-8 text, LF line ends (CR LF read too), one part a line, words
// separated by one or more spaces. A line that starts with `#` is a comment; empty
// lines are skipped. Each other line is one of
//
//   piece SERIE PIECE non                   the part is not made of blocks
//   piece SERIE PIECE blocs NX NY NZ CASES  the part is made of blocks: its envelope
//                                           in blocks (each 1..40) and its cells,
//                                           x fastest, then y, then z, four a
//                                           hexadecimal digit (0-9, a-f), the first
//                                           cell the digit's lowest bit; the unused
//                                           bits of the last digit are 0
//
// SERIE 1..6, PIECE 1..15 (its cell on the parts sheet); a part comes once at most.
// The cells of a part made of blocks are in its envelope's corner at (0, 0, 0): x to
// the right, y away, z up from the plate. The file is written in the order of the
// series and parts, so that the same book gives the same bytes.
#pragma once

#include <istream>
#include <string>
#include <vector>

struct BlocsDeLaPiece {
    int serie = 0; // 1..6
    int piece = 0; // 1..15
    bool enBlocs = false;
    int nx = 0, ny = 0, nz = 0; // its envelope in blocks; 0 when not made of blocks
    std::vector<char> cases;    // nx * ny * nz cells, x fastest, then y, then z; 1 full, 0 empty

    int NombreBlocs() const;
    bool operator==(const BlocsDeLaPiece& o) const
    {
        return serie == o.serie && piece == o.piece && enBlocs == o.enBlocs && nx == o.nx && ny == o.ny && nz == o.nz
               && cases == o.cases;
    }
};

// Reads a whole file's text; on a fault, false with the line and what is wrong in
// `erreur` ("ligne 12 : ..."), nothing in `pieces`.
bool LireBlocs(std::istream& texte, std::vector<BlocsDeLaPiece>& pieces, std::string& erreur);

// The same from a file, which must be a regular file (not a link) of at most 4 MiB;
// the message names the file.
bool LireFichierBlocs(const std::string& chemin, std::vector<BlocsDeLaPiece>& pieces, std::string& erreur);

// The file's text for these parts, in their order (the writer's and the tests' form).
std::string TexteBlocs(const std::vector<BlocsDeLaPiece>& pieces);

// The entry of (serie 1..6, piece 1..15), or null.
const BlocsDeLaPiece* TrouverBlocs(const std::vector<BlocsDeLaPiece>& pieces, int serie, int piece);
