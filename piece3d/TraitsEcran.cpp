// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "TraitsEcran.h"

#include "Trace.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace Ecran3D {

namespace {

// Depth a face may lie in front of a point on it before it hides it: the points of
// an edge lie on its faces, up to rounding.
constexpr float MargeProfondeur = 2e-5f;
// Samples a pixel along a line, when looking for its hidden runs; runs shorter than
// a pixel are taken as rounding.
constexpr float Echantillons = 2, PlusCourt = 1;

float Distance(const PointEcran& a, const PointEcran& b) { return std::hypot(b.x - a.x, b.y - a.y); }

PointEcran Entre(const PointEcran& a, const PointEcran& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Where a line is hidden, as runs [debut, fin] of its length.
struct Morceau {
    float debut, fin;
    bool cache;
};

// The runs of a line from the hidden state of its samples, `etat(s)` at length s.
template <class Etat> std::vector<Morceau> Morceaux(float longueur, Etat etat)
{
    std::vector<Morceau> m;
    const int n = std::max(1, int(std::ceil(longueur * Echantillons)));
    for (int i = 0; i <= n; ++i) {
        const float s = longueur * float(i) / float(n);
        const bool cache = etat(s);
        if (m.empty() || m.back().cache != cache)
            m.push_back({s, s, cache});
        m.back().fin = s;
    }
    // Runs meet half way between their samples; a run shorter than a pixel joins
    // the one before it.
    for (size_t i = 1; i < m.size(); ++i)
        m[i - 1].fin = m[i].debut = (m[i - 1].fin + m[i].debut) / 2;
    m.front().debut = 0;
    m.back().fin = longueur;
    std::vector<Morceau> r;
    for (const Morceau& x : m) {
        if (!r.empty() && (x.fin - x.debut < PlusCourt || r.back().cache == x.cache)) {
            r.back().fin = x.fin;
            continue;
        }
        r.push_back(x);
    }
    return r;
}

} // namespace

namespace {

// The sheets' dashes of a piece (stretches of its length, see Dessins::PlacerTirets)
// as the window's periodic pattern: `motif` from `origine` over [debut, fin]; before
// `debut` and after `fin` the first and the last dash run on, lengthened where the
// dashes were moved off a crossing.
struct Pose {
    Motif motif;
    float origine = 0, debut = 0, fin = 0;
};

Pose EnMotif(const std::vector<std::pair<double, double>>& tirets, float longueur, bool fermee)
{
    Pose pose{{}, 0, 0, longueur};
    if (tirets.size() < 2)
        return pose;
    if (fermee) {
        const double periode = tirets[1].first - tirets[0].first;
        pose.motif = {float(periode), float((tirets[0].second - tirets[0].first) / periode)};
        return pose;
    }
    // The dashes inside are whole; with two dashes only, the first grew by what the last lost.
    const double tiret = tirets.size() >= 3
                             ? tirets[1].second - tirets[1].first
                             : (tirets[0].second - tirets[0].first + tirets[1].second - tirets[1].first) / 2;
    const double periode = tiret + tirets[1].first - tirets[0].second;
    pose.motif = {float(periode), float(tiret / periode)};
    pose.origine = float(tirets[0].second - tiret);
    pose.debut = std::max(0.0f, pose.origine);
    pose.fin = std::min(longueur, float(tirets.back().first + tiret));
    return pose;
}

// The window's hidden widths are the sheets': its gap is BlancCache thin widths.
std::vector<std::pair<double, double>> Placer(float longueur, bool fermee, float tiret, float blanc,
                                              const std::vector<std::pair<double, double>>& couverts)
{
    bool propre = false;
    return Dessins::PlacerTirets(longueur, fermee, tiret, blanc, couverts, propre);
}

} // namespace

Motif MotifTirets(float longueur, float tiret, float blanc, bool fermee)
{
    if (longueur <= 0)
        return {};
    return EnMotif(Placer(longueur, fermee, tiret, blanc, {}), longueur, fermee).motif;
}

Occultation::Occultation(const std::vector<std::array<PointEcran, 3>>& triangles, float largeur, float hauteur)
    : colonnes_(std::max(1, int(std::ceil(largeur / Case)))), rangees_(std::max(1, int(std::ceil(hauteur / Case))))
{
    grille_.resize(size_t(colonnes_ * rangees_));
    for (const auto& t : triangles) {
        const float aire = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
        if (std::abs(aire) < 1e-4f)
            continue; // seen edge on
        const int i = int(triangles_.size());
        triangles_.push_back(t);
        const float x0 = std::min({t[0].x, t[1].x, t[2].x}), x1 = std::max({t[0].x, t[1].x, t[2].x});
        const float y0 = std::min({t[0].y, t[1].y, t[2].y}), y1 = std::max({t[0].y, t[1].y, t[2].y});
        const int c0 = std::clamp(int(x0 / Case), 0, colonnes_ - 1), c1 = std::clamp(int(x1 / Case), 0, colonnes_ - 1);
        const int r0 = std::clamp(int(y0 / Case), 0, rangees_ - 1), r1 = std::clamp(int(y1 / Case), 0, rangees_ - 1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                grille_[size_t(r * colonnes_ + c)].push_back(i);
    }
}

bool Occultation::Cache(float x, float y, float z) const
{
    const int c = int(x / Case), r = int(y / Case);
    if (c < 0 || r < 0 || c >= colonnes_ || r >= rangees_)
        return false;
    for (int i : grille_[size_t(r * colonnes_ + c)]) {
        const auto& t = triangles_[size_t(i)];
        const float d = (t[1].y - t[2].y) * (t[0].x - t[2].x) + (t[2].x - t[1].x) * (t[0].y - t[2].y);
        const float u = ((t[1].y - t[2].y) * (x - t[2].x) + (t[2].x - t[1].x) * (y - t[2].y)) / d;
        const float v = ((t[2].y - t[0].y) * (x - t[2].x) + (t[0].x - t[2].x) * (y - t[2].y)) / d;
        const float w = 1 - u - v;
        if (u < 0 || v < 0 || w < 0)
            continue;
        if (u * t[0].z + v * t[1].z + w * t[2].z < z - MargeProfondeur)
            return true;
    }
    return false;
}

std::vector<Trait> TraitsContinus(const std::vector<LigneEcran>& lignes)
{
    std::vector<Trait> traits;
    for (const LigneEcran& l : lignes)
        for (size_t k = 1; k < l.size(); ++k)
            traits.push_back({l[k - 1], l[k], 0, 0, 1});
    return traits;
}

namespace {

// A hidden run of a line, kept until every visible piece is known: its points by
// length along the line, and how to draw a stretch of it with a dash pattern whose
// first dash begins at `origine`.
struct CheminCache {
    float debut = 0, fin = 0;
    bool fermee = false;
    std::vector<std::pair<float, PointEcran>> jalons;
    std::function<void(float, float, const Motif&, float)> tracer;
};

// Where segment ab crosses segment cd, as a share of ab; none when they are parallel.
bool Croisement(const PointEcran& a, const PointEcran& b, const PointEcran& c, const PointEcran& d, float& u)
{
    const float rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const float det = rx * sy - ry * sx;
    if (std::abs(det) < 1e-6f * std::hypot(rx, ry) * std::hypot(sx, sy) + 1e-9f)
        return false;
    const float qx = c.x - a.x, qy = c.y - a.y;
    u = (qx * sy - qy * sx) / det;
    const float v = (qx * ry - qy * rx) / det;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

// A curve: its runs along its own length; visible ones drawn, hidden ones kept.
void AjouterCourbe(const LigneEcran& l, const Occultation& faces, std::vector<Trait>& traits,
                   std::vector<CheminCache>& caches)
{
    auto cumul = std::make_shared<std::vector<float>>(l.size(), 0.0f);
    for (size_t k = 1; k < l.size(); ++k)
        (*cumul)[k] = (*cumul)[k - 1] + Distance(l[k - 1], l[k]);
    const float longueur = cumul->back();
    auto point = [cumul, l](float s) {
        const size_t k = size_t(std::max<std::ptrdiff_t>(
            1, std::min<std::ptrdiff_t>(std::ptrdiff_t(l.size()) - 1,
                                        std::upper_bound(cumul->begin(), cumul->end(), s) - cumul->begin())));
        const float lg = (*cumul)[k] - (*cumul)[k - 1];
        return Entre(l[k - 1], l[k], lg > 0 ? (s - (*cumul)[k - 1]) / lg : 0);
    };
    // The curve's own points within [a, b], and its two ends.
    auto abscisses = [cumul](float a, float b) {
        std::vector<float> r{a};
        for (float c : *cumul)
            if (c > a && c < b)
                r.push_back(c);
        r.push_back(b);
        return r;
    };
    const std::vector<Morceau> morceaux = Morceaux(longueur, [&](float s) {
        const PointEcran p = point(s);
        return faces.Cache(p.x, p.y, p.z);
    });
    const bool fermee = l.size() > 2 && Distance(l.front(), l.back()) < 0.01f && morceaux.size() == 1;
    auto tracer = [point, abscisses, &traits](float a, float b, const Motif& motif, float origine) {
        auto pas = [&](float s) { return motif.periode > 0 ? (s - origine) / motif.periode : 0; };
        const std::vector<float> x = abscisses(a, b);
        for (size_t k = 1; k < x.size(); ++k)
            traits.push_back({point(x[k - 1]), point(x[k]), pas(x[k - 1]), pas(x[k]), motif.part});
    };
    for (const Morceau& m : morceaux) {
        if (!m.cache) {
            tracer(m.debut, m.fin, Motif{}, 0);
            continue;
        }
        CheminCache c{m.debut, m.fin, fermee, {}, tracer};
        for (float s : abscisses(m.debut, m.fin))
            c.jalons.push_back({s, point(s)});
        caches.push_back(std::move(c));
    }
}

// The screen polyline of a hidden run from `a` to `b` of its length.
Dessins::Polyligne Extrait(const CheminCache& c, float a, float b)
{
    Dessins::Polyligne ligne;
    auto ajouter = [&ligne](const PointEcran& p) { ligne.push_back({p.x, p.y}); };
    for (size_t k = 1; k < c.jalons.size(); ++k) {
        const auto& [sa, pa] = c.jalons[k - 1];
        const auto& [sb, pb] = c.jalons[k];
        if (sb < a || sa > b || sb <= sa)
            continue;
        if (ligne.empty())
            ajouter(Entre(pa, pb, (std::max(a, sa) - sa) / (sb - sa)));
        ajouter(Entre(pa, pb, (std::min(b, sb) - sa) / (sb - sa)));
    }
    return ligne;
}

// One piece of a hidden run, from `a` to `b`, dashed as the sheets dash it: a gap kept
// clear of the other lines, `autres`, that cross it or pass by.
void TracerMorceau(const CheminCache& c, float a, float b, bool fermee, const std::vector<Dessins::Polyligne>& autres,
                   float tiret, float blanc)
{
    const Dessins::Polyligne ligne = Extrait(c, a, b);
    const float longueur = b - a, fin = blanc / float(Dessins::BlancCache);
    const auto couverts = Dessins::Abords(ligne, autres, Dessins::PresDUnBlanc(longueur, fermee, tiret, blanc, fin));
    const Pose pose = EnMotif(Placer(longueur, fermee, tiret, blanc, couverts), longueur, fermee);
    const Motif plein{0, pose.motif.part}; // the dash run on: drawn whole, a hidden line
    if (pose.debut > 0)
        c.tracer(a, a + pose.debut, plein, a);
    c.tracer(a + pose.debut, a + pose.fin, pose.motif, a + pose.origine);
    if (pose.fin < longueur)
        c.tracer(a + pose.fin, b, plein, a);
}

// The hidden runs cut where a visible line crosses them (over the visible line's
// width), each piece dashed on its own, as the views dash them.
void TracerCaches(const std::vector<CheminCache>& caches, const std::vector<Trait>& vus, float demiLargeur, float tiret,
                  float blanc)
{
    // The lines near which a gap is not seen: the visible ones and the other hidden runs.
    std::vector<Dessins::Polyligne> lignes;
    for (const Trait& v : vus)
        lignes.push_back({{v.a.x, v.a.y}, {v.b.x, v.b.y}});
    const size_t premiereCachee = lignes.size();
    for (const CheminCache& c : caches)
        lignes.push_back(Extrait(c, c.debut, c.fin));
    for (size_t i = 0; i < caches.size(); ++i) {
        const CheminCache& c = caches[i];
        std::vector<Dessins::Polyligne> autres = lignes;
        autres.erase(autres.begin() + std::ptrdiff_t(premiereCachee + i));
        std::vector<std::pair<float, float>> coupes;
        for (size_t k = 1; k < c.jalons.size(); ++k) {
            const auto& [sa, a] = c.jalons[k - 1];
            const auto& [sb, b] = c.jalons[k];
            for (const Trait& v : vus) {
                float u = 0;
                if (Croisement(a, b, v.a, v.b, u)) {
                    const float s = sa + u * (sb - sa);
                    coupes.push_back({s - demiLargeur, s + demiLargeur});
                }
            }
        }
        std::sort(coupes.begin(), coupes.end());
        float debut = c.debut;
        auto morceau = [&](float a, float b, bool entier) {
            if (b - a >= 0.5f)
                TracerMorceau(c, a, b, entier && c.fermee, autres, tiret, blanc);
        };
        for (const auto& [a, b] : coupes) {
            morceau(debut, std::min(a, c.fin), false);
            debut = std::max(debut, b);
        }
        morceau(debut, c.fin, coupes.empty());
    }
}

// The straight edges that fall on one line of the screen, as intervals of it
// (debut < fin), in order along it.
struct SegmentEcran {
    PointEcran p, q;
    float debut, fin;
};
using DroiteEcran = std::shared_ptr<std::vector<SegmentEcran>>;

std::vector<DroiteEcran> DroitesDeLEcran(const std::vector<const LigneEcran*>& droites)
{
    std::vector<DroiteEcran> resultat;
    std::vector<bool> faite(droites.size(), false);
    for (size_t a = 0; a < droites.size(); ++a) {
        if (faite[a])
            continue;
        const LigneEcran& base = *droites[a];
        const float lg = Distance(base[0], base[1]);
        const float ux = (base[1].x - base[0].x) / lg, uy = (base[1].y - base[0].y) / lg;
        auto abscisse = [&](const PointEcran& p) { return (p.x - base[0].x) * ux + (p.y - base[0].y) * uy; };
        auto ecart = [&](const PointEcran& p) { return std::abs(-(p.x - base[0].x) * uy + (p.y - base[0].y) * ux); };
        auto segments = std::make_shared<std::vector<SegmentEcran>>();
        for (size_t b = a; b < droites.size(); ++b) {
            const LigneEcran& l = *droites[b];
            if (faite[b] || ecart(l[0]) > 0.5f || ecart(l[1]) > 0.5f)
                continue;
            faite[b] = true;
            const bool sens = abscisse(l[0]) <= abscisse(l[1]);
            const PointEcran& p = sens ? l[0] : l[1];
            const PointEcran& q = sens ? l[1] : l[0];
            segments->push_back({p, q, abscisse(p), abscisse(q)});
        }
        std::sort(segments->begin(), segments->end(),
                  [](const SegmentEcran& m, const SegmentEcran& n) { return m.debut < n.debut; });
        resultat.push_back(segments);
    }
    return resultat;
}

PointEcran SurSegment(const SegmentEcran& s, float t)
{
    return Entre(s.p, s.q, s.fin > s.debut ? (t - s.debut) / (s.fin - s.debut) : 0);
}

// The edges [m, n) of a screen line that overlap or touch, one line from `debut` to
// `fin`: along it the nearest edge is what a pupil sees, hidden where a face is before
// it; its visible runs drawn, its hidden ones kept, every edge of a stretch dashed alike.
void AjouterTroncon(const DroiteEcran& segments, size_t m, size_t n, float debut, float fin, const Occultation& faces,
                    std::vector<Trait>& traits, std::vector<CheminCache>& caches)
{
    auto proche = [&segments, m, n](float t, bool& trouve) {
        PointEcran p;
        trouve = false;
        for (size_t k = m; k < n; ++k) {
            const SegmentEcran& g = (*segments)[k];
            if (t >= g.debut - 0.01f && t <= g.fin + 0.01f) {
                const PointEcran q = SurSegment(g, std::clamp(t, g.debut, g.fin));
                if (!trouve || q.z < p.z)
                    p = q;
                trouve = true;
            }
        }
        return p;
    };
    const std::vector<Morceau> morceaux = Morceaux(fin - debut, [&](float s) {
        bool trouve = false;
        const PointEcran p = proche(debut + s, trouve);
        return trouve && faces.Cache(p.x, p.y, p.z);
    });
    auto tracer = [segments, m, n, &traits](float a0, float a1, const Motif& motif, float origine) {
        auto pas = [&](float t) { return motif.periode > 0 ? (t - origine) / motif.periode : 0; };
        for (size_t k = m; k < n; ++k) {
            const SegmentEcran& g = (*segments)[k];
            const float t0 = std::max(a0, g.debut), t1 = std::min(a1, g.fin);
            if (t1 - t0 > 1e-3f)
                traits.push_back({SurSegment(g, t0), SurSegment(g, t1), pas(t0), pas(t1), motif.part});
        }
    };
    for (const Morceau& x : morceaux) {
        const float a0 = debut + x.debut, a1 = debut + x.fin;
        if (!x.cache) {
            tracer(a0, a1, Motif{}, 0);
            continue;
        }
        bool trouve = false;
        CheminCache c{a0, a1, false, {}, tracer};
        c.jalons = {{a0, proche(a0, trouve)}, {a1, proche(a1, trouve)}};
        caches.push_back(std::move(c));
    }
}

// A screen line's edges, run by run of those that overlap or touch.
void AjouterDroite(const DroiteEcran& segments, const Occultation& faces, std::vector<Trait>& traits,
                   std::vector<CheminCache>& caches)
{
    for (size_t m = 0; m < segments->size();) {
        size_t n = m + 1;
        float fin = (*segments)[m].fin;
        while (n < segments->size() && (*segments)[n].debut <= fin + 0.5f)
            fin = std::max(fin, (*segments)[n++].fin);
        AjouterTroncon(segments, m, n, (*segments)[m].debut, fin, faces, traits, caches);
        m = n;
    }
}

} // namespace

std::vector<Trait> TraitsCaches(const std::vector<LigneEcran>& lignes, float tiret, float blanc,
                                const Occultation& faces)
{
    std::vector<Trait> traits;
    std::vector<CheminCache> caches;
    std::vector<const LigneEcran*> droites;
    for (const LigneEcran& l : lignes) {
        if (l.size() == 2 && Distance(l[0], l[1]) > 0.5f)
            droites.push_back(&l);
        else if (l.size() > 2)
            AjouterCourbe(l, faces, traits, caches);
    }
    for (const DroiteEcran& d : DroitesDeLEcran(droites))
        AjouterDroite(d, faces, traits, caches);
    // The visible pieces so far are what cuts the hidden ones.
    const std::vector<Trait> vus = traits;
    TracerCaches(caches, vus, 1, tiret, blanc);
    return traits;
}

} // namespace Ecran3D
