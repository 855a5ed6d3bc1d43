#include "Preuve.h"

#include "TablesNiveaux.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace Dessins {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double PasEchantillon = 0.25; // mm between the points of a line that are measured
constexpr double TolMesure = 0.13;      // mm: what the sampling may miss of a distance

// The lines of one type of a drawing, moved so that its bounding box is centred on
// the origin, with points along them every PasEchantillon.
struct Lignes {
    std::vector<Segment> segments;
    std::vector<Arc> arcs;
    std::vector<Point> points;
    bool EstVide() const { return segments.empty() && arcs.empty(); }
};

Lignes Preparer(const std::vector<Segment>& segments, const std::vector<Arc>& arcs, const Trace& t)
{
    const double dx = t.largeur / 2, dy = t.hauteur / 2;
    Lignes l;
    for (Segment s : segments) {
        s = {s.x1 - dx, s.y1 - dy, s.x2 - dx, s.y2 - dy};
        l.segments.push_back(s);
        const int n = std::max(1, int(std::ceil(std::hypot(s.x2 - s.x1, s.y2 - s.y1) / PasEchantillon)));
        for (int i = 0; i <= n; ++i)
            l.points.push_back({s.x1 + (s.x2 - s.x1) * i / n, s.y1 + (s.y2 - s.y1) * i / n});
    }
    for (Arc a : arcs) {
        a.cx -= dx;
        a.cy -= dy;
        l.arcs.push_back(a);
        const int n = std::max(1, int(std::ceil((a.fin - a.debut) * a.r / PasEchantillon)));
        for (int i = 0; i <= n; ++i) {
            const double angle = a.debut + (a.fin - a.debut) * i / n;
            l.points.push_back({a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle)});
        }
    }
    return l;
}

double CarreDistanceSegment(const Point& p, const Segment& s)
{
    const double vx = s.x2 - s.x1, vy = s.y2 - s.y1;
    const double l2 = vx * vx + vy * vy;
    const double t = l2 > 0 ? std::clamp(((p.first - s.x1) * vx + (p.second - s.y1) * vy) / l2, 0.0, 1.0) : 0.0;
    const double dx = p.first - s.x1 - t * vx, dy = p.second - s.y1 - t * vy;
    return dx * dx + dy * dy;
}

double DistanceSegment(const Point& p, const Segment& s) { return std::sqrt(CarreDistanceSegment(p, s)); }

double DistanceArc(const Point& p, const Arc& a)
{
    double angle = std::atan2(p.second - a.cy, p.first - a.cx);
    while (angle < a.debut)
        angle += 2 * Pi;
    if (angle <= a.fin)
        return std::abs(std::hypot(p.first - a.cx, p.second - a.cy) - a.r);
    double d = std::numeric_limits<double>::max();
    for (double bout : {a.debut, a.fin})
        d = std::min(d, std::hypot(p.first - a.cx - a.r * std::cos(bout), p.second - a.cy - a.r * std::sin(bout)));
    return d;
}

// The farthest a point of `a` lies from the lines of `b`.
double Eloignement(const Lignes& a, const Lignes& b)
{
    double pire = 0; // squared
    for (const Point& p : a.points) {
        double d = std::numeric_limits<double>::max();
        for (const Segment& s : b.segments) {
            d = std::min(d, CarreDistanceSegment(p, s));
            if (d <= pire)
                break; // this point is no farther than one already measured
        }
        for (size_t i = 0; i < b.arcs.size() && d > pire; ++i) {
            const double da = DistanceArc(p, b.arcs[i]);
            d = std::min(d, da * da);
        }
        pire = std::max(pire, d);
    }
    return std::sqrt(pire);
}

// A drawing ready to be measured: its visible, hidden and centre lines.
struct Mesurable {
    std::array<Lignes, 3> types;
};

Mesurable Preparer(const Trace& t)
{
    return {{Preparer(t.vus, t.arcsVus, t), Preparer(t.caches, t.arcsCaches, t), Preparer(t.axes, {}, t)}};
}

double EcartDeType(const Lignes& a, const Lignes& b);

double EcartMesure(const Mesurable& a, const Mesurable& b)
{
    double e = 0;
    for (int k = 0; k < 3; ++k)
        e = std::max(e, EcartDeType(a.types[k], b.types[k]));
    return e;
}

// The distances between the cells of a level, each pair measured once; infinite
// where a cell is empty.
using Ecarts = std::array<std::array<double, 15>, 15>;

