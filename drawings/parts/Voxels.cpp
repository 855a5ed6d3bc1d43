// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Voxels.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Dessins {

// The bounding box of a solid, in mm.
void EtendueDuSolide(const Solide& s, std::array<int, 3>& bas, std::array<int, 3>& haut)
{
    if (s.forme == Forme::Boite) {
        for (size_t a = 0; a < 3; ++a) {
            bas[a] = s.boite[a];
            haut[a] = s.boite[a] + std::max(0, s.boite[a + 3]);
        }
        return;
    }
    const size_t a = size_t(s.axe), u = a == 0 ? 1 : 0, w = a == 2 ? 1 : 2;
    bas[a] = s.debut;
    haut[a] = s.fin;
    if (s.forme == Forme::Cylindre) {
        bas[u] = s.centre.first - s.rayon;
        haut[u] = s.centre.first + s.rayon;
        bas[w] = s.centre.second - s.rayon;
        haut[w] = s.centre.second + s.rayon;
        return;
    }
    bas[u] = haut[u] = s.contour.at(0).first;
    bas[w] = haut[w] = s.contour.at(0).second;
    for (const auto& p : s.contour) {
        bas[u] = std::min(bas[u], p.first);
        haut[u] = std::max(haut[u], p.first);
        bas[w] = std::min(bas[w], p.second);
        haut[w] = std::max(haut[w], p.second);
    }
}

// ---- 1 mm cells ---------------------------------------------------------------------

namespace {

constexpr int Marge = Voxels::Marge;

bool DansPolygone(const std::vector<std::pair<int, int>>& c, double u, double v)
{
    bool dedans = false;
    for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        const double ui = c[i].first, vi = c[i].second, uj = c[j].first, vj = c[j].second;
        if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui)
            dedans = !dedans;
    }
    return dedans;
}

bool Contient(const Solide& s, const double p[3])
{
    if (s.forme == Forme::Boite) {
        for (int a = 0; a < 3; ++a)
            if (p[a] < s.boite[size_t(a)] || p[a] > s.boite[size_t(a)] + s.boite[size_t(a + 3)])
                return false;
        return true;
    }
    const int a = int(s.axe);
    if (p[a] < s.debut || p[a] > s.fin)
        return false;
    const double u = p[a == 0 ? 1 : 0], v = p[a == 2 ? 1 : 2];
    if (s.forme == Forme::Prisme)
        return DansPolygone(s.contour, u, v);
    const double du = u - s.centre.first, dv = v - s.centre.second;
    return du * du + dv * dv < double(s.rayon) * s.rayon;
}

// Sets the cells of `s` within [bas, haut) of `cases`, a box of the grid from `origine`.
void Poser(const Solide& s, const std::array<int, 3>& bas, const std::array<int, 3>& haut,
           const std::array<int, 3>& origine, const std::array<int, 3>& taille, char* cases)
{
    if (s.forme == Forme::Boite) {
        // A box holds the centres of the cells Marge + b to Marge + b + d - 1 on each
        // axis: whole runs of a row.
        std::array<int, 3> de{}, a{};
        for (size_t k = 0; k < 3; ++k) {
            de[k] = std::max(bas[k], Marge + s.boite[k]);
            a[k] = std::min(haut[k], Marge + s.boite[k] + s.boite[k + 3]);
            if (de[k] >= a[k])
                return;
        }
        for (int z = de[2]; z < a[2]; ++z)
            for (int y = de[1]; y < a[1]; ++y)
                std::fill_n(
                    cases + (size_t(z - origine[2]) * size_t(taille[1]) + size_t(y - origine[1])) * size_t(taille[0])
                        + size_t(de[0] - origine[0]),
                    a[0] - de[0], char(s.ajoute));
        return;
    }
    for (int z = bas[2]; z < haut[2]; ++z)
        for (int y = bas[1]; y < haut[1]; ++y) {
            char* ligne = cases
                          + (size_t(z - origine[2]) * size_t(taille[1]) + size_t(y - origine[1])) * size_t(taille[0]);
            for (int x = bas[0]; x < haut[0]; ++x) {
                const double p[3] = {x - Marge + 0.5, y - Marge + 0.5, z - Marge + 0.5};
                if (Contient(s, p))
                    ligne[x - origine[0]] = s.ajoute;
            }
        }
}

} // namespace

