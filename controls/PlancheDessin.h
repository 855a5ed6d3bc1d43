// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The drawing board: squared paper of 5 mm squares on which the pupil draws a view
// with a mouse or the keyboard. A line goes from the point pressed to the point
// released, a circle from its centre to a point on it; every point snaps to the
// nearest grid point (a node or a half square, 2.5 mm). From the keyboard, the arrows
// move a cross over the grid points and Space starts and ends a line or a circle.
// The board also shows, over the drawing, the differences of a check (each kind in a
// colour and a line style of its own) and the solution in grey.
//
// Millimetres on the board: x to the right from its left edge, y up from its bottom
// edge, as the views are given.
#pragma once

#include "Dessin.h"

#include <QWidget>

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

class PlancheDessin : public QWidget {
    Q_OBJECT
public:
    enum class Outil { TraitContinu, TraitCache, Cercle, Axe, Gomme };

    static constexpr double LargeurMm = 80, HauteurMm = 60; // the 60 x 40 x 40 mm envelope and a margin
    static constexpr double PixelsParMm = 4.8;              // a half square of 12 pixels

    explicit PlancheDessin(QWidget* parent = nullptr);

    void ChoisirOutil(Outil outil);
    Outil OutilCourant() const { return outil_; }
    const Dessins::Trace& Figure() const { return figure_; }

    void Annuler();     // the last change undone
    void ToutEffacer(); // everything drawn taken away (one change, undone as one)
    void Vider();       // a new question: nothing drawn, nothing to undo, nothing shown over it

    void MontrerDifferences(const Dessin::Differences& differences); // empty: none shown
    void MontrerSolution(const Dessins::Trace& solution);            // empty: none shown
    const Dessin::Differences& Differences() const { return differences_; }

    // The pixel of a board point, and the grid point nearest a pixel.
    QPoint EnPixels(double xMm, double yMm) const;
    QPointF PointDeGrille(const QPoint& pixel) const;
    QPointF Croix() const { return croix_; }

    QSize sizeHint() const override;

signals:
    void Change(); // the drawing has changed

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Commencer(const QPointF& point);
    void Finir(const QPointF& point);
    void Gommer(const QPointF& point);
    // One change of the drawing, kept for "Annuler" as what it did rather than as the
    // drawing before it: a line or circle added at the end of its list, one taken away
    // from its place by the eraser, or everything taken away at once.
    struct TraitAjoute {
        Dessins::TypeTrait type;
    };
    struct CercleAjoute {
        Dessins::TypeTrait type;
    };
    struct TraitGomme {
        Dessins::TypeTrait type;
        std::size_t place;
        Dessins::Segment trait;
    };
    struct CercleGomme {
        Dessins::TypeTrait type;
        std::size_t place;
        Dessins::Arc cercle;
    };
    struct ToutEfface {
        Dessins::Trace figure;
    };
    using Changement = std::variant<TraitAjoute, CercleAjoute, TraitGomme, CercleGomme, ToutEfface>;

    void Enregistrer(Changement changement); // after the drawing has changed
    Dessins::TypeTrait TypeDuTrait() const;  // of a line drawn with the tool in hand

    Outil outil_ = Outil::TraitContinu;
    bool cercleCache_ = false; // a circle takes the type of the last line tool chosen
    Dessins::Trace figure_;
    std::vector<Changement> historique_;
    Dessin::Differences differences_;
    Dessins::Trace solution_;
    std::optional<QPointF> debut_; // a line begun, in mm
    QPointF courant_;              // where it would end
    QPointF croix_{40, 30};        // the keyboard's cross
};
