/*
 * Reduces a raw trace to a form in which equal drawings compare equal. Segments become intervals
 * on their supporting line and arcs become angular intervals on their circle; Grouper gathers
 * those that share a line or a circle, Reunir and Soustraire work on the intervals, and the
 * results are turned back into segments and arcs. Recaler comes last, because the bounding box and
 * the sort order must be taken from the merged pieces.
 */
#include "Trace.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Dessins {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DeuxPi = 2 * Pi;
constexpr double TolPosition = 1e-4;   // mm: two lines closer than this are one
constexpr double TolAngle = 1e-6;      // rad
constexpr double LongueurMin = 1e-2;   // mm: shorter leftovers are noise of the removal

using Intervalle = std::pair<double, double>;

// Sorted, overlapping or touching intervals joined.
std::vector<Intervalle> Reunir(std::vector<Intervalle> v)
{
    std::sort(v.begin(), v.end());
    std::vector<Intervalle> r;
    for (const auto& i : v) {
        // Taking the larger end matters when one interval contains the next: (0, 10) then (2, 3)
        // must stay (0, 10).
        if (!r.empty() && i.first <= r.back().second + TolPosition)
            r.back().second = std::max(r.back().second, i.second);
        else
            r.push_back(i);
    }
    return r;
}

// `a` minus `b`, both joined; pieces shorter than `minimum` dropped.
std::vector<Intervalle> Soustraire(const std::vector<Intervalle>& a, const std::vector<Intervalle>& b, double minimum)
{
    // Walks through b from left to right, moving debut past each removed interval, so b must be
    // sorted. With a = (0, 10) and b = (2, 4), (7, 12), it keeps (0, 2), then (4, 7), and debut
    // ends at 12, beyond fin, so nothing follows.
    std::vector<Intervalle> r;
    for (auto [debut, fin] : a) {
        for (const auto& c : b) {
            if (c.second <= debut || c.first >= fin)
                continue;
            if (c.first - debut > minimum)
                r.push_back({debut, c.first});
            debut = std::max(debut, c.second);
        }
        if (fin - debut > minimum)
            r.push_back({debut, fin});
    }
    return r;
}

// Groups items whose keys agree within the tolerances (keys sorted first, then
// chained), so that values a rounding apart fall in one group.
template <class Element, class Cle>
std::vector<std::vector<Element>> Grouper(std::vector<Element> v, Cle cle, const std::vector<double>& tol)
{
    std::sort(v.begin(), v.end(), [&](const Element& a, const Element& b) { return cle(a) < cle(b); });
    std::vector<std::vector<Element>> groupes;
    std::vector<double> cleGroupe;
    for (const auto& e : v) {
        const std::vector<double> k = cle(e);
        bool meme = !groupes.empty();
        // The comparison is with the key of the group's first item, so a group never spreads
        // beyond the tolerance: with 0.1, the keys 0, 0.08 and 0.16 give two groups. tol needs one
        // entry for each key component.
        for (size_t i = 0; meme && i < k.size(); ++i)
            meme = std::abs(k[i] - cleGroupe[i]) <= tol[i];
        if (!meme) {
            groupes.emplace_back();
            cleGroupe = k;
        }
        groupes.back().push_back(e);
    }
    return groupes;
}

// A segment on its supporting line: direction angle in [0, pi), signed offset of the
// line from the origin, interval of abscissae along the direction.
struct SurDroite {
    double angle, decalage;
    Intervalle intervalle;
    bool visible;
};

SurDroite SurSaDroite(const Segment& s, bool visible)
{
    double angle = std::atan2(s.y2 - s.y1, s.x2 - s.x1);
    // Both directions of travel must give the same angle. The segment from (5, 2) to (1, 2) has
    // angle pi, which becomes 0; its offset is 2 and its interval, once swapped, is (1, 5). Angles
    // just under pi also go down to about 0, next to the other horizontals.
    if (angle < 0) angle += Pi;
    if (angle >= Pi - TolAngle) angle -= Pi;
    const double dx = std::cos(angle), dy = std::sin(angle);
    const double decalage = -dy * s.x1 + dx * s.y1;
    double t1 = dx * s.x1 + dy * s.y1, t2 = dx * s.x2 + dy * s.y2;
    if (t1 > t2) std::swap(t1, t2);
    return {angle, decalage, {t1, t2}, visible};
}

