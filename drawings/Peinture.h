// Painting the sheets: 3 rows of 5 equal cells, one scale for the whole sheet, each
// drawing centred in its cell. Views are black on white (visible edges continuous and
// thick, hidden edges dashed and thin); parts in perspective are white faces with
// black edges on black. `facteur` 2 paints the same sheet at twice the resolution,
// lines twice as wide.
#pragma once

#include "Vues.h"

#include <QImage>
#include <QString>

#include <array>

namespace Dessins {

constexpr int Colonnes = 5, Rangees = 3;
constexpr int LargeurCaseVues = 98, HauteurCaseVues = 105;        // a cell of the answer grid
constexpr int LargeurCaseModeles = 113, HauteurCaseModeles = 121;  // the part's picture box

using CellulesVues = std::array<const Trace*, 15>;
using CellulesModeles = std::array<const Perspective*, 15>;

QImage PeindreFeuilleVues(const CellulesVues& cellules, int facteur);
QImage PeindreFeuilleModeles(const CellulesModeles& pieces, int facteur);

// For teachers: one row per part, its perspective then its three views.
QImage PeindrePlancheContact(const std::array<const PieceCalculee*, 15>& pieces);

// Writes a two-colour image as a 1-bit Windows bitmap; throws std::runtime_error
// naming the file when it cannot.
void EcrireBmp(const QImage& image, const QString& chemin);

} // namespace Dessins
