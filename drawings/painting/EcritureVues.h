// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Each part's three exact views written as text, for the exercise that has the pupil
// draw them: "vues/serie1.txt" .. "serie6.txt" beside the sheets, in the format of
// engine/FichierVues.h; for the drill, what each wrong cell is ("vues/erreurs.txt",
// engine/FichierErreurs.h); and, for the exercise that has the pupil build them, which
// parts are made of 5 mm blocks and their blocks ("vues/blocs.txt",
// engine/FichierBlocs.h).
#pragma once

#include "Calculs.h"
#include "FichierBlocs.h"
#include "FichierVues.h"

#include <QString>

#include <vector>

namespace Dessins {

// The views of series `serie` (0..5), parts in their cells' order, then face, dessus, droite.
std::vector<VueExacte> VuesDeLaSerie(const Calculs& calculs, int serie);

// Writes the six files into `images`/vues; throws std::runtime_error naming the file
// it cannot write.
void EcrireVues(const Calculs& calculs, const QString& images);

// Writes what each wrong cell of each level is for each part asked, named from the
// parts' views (drawings/proof/Erreurs.h), into `images`/vues/erreurs.txt, in the
// format of engine/FichierErreurs.h; throws as EcrireVues does.
void EcrireErreurs(const Calculs& calculs, const QString& images);

// For each part of the catalogue, series by series, whether it is made of 5 mm blocks
// (Voxels.h: EnBlocs) whose three views, drawn from the blocks, are its exact views,
// and then its blocks.
std::vector<BlocsDeLaPiece> BlocsDuCatalogue(const Catalogue& catalogue, const Calculs& calculs);

// Writes them into `images`/vues/blocs.txt; throws as EcrireVues does.
void EcrireBlocs(const Catalogue& catalogue, const Calculs& calculs, const QString& images);

} // namespace Dessins
