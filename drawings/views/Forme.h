// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The Open CASCADE solid of a part, the very one its views and its perspective are
// drawn from (see Vues.h): for what needs the solid itself, as the 3-D models do.
#pragma once

#include "Catalogue.h"

#include <TopoDS_Shape.hxx>

#include <string>

namespace Dessins {

// An ErreurCatalogue naming the part's line when it cannot be built.
TopoDS_Shape FormeDeLaPiece(const Piece& piece);

// The part's 3-D model (see ModeleObj in Modeles3D.h) from its solid already built,
// whose mesh it replaces.
std::string ModeleObj(const TopoDS_Shape& forme, const Piece& piece, const std::string& titre);

} // namespace Dessins