void NormaliserSegments(const Trace& brut, Trace& net)
{
    std::vector<SurDroite> tous;
    for (const auto& s : brut.vus) tous.push_back(SurSaDroite(s, true));
    for (const auto& s : brut.caches) tous.push_back(SurSaDroite(s, false));
    auto cle = [](const SurDroite& d) { return std::vector<double>{d.angle, d.decalage}; };
    for (const auto& groupe : Grouper(tous, cle, {TolAngle, TolPosition})) {
        std::vector<Intervalle> vus, caches;
        for (const auto& d : groupe)
            (d.visible ? vus : caches).push_back(d.intervalle);
        vus = Reunir(vus);
        // Visible (0, 6) and (6, 10) with hidden (4, 15) leave visible (0, 10) and hidden (10,
        // 15).
        caches = Soustraire(Reunir(caches), vus, LongueurMin);
        // The first member's line stands for the whole group, so that all its pieces come out
        // exactly collinear.
        const double angle = groupe.front().angle, decalage = groupe.front().decalage;
        const double dx = std::cos(angle), dy = std::sin(angle);
        auto poser = [&](const std::vector<Intervalle>& v, std::vector<Segment>& sortie) {
            for (const auto& [t1, t2] : v) {
                if (t2 - t1 <= LongueurMin) continue;
                // A point is t along the direction (dx, dy) plus decalage along its normal (-dy,
                // dx), the inverse of SurSaDroite.
                sortie.push_back({t1 * dx - decalage * dy, t1 * dy + decalage * dx,
                                  t2 * dx - decalage * dy, t2 * dy + decalage * dx});
            }
        };
        poser(vus, net.vus);
        poser(caches, net.caches);
    }
}

struct SurCercle {
    double cx, cy, r;
    Intervalle angles;   // debut in [0, 2 pi), fin > debut
    bool visible;
};

// Circular intervals as pieces of [0, 2 pi].
std::vector<Intervalle> Deplier(const std::vector<Intervalle>& v)
{
    std::vector<Intervalle> r;
    for (auto [a, b] : v) {
        // One full turn covers everything else on the circle, so the other intervals no longer
        // matter.
        if (b - a >= DeuxPi - TolAngle) return {{0, DeuxPi}};
        if (b <= DeuxPi) {
            r.push_back({a, b});
        } else {
            // An arc across angle 0 is cut there: 3 pi/2 to 5 pi/2 becomes (3 pi/2, 2 pi) and (0,
            // pi/2). Reunir and Soustraire can then treat angles as plain numbers.
            r.push_back({a, DeuxPi});
            r.push_back({0, b - DeuxPi});
        }
    }
    return Reunir(r);
}

// Pieces of [0, 2 pi] back as arcs, the piece at 2 pi joined to the piece at 0.
std::vector<Intervalle> Replier(std::vector<Intervalle> v)
{
    if (v.size() == 1 && v[0].first <= TolAngle && v[0].second >= DeuxPi - TolAngle)
        return {{0, DeuxPi}};
    // Undoes the cut made by Deplier: (0, pi/2) and (3 pi/2, 2 pi) become one arc from 3 pi/2 to 5
    // pi/2. It relies on the pieces being sorted.
    if (v.size() >= 2 && v.front().first <= TolAngle && v.back().second >= DeuxPi - TolAngle) {
        v.back().second = DeuxPi + v.front().second;
        v.erase(v.begin());
    }
    return v;
}

