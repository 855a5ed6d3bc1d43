// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The front, top and right views of a solid of 5 mm blocks, drawn from its blocks as
// the sheets draw a part (no Open CASCADE): every edge of the solid, visible where
// nothing of the solid lies between it and the eye, hidden (dashed) elsewhere, a
// hidden edge under a visible one left out, collinear pieces merged, the drawing
// moved so that the box of its edges starts at (0, 0). Blocks have no holes: no
// centre lines. Lines of blocks lie on a 5 mm grid, so two lines of a view that are
// not one edge are always 5 mm apart or more (the sheets' reading rule asks 2 mm).
//
// And the check of « Construire la pièce »: the three views of the pupil's solid
// compared with the part's through the drawing comparison (Dessin::Comparer).
#pragma once

#include "Constantes.h"
#include "Dessin.h"
#include "Voxels.h"

#include <array>

// The view of `solide` in `direction` (1 front, 2 top, 3 right, as Orthon::Direction),
// in mm: front x = X, y = Z; top x = X, y = Y; right x = Y, y = Z.
Dessins::Trace VueDesBlocs(const Dessins::SolideBlocs& solide, int direction);
// The three: front, top, right.
std::array<Dessins::Trace, Orthon::NombreDirections> VuesDesBlocs(const Dessins::SolideBlocs& solide);

enum class VerdictConstruction {
    Bien,      // the three views are the part's, and the solid is the part
    MemesVues, // the three views are the part's, but the solid is another: right too
    Faux,      // some view differs
    Vide,      // nothing built
    Flottante  // the solid does not rest on the plate (no block at z = 0)
};

struct ResultatConstruction {
    VerdictConstruction verdict = VerdictConstruction::Vide;
    // The pupil's views, front, top, right, and for each what differs from the part's,
    // in the pupil's view's place (Dessin::Comparer: missing, extra, wrong type).
    std::array<Dessins::Trace, Orthon::NombreDirections> vues;
    std::array<Dessin::Differences, Orthon::NombreDirections> differences;

    bool VueJuste(int d) const { return differences[std::size_t(d)].Aucune(); } // d 0..2
    // Right: the three views are the part's (Bien or MemesVues).
    bool Juste() const { return verdict == VerdictConstruction::Bien || verdict == VerdictConstruction::MemesVues; }
};

// The check of the pupil's solid `eleve` against the part `piece`, wherever each stands
// on the plate. An empty solid is Vide; a solid with no block on the plate is
// Flottante (its views compared all the same); otherwise the views decide, and when
// all three are the part's, MemeSolide tells Bien from MemesVues.
ResultatConstruction VerifierConstruction(const Dessins::SolideBlocs& eleve, const Dessins::SolideBlocs& piece);
// The same against the part's three views (front, top, right) and its solid.
ResultatConstruction VerifierConstruction(const Dessins::SolideBlocs& eleve, const Dessins::SolideBlocs& piece,
                                          const std::array<Dessins::Trace, Orthon::NombreDirections>& vuesPiece);

// The sentence the window shows when the pupil's solid has the part's three views but
// is another solid.
extern const char* const PhraseMemesVues;
