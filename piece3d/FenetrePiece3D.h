// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The window "Pièce en 3D": the part of the question on screen, in 3-D, once its
// verdict is given. Modeless, beside the main window. Buttons move the camera to the
// three views and to the perspective; "Transparence" shows the hidden edges. On each
// opening the camera starts where the perspective looks from and turns once to the
// view asked, so that the pupil sees the part become its view.
#pragma once

#include "ModelePiece.h"

#include <QTimer>
#include <QWidget>

class Bouton3D;
class QCheckBox;
class VuePiece3D;

class FenetrePiece3D : public QWidget {
    Q_OBJECT
public:
    // `lisse`: antialiased where the driver offers it (the tests compare pixels
    // without it).
    explicit FenetrePiece3D(QWidget* parent = nullptr, bool lisse = true);

    // Shows `modele` for the view `direction` (1 front, 2 top, 3 right) beside `voisine`.
    void Ouvrir(const ModelePiece& modele, int direction, QWidget* voisine);

    VuePiece3D* Vue = nullptr;
    Bouton3D* BoutonFace = nullptr;
    Bouton3D* BoutonDessus = nullptr;
    Bouton3D* BoutonDroite = nullptr;
    Bouton3D* BoutonPerspective = nullptr;
    QCheckBox* Transparence = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Placer(QWidget* voisine);

    QTimer tour_; // the turn to the view asked, once the window is on screen
    int direction_ = 1;
};
