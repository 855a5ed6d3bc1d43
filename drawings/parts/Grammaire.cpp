// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Grammaire.h"

#include "Empreinte.h"
#include "Familles.h"
#include "Parois.h"
#include "Voxels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>
#include <string_view>

namespace Dessins {

namespace {

const int LX = EnveloppeCahier[0], LY = EnveloppeCahier[1], LZ = EnveloppeCahier[2];

// A multiple of `pas` from `bas` to `haut`.
int Pas(Hasard& h, int bas, int haut, int pas = 10)
{
    const int b = (bas + pas - 1) / pas, t = haut / pas;
    return pas * h.entre(b, std::max(b, t));
}

// `n` distinct cuts, multiples of 10, strictly between 0 and `longueur`, in order.
std::vector<int> Coupes(Hasard& h, int longueur, int n)
{
    std::vector<int> possibles;
    for (int c = 10; c < longueur; c += 10)
        possibles.push_back(c);
    std::vector<int> coupes;
    while (int(coupes.size()) < n && !possibles.empty()) {
        const int i = h.entre(0, int(possibles.size()) - 1);
        coupes.push_back(possibles[size_t(i)]);
        possibles.erase(possibles.begin() + i);
    }
    std::sort(coupes.begin(), coupes.end());
    return coupes;
}

// ---- series 1: blocks and steps --------------------------------------------------
// A height per cell of a grid, never lower toward the back nor toward the left: the
// front, top and right views then show every edge, none hidden.
Piece Gradins(Hasard& h)
{
    std::vector<int> xs = Coupes(h, LX, h.entre(1, 2)), ys = Coupes(h, LY, h.entre(0, 2));
    xs.insert(xs.begin(), 0);
    xs.push_back(LX);
    ys.insert(ys.begin(), 0);
    ys.push_back(LY);
    const int nx = int(xs.size()) - 1, ny = int(ys.size()) - 1;
    std::vector<std::vector<int>> haut(size_t(nx), std::vector<int>(size_t(ny), 0));
    Piece piece;
    int blocs = 0;
    for (int i = 0; i < nx; ++i)
        for (int j = ny - 1; j >= 0; --j) {
            const int gauche = i > 0 ? haut[size_t(i - 1)][size_t(j)] : LZ;
            const int fond = j < ny - 1 ? haut[size_t(i)][size_t(j + 1)] : LZ;
            const int plafond = std::min(gauche, fond);
            const bool creux = i > 0 && j == 0 && plafond > 0 && h.uneFoisSur(5);
            haut[size_t(i)][size_t(j)] = creux || plafond == 0 ? 0 : Pas(h, 10, plafond);
        }
    // A cut between two equal columns or rows draws nothing: it goes, so that every
    // cut left is an edge, and a twin that moves one is another part.
    for (int i = nx - 1; i > 0; --i)
        if (haut[size_t(i)] == haut[size_t(i - 1)]) {
            haut.erase(haut.begin() + i);
            xs.erase(xs.begin() + i);
        }
    for (int j = ny - 1; j > 0; --j)
        if (std::all_of(haut.begin(), haut.end(),
                        [j](const std::vector<int>& c) { return c[size_t(j)] == c[size_t(j - 1)]; })) {
            for (auto& colonne : haut)
                colonne.erase(colonne.begin() + j);
            ys.erase(ys.begin() + j);
        }
    for (int i = 0; i < int(haut.size()); ++i)
        for (int j = 0; j < int(haut[0].size()); ++j)
            if (const int z = haut[size_t(i)][size_t(j)]) {
                piece.solides.push_back(Boite(true, xs[size_t(i)], ys[size_t(j)], 0, xs[size_t(i + 1)] - xs[size_t(i)],
                                              ys[size_t(j + 1)] - ys[size_t(j)], z));
                ++blocs;
            }
    piece.nom = blocs == 1 ? "bloc" : std::to_string(blocs) + " blocs en gradins";
    return piece;
}

// ---- the features of series 2 to 6, each cut from or added to a block of height H --

using Detail = std::function<Solide(Hasard&, int)>;

struct Famille {
    const char* nom;
    Detail tirer;
};

const std::vector<Famille>& Entailles()
{
    static const std::vector<Famille> familles = {
        {"rainure dessus de gauche à droite",
         [](Hasard& h, int H) {
             const int w = Pas(h, 10, 20), d = Pas(h, 10, std::min(20, H - 10));
             return Boite(false, 0, Pas(h, 0, LY - w), H - d, LX, w, d);
         }},
        {"rainure dessus d'avant en arrière",
         [](Hasard& h, int H) {
             const int w = Pas(h, 10, 20), d = Pas(h, 10, std::min(20, H - 10));
             return Boite(false, Pas(h, 0, LX - w), 0, H - d, w, LY, d);
         }},
        {"encoche devant sur toute la hauteur",
         [](Hasard& h, int H) {
             const int w = Pas(h, 10, 20), d = Pas(h, 10, 20);
             return Boite(false, Pas(h, 10, LX - w - 10), 0, 0, w, d, H);
         }},
        {"entaille d'un coin du dessus",
         [](Hasard& h, int H) {
             const int w = Pas(h, 10, 30), dy = Pas(h, 10, 20), d = Pas(h, 10, H - 10);
             const int x = h.uneFoisSur(2) ? 0 : LX - w;
             const int y = h.uneFoisSur(2) ? 0 : LY - dy;
             return Boite(false, x, y, H - d, w, dy, d);
         }},
        {"rainure sur le côté droit",
         [](Hasard& h, int H) {
             const int dz = 10, w = Pas(h, 10, 20);
             return Boite(false, LX - w, 0, Pas(h, 10, H - dz - 10), w, LY, dz);
         }},
    };
    return familles;
}

// Slopes of 10 or 20 mm across: where two of them, or a slope and a notch, meet, the
// ends fall on the 2.5 mm grid a pupil draws on (a run of 30 would put them on thirds).
const std::vector<Famille>& Chanfreins()
{
    using P = std::vector<std::pair<int, int>>;
    static const std::vector<Famille> familles = {
        {"pente sur l'arête avant du dessus",
         [](Hasard& h, int H) {
             const int a = Pas(h, 10, H - 10), b = Pas(h, 10, 20);
             return Prisme(false, Axe::X, 0, LX, P{{0, H - a}, {0, H}, {b, H}});
         }},
        {"chanfrein sur l'arête arrière du dessus",
         [](Hasard& h, int H) {
             const int a = Pas(h, 10, std::min(20, H - 10)), b = Pas(h, 10, 20);
             return Prisme(false, Axe::X, 0, LX, P{{LY, H - a}, {LY - b, H}, {LY, H}});
         }},
        {"pente sur l'arête droite du dessus",
         [](Hasard& h, int H) {
             const int a = Pas(h, 10, H - 10), b = Pas(h, 10, 20);
             return Prisme(false, Axe::Y, 0, LY, P{{LX, H - a}, {LX - b, H}, {LX, H}});
         }},
        {"chanfrein sur l'arête gauche du dessus",
         [](Hasard& h, int H) {
             const int a = Pas(h, 10, std::min(20, H - 10)), b = Pas(h, 10, 20);
             return Prisme(false, Axe::Y, 0, LY, P{{0, H - a}, {0, H}, {b, H}});
         }},
        {"chanfrein du coin avant droit",
         [](Hasard& h, int H) {
             const int a = Pas(h, 10, 20), b = Pas(h, 10, 20);
             return Prisme(false, Axe::Z, 0, H, P{{LX - a, 0}, {LX, 0}, {LX, b}});
         }},
        {"chanfrein du coin avant gauche",
         [](Hasard& h, int H) {
             const int a = Pas(h, 10, 20), b = Pas(h, 10, 20);
             return Prisme(false, Axe::Z, 0, H, P{{0, 0}, {a, 0}, {0, b}});
         }},
        {"pente sur une partie de l'arête avant",
         [](Hasard& h, int H) {
             const int w = Pas(h, 20, 30), x = Pas(h, 0, LX - w), a = Pas(h, 10, H - 10), b = Pas(h, 10, 20);
             return Prisme(false, Axe::X, x, x + w, P{{0, H - a}, {0, H}, {b, H}});
         }},
    };
    return familles;
}

const std::vector<Famille>& Caches()
{
    static const std::vector<Famille> familles = {
        // Every pocket reaches a face the perspective shows (top or right), so that
        // its dashed edges meet a visible one and its depth is fixed by the drawing.
        {"poche ouverte derrière et dessus",
         [](Hasard& h, int H) {
             const int w = Pas(h, 10, 30), d = Pas(h, 10, 20), hz = Pas(h, 10, H - 10);
             return Boite(false, Pas(h, 10, LX - w - 10), LY - d, H - hz, w, d, hz);
         }},
        {"rainure dessous d'avant en arrière",
         [](Hasard& h, int H) {
             const int w = Pas(h, 10, 20), hz = Pas(h, 10, H - 10);
             return Boite(false, Pas(h, 10, LX - w - 10), 0, 0, w, LY, hz);
         }},
        {"poche dessous ouverte à droite",
         [](Hasard& h, int H) {
             const int w = Pas(h, 10, 30), dy = Pas(h, 10, 20), hz = Pas(h, 10, H - 10);
             return Boite(false, LX - w, Pas(h, 10, LY - dy - 10), 0, w, dy, hz);
         }},
        {"tunnel de gauche à droite",
         [](Hasard& h, int H) {
             const int w = 10 + 5 * h.entre(0, 2), hz = 10;
             const int y = Pas(h, 10, LY - w - 10, 5);
             const int z = Pas(h, 10, H - hz - 10);
             return Boite(false, 0, y, z, LX, w, hz);
         }},
        {"poche ouverte à gauche et dessus",
         [](Hasard& h, int H) {
             const int d = Pas(h, 10, 20), w = Pas(h, 10, 20), hz = Pas(h, 10, H - 10);
             return Boite(false, 0, Pas(h, 10, LY - w - 10), H - hz, d, w, hz);
         }},
    };
    return familles;
}

// A centre along a length, keeping a wall of at least 5 mm around a radius.
int Centre(Hasard& h, int longueur, int rayon)
{
    return Pas(h, rayon + EpaisseurMinimale, longueur - rayon - EpaisseurMinimale, 5);
}

// Holes of 10 and 20 mm: their centres on 5 mm, a view of them falls on the 2.5 mm
// grid a pupil draws on.
int Rayon(Hasard& h) { return h.parmi(std::vector<int>{5, 10}); }

const std::vector<Famille>& Trous()
{
    static const std::vector<Famille> familles = {
        {"trou débouchant vertical",
         [](Hasard& h, int H) {
             const int r = Rayon(h);
             const int x = Centre(h, LX, r);
             const int y = Centre(h, LY, r);
             return Cylindre(false, Axe::Z, 0, H, x, y, r);
         }},
        {"trou borgne dessus",
         [](Hasard& h, int H) {
             const int r = Rayon(h), d = Pas(h, 10, H - 10);
             const int x = Centre(h, LX, r);
             const int y = Centre(h, LY, r);
             return Cylindre(false, Axe::Z, H - d, H, x, y, r);
         }},
        {"trou d'avant en arrière",
         [](Hasard& h, int H) {
             const int r = std::min(Rayon(h), (H - 2 * EpaisseurMinimale) / 2);
             const int x = Centre(h, LX, r);
             const int z = Centre(h, H, r);
             return Cylindre(false, Axe::Y, 0, LY, x, z, r);
         }},
        {"trou de gauche à droite",
         [](Hasard& h, int H) {
             const int r = std::min(Rayon(h), (H - 2 * EpaisseurMinimale) / 2);
             const int y = Centre(h, LY, r);
             const int z = Centre(h, H, r);
             return Cylindre(false, Axe::X, 0, LX, y, z, r);
         }},
    };
    return familles;
}

const std::vector<Famille>& Bossages()
{
    static const std::vector<Famille> familles = {
        {"bossage sur le dessus",
         [](Hasard& h, int H) {
             const int rayon = Rayon(h);
             const int r = rayon + 5 * h.entre(0, 1);
             const int haut = std::min(LZ, H + Pas(h, 10, 20));
             const int x = Centre(h, LX, r);
             const int y = Centre(h, LY, r);
             return Cylindre(true, Axe::Z, H, haut, x, y, r);
         }},
    };
    return familles;
}

// The block the features are made on: its height, and a plain or stepped shape.
int HauteurBloc(Hasard& h, int bas) { return Pas(h, bas, LZ); }

std::string HorsEnveloppe(const Solide& s, const std::array<int, 3>& e);
bool Chevauchent(const Solide& a, const Solide& b, bool contact);
std::string CourbesCroisees(const Piece& piece);

// Whether a feature may go on the part as far as the solids alone tell (inside the
// envelope, the walls round holes and bosses, no curves that meet): one that may not
// is drawn again in place, which costs less than the whole part refused. HorsBornes
// has the last word.
bool Convient(const Piece& piece, const Solide& detail)
{
    if (!HorsEnveloppe(detail, EnveloppeCahier).empty())
        return false;
    Piece essai = piece;
    essai.solides.push_back(detail);
    return ParoisDesRonds(essai).empty() && CourbesCroisees(essai).empty();
}

// Draws `n` features of distinct kinds among `familles` on a block of height H, each
// drawn again a few times where it does not fit (left out when it never does).
void AjouterDetails(Piece& piece, Hasard& h, int H, const std::vector<const std::vector<Famille>*>& sources, int n)
{
    std::set<std::pair<int, int>> pris;
    for (int k = 0; k < n; ++k) {
        const int s = h.entre(0, int(sources.size()) - 1);
        const int f = h.entre(0, int(sources[size_t(s)]->size()) - 1);
        if (!pris.insert({s, f}).second)
            continue;
        const Famille& famille = (*sources[size_t(s)])[size_t(f)];
        for (int essai = 0; essai < 10; ++essai) {
            const Solide detail = famille.tirer(h, H);
            if (!Convient(piece, detail))
                continue;
            piece.solides.push_back(detail);
            piece.nom += (piece.nom.empty() ? "" : ", ") + std::string(famille.nom);
            break;
        }
    }
}

Piece Bloc(int H)
{
    Piece piece;
    piece.solides.push_back(Boite(true, 0, 0, 0, LX, LY, H));
    return piece;
}

// Draws `n` holes or bosses among `familles` on a block of height H, a kind possibly
// twice, each placed clear of the others (drawn again a few times where it is not,
// left out when it never is).
void AjouterRonds(Piece& piece, Hasard& h, int H, const std::vector<const std::vector<Famille>*>& sources, int n)
{
    std::set<std::pair<int, int>> pris;
    for (int k = 0; k < n; ++k) {
        const int s = h.entre(0, int(sources.size()) - 1);
        const int f = h.entre(0, int(sources[size_t(s)]->size()) - 1);
        const Famille& famille = (*sources[size_t(s)])[size_t(f)];
        for (int essai = 0; essai < 20; ++essai) {
            const Solide rond = famille.tirer(h, H);
            if (!Convient(piece, rond))
                continue;
            piece.solides.push_back(rond);
            const bool autre = !pris.insert({s, f}).second;
            piece.nom += (piece.nom.empty() ? "" : ", ") + std::string(autre ? "autre " : "") + famille.nom;
            break;
        }
    }
}

// ---- coordinates along one axis, and the mirror ----------------------------------

int AutreAxe(Axe axe, Axe autre) // 0 or 1: where `autre` sits in a point of a solid along `axe`
{
    int a, b;
    a = axe == Axe::X ? 1 : 0;
    b = axe == Axe::Z ? 1 : 2;
    return int(autre) == a ? 0 : int(autre) == b ? 1 : -1;
}

// Calls `f` on every coordinate of the part along `axe`, by reference.
void PourChaqueCoordonnee(Piece& piece, Axe axe, const std::function<void(int&)>& f,
                          const std::function<void(int& debut, int& taille)>& etendue)
{
    const int a = int(axe);
    for (Solide& s : piece.solides) {
        if (s.forme == Forme::Boite) {
            etendue(s.boite[size_t(a)], s.boite[size_t(a + 3)]);
            continue;
        }
        if (s.axe == axe) {
            int taille = s.fin - s.debut;
            etendue(s.debut, taille);
            s.fin = s.debut + taille;
            continue;
        }
        const int k = AutreAxe(s.axe, axe);
        if (s.forme == Forme::Prisme)
            for (auto& p : s.contour)
                f(k == 0 ? p.first : p.second);
        else
            f(k == 0 ? s.centre.first : s.centre.second);
    }
}

// Every coordinate of the part along `axe` replaced by its image, kept in order.
void Remplacer(Piece& piece, Axe axe, const std::function<int(int)>& image)
{
    PourChaqueCoordonnee(
        piece, axe, [&](int& c) { c = image(c); },
        [&](int& debut, int& taille) {
            const int fin = image(debut + taille);
            debut = image(debut);
            taille = fin - debut;
        });
}

void Miroir(Piece& piece, Axe axe)
{
    const int L = EnveloppeCahier[size_t(int(axe))];
    PourChaqueCoordonnee(
        piece, axe, [&](int& c) { c = L - c; }, [&](int& debut, int& taille) { debut = L - debut - taille; });
    for (Solide& s : piece.solides)
        if (s.forme == Forme::Prisme && s.axe != axe)
            std::reverse(s.contour.begin(), s.contour.end());
}

// The axes of a view's image (right, up) and its line of sight.
struct AxesVue {
    Axe droite, haut, regard;
};

AxesVue AxesDe(int direction)
{
    const Orthon::NomsDirection& n = Orthon::NomsDe(direction);
    return {Axe(n.droite), Axe(n.haut), Axe(n.regard)};
}

// Moves solid `i` of the part by 5 or 10 mm along `axe`, one way or the other, kept
// inside the envelope; false when neither way fits.
bool DeplacerSolide(Piece& piece, size_t i, Hasard& h, Axe axe)
{
    Piece seul;
    seul.solides = {piece.solides[i]};
    const int signe = h.uneFoisSur(2) ? 1 : -1;
    const int decalage = signe * 5 * h.entre(1, 2);
    for (int sens : {decalage, -decalage}) {
        Piece essai = seul;
        PourChaqueCoordonnee(
            essai, axe, [&](int& c) { c += sens; }, [&](int& debut, int&) { debut += sens; });
        if (HorsEnveloppe(essai.solides[0], EnveloppeCahier).empty()) {
            piece.solides[i] = essai.solides[0];
            return true;
        }
    }
    return false;
}

// Moves one coordinate of the part along `axe` (every face or centre at it), inside
// its extent, by 10 mm, kept 10 mm from the next ones: a step longer, a groove deeper, a hole moved,
// by more than a pupil may miss. False when no coordinate can move.
bool DeplacerCote(Piece& piece, Hasard& h, Axe axe)
{
    // The part's own faces at either end stay: its extent, and so where its views sit
    // in their cells, is kept.
    std::set<int> valeurs;
    PourChaqueCoordonnee(
        piece, axe, [&](int& c) { valeurs.insert(c); },
        [&](int& debut, int& taille) { valeurs.insert(debut), valeurs.insert(debut + taille); });
    const std::vector<int> v(valeurs.begin(), valeurs.end());
    std::vector<std::pair<int, int>> possibles; // (old, new)
    for (size_t k = 1; k + 1 < v.size(); ++k)
        for (int d : {-10, 10})
            if (v[k] + d >= v[k - 1] + 10 && v[k] + d <= v[k + 1] - 10)
                possibles.push_back({v[k], v[k] + d});
    if (possibles.empty())
        return false;
    // A pair, not a structured binding: C++17 lambdas cannot capture those.
    const std::pair<int, int> choix = possibles[size_t(h.entre(0, int(possibles.size()) - 1))];
    Remplacer(piece, axe, [&choix](int c) { return c == choix.first ? choix.second : c; });
    return true;
}

bool Deplacer(Piece& piece, Hasard& h, Axe axe)
{
    if (piece.solides.size() < 2)
        return false;
    const size_t i = size_t(h.entre(1, int(piece.solides.size()) - 1));
    return DeplacerSolide(piece, i, h, axe);
}

// ---- the voxels of the bounds (Voxels.h) ---------------------------------------

// Calls `ligne(debut, pas, longueur)` for every line of cells along `axe`.
template <class Ligne> void PourChaqueLigne(const Voxels& v, int axe, Ligne ligne)
{
    const int n[3] = {v.nx(), v.ny(), v.nz()};
    const size_t pas[3] = {1, size_t(n[0]), size_t(n[0]) * size_t(n[1])};
    const int a1 = axe == 0 ? 1 : 0, a2 = axe == 2 ? 1 : 2;
    for (int i = 0; i < n[a2]; ++i)
        for (int j = 0; j < n[a1]; ++j)
            ligne(size_t(i) * pas[a2] + size_t(j) * pas[a1], pas[axe], n[axe]);
}

// The cells of `valeur` that lie within 2 mm of a cube of side EpaisseurMinimale
// made only of `valeur` cells: any other is part of something thinner than that.
// The cube's corners come from an erosion, the cells they cover plus 2 mm from a
// dilation, both one axis at a time, in linear passes.
size_t CasesMinces(const Voxels& v, char valeur)
{
    const int c = EpaisseurMinimale, avant = c - 1 + 2, apres = 2;
    std::vector<char> m(v.cases().size());
    for (size_t i = 0; i < m.size(); ++i)
        m[i] = v.cases()[i] == valeur;
    std::vector<char> coins = m;
    // Corner k of a full cube: the run of cells from k onward is at least c long.
    for (int axe = 0; axe < 3; ++axe)
        PourChaqueLigne(v, axe, [&](size_t debut, size_t pas, int n) {
            int suite = 0;
            for (int k = n - 1; k >= 0; --k) {
                const size_t i = debut + size_t(k) * pas;
                suite = coins[i] ? suite + 1 : 0;
                coins[i] = suite >= c;
            }
        });
    // Cell k is covered when a corner lies from k - avant to k + apres.
    for (int axe = 0; axe < 3; ++axe)
        PourChaqueLigne(v, axe, [&](size_t debut, size_t pas, int n) {
            std::vector<char> couvert(size_t(n), 0);
            for (int k = 0, dernier = -1000; k < n; ++k) {
                if (coins[debut + size_t(k) * pas])
                    dernier = k;
                couvert[size_t(k)] = k - dernier <= avant;
            }
            for (int k = n - 1, prochain = 1000000; k >= 0; --k) {
                if (coins[debut + size_t(k) * pas])
                    prochain = k;
                if (prochain - k <= apres)
                    couvert[size_t(k)] = 1;
            }
            for (int k = 0; k < n; ++k)
                coins[debut + size_t(k) * pas] = couvert[size_t(k)];
        });
    size_t minces = 0;
    for (size_t i = 0; i < m.size(); ++i)
        if (m[i] && !coins[i])
            ++minces;
    return minces;
}

// The same count as CasesMinces, the grid held as rows of bits along X (one word for
// 64 cells): the erosion and the dilation are shifts along X and whole rows ANDed or
// ORed along Y and Z, some fifty times fewer steps than cell by cell.
class Rangees {
public:
    // The cells equal to `valeur` (0 or 1: the cells hold nothing else), eight cells a
    // step; the rows of empty cells are those of full cells inverted.
    Rangees(const Voxels& v, char valeur)
        : nx_(v.nx()), mots_((nx_ + 63) / 64), n_{v.ny(), v.nz()}, bits_(size_t(mots_) * size_t(n_[0] * n_[1]), 0)
    {
        const char* c = v.cases().data();
        for (size_t r = 0; r < size_t(n_[0] * n_[1]); ++r, c += nx_) {
            std::uint64_t* ligne = &bits_[r * size_t(mots_)];
            int x = 0;
            for (; x + 8 <= nx_; x += 8)
                ligne[x / 64] |= std::uint64_t(HuitCases(c + x)) << (x % 64);
            for (; x < nx_; ++x)
                if (c[x])
                    ligne[x / 64] |= std::uint64_t(1) << (x % 64);
            if (valeur == 0)
                for (int m = 0; m < mots_; ++m)
                    ligne[m] = ~ligne[m] & Masque(m);
        }
    }

