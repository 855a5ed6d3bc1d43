// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// A drawing of a view as the pupil draws it on squared paper, and its comparison with
// the part's exact view: what is missing, what is too many, what is of the wrong type.
//
// Both drawings are the view's model (Vue2D.h): straight lines (continuous, hidden,
// centre lines) and circles (continuous or hidden), in millimetres, x to the right,
// y up; an arc that is not a whole circle is not compared (no tool of the board draws
// one). Before they are compared each is reduced to what a reader sees in it:
//   - straight lines of one type that lie on one line and touch or overlap are one
//     line, so that a line drawn in pieces is one and a line drawn twice counts once;
//   - a hidden line, or a piece of it, that lies under a continuous one is not there;
//   - a circle is its centre and its radius (drawn twice, it is one), a hidden circle
//     under a continuous one is not there;
//   - a centre line is its position and its direction: its length is free.
// The exact view is placed over the pupil's drawing where it matches it best (the
// pupil may draw anywhere on the board), so the differences are in the board's
// millimetres.
#pragma once

#include "Vue2D.h"

#include <string>
#include <vector>

namespace Dessin {

// What differs, in the pupil's drawing's place. A wrong-type item is drawn where the
// pupil drew it, with the type that was expected.
struct Differences {
    Dessins::Trace manquants, enTrop, mauvaisType;
    int Nombre() const;
    bool Aucune() const { return Nombre() == 0; }
    bool operator==(const Differences& o) const;
};

// The differences between the pupil's drawing and the exact view. The exact view must
// lie on the grid (see SurLaGrille); the pupil's points are grid points, a circle's
// radius any distance between two of them.
Differences Comparer(const Dessins::Trace& attendue, const Dessins::Trace& dessinee);

// "2 traits manquants, 1 trait en trop, 1 trait du mauvais type"; empty without
// differences. A circle is a line of the drawing as a straight line is.
std::string Resume(const Differences& differences);

} // namespace Dessin
