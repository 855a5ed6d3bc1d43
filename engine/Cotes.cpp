// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Cotes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr double Tolerance = 1e-6;
constexpr double LongueurMinimale = 1.5; // mm: the parts' edges are 5 mm or more

// The parts are made in whole millimetres; their faces, slopes' ends and centres lie
// on half millimetres at least.
bool SurLeDemiMillimetre(double v) { return std::fabs(v * 2 - std::round(v * 2)) < 1e-3; }

// Which axis of the part each of a view's two coordinates runs along.
struct Axes {
    int x, y;
};
constexpr Axes AxesDeLaVue[3] = {{0, 2}, {0, 1}, {1, 2}}; // face, dessus, droite

struct Positions {
    std::vector<double> vues;     // faces' and slopes' ends, circles' centres
    std::vector<double> contours; // where a circle's outline touches its box
};

void Ajouter(std::vector<double>& liste, double v)
{
    for (double w : liste)
        if (std::fabs(w - v) < Tolerance)
            return;
    liste.push_back(v);
}

bool Contient(const std::vector<double>& liste, double v)
{
    return std::any_of(liste.begin(), liste.end(), [v](double w) { return std::fabs(w - v) < Tolerance; });
}

void Relever(const VueExacte& vue, std::array<Positions, 3>& axes)
{
    const Axes a = AxesDeLaVue[vue.direction - 1];
    for (const Dessins::Segment& t : vue.trace.axes) {
        // A centre line runs past its circle: only where it lies counts.
        if (std::fabs(t.x1 - t.x2) < Tolerance)
            Ajouter(axes[a.x].vues, t.x1);
        if (std::fabs(t.y1 - t.y2) < Tolerance)
            Ajouter(axes[a.y].vues, t.y1);
    }
    for (const auto* lignes : {&vue.trace.vus, &vue.trace.caches})
        for (const Dessins::Segment& t : *lignes) {
            // The curve where a hole meets a slope comes as many short pieces: its points
            // are not positions a drawing is dimensioned by.
            if (std::hypot(t.x2 - t.x1, t.y2 - t.y1) < LongueurMinimale)
                continue;
            for (double v : {t.x1, t.x2})
                if (SurLeDemiMillimetre(v))
                    Ajouter(axes[a.x].vues, v);
            for (double v : {t.y1, t.y2})
                if (SurLeDemiMillimetre(v))
                    Ajouter(axes[a.y].vues, v);
        }
    auto cercle = [&](double cx, double cy, double r) {
        Ajouter(axes[a.x].vues, cx);
        Ajouter(axes[a.y].vues, cy);
        Ajouter(axes[a.x].contours, cx - r);
        Ajouter(axes[a.x].contours, cx + r);
        Ajouter(axes[a.y].contours, cy - r);
        Ajouter(axes[a.y].contours, cy + r);
    };
    for (const auto* arcs : {&vue.trace.arcsVus, &vue.trace.arcsCaches})
        for (const Dessins::Arc& c : *arcs)
            cercle(c.cx, c.cy, c.r);
}

// Where along the circle's axis the hole or boss ends in sight of the perspective
// (which looks from the right, the front and above): the extent of the lines of the
// other view at the circle's outline, else the part's face.
double BoutEnVue(const VueExacte& autre, bool selonX, double position, bool plusGrand, double defaut)
{
    double bout = plusGrand ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    bool trouve = false;
    for (const auto* lignes : {&autre.trace.vus, &autre.trace.caches})
        for (const Dessins::Segment& t : *lignes) {
            // Lines along the circle's axis, at its outline.
            const bool long_ = selonX ? std::fabs(t.y1 - t.y2) < Tolerance && std::fabs(t.y1 - position) < Tolerance
                                      : std::fabs(t.x1 - t.x2) < Tolerance && std::fabs(t.x1 - position) < Tolerance;
            if (!long_)
                continue;
            const double a = selonX ? t.x1 : t.y1, b = selonX ? t.x2 : t.y2;
            bout = plusGrand ? std::max({bout, a, b}) : std::min({bout, a, b});
            trouve = true;
        }
    return trouve ? bout : defaut;
}

} // namespace

std::string Cote::Texte() const
{
    const double v = std::round(valeur * 10) / 10;
    char tampon[32];
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(tampon, sizeof tampon, "%d", int(std::lround(v)));
    else
        std::snprintf(tampon, sizeof tampon, "%d,%d", int(std::floor(v)), int(std::lround((v - std::floor(v)) * 10)));
    if (genre == Genre::Diametre)
        return std::string("\u2300") + tampon;
    if (genre == Genre::Rayon)
        return std::string("R") + tampon;
    return tampon;
}

std::array<double, 3> TailleDeLaPiece(const VueExacte& face, const VueExacte& dessus)
{
    return {face.largeur, dessus.hauteur, face.hauteur};
}