    // The bits of row r (y + ny z), mots() words.
    const std::uint64_t* rangee(size_t r) const { return &bits_[r * size_t(mots_)]; }
    int mots() const { return mots_; }

    size_t MincesParmi() const
    {
        const int c = EpaisseurMinimale, avant = c - 1 + 2, apres = 2;
        Rangees coins = *this;
        coins.SelonX(0, c - 1, false);
        coins.Selon(0, 0, c - 1, false);
        coins.Selon(1, 0, c - 1, false);
        coins.SelonX(-avant, apres, true);
        coins.Selon(0, -avant, apres, true);
        coins.Selon(1, -avant, apres, true);
        size_t minces = 0;
        for (size_t i = 0; i < bits_.size(); ++i)
            minces += size_t(__builtin_popcountll(bits_[i] & ~coins.bits_[i]));
        return minces;
    }

private:
    // Eight cells of 0 and 1 as eight bits, the first the lowest: each byte's bit moved
    // by one multiplication to its own place in the top byte (no two terms meet).
    static unsigned HuitCases(const char* c)
    {
        std::uint64_t w;
        std::memcpy(&w, c, sizeof w);
        return unsigned((w * 0x0102040810204080ULL) >> 56);
    }

    // The bits of word m of a row that are cells of the grid.
    std::uint64_t Masque(int m) const
    {
        const int reste = nx_ - 64 * m;
        return reste >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << reste) - 1;
    }

