// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The part in perspective as a textbook exercise gives it: its cell of the parts
// sheet at twice the sheet's size, white on black, and over it the part's dimensions
// (Cotes.h) drawn in the ISO 129 manner: thin extension lines starting a little away
// from the part, dimension lines with closed arrows, the values in millimetres above
// the line (left of it, turned, for a height), each hole's diameter on a leader.
// The drawing is placed from the very projection and scale the sheet was painted
// with, so that every line lands on the edges it measures.
#pragma once

#include "Cotes.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <array>
#include <vector>

class PerspectiveMesuree : public QWidget {
    Q_OBJECT
public:
    // Logical pixels per millimetre of the part: twice the sheet's scale.
    static double Echelle();

    explicit PerspectiveMesuree(QWidget* parent = nullptr);

    // `cellule`: the part's cell of the sheet, its device pixel ratio that of the
    // sheet (1, or 2 for the sheets of "2x"); `etendue`: the part's extent in the
    // drawing plane (EtendueEnPerspective). An empty cell shows nothing.
    void Montrer(const QImage& cellule, const std::vector<Cote>& cotes, const std::array<double, 4>& etendue);
    void Effacer();

    const std::vector<Cote>& Cotes() const { return cotes_; }
    // Where a point of the part lies in the widget (logical pixels).
    QPointF EnPixels(const Cote::Point& p) const;
    // The rectangles of the values written, in widget pixels, in the order of Cotes().
    const std::vector<QRectF>& Textes() const { return textes_; }
    // The rectangle the part covers in the widget.
    QRectF Piece() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Placer();

    QImage cellule_;
    std::vector<Cote> cotes_;
    std::array<double, 4> etendue_{};
    QPointF origine_; // the widget pixel of the drawing plane's (0, 0)
    std::vector<QRectF> textes_;
};
