// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "PointeurSouris.h"

#include <QCursor>

PointeurSouris::PointeurSouris(QObject* parent) : QObject(parent) {}

PointeurSouris::PointeurSouris(QWidget* cible, const QPixmap& image, QObject* parent, const QPoint& pointe)
    : QObject(parent), cible_(cible), image_(image), pointe_(pointe)
{}

void PointeurSouris::DefinirCible(QWidget* cible)
{
    if (cible_ == cible)
        return;
    if (cible_ && actif_)
        cible_->unsetCursor();
    cible_ = cible;
    Appliquer();
}

void PointeurSouris::DefinirImage(const QPixmap& image, const QPoint& pointe)
{
    image_ = image;
    pointe_ = pointe;
    Appliquer();
}

void PointeurSouris::Activer(bool actif)
{
    actif_ = actif;
    Appliquer();
}

// The target's own cursor does the work: Qt shows it while the mouse is over the
// target and its children, and the parent's arrow elsewhere.
void PointeurSouris::Appliquer()
{
    if (!cible_)
        return;
    if (actif_ && !image_.isNull())
        cible_->setCursor(QCursor(image_, pointe_.x(), pointe_.y()));
    else
        cible_->unsetCursor();
}
