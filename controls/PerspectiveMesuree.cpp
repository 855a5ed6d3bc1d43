// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "PerspectiveMesuree.h"

#include "Constantes.h"
#ifdef _WIN32
#include "Polices.h"
#endif

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The sheets' perspective scale (pixels a millimetre of a cell), from the envelope the
// built-in book and every generated book share, 60 x 40 x 40 mm, less a margin of 8
// pixels round it; its pictures are centred on the part's extent, on whole pixels,
// a quarter pixel in.
constexpr double MargeCase = 8, DecalageGrille = 0.25;
constexpr double EnveloppeX = 60, EnveloppeY = 40, EnveloppeZ = 40;

double EchelleFeuille()
{
    const double l = EnveloppeX + FuitePerspective * EnveloppeY, h = EnveloppeZ + FuitePerspective * EnveloppeY;
    return std::min((Orthon::LargeurCaseModeles - 2 * MargeCase) / l, (Orthon::HauteurCaseModeles - 2 * MargeCase) / h);
}

// In millimetres of the part: the gap between the part and an extension line, how far
// an extension line runs past its dimension line, each row's distance from the part.
constexpr double Ecart = 1.2, Depassement = 1.5;
constexpr double RangsX[2] = {7, 14}, RangsZ[2] = {7, 14}, RangsY[2] = {8, 16};
constexpr double Fleche = 6, DemiFleche = 2; // pixels
const QColor Couleur(255, 184, 0);           // amber: clear on the black ground and the white faces

QFont PoliceCotes()
{
#ifdef _WIN32
    // No fontconfig to give Arial's metric twin where Arial is missing (Wine): the
    // installed face is looked for, so that the values keep their widths and places.
    QFont police(FamilleInstallee(QStringLiteral("Arial")));
#else
    QFont police(QStringLiteral("Arial"));
#endif
    police.setPixelSize(12);
    police.setBold(true);
    return police;
}

struct Texte {
    QRectF rect;
    QString texte;
    bool tourne = false; // read from the right, for a height
};

struct Trace {
    std::vector<QLineF> lignes;
    std::vector<QPolygonF> fleches;
    std::vector<Texte> textes; // one a dimension, in order
    QRectF etendue;
};

QPolygonF Pointe(const QPointF& bout, const QPointF& depuis)
{
    const QPointF d = bout - depuis;
    const double n = std::hypot(d.x(), d.y());
    if (n == 0)
        return {};
    const QPointF u = d / n, v(-u.y(), u.x());
    return QPolygonF({bout, bout - u * Fleche + v * DemiFleche, bout - u * Fleche - v * DemiFleche});
}

} // namespace

double PerspectiveMesuree::Echelle() { return 2 * EchelleFeuille(); }