    // Bit k of each row becomes the AND (or the OR) of its bits k + d, d from `de` to
    // `a`; bits off the row count as empty.
    void SelonX(int de, int a, bool ou)
    {
        std::vector<std::uint64_t> ligne(static_cast<size_t>(mots_)), decalee(static_cast<size_t>(mots_));
        for (size_t r = 0; r < bits_.size(); r += size_t(mots_)) {
            std::copy_n(bits_.begin() + long(r), mots_, ligne.begin());
            for (int d = de; d <= a; ++d) {
                Decaler(ligne, d, decalee);
                for (int m = 0; m < mots_; ++m)
                    bits_[r + size_t(m)] = ou ? bits_[r + size_t(m)] | decalee[size_t(m)]
                                              : bits_[r + size_t(m)] & decalee[size_t(m)];
            }
            if (nx_ % 64)
                bits_[r + size_t(mots_ - 1)] &= (std::uint64_t(1) << (nx_ % 64)) - 1;
        }
    }

    // The same along Y (axe 0) or Z (axe 1), row by row.
    void Selon(int axe, int de, int a, bool ou)
    {
        const size_t pas = axe == 0 ? 1 : size_t(n_[0]), lignes = size_t(n_[0] * n_[1]) / size_t(n_[axe]);
        const size_t pasAutre = axe == 0 ? size_t(n_[0]) : 1;
        const std::vector<std::uint64_t> avant = bits_;
        const int n = n_[axe];
        for (size_t l = 0; l < lignes; ++l) {
            const size_t debut = l * pasAutre;
            for (int k = 0; k < n; ++k) {
                std::uint64_t* rangee = &bits_[(debut + size_t(k) * pas) * size_t(mots_)];
                for (int m = 0; m < mots_; ++m) {
                    std::uint64_t v = ou ? 0 : ~std::uint64_t(0);
                    for (int d = de; d <= a; ++d) {
                        const int j = k + d;
                        const std::uint64_t b = j < 0 || j >= n
                                                    ? 0
                                                    : avant[(debut + size_t(j) * pas) * size_t(mots_) + size_t(m)];
                        v = ou ? v | b : v & b;
                    }
                    rangee[m] = v;
                }
            }
        }
    }

