// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The spin button: an up arrow above a down arrow, each a small bevelled light-grey
// face. Pressing an arrow delivers its event at once; held down, the arrow repeats
// after a short delay, as long as the pointer stays on it. It holds no value and
// sets no bound (its owner keeps the count), and it takes no keyboard focus.
#pragma once

#include <QTimer>
#include <QWidget>

class BoutonFleches : public QWidget {
    Q_OBJECT
public:
    static constexpr int DelaiRepetition = 400;     // ms before a held arrow repeats
    static constexpr int IntervalleRepetition = 80; // ms between repeats

    explicit BoutonFleches(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Where each arrow lies, in the widget's coordinates.
    QRect RectHaut() const;
    QRect RectBas() const;

signals:
    void Haut();
    void Bas();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Fleche { Aucune, Haut, Bas };

    Fleche FlecheEn(const QPoint& pos) const;
    QRect RectDe(Fleche fleche) const;
    void DessinerFleche(QPainter& p, Fleche fleche) const;
    void Emettre(Fleche fleche);
    void Repeter();
    void Relacher();

    Fleche pressee_ = Fleche::Aucune;
    bool surFleche_ = false; // the pointer is still on the pressed arrow
    QTimer repetition_;
};