PerspectiveMesuree::PerspectiveMesuree(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

void PerspectiveMesuree::Montrer(const QImage& cellule, const std::vector<Cote>& cotes,
                                 const std::array<double, 4>& etendue)
{
    cellule_ = cellule;
    cotes_ = cotes;
    etendue_ = etendue;
    Placer();
    update();
}

void PerspectiveMesuree::Effacer()
{
    cellule_ = QImage();
    cotes_.clear();
    textes_.clear();
    update();
}

QPointF PerspectiveMesuree::EnPixels(const Cote::Point& p) const
{
    const std::array<double, 2> q = EnPerspective(p);
    return {origine_.x() + q[0] * Echelle(), origine_.y() - q[1] * Echelle()};
}

QRectF PerspectiveMesuree::Piece() const
{
    const double s = Echelle();
    return QRectF(QPointF(origine_.x() + etendue_[0] * s, origine_.y() - etendue_[3] * s),
                  QPointF(origine_.x() + etendue_[1] * s, origine_.y() - etendue_[2] * s));
}

namespace {

// Every line, arrow and value of the dimensions, `place` giving a part point's pixel.
template <typename Place>
Trace Construire(const std::vector<Cote>& cotes, const std::array<double, 4>& etendue, Place place)
{
    Trace d;
    const QFontMetricsF mesure(PoliceCotes());
    double largeur = 0; // the part's width, from its overall size
    for (const Cote& c : cotes)
        if (c.genre == Cote::Genre::LongueurX)
            largeur = std::max(largeur, c.fin[0]);
    std::array<std::vector<QRectF>, 7> rangees; // the values of each row, to keep them apart
    for (const Cote& c : cotes) {
        const QString texte = QString::fromStdString(c.Texte());
        const QSizeF taille = mesure.size(Qt::TextSingleLine, texte);
        Texte t{{}, texte, false};
        const int rang = std::clamp(c.rang, 0, 1);
        auto ligneCotee = [&](const Cote::Point& a, const Cote::Point& b, const Cote::Point& decalage) {
            // Extension lines from a little off the part to a little past the row.
            auto extension = [&](const Cote::Point& p) {
                const double n = std::sqrt(decalage[0] * decalage[0] + decalage[1] * decalage[1]
                                           + decalage[2] * decalage[2]);
                Cote::Point debut = p, fin = p;
                for (int k = 0; k < 3; ++k) {
                    debut[k] += decalage[k] / n * Ecart;
                    fin[k] += decalage[k] / n * (n + Depassement);
                }
                d.lignes.emplace_back(place(debut), place(fin));
            };
            extension(a);
            extension(b);
            Cote::Point pa = a, pb = b;
            for (int k = 0; k < 3; ++k) {
                pa[k] += decalage[k];
                pb[k] += decalage[k];
            }
            const QPointF qa = place(pa), qb = place(pb);
            d.lignes.emplace_back(qa, qb);
            const double longueur = std::hypot(qb.x() - qa.x(), qb.y() - qa.y());
            if (longueur >= 2 * Fleche + 2) {
                d.fleches.push_back(Pointe(qa, qb));
                d.fleches.push_back(Pointe(qb, qa));
            } else {
                // Too short for the arrows inside: outside, pointing in.
                const QPointF u = (qb - qa) / std::max(longueur, 1e-9);
                d.lignes.emplace_back(qa - u * (Fleche + 4), qa);
                d.lignes.emplace_back(qb, qb + u * (Fleche + 4));
                d.fleches.push_back(Pointe(qa, qa - u * Fleche));
                d.fleches.push_back(Pointe(qb, qb + u * Fleche));
            }
            return std::pair<QPointF, QPointF>(qa, qb);
        };
        switch (c.genre) {
        case Cote::Genre::LongueurX: {
            // Under the front face, the value above the line.
            const auto [qa, qb] = ligneCotee(c.debut, c.fin, {0, 0, -RangsX[rang]});
            const QPointF m = (qa + qb) / 2;
            t.rect = QRectF(m.x() - taille.width() / 2, m.y() - taille.height() - 1, taille.width(), taille.height());
            // A value that would touch its neighbour goes under the line.
            for (const QRectF& r : rangees[rang])
                if (r.intersects(t.rect))
                    t.rect.moveTop(m.y() + 1);
            rangees[rang].push_back(t.rect);
            break;
        }
        case Cote::Genre::LongueurZ: {
            // Left of the front face's left edge, the value turned, left of the line.
            const auto [qa, qb] = ligneCotee(c.debut, c.fin, {-RangsZ[rang], 0, 0});
            const QPointF m = (qa + qb) / 2;
            t.tourne = true;
            t.rect = QRectF(m.x() - taille.height() - 1, m.y() - taille.width() / 2, taille.height(), taille.width());
            for (const QRectF& r : rangees[2 + rang])
                if (r.intersects(t.rect))
                    t.rect.moveLeft(m.x() + 1);
            rangees[2 + rang].push_back(t.rect);
            break;
        }
        case Cote::Genre::LongueurY: {
            // Along the bottom edge on the right, receding. The receding lines are
            // short (half the depth at 45 degrees), so the values stand in a column
            // right of the outer row, each level with its interval's middle or just
            // above the value under it, tied to its interval by a thin line.
            Cote::Point a = c.debut, b = c.fin;
            a[0] = b[0] = largeur;
            const auto [qa, qb] = ligneCotee(a, b, {RangsY[rang], 0, 0});
            const QPointF m = (qa + qb) / 2;
            const double milieu = (c.debut[1] + c.fin[1]) / 2;
            const double x = place({largeur + RangsY[1] + Depassement, milieu, 0}).x() + 4;
            t.rect = QRectF(x, m.y() - taille.height() / 2, taille.width(), taille.height());
            for (bool deplace = true; deplace;) {
                deplace = false;
                for (const QRectF& r : rangees[4])
                    if (r.adjusted(-2, -1, 2, 1).intersects(t.rect)) {
                        t.rect.moveBottom(r.top() - 2);
                        deplace = true;
                    }
            }
            rangees[4].push_back(t.rect);
            if (rang == 0 || std::fabs(t.rect.center().y() - m.y()) > 2)
                d.lignes.emplace_back(m, QPointF(t.rect.left() - 1, t.rect.center().y()));
            break;
        }
        case Cote::Genre::Diametre:
        case Cote::Genre::Rayon: {
            // A leader from the circle straight up over the part, then a shoulder to
            // the right with the value on it; a value that would meet another goes a
            // step higher.
            const QPointF depart = place(c.fin);
            const double hautPiece = place({0, 0, 0}).y() - etendue[3] * PerspectiveMesuree::Echelle();
            QRectF etiquette(depart.x() + 2, 0, taille.width() + 4, taille.height() + 1);
            double niveau = hautPiece - 4;
            for (bool libre = false; !libre;) {
                etiquette.moveBottom(niveau);
                libre = true;
                for (const QRectF& r : rangees[6])
                    if (r.adjusted(-3, -1, 3, 1).intersects(etiquette)) {
                        niveau = r.top() - 2;
                        libre = false;
                    }
            }
            rangees[6].push_back(etiquette);
            const QPointF coude(depart.x(), niveau);
            d.lignes.emplace_back(coude, depart);
            d.fleches.push_back(Pointe(depart, coude));
            d.lignes.emplace_back(coude, QPointF(etiquette.right(), niveau));
            t.rect = QRectF(etiquette.left() + 2, niveau - taille.height() - 1, taille.width(), taille.height());
            break;
        }
        }
        d.textes.push_back(t);
    }
    QRectF e;
    for (const QLineF& l : d.lignes)
        e |= QRectF(l.p1(), l.p2()).normalized().adjusted(-1, -1, 1, 1);
    for (const Texte& t : d.textes)
        e |= t.rect;
    d.etendue = e;
    return d;
}

} // namespace

void PerspectiveMesuree::Placer()
{
    // First built round (0, 0), then the whole drawing (part and dimensions) centred.
    origine_ = QPointF(0, 0);
    auto place = [this](const Cote::Point& p) { return EnPixels(p); };
    QRectF tout = Construire(cotes_, etendue_, place).etendue;
    tout |= Piece();
    origine_ = QPointF(std::round((width() - tout.width()) / 2 - tout.left()),
                       std::round((height() - tout.height()) / 2 - tout.top()));
    textes_.clear();
    for (const Texte& t : Construire(cotes_, etendue_, place).textes)
        textes_.push_back(t.rect);
}

void PerspectiveMesuree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Placer();
}

