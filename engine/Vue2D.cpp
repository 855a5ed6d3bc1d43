// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Vue2D.h"

#include <cmath>

namespace Dessins {

namespace {

constexpr double DeuxPi = 6.28318530717958647692;

// The gap to the nearest grid point is counted in steps: 7.501 mm (3.0004 steps) passes, 7.51 mm
// (3.004) does not.
bool SurPas(double mm) { return std::abs(mm / PasGrille - std::round(mm / PasGrille)) < 1e-3; }

bool Egaux(double a, double b) { return std::abs(a - b) < 1e-3 * PasGrille; }

} // namespace

// The slack absorbs rounded angles: an end stored as 6.28319 still closes the circle.
bool Arc::Entier() const { return fin - debut >= DeuxPi - 1e-4; }

Arc Arc::Cercle(double cx, double cy, double r) { return {cx, cy, r, 0, DeuxPi}; }

int Trace::Nombre() const { return int(vus.size() + caches.size() + axes.size() + arcsVus.size() + arcsCaches.size()); }

// Shifts its own copy; largeur and hauteur stay, since a move changes no size.
Trace Decalee(Trace t, double dx, double dy)
{
    for (auto* segments : {&t.vus, &t.caches, &t.axes})
        for (Segment& s : *segments)
            s = {s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy};
    for (auto* arcs : {&t.arcsVus, &t.arcsCaches})
        for (Arc& a : *arcs) {
            a.cx += dx;
            a.cy += dy;
        }
    return t;
}

// A view with no lines or arcs passes.
bool SurLaGrille(const Trace& t)
{
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
        for (const Segment& s : t.Segments(type))
            if (!SurPas(s.x1) || !SurPas(s.y1) || !SurPas(s.x2) || !SurPas(s.y2))
                return false;
    // Only the coordinate the line keeps constant counts: y = 5 from x = -1.3 to 21.3 passes.
    for (const Segment& s : t.axes) {
        const bool horizontal = Egaux(s.y1, s.y2) && SurPas(s.y1), vertical = Egaux(s.x1, s.x2) && SurPas(s.x1);
        if (!horizontal && !vertical)
            return false;
    }
    // A radius on the grid is not enough: from a centre at (0, 0), 5 mm ending at 45 degrees lands
    // near (3.54, 3.54) and fails.
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
        for (const Arc& a : t.Arcs(type))
            for (const double angle : {a.debut, a.fin})
                if (!SurPas(a.cx) || !SurPas(a.cy) || !SurPas(a.r) || !SurPas(a.cx + a.r * std::cos(angle))
                    || !SurPas(a.cy + a.r * std::sin(angle)))
                    return false;
    return true;
}

} // namespace Dessins
