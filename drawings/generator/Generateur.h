// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The generator's whole run: read the catalogue, draw every part, prove the sheets
// answerable, then write the 18 sheets (and the same at twice the resolution in
// "2x/") and the teachers' contact sheets; and, when asked, the catalogue's lines per
// view, series by series.
#pragma once

#include "Preuve.h"

#include <QString>

#include <ostream>

namespace Dessins {

struct Calculs;

struct Dossiers {
    QString catalogue;       // the "*.txt" files of the catalogue
    QString images;          // the 18 BMP files; "2x/" beneath it
    QString planches;        // contact sheets, one PNG per series; empty for none
    QString difficulte = {}; // the catalogue's lines per view (EcrireDifficulte); empty for none
};

// The launcher's icon drawn from the part that shows the drill best (series 1, a sole
// with a block on its left: an L in front view), at each size of `tailles`, as
// DOSSIER/SIZExSIZE/apps/orthon.png, the layout of an icon theme. 0 when written,
// 1 with the reason on `erreurs`.
int EcrireIcones(const QString& catalogue, const QString& dossier, const std::vector<int>& tailles,
                 std::ostream& erreurs);

// 0 when everything is written; otherwise the reason is on `erreurs` and nothing is
// written: 1 for an unreadable catalogue or a file that cannot be written, 2 when the
// proof fails. On `rapport`, when given, the table of the smallest difference between
// two cells of each sheet.
int Generer(const Dossiers& dossiers, std::ostream& erreurs, std::ostream* rapport = nullptr);

// That table: one row per views sheet, the two closest cells and their difference in
// millimetres and in pixels at the normal resolution.
void EcrireTableEcarts(const Calculs& calculs, std::ostream& sortie);

} // namespace Dessins