    // `vers` bit k = `ligne` bit k + d.
    static void Decaler(const std::vector<std::uint64_t>& ligne, int d, std::vector<std::uint64_t>& vers)
    {
        const int n = int(ligne.size()), mots = (d >= 0 ? d : -d) / 64, bits = (d >= 0 ? d : -d) % 64;
        auto mot = [&](int i) { return i < 0 || i >= n ? std::uint64_t(0) : ligne[size_t(i)]; };
        for (int i = 0; i < n; ++i) {
            if (d >= 0)
                vers[size_t(i)] = bits == 0 ? mot(i + mots)
                                            : (mot(i + mots) >> bits) | (mot(i + mots + 1) << (64 - bits));
            else
                vers[size_t(i)] = bits == 0 ? mot(i - mots)
                                            : (mot(i - mots) << bits) | (mot(i - mots - 1) >> (64 - bits));
        }
    }

    int nx_, mots_;
    std::array<int, 2> n_; // rows along Y, then Z
    std::vector<std::uint64_t> bits_;
};

// Within each word of a row, the runs of full bits `p` that hold a bit of `a` (a
// subset of p), whole: the fills by doubling, towards the high bits and the low.
std::uint64_t Etaler(std::uint64_t a, std::uint64_t p)
{
    std::uint64_t haut = a, bas = a, mh = p, mb = p;
    for (int d = 1; d < 64; d *= 2) {
        haut |= (haut << d) & mh;
        mh &= mh << d;
        bas |= (bas >> d) & mb;
        mb &= mb >> d;
    }
    return haut | bas;
}

// Whether the full cells make one piece, face to face: the piece reached from the
// first full cell grown row by row, each row (along X) as bits, until no row grows.
bool EnUnMorceau(const Voxels& v, size_t& pleines)
{
    const Rangees pleins(v, 1);
    const int mots = pleins.mots();
    const int ny = v.ny(), rangees = v.ny() * v.nz();
    const std::vector<std::uint64_t> plein(pleins.rangee(0), pleins.rangee(0) + size_t(rangees) * size_t(mots));
    pleines = 0;
    size_t premier = plein.size();
    for (size_t i = 0; i < plein.size(); ++i)
        if (plein[i]) {
            pleines += size_t(__builtin_popcountll(plein[i]));
            premier = std::min(premier, i);
        }
    if (pleines == 0)
        return true;
    std::vector<std::uint64_t> atteint(plein.size(), 0);
    const int debut = int(premier) / mots;
    atteint[premier] = plein[premier] & (~plein[premier] + 1); // its lowest bit
    std::vector<int> pile{debut};
    std::vector<char> enPile(size_t(rangees), 0);
    enPile[size_t(debut)] = 1;
    while (!pile.empty()) {
        const int r = pile.back();
        pile.pop_back();
        enPile[size_t(r)] = 0;
        std::uint64_t* a = &atteint[size_t(r * mots)];
        const std::uint64_t* p = &plein[size_t(r * mots)];
        // Along the row, across its words until none grows.
        for (bool encore = true; encore;) {
            encore = false;
            for (int m = 0; m < mots; ++m) {
                a[m] = Etaler(a[m], p[m]);
                if (m + 1 < mots && (a[m] >> 63) && (p[m + 1] & 1) && !(a[m + 1] & 1))
                    a[m + 1] |= 1, encore = true;
                if (m > 0 && (a[m] & 1) && (p[m - 1] >> 63) && !(a[m - 1] >> 63))
                    a[m - 1] |= std::uint64_t(1) << 63, encore = true;
            }
        }
        // To the four rows beside it (the grid's margin stays empty: no full cell on a
        // border row).
        const int y = r % ny;
        for (const int voisine : {r - 1, r + 1, r - ny, r + ny}) {
            if (voisine < 0 || voisine >= rangees || (voisine == r - 1 && y == 0) || (voisine == r + 1 && y == ny - 1))
                continue;
            bool neuf = false;
            for (int m = 0; m < mots; ++m) {
                const std::uint64_t gagne = a[m] & plein[size_t(voisine * mots + m)]
                                            & ~atteint[size_t(voisine * mots + m)];
                if (gagne)
                    atteint[size_t(voisine * mots + m)] |= gagne, neuf = true;
            }
            if (neuf && !enPile[size_t(voisine)])
                enPile[size_t(voisine)] = 1, pile.push_back(voisine);
        }
    }
    size_t atteintes = 0;
    for (const std::uint64_t w : atteint)
        atteintes += size_t(__builtin_popcountll(w));
    return atteintes == pleines;
}

// The same, cell by cell with its coordinates: the quick one's yardstick.
bool EnUnMorceauPasAPas(const Voxels& v, size_t& pleines)
{
    std::vector<char> vu(v.cases().size(), 0);
    std::vector<std::array<int, 3>> pile;
    pleines = 0;
    size_t atteintes = 0;
    for (int z = 0; z < v.nz(); ++z)
        for (int y = 0; y < v.ny(); ++y)
            for (int x = 0; x < v.nx(); ++x)
                if (v.plein(x, y, z)) {
                    if (++pleines == 1)
                        pile.push_back({x, y, z}), vu[v.indice(x, y, z)] = 1;
                }
    while (!pile.empty()) {
        const auto p = pile.back();
        pile.pop_back();
        ++atteintes;
        for (int a = 0; a < 3; ++a)
            for (int d : {-1, 1}) {
                auto q = p;
                q[size_t(a)] += d;
                if (q[0] < 0 || q[1] < 0 || q[2] < 0 || q[0] >= v.nx() || q[1] >= v.ny() || q[2] >= v.nz())
                    continue;
                const size_t i = v.indice(q[0], q[1], q[2]);
                if (v.cases()[i] && !vu[i])
                    vu[i] = 1, pile.push_back(q);
            }
    }
    return atteintes == pleines;
}

// The eight cells around a point of the grid as the bits of a byte: cell (dx, dy, dz)
// is bit dy + 2 dz + 4 dx, so that two cells that share a face differ by one bit.
// For each byte, whether its full cells (bit 0), or its empty ones (bit 1), fall in
// two groups that share no face there: they meet along an edge or at that point only,
// and the surface of the part is pinched to nothing there.
const std::array<char, 256>& BlocsPinces()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int bloc = 0; bloc < 256; ++bloc)
            for (int vide = 0; vide < 2; ++vide) {
                const int cases = vide ? ~bloc & 0xFF : bloc;
                if (cases == 0)
                    continue;
                int atteintes = cases & -cases;
                for (bool encore = true; encore;) {
                    encore = false;
                    for (int c = 0; c < 8; ++c)
                        for (int bit = 1; bit < 8; bit <<= 1)
                            if ((atteintes >> c & 1) && (cases >> (c ^ bit) & 1) && !(atteintes >> (c ^ bit) & 1))
                                atteintes |= 1 << (c ^ bit), encore = true;
                }
                if (atteintes != cases)
                    t[size_t(bloc)] = char(t[size_t(bloc)] | (1 << vide));
            }
        return t;
    }();
    return table;
}

