// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The walls and gaps around a part's round features measured from the solids
// themselves, in whole numbers: the sampling by the millimetre of the other bounds
// misses a wall of no thickness (a hole tangent to a groove's floor) and mismeasures
// a curved one.
#pragma once

#include "Catalogue.h"

#include <string>

namespace Dessins {

// Why a hole or a boss of the part is closer than EpaisseurMinimale to a flat face of
// a box, or to a parallel hole or boss, tangency included; empty when none is.
// A face counts where the cylinder runs beside it (their extents along the
// cylinder's axis overlap) and faces it (the face spans the cylinder's axis).
// A boss inside an added box, or a hole inside a cut one, leaves no wall with its
// faces, and where it touches one from inside it is a rounded end (a half cylinder on
// a block, as the built-in catalogue's and the bearing blocks have).
std::string ParoisDesRonds(const Piece& piece);

} // namespace Dessins