Ecarts EcartsDesCellules(const std::array<const Trace*, 15>& cellules)
{
    std::array<Mesurable, 15> mesures;
    for (int c = 0; c < 15; ++c)
        if (cellules[c])
            mesures[c] = Preparer(*cellules[c]);
    Ecarts e{};
    for (int a = 0; a < 15; ++a)
        for (int b = a; b < 15; ++b)
            e[a][b] = e[b][a] = a == b                       ? 0
                                : cellules[a] && cellules[b] ? EcartMesure(mesures[a], mesures[b])
                                                             : std::numeric_limits<double>::infinity();
    return e;
}

double EcartDeType(const Lignes& a, const Lignes& b)
{
    if (a.EstVide() && b.EstVide())
        return 0;
    if (a.EstVide() || b.EstVide())
        return std::numeric_limits<double>::infinity();
    return std::max(Eloignement(a, b), Eloignement(b, a));
}

std::string EnMillimetres(double ecart)
{
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.1f", ecart);
    return texte;
}

std::string EnTete(int niveau)
{
    return "niveau " + std::to_string(niveau) + " (vue " + Niveaux::NomVueDe(niveau) + ", série "
           + Niveaux::SerieDe(niveau) + ", " + Niveaux::FichierVues(niveau) + ")";
}

// What a cell shows, in words.
std::string Contenu(int niveau, int cellule)
{
    if (Niveaux::VueAttenduePour(niveau, cellule) != cellule)
        return "le leurre";
    return "la vue de la pièce " + std::to_string(cellule);
}

void VerifierLeurres(const Calculs& calculs, int niveau, std::vector<Defaut>& defauts)
{
    for (int c = 0; c < 15; ++c) {
        const bool present = calculs.leurres.count({niveau, c}) > 0;
        if (EstCaseDeLeurre(niveau, c) && !present)
            defauts.push_back({niveau,
                               c,
                               {c},
                               EnTete(niveau) + " : la case " + std::to_string(c) + " attend un leurre, car la pièce "
                                   + std::to_string(c) + " répond par la case "
                                   + std::to_string(Niveaux::VueAttenduePour(niveau, c))});
        if (!EstCaseDeLeurre(niveau, c) && present)
            defauts.push_back({niveau,
                               c,
                               {c},
                               EnTete(niveau) + " : le leurre de la case " + std::to_string(c)
                                   + " ne sert pas, cette case montre la vue de la pièce " + std::to_string(c)});
    }
}

bool ACaches(const Trace& t) { return !t.caches.empty() || !t.arcsCaches.empty(); }

// A decoy that is the only drawing of its sheet with hidden lines is set aside at a
// glance, without reading it: it must be read like the others.
void VerifierLeurresSansIndice(const std::array<const Trace*, 15>& cellules, int niveau, std::vector<Defaut>& defauts)
{
    int avecCaches = 0;
    for (const Trace* t : cellules)
        if (t && ACaches(*t))
            ++avecCaches;
    if (avecCaches != 1)
        return;
    for (int c = 0; c < 15; ++c)
        if (EstCaseDeLeurre(niveau, c) && cellules[c] && ACaches(*cellules[c]))
            defauts.push_back({niveau,
                               c,
                               {c},
                               EnTete(niveau) + " : le leurre de la case " + std::to_string(c)
                                   + " est le seul dessin de la feuille en traits cachés : il se reconnaît sans lire"});
}

void VerifierDifferents(const std::array<const Trace*, 15>& cellules, int niveau, std::vector<Defaut>& defauts)
{
    for (int a = 0; a < 15; ++a)
        for (int b = a + 1; b < 15; ++b)
            if (cellules[a] && cellules[b] && *cellules[a] == *cellules[b])
                defauts.push_back({niveau,
                                   b,
                                   {a, b},
                                   EnTete(niveau) + " : les cases " + std::to_string(a) + " et " + std::to_string(b)
                                       + " montrent le même dessin (" + Contenu(niveau, a) + ", " + Contenu(niveau, b)
                                       + ")"});
}

void VerifierReponses(const Calculs& calculs, const std::array<const Trace*, 15>& cellules, int niveau,
                      std::vector<Defaut>& defauts)
{
    const int serie = (niveau - 1) / 3;
    const int direction = Niveaux::Direction(niveau);
    for (int p = 0; p < 15; ++p) {
        const Trace& vue = calculs.pieces[serie][p].vues[direction - 1];
        const int attendue = Niveaux::VueAttenduePour(niveau, p);
        if (!cellules[attendue] || *cellules[attendue] == vue)
            continue; // any other equal cell is then a repeated drawing, reported as such
        Defaut defaut{niveau,
                      p,
                      {attendue},
                      EnTete(niveau) + " : la vue de la pièce " + std::to_string(p) + " n'est pas le dessin de la case "
                          + std::to_string(attendue) + " qui doit y répondre"};
        for (int c = 0; c < 15; ++c)
            if (c != attendue && cellules[c] && *cellules[c] == vue) {
                defaut.cases.push_back(c);
                defaut.message += ", mais celui de la case " + std::to_string(c) + " (" + Contenu(niveau, c) + ")";
            }
        defauts.push_back(defaut);
    }
}