// Whether the cells of a block round an edge from its centre alternate, full and
// empty: two hollows, and two solid parts, meet along that edge.
bool AreteEnDamier(int bloc)
{
    for (int axe = 1; axe < 8; axe <<= 1)
        for (int cote = 0; cote < 2; ++cote) {
            // The four cells round the half edge along `axe` on that side.
            const int autres = 7 & ~axe, b1 = autres & -autres, b2 = autres & ~b1, d = cote ? axe : 0;
            const int a = bloc >> d & 1, b = bloc >> (d ^ b1) & 1, e = bloc >> (d ^ b2) & 1,
                      f = bloc >> (d ^ b1 ^ b2) & 1;
            if (a == f && b == e && a != b)
                return true;
        }
    return false;
}

// Where two hollows (or two solid parts) of the part touch along an edge or at a point
// only, the wall (or the slot) between them is of no thickness: the part's surface is
// not a surface there, and a view draws a line where no wall stands. The reason, with
// the point in mm, or empty. Exact for boxes of whole millimetres, whose faces fall
// between the cells; a round feature that grazes another is found by the cells round
// the point of contact.
std::string ContactSansParoi(const Voxels& v)
{
    const auto& pinces = BlocsPinces();
    const int nx = v.nx();
    const size_t pasY = size_t(nx), pasZ = size_t(nx) * size_t(v.ny());
    for (int z = 0; z + 1 < v.nz(); ++z)
        for (int y = 0; y + 1 < v.ny(); ++y) {
            const char* rangee = v.cases().data() + size_t(z) * pasZ + size_t(y) * pasY;
            auto colonne = [&](int x) {
                const char* k = rangee + x;
                return int(k[0] != 0) | int(k[pasY] != 0) << 1 | int(k[pasZ] != 0) << 2 | int(k[pasZ + pasY] != 0) << 3;
            };
            int avant = colonne(0);
            for (int x = 0; x + 1 < nx; ++x) {
                const int apres = colonne(x + 1), bloc = avant | apres << 4;
                avant = apres;
                const int pince = pinces[size_t(bloc)];
                if (!pince)
                    continue;
                const int m = Voxels::Marge;
                const std::string ou = "(" + std::to_string(x + 1 - m) + ", " + std::to_string(y + 1 - m) + ", "
                                       + std::to_string(z + 1 - m) + ")";
                if (AreteEnDamier(bloc))
                    return "deux creux qui se touchent le long d'une arête en " + ou + " : une paroi de 0 mm";
                if (pince & 2)
                    return "deux creux qui se touchent en un point, en " + ou + " : une paroi de 0 mm";
                return "deux parties pleines qui se touchent en un point, en " + ou + " : une fente de 0 mm";
            }
        }
    return {};
}