void NormaliserArcs(const Trace& brut, Trace& net)
{
    std::vector<SurCercle> tous;
    auto ajouter = [&](const Arc& a, bool visible) {
        double debut = std::fmod(a.debut, DeuxPi);
        // fmod keeps the sign of its argument, so -pi/2 has to be brought up to 3 pi/2.
        if (debut < 0) debut += DeuxPi;
        tous.push_back({a.cx, a.cy, a.r, {debut, debut + (a.fin - a.debut)}, visible});
    };
    for (const auto& a : brut.arcsVus) ajouter(a, true);
    for (const auto& a : brut.arcsCaches) ajouter(a, false);
    auto cle = [](const SurCercle& c) { return std::vector<double>{c.cx, c.cy, c.r}; };
    for (const auto& groupe : Grouper(tous, cle, {TolPosition, TolPosition, TolPosition})) {
        std::vector<Intervalle> vus, caches;
        for (const auto& c : groupe)
            (c.visible ? vus : caches).push_back(c.angles);
        vus = Deplier(vus);
        const double r = groupe.front().r;
        // Dividing by the radius turns the minimum length into an angle: 0.01 mm on a radius of 10
        // is 0.001 rad.
        caches = Soustraire(Deplier(caches), vus, LongueurMin / r);
        auto poser = [&](const std::vector<Intervalle>& v, std::vector<Arc>& sortie) {
            for (const auto& [a, b] : Replier(v))
                if ((b - a) * r > LongueurMin)
                    sortie.push_back({groupe.front().cx, groupe.front().cy, r, a, b});
        };
        poser(vus, net.arcsVus);
        poser(caches, net.arcsCaches);
    }
}

struct Boite {
    // The other three limits are computed from xmin, so it must stay declared first.
    double xmin = std::numeric_limits<double>::max(), ymin = xmin;
    double xmax = -xmin, ymax = -xmin;
    void ajouter(double x, double y)
    {
        xmin = std::min(xmin, x); xmax = std::max(xmax, x);
        ymin = std::min(ymin, y); ymax = std::max(ymax, y);
    }
};

// The arc's ends and the quadrant points it passes.
void AjouterArc(Boite& b, const Arc& a)
{
    b.ajouter(a.cx + a.r * std::cos(a.debut), a.cy + a.r * std::sin(a.debut));
    b.ajouter(a.cx + a.r * std::cos(a.fin), a.cy + a.r * std::sin(a.fin));
    // The ends alone would miss the bulge: an arc of radius 10 from pi/4 to 3 pi/4 ends at height
    // 7.07 but reaches 10 at pi/2. Since debut is below 2 pi and the sweep is at most one turn,
    // fin stays below 4 pi and eight quadrant angles are enough.
    for (int k = 0; k < 8; ++k) {
        const double angle = k * Pi / 2;
        if (angle > a.debut && angle < a.fin)
            b.ajouter(a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle));
    }
}

double Arrondi(double v)
{
    const double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;   // no negative zero
}

// Moves the drawing to start at (0, 0), rounds, and puts every list in order.
void Recaler(Trace& t)
{
    Boite b;
    for (const auto* liste : {&t.vus, &t.caches})
        for (const auto& s : *liste) {
            b.ajouter(s.x1, s.y1);
            b.ajouter(s.x2, s.y2);
        }
    for (const auto* liste : {&t.arcsVus, &t.arcsCaches})
        for (const auto& a : *liste)
            AjouterArc(b, a);
    // An empty trace keeps its size of 0; the untouched limits of the box must not be used.
    if (t.vide()) return;
    for (auto* liste : {&t.vus, &t.caches}) {
        for (auto& s : *liste) {
            s = {Arrondi(s.x1 - b.xmin), Arrondi(s.y1 - b.ymin), Arrondi(s.x2 - b.xmin), Arrondi(s.y2 - b.ymin)};
            // Ends are ordered after rounding, so that a segment compares equal whichever way it
            // was drawn.
            if (std::tie(s.x2, s.y2) < std::tie(s.x1, s.y1))
                s = {s.x2, s.y2, s.x1, s.y1};
        }
        std::sort(liste->begin(), liste->end());
    }
    for (auto* liste : {&t.arcsVus, &t.arcsCaches}) {
        for (auto& a : *liste)
            a = {Arrondi(a.cx - b.xmin), Arrondi(a.cy - b.ymin), Arrondi(a.r), std::round(a.debut * 1e6) / 1e6,
                 std::round(a.fin * 1e6) / 1e6};
        // Trace equality compares the lists item by item, so the order in which edges were found
        // must not show.
        std::sort(liste->begin(), liste->end());
    }
    t.largeur = Arrondi(b.xmax - b.xmin);
    t.hauteur = Arrondi(b.ymax - b.ymin);
}

} // namespace

Trace Normaliser(const Trace& brut)
{
    Trace net;
    NormaliserSegments(brut, net);
    NormaliserArcs(brut, net);
    Recaler(net);
    return net;
}

} // namespace Dessins