void VerifierLisibles(const std::array<const Trace*, 15>& cellules, const Ecarts& ecarts, int niveau,
                      std::vector<Defaut>& defauts)
{
    for (int a = 0; a < 15; ++a)
        for (int b = a + 1; b < 15; ++b) {
            if (!cellules[a] || !cellules[b] || *cellules[a] == *cellules[b])
                continue; // an empty cell or a repeated drawing is reported as such
            const double ecart = ecarts[a][b];
            if (ecart >= EcartLisible - TolMesure)
                continue;
            defauts.push_back({niveau,
                               b,
                               {a, b},
                               EnTete(niveau) + " : les cases " + std::to_string(a) + " et " + std::to_string(b) + " ("
                                   + Contenu(niveau, a) + ", " + Contenu(niveau, b) + ") ne diffèrent que de "
                                   + EnMillimetres(ecart) + " mm, il faut au moins " + EnMillimetres(EcartLisible)
                                   + " mm ou un autre type de trait"});
        }
}

double DistancePolyligne(const Point2& p, const std::vector<Point2>& ligne)
{
    double d = std::numeric_limits<double>::max();
    for (size_t i = 1; i < ligne.size(); ++i)
        d = std::min(d, DistanceSegment(p, {ligne[i - 1].first, ligne[i - 1].second, ligne[i].first, ligne[i].second}));
    return d;
}

// Whether every group of hidden edges of the perspective (edges joined end to end)
// has an end on a visible edge. A group that touches none floats: a parallel
// drawing does not tell how deep it lies.
bool CachesAncres(const Perspective& v)
{
    constexpr double Tol = 0.02; // mm: curves are sampled, their chords stray that far
    const auto& caches = v.aretesCachees;
    const size_t n = caches.size();
    std::vector<size_t> groupe(n);
    for (size_t i = 0; i < n; ++i)
        groupe[i] = i;
    std::function<size_t(size_t)> racine = [&](size_t i) { return groupe[i] == i ? i : groupe[i] = racine(groupe[i]); };
    auto bouts = [&](size_t i) { return std::array<Point2, 2>{caches[i].front(), caches[i].back()}; };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (const Point2& p : bouts(i))
                for (const Point2& q : bouts(j))
                    if (std::hypot(p.first - q.first, p.second - q.second) <= Tol)
                        groupe[racine(i)] = racine(j);
    std::vector<bool> ancre(n, false);
    for (size_t i = 0; i < n; ++i)
        for (const Point2& p : bouts(i))
            for (const auto& vue : v.aretes)
                if (!ancre[racine(i)] && DistancePolyligne(p, vue) <= Tol)
                    ancre[racine(i)] = true;
    for (size_t i = 0; i < n; ++i)
        if (!ancre[racine(i)])
            return false;
    return true;
}

// The cell closest to the drawing of the given one on a level.
int PlusProche(const std::array<const Trace*, 15>& cellules, const Ecarts& ecarts, int cellule)
{
    int meilleure = -1;
    for (int c = 0; c < 15; ++c) {
        if (c == cellule || !cellules[c] || !cellules[cellule])
            continue;
        if (meilleure < 0 || ecarts[cellule][c] < ecarts[cellule][meilleure])
            meilleure = c;
    }
    return meilleure;
}

void VerifierPerspectives(const Calculs& calculs, int niveau, const std::array<const Trace*, 15>& cellules,
                          const Ecarts& ecarts, std::vector<Defaut>& defauts)
{
    const int serie = (niveau - 1) / 3;
    for (int p = 0; p < 15; ++p) {
        if (CachesAncres(calculs.pieces[serie][p].perspective))
            continue;
        const int attendue = Niveaux::VueAttenduePour(niveau, p);
        const int voisine = PlusProche(cellules, ecarts, attendue);
        Defaut defaut{niveau,
                      p,
                      {attendue},
                      EnTete(niveau) + " : dans la perspective de la pièce " + std::to_string(p)
                          + ", des arêtes en tirets ne touchent aucune arête vue : leur profondeur"
                            " n'est pas fixée par le dessin"};
        defaut.perspective = true;
        if (voisine >= 0) {
            defaut.cases.push_back(voisine);
            defaut.message += ", or elles décident entre la case " + std::to_string(attendue) + " et la case "
                              + std::to_string(voisine) + " (" + Contenu(niveau, voisine) + "), la plus proche";
        }
        defauts.push_back(defaut);
    }
}

