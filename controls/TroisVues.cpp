// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "TroisVues.h"

#include "VueTracee.h"

#include <QPainter>

#include <algorithm>

namespace {

// The box of a view in millimetres; a picture without lines takes the place of the
// largest view of its kind.
double Largeur(const TroisVues::Vue& v, double defaut) { return v.lignes ? v.largeur : defaut; }
double Hauteur(const TroisVues::Vue& v, double defaut) { return v.lignes ? v.hauteur : defaut; }

} // namespace

TroisVues::TroisVues(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(400, 220);
    setFocusPolicy(Qt::NoFocus);
}

void TroisVues::Definir(const Jeu& donnees, const Jeu& choisies)
{
    donnees_ = donnees;
    choisies_ = choisies;
    update();
}

void TroisVues::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // One scale for the six views: the widest front or top view, the deepest top or
    // right view, the highest front or right view.
    double w = 1, d = 1, h = 1;
    for (const Jeu* jeu : {&donnees_, &choisies_}) {
        const Jeu& j = *jeu;
        w = std::max({w, Largeur(j[0], 0), Largeur(j[1], 0)});
        d = std::max({d, Hauteur(j[1], 0), Largeur(j[2], 0)});
        h = std::max({h, Hauteur(j[0], 0), Hauteur(j[2], 0)});
    }
    const double ecart = std::max(w, h) * 0.15; // between the views of a set
    const int titre = 20, legende = 16, marge = 8;
    const double largeurJeu = d + ecart + w, hauteurJeu = h + ecart + d;
    const double s = std::min((width() - 3.0 * marge) / (2 * largeurJeu + ecart),
                              (height() - titre - 2.0 * legende - marge) / hauteurJeu);
    const char* const noms[] = {"Vue de face", "Vue de dessus", "Vue de droite"};
    QFont petite = font();
    petite.setPointSizeF(std::max(7.0, petite.pointSizeF() - 1));
    for (int j = 0; j < 2; ++j) {
        const Jeu& jeu = j == 0 ? donnees_ : choisies_;
        const double gauche = marge + j * (largeurJeu + ecart) * s + (j == 1 ? marge : 0);
        QFont gras = font();
        gras.setBold(true);
        p.setFont(gras);
        p.setPen(Qt::black);
        p.drawText(QRectF(gauche, 2, largeurJeu * s, titre), Qt::AlignCenter,
                   j == 0 ? QStringLiteral("Les vues données") : QStringLiteral("La pièce choisie"));
        // The front and right views stand on one line; the top view hangs under the front.
        const double base = titre + h * s, xFace = gauche + (d + ecart) * s;
        const std::array<QRectF, 3> boites{
            QRectF(xFace, base - Hauteur(jeu[0], h) * s, Largeur(jeu[0], w) * s, Hauteur(jeu[0], h) * s),
            QRectF(xFace, base + (legende + ecart * s), Largeur(jeu[1], w) * s, Hauteur(jeu[1], d) * s),
            QRectF(gauche + (d - Largeur(jeu[2], d)) * s, base - Hauteur(jeu[2], h) * s, Largeur(jeu[2], d) * s,
                   Hauteur(jeu[2], h) * s)};
        for (int k = 0; k < 3; ++k) {
            const Vue& v = jeu[size_t(k)];
            const QRectF b = boites[size_t(k)];
            places_[size_t(j)][size_t(k)] = b;
            if (v.lignes) {
                auto pixel = [&](double x, double y) { return QPointF(b.left() + x * s, b.bottom() - y * s); };
                PeindreLignes(p, v.trace, v.differences, pixel, s);
            } else if (!v.image.isNull()) {
                const QPixmap image = v.image.scaled(b.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                p.drawPixmap(b.topLeft(), image);
            }
            QFont f = petite;
            f.setBold(v.differe);
            p.setFont(f);
            p.setPen(v.differe ? QColor(200, 0, 0) : QColor(60, 60, 60));
            // A view not the same: its name in red, marked "not equal".
            const QString nom = QString::fromLatin1(noms[k]) + (v.differe ? QStringLiteral(" \u2260") : QString());
            const QRectF place(b.left() - ecart * s / 2, b.bottom() + 2, b.width() + ecart * s, legende);
            p.drawText(place, Qt::AlignHCenter | Qt::AlignTop,
                       QFontMetrics(f).elidedText(nom, Qt::ElideRight, int(place.width())));
        }
    }
}
