// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The grammar of the books' parts: what a part of each series may be made of, drawn
// from a seeded source, and the bounds every part keeps. All in whole millimetres
// inside one envelope, so that a book's sheets share the built-in sheets' scale.
//   1 blocks and steps seen with visible edges only   4 pockets and slots from
//   2 notches and grooves                               behind, below and inside
//   3 slopes and chamfers                             5 parts of the families of
//                                                       Familles.h, holes and bosses
//                                                     6 the same, notches, slopes,
//                                                       pockets and holes
#pragma once

#include "Bornes.h"
#include "Catalogue.h"
#include "Hasard.h"

#include <array>
#include <cstdint>
#include <string>

namespace Dessins {

// A new part of series `serie` (1..6); std::runtime_error for a series without a
// grammar. A series is one row of the table in Grammaire.cpp.
Piece TirerPiece(int serie, Hasard& hasard);

// The same part with its coordinates along `axe` drawn again (kept in order, the
// envelope's faces kept), so that its view along that axis stays the same while the
// others change. False when the part has nothing to move along that axis.
bool TirerJumeau(const Piece& source, Axe axe, Hasard& hasard, Piece& jumeau);

// A pupil's typical error on the view in `direction` (1 front, 2 top, 3 right) of
// `piece`: the view in a mirror, seen from the other side (hidden edges drawn as
// visible), upside down, or with one feature moved. Named after the error.
Piece TirerLeurre(const Piece& piece, int direction, Hasard& hasard);

// A neighbour of `base`, a part of series `serie`, as a series is built from a few
// base parts: the part in a mirror (left and right, or front and back, which brings a
// hidden feature to the visible side), turned over, with one feature moved, or one
// face moved (a step longer, a groove deeper or shallower), along two axes, so that
// each of its three views is a pupil's typical error on the base's. Series 1 keeps
// its edges visible: only faces moved. Named after the change.
Piece TirerVoisin(const Piece& base, int serie, Hasard& hasard);

// Why the part breaks the grammar's bounds (out of the envelope, a wall or a slot
// thinner than the minimum, several pieces, nothing left), or empty when it keeps them.
// `volume`, when given, receives a digest of the part's volume (sampled by the
// millimetre): two parts with the same digest are drawn alike in every view.
std::string HorsBornes(const Piece& piece, const std::array<int, 3>& enveloppe = EnveloppeCahier,
                       std::uint64_t* volume = nullptr);

// The same verdict, reason and digest, each voxel step made on the whole grid cell by
// cell (the part refilled without each solid, the thin cells counted one by one):
// slower, the yardstick the quick steps of HorsBornes are held to.
std::string HorsBornesEnEntier(const Piece& piece, const std::array<int, 3>& enveloppe = EnveloppeCahier,
                               std::uint64_t* volume = nullptr);

} // namespace Dessins
