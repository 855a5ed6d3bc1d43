// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The pointer replacement: never shown itself; once switched on, the mouse
// pointer over its target control is its image, and the ordinary arrow elsewhere.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class PointeurSouris : public QObject {
    Q_OBJECT
public:
    explicit PointeurSouris(QObject* parent = nullptr);
    PointeurSouris(QWidget* cible, const QPixmap& image, QObject* parent = nullptr,
                   const QPoint& pointe = QPoint(0, 0));

    void DefinirCible(QWidget* cible);
    QWidget* Cible() const { return cible_; }
    // `pointe` is the hot spot, in the image's own (device-independent) pixels.
    void DefinirImage(const QPixmap& image, const QPoint& pointe = QPoint(0, 0));
    QPixmap Image() const { return image_; }
    void Activer(bool actif);
    bool EstActif() const { return actif_; }

private:
    void Appliquer();

    QPointer<QWidget> cible_;
    QPixmap image_;
    QPoint pointe_;
    bool actif_ = false;
};
