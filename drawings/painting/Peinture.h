// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Painting the drawings as a teacher draws them (ISO 128 line types): visible edges
// continuous and thick, hidden edges dashed and thin, centre lines thin chain lines,
// every line type laid by length so that dashes stay even along curves.
//
// The sheets: 3 rows of 5 equal cells, each drawing centred in its cell, one scale
// for every view of every sheet and one for every perspective, so that a part is the
// same size in every picture of it. Views are black on white; parts in perspective
// are white faces with black edges on black. `facteur` 2 paints the same sheet at
// twice the resolution, lines twice as wide.
#pragma once

#include "Calculs.h"
#include "Constantes.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <array>

class QPainter;

namespace Dessins {

constexpr int Colonnes = Orthon::ColonnesGrille, Rangees = Orthon::LignesGrille;
using Orthon::HauteurCaseModeles; // the part's picture box
using Orthon::HauteurCaseVues;    // a cell of the answer grid
using Orthon::LargeurCaseModeles;
using Orthon::LargeurCaseVues;

using CellulesVues = std::array<const Trace*, Orthon::CasesGrille>;
using CellulesModeles = std::array<const Perspective*, Orthon::CasesGrille>;

// The scales (EchelleVues, EchellePerspectives) are those of Calculs.h; the hidden
// lines' and centre lines' patterns those of Trace.h.

// A view or a perspective centred in `cadre` (device units of the painter), at
// `echelle` device units per millimetre, `trait` the width of visible lines; the thin
// lines are half as wide, hidden dashes about 12 thin widths with gaps of 3. Lines
// are filled outlines, without antialiasing, so that on the pixels of a sheet they
// keep one weight at every slope. A perspective's short hidden pieces have their
// dashes scaled down, or are left out (see DecouperCacheesEnPerspective).
void PeindreTrace(QPainter& p, const Trace& t, const QRectF& cadre, double echelle, double trait);
// `faces` false leaves the faces unpainted, for a white page where they would not show.
void PeindrePerspective(QPainter& p, const Perspective& v, const QRectF& cadre, double echelle, double trait,
                        bool faces = true);

QImage PeindreFeuilleVues(const CellulesVues& cellules, double echelle, int facteur);
QImage PeindreFeuilleModeles(const CellulesModeles& pieces, double echelle, int facteur);

// For teachers: one row per part, its perspective then its three views, at the
// sheets' scales doubled.
QImage PeindrePlancheContact(const std::array<const PieceCalculee*, Orthon::PiecesParSerie>& pieces,
                             const Enveloppe& enveloppe);

// The launcher's icon, `taille` pixels square: on a white sheet, a part in perspective
// and its front view, with its top view and the hidden edges from 48 pixels up; lines at least a pixel
// wide, without antialiasing, so that the part still reads at 16 pixels.
QImage PeindreIcone(const PieceCalculee& piece, const Enveloppe& enveloppe, int taille);

// The same pixels with a colour table (Format_Indexed8), its colours in the order
// they first appear, row by row; an image of more than 256 colours comes back as it
// is, in RGB32. A contact sheet holds three, and its PNG is then a third of the data.
QImage EnCouleursIndexees(const QImage& image);

// Writes a two-colour image as a 1-bit Windows bitmap; throws std::runtime_error
// naming the file when it cannot.
void EcrireBmp(const QImage& image, const QString& chemin);

} // namespace Dessins
