// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "BoutonOption3D.h"

#include "Panneau3D.h"

#include <QMouseEvent>
#include <QPainter>

BoutonOption3D::BoutonOption3D(const QString& legende, QWidget* parent) : QAbstractButton(parent)
{
    setText(legende);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize BoutonOption3D::sizeHint() const
{
    const QSize texte = fontMetrics().size(Qt::TextShowMnemonic, text());
    return QSize(Diametre + Ecart + texte.width() + 4, qMax(Diametre, texte.height()) + 2);
}

void BoutonOption3D::nextCheckState()
{
    // An option is never unselected by a click, only by the selection of another.
    setChecked(true);
}

void BoutonOption3D::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Panneau3D::GrisClair());

    // The well: a sunken ring (shadow above and left, light below and right)
    // around a white hole, with a black dot when the option is selected.
    const QRect puits(1, (height() - Diametre) / 2, Diametre, Diametre);
    p.setRenderHint(QPainter::Antialiasing);
    auto arc = [&p](const QRectF& r, const QColor& couleur, int debut) {
        p.setPen(QPen(couleur, 1.0));
        p.drawArc(r, debut * 16, 180 * 16);
    };
    const QRectF exterieur = QRectF(puits).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF interieur = exterieur.adjusted(1, 1, -1, -1);
    arc(exterieur, QColor(128, 128, 128), 45);
    arc(exterieur, Qt::white, 225);
    arc(interieur, Qt::black, 45);
    arc(interieur, Panneau3D::GrisClair(), 225);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() && !isDown() ? QColor(Qt::white) : Panneau3D::GrisClair());
    p.drawEllipse(interieur.adjusted(1, 1, -1, -1));
    if (isChecked()) {
        p.setBrush(isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128));
        p.drawEllipse(QRectF(puits).center(), 2.0, 2.0);
    }
    p.setRenderHint(QPainter::Antialiasing, false);

    const QRect zoneTexte = rect().adjusted(puits.right() + 1 + Ecart, 0, 0, 0);
    p.setFont(font());
    p.setPen(isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128));
    const int alignement = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    p.drawText(zoneTexte, alignement, text());
    if (hasFocus()) {
        const QRect cadre = p.boundingRect(zoneTexte, alignement, text()).adjusted(-1, 0, 1, 0);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cadre.intersected(rect()).adjusted(0, 0, -1, -1));
    }
}

void BoutonOption3D::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        doubleClicEnCours_ = false;
    QAbstractButton::mousePressEvent(event);
}

void BoutonOption3D::mouseReleaseEvent(QMouseEvent* event)
{
    // The release that ends a double click is no click, even if the pointer moved
    // meanwhile and pressed the button again.
    if (event->button() == Qt::LeftButton && doubleClicEnCours_) {
        doubleClicEnCours_ = false;
        setDown(false);
    }
    QAbstractButton::mouseReleaseEvent(event); // a button no longer down clicks nothing
}

void BoutonOption3D::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mouseDoubleClickEvent(event);
        return;
    }
    // Some platforms send a press before the double click and others none; either
    // way the double click is no second click.
    doubleClicEnCours_ = true;
    event->accept();
    emit DoubleCliquee();
}

GroupeOptions3D::GroupeOptions3D(QObject* parent) : QObject(parent) {}

int GroupeOptions3D::Ajouter(BoutonOption3D* bouton)
{
    const int indice = boutons_.size();
    boutons_.append(bouton);
    connect(bouton, &QAbstractButton::toggled, this, [this, bouton](bool selectionne) {
        if (selectionne)
            Exclure(bouton);
    });
    connect(bouton, &QAbstractButton::clicked, this, [this, indice] { emit Clic(indice); });
    connect(bouton, &BoutonOption3D::DoubleCliquee, this, [this, indice] { emit DoubleClic(indice); });
    return indice;
}

void GroupeOptions3D::Exclure(BoutonOption3D* choisi)
{
    for (BoutonOption3D* b : std::as_const(boutons_))
        if (b != choisi)
            b->setChecked(false);
}

int GroupeOptions3D::Selection() const
{
    for (int i = 0; i < boutons_.size(); ++i)
        if (boutons_.at(i)->isChecked())
            return i;
    return -1;
}

void GroupeOptions3D::Selectionner(int indice)
{
    if (BoutonOption3D* b = Bouton(indice))
        b->setChecked(true);
    else
        Exclure(nullptr);
}
