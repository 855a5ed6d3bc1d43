// A drawn view as a set of visible and hidden lines and circular arcs, in
// millimetres, image right = +x, image up = +y.
//
// `Normaliser` gives the canonical form that both the painting and the proof use:
// collinear pieces merged into maximal segments, arcs of one circle merged, hidden
// pieces that lie under visible ones removed, the drawing moved so that its bounding
// box starts at (0, 0), values rounded to a micrometre and sorted. Two views are the
// same drawing exactly when their normalised traces are equal.
#pragma once

#include <tuple>
#include <vector>

namespace Dessins {

struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Segment& o) const { return std::tie(x1, y1, x2, y2) == std::tie(o.x1, o.y1, o.x2, o.y2); }
    bool operator<(const Segment& o) const { return std::tie(x1, y1, x2, y2) < std::tie(o.x1, o.y1, o.x2, o.y2); }
};

// Counter-clockwise from `debut` to `fin` (radians, fin > debut); a whole circle
// goes from 0 to 2 pi.
struct Arc {
    double cx = 0, cy = 0, r = 0, debut = 0, fin = 0;
    bool operator==(const Arc& o) const { return std::tie(cx, cy, r, debut, fin) == std::tie(o.cx, o.cy, o.r, o.debut, o.fin); }
    bool operator<(const Arc& o) const { return std::tie(cx, cy, r, debut, fin) < std::tie(o.cx, o.cy, o.r, o.debut, o.fin); }
};

struct Trace {
    std::vector<Segment> vus, caches;
    std::vector<Arc> arcsVus, arcsCaches;
    double largeur = 0, hauteur = 0;   // bounding box, once normalised

    bool vide() const { return vus.empty() && caches.empty() && arcsVus.empty() && arcsCaches.empty(); }
    bool operator==(const Trace& o) const
    {
        return vus == o.vus && caches == o.caches && arcsVus == o.arcsVus && arcsCaches == o.arcsCaches;
    }
    bool operator!=(const Trace& o) const { return !(*this == o); }
};

Trace Normaliser(const Trace& brut);

} // namespace Dessins
