// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Two parts' three views side by side, each set laid out as on a drawing in the
// European method (the front view, the top view under it, the right view on its
// left) and both at one scale, so that the views of the two sets line up: the views
// given on the left, those of the part chosen on the right, a view that is not the
// same named in red under it with its differences marked.
#pragma once

#include "Dessin.h"
#include "FichierVues.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <vector>

class TroisVues : public QWidget {
    Q_OBJECT
public:
    // One view: its lines (and its box, in millimetres) when they are known, else the
    // sheet's picture of it.
    struct Vue {
        bool lignes = false;
        Dessins::Trace trace;
        double largeur = 0, hauteur = 0;
        QPixmap image;
        Dessin::Differences differences; // marked over it
        bool differe = false;            // named in red under it
    };
    using Jeu = std::array<Vue, 3>; // front, top, right

    explicit TroisVues(QWidget* parent = nullptr);

    void Definir(const Jeu& donnees, const Jeu& choisies);
    const Jeu& Donnees() const { return donnees_; }
    const Jeu& Choisies() const { return choisies_; }

    // Where each view of a set was painted at the last paint, in the widget's pixels
    // (set 0 the given views, 1 the chosen; front, top, right): the tests see the
    // alignment there.
    QRectF Place(int jeu, int direction) const { return places_[size_t(jeu)][size_t(direction)]; }

    QSize sizeHint() const override { return {560, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Jeu donnees_, choisies_;
    std::array<std::array<QRectF, 3>, 2> places_{};
};
