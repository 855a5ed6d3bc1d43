// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The grid of picture cells: 3 rows of 5 columns, no heading row or column, white
// cells parted by light-grey lines, one picture per cell drawn from the cell's
// top-left corner and clipped to it. It has a current cell, marked by a dotted frame.
//
// A click on a cell makes it current, then delivers Clic; a double click delivers
// exactly one Clic and then one DoubleClic, whatever the order of the press,
// release and double-click events the platform sends.
//
// From the keyboard, when the grid has the focus, the arrows move the current cell,
// Space delivers Clic on it and Enter delivers Clic then DoubleClic on it, as a double
// click does, so a pupil who cannot aim
// a mouse plays through the same handlers. Each cell is named "Vue 1" .. "Vue 15" for
// screen readers, unless the window names them after what they show.
#pragma once

#include "Constantes.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <QString>
#include <array>

class GrilleImages : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int Lignes = Orthon::LignesGrille;
    static constexpr int Colonnes = Orthon::ColonnesGrille;

    explicit GrilleImages(QWidget* parent = nullptr);

    int LigneCourante() const { return ligne_; }
    int ColonneCourante() const { return colonne_; }
    void DefinirLigneCourante(int ligne);
    void DefinirColonneCourante(int colonne);
    void DefinirCelluleCourante(int ligne, int colonne);

    // Sizes in twips, the unit of the windows' placements; one pixel is 15 twips.
    void DefinirHauteurLigne(int ligne, int twips);
    void DefinirLargeurColonne(int colonne, int twips);

    // The picture of the current cell; a null pixmap empties it.
    void DefinirImage(const QPixmap& image);
    QPixmap Image(int ligne, int colonne) const;
    void Vider();

    // Where a cell lies in viewport() coordinates; empty for a cell out of range.
    QRect RectCellule(int ligne, int colonne) const;

    // What a screen reader calls the cells: "Vue" by default, "Vue 1" .. "Vue 15".
    void DefinirNomCellules(const QString& nom) { nomCellules_ = nom; }
    QString NomCellule(int indice) const { return QStringLiteral("%1 %2").arg(nomCellules_).arg(indice + 1); }

    QSize sizeHint() const override;

signals:
    void Clic(int ligne, int colonne);
    void DoubleClic(int ligne, int colonne);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int Trait = 1; // the grid line after each row and column, in pixels

    bool CelluleEn(const QPoint& pos, int* ligne, int* colonne) const;
    void RedessinerCellule(int ligne, int colonne);

    std::array<int, Lignes> hauteurs_;
    std::array<int, Colonnes> largeurs_;
    std::array<QPixmap, Lignes * Colonnes> images_;
    int ligne_ = 0;
    int colonne_ = 0;
    QString nomCellules_ = QStringLiteral("Vue");

    // The cell under the last press, until its release makes it a click; a
    // double click forgets it.
    int lignePressee_ = -1;
    int colonnePressee_ = -1;
};
