// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Dessin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <tuple>

namespace Dessin {

namespace {

using Dessins::Arc;
using Dessins::PasGrille;
using Dessins::Segment;
using Dessins::Trace;
using Dessins::TypeTrait;

constexpr TypeTrait TypesDeTraits[] = {TypeTrait::Continu, TypeTrait::Cache, TypeTrait::Axe};
constexpr TypeTrait TypesDeCercles[] = {TypeTrait::Continu, TypeTrait::Cache};

// Everything is compared in whole grid steps, so that merging and placing are exact.
using Entier = long long;
using Intervalle = std::pair<Entier, Entier>;
using Intervalles = std::vector<Intervalle>;

Entier EnPas(double mm) { return std::llround(mm / PasGrille); }

// A straight line of the grid: reduced direction (dx > 0, or dx = 0 and dy > 0) and
// c = dx y - dy x, the same for all its points. Along it, a point is t = dx x + dy y.
struct Droite {
    Entier dx = 0, dy = 0, c = 0;
    bool operator<(const Droite& o) const { return std::tie(dx, dy, c) < std::tie(o.dx, o.dy, o.c); }
};

struct Decalage {
    Entier x = 0, y = 0;
    bool operator<(const Decalage& o) const { return std::tie(x, y) < std::tie(o.x, o.y); }
};

struct SurDroite {
    Droite droite;
    Intervalle intervalle;
};

bool SurSaDroite(const Segment& t, SurDroite& sortie)
{
    const Entier x1 = EnPas(t.x1), y1 = EnPas(t.y1), x2 = EnPas(t.x2), y2 = EnPas(t.y2);
    Entier dx = x2 - x1, dy = y2 - y1;
    if (dx == 0 && dy == 0)
        return false;
    const Entier g = std::gcd(std::llabs(dx), std::llabs(dy));
    dx /= g;
    dy /= g;
    if (dx < 0 || (dx == 0 && dy < 0)) {
        dx = -dx;
        dy = -dy;
    }
    Entier a = dx * x1 + dy * y1, b = dx * x2 + dy * y2;
    if (a > b)
        std::swap(a, b);
    sortie = {{dx, dy, dx * y1 - dy * x1}, {a, b}};
    return true;
}

Intervalles Reunir(Intervalles v)
{
    std::sort(v.begin(), v.end());
    Intervalles r;
    for (const Intervalle& i : v) {
        if (!r.empty() && i.first <= r.back().second)
            r.back().second = std::max(r.back().second, i.second);
        else
            r.push_back(i);
    }
    return r;
}

Intervalles Soustraire(const Intervalles& a, const Intervalles& b)
{
    Intervalles r;
    for (auto [debut, fin] : a) {
        for (const Intervalle& c : b) {
            if (c.second <= debut || c.first >= fin)
                continue;
            if (c.first > debut)
                r.push_back({debut, c.first});
            debut = std::max(debut, c.second);
        }
        if (fin > debut)
            r.push_back({debut, fin});
    }
    return r;
}

Intervalles Intersection(const Intervalles& a, const Intervalles& b) { return Soustraire(a, Soustraire(a, b)); }

Intervalles Union(Intervalles a, const Intervalles& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return Reunir(a);
}

// The lines of one straight line, by type, once merged.
struct Lignes {
    Intervalles continus, caches;
};

// A circle of the grid: centre in steps, square of the radius in square steps (a
// radius to a grid point is whole in its square).
struct Rond {
    Entier cx = 0, cy = 0, r2 = 0;
    bool operator<(const Rond& o) const { return std::tie(cx, cy, r2) < std::tie(o.cx, o.cy, o.r2); }
};

// A drawing reduced to what a reader sees in it.
struct Reduite {
    std::map<Droite, Lignes> lignes;
    std::map<Droite, Intervalle> axes; // the span of each centre line, to show it
    std::map<Rond, TypeTrait> ronds;   // a continuous circle hides a hidden one
    std::vector<Decalage> points;      // line ends and centres, to place a drawing over another
    Entier xMin = 0, yMin = 0;         // corner of the points' box
};

Reduite Reduire(const Trace& trace)
{
    Reduite r;
    std::map<Droite, Lignes> brutes;
    for (const TypeTrait type : TypesDeTraits)
        for (const Segment& t : trace.Segments(type)) {
            SurDroite s;
            if (!SurSaDroite(t, s))
                continue;
            if (type == TypeTrait::Axe) {
                const auto [place, nouveau] = r.axes.emplace(s.droite, s.intervalle);
                place->second = {std::min(place->second.first, s.intervalle.first),
                                 std::max(place->second.second, s.intervalle.second)};
                continue;
            }
            (type == TypeTrait::Continu ? brutes[s.droite].continus : brutes[s.droite].caches).push_back(s.intervalle);
            r.points.push_back({EnPas(t.x1), EnPas(t.y1)});
            r.points.push_back({EnPas(t.x2), EnPas(t.y2)});
        }
    for (auto& [droite, l] : brutes) {
        l.continus = Reunir(l.continus);
        l.caches = Soustraire(Reunir(l.caches), l.continus);
        r.lignes[droite] = l;
    }
    for (const TypeTrait type : TypesDeCercles)
        for (const Arc& c : trace.Arcs(type)) {
            const double rayon = c.r / PasGrille;
            const Rond rond{EnPas(c.cx), EnPas(c.cy), std::llround(rayon * rayon)};
            if (rond.r2 <= 0 || !c.Entier())
                continue;
            auto [place, nouveau] = r.ronds.emplace(rond, type);
            if (!nouveau && type == TypeTrait::Continu)
                place->second = TypeTrait::Continu;
            r.points.push_back({rond.cx, rond.cy});
        }
    if (!r.points.empty()) {
        r.xMin = r.yMin = std::numeric_limits<Entier>::max();
        for (const Decalage& p : r.points) {
            r.xMin = std::min(r.xMin, p.x);
            r.yMin = std::min(r.yMin, p.y);
        }
    }
    return r;
}

Droite Deplacer(const Droite& d, const Decalage& v) { return {d.dx, d.dy, d.c + d.dx * v.y - d.dy * v.x}; }

Intervalles Deplacer(Intervalles intervalles, const Droite& d, const Decalage& v)
{
    const Entier pas = d.dx * v.x + d.dy * v.y;
    for (Intervalle& i : intervalles) {
        i.first += pas;
        i.second += pas;
    }
    return intervalles;
}

// The segment of `d` from t = a to t = b, back in millimetres.
Segment Poser(const Droite& d, const Intervalle& i)
{
    const double n = double(d.dx * d.dx + d.dy * d.dy);
    auto x = [&](Entier t) { return double(t * d.dx - d.c * d.dy) / n * PasGrille; };
    auto y = [&](Entier t) { return double(t * d.dy + d.c * d.dx) / n * PasGrille; };
    return {x(i.first), y(i.first), x(i.second), y(i.second)};
}

void Ajouter(Trace& sortie, const Droite& d, const Intervalles& v, TypeTrait type)
{
    for (const Intervalle& i : v)
        sortie.Segments(type).push_back(Poser(d, i));
}

void PoserRond(Trace& sortie, const Rond& r, TypeTrait type)
{
    sortie.Arcs(type).push_back(
        Arc::Cercle(double(r.cx) * PasGrille, double(r.cy) * PasGrille, std::sqrt(double(r.r2)) * PasGrille));
}

void ComparerLignes(const Reduite& attendue, const Decalage& v, const Reduite& dessinee, Differences& d)
{
    std::map<Droite, std::pair<Lignes, Lignes>> paires; // (expected, drawn)
    for (const auto& [droite, l] : attendue.lignes) {
        const Droite ici = Deplacer(droite, v);
        paires[ici].first = {Deplacer(l.continus, droite, v), Deplacer(l.caches, droite, v)};
    }
    for (const auto& [droite, l] : dessinee.lignes)
        paires[droite].second = l;
    for (const auto& [droite, paire] : paires) {
        const Lignes& e = paire.first;
        const Lignes& p = paire.second;
        const Intervalles tousAttendus = Union(e.continus, e.caches), tousDessines = Union(p.continus, p.caches);
        Ajouter(d.manquants, droite, Soustraire(e.continus, tousDessines), TypeTrait::Continu);
        Ajouter(d.manquants, droite, Soustraire(e.caches, tousDessines), TypeTrait::Cache);
        Ajouter(d.enTrop, droite, Soustraire(p.continus, tousAttendus), TypeTrait::Continu);
        Ajouter(d.enTrop, droite, Soustraire(p.caches, tousAttendus), TypeTrait::Cache);
        Ajouter(d.mauvaisType, droite, Intersection(e.continus, p.caches), TypeTrait::Continu);
        Ajouter(d.mauvaisType, droite, Intersection(e.caches, p.continus), TypeTrait::Cache);
    }
}

void ComparerAxes(const Reduite& attendue, const Decalage& v, const Reduite& dessinee, Differences& d)
{
    std::map<Droite, Intervalle> attendus;
    for (const auto& [a, etendue] : attendue.axes)
        attendus[Deplacer(a, v)] = Deplacer(Intervalles{etendue}, a, v).front();
    for (const auto& [a, etendue] : attendus)
        if (!dessinee.axes.count(a))
            d.manquants.axes.push_back(Poser(a, etendue));
    for (const auto& [a, etendue] : dessinee.axes)
        if (!attendus.count(a))
            d.enTrop.axes.push_back(Poser(a, etendue));
}

void ComparerRonds(const Reduite& attendue, const Decalage& v, const Reduite& dessinee, Differences& d)
{
    std::map<Rond, TypeTrait> attendus;
    for (const auto& [r, type] : attendue.ronds)
        attendus[{r.cx + v.x, r.cy + v.y, r.r2}] = type;
    for (const auto& [r, type] : attendus) {
        const auto trouve = dessinee.ronds.find(r);
        if (trouve == dessinee.ronds.end())
            PoserRond(d.manquants, r, type);
        else if (trouve->second != type)
            PoserRond(d.mauvaisType, r, type);
    }
    for (const auto& [r, type] : dessinee.ronds)
        if (!attendus.count(r))
            PoserRond(d.enTrop, r, type);
}

Differences ComparerA(const Reduite& attendue, const Decalage& v, const Reduite& dessinee)
{
    Differences d;
    ComparerLignes(attendue, v, dessinee, d);
    ComparerAxes(attendue, v, dessinee, d);
    ComparerRonds(attendue, v, dessinee, d);
    return d;
}

std::string Compte(int n, const char* nom) { return std::to_string(n) + (n > 1 ? " traits " : " trait ") + nom; }

} // namespace

int Differences::Nombre() const { return manquants.Nombre() + enTrop.Nombre() + mauvaisType.Nombre(); }

bool Differences::operator==(const Differences& o) const
{
    return manquants == o.manquants && enTrop == o.enTrop && mauvaisType == o.mauvaisType;
}

// The exact view goes where the most of it matches: every placement that puts one of
// its points on one of the drawing's is tried, first the one that puts the corners of
// their boxes together; the fewest differences win, then the placement nearest that
// first one, so that the same drawing always gives the same answer.
Differences Comparer(const Trace& attendue, const Trace& dessinee)
{
    const Reduite e = Reduire(attendue), p = Reduire(dessinee);
    const Decalage coins = p.points.empty() ? Decalage{} : Decalage{p.xMin - e.xMin, p.yMin - e.yMin};
    Differences meilleure = ComparerA(e, coins, p);
    if (meilleure.Aucune())
        return meilleure;
    std::set<Decalage> essais;
    for (const Decalage& a : e.points)
        for (const Decalage& b : p.points)
            essais.insert({b.x - a.x, b.y - a.y});
    auto eloignement = [&](const Decalage& v) { return std::llabs(v.x - coins.x) + std::llabs(v.y - coins.y); };
    Entier meilleurEloignement = 0;
    Decalage meilleurDecalage = coins;
    for (const Decalage& v : essais) {
        const Differences d = ComparerA(e, v, p);
        const Entier loin = eloignement(v);
        if (d.Nombre() < meilleure.Nombre() || (d.Nombre() == meilleure.Nombre() && loin < meilleurEloignement)
            || (d.Nombre() == meilleure.Nombre() && loin == meilleurEloignement && v < meilleurDecalage)) {
            meilleure = d;
            meilleurEloignement = loin;
            meilleurDecalage = v;
        }
    }
    return meilleure;
}

std::string Resume(const Differences& d)
{
    std::vector<std::string> parties;
    if (const int n = d.manquants.Nombre())
        parties.push_back(Compte(n, n > 1 ? "manquants" : "manquant"));
    if (const int n = d.enTrop.Nombre())
        parties.push_back(Compte(n, "en trop"));
    if (const int n = d.mauvaisType.Nombre())
        parties.push_back(Compte(n, "du mauvais type"));
    std::string texte;
    for (const std::string& p : parties)
        texte += (texte.empty() ? "" : ", ") + p;
    return texte;
}

} // namespace Dessin
