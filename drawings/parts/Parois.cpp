// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Parois.h"

#include "Bornes.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace Dessins {

namespace {

// The two axes across a cylinder's, in the order of its centre's coordinates.
std::array<int, 2> AxesEnTravers(Axe axe)
{
    switch (axe) {
    case Axe::X:
        return {1, 2};
    case Axe::Y:
        return {0, 2};
    default:
        return {0, 1};
    }
}

// A length in mm as a pupil reads it: tenths after a comma, none when whole.
std::string Millimetres(double mm)
{
    const long dixiemes = std::lround(mm * 10);
    std::string texte = std::to_string(dixiemes / 10);
    if (dixiemes % 10)
        texte += "," + std::to_string(dixiemes % 10);
    return texte + " mm";
}

const char* NomRond(const Solide& c) { return c.ajoute ? "un bossage" : "un trou"; }

// What lies between a round feature and a face: material beside a hole, the open
// space beside a boss.
std::string Entre(const Solide& c, double mm, const std::string& quoi)
{
    return std::string(c.ajoute ? "un écart de " : "une paroi de ") + Millimetres(mm) + " entre " + NomRond(c) + " et "
           + quoi + " (moins de " + std::to_string(EpaisseurMinimale) + " mm)";
}

bool SeChevauchentLeLong(const Solide& c, int debut, int fin)
{
    return std::min(c.fin, fin) > std::max(c.debut, debut);
}

std::string FaceDUneBoite(const Solide& c, const Solide& b)
{
    const int a = int(c.axe);
    if (!SeChevauchentLeLong(c, b.boite[size_t(a)], b.boite[size_t(a)] + b.boite[size_t(a + 3)]))
        return {};
    const auto travers = AxesEnTravers(c.axe);
    const std::array<int, 2> centre{c.centre.first, c.centre.second};
    const long r = c.rayon;
    for (int k = 0; k < 2; ++k) {
        const size_t normale = size_t(travers[size_t(k)]), long_ = size_t(travers[size_t(1 - k)]);
        const int u = centre[size_t(1 - k)];
        if (u < b.boite[long_] || u > b.boite[long_] + b.boite[long_ + 3])
            continue;
        for (const int plan : {b.boite[normale], b.boite[normale] + b.boite[normale + 3]}) {
            const long d = std::abs(long(centre[size_t(k)]) - plan);
            // A boss inside an added box, a hole inside a cut one, on this face's side:
            // all of one kind between them, no wall; where they touch, a rounded end.
            const bool dedans = plan == b.boite[normale] ? centre[size_t(k)] > plan : centre[size_t(k)] < plan;
            if (b.ajoute == c.ajoute && dedans && d >= r)
                continue;
            if (d == r)
                return std::string(NomRond(c)) + " tangent à une face plane";
            if (d > r && d - r < EpaisseurMinimale)
                return Entre(c, double(d - r), "une face plane");
            // Cut through the face, but by an opening narrower than the minimum.
            if (d < r && 4 * (r * r - d * d) < long(EpaisseurMinimale) * EpaisseurMinimale)
                return std::string(NomRond(c)) + " qui entame une face plane de moins de "
                       + std::to_string(EpaisseurMinimale) + " mm";
        }
    }
    return {};
}

std::string DeuxRonds(const Solide& c, const Solide& autre)
{
    if (autre.axe != c.axe || !SeChevauchentLeLong(c, autre.debut, autre.fin))
        return {};
    const long du = c.centre.first - autre.centre.first, dv = c.centre.second - autre.centre.second;
    const long D2 = du * du + dv * dv, e = EpaisseurMinimale;
    const double D = std::sqrt(double(D2));
    if (c.ajoute == autre.ajoute) {
        if (D2 == 0)
            return {}; // a hole in a wider one, a boss on a wider one: steps, not walls
        const long somme = c.rayon + autre.rayon;
        if (D2 == somme * somme)
            return std::string(c.ajoute ? "deux bossages" : "deux trous") + " tangents";
        if (D2 > somme * somme && D2 < (somme + e) * (somme + e))
            return Entre(c, D - double(somme), c.ajoute ? "un autre bossage" : "un autre trou");
        return {};
    }
    // A hole in a boss: the curved wall between them.
    const Solide& trou = c.ajoute ? autre : c;
    const Solide& bossage = c.ajoute ? c : autre;
    const long ecart = bossage.rayon - trou.rayon;
    if (ecart < 0 || D2 > ecart * ecart)
        return {};
    if (D2 == ecart * ecart)
        return "un trou tangent à son bossage";
    if (ecart < e || D2 > (ecart - e) * (ecart - e))
        return "une paroi courbe de " + Millimetres(double(ecart) - D) + " entre un trou et son bossage (moins de "
               + std::to_string(EpaisseurMinimale) + " mm)";
    return {};
}

} // namespace

std::string ParoisDesRonds(const Piece& piece)
{
    const auto& s = piece.solides;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].forme != Forme::Cylindre)
            continue;
        for (size_t j = 0; j < s.size(); ++j) {
            std::string raison;
            if (s[j].forme == Forme::Boite)
                raison = FaceDUneBoite(s[i], s[j]);
            else if (j > i && s[j].forme == Forme::Cylindre)
                raison = DeuxRonds(s[i], s[j]);
            if (!raison.empty())
                return raison;
        }
    }
    return {};
}

} // namespace Dessins
