// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "VueTracee.h"

#include "Marques.h"

#include <QPainter>

namespace {

void Etendre(QRectF& boite, bool& vide, const Dessin::Figure& f)
{
    auto ajouter = [&](const QRectF& r) {
        boite = vide ? r : boite.united(r);
        vide = false;
    };
    // A line's ends come in either order: (10, 0) to (0, 5) has width -10 until normalized() makes
    // it 0 to 10. A level line's box has no height, yet united still counts it.
    for (const Dessin::Trait& t : f.traits)
        ajouter(QRectF(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2)).normalized());
    for (const Dessin::Cercle& c : f.cercles)
        ajouter(QRectF(c.cx - c.r, c.cy - c.r, 2 * c.r, 2 * c.r));
}

} // namespace

VueTracee::VueTracee(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void VueTracee::Definir(const Dessin::Figure& figure, const Dessin::Differences& differences)
{
    figure_ = figure;
    differences_ = differences;
    update();
}

void VueTracee::Vider() { Definir({}, {}); }

void VueTracee::DefinirEchelle(double pixelsParMm)
{
    echelle_ = pixelsParMm;
    update();
}

// Marks count as well as lines, so a mark outside the figure shifts the centre and the whole view
// with it. y grows upwards here, so top() is the lowest y.
QRectF VueTracee::Boite() const
{
    QRectF boite;
    bool vide = true;
    for (const Dessin::Figure* f : {&figure_, &differences_.manquants, &differences_.enTrop, &differences_.mauvaisType})
        Etendre(boite, vide, *f);
    return boite;
}

// The box is worked out again at each call, so no stored centre has to follow a change made by
// Definir.
QPointF VueTracee::EnPixels(double xMm, double yMm) const
{
    const QRectF b = Boite();
    const QPointF centre = b.center();
    return QPointF(width() / 2.0 + (xMm - centre.x()) * echelle_, height() / 2.0 - (yMm - centre.y()) * echelle_);
}

void VueTracee::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    // `plume` turns a line's type into its pen, so the figure and the marks share this one path.
    // Without a brush the circles stay outlines and hide nothing drawn before them.
    auto tracer = [&](const Dessin::Figure& f, auto plume) {
        p.setBrush(Qt::NoBrush);
        for (const Dessin::Trait& t : f.traits) {
            p.setPen(plume(t.type));
            p.drawLine(EnPixels(t.x1, t.y1), EnPixels(t.x2, t.y2));
        }
        for (const Dessin::Cercle& c : f.cercles) {
            p.setPen(plume(c.type));
            p.drawEllipse(EnPixels(c.cx, c.cy), c.r * echelle_, c.r * echelle_);
        }
    };
    // The sheets' lines are thinner than the board's: their widths at this scale.
    tracer(figure_, [](Dessin::TypeTrait t) { return Marques::PlumeDe(t, Qt::black, 0.8); });
    // The line's type is ignored: marks of one kind share one pen, whether the line is hidden or
    // not.
    auto marquer = [&](const Dessin::Figure& f, const Marques::Marque& m) {
        tracer(f, [&](Dessin::TypeTrait) { return m.Plume(); });
    };
    // Painted after the figure so that the marks lie over its lines; where two marks meet, the
    // later one is on top.
    marquer(differences_.manquants, Marques::Manquant);
    marquer(differences_.enTrop, Marques::EnTrop);
    marquer(differences_.mauvaisType, Marques::MauvaisType);
}
