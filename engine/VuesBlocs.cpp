// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "VuesBlocs.h"

#include <algorithm>
#include <limits>
#include <tuple>

using Dessins::CoteBloc;
using Dessins::SolideBlocs;

const char* const PhraseMemesVues = "Votre pièce a les mêmes trois vues que celle du dessin, mais ce n'est pas la "
                                    "même : trois vues ne suffisent pas toujours.";

namespace {

// A view's axes among the solid's (0 X, 1 Y, 2 Z): the image's right, its up, the line
// of sight, and whether the eye is on the high side of the line of sight (looking
// down from above, from the right) or on the low side (from the front).
struct Axes {
    int droite, haut, regard;
    bool oeilEnHaut;
};

Axes AxesDe(int direction)
{
    const Orthon::NomsDirection& n = Orthon::NomsDe(direction);
    return {n.droite, n.haut, n.regard, n.regard != 1};
}

// What a unit of a projected line is: nothing, a hidden edge, a visible one.
enum Marque : unsigned char { Rien = 0, Cache = 1, Vu = 2 };

// The cells of the solid read along three named axes: c(a, b, w) is the cell whose
// coordinate on axis `axes[0]` is a, on `axes[1]` b, on `axes[2]` w.
class Lecture {
public:
    Lecture(const SolideBlocs& s, std::array<int, 3> axes) : s_(s), axes_(axes) {}
    int Taille(int k) const
    {
        const int n[3] = {s_.nx(), s_.ny(), s_.nz()};
        return n[axes_[size_t(k)]];
    }
    bool Plein(int a, int b, int w) const
    {
        int p[3] = {0, 0, 0};
        p[axes_[0]] = a;
        p[axes_[1]] = b;
        p[axes_[2]] = w;
        return s_.Plein(p[0], p[1], p[2]);
    }

private:
    const SolideBlocs& s_;
    std::array<int, 3> axes_;
};

// The edges that run along axis `le` (the image's right or up), seen along `ax.regard`:
// for each grid line at `o` on the image's other axis, the marks of its units along
// `le`. An edge of blocks is a grid line where the four cells around it are not one
// flat face: one or three full, or two across from each other.
std::vector<std::vector<unsigned char>> Marques(const SolideBlocs& s, const Axes& ax, int le)
{
    const int autre = le == ax.droite ? ax.haut : ax.droite;
    const Lecture c(s, {le, autre, ax.regard});
    const int na = c.Taille(0), no = c.Taille(1), nw = c.Taille(2);
    std::vector<std::vector<unsigned char>> marques(size_t(no + 1), std::vector<unsigned char>(size_t(na), Rien));
    for (int o = 0; o <= no; ++o)
        for (int t = 0; t < na; ++t) {
            // Along the line of sight, where the solid's inside first meets the ray that
            // runs on the plane at `o` (both cells beside it full), from the eye.
            int premier = ax.oeilEnHaut ? -1 : nw + 1;
            for (int k = 0; k < nw; ++k)
                if (c.Plein(t, o - 1, k) && c.Plein(t, o, k)) {
                    if (ax.oeilEnHaut)
                        premier = k;
                    else if (premier > nw)
                        premier = k;
                }
            unsigned char m = Rien;
            for (int w = 0; w <= nw && m != Vu; ++w) {
                const bool a = c.Plein(t, o - 1, w - 1), b = c.Plein(t, o, w - 1), d = c.Plein(t, o - 1, w),
                           e = c.Plein(t, o, w);
                const int pleins = a + b + d + e;
                const bool arete = pleins == 1 || pleins == 3 || (pleins == 2 && a == e);
                if (!arete)
                    continue;
                // Cell k lies between the edge at w and the eye: k < w from the front,
                // k >= w from above or from the right.
                const bool cachee = ax.oeilEnHaut ? premier >= w : premier < w;
                m = std::max<unsigned char>(m, cachee ? Cache : Vu);
            }
            marques[size_t(o)][size_t(t)] = m;
        }
    return marques;
}

// The runs of one mark along each grid line, as lines of the view in mm.
void Traits(const std::vector<std::vector<unsigned char>>& marques, bool horizontal, Dessin::Figure& f)
{
    for (size_t o = 0; o < marques.size(); ++o) {
        const std::vector<unsigned char>& ligne = marques[o];
        for (size_t t = 0; t < ligne.size();) {
            const unsigned char m = ligne[t];
            size_t fin = t;
            while (fin < ligne.size() && ligne[fin] == m)
                ++fin;
            if (m != Rien) {
                const double a = double(t) * CoteBloc, b = double(fin) * CoteBloc, p = double(o) * CoteBloc;
                const Dessin::TypeTrait type = m == Vu ? Dessin::TypeTrait::Continu : Dessin::TypeTrait::Cache;
                f.traits.push_back(horizontal ? Dessin::Trait{a, p, b, p, type} : Dessin::Trait{p, a, p, b, type});
            }
            t = fin;
        }
    }
}

} // namespace

