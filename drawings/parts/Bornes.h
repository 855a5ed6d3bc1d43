// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The bounds every part of the books keeps, shared by the grammar, the families of
// real parts and the check of the walls around round features: one envelope in whole
// millimetres, so that a book's sheets share the built-in sheets' scale, and the
// thinnest wall.
#pragma once

#include <array>

namespace Dessins {

constexpr std::array<int, 3> EnveloppeCahier{60, 40, 40};

// The thinnest wall, slot, hole or boss a part may have, in mm.
constexpr int EpaisseurMinimale = 5;

} // namespace Dessins
