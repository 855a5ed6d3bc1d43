// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The one 2-D model of a view: its straight lines with their type (visible, hidden,
// centre lines), its circles and circular arcs, in millimetres, image right = +x,
// image up = +y; and the one rule of the squared paper's grid. Standard C++ only.
//
// It has two forms, with the conversions between them here:
//   - `Trace`, the lines gathered by type, which the exact views are computed into,
//     normalised, painted and proved in (drawings/parts/Trace.h);
//   - `Figure`, the same lines each with its type and the whole circles, as the
//     drawing board draws them, the views file holds them and the drawing check
//     compares them; the arcs that are not whole circles (`ArcPartiel`) go beside it,
//     since no tool of the board draws one.
#pragma once

#include <tuple>
#include <vector>

namespace Dessins {

enum class TypeTrait { Continu, Cache, Axe };

// How each type is drawn on the sheets and on the screen: a visible line's width in
// pixels at the normal resolution; the patterns in widths of a thin line (half a
// visible one), hidden lines (ISO 128 type 02) dashes of about 12 with gaps of 3,
// centre lines (type 04) long dashes of about 24 (never under 5), short ones of 2,
// gaps of 3.
constexpr double TraitVuALEcran = 2;
constexpr double TiretCache = 12, BlancCache = 3;
constexpr double TraitLongAxe = 24, TraitLongMinAxe = 5, TraitCourtAxe = 2, BlancAxe = 3;

struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Segment& o) const { return std::tie(x1, y1, x2, y2) == std::tie(o.x1, o.y1, o.x2, o.y2); }
    bool operator<(const Segment& o) const { return std::tie(x1, y1, x2, y2) < std::tie(o.x1, o.y1, o.x2, o.y2); }
};

// Counter-clockwise from `debut` to `fin` (radians, fin > debut); a whole circle
// goes from 0 to 2 pi.
struct Arc {
    double cx = 0, cy = 0, r = 0, debut = 0, fin = 0;
    bool operator==(const Arc& o) const
    {
        return std::tie(cx, cy, r, debut, fin) == std::tie(o.cx, o.cy, o.r, o.debut, o.fin);
    }
    bool operator<(const Arc& o) const
    {
        return std::tie(cx, cy, r, debut, fin) < std::tie(o.cx, o.cy, o.r, o.debut, o.fin);
    }
    bool Entier() const; // a whole circle, its angles rounded with the rest
};

struct Trace {
    std::vector<Segment> vus, caches;
    std::vector<Arc> arcsVus, arcsCaches;
    std::vector<Segment> axes;       // centre lines, drawn as thin chain lines
    double largeur = 0, hauteur = 0; // bounding box of the edges, once normalised

    bool EstVide() const { return vus.empty() && caches.empty() && arcsVus.empty() && arcsCaches.empty(); }
    bool ACachees() const { return !caches.empty() || !arcsCaches.empty(); } // hidden lines, straight or round
    bool operator==(const Trace& o) const
    {
        return vus == o.vus && caches == o.caches && arcsVus == o.arcsVus && arcsCaches == o.arcsCaches
               && axes == o.axes;
    }
    bool operator!=(const Trace& o) const { return !(*this == o); }

    // The straight lines of a type; the arcs of one, Continu or Cache (a centre line
    // is straight: a circle given Axe goes with the visible ones).
    std::vector<Segment>& Segments(TypeTrait type)
    {
        return type == TypeTrait::Continu ? vus : type == TypeTrait::Cache ? caches : axes;
    }
    const std::vector<Segment>& Segments(TypeTrait type) const
    {
        return type == TypeTrait::Continu ? vus : type == TypeTrait::Cache ? caches : axes;
    }
    std::vector<Arc>& Arcs(TypeTrait type) { return type == TypeTrait::Cache ? arcsCaches : arcsVus; }
    const std::vector<Arc>& Arcs(TypeTrait type) const { return type == TypeTrait::Cache ? arcsCaches : arcsVus; }
};

// A straight line with its type.
struct Trait {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    TypeTrait type = TypeTrait::Continu;
    bool operator==(const Trait& o) const
    {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && type == o.type;
    }
};

// A whole circle: `type` Continu or Cache.
struct Cercle {
    double cx = 0, cy = 0, r = 0;
    TypeTrait type = TypeTrait::Continu;
    bool operator==(const Cercle& o) const { return cx == o.cx && cy == o.cy && r == o.r && type == o.type; }
};

// An arc that is not a whole circle, with its type (Continu or Cache).
struct ArcPartiel {
    double cx = 0, cy = 0, r = 0, debut = 0, fin = 0;
    TypeTrait type = TypeTrait::Continu;
};

struct Figure {
    std::vector<Trait> traits;
    std::vector<Cercle> cercles;
    bool EstVide() const { return traits.empty() && cercles.empty(); }
};

// A trace as typed items: its visible, hidden and centre lines in that order, then
// its whole circles, visible then hidden; its other arcs, visible then hidden, in
// `arcs`.
Figure FigureDe(const Trace& trace, std::vector<ArcPartiel>& arcs);

// Back: the lines gathered by type, a whole circle an arc from 0 to 2 pi.
Trace TraceDe(const Figure& figure, const std::vector<ArcPartiel>& arcs = {});

// The step of the squared paper's grid, the board's grid points: half squares of
// 5 mm.
constexpr double PasGrille = 2.5;

// Whether a view can be drawn on the grid exactly: every end of a line, every centre,
// radius and end of an arc on a grid point (within a thousandth of a step, the views
// being rounded to the micrometre), and every centre line horizontal or vertical on a
// grid line, its length being free.
bool SurLaGrille(const Trace& trace);
bool SurLaGrille(const Figure& figure);

} // namespace Dessins
