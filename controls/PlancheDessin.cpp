// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "PlancheDessin.h"

#include "MarquesDessin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using Dessins::TypeTrait;

namespace {

constexpr double Pas = Dessins::PasGrille;

using MarquesDessin::EnTrop;
using MarquesDessin::Manquant;
using MarquesDessin::Marque;
using MarquesDessin::MauvaisType;
using MarquesDessin::PlumeDe;

double Distance(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

double DistanceAuSegment(const QPointF& p, const Dessins::Segment& t)
{
    const QPointF a(t.x1, t.y1), b(t.x2, t.y2);
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), n = dx * dx + dy * dy;
    const double u = n == 0 ? 0 : std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / n, 0.0, 1.0);
    return Distance(p, QPointF(a.x() + u * dx, a.y() + u * dy));
}

} // namespace

PlancheDessin::PlancheDessin(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAccessibleName(QStringLiteral("Planche à dessin"));
}

QSize PlancheDessin::sizeHint() const
{
    return QSize(int(std::lround(LargeurMm * PixelsParMm)) + 1, int(std::lround(HauteurMm * PixelsParMm)) + 1);
}

void PlancheDessin::ChoisirOutil(Outil outil)
{
    outil_ = outil;
    if (outil == Outil::TraitContinu || outil == Outil::TraitCache)
        cercleCache_ = outil == Outil::TraitCache;
    debut_.reset();
    update();
}

QPoint PlancheDessin::EnPixels(double xMm, double yMm) const
{
    return QPoint(int(std::lround(xMm * PixelsParMm)), int(std::lround((HauteurMm - yMm) * PixelsParMm)));
}

QPointF PlancheDessin::PointDeGrille(const QPoint& pixel) const
{
    const double x = std::clamp(std::round(pixel.x() / PixelsParMm / Pas) * Pas, 0.0, LargeurMm);
    const double y = std::clamp(std::round((HauteurMm - pixel.y() / PixelsParMm) / Pas) * Pas, 0.0, HauteurMm);
    return {x, y};
}

void PlancheDessin::Enregistrer(Changement changement)
{
    historique_.push_back(std::move(changement));
    differences_ = {};
    update();
    emit Change();
}

void PlancheDessin::Annuler()
{
    debut_.reset();
    if (historique_.empty())
        return;
    Changement dernier = std::move(historique_.back());
    historique_.pop_back();
    struct Defaire {
        Dessins::Trace& f;
        void operator()(TraitAjoute a) const { f.Segments(a.type).pop_back(); }
        void operator()(CercleAjoute a) const { f.Arcs(a.type).pop_back(); }
        void operator()(const TraitGomme& g) const
        {
            auto& traits = f.Segments(g.type);
            traits.insert(traits.begin() + std::ptrdiff_t(g.place), g.trait);
        }
        void operator()(const CercleGomme& g) const
        {
            auto& cercles = f.Arcs(g.type);
            cercles.insert(cercles.begin() + std::ptrdiff_t(g.place), g.cercle);
        }
        void operator()(ToutEfface& e) const { f = std::move(e.figure); }
    };
    std::visit(Defaire{figure_}, dernier);
    differences_ = {};
    update();
    emit Change();
}

void PlancheDessin::ToutEffacer()
{
    debut_.reset();
    if (figure_.Nombre() == 0)
        return;
    ToutEfface efface{std::move(figure_)};
    figure_ = {};
    Enregistrer(std::move(efface));
}

void PlancheDessin::Vider()
{
    figure_ = {};
    historique_ = std::vector<Changement>(); // its room given back too
    differences_ = {};
    solution_ = {};
    debut_.reset();
    update();
}

void PlancheDessin::MontrerDifferences(const Dessin::Differences& differences)
{
    differences_ = differences;
    update();
}

void PlancheDessin::MontrerSolution(const Dessins::Trace& solution)
{
    solution_ = solution;
    update();
}

void PlancheDessin::Commencer(const QPointF& point)
{
    if (outil_ == Outil::Gomme) {
        Gommer(point);
        return;
    }
    debut_ = point;
    courant_ = point;
    update();
}

TypeTrait PlancheDessin::TypeDuTrait() const
{
    return outil_ == Outil::TraitCache ? TypeTrait::Cache : outil_ == Outil::Axe ? TypeTrait::Axe : TypeTrait::Continu;
}

void PlancheDessin::Finir(const QPointF& point)
{
    if (!debut_)
        return;
    const QPointF a = *debut_;
    debut_.reset();
    update();
    if (a == point)
        return;
    if (outil_ == Outil::Cercle) {
        const TypeTrait type = cercleCache_ ? TypeTrait::Cache : TypeTrait::Continu;
        figure_.Arcs(type).push_back(Dessins::Arc::Cercle(a.x(), a.y(), Distance(a, point)));
        Enregistrer(CercleAjoute{type});
    } else {
        figure_.Segments(TypeDuTrait()).push_back({a.x(), a.y(), point.x(), point.y()});
        Enregistrer(TraitAjoute{TypeDuTrait()});
    }
}

