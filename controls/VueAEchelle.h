// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// One view drawn from its lines on white, as the sheets ink them (continuous thick,
// hidden thin dashed), the box of its lines in the middle of the control at a scale
// given from outside, so that views side by side share it and line up; and over it
// the differences of a check marked as the drawing board marks them. Millimetres as
// the views are given: x to the right, y up.
#pragma once

#include "Dessin.h"

#include <QRectF>
#include <QWidget>

class VueAEchelle : public QWidget {
    Q_OBJECT
public:
    explicit VueAEchelle(QWidget* parent = nullptr);

    void Definir(const Dessins::Trace& lignes, const Dessin::Differences& differences = {});
    void Vider();
    const Dessins::Trace& Lignes() const { return lignes_; }
    const Dessin::Differences& Differences() const { return differences_; }

    void DefinirEchelle(double pixelsParMm);
    double Echelle() const { return echelle_; }
    // The box of the lines and marks shown, in mm (empty when nothing is shown).
    QRectF Boite() const;
    // The pixel of a point of the view.
    QPointF EnPixels(double xMm, double yMm) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Dessins::Trace lignes_;
    Dessin::Differences differences_;
    double echelle_ = 2.5;
};
