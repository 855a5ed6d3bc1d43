// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The one 2-D model of a view: its straight lines with their type (visible, hidden,
// centre lines), its circles and circular arcs, in millimetres, image right = +x,
// image up = +y; and the one rule of the squared paper's grid. The exact views are
// computed into it, normalised, painted and proved in it (drawings/parts/Trace.h);
// the views file holds it, the drawing board draws into it and the drawing check
// compares two of it. Standard C++ only.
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
    static Arc Cercle(double cx, double cy, double r);
};

struct Trace {
    std::vector<Segment> vus, caches;
    std::vector<Arc> arcsVus, arcsCaches;
    std::vector<Segment> axes;       // centre lines, drawn as thin chain lines
    double largeur = 0, hauteur = 0; // bounding box of the edges, once normalised

    bool EstVide() const { return vus.empty() && caches.empty() && arcsVus.empty() && arcsCaches.empty(); } // no edge
    int Nombre() const; // lines and arcs of every type, centre lines included
    bool ACachees() const { return !caches.empty() || !arcsCaches.empty(); } // hidden lines, straight or round
    bool operator==(const Trace& o) const
    {
        return vus == o.vus && caches == o.caches && arcsVus == o.arcsVus && arcsCaches == o.arcsCaches
               && axes == o.axes;
    }
    bool operator!=(const Trace& o) const { return !(*this == o); }

    // The straight lines of a type; the arcs of one, Continu or Cache (a centre line
    // is only straight: Axe gives the visible arcs).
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

// The same view moved by (dx, dy).
Trace Decalee(Trace trace, double dx, double dy);

// The step of the squared paper's grid, the board's grid points: half squares of
// 5 mm.
constexpr double PasGrille = 2.5;

// Whether a view can be drawn on the grid exactly: every end of a line, every centre,
// radius and end of an arc on a grid point (within a thousandth of a step, the views
// being rounded to the micrometre), and every centre line horizontal or vertical on a
// grid line, its length being free.
bool SurLaGrille(const Trace& trace);

} // namespace Dessins
