// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace Dessins {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DeuxPi = 2 * Pi;
constexpr double TolPosition = 1e-4; // mm: two lines closer than this are one
constexpr double TolAngle = 1e-6;    // rad
constexpr double LongueurMin = 1e-2; // mm: shorter leftovers are noise of the removal

using Intervalle = std::pair<double, double>;

// Sorted, overlapping or touching intervals joined.
std::vector<Intervalle> Reunir(std::vector<Intervalle> v)
{
    std::sort(v.begin(), v.end());
    std::vector<Intervalle> r;
    for (const auto& i : v) {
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

// A centre line that lies for the most part on an edge is left out whole (what would
// stay of it, past the edge's ends, reads as the edge drawn too long); another loses
// only what an edge covers.
std::vector<Intervalle> SansAxesSurAretes(const std::vector<Intervalle>& axes, const std::vector<Intervalle>& aretes)
{
    std::vector<Intervalle> r;
    for (const Intervalle& axe : axes) {
        const std::vector<Intervalle> reste = Soustraire({axe}, aretes, LongueurMin);
        double libre = 0;
        for (const auto& [a, b] : reste)
            libre += b - a;
        if (libre > (axe.second - axe.first) / 2)
            r.insert(r.end(), reste.begin(), reste.end());
    }
    return r;
}

// Groups items whose keys agree within the tolerances, so that values a rounding apart
// fall in one group: two items go together when all their keys do, whatever lies
// between them in the keys' order (a circle of another radius about the same centre,
// a line of another offset at the same angle), and groups join through their items.
// The groups come in the keys' order of their first items.
template <class Element, class Cle>
std::vector<std::vector<Element>> Grouper(std::vector<Element> v, Cle cle, const std::vector<double>& tol)
{
    std::vector<std::vector<double>> cles;
    for (const auto& e : v)
        cles.push_back(cle(e));
    std::vector<size_t> ordre(v.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = i;
    std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) { return cles[a] < cles[b]; });
    std::vector<size_t> groupe(v.size());
    for (size_t i = 0; i < groupe.size(); ++i)
        groupe[i] = i;
    auto racine = [&](size_t i) {
        while (groupe[i] != i)
            i = groupe[i] = groupe[groupe[i]];
        return i;
    };
    // Sorted by the first key, an item's partners lie within its tolerance before it.
    for (size_t j = 1; j < ordre.size(); ++j)
        for (size_t i = j; i-- > 0 && cles[ordre[j]][0] - cles[ordre[i]][0] <= tol[0];) {
            bool meme = true;
            for (size_t k = 1; meme && k < tol.size(); ++k)
                meme = std::abs(cles[ordre[j]][k] - cles[ordre[i]][k]) <= tol[k];
            if (meme)
                groupe[racine(ordre[j])] = racine(ordre[i]);
        }
    std::vector<std::vector<Element>> groupes;
    std::vector<size_t> place(v.size(), size_t(-1));
    for (const size_t i : ordre) {
        const size_t r = racine(i);
        if (place[r] == size_t(-1)) {
            place[r] = groupes.size();
            groupes.emplace_back();
        }
        groupes[place[r]].push_back(v[i]);
    }
    return groupes;
}

// A segment on its supporting line: direction angle in [0, pi), signed offset of the
// line from the origin, interval of abscissae along the direction.
enum class Genre { Vu, Cache, Axe };

struct SurDroite {
    double angle, decalage;
    Intervalle intervalle;
    Genre genre;
};

SurDroite SurSaDroite(const Segment& s, Genre genre)
{
    double angle = std::atan2(s.y2 - s.y1, s.x2 - s.x1);
    if (angle < 0)
        angle += Pi;
    if (angle >= Pi - TolAngle)
        angle -= Pi;
    const double dx = std::cos(angle), dy = std::sin(angle);
    const double decalage = -dy * s.x1 + dx * s.y1;
    double t1 = dx * s.x1 + dy * s.y1, t2 = dx * s.x2 + dy * s.y2;
    if (t1 > t2)
        std::swap(t1, t2);
    return {angle, decalage, {t1, t2}, genre};
}

void NormaliserSegments(const Trace& brut, Trace& net)
{
    std::vector<SurDroite> tous;
    for (const auto& s : brut.vus)
        tous.push_back(SurSaDroite(s, Genre::Vu));
    for (const auto& s : brut.caches)
        tous.push_back(SurSaDroite(s, Genre::Cache));
    for (const auto& s : brut.axes)
        tous.push_back(SurSaDroite(s, Genre::Axe));
    auto cle = [](const SurDroite& d) { return std::vector<double>{d.angle, d.decalage}; };
    for (const auto& groupe : Grouper(tous, cle, {TolAngle, TolPosition})) {
        std::vector<Intervalle> vus, caches, axes;
        for (const auto& d : groupe)
            (d.genre == Genre::Vu ? vus : d.genre == Genre::Cache ? caches : axes).push_back(d.intervalle);
        vus = Reunir(vus);
        caches = Soustraire(Reunir(caches), vus, LongueurMin);
        // An edge, seen or hidden, is drawn in place of a centre line that falls on it.
        std::vector<Intervalle> aretes = vus;
        aretes.insert(aretes.end(), caches.begin(), caches.end());
        axes = SansAxesSurAretes(Reunir(axes), Reunir(aretes));
        const double angle = groupe.front().angle, decalage = groupe.front().decalage;
        const double dx = std::cos(angle), dy = std::sin(angle);
        auto poser = [&](const std::vector<Intervalle>& v, std::vector<Segment>& sortie) {
            for (const auto& [t1, t2] : v) {
                if (t2 - t1 <= LongueurMin)
                    continue;
                sortie.push_back({t1 * dx - decalage * dy, t1 * dy + decalage * dx, t2 * dx - decalage * dy,
                                  t2 * dy + decalage * dx});
            }
        };
        poser(vus, net.vus);
        poser(caches, net.caches);
        poser(axes, net.axes);
    }
}

struct SurCercle {
    double cx, cy, r;
    Intervalle angles; // debut in [0, 2 pi), fin > debut
    bool visible;
};

// Circular intervals as pieces of [0, 2 pi].
std::vector<Intervalle> Deplier(const std::vector<Intervalle>& v)
{
    std::vector<Intervalle> r;
    for (auto [a, b] : v) {
        if (b - a >= DeuxPi - TolAngle)
            return {{0, DeuxPi}};
        if (b <= DeuxPi) {
            r.push_back({a, b});
        } else {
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
        if (debut < 0)
            debut += DeuxPi;
        tous.push_back({a.cx, a.cy, a.r, {debut, debut + (a.fin - a.debut)}, visible});
    };
    for (const auto& a : brut.arcsVus)
        ajouter(a, true);
    for (const auto& a : brut.arcsCaches)
        ajouter(a, false);
    auto cle = [](const SurCercle& c) { return std::vector<double>{c.cx, c.cy, c.r}; };
    for (const auto& groupe : Grouper(tous, cle, {TolPosition, TolPosition, TolPosition})) {
        std::vector<Intervalle> vus, caches;
        for (const auto& c : groupe)
            (c.visible ? vus : caches).push_back(c.angles);
        vus = Deplier(vus);
        const double r = groupe.front().r;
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
    double xmin = std::numeric_limits<double>::max(), ymin = xmin;
    double xmax = -xmin, ymax = -xmin;
    void ajouter(double x, double y)
    {
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
};

// The arc's ends and the quadrant points it passes.
void AjouterArc(Boite& b, const Arc& a)
{
    b.ajouter(a.cx + a.r * std::cos(a.debut), a.cy + a.r * std::sin(a.debut));
    b.ajouter(a.cx + a.r * std::cos(a.fin), a.cy + a.r * std::sin(a.fin));
    for (int k = 0; k < 8; ++k) {
        const double angle = k * Pi / 2;
        if (angle > a.debut && angle < a.fin)
            b.ajouter(a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle));
    }
}

double Arrondi(double v)
{
    const double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r; // no negative zero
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
    if (t.EstVide()) {
        t.axes.clear(); // a centre line alone is no drawing
        return;
    }
    for (auto* liste : {&t.vus, &t.caches, &t.axes}) {
        for (auto& s : *liste) {
            s = {Arrondi(s.x1 - b.xmin), Arrondi(s.y1 - b.ymin), Arrondi(s.x2 - b.xmin), Arrondi(s.y2 - b.ymin)};
            if (std::tie(s.x2, s.y2) < std::tie(s.x1, s.y1))
                s = {s.x2, s.y2, s.x1, s.y1};
        }
        std::sort(liste->begin(), liste->end());
    }
    for (auto* liste : {&t.arcsVus, &t.arcsCaches}) {
        for (auto& a : *liste)
            a = {Arrondi(a.cx - b.xmin), Arrondi(a.cy - b.ymin), Arrondi(a.r), std::round(a.debut * 1e6) / 1e6,
                 std::round(a.fin * 1e6) / 1e6};
        std::sort(liste->begin(), liste->end());
    }
    t.largeur = Arrondi(b.xmax - b.xmin);
    t.hauteur = Arrondi(b.ymax - b.ymin);
}

double Distance(const Point& a, const Point& b) { return std::hypot(b.first - a.first, b.second - a.second); }

// The direction leaving a polyline at one of its ends, as a unit vector.
Point Sortie(const Polyligne& l, bool fin)
{
    const Point& a = fin ? l[l.size() - 2] : l[1];
    const Point& b = fin ? l.back() : l.front();
    const double d = std::max(Distance(a, b), 1e-12);
    return {(b.first - a.first) / d, (b.second - a.second) / d};
}

std::vector<Polyligne> Morceaux(const std::vector<Segment>& segments, const std::vector<Arc>& arcs, double pas)
{
    std::vector<Polyligne> morceaux;
    for (const Segment& s : segments)
        morceaux.push_back({{s.x1, s.y1}, {s.x2, s.y2}});
    for (const Arc& a : arcs) {
        const int n = std::max(4, int(std::ceil((a.fin - a.debut) * a.r / pas)));
        Polyligne l;
        for (int i = 0; i <= n; ++i) {
            const double t = a.debut + (a.fin - a.debut) * i / n;
            l.push_back({a.cx + a.r * std::cos(t), a.cy + a.r * std::sin(t)});
        }
        morceaux.push_back(l);
    }
    return morceaux;
}

// The part of a polyline between two arc lengths from its start.
Polyligne Extraire(const Polyligne& l, double debut, double fin)
{
    Polyligne r;
    double cumul = 0;
    for (size_t i = 1; i < l.size() && cumul < fin; ++i) {
        const double d = Distance(l[i - 1], l[i]);
        const double a = cumul, b = cumul + d;
        cumul = b;
        if (b < debut || d <= 0)
            continue;
        auto point = [&](double s) {
            const double t = std::clamp((s - a) / d, 0.0, 1.0);
            return Point{l[i - 1].first + t * (l[i].first - l[i - 1].first),
                         l[i - 1].second + t * (l[i].second - l[i - 1].second)};
        };
        if (r.empty())
            r.push_back(point(std::max(debut, a)));
        r.push_back(point(std::min(fin, b)));
    }
    if (r.size() == 1)
        r.push_back(r.front());
    return r;
}

bool Fermee(const Polyligne& l)
{
    return l.size() > 2 && Distance(l.front(), l.back()) <= 1e-9 * std::max(1.0, Longueur(l));
}

} // namespace

double Longueur(const Polyligne& ligne)
{
    double l = 0;
    for (size_t i = 1; i < ligne.size(); ++i)
        l += Distance(ligne[i - 1], ligne[i]);
    return l;
}

std::vector<Polyligne> Chainer(const std::vector<Segment>& segments, const std::vector<Arc>& arcs, double pas)
{
    return Joindre(Morceaux(segments, arcs, pas));
}

Lignes CompterLignes(const Trace& trace)
{
    // Arcs sampled every millimetre: enough for Joindre to see how they run on.
    constexpr double Pas = 1.0;
    return {int(Chainer(trace.vus, trace.arcsVus, Pas).size()),
            int(Chainer(trace.caches, trace.arcsCaches, Pas).size())};
}

std::vector<Polyligne> Joindre(const std::vector<Polyligne>& morceaux)
{
    const int n = int(morceaux.size());
    const double tol = 2e-3; // two values rounded to a micrometre apart are one point
    const double cosTournant = std::cos(20 * Pi / 180);
    // voisin[i][bout]: 2 j + bout of j when piece i runs on smoothly into piece j there.
    std::vector<std::array<int, 2>> voisin(n, {-1, -1});
    for (int i = 0; i < n; ++i)
        for (int b = 0; b < 2 && morceaux[i].size() >= 2; ++b) {
            const Point& p = b ? morceaux[i].back() : morceaux[i].front();
            std::vector<int> touches;
            for (int j = 0; j < n; ++j)
                for (int c = 0; c < 2; ++c)
                    if ((j != i || c != b) && Distance(p, c ? morceaux[j].back() : morceaux[j].front()) <= tol)
                        touches.push_back(2 * j + c);
            if (touches.size() != 1 || touches[0] / 2 == i || morceaux[touches[0] / 2].size() < 2)
                continue; // a corner of three lines, or a loop
            const Point u = Sortie(morceaux[i], b), v = Sortie(morceaux[touches[0] / 2], touches[0] % 2);
            if (-(u.first * v.first + u.second * v.second) >= cosTournant)
                voisin[i][b] = touches[0];
        }
    std::vector<Polyligne> lignes;
    std::vector<bool> pris(n, false);
    for (int i = 0; i < n; ++i) {
        if (pris[i])
            continue;
        // Back to the chain's first piece, entered by its free end `entree`.
        int premier = i, entree = 0, pasFaits = 0;
        for (int v = voisin[i][0]; v >= 0 && v / 2 != i && ++pasFaits <= n; v = voisin[v / 2][1 - v % 2]) {
            premier = v / 2;
            entree = 1 - v % 2;
            if (pris[premier])
                break;
        }
        if (pris[premier])
            premier = i, entree = 0;
        Polyligne chaine;
        for (int p = premier, e = entree; p >= 0 && !pris[p];) {
            pris[p] = true;
            Polyligne q = morceaux[p];
            if (e == 1)
                std::reverse(q.begin(), q.end());
            chaine.insert(chaine.end(), q.begin() + (chaine.empty() ? 0 : 1), q.end());
            const int v = voisin[p][1 - e];
            p = v < 0 ? -1 : v / 2;
            e = v < 0 ? 0 : v % 2;
        }
        lignes.push_back(chaine);
    }
    return lignes;
}

namespace {

// The dashes of a line `l` long as intervals of its length (see Tirets).
std::vector<Intervalle> Motif(double l, bool fermee, double tiret, double blanc)
{
    std::vector<Intervalle> motif;
    if (fermee) {
        // A closed line: as many gaps as dashes, the join falling in a gap; on a small
        // circle the gap keeps its length while it can, the dash shortens.
        const int n = std::max(2, int(std::lround(l / (tiret + blanc))));
        const double pas = l / n;
        const double t = pas - std::max(pas * blanc / (tiret + blanc), std::min(blanc, pas / 2));
        for (int i = 0; i < n; ++i)
            motif.push_back({i * pas, i * pas + t});
        return motif;
    }
    const int n = std::max(2, int(std::lround((l + blanc) / (tiret + blanc))));
    if (l < 2 * tiret + blanc) {
        // A short line: two dashes, the gap whole while the dashes stay as long as it,
        // the dashes shortened as a draughtsman does.
        const double b = std::min(blanc, l / 3), t = (l - b) / 2;
        return {{0, t}, {t + b, l}};
    }
    const double k = l / (n * tiret + (n - 1) * blanc);
    for (int i = 0; i < n; ++i)
        motif.push_back({i * k * (tiret + blanc), i * k * (tiret + blanc) + k * tiret});
    return motif;
}

// Whether the middle of the gap from `debut` to `fin` falls off the stretches
// `couverts`, where other lines pass.
bool BlancLibre(double debut, double fin, const std::vector<Intervalle>& couverts)
{
    const double milieu = (debut + fin) / 2;
    return std::none_of(couverts.begin(), couverts.end(),
                        [&](const Intervalle& c) { return c.first <= milieu && milieu <= c.second; });
}

// The dashes of an open line moved along it, all together, by the least that puts the
// middle of a gap off the stretches `couverts` (the first dash longer, the last
// shorter, or the other way, each kept two thirds of a gap long at least); as they
// are when a gap is clear already, or when no such move exists.
std::vector<Intervalle> Degager(std::vector<Intervalle> motif, double blanc, const std::vector<Intervalle>& couverts)
{
    const size_t n = motif.size();
    if (n < 2 || couverts.empty())
        return motif;
    auto libre = [&](size_t i, double decalage) {
        return BlancLibre(motif[i].second + decalage, motif[i + 1].first + decalage, couverts);
    };
    for (size_t i = 0; i + 1 < n; ++i)
        if (libre(i, 0))
            return motif;
    const double court = 2 * blanc / 3; // the shortest a dash may become
    const double premier = motif[0].second - motif[0].first, dernier = motif[n - 1].second - motif[n - 1].first;
    const double bas = -(premier - std::min(court, premier)), haut = dernier - std::min(court, dernier);
    bool trouve = false;
    double meilleur = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const double milieu = (motif[i].second + motif[i + 1].first) / 2;
        for (const Intervalle& c : couverts)
            // The gap's middle just past the stretch, or just before it.
            for (const double decalage : {c.second - milieu + 1e-9, c.first - milieu - 1e-9})
                if (decalage >= bas && decalage <= haut && libre(i, decalage)
                    && (!trouve || std::abs(decalage) < std::abs(meilleur)
                        || (std::abs(decalage) == std::abs(meilleur) && decalage > meilleur))) {
                    trouve = true;
                    meilleur = decalage;
                }
    }
    if (!trouve)
        return motif;
    motif[0].second += meilleur;
    for (size_t i = 1; i + 1 < n; ++i)
        motif[i].first += meilleur, motif[i].second += meilleur;
    motif[n - 1].first += meilleur;
    return motif;
}

// The dashes of a line as intervals of its length, moved where that clears a gap of
// the stretches `couverts` (see Tirets), and whether one gap is clear.
std::vector<Intervalle> MotifDegage(const Polyligne& ligne, double tiret, double blanc,
                                    const std::vector<Intervalle>& couverts, bool& blancPropre)
{
    return PlacerTirets(Longueur(ligne), Fermee(ligne), tiret, blanc, couverts, blancPropre);
}

} // namespace

std::vector<std::pair<double, double>> PlacerTirets(double longueur, bool fermee, double tiret, double blanc,
                                                    const std::vector<std::pair<double, double>>& couverts,
                                                    bool& blancPropre)
{
    const double l = longueur;
    std::vector<Intervalle> motif = Motif(l, fermee, tiret, blanc);
    if (!fermee)
        motif = Degager(motif, blanc, couverts);
    blancPropre = false;
    for (size_t i = 0; i + 1 < motif.size() && !blancPropre; ++i)
        blancPropre = BlancLibre(motif[i].second, motif[i + 1].first, couverts);
    // A closed line's last gap runs over the join: its middle maybe a turn further on.
    if (fermee && !blancPropre && !motif.empty()) {
        double milieu = (motif.back().second + motif.front().first + l) / 2;
        if (milieu > l)
            milieu -= l;
        blancPropre = BlancLibre(milieu, milieu, couverts);
    }
    return motif;
}

double PresDUnBlanc(double l, bool fermee, double tiret, double blanc, double fin)
{
    const std::vector<Intervalle> motif = Motif(l, fermee, tiret, blanc);
    const double b = motif.size() >= 2 ? motif[1].first - motif[0].second : blanc;
    return std::min(b / 2, 1.5 * fin);
}

std::vector<Polyligne> Tirets(const Polyligne& ligne, double tiret, double blanc)
{
    return Tirets(ligne, tiret, blanc, {});
}

std::vector<Polyligne> Tirets(const Polyligne& ligne, double tiret, double blanc,
                              const std::vector<std::pair<double, double>>& croisements)
{
    bool propre = false;
    std::vector<Polyligne> tirets;
    for (const auto& [debut, fin] : MotifDegage(ligne, tiret, blanc, croisements, propre))
        tirets.push_back(Extraire(ligne, debut, fin));
    return tirets;
}

std::vector<std::pair<double, double>> Croisements(const Polyligne& ligne, const std::vector<Polyligne>& obstacles,
                                                   double demiLargeur, double leLong)
{
    std::vector<Intervalle> couverts;
    Boite cadre;
    for (const Point& q : ligne)
        cadre.ajouter(q.first, q.second);
    const double portee = std::max(demiLargeur, leLong);
    for (const Polyligne& o : obstacles) {
        Boite bo;
        for (const Point& q : o)
            bo.ajouter(q.first, q.second);
        if (bo.xmin > cadre.xmax + portee || bo.xmax < cadre.xmin - portee || bo.ymin > cadre.ymax + portee
            || bo.ymax < cadre.ymin - portee)
            continue;
        double cumul = 0;
        for (size_t i = 1; i < ligne.size(); ++i) {
            const Point &a = ligne[i - 1], &b = ligne[i];
            const double ux = b.first - a.first, uy = b.second - a.second, d = std::hypot(ux, uy);
            for (size_t j = 1; j < o.size() && d > 0; ++j) {
                const Point &c = o[j - 1], &e = o[j];
                const double vx = e.first - c.first, vy = e.second - c.second;
                const double det = ux * vy - uy * vx, dv = std::hypot(vx, vy);
                const double sinus = dv > 0 ? std::abs(det) / (d * dv) : 0;
                const double wx = c.first - a.first, wy = c.second - a.second;
                if (sinus < 0.05) {
                    // Parallel: what lay on the line was taken off it before; one that
                    // runs along it closer than `leLong` covers it beside itself.
                    if (leLong <= 0 || dv <= 0)
                        continue;
                    const double ecart = std::abs(wx * uy - wy * ux) / d;
                    if (ecart > leLong)
                        continue;
                    double s1 = (wx * ux + wy * uy) / d,
                           s2 = ((e.first - a.first) * ux + (e.second - a.second) * uy) / d;
                    if (s1 > s2)
                        std::swap(s1, s2);
                    s1 = std::max(s1, 0.0), s2 = std::min(s2, d);
                    if (s2 > s1)
                        couverts.push_back({cumul + s1, cumul + s2});
                    continue;
                }
                const double s = (wx * vy - wy * vx) / det, u = (wx * uy - wy * ux) / det;
                if (s < 0 || s > 1 || u < 0 || u > 1)
                    continue;
                const double ici = cumul + s * d, large = std::min(demiLargeur / sinus, 3 * demiLargeur);
                couverts.push_back({ici - large, ici + large});
            }
            cumul += d;
        }
    }
    return couverts;
}

std::vector<std::pair<double, double>> Abords(const Polyligne& ligne, const std::vector<Polyligne>& obstacles,
                                              double pres)
{
    std::vector<Intervalle> couverts;
    Boite cadre;
    for (const Point& q : ligne)
        cadre.ajouter(q.first, q.second);
    for (const Polyligne& o : obstacles) {
        Boite bo;
        for (const Point& q : o)
            bo.ajouter(q.first, q.second);
        if (bo.xmin > cadre.xmax + pres || bo.xmax < cadre.xmin - pres || bo.ymin > cadre.ymax + pres
            || bo.ymax < cadre.ymin - pres)
            continue;
        double cumul = 0;
        for (size_t i = 1; i < ligne.size(); ++i) {
            const Point& a = ligne[i - 1];
            const double dx = ligne[i].first - a.first, dy = ligne[i].second - a.second, d = std::hypot(dx, dy);
            if (d <= 0)
                continue;
            const double ux = dx / d, uy = dy / d;
            auto garder = [&](double debut, double fin) {
                debut = std::max(debut, 0.0), fin = std::min(fin, d);
                if (fin > debut)
                    couverts.push_back({cumul + debut, cumul + fin});
            };
            for (size_t j = 1; j < o.size(); ++j) {
                const Point &c = o[j - 1], &e = o[j];
                // Within `pres` of either end of the obstacle's segment...
                for (const Point& q : {c, e}) {
                    const double wx = q.first - a.first, wy = q.second - a.second;
                    const double le = wx * ux + wy * uy, travers = wx * uy - wy * ux;
                    if (std::abs(travers) <= pres) {
                        const double w = std::sqrt(pres * pres - travers * travers);
                        garder(le - w, le + w);
                    }
                }
                // ... or of a point between them: beside it and near its line.
                const double vx = e.first - c.first, vy = e.second - c.second, dv = std::hypot(vx, vy);
                if (dv <= 0)
                    continue;
                const double ex = vx / dv, ey = vy / dv;
                double bas = 0, haut = d;
                auto borner = [&](double debut, double pente, double min, double max) {
                    if (std::abs(pente) < 1e-12) {
                        if (debut < min || debut > max)
                            haut = -1;
                        return;
                    }
                    double t0 = (min - debut) / pente, t1 = (max - debut) / pente;
                    if (t0 > t1)
                        std::swap(t0, t1);
                    bas = std::max(bas, t0), haut = std::min(haut, t1);
                };
                const double wx = a.first - c.first, wy = a.second - c.second;
                borner(wx * ex + wy * ey, ux * ex + uy * ey, 0, dv);
                borner(wx * -ey + wy * ex, ux * -ey + uy * ex, -pres, pres);
                garder(bas, haut);
            }
            cumul += d;
        }
    }
    return couverts;
}

std::vector<Polyligne> CouperAuxCroisements(const Polyligne& ligne, const std::vector<Polyligne>& obstacles,
                                            double demiLargeur, double leLong)
{
    const double l = Longueur(ligne);
    if (ligne.size() < 2 || l <= 0)
        return {};
    // Where along the line an obstacle crosses it, and over what length it covers it.
    const std::vector<Intervalle> couverts = Croisements(ligne, obstacles, demiLargeur, leLong);
    if (couverts.empty())
        return {ligne};
    std::vector<Intervalle> restes = Soustraire({{0, l}}, Reunir(couverts), demiLargeur);
    std::vector<Polyligne> morceaux;
    for (const auto& [debut, fin] : restes)
        morceaux.push_back(Extraire(ligne, debut, fin));
    // A closed line cut somewhere: its pieces at either side of the join are one.
    if (Fermee(ligne) && morceaux.size() >= 2 && restes.front().first <= 0 && restes.back().second >= l) {
        morceaux.back().insert(morceaux.back().end(), morceaux.front().begin() + 1, morceaux.front().end());
        morceaux.erase(morceaux.begin());
    }
    return morceaux;
}

std::vector<Polyligne> TraitsMixtes(const Polyligne& ligne, double long_, double longMin, double court, double blanc)
{
    const double l = Longueur(ligne), motif = 2 * blanc + court;
    int meilleur = 1;
    double score = std::numeric_limits<double>::max();
    for (int n = 2; (n - 1) * motif + n * longMin <= l; ++n) {
        const double lg = (l - (n - 1) * motif) / n;
        const double s = std::abs(lg - long_) + (n % 2 == 0 ? long_ / 4 : 0); // odd: a long dash in the middle
        if (s < score)
            score = s, meilleur = n;
    }
    if (meilleur == 1)
        return {ligne};
    const double lg = (l - (meilleur - 1) * motif) / meilleur;
    std::vector<Polyligne> traits;
    for (int i = 0; i < meilleur; ++i) {
        const double debut = i * (lg + motif);
        traits.push_back(Extraire(ligne, debut, debut + lg));
        if (i + 1 < meilleur)
            traits.push_back(Extraire(ligne, debut + lg + blanc, debut + lg + blanc + court));
    }
    return traits;
}

Polyligne SurLesCentres(Polyligne ligne)
{
    if (ligne.size() != 2)
        return ligne;
    const double dx = ligne[1].first - ligne[0].first, dy = ligne[1].second - ligne[0].second;
    if (std::abs(std::abs(dx) - std::abs(dy)) > 1e-6 * (std::abs(dx) + std::abs(dy)) || dx == 0)
        return ligne;
    // Pixel centres lie at half units: on them x - y (or x + y) is a whole number.
    const double c = dx * dy > 0 ? ligne[0].first - ligne[0].second : ligne[0].first + ligne[0].second;
    const double decalage = std::round(c) - c;
    for (Point& q : ligne)
        q.first += decalage;
    return ligne;
}

std::vector<Polyligne> SurLesCentres(const std::vector<Polyligne>& lignes)
{
    std::vector<Polyligne> r;
    for (const Polyligne& l : lignes)
        r.push_back(SurLesCentres(l));
    return r;
}

namespace {

// A perspective's short hidden pieces: the sheets' pattern scaled down by tenths, as
// far as half (dashes of 6 thin widths), its gaps never under 1.5 thin widths (at
// the normal resolution, one white pixel at least whatever the line's place).
constexpr double EchelleMinimumTirets = 0.5, BlancMinimumCache = 1.5;

// Whether a gap of the dashes `motif` on a line `l` long, at least `plusCourt` long,
// has its middle clear of the stretches `couverts` (a closed line's last gap runs
// over its join).
bool BlancLisible(const std::vector<Intervalle>& motif, double l, bool fermee, double plusCourt,
                  const std::vector<Intervalle>& couverts)
{
    for (size_t i = 0; i + 1 < motif.size(); ++i)
        if (motif[i + 1].first - motif[i].second >= plusCourt - 1e-9
            && BlancLibre(motif[i].second, motif[i + 1].first, couverts))
            return true;
    if (!fermee || motif.empty() || motif.front().first + l - motif.back().second < plusCourt - 1e-9)
        return false;
    double milieu = (motif.back().second + motif.front().first + l) / 2;
    if (milieu > l)
        milieu -= l;
    return BlancLibre(milieu, milieu, couverts);
}

std::vector<LigneCachee> Decouper(const std::vector<Polyligne>& cachees, const std::vector<Polyligne>& vues,
                                  double trait, const std::vector<Polyligne>& axes, bool perspective)
{
    const double fin = trait / 2;
    // A hidden line that runs within a pixel (half a visible line's width) of a visible
    // one is lost in it there: closer than that, its centre line to the visible one's.
    const double confondue = trait / 2 + fin / 2 + trait / 2;
    const std::vector<Polyligne> centrees = SurLesCentres(cachees), axesCentres = SurLesCentres(axes);
    const std::vector<Polyligne> centreesVues = perspective ? SurLesCentres(vues) : std::vector<Polyligne>{};
    std::vector<LigneCachee> lignes;
    for (size_t i = 0; i < centrees.size(); ++i) {
        // The other lines near which a gap is not seen: the visible ones, the other
        // hidden ones, the centre lines.
        std::vector<Polyligne> autres = axesCentres;
        // In a perspective, the visible lines as painted, those at 45 degrees on the
        // pixel centres (the views keep the lines as given, as their proof reads them).
        const std::vector<Polyligne>& vuesPeintes = perspective ? centreesVues : vues;
        autres.insert(autres.end(), vuesPeintes.begin(), vuesPeintes.end());
        for (size_t j = 0; j < centrees.size(); ++j)
            if (j != i)
                autres.push_back(centrees[j]);
        for (const Polyligne& morceau : CouperAuxCroisements(centrees[i], vues, fin, confondue)) {
            const double l = Longueur(morceau);
            const bool fermee = Fermee(morceau);
            // The sheets' pattern; in a perspective, scaled down as far as needed for a
            // readable gap of the piece's own, the piece left out when none is.
            LigneCachee ligne{morceau, {}, false};
            for (int dixiemes = 10; dixiemes >= (perspective ? int(EchelleMinimumTirets * 10) : 10); --dixiemes) {
                const double k = dixiemes / 10.0;
                const double tiret = TiretCache * fin * k;
                const double blanc = dixiemes == 10 ? BlancCache * fin
                                                    : std::max(BlancCache * fin * k, BlancMinimumCache * fin);
                const std::vector<Intervalle> couverts = Abords(morceau, autres,
                                                                PresDUnBlanc(l, fermee, tiret, blanc, fin));
                LigneCachee essai{morceau, {}, false, k};
                const std::vector<Intervalle> motif = MotifDegage(morceau, tiret, blanc, couverts, essai.blancPropre);
                for (const auto& [debut, bout] : motif)
                    essai.tirets.push_back(Extraire(morceau, debut, bout));
                if (dixiemes == 10)
                    ligne = essai;
                if (!perspective)
                    break;
                if (BlancLisible(motif, l, fermee, BlancMinimumCache * fin, couverts)) {
                    ligne = essai;
                    break;
                }
                if (dixiemes == int(EchelleMinimumTirets * 10))
                    ligne = {morceau, {}, false, 0};
            }
            lignes.push_back(ligne);
        }
    }
    return lignes;
}

} // namespace

std::vector<LigneCachee> DecouperCachees(const std::vector<Polyligne>& cachees, const std::vector<Polyligne>& vues,
                                         double trait, const std::vector<Polyligne>& axes)
{
    return Decouper(cachees, vues, trait, axes, false);
}

std::vector<LigneCachee> DecouperCacheesEnPerspective(const std::vector<Polyligne>& cachees,
                                                      const std::vector<Polyligne>& vues, double trait,
                                                      const std::vector<Polyligne>& axes)
{
    return Decouper(cachees, vues, trait, axes, true);
}

std::vector<Polyligne> MixtesDesAxes(const std::vector<Polyligne>& axes, double trait)
{
    const double fin = trait / 2;
    std::vector<Polyligne> mixtes;
    for (const Polyligne& axe : SurLesCentres(axes))
        for (const Polyligne& m :
             TraitsMixtes(axe, TraitLongAxe * fin, TraitLongMinAxe * fin, TraitCourtAxe * fin, BlancAxe * fin))
            mixtes.push_back(m);
    return mixtes;
}

Trace Normaliser(const Trace& brut)
{
    Trace net;
    NormaliserSegments(brut, net);
    NormaliserArcs(brut, net);
    Recaler(net);
    return net;
}

Trace ToutVu(const Trace& t)
{
    Trace r = t;
    r.vus.insert(r.vus.end(), t.caches.begin(), t.caches.end());
    r.arcsVus.insert(r.arcsVus.end(), t.arcsCaches.begin(), t.arcsCaches.end());
    r.caches.clear();
    r.arcsCaches.clear();
    return Normaliser(r);
}

Trace SansCachees(const Trace& t)
{
    Trace r = t;
    r.caches.clear();
    r.arcsCaches.clear();
    return Normaliser(r);
}

} // namespace Dessins
