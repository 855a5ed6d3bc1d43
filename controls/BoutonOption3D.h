// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The 3-D option button: a round bevelled well with its caption to the right, and
// the group that ties an array of them together.
//
// A click selects the option (a click on the option already selected selects it
// again and is delivered too); a double click delivers exactly one click and then
// one double click, whatever the order of the press, release and double-click
// events the platform sends.
#pragma once

#include <QAbstractButton>
#include <QList>

class BoutonOption3D : public QAbstractButton {
    Q_OBJECT
public:
    explicit BoutonOption3D(const QString& legende = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;

signals:
    void DoubleCliquee();

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static constexpr int Diametre = 12; // the round well, in pixels
    static constexpr int Ecart = 5;     // between the well and the caption

    // A double click has been delivered: the press and release around it are no click.
    bool doubleClicEnCours_ = false;
};

// One group of option buttons, told apart by their index from 0: selecting one
// clears the others. The group delivers the clicks and double clicks of all its
// buttons with the index, so one handler serves the whole array.
class GroupeOptions3D : public QObject {
    Q_OBJECT
public:
    explicit GroupeOptions3D(QObject* parent = nullptr);

    int Ajouter(BoutonOption3D* bouton); // returns the button's index
    int Nombre() const { return boutons_.size(); }
    BoutonOption3D* Bouton(int indice) const { return boutons_.value(indice); }

    int Selection() const;         // the selected index, -1 when none is
    void Selectionner(int indice); // -1 clears the selection; delivers no click

signals:
    void Clic(int indice);
    void DoubleClic(int indice);

private:
    void Exclure(BoutonOption3D* choisi);

    QList<BoutonOption3D*> boutons_;
};