std::string HorsEnveloppe(const Solide& s, const std::array<int, 3>& e)
{
    static const char* noms[3] = {"X", "Y", "Z"};
    std::array<int, 3> bas{}, haut{};
    EtendueDuSolide(s, bas, haut);
    for (int a = 0; a < 3; ++a)
        if (bas[size_t(a)] < 0 || haut[size_t(a)] > e[size_t(a)] || haut[size_t(a)] <= bas[size_t(a)])
            return std::string("un solide hors de l'enveloppe en ") + noms[a];
    return {};
}

// Whether two solids' bounding boxes overlap; `contact` counts boxes that only touch.
bool Chevauchent(const Solide& a, const Solide& b, bool contact)
{
    std::array<int, 3> ba{}, ha{}, bb{}, hb{};
    EtendueDuSolide(a, ba, ha);
    EtendueDuSolide(b, bb, hb);
    for (size_t k = 0; k < 3; ++k)
        if (contact ? (ha[k] < bb[k] || hb[k] < ba[k]) : (ha[k] <= bb[k] || hb[k] <= ba[k]))
            return false;
    return true;
}

// Round features meet neither one another (but for a hole through its own boss) nor
// a slope: their curves of intersection are beyond what a pupil is asked to draw.
std::string CourbesCroisees(const Piece& piece)
{
    const auto& s = piece.solides;
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = 0; j < s.size(); ++j) {
            // A hole that opens under a boss meets it too, though their boxes only touch.
            if (i == j || s[i].forme != Forme::Cylindre || s[j].forme == Forme::Boite
                || !Chevauchent(s[i], s[j], s[j].forme == Forme::Cylindre))
                continue;
            if (s[j].forme == Forme::Prisme)
                return "un trou ou un bossage qui rencontre une pente";
            if (j > i && (s[i].axe != s[j].axe || s[i].centre != s[j].centre))
                return "deux trous ou bossages qui se rencontrent";
        }
    return {};
}

