// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "VueTracee.h"

#include "MarquesDessin.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using Dessins::TypeTrait;

namespace {

constexpr double Pi = 3.14159265358979323846;

// The box of everything drawn, in millimetres.
struct Boite {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void Ajouter(double x, double y)
    {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    void Ajouter(const Dessins::Trace& f)
    {
        for (auto type : {TypeTrait::Continu, TypeTrait::Cache, TypeTrait::Axe})
            for (const Dessins::Segment& t : f.Segments(type))
                Ajouter(t.x1, t.y1), Ajouter(t.x2, t.y2);
        for (auto type : {TypeTrait::Continu, TypeTrait::Cache})
            for (const Dessins::Arc& c : f.Arcs(type))
                Ajouter(c.cx - c.r, c.cy - c.r), Ajouter(c.cx + c.r, c.cy + c.r);
    }
    bool Vide() const { return x1 < x0; }
};

} // namespace

VueTracee::VueTracee(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(160, 120);
    setFocusPolicy(Qt::NoFocus);
}

void VueTracee::DefinirLignes(const Dessins::Trace& lignes)
{
    contenu_ = Contenu::Lignes;
    lignes_ = lignes;
    image_ = {};
    raison_.clear();
    differences_ = {};
    update();
}

void VueTracee::DefinirImage(const QPixmap& image)
{
    Vider();
    contenu_ = image.isNull() ? Contenu::Rien : Contenu::Image;
    image_ = image;
}

void VueTracee::DefinirIndisponible(const QString& raison)
{
    Vider();
    contenu_ = Contenu::Indisponible;
    raison_ = raison;
}

void VueTracee::Vider()
{
    contenu_ = Contenu::Rien;
    lignes_ = {};
    differences_ = {};
    image_ = {};
    raison_.clear();
    update();
}

void VueTracee::DefinirDifferences(const Dessin::Differences& differences)
{
    differences_ = differences;
    update();
}

void VueTracee::DefinirEtendue(double largeurMm, double hauteurMm)
{
    etendue_ = QSizeF(largeurMm, hauteurMm);
    update();
}

QSizeF VueTracee::Etendue() const
{
    Boite b;
    b.Ajouter(lignes_);
    b.Ajouter(differences_.manquants);
    b.Ajouter(differences_.enTrop);
    b.Ajouter(differences_.mauvaisType);
    return b.Vide() ? QSizeF() : QSizeF(b.x1 - b.x0, b.y1 - b.y0);
}

QString VueTracee::LegendeDes(const Dessin::Differences& d)
{
    QStringList lignes;
    auto ligne = [&](const Dessins::Trace& f, const MarquesDessin::Marque& m, const char* motif, const char* un,
                     const char* plusieurs) {
        const int n = f.Nombre();
        if (n > 0)
            lignes << QStringLiteral("<span style=\"color:%1\"><b>%2</b> %3</span>")
                          .arg(m.couleur.name(), QString::fromUtf8(motif),
                               QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n > 1 ? plusieurs : un));
    };
    ligne(d.enTrop, MarquesDessin::EnTrop, "••••", "trait en trop", "traits en trop");
    ligne(d.manquants, MarquesDessin::Manquant, "– – –", "trait qui manque", "traits qui manquent");
    ligne(d.mauvaisType, MarquesDessin::MauvaisType, "–·–·", "trait du mauvais type", "traits du mauvais type");
    return lignes.join(QStringLiteral("<br>"));
}

void VueTracee::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (contenu_ == Contenu::Image) {
        const QPixmap image = image_.scaled(size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap((width() - image.width()) / 2, (height() - image.height()) / 2, image);
        return;
    }
    if (contenu_ == Contenu::Indisponible) {
        p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        p.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, raison_);
        return;
    }
    Boite b;
    b.Ajouter(lignes_);
    b.Ajouter(differences_.manquants);
    b.Ajouter(differences_.enTrop);
    b.Ajouter(differences_.mauvaisType);
    if (b.Vide())
        return;
    const double marge = 12;
    const double echelle = std::min((width() - 2 * marge) / std::max({b.x1 - b.x0, etendue_.width(), 1.0}),
                                    (height() - 2 * marge) / std::max({b.y1 - b.y0, etendue_.height(), 1.0}));
    const double ox = (width() - (b.x1 - b.x0) * echelle) / 2, oy = (height() + (b.y1 - b.y0) * echelle) / 2;
    auto pixel = [&](double x, double y) { return QPointF(ox + (x - b.x0) * echelle, oy - (y - b.y0) * echelle); };
    PeindreLignes(p, lignes_, differences_, pixel, echelle);
}

void PeindreLignes(QPainter& p, const Dessins::Trace& lignes, const Dessin::Differences& differences,
                   const std::function<QPointF(double, double)>& pixel, double echelle)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    auto tracer = [&](const Dessins::Trace& f, auto plume) {
        for (auto type : {TypeTrait::Continu, TypeTrait::Cache, TypeTrait::Axe})
            for (const Dessins::Segment& t : f.Segments(type)) {
                p.setPen(plume(type));
                p.drawLine(pixel(t.x1, t.y1), pixel(t.x2, t.y2));
            }
        for (auto type : {TypeTrait::Continu, TypeTrait::Cache})
            for (const Dessins::Arc& a : f.Arcs(type)) {
                p.setPen(plume(type));
                const QPointF c = pixel(a.cx, a.cy);
                const double r = a.r * echelle;
                if (a.Entier())
                    p.drawEllipse(c, r, r);
                else
                    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(std::lround(a.debut * 180 / Pi * 16)),
                              int(std::lround((a.fin - a.debut) * 180 / Pi * 16)));
            }
    };
    // The view's own lines thin: a mark over them stays readable.
    tracer(lignes, [](TypeTrait t) { return MarquesDessin::PlumeDe(t, Qt::black, 0.8); });
    auto marquer = [&](const Dessins::Trace& f, const MarquesDessin::Marque& m) {
        tracer(f, [&](TypeTrait) { return m.Plume(); });
    };
    marquer(differences.manquants, MarquesDessin::Manquant);
    marquer(differences.enTrop, MarquesDessin::EnTrop);
    marquer(differences.mauvaisType, MarquesDessin::MauvaisType);
    p.restore();
}
