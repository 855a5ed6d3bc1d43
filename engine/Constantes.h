// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Figures that every folder shares: the grid, the catalogue's series and parts, the
// levels, the sheets' cells, and the three directions of view with their words. Header
// only (standard C++), the target `orthon_constantes` that any library may link.
#pragma once

#include <array>
#include <cstddef>

namespace Orthon {

// The sheets of parts and of views, and the answer grid: 15 cells in 3 rows of 5
// columns, cell k (from 0) in row k / 5 and column k % 5.
constexpr int LignesGrille = 3;
constexpr int ColonnesGrille = 5;
constexpr int CasesGrille = LignesGrille * ColonnesGrille;

// The catalogue: 6 series of 15 parts, part p of a series in cell p of its parts sheet.
constexpr int NombreSeries = 6;
constexpr int PiecesParSerie = 15;
static_assert(PiecesParSerie == CasesGrille, "a part for each cell of the sheets");
constexpr int NombrePieces = NombreSeries * PiecesParSerie;

// A cell of the sheets at their plain size, in pixels: of a views sheet (vuesNM.bmp,
// the answer grid) and of a parts sheet (modelesN.bmp, the part's picture box). The
// sheets in "2x" are drawn at twice these.
constexpr int LargeurCaseVues = 98, HauteurCaseVues = 105;
constexpr int LargeurCaseModeles = 113, HauteurCaseModeles = 121;

// The three directions of view, numbered as the levels ask them: level n asks
// direction 1 + (n - 1) % 3.
enum class Direction { Face = 1, Dessus = 2, Droite = 3 };
constexpr int NombreDirections = 3;

// Each series is asked in the three directions, one level each.
constexpr int NombreNiveaux = NombreSeries * NombreDirections;

// What names a direction, and the axes of its view (0 X right, 1 Y away, 2 Z up, the
// catalogue's axes): the one to the image's right, the one up, the one looked along.
struct NomsDirection {
    Direction direction;
    const char* nom;    // in capitals: the titles "VUE DE FACE", the 3-D window's arrow
    const char* mot;    // the views file's and the journal's word ("vue de face" in texts)
    const char* envers; // the view from the other side, a decoy's name
    int droite, haut, regard;
};

inline constexpr std::array<NomsDirection, NombreDirections> Directions{{
    {Direction::Face, "FACE", "face", "vue de derrière", 0, 2, 1},
    {Direction::Dessus, "DESSUS", "dessus", "vue de dessous", 0, 1, 2},
    {Direction::Droite, "DROITE", "droite", "vue de gauche", 1, 2, 0},
}};

// The names of direction `numero` (1..3, as `Direction`).
constexpr const NomsDirection& NomsDe(int numero) { return Directions[std::size_t(numero - 1)]; }
constexpr const NomsDirection& NomsDe(Direction d) { return NomsDe(static_cast<int>(d)); }

// The direction whose view looks along axis `axe` (0 X, 1 Y, 2 Z).
constexpr const NomsDirection& NomsDuRegard(int axe)
{
    for (const NomsDirection& n : Directions)
        if (n.regard == axe)
            return n;
    return Directions[0];
}

// The sizes the icon is drawn at, in pixels: the launcher entry's files (one per
// size in the icon theme's folders), which launchers, docks and switchers take.
inline constexpr std::array<int, 7> TaillesIcone{16, 22, 32, 48, 64, 128, 256};
// The window's own icon, for its title bar and the task bar: every new window
// (each message box too) hands its sizes to the display, so the larger ones stay in
// the files alone.
inline constexpr std::array<int, 5> TaillesIconeFenetre{16, 22, 32, 48, 64};

// The title of the drill's message boxes; the main window's title adds " Pour Windows".
constexpr const char* Titre = "Orthon 2.0c";

} // namespace Orthon