// ---- the series' grammars, series 1 first -----------------------------------------

Piece EntaillesSurBloc(Hasard& h)
{
    const int H = HauteurBloc(h, 30);
    Piece piece = Bloc(H);
    AjouterDetails(piece, h, H, {&Entailles()}, h.entre(1, 2));
    return piece;
}

// Three slopes or chamfers, and one time in two a notch or a groove beside them: more
// to read than a part of series 2, less than one of series 4.
Piece PentesSurBloc(Hasard& h)
{
    const int H = HauteurBloc(h, 30);
    Piece piece = Bloc(H);
    AjouterDetails(piece, h, H, {&Chanfreins()}, 3);
    AjouterDetails(piece, h, H, {&Entailles()}, h.entre(0, 1));
    return piece;
}

Piece CachesDansBloc(Hasard& h)
{
    const int H = HauteurBloc(h, 30);
    Piece piece = Bloc(H);
    AjouterDetails(piece, h, H, {&Entailles()}, h.entre(0, 1));
    AjouterDetails(piece, h, H, {&Caches()}, h.entre(1, 2));
    return piece;
}

// A part of a family made for a job, with the series' holes and bosses added.
Piece FamilleAuxRonds(Hasard& h)
{
    PieceDeFamille f = h.parmi(FamillesDePieces()).tirer(h);
    AjouterRonds(f.piece, h, f.hauteur, {&Trous(), &Bossages()}, h.entre(1, 2));
    return f.piece;
}

// A part of a family with notches or chamfers, and hidden pockets or holes.
Piece FamilleMelee(Hasard& h)
{
    PieceDeFamille f = h.parmi(FamillesDePieces()).tirer(h);
    if (f.pentes)
        AjouterDetails(f.piece, h, f.hauteur, {&Entailles(), &Chanfreins()}, h.entre(1, 2));
    else
        AjouterDetails(f.piece, h, f.hauteur, {&Entailles()}, h.entre(1, 2));
    AjouterDetails(f.piece, h, f.hauteur, {&Caches(), &Trous()}, h.entre(1, 2));
    return f.piece;
}

// The grammar of each series, one row a series (see Grammaire.h).
const std::vector<Piece (*)(Hasard&)>& GrammairesDesSeries()
{
    static const std::vector<Piece (*)(Hasard&)> grammaires = {Gradins,        EntaillesSurBloc, PentesSurBloc,
                                                               CachesDansBloc, FamilleAuxRonds,  FamilleMelee};
    return grammaires;
}

// The kinds of decoy, one row a kind: each makes its error on the part and gives its name.
using GenreDeLeurre = std::string (*)(Piece& leurre, const AxesVue& axes, int direction, Hasard& h);

std::string EnMiroir(Piece& leurre, const AxesVue& axes, int, Hasard&)
{
    Miroir(leurre, axes.droite);
    return "vue dans un miroir";
}

const std::vector<GenreDeLeurre>& GenresDeLeurres()
{
    static const std::vector<GenreDeLeurre> genres = {
        EnMiroir,
        [](Piece& leurre, const AxesVue& axes, int direction, Hasard&) {
            Miroir(leurre, axes.regard);
            return std::string(Orthon::NomsDe(direction).envers) + ", arêtes cachées et vues échangées";
        },
        [](Piece& leurre, const AxesVue& axes, int, Hasard&) {
            Miroir(leurre, axes.haut);
            return std::string("vue à l'envers, haut et bas échangés");
        },
        [](Piece& leurre, const AxesVue& axes, int direction, Hasard& h) {
            if (!Deplacer(leurre, h, h.uneFoisSur(2) ? axes.droite : axes.haut))
                return EnMiroir(leurre, axes, direction, h);
            return std::string("un détail déplacé");
        },
    };
    return genres;
}

} // namespace

