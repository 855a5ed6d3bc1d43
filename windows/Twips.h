// Layout figures are twips; at 96 dots per inch 15 twips make one pixel (Qt's
// logical pixels then scale on dense screens).
#pragma once

#include <QRect>

constexpr int Px(int twips) { return (twips + 7) / 15; }
inline QRect RectTwips(int gauche, int haut, int largeur, int hauteur)
{
    return QRect(Px(gauche), Px(haut), Px(largeur), Px(hauteur));
}