Dessin::Figure VueDesBlocs(const SolideBlocs& solide, int direction)
{
    Dessin::Figure f;
    if (direction < 1 || direction > Orthon::NombreDirections || solide.Vide())
        return f;
    const Axes ax = AxesDe(direction);
    Traits(Marques(solide, ax, ax.droite), true, f);
    Traits(Marques(solide, ax, ax.haut), false, f);
    // The box of the edges from (0, 0), as the sheets draw a view.
    double x0 = std::numeric_limits<double>::max(), y0 = x0;
    for (const Dessin::Trait& t : f.traits) {
        x0 = std::min({x0, t.x1, t.x2});
        y0 = std::min({y0, t.y1, t.y2});
    }
    for (Dessin::Trait& t : f.traits) {
        t.x1 -= x0;
        t.x2 -= x0;
        t.y1 -= y0;
        t.y2 -= y0;
    }
    std::sort(f.traits.begin(), f.traits.end(), [](const Dessin::Trait& a, const Dessin::Trait& b) {
        return std::tie(a.type, a.x1, a.y1, a.x2, a.y2) < std::tie(b.type, b.x1, b.y1, b.x2, b.y2);
    });
    return f;
}

std::array<Dessin::Figure, Orthon::NombreDirections> VuesDesBlocs(const SolideBlocs& solide)
{
    std::array<Dessin::Figure, Orthon::NombreDirections> vues;
    for (int d = 0; d < Orthon::NombreDirections; ++d)
        vues[size_t(d)] = VueDesBlocs(solide, d + 1);
    return vues;
}

ResultatConstruction VerifierConstruction(const SolideBlocs& eleve, const SolideBlocs& piece)
{
    return VerifierConstruction(eleve, piece, VuesDesBlocs(piece));
}

ResultatConstruction VerifierConstruction(const SolideBlocs& eleve, const SolideBlocs& piece,
                                          const std::array<Dessin::Figure, Orthon::NombreDirections>& vuesPiece)
{
    ResultatConstruction r;
    r.vues = VuesDesBlocs(eleve);
    for (size_t d = 0; d < r.vues.size(); ++d)
        r.differences[d] = Dessin::Comparer(vuesPiece[d], r.vues[d]);
    if (eleve.Vide())
        r.verdict = VerdictConstruction::Vide;
    else if (eleve.Encombrement().z > 0)
        r.verdict = VerdictConstruction::Flottante;
    else if (std::all_of(r.differences.begin(), r.differences.end(),
                         [](const Dessin::Differences& d) { return d.Aucune(); }))
        r.verdict = MemeSolide(eleve, piece) ? VerdictConstruction::Bien : VerdictConstruction::MemesVues;
    else
        r.verdict = VerdictConstruction::Faux;
    return r;
}
