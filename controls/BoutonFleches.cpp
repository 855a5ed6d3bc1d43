// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "BoutonFleches.h"

#include "Panneau3D.h"

#include <QMouseEvent>
#include <QPainter>

BoutonFleches::BoutonFleches(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    repetition_.setSingleShot(false);
    connect(&repetition_, &QTimer::timeout, this, &BoutonFleches::Repeter);
}

QSize BoutonFleches::sizeHint() const { return QSize(14, 32); }

QRect BoutonFleches::RectHaut() const { return QRect(0, 0, width(), height() / 2); }

QRect BoutonFleches::RectBas() const { return QRect(0, height() / 2, width(), height() - height() / 2); }

QRect BoutonFleches::RectDe(Fleche fleche) const
{
    return fleche == Fleche::Haut ? RectHaut() : fleche == Fleche::Bas ? RectBas() : QRect();
}

BoutonFleches::Fleche BoutonFleches::FlecheEn(const QPoint& pos) const
{
    if (RectHaut().contains(pos))
        return Fleche::Haut;
    if (RectBas().contains(pos))
        return Fleche::Bas;
    return Fleche::Aucune;
}

void BoutonFleches::DessinerFleche(QPainter& p, Fleche fleche) const
{
    const QRect cadre = RectDe(fleche);
    const bool enfonce = pressee_ == fleche && surFleche_;
    p.fillRect(cadre, Panneau3D::GrisClair());
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(cadre.adjusted(0, 0, -1, -1));
    QRect face = DessinerBiseau(p, cadre.adjusted(1, 1, -1, -1), 1, !enfonce);
    if (enfonce)
        face.translate(1, 1);

    // A solid triangle, pointing up or down, centred on the face, drawn row by row
    // so that both arrows keep a crisp, equal shape at this small size.
    const int rangs = qMax(2, qMin(4, (face.width() + 1) / 2 - 1));
    const int milieu = face.left() + (face.width() - 1) / 2;
    const int haut = face.top() + (face.height() - rangs) / 2;
    const QColor couleur = isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128);
    for (int r = 0; r < rangs; ++r) {
        const int demi = fleche == Fleche::Haut ? r : rangs - 1 - r;
        p.fillRect(QRect(milieu - demi, haut + r, 2 * demi + 1, 1), couleur);
    }
}

void BoutonFleches::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DessinerFleche(p, Fleche::Haut);
    DessinerFleche(p, Fleche::Bas);
}

void BoutonFleches::Emettre(Fleche fleche)
{
    if (fleche == Fleche::Haut)
        emit Haut();
    else if (fleche == Fleche::Bas)
        emit Bas();
}

void BoutonFleches::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressee_ = FlecheEn(event->position().toPoint());
    surFleche_ = pressee_ != Fleche::Aucune;
    if (!surFleche_)
        return;
    update();
    repetition_.start(DelaiRepetition);
    Emettre(pressee_);
}

void BoutonFleches::mouseMoveEvent(QMouseEvent* event)
{
    if (pressee_ == Fleche::Aucune)
        return;
    const bool sur = RectDe(pressee_).contains(event->position().toPoint());
    if (sur != surFleche_) {
        surFleche_ = sur;
        update();
    }
}

void BoutonFleches::Repeter()
{
    repetition_.setInterval(IntervalleRepetition);
    if (surFleche_)
        Emettre(pressee_);
}

void BoutonFleches::Relacher()
{
    repetition_.stop();
    if (pressee_ != Fleche::Aucune) {
        pressee_ = Fleche::Aucune;
        surFleche_ = false;
        update();
    }
}

void BoutonFleches::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Relacher();
    else
        QWidget::mouseReleaseEvent(event);
}

void BoutonFleches::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Two quick clicks are two steps. Some platforms send the second press before
    // the double click, which then adds nothing; others send the double click alone,
    // which is then the second press.
    if (event->button() == Qt::LeftButton && pressee_ == Fleche::Aucune)
        mousePressEvent(event);
}

void BoutonFleches::hideEvent(QHideEvent* event)
{
    // A window hidden while an arrow is held gets no release: stop repeating.
    Relacher();
    QWidget::hideEvent(event);
}

void BoutonFleches::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        Relacher();
    QWidget::changeEvent(event);
}