void PerspectiveMesuree::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (cellule_.isNull())
        return;
    // The cell where the sheet painted it: the part's extent centred in the cell, on
    // whole pixels of the sheet's resolution.
    const double ratio = cellule_.devicePixelRatio();
    const double k = ratio, sk = EchelleFeuille() * k;
    const double lc = Orthon::LargeurCaseModeles * k, hc = Orthon::HauteurCaseModeles * k;
    const double ew = etendue_[1] - etendue_[0], eh = etendue_[3] - etendue_[2];
    const double x0 = DecalageGrille + std::round((lc - ew * sk) / 2);
    const double y0 = DecalageGrille + std::round((hc + eh * sk) / 2);
    const double s = Echelle(), zoom = s / sk; // logical pixels per pixel of the cell
    const QPointF coin(origine_.x() + s * etendue_[0] - x0 * zoom, origine_.y() - s * etendue_[2] - y0 * zoom);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QImage image = cellule_;
    image.setDevicePixelRatio(1);
    p.drawImage(QRectF(coin, QSizeF(image.width() * zoom, image.height() * zoom)), image);

    p.setRenderHint(QPainter::Antialiasing, true);
    const Trace d = Construire(cotes_, etendue_, [this](const Cote::Point& q) { return EnPixels(q); });
    p.setPen(QPen(Couleur, 1));
    for (const QLineF& l : d.lignes)
        p.drawLine(l);
    p.setPen(Qt::NoPen);
    p.setBrush(Couleur);
    for (const QPolygonF& f : d.fleches)
        p.drawPolygon(f);
    p.setFont(PoliceCotes());
    p.setPen(Couleur);
    for (const Texte& t : d.textes) {
        if (!t.tourne) {
            p.drawText(t.rect, Qt::AlignCenter, t.texte);
            continue;
        }
        p.save();
        p.translate(t.rect.center());
        p.rotate(-90);
        p.drawText(QRectF(-t.rect.height() / 2, -t.rect.width() / 2, t.rect.height(), t.rect.width()), Qt::AlignCenter,
                   t.texte);
        p.restore();
    }
}