Voxels::Voxels(const Piece& piece, const std::array<int, 3>& e)
    : nx_(e[0] + 2 * Marge), ny_(e[1] + 2 * Marge), nz_(e[2] + 2 * Marge), plein_(size_t(nx_ * ny_ * nz_), 0)
{
    for (const Solide& s : piece.solides)
        Remplir(s);
}

// The cells of the solid's bounding box, [bas, haut) in the grid: only they can change.
void Voxels::Cases(const Solide& s, std::array<int, 3>& bas, std::array<int, 3>& haut) const
{
    EtendueDuSolide(s, bas, haut);
    const int n[3] = {nx_, ny_, nz_};
    for (size_t a = 0; a < 3; ++a) {
        bas[a] = Marge + std::max(0, bas[a]);
        haut[a] = std::max(bas[a], Marge + std::min(n[a] - 2 * Marge, haut[a]));
    }
}

void Voxels::Remplir(const Solide& s)
{
    std::array<int, 3> bas{}, haut{};
    Cases(s, bas, haut);
    Poser(s, bas, haut, {0, 0, 0}, {nx_, ny_, nz_}, plein_.data());
}

bool Voxels::SansEffet(const std::vector<Solide>& solides, size_t i) const
{
    std::array<int, 3> bas{}, haut{}, taille{};
    Cases(solides[i], bas, haut);
    for (size_t a = 0; a < 3; ++a)
        taille[a] = haut[a] - bas[a];
    std::vector<char> boite(size_t(taille[0]) * size_t(taille[1]) * size_t(taille[2]), 0);
    for (size_t j = 0; j < solides.size(); ++j) {
        std::array<int, 3> b{}, h{};
        Cases(solides[j], b, h);
        bool vide = j == i;
        for (size_t a = 0; a < 3; ++a) {
            b[a] = std::max(b[a], bas[a]);
            h[a] = std::min(h[a], haut[a]);
            vide = vide || h[a] <= b[a];
        }
        if (!vide)
            Poser(solides[j], b, h, bas, taille, boite.data());
    }
    const char* case_ = boite.data();
    for (int z = bas[2]; z < haut[2]; ++z)
        for (int y = bas[1]; y < haut[1]; ++y, case_ += taille[0])
            if (!std::equal(case_, case_ + taille[0], plein_.begin() + long(indice(bas[0], y, z))))
                return false;
    return true;
}

// ---- 5 mm blocks --------------------------------------------------------------------

SolideBlocs::SolideBlocs() : SolideBlocs(ZoneBlocs[0], ZoneBlocs[1], ZoneBlocs[2]) {}

SolideBlocs::SolideBlocs(int nx, int ny, int nz) : n_{nx, ny, nz}
{
    for (const int n : n_)
        if (n < 1 || n > 40)
            throw std::invalid_argument("une zone de " + std::to_string(nx) + " × " + std::to_string(ny) + " × "
                                        + std::to_string(nz) + " blocs (de 1 à 40 de chaque côté)");
    cases_.assign(size_t(nx) * size_t(ny) * size_t(nz), 0);
}

std::vector<Bloc> SolideBlocs::Blocs() const
{
    std::vector<Bloc> blocs;
    blocs.reserve(size_t(nombre_));
    for (int z = 0; z < n_[2]; ++z)
        for (int y = 0; y < n_[1]; ++y)
            for (int x = 0; x < n_[0]; ++x)
                if (cases_[Indice(x, y, z)])
                    blocs.push_back({x, y, z});
    return blocs;
}

BoiteBlocs SolideBlocs::Encombrement() const
{
    if (nombre_ == 0)
        return {0, 0, 0, 0, 0, 0};
    std::array<int, 3> bas{n_}, haut{-1, -1, -1};
    for (int z = 0; z < n_[2]; ++z)
        for (int y = 0; y < n_[1]; ++y)
            for (int x = 0; x < n_[0]; ++x)
                if (cases_[Indice(x, y, z)]) {
                    const int p[3] = {x, y, z};
                    for (size_t a = 0; a < 3; ++a) {
                        bas[a] = std::min(bas[a], p[a]);
                        haut[a] = std::max(haut[a], p[a]);
                    }
                }
    return {bas[0], bas[1], bas[2], haut[0] - bas[0] + 1, haut[1] - bas[1] + 1, haut[2] - bas[2] + 1};
}

