// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The windows' places and sizes are given in twips; at 96 dots per inch 15 twips
// make one pixel (Qt's logical pixels then scale on dense screens).
#pragma once

#include <QRect>

constexpr int Px(int twips) { return (twips + 7) / 15; }
inline QRect RectTwips(int gauche, int haut, int largeur, int hauteur)
{
    return QRect(Px(gauche), Px(haut), Px(largeur), Px(hauteur));
}
inline QRect EnPixels(const QRect& twips) { return RectTwips(twips.x(), twips.y(), twips.width(), twips.height()); }
inline QSize EnPixels(const QSize& twips) { return QSize(Px(twips.width()), Px(twips.height())); }
inline QPoint EnPixels(const QPoint& twips) { return QPoint(Px(twips.x()), Px(twips.y())); }
