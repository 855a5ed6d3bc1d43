// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Panneau3D.h"

#include <QPainter>
#include <vector>

namespace {

enum class Relief { Plat, Saillant, Creux };

// A panel's edge, from the outside in: rings of light and shadow, and flat grey gaps.
struct Anneau {
    int largeur;
    Relief relief;
};

std::vector<Anneau> Anneaux(Style3D style)
{
    switch (style) {
    case Style3D::Legende:
        return {{1, Relief::Saillant}};
    case Style3D::Cadre:
        return {{2, Relief::Saillant}};
    case Style3D::CadreCreux:
        return {{2, Relief::Saillant}, {2, Relief::Plat}, {1, Relief::Creux}};
    case Style3D::Titre:
        return {{2, Relief::Saillant}, {1, Relief::Plat}, {1, Relief::Creux}, {1, Relief::Saillant}};
    case Style3D::CadreBoutons:
        return {{1, Relief::Creux}, {1, Relief::Saillant}};
    }
    return {};
}

} // namespace

QRect DessinerBiseau(QPainter& p, const QRect& cadre, int largeur, bool enRelief)
{
    const QColor clair(255, 255, 255);
    const QColor sombre(128, 128, 128);
    const QColor& hautGauche = enRelief ? clair : sombre;
    const QColor& basDroite = enRelief ? sombre : clair;
    QRect r = cadre;
    for (int i = 0; i < largeur && r.width() > 1 && r.height() > 1; ++i) {
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), hautGauche);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), hautGauche);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), basDroite);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), basDroite);
        r.adjust(1, 1, -1, -1);
    }
    return r;
}

Panneau3D::Panneau3D(QWidget* parent, Style3D style, const QString& legende)
    : QFrame(parent), style_(style), legende_(legende)
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panneau3D::DefinirLegende(const QString& legende)
{
    if (legende == legende_)
        return;
    legende_ = legende;
    update();
}

void Panneau3D::DefinirStyle(Style3D style)
{
    style_ = style;
    update();
}

QRect Panneau3D::Interieur() const
{
    QRect r = rect();
    for (const Anneau& anneau : Anneaux(style_))
        r.adjust(anneau.largeur, anneau.largeur, -anneau.largeur, -anneau.largeur);
    return r;
}

QRect Panneau3D::DessinerBiseaux(QPainter& p) const
{
    QRect r = rect();
    for (const Anneau& anneau : Anneaux(style_)) {
        if (anneau.relief == Relief::Plat)
            r.adjust(anneau.largeur, anneau.largeur, -anneau.largeur, -anneau.largeur);
        else
            r = DessinerBiseau(p, r, anneau.largeur, anneau.relief == Relief::Saillant);
    }
    return r;
}

void Panneau3D::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), GrisClair());
    const QRect interieur = DessinerBiseaux(p);
    if (legende_.isEmpty())
        return;
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.setClipRect(interieur);
    p.drawText(interieur, Qt::AlignCenter | Qt::TextSingleLine, legende_);
}

void PeindreFondGris(QWidget* fenetre)
{
    QPalette pal = fenetre->palette();
    pal.setColor(QPalette::Window, Panneau3D::GrisClair());
    pal.setColor(QPalette::WindowText, Qt::black);
    fenetre->setPalette(pal);
    fenetre->setAutoFillBackground(true);
}
