// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// How a view's lines and the differences of a check are inked, wherever a view is
// drawn from its lines (the drawing board, the views of a solid built of blocks).
#pragma once

#include "Dessin.h"

#include <QColor>
#include <QPen>
#include <QVector>

namespace Marques {

// The lines: ISO 128 as on the sheets, continuous thick, hidden thin dashed, centre
// lines thin chain lines.
inline QPen PlumeDe(Dessin::TypeTrait type, const QColor& couleur, double epaisseur = 1)
{
    QPen plume(couleur, (type == Dessin::TypeTrait::Continu ? 2.5 : 1.2) * epaisseur);
    plume.setCapStyle(Qt::FlatCap);
    if (type == Dessin::TypeTrait::Cache)
        plume.setDashPattern({5, 3});
    else if (type == Dessin::TypeTrait::Axe)
        plume.setDashPattern({12, 3, 2, 3});
    return plume;
}

// The differences: each kind its colour and its line style, so that a pupil who does
// not tell the colours apart still tells the kinds: missing long dashes in red, too
// many in dots in blue, wrong type dash-dot-dot in orange, all drawn wide.
struct Marque {
    QColor couleur;
    QVector<qreal> tirets;
    QPen Plume() const
    {
        QPen plume(couleur, 4);
        plume.setCapStyle(Qt::FlatCap);
        plume.setDashPattern(tirets);
        return plume;
    }
};
inline const Marque Manquant{QColor(220, 0, 0), {6, 2}};
inline const Marque EnTrop{QColor(0, 70, 230), {1, 1.5}};
inline const Marque MauvaisType{QColor(235, 130, 0), {5, 1.5, 1, 1.5, 1, 1.5}};

// The legend of the marks, as the windows show it.
inline const char* const Legende = "Manquant : rouge, tirets longs\nEn trop : bleu, pointillé\nMauvais type : orange, "
                                   "tiret et deux points";

} // namespace Marques