std::vector<Cote> CoterPiece(const VueExacte& face, const VueExacte& dessus, const VueExacte& droite)
{
    std::array<Positions, 3> axes;
    for (const VueExacte* v : {&face, &dessus, &droite})
        Relever(*v, axes);
    const std::array<double, 3> taille = TailleDeLaPiece(face, dessus);
    std::vector<Cote> cotes;
    for (int axe = 0; axe < 3; ++axe) {
        // A circle's outline is its centre and its diameter: not a position of its own,
        // unless it is the box's.
        std::vector<double> positions;
        for (double p : axes[axe].vues)
            if (p > -Tolerance && p < taille[axe] + Tolerance
                && (!Contient(axes[axe].contours, p) || std::fabs(p) < Tolerance
                    || std::fabs(p - taille[axe]) < Tolerance))
                positions.push_back(p);
        Ajouter(positions, 0);
        Ajouter(positions, taille[axe]);
        std::sort(positions.begin(), positions.end());
        const auto genre = axe == 0   ? Cote::Genre::LongueurX
                           : axe == 1 ? Cote::Genre::LongueurY
                                      : Cote::Genre::LongueurZ;
        auto point = [axe](double p) {
            Cote::Point q{0, 0, 0};
            q[std::size_t(axe)] = p;
            return q;
        };
        const std::size_t n = positions.size();
        if (n < 2 || taille[axe] < Tolerance)
            continue;
        for (std::size_t i = 0; i + 2 < n; ++i)
            cotes.push_back(
                {genre, positions[i + 1] - positions[i], point(positions[i]), point(positions[i + 1]), 0, 0});
        cotes.push_back(
            {genre, positions[n - 1] - positions[0], point(positions[0]), point(positions[n - 1]), n > 2 ? 1 : 0, 0});
    }
    // Each circle its diameter (a rounded end, an arc, its radius), at the end in sight.
    auto cercles = [&](const VueExacte& vue, double cx, double cy, double r, bool entier) {
        Cote c;
        c.genre = entier ? Cote::Genre::Diametre : Cote::Genre::Rayon;
        c.valeur = entier ? 2 * r : r;
        const double d = r * std::sqrt(0.5);
        switch (vue.direction) {
        case 1: { // along Y, seen from the front: its end nearest the pupil
            const double y = BoutEnVue(dessus, false, cx - r, false, 0);
            c.axeCercle = 1;
            c.debut = {cx, y, cy};
            c.fin = {cx + d, y, cy + d};
            break;
        }
        case 2: { // along Z: its top
            const double z = BoutEnVue(face, false, cx - r, true, taille[2]);
            c.axeCercle = 2;
            c.debut = {cx, cy, z};
            c.fin = {cx + d, cy + d, z};
            break;
        }
        default: { // along X: its end on the right
            const double x = BoutEnVue(face, true, cy - r, true, taille[0]);
            c.axeCercle = 0;
            c.debut = {x, cx, cy};
            c.fin = {x, cx + d, cy + d};
            break;
        }
        }
        cotes.push_back(c);
    };
    for (const VueExacte* v : {&face, &dessus, &droite}) {
        for (const auto* arcs : {&v->trace.arcsVus, &v->trace.arcsCaches})
            for (const Dessins::Arc& a : *arcs)
                cercles(*v, a.cx, a.cy, a.r, a.Entier());
    }
    return cotes;
}

std::vector<Cote> CoterPiece(const std::vector<VueExacte>& vues, int serie, int piece)
{
    const VueExacte* trois[3] = {};
    for (const VueExacte& v : vues)
        if (v.serie == serie && v.piece == piece && v.direction >= 1 && v.direction <= 3)
            trois[v.direction - 1] = &v;
    if (!trois[0] || !trois[1] || !trois[2])
        return {};
    return CoterPiece(*trois[0], *trois[1], *trois[2]);
}

std::vector<double> PositionsLues(const std::vector<Cote>& cotes, int axe)
{
    const auto genre = axe == 0 ? Cote::Genre::LongueurX : axe == 1 ? Cote::Genre::LongueurY : Cote::Genre::LongueurZ;
    std::vector<double> positions{0};
    double total = -1;
    for (const Cote& c : cotes) {
        if (c.genre != genre)
            continue;
        if (c.rang == 0)
            positions.push_back(positions.back() + c.valeur);
        if (c.rang == 1)
            total = c.valeur;
    }
    if (total >= 0)
        positions.push_back(total);
    return positions;
}

std::array<double, 4> EtendueEnPerspective(const VueExacte& dessus, const VueExacte& droite)
{
    constexpr double f = FuitePerspective;
    const double inf = std::numeric_limits<double>::infinity();
    std::array<double, 4> e{inf, -inf, inf, -inf};
    // u = X + f Y from the top view (x X, y Y), v = Z + f Y from the right view (x Y, y Z).
    auto etendre = [&](const VueExacte& vue, double& bas, double& haut, bool dessus_) {
        auto point = [&](double x, double y, double r) {
            const double centre = dessus_ ? x + f * y : y + f * x;
            bas = std::min(bas, centre - r * std::sqrt(1 + f * f));
            haut = std::max(haut, centre + r * std::sqrt(1 + f * f));
        };
        for (const auto* lignes : {&vue.trace.vus, &vue.trace.caches})
            for (const Dessins::Segment& t : *lignes) {
                point(t.x1, t.y1, 0);
                point(t.x2, t.y2, 0);
            }
        for (const auto* arcs : {&vue.trace.arcsVus, &vue.trace.arcsCaches})
            for (const Dessins::Arc& c : *arcs)
                point(c.cx, c.cy, c.r);
    };
    etendre(dessus, e[0], e[1], true);
    etendre(droite, e[2], e[3], false);
    return e;
}
