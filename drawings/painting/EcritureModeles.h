// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The parts' 3-D models written beside the sheets: `dossier`/pieces/serie1-01.obj ..
// serie6-15.obj (Niveaux::FichierPiece3D), from the very solids the views are drawn from.
#pragma once

#include "Catalogue.h"

#include <QString>

namespace Dessins {

// Throws std::runtime_error naming the part or the file that failed.
void EcrireModeles(const Catalogue& catalogue, const QString& dossier);

} // namespace Dessins
