// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The parts' 3-D models written beside the sheets: `dossier`/pieces/serie1-01.obj ..
// serie6-15.obj (Niveaux::FichierPiece3D), from the very solids the views are drawn from.
#pragma once

#include "Calculs.h"
#include "Catalogue.h"

#include <QString>

namespace Dessins {

// The models `calculs` holds when given (see CalculerPiece), the others made here.
// Throws std::runtime_error naming the part or the file that failed.
void EcrireModeles(const Catalogue& catalogue, const QString& dossier, const Calculs* calculs = nullptr);

} // namespace Dessins