std::string EnTeteSerie(int serie)
{
    return "série " + std::to_string(serie + 1) + " (" + Niveaux::FichierModeles(3 * serie + 1) + ")";
}

// The three views "Retrouver la pièce" shows of part p: the cell that answers for it
// on each of its series' three sheets.
std::array<const Trace*, 3> VuesMontrees(const Calculs& calculs, int serie, int p)
{
    std::array<const Trace*, 3> vues{};
    for (int d = 0; d < 3; ++d)
        vues[d] = &calculs.pieces[serie][Niveaux::VueAttenduePour(3 * serie + 1 + d, p)].vues[d];
    return vues;
}

// The part the pupil is to find is told from every other of its series by its views
// and by its perspective; the later part of a pair is the one named to give way.
void VerifierPiecesDeLaSerie(const Calculs& calculs, int serie, std::vector<Defaut>& defauts)
{
    std::array<std::array<const Trace*, 3>, 15> vues;
    std::array<ClePerspective, 15> cles;
    for (int p = 0; p < 15; ++p) {
        vues[p] = VuesMontrees(calculs, serie, p);
        cles[p] = CleDePerspective(calculs.pieces[serie][p].perspective);
    }
    for (int b = 1; b < 15; ++b)
        for (int a = 0; a < b; ++a) {
            const bool memesVues = *vues[a][0] == *vues[b][0] && *vues[a][1] == *vues[b][1]
                                   && *vues[a][2] == *vues[b][2];
            const std::string pieces = " : les pièces " + std::to_string(a) + " et " + std::to_string(b);
            if (memesVues)
                defauts.push_back({3 * serie + 1,
                                   b,
                                   {},
                                   EnTeteSerie(serie) + pieces
                                       + " ont les mêmes trois vues (face, dessus, droite) : on ne peut retrouver"
                                         " l'une plutôt que l'autre"});
            if (cles[a] == cles[b])
                defauts.push_back({3 * serie + 1,
                                   b,
                                   {},
                                   EnTeteSerie(serie) + pieces + " ont la même perspective sur la feuille des pièces"});
        }
}

} // namespace

ClePerspective CleDePerspective(const Perspective& p)
{
    double xmin = std::numeric_limits<double>::max(), ymin = xmin;
    for (const auto* lignes : {&p.aretes, &p.aretesCachees})
        for (const auto& ligne : *lignes)
            for (const auto& [x, y] : ligne) {
                xmin = std::min(xmin, x);
                ymin = std::min(ymin, y);
            }
    ClePerspective cle;
    auto ajouter = [&](const std::vector<std::vector<Point2>>& lignes, long marque) {
        for (const auto& ligne : lignes) {
            std::vector<std::pair<long, long>> l{{marque, 0}};
            for (const auto& [x, y] : ligne)
                l.push_back({std::lround((x - xmin) * 100), std::lround((y - ymin) * 100)});
            if (l.size() > 2 && l[1] > l.back())
                std::reverse(l.begin() + 1, l.end());
            cle.push_back(l);
        }
    };
    ajouter(p.aretes, 0);
    ajouter(p.aretesCachees, 1);
    std::sort(cle.begin(), cle.end());
    return cle;
}

double Ecart(const Trace& a, const Trace& b) { return EcartMesure(Preparer(a), Preparer(b)); }

PlusProches PlusProchesDuNiveau(const Calculs& calculs, int niveau)
{
    const auto cellules = CellulesDuNiveau(calculs, niveau);
    const Ecarts ecarts = EcartsDesCellules(cellules);
    PlusProches r;
    for (int a = 0; a < 15; ++a)
        for (int b = a + 1; b < 15; ++b) {
            if (!cellules[a] || !cellules[b])
                continue;
            if (r.a < 0 || ecarts[a][b] < r.ecart)
                r = {ecarts[a][b], a, b};
        }
    return r;
}

std::vector<Defaut> Prouver(const Calculs& calculs)
{
    std::vector<Defaut> defauts;
    for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau) {
        const auto cellules = CellulesDuNiveau(calculs, niveau);
        VerifierLeurres(calculs, niveau, defauts);
        VerifierDifferents(cellules, niveau, defauts);
        VerifierLeurresSansIndice(cellules, niveau, defauts);
        VerifierReponses(calculs, cellules, niveau, defauts);
        const Ecarts ecarts = EcartsDesCellules(cellules);
        VerifierLisibles(cellules, ecarts, niveau, defauts);
        VerifierPerspectives(calculs, niveau, cellules, ecarts, defauts);
    }
    for (int serie = 0; serie < 6; ++serie)
        VerifierPiecesDeLaSerie(calculs, serie, defauts);
    return defauts;
}

} // namespace Dessins