BoiteBlocs SolideBlocs::Rogner(const BoiteBlocs& boite) const
{
    const int coin[3] = {boite.x, boite.y, boite.z}, taille[3] = {boite.dx, boite.dy, boite.dz};
    int de[3], a[3];
    for (size_t k = 0; k < 3; ++k) {
        // A negative size runs the other way from the corner block, which it holds.
        const long long d = taille[k] >= 0 ? coin[k] : (long long)coin[k] + taille[k] + 1;
        const long long f = taille[k] >= 0 ? (long long)coin[k] + taille[k] : (long long)coin[k] + 1;
        de[k] = int(std::clamp<long long>(d, 0, n_[k]));
        a[k] = int(std::clamp<long long>(f, 0, n_[k]));
        if (a[k] <= de[k])
            return {0, 0, 0, 0, 0, 0};
    }
    return {de[0], de[1], de[2], a[0] - de[0], a[1] - de[1], a[2] - de[2]};
}

int SolideBlocs::Changer(const BoiteBlocs& boite, bool remplir)
{
    const BoiteBlocs b = Rogner(boite);
    Changement c{remplir, {}};
    for (int z = b.z; z < b.z + b.dz; ++z)
        for (int y = b.y; y < b.y + b.dy; ++y)
            for (int x = b.x; x < b.x + b.dx; ++x) {
                const size_t i = Indice(x, y, z);
                if ((cases_[i] != 0) != remplir)
                    c.indices.push_back(std::uint16_t(i));
            }
    if (c.indices.empty())
        return 0;
    Appliquer(c, true);
    const int n = int(c.indices.size());
    Consigner(std::move(c));
    return n;
}

int SolideBlocs::Ajouter(const BoiteBlocs& boite) { return Changer(boite, true); }
int SolideBlocs::Creuser(const BoiteBlocs& boite) { return Changer(boite, false); }
int SolideBlocs::ToutEffacer() { return Changer({0, 0, 0, n_[0], n_[1], n_[2]}, false); }

void SolideBlocs::Appliquer(const Changement& c, bool endroit)
{
    const bool remplir = c.rempli == endroit;
    for (const std::uint16_t i : c.indices)
        cases_[i] = remplir ? 1 : 0;
    nombre_ += remplir ? int(c.indices.size()) : -int(c.indices.size());
}

void SolideBlocs::Consigner(Changement c)
{
    for (const Changement& d : defaits_)
        enHistorique_ -= d.indices.size();
    defaits_.clear();
    c.indices.shrink_to_fit();
    enHistorique_ += c.indices.size();
    faits_.push_back(std::move(c));
    // The oldest changes go first once the log holds too many blocks.
    while (enHistorique_ > MemoireHistorique && faits_.size() > 1) {
        enHistorique_ -= faits_.front().indices.size();
        faits_.pop_front();
    }
}

bool SolideBlocs::Annuler()
{
    if (faits_.empty())
        return false;
    Appliquer(faits_.back(), false);
    defaits_.push_back(std::move(faits_.back()));
    faits_.pop_back();
    return true;
}

bool SolideBlocs::Refaire()
{
    if (defaits_.empty())
        return false;
    Appliquer(defaits_.back(), true);
    faits_.push_back(std::move(defaits_.back()));
    defaits_.pop_back();
    return true;
}

void SolideBlocs::OublierHistorique()
{
    faits_.clear();
    defaits_.clear();
    enHistorique_ = 0;
}

void SolideBlocs::Definir(const std::vector<Bloc>& blocs)
{
    std::fill(cases_.begin(), cases_.end(), 0);
    nombre_ = 0;
    for (const Bloc& b : blocs)
        if (Dans(b.x, b.y, b.z) && !cases_[Indice(b.x, b.y, b.z)]) {
            cases_[Indice(b.x, b.y, b.z)] = 1;
            ++nombre_;
        }
    OublierHistorique();
}

