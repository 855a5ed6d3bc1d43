// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Familles.h"

#include "Bornes.h"

#include <algorithm>

namespace Dessins {

namespace {

const int LX = EnveloppeCahier[0], LY = EnveloppeCahier[1];

// The radius of the families' holes: 10 mm across, centres on 5 mm, on the grid a
// pupil draws on.
constexpr int RayonTrou = 5;

Piece Nommee(const char* nom, std::vector<Solide> solides)
{
    Piece piece;
    piece.nom = nom;
    piece.solides = std::move(solides);
    return piece;
}

// A multiple of `pas` from `bas` to `haut` (`bas` when the range is empty).
int Cote(Hasard& h, int bas, int haut, int pas = 5)
{
    const int b = (bas + pas - 1) / pas, t = haut / pas;
    return pas * h.entre(b, std::max(b, t));
}

PieceDeFamille TirerEquerre(Hasard& h)
{
    const int e = Cote(h, 10, 15);
    const int haut = Cote(h, 30, 40, 10);
    const int xBase = Cote(h, 10, LX - 10);
    const int yBase = Cote(h, 10, LY - e - 10);
    // A second hole 15 mm or more beside the first, one time in two.
    int xBase2 = 0;
    if (h.uneFoisSur(2)) {
        const int x = Cote(h, 10, LX - 10);
        if (std::abs(x - xBase) >= 15)
            xBase2 = x;
    }
    const int xAile = Cote(h, 10, LX - 10);
    const int zAile = haut - e >= 20 ? Cote(h, e + 10, haut - 10) : 0;
    return {Equerre(e, haut, xBase, yBase, xBase2, xAile, zAile), e};
}

PieceDeFamille TirerGuide(Hasard& h)
{
    const int haut = Cote(h, 20, 30, 10);
    const int largeur = Cote(h, 10, 20, 10);
    const int y = Cote(h, 10, LY - largeur - 10);
    const int profondeur = Cote(h, 10, haut - 10);
    std::vector<int> trous{Cote(h, 10, 25)};
    if (h.uneFoisSur(2))
        trous.push_back(Cote(h, 40, LX - 10));
    return {Guide(haut, y, largeur, profondeur, trous), haut};
}

PieceDeFamille TirerPalier(Hasard& h)
{
    const int x = Cote(h, 0, LX - 30);
    const int profondeur = Cote(h, 20, LY, 10);
    const int y = Cote(h, 0, LY - profondeur, 10);
    const int yTrou = h.uneFoisSur(3) ? 0 : Cote(h, 10, LY - 10);
    return {Palier(x, y, profondeur, yTrou), 5};
}

PieceDeFamille TirerVe(Hasard& h)
{
    const int haut = Cote(h, 30, 40, 10);
    const bool enLongueur = h.uneFoisSur(2);
    const int demi = Cote(h, 10, std::min(15, haut - 20));
    const int largeur = enLongueur ? LX : LY;
    const int centre = Cote(h, demi + 5, largeur - demi - 5);
    return {Ve(haut, enLongueur, centre, demi), haut, false};
}

PieceDeFamille TirerBride(Hasard& h)
{
    const int e = Cote(h, 10, 15);
    const int rayon = Cote(h, 10, 15);
    const int hauteur = Cote(h, 10, 20, 10);
    // A boss of 30 mm leaves room for holes on one side only, one of 20 on both.
    const bool gauche = h.uneFoisSur(2);
    const int x = rayon == 15 ? (gauche ? 35 : 25) : gauche ? Cote(h, 30, 35) : Cote(h, 25, 30);
    const int xTrous = gauche ? 10 : LX - 10;
    std::vector<int> yTrous;
    if (h.uneFoisSur(2))
        yTrous = {10, 30};
    else
        yTrous = {Cote(h, 10, LY - 10)};
    // A ring of 10 mm round the bore of a boss of 30; one of 20 stays whole (a ring of
    // 5 mm would be the thinnest wall everywhere).
    const bool perce = rayon == 15 && !h.uneFoisSur(3);
    return {Bride(e, rayon, hauteur, x, perce, xTrous, yTrous), e};
}

PieceDeFamille TirerChape(Hasard& h)
{
    const int e = Cote(h, 10, 15);
    const int haut = Cote(h, e + 20, 40, 10);
    const int joue = Cote(h, 10, 15);
    const int ecart = Cote(h, 10, 20, 10);
    const int x = Cote(h, 0, LX - 2 * joue - ecart);
    const int y = Cote(h, 10, LY - 10);
    const int z = Cote(h, e + 10, haut - 10);
    return {Chape(e, haut, x, joue, ecart, y, z), e};
}

} // namespace

Solide Boite(bool ajoute, int x, int y, int z, int dx, int dy, int dz)
{
    Solide s;
    s.ajoute = ajoute;
    s.forme = Forme::Boite;
    s.boite = {x, y, z, dx, dy, dz};
    return s;
}

Solide Prisme(bool ajoute, Axe axe, int debut, int fin, std::vector<std::pair<int, int>> contour)
{
    Solide s;
    s.ajoute = ajoute;
    s.forme = Forme::Prisme;
    s.axe = axe;
    s.debut = debut;
    s.fin = fin;
    s.contour = std::move(contour);
    return s;
}

Solide Cylindre(bool ajoute, Axe axe, int debut, int fin, int u, int v, int rayon)
{
    Solide s;
    s.ajoute = ajoute;
    s.forme = Forme::Cylindre;
    s.axe = axe;
    s.debut = debut;
    s.fin = fin;
    s.centre = {u, v};
    s.rayon = rayon;
    return s;
}

Piece Equerre(int epaisseur, int hauteur, int xBase, int yBase, int xBase2, int xAile, int zAile)
{
    const int e = epaisseur;
    Piece p = Nommee("équerre", {Boite(true, 0, 0, 0, LX, LY, e), Boite(true, 0, LY - e, e, LX, e, hauteur - e),
                                 Cylindre(false, Axe::Z, 0, e, xBase, yBase, RayonTrou)});
    if (xBase2)
        p.solides.push_back(Cylindre(false, Axe::Z, 0, e, xBase2, yBase, RayonTrou));
    if (zAile)
        p.solides.push_back(Cylindre(false, Axe::Y, LY - e, LY, xAile, zAile, RayonTrou));
    return p;
}

Piece Guide(int hauteur, int y, int largeur, int profondeur, const std::vector<int>& trous)
{
    Piece p = Nommee("guide à rainure", {Boite(true, 0, 0, 0, LX, LY, hauteur),
                                         Boite(false, 0, y, hauteur - profondeur, LX, largeur, profondeur)});
    // In the slot's floor when it is wide enough, else in the middle of the wider land
    // when that one is; a wall of the minimum on either side.
    const int large = 2 * (RayonTrou + EpaisseurMinimale);
    const int devant = y, derriere = LY - y - largeur;
    const bool auFond = largeur >= large;
    if (!auFond && std::max(devant, derriere) < large)
        return p;
    const int yTrous = auFond ? y + largeur / 2 : devant >= derriere ? devant / 2 : LY - derriere / 2;
    const int haut = auFond ? hauteur - profondeur : hauteur;
    for (int x : trous)
        p.solides.push_back(Cylindre(false, Axe::Z, 0, haut, x, yTrous, RayonTrou));
    return p;
}

Piece Palier(int x, int y, int profondeur, int yTrou)
{
    // The bearing's round top a half cylinder on its pillar, their faces meeting
    // without an edge; its circle, the bore's and the pillar's sides on the grid.
    const int xc = x + 15, zc = 25;
    Piece p = Nommee("palier", {Boite(true, 0, 0, 0, LX, LY, 5), Boite(true, x, y, 5, 30, profondeur, zc - 5),
                                Cylindre(true, Axe::Y, y, y + profondeur, xc, zc, 15),
                                Cylindre(false, Axe::Y, y, y + profondeur, xc, zc, RayonTrou)});
    // A fixing hole in a land of 20 mm or more, 10 mm from the pillar.
    const int gauche = x, droite = LX - x - 30;
    if (yTrou && std::max(gauche, droite) >= 20)
        p.solides.push_back(Cylindre(false, Axe::Z, 0, 5, gauche >= droite ? x - 10 : x + 40, yTrou, RayonTrou));
    return p;
}

Piece Ve(int hauteur, bool enLongueur, int centre, int demiLargeur)
{
    const int c = centre, a = demiLargeur;
    const std::vector<std::pair<int, int>> v{{c - a, hauteur}, {c, hauteur - a}, {c + a, hauteur}};
    return Nommee("vé", {Boite(true, 0, 0, 0, LX, LY, hauteur),
                         enLongueur ? Prisme(false, Axe::Y, 0, LY, v) : Prisme(false, Axe::X, 0, LX, v)});
}

Piece Bride(int epaisseur, int rayon, int hauteurBossage, int x, bool perce, int xTrous, const std::vector<int>& yTrous)
{
    const int haut = epaisseur + hauteurBossage;
    Piece p = Nommee(
        "bride", {Boite(true, 0, 0, 0, LX, LY, epaisseur), Cylindre(true, Axe::Z, epaisseur, haut, x, LY / 2, rayon)});
    if (perce)
        p.solides.push_back(Cylindre(false, Axe::Z, 0, haut, x, LY / 2, RayonTrou));
    for (int y : yTrous)
        p.solides.push_back(Cylindre(false, Axe::Z, 0, epaisseur, xTrous, y, RayonTrou));
    return p;
}

Piece Chape(int epaisseur, int hauteur, int x, int joue, int ecart, int yTrou, int zTrou)
{
    const int e = epaisseur, h = hauteur - epaisseur, x2 = x + joue + ecart;
    return Nommee("chape",
                  {Boite(true, 0, 0, 0, LX, LY, e), Boite(true, x, 0, e, joue, LY, h),
                   Boite(true, x2, 0, e, joue, LY, h), Cylindre(false, Axe::X, x, x2 + joue, yTrou, zTrou, RayonTrou)});
}

const std::vector<FamilleDePieces>& FamillesDePieces()
{
    static const std::vector<FamilleDePieces> familles = {
        {"équerre", TirerEquerre}, {"guide à rainure", TirerGuide}, {"palier", TirerPalier},
        {"vé", TirerVe},           {"bride", TirerBride},           {"chape", TirerChape},
    };
    return familles;
}

std::string FamilleDe(const Piece& piece)
{
    for (const FamilleDePieces& f : FamillesDePieces()) {
        const std::string nom = f.nom;
        if (piece.nom.compare(0, nom.size(), nom) == 0
            && (piece.nom.size() == nom.size() || piece.nom[nom.size()] == ','))
            return nom;
    }
    return {};
}

} // namespace Dessins