// The eraser takes away the line or circle nearest the point, within a square's width.
void PlancheDessin::Gommer(const QPointF& point)
{
    constexpr double Portee = 2 * Pas;
    double meilleure = Portee;
    std::optional<TraitGomme> trait;
    std::optional<CercleGomme> cercle;
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache, TypeTrait::Axe}) {
        const auto& traits = figure_.Segments(type);
        for (size_t i = 0; i < traits.size(); ++i)
            if (const double d = DistanceAuSegment(point, traits[i]); d <= meilleure) {
                meilleure = d;
                trait = TraitGomme{type, i, traits[i]};
            }
    }
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache}) {
        const auto& cercles = figure_.Arcs(type);
        for (size_t i = 0; i < cercles.size(); ++i) {
            const Dessins::Arc& c = cercles[i];
            if (const double d = std::abs(Distance(point, {c.cx, c.cy}) - c.r); d < meilleure) {
                meilleure = d;
                cercle = CercleGomme{type, i, c};
                trait.reset();
            }
        }
    }
    if (cercle) {
        auto& cercles = figure_.Arcs(cercle->type);
        cercles.erase(cercles.begin() + std::ptrdiff_t(cercle->place));
        Enregistrer(*cercle);
    } else if (trait) {
        auto& traits = figure_.Segments(trait->type);
        traits.erase(traits.begin() + std::ptrdiff_t(trait->place));
        Enregistrer(*trait);
    }
}

void PlancheDessin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    croix_ = PointDeGrille(event->position().toPoint());
    Commencer(croix_);
}

void PlancheDessin::mouseMoveEvent(QMouseEvent* event)
{
    if (!debut_)
        return;
    courant_ = PointDeGrille(event->position().toPoint());
    update();
}

void PlancheDessin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    croix_ = PointDeGrille(event->position().toPoint());
    Finir(croix_);
}

void PlancheDessin::keyPressEvent(QKeyEvent* event)
{
    QPointF pas;
    switch (event->key()) {
    case Qt::Key_Left:
        pas = {-Pas, 0};
        break;
    case Qt::Key_Right:
        pas = {Pas, 0};
        break;
    case Qt::Key_Up:
        pas = {0, Pas};
        break;
    case Qt::Key_Down:
        pas = {0, -Pas};
        break;
    case Qt::Key_Space:
        if (debut_)
            Finir(croix_);
        else
            Commencer(croix_);
        return;
    case Qt::Key_Escape:
        if (debut_) {
            debut_.reset();
            update();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    croix_ = {std::clamp(croix_.x() + pas.x(), 0.0, LargeurMm), std::clamp(croix_.y() + pas.y(), 0.0, HauteurMm)};
    courant_ = croix_;
    update();
}

void PlancheDessin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Squared paper: a thin line every half square, a stronger one every square.
    for (int i = 0; i * Pas <= LargeurMm; ++i) {
        p.setPen(QPen(i % 2 == 0 ? QColor(150, 190, 225) : QColor(220, 234, 246), 1));
        const QPoint haut = EnPixels(i * Pas, HauteurMm), bas = EnPixels(i * Pas, 0);
        p.drawLine(haut, bas);
    }
    for (int j = 0; j * Pas <= HauteurMm; ++j) {
        p.setPen(QPen(j % 2 == 0 ? QColor(150, 190, 225) : QColor(220, 234, 246), 1));
        p.drawLine(EnPixels(0, j * Pas), EnPixels(LargeurMm, j * Pas));
    }
    p.setRenderHint(QPainter::Antialiasing);
    auto tracer = [&](const Dessins::Trace& f, auto plume) {
        p.setBrush(Qt::NoBrush);
        for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache, TypeTrait::Axe})
            for (const Dessins::Segment& t : f.Segments(type)) {
                p.setPen(plume(type));
                p.drawLine(EnPixels(t.x1, t.y1), EnPixels(t.x2, t.y2));
            }
        for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
            for (const Dessins::Arc& c : f.Arcs(type)) {
                p.setPen(plume(type));
                const double r = c.r * PixelsParMm;
                p.drawEllipse(QPointF(EnPixels(c.cx, c.cy)), r, r);
            }
    };
    tracer(solution_, [](TypeTrait t) { return PlumeDe(t, QColor(150, 150, 150), 1.6); });
    tracer(figure_, [](TypeTrait t) { return PlumeDe(t, Qt::black); });
    auto marquer = [&](const Dessins::Trace& f, const Marque& m) { tracer(f, [&](TypeTrait) { return m.Plume(); }); };
    marquer(differences_.manquants, Manquant);
    marquer(differences_.enTrop, EnTrop);
    marquer(differences_.mauvaisType, MauvaisType);
    if (debut_) {
        Dessins::Trace enCours;
        if (outil_ == Outil::Cercle)
            enCours.arcsVus.push_back(Dessins::Arc::Cercle(debut_->x(), debut_->y(), Distance(*debut_, courant_)));
        else
            enCours.Segments(TypeDuTrait()).push_back({debut_->x(), debut_->y(), courant_.x(), courant_.y()});
        tracer(enCours, [](TypeTrait t) { return PlumeDe(t, QColor(90, 90, 90)); });
    }
    // The keyboard's cross, when the board has the focus.
    if (hasFocus()) {
        const QPoint c = EnPixels(croix_.x(), croix_.y());
        p.setPen(QPen(QColor(200, 0, 160), 1.5));
        p.drawLine(c - QPoint(7, 0), c + QPoint(7, 0));
        p.drawLine(c - QPoint(0, 7), c + QPoint(0, 7));
    }
}
