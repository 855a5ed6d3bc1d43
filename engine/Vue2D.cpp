// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Vue2D.h"

#include <cmath>

namespace Dessins {

namespace {

constexpr double DeuxPi = 6.28318530717958647692;

bool SurPas(double mm) { return std::abs(mm / PasGrille - std::round(mm / PasGrille)) < 1e-3; }

bool Egaux(double a, double b) { return std::abs(a - b) < 1e-3 * PasGrille; }

} // namespace

bool Arc::Entier() const { return fin - debut >= DeuxPi - 1e-4; }

Figure FigureDe(const Trace& trace, std::vector<ArcPartiel>& arcs)
{
    Figure figure;
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache, TypeTrait::Axe})
        for (const Segment& s : trace.Segments(type))
            figure.traits.push_back({s.x1, s.y1, s.x2, s.y2, type});
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
        for (const Arc& a : trace.Arcs(type))
            if (a.Entier())
                figure.cercles.push_back({a.cx, a.cy, a.r, type});
    arcs.clear();
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
        for (const Arc& a : trace.Arcs(type))
            if (!a.Entier())
                arcs.push_back({a.cx, a.cy, a.r, a.debut, a.fin, type});
    return figure;
}

Trace TraceDe(const Figure& figure, const std::vector<ArcPartiel>& arcs)
{
    Trace trace;
    for (const Trait& t : figure.traits)
        trace.Segments(t.type).push_back({t.x1, t.y1, t.x2, t.y2});
    for (const Cercle& c : figure.cercles)
        trace.Arcs(c.type).push_back({c.cx, c.cy, c.r, 0, DeuxPi});
    for (const ArcPartiel& a : arcs)
        trace.Arcs(a.type).push_back({a.cx, a.cy, a.r, a.debut, a.fin});
    return trace;
}

bool SurLaGrille(const Trace& t)
{
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
        for (const Segment& s : t.Segments(type))
            if (!SurPas(s.x1) || !SurPas(s.y1) || !SurPas(s.x2) || !SurPas(s.y2))
                return false;
    for (const Segment& s : t.axes) {
        const bool horizontal = Egaux(s.y1, s.y2) && SurPas(s.y1), vertical = Egaux(s.x1, s.x2) && SurPas(s.x1);
        if (!horizontal && !vertical)
            return false;
    }
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
        for (const Arc& a : t.Arcs(type))
            for (const double angle : {a.debut, a.fin})
                if (!SurPas(a.cx) || !SurPas(a.cy) || !SurPas(a.r) || !SurPas(a.cx + a.r * std::cos(angle))
                    || !SurPas(a.cy + a.r * std::sin(angle)))
                    return false;
    return true;
}

bool SurLaGrille(const Figure& figure) { return SurLaGrille(TraceDe(figure)); }

} // namespace Dessins