bool SolideBlocs::Definir(int nx, int ny, int nz, const std::vector<char>& cases, const Bloc& origine)
{
    if (nx < 0 || ny < 0 || nz < 0 || cases.size() != size_t(nx) * size_t(ny) * size_t(nz))
        return false;
    std::vector<Bloc> blocs;
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                if (cases[(size_t(z) * size_t(ny) + size_t(y)) * size_t(nx) + size_t(x)])
                    blocs.push_back({origine.x + x, origine.y + y, origine.z + z});
    Definir(blocs);
    return true;
}

bool MemeSolide(const SolideBlocs& a, const SolideBlocs& b)
{
    if (a.NombreBlocs() != b.NombreBlocs())
        return false;
    if (a.Vide())
        return true;
    const BoiteBlocs ea = a.Encombrement(), eb = b.Encombrement();
    if (ea.dx != eb.dx || ea.dy != eb.dy || ea.dz != eb.dz || ea.z != eb.z)
        return false;
    for (int z = ea.z; z < ea.z + ea.dz; ++z)
        for (int y = 0; y < ea.dy; ++y)
            for (int x = 0; x < ea.dx; ++x)
                if (a.Plein(ea.x + x, ea.y + y, z) != b.Plein(eb.x + x, eb.y + y, z))
                    return false;
    return true;
}

namespace {

bool EnPas(int v) { return v % CoteBloc == 0; }

// A solid whose every face lies on the 5 mm grid: a box, or a prism of a polygon whose
// sides are all parallel to the axes.
bool SolideEnBlocs(const Solide& s)
{
    if (s.forme == Forme::Boite)
        return std::all_of(s.boite.begin(), s.boite.end(), EnPas);
    if (s.forme != Forme::Prisme || !EnPas(s.debut) || !EnPas(s.fin) || s.contour.size() < 3)
        return false;
    for (size_t i = 0; i < s.contour.size(); ++i) {
        const auto& p = s.contour[i];
        const auto& q = s.contour[(i + 1) % s.contour.size()];
        if (!EnPas(p.first) || !EnPas(p.second) || (p.first != q.first && p.second != q.second))
            return false;
    }
    return true;
}

} // namespace

bool EnBlocs(const Piece& piece, const std::array<int, 3>& enveloppe, std::vector<char>& cases)
{
    cases.clear();
    if (piece.solides.empty()
        || !std::all_of(enveloppe.begin(), enveloppe.end(), [](int e) { return e > 0 && EnPas(e); }))
        return false;
    std::array<int, 3> n{};
    for (size_t a = 0; a < 3; ++a)
        n[a] = enveloppe[a] / CoteBloc;
    std::vector<char> c(size_t(n[0]) * size_t(n[1]) * size_t(n[2]), 0);
    for (const Solide& s : piece.solides) {
        if (!SolideEnBlocs(s))
            return false;
        std::array<int, 3> bas{}, haut{};
        EtendueDuSolide(s, bas, haut);
        for (size_t a = 0; a < 3; ++a)
            if (bas[a] < 0 || haut[a] > enveloppe[a])
                return false;
        // The blocks whose centres the solid holds: exact, its faces on the grid.
        for (int z = bas[2] / CoteBloc; z < haut[2] / CoteBloc; ++z)
            for (int y = bas[1] / CoteBloc; y < haut[1] / CoteBloc; ++y)
                for (int x = bas[0] / CoteBloc; x < haut[0] / CoteBloc; ++x) {
                    const double p[3] = {(x + 0.5) * CoteBloc, (y + 0.5) * CoteBloc, (z + 0.5) * CoteBloc};
                    if (Contient(s, p))
                        c[(size_t(z) * size_t(n[1]) + size_t(y)) * size_t(n[0]) + size_t(x)] = s.ajoute;
                }
    }
    if (std::none_of(c.begin(), c.end(), [](char v) { return v != 0; }))
        return false;
    cases = std::move(c);
    return true;
}

} // namespace Dessins
