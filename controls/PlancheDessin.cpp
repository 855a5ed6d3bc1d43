// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "PlancheDessin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using Dessin::TypeTrait;

namespace {

constexpr double Pas = Dessin::PasGrille;

// The pupil's lines: ISO 128 as on the sheets, continuous thick, hidden thin dashed,
// centre lines thin chain lines.
QPen PlumeDe(TypeTrait type, const QColor& couleur, double epaisseur = 1)
{
    QPen plume(couleur, (type == TypeTrait::Continu ? 2.5 : 1.2) * epaisseur);
    plume.setCapStyle(Qt::FlatCap);
    if (type == TypeTrait::Cache)
        plume.setDashPattern({5, 3});
    else if (type == TypeTrait::Axe)
        plume.setDashPattern({12, 3, 2, 3});
    return plume;
}

// The differences: each kind its colour and its line style, so that a pupil who does
// not tell the colours apart still tells the kinds: missing long dashes in red, too
// many in dots in blue, wrong type dash-dot-dot in orange, all drawn wide.
struct Marque {
    QColor couleur;
    QVector<qreal> tirets;
};
const Marque Manquant{QColor(220, 0, 0), {6, 2}};
const Marque EnTrop{QColor(0, 70, 230), {1, 1.5}};
const Marque MauvaisType{QColor(235, 130, 0), {5, 1.5, 1, 1.5, 1, 1.5}};

double Distance(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

double DistanceAuSegment(const QPointF& p, const Dessin::Trait& t)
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
        Dessin::Figure& f;
        void operator()(TraitAjoute) const { f.traits.pop_back(); }
        void operator()(CercleAjoute) const { f.cercles.pop_back(); }
        void operator()(const TraitGomme& g) const
        {
            f.traits.insert(f.traits.begin() + std::ptrdiff_t(g.place), g.trait);
        }
        void operator()(const CercleGomme& g) const
        {
            f.cercles.insert(f.cercles.begin() + std::ptrdiff_t(g.place), g.cercle);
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
    if (figure_.EstVide())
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

void PlancheDessin::MontrerSolution(const Dessin::Figure& solution)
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
        figure_.cercles.push_back(
            {a.x(), a.y(), Distance(a, point), cercleCache_ ? TypeTrait::Cache : TypeTrait::Continu});
        Enregistrer(CercleAjoute{});
    } else {
        figure_.traits.push_back({a.x(), a.y(), point.x(), point.y(), TypeDuTrait()});
        Enregistrer(TraitAjoute{});
    }
}

// The eraser takes away the line or circle nearest the point, within a square's width.
void PlancheDessin::Gommer(const QPointF& point)
{
    constexpr double Portee = 2 * Pas;
    double meilleure = Portee;
    int trait = -1, cercle = -1;
    for (size_t i = 0; i < figure_.traits.size(); ++i)
        if (const double d = DistanceAuSegment(point, figure_.traits[i]); d <= meilleure) {
            meilleure = d;
            trait = int(i);
        }
    for (size_t i = 0; i < figure_.cercles.size(); ++i) {
        const Dessin::Cercle& c = figure_.cercles[i];
        if (const double d = std::abs(Distance(point, {c.cx, c.cy}) - c.r); d < meilleure) {
            meilleure = d;
            cercle = int(i);
            trait = -1;
        }
    }
    if (cercle >= 0) {
        const CercleGomme gomme{size_t(cercle), figure_.cercles[size_t(cercle)]};
        figure_.cercles.erase(figure_.cercles.begin() + cercle);
        Enregistrer(gomme);
    } else if (trait >= 0) {
        const TraitGomme gomme{size_t(trait), figure_.traits[size_t(trait)]};
        figure_.traits.erase(figure_.traits.begin() + trait);
        Enregistrer(gomme);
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
    auto tracer = [&](const Dessin::Figure& f, auto plume) {
        p.setBrush(Qt::NoBrush);
        for (const Dessin::Trait& t : f.traits) {
            p.setPen(plume(t.type));
            p.drawLine(EnPixels(t.x1, t.y1), EnPixels(t.x2, t.y2));
        }
        for (const Dessin::Cercle& c : f.cercles) {
            p.setPen(plume(c.type));
            const double r = c.r * PixelsParMm;
            p.drawEllipse(QPointF(EnPixels(c.cx, c.cy)), r, r);
        }
    };
    tracer(solution_, [](TypeTrait t) { return PlumeDe(t, QColor(150, 150, 150), 1.6); });
    tracer(figure_, [](TypeTrait t) { return PlumeDe(t, Qt::black); });
    auto marquer = [&](const Dessin::Figure& f, const Marque& m) {
        tracer(f, [&](TypeTrait) {
            QPen plume(m.couleur, 4);
            plume.setCapStyle(Qt::FlatCap);
            plume.setDashPattern(m.tirets);
            return plume;
        });
    };
    marquer(differences_.manquants, Manquant);
    marquer(differences_.enTrop, EnTrop);
    marquer(differences_.mauvaisType, MauvaisType);
    if (debut_) {
        Dessin::Figure enCours;
        if (outil_ == Outil::Cercle)
            enCours.cercles.push_back({debut_->x(), debut_->y(), Distance(*debut_, courant_), TypeTrait::Continu});
        else
            enCours.traits.push_back({debut_->x(), debut_->y(), courant_.x(), courant_.y(), TypeDuTrait()});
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
