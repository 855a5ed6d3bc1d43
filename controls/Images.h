// The program's own pictures, drawn in code so that they exist at every size:
// the icon (a yellow pencil with a red end standing on a white drawing pad and
// drawing a grey line) and the pointer shown over the sheet of views (a white hand
// holding a yellow pencil whose tip points to the upper left, leaving a grey
// dotted stroke). Both are designed on a 32 × 32 square.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPoint>

#include <array>

// The sizes the icon is drawn at, in pixels: the window's icon and the launcher
// entry's files (one per size in the icon theme's folders).
inline constexpr std::array<int, 7> TaillesIcone{16, 22, 32, 48, 64, 128, 256};

// The icon at `taille` × `taille` device-independent pixels, drawn for `ratio`
// device pixels per pixel.
QPixmap IconeOrthon(int taille = 32, qreal ratio = 1.0);
// The icon at every size of TaillesIcone, for the title bar and the task bar.
QIcon IconeOrthonToutesTailles();

// The pointer image, 32 × 32 on a transparent background, and its hot spot (the
// pencil's tip).
QPixmap ImagePointeur(qreal ratio = 1.0);
QPoint PointeImagePointeur();
