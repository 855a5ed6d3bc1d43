// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The 3-D button: a push button with a bevelled light-grey face. "&" in the
// caption marks the access key, as on any Qt button. With the focus, Return (or
// Enter) presses it as Space does, the pupil's habit on any button.
#pragma once

#include <QPushButton>

class Bouton3D : public QPushButton {
    Q_OBJECT
public:
    explicit Bouton3D(const QString& legende = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Esc in a dialog presses its "Annuler" while that button is shown: it leaves without
// changing anything, as Esc does in any dialog. True when the key was taken.
bool AnnulerParEchap(QKeyEvent* event, QAbstractButton* annuler);

// From now on Return (or Enter) typed in `source` presses `bouton` once, while it is
// shown and enabled: a held key does not press it again.
void PresserParRetour(QWidget* source, QAbstractButton* bouton);
