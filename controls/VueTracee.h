// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// A view drawn from its lines, fitted to the widget, with the marks of its
// differences as the drawing board draws them; or, when its lines are not known, the
// sheet's picture of it; or, when it cannot be shown, why, in grey.
#pragma once

#include "Dessin.h"
#include "FichierVues.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

// Paints a view's lines thin and black, then the marks of `differences` over them;
// `pixel` places a point given in millimetres, `echelle` pixels a millimetre.
void PeindreLignes(QPainter& p, const Dessins::Trace& lignes, const Dessin::Differences& differences,
                   const std::function<QPointF(double, double)>& pixel, double echelle);

class VueTracee : public QWidget {
    Q_OBJECT
public:
    enum class Contenu { Rien, Lignes, Image, Indisponible };

    explicit VueTracee(QWidget* parent = nullptr);

    void DefinirLignes(const Dessins::Trace& lignes);
    void DefinirImage(const QPixmap& image);
    void DefinirIndisponible(const QString& raison);
    void Vider();
    // Marked over the lines, in their millimetres; empty: none.
    void DefinirDifferences(const Dessin::Differences& differences);
    // The lines fitted as if they spanned at least this many millimetres, so that two
    // views side by side share one scale; 0 by 0: each its own.
    void DefinirEtendue(double largeurMm, double hauteurMm);
    // The extent of what is drawn (lines, arcs and marks), in millimetres.
    QSizeF Etendue() const;

    // What the marks of `differences` mean, in their colours and styles, for the
    // kinds present (rich text); empty without differences.
    static QString LegendeDes(const Dessin::Differences& differences);

    Contenu Montre() const { return contenu_; }
    const Dessins::Trace& Lignes() const { return lignes_; }
    const Dessin::Differences& Differences() const { return differences_; }
    QString Raison() const { return raison_; }

    QSize sizeHint() const override { return {220, 170}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Contenu contenu_ = Contenu::Rien;
    Dessins::Trace lignes_;
    Dessin::Differences differences_;
    QPixmap image_;
    QString raison_;
    QSizeF etendue_{0, 0};
};