Piece TirerPiece(int serie, Hasard& h)
{
    const auto& grammaires = GrammairesDesSeries();
    if (serie < 1 || serie > int(grammaires.size()))
        throw std::runtime_error("aucune grammaire pour la série " + std::to_string(serie));
    Piece piece = grammaires[size_t(serie - 1)](h);
    if (piece.nom.empty())
        piece.nom = "bloc";
    return piece;
}

bool TirerJumeau(const Piece& source, Axe axe, Hasard& h, Piece& jumeau)
{
    const int L = EnveloppeCahier[size_t(int(axe))];
    std::set<int> valeurs;
    Piece copie = source;
    PourChaqueCoordonnee(
        copie, axe, [&](int& c) { valeurs.insert(c); },
        [&](int& debut, int& taille) { valeurs.insert(debut), valeurs.insert(debut + taille); });
    std::vector<int> interieures;
    for (int v : valeurs)
        if (v > 0 && v < L)
            interieures.push_back(v);
    const int possibles = L / 5 - 1;
    if (interieures.empty() || int(interieures.size()) > possibles)
        return false;
    // New inner values: as many distinct multiples of 5, in the same order, not all the same.
    std::vector<int> nouvelles;
    do {
        std::set<int> tirees;
        while (tirees.size() < interieures.size())
            tirees.insert(5 * h.entre(1, possibles));
        nouvelles.assign(tirees.begin(), tirees.end());
    } while (nouvelles == interieures);
    auto image = [&](int c) {
        const auto i = std::find(interieures.begin(), interieures.end(), c);
        return i == interieures.end() ? c : nouvelles[size_t(i - interieures.begin())];
    };
    jumeau = source;
    Remplacer(jumeau, axe, image);
    return true;
}

Piece TirerLeurre(const Piece& piece, int direction, Hasard& h)
{
    const AxesVue axes = AxesDe(direction);
    Piece leurre = piece;
    const auto& genres = GenresDeLeurres();
    leurre.nom = genres[size_t(h.entre(0, int(genres.size()) - 1))](leurre, axes, direction, h);
    return leurre;
}

Piece TirerVoisin(const Piece& base, int serie, Hasard& h)
{
    Piece voisin = base;
    // A part of series 1 keeps every edge visible: no mirror nor feature moved, only
    // its steps made longer or shorter.
    const int choix = serie == 1 ? 4 : h.entre(0, 4);
    if (choix >= 3) {
        // Along two axes of three: the view along the third changes too, by the other.
        const int fixe = h.entre(0, 2);
        const bool cote = choix == 4;
        bool change = cote || base.solides.size() >= 2;
        const size_t i = change && !cote ? size_t(h.entre(1, int(base.solides.size()) - 1)) : 0;
        for (int a = 0; a < 3 && change; ++a)
            if (a != fixe)
                change = cote ? DeplacerCote(voisin, h, Axe(a)) : DeplacerSolide(voisin, i, h, Axe(a));
        if (change) {
            voisin.nom = base.nom + (cote ? ", d'autres cotes" : ", un détail déplacé");
            return voisin;
        }
        voisin = base;
        if (serie == 1)
            return voisin; // the same volume: refused, drawn again
    }
    static const char* noms[3] = {"dans un miroir", "vue de derrière", "retournée"};
    const int axe = choix >= 3 ? 0 : choix;
    Miroir(voisin, Axe(axe));
    voisin.nom = base.nom + ", " + noms[axe];
    return voisin;
}

namespace {

// The bounds' checks; `enEntier` makes each voxel step on the whole grid, cell by
// cell, the quick steps' yardstick.
std::string Bornes(const Piece& piece, const std::array<int, 3>& enveloppe, std::uint64_t* volume, bool enEntier)
{
    if (piece.solides.empty() || !piece.solides.front().ajoute)
        return "la pièce ne commence pas par un solide ajouté";
    for (const Solide& s : piece.solides)
        if (const std::string raison = HorsEnveloppe(s, enveloppe); !raison.empty())
            return raison;
    // The walls measured first: their reason says by how much.
    if (const std::string raison = ParoisDesRonds(piece); !raison.empty())
        return raison;
    if (const std::string raison = CourbesCroisees(piece); !raison.empty())
        return raison;
    const Voxels voxels(piece, enveloppe);
    if (volume) {
        // Compared for equality only, within a book; a fixed digest all the same, so
        // that it is the same number on every system.
        *volume = Empreinte(std::string_view(voxels.cases().data(), voxels.cases().size()));
    }
    size_t pleines = 0;
    if (!(enEntier ? EnUnMorceauPasAPas(voxels, pleines) : EnUnMorceau(voxels, pleines)))
        return "la pièce est en plusieurs morceaux";
    if (pleines == 0)
        return "il ne reste rien de la pièce";
    if (const std::string raison = ContactSansParoi(voxels); !raison.empty())
        return raison;
    // A solid that changes no cell does nothing a pupil can see: refused here, before
    // it costs a drawing (the proof has the last word, from the solids).
    for (size_t i = 1; i < piece.solides.size(); ++i) {
        bool sansEffet = false;
        if (enEntier) {
            Piece sans = piece;
            sans.solides.erase(sans.solides.begin() + long(i));
            sansEffet = Voxels(sans, enveloppe).cases() == voxels.cases();
        } else
            sansEffet = voxels.SansEffet(piece.solides, i);
        if (sansEffet)
            return "un solide qui ne change pas la pièce";
    }
    auto minces = [&](char valeur) {
        return enEntier ? CasesMinces(voxels, valeur) : Rangees(voxels, valeur).MincesParmi();
    };
    if (const size_t n = minces(1))
        return "une paroi de moins de " + std::to_string(EpaisseurMinimale) + " mm (" + std::to_string(n) + " mm³)";
    if (const size_t n = minces(0))
        return "une fente ou un trou de moins de " + std::to_string(EpaisseurMinimale) + " mm (" + std::to_string(n)
               + " mm³)";
    return {};
}

} // namespace

std::string HorsBornes(const Piece& piece, const std::array<int, 3>& enveloppe, std::uint64_t* volume)
{
    return Bornes(piece, enveloppe, volume, false);
}

std::string HorsBornesEnEntier(const Piece& piece, const std::array<int, 3>& enveloppe, std::uint64_t* volume)
{
    return Bornes(piece, enveloppe, volume, true);
}

} // namespace Dessins
