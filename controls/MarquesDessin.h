// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The pens of a view's lines and of the marks of its differences, shared by the
// drawing board and the views the companion window shows, so that a pupil reads the
// marks the same way everywhere.
#pragma once

#include "Dessin.h"

#include <QColor>
#include <QPen>
#include <QVector>

namespace MarquesDessin {

// ISO 128 as on the sheets: continuous thick, hidden thin dashed, centre lines thin
// chain lines.
inline QPen PlumeDe(Dessins::TypeTrait type, const QColor& couleur, double epaisseur = 1)
{
    QPen plume(couleur, (type == Dessins::TypeTrait::Continu ? 2.5 : 1.2) * epaisseur);
    plume.setCapStyle(Qt::FlatCap);
    if (type == Dessins::TypeTrait::Cache)
        plume.setDashPattern({5, 3});
    else if (type == Dessins::TypeTrait::Axe)
        plume.setDashPattern({12, 3, 2, 3});
    return plume;
}

// Each kind of difference has its colour and its line style, so that a pupil who does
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

} // namespace MarquesDessin
