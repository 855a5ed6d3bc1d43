// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The Open CASCADE solid of a part, the very one its views and its perspective are
// drawn from (see Vues.h): for what needs the solid itself, as the 3-D models do.
#pragma once

#include "Catalogue.h"
#include "CatalogueDessine.h"

#include <TopoDS_Shape.hxx>

#include <string>

namespace Dessins {

// An ErreurCatalogue naming the part's line when it cannot be built.
TopoDS_Shape FormeDeLaPiece(const Piece& piece);

// A part drawn in two steps, from one solid (CalculerPiece in Vues.h makes both at
// once): first its views, its perspective's edges and what of it would not be read,
// the solid left in `forme`; then, for a part that is kept, its views from the other
// sides, the perspective's faces and its 3-D model titled `titreModele` (none when
// that is empty). Both throw as
// CalculerPiece does.
PieceCalculee EsquisserPiece(const Piece& piece, TopoDS_Shape& forme);
void FinirPiece(const TopoDS_Shape& forme, const Piece& piece, const std::string& titreModele, PieceCalculee& calcul);

// The part's 3-D model (see ModeleObj in Modeles3D.h) from its solid already built,
// whose mesh it replaces.
std::string ModeleObj(const TopoDS_Shape& forme, const Piece& piece, const std::string& titre);

} // namespace Dessins
