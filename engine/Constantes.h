// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Figures that the engine, the windows and the picture generator share.
#pragma once

#include <array>

namespace Orthon {

// The sheets of parts and of views, and the answer grid: 15 cells in 3 rows of 5
// columns, cell k (from 0) in row k / 5 and column k % 5.
constexpr int LignesGrille = 3;
constexpr int ColonnesGrille = 5;
constexpr int CasesGrille = LignesGrille * ColonnesGrille;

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
