// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "VueAEchelle.h"

#include "VueTracee.h"

#include <QPainter>

namespace {

// Grows `boite` by the box of each segment and arc; `vide` marks the first one, taken as it is.
// Boite passes the same pair through its four traces to get one box.
void Etendre(QRectF& boite, bool& vide, const Dessins::Trace& f)
{
    auto ajouter = [&](const QRectF& r) {
        boite = vide ? r : boite.united(r);
        vide = false;
    };
    for (const auto type : {Dessins::TypeTrait::Continu, Dessins::TypeTrait::Cache, Dessins::TypeTrait::Axe})
        for (const Dessins::Segment& t : f.Segments(type))
            ajouter(QRectF(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2)).normalized());
    // A partial arc counts as its whole circle: one of radius 5 about (10, 10) takes 5 to 15 both
    // ways.
    for (const auto type : {Dessins::TypeTrait::Continu, Dessins::TypeTrait::Cache})
        for (const Dessins::Arc& c : f.Arcs(type))
            ajouter(QRectF(c.cx - c.r, c.cy - c.r, 2 * c.r, 2 * c.r));
}

} // namespace

// Qt no longer clears the background before a paint, so paintEvent has to cover the whole widget.
VueAEchelle::VueAEchelle(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void VueAEchelle::Definir(const Dessins::Trace& lignes, const Dessin::Differences& differences)
{
    lignes_ = lignes;
    differences_ = differences;
    update();
}

void VueAEchelle::Vider() { Definir({}, {}); }

void VueAEchelle::DefinirEchelle(double pixelsParMm)
{
    echelle_ = pixelsParMm;
    update();
}

QRectF VueAEchelle::Boite() const
{
    QRectF boite;
    bool vide = true;
    for (const Dessins::Trace* f : {&lignes_, &differences_.manquants, &differences_.enTrop, &differences_.mauvaisType})
        Etendre(boite, vide, *f);
    return boite;
}

// The box's centre lands on the widget's, with y turned over. At 2.5 pixels a millimetre in 200 by
// 100 pixels, box centre (10, 5), the point (12, 7) goes to (105, 45).
QPointF VueAEchelle::EnPixels(double xMm, double yMm) const
{
    const QRectF b = Boite();
    const QPointF centre = b.center();
    return QPointF(width() / 2.0 + (xMm - centre.x()) * echelle_, height() / 2.0 - (yMm - centre.y()) * echelle_);
}

void VueAEchelle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    PeindreLignes(
        p, lignes_, differences_, [this](double x, double y) { return EnPixels(x, y); }, echelle_);
}
