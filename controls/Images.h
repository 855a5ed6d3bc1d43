// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The program's own pictures, drawn in code so that they exist at every size:
// the icon (a yellow pencil with a red end standing on a white drawing pad and
// drawing a grey line) and the pointer shown over the sheet of views (a white hand
// holding a yellow pencil whose tip points to the upper left, leaving a grey
// dotted stroke). Both are designed on a 32 × 32 square.
#pragma once

#include "Constantes.h"

#include <QIcon>
#include <QPixmap>
#include <QPoint>

#include <array>

using Orthon::TaillesIcone;
using Orthon::TaillesIconeFenetre;

// The icon at `taille` × `taille` device-independent pixels, drawn for `ratio`
// device pixels per pixel.
QPixmap IconeOrthon(int taille = 32, qreal ratio = 1.0);
// The icon at every size of TaillesIconeFenetre, the window's icon.
QIcon IconeFenetre();

// The pointer image, 32 × 32 on a transparent background, and its hot spot (the
// pencil's tip).
QPixmap ImagePointeur(qreal ratio = 1.0);
QPoint PointeImagePointeur();
