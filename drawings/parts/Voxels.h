// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Parts as grids of cells, two grains:
//   - Voxels: a part sampled at the centres of 1 mm cells, with an empty margin
//     around the envelope, on which the grammar's bounds are checked (one piece, no
//     wall or slot thinner than the minimum, every solid changing the part);
//   - SolideBlocs: a solid of 5 mm blocks in a bounded building area, which a pupil
//     adds to and digs into box by box, each change undoable: what « Construire la
//     pièce » builds, and the parts made of such blocks that it asks.
// Standard C++ only.
#pragma once

#include "Bornes.h"
#include "Catalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Dessins {

// The bounding box of a solid, in mm.
void EtendueDuSolide(const Solide& s, std::array<int, 3>& bas, std::array<int, 3>& haut);

// ---- 1 mm cells ---------------------------------------------------------------------

// The part sampled at the centres of 1 mm cells, with a margin of empty cells around
// the envelope so that the outside counts as open space.
class Voxels {
public:
    static constexpr int Marge = EpaisseurMinimale;

    Voxels(const Piece& piece, const std::array<int, 3>& enveloppe);

    int nx() const { return nx_; }
    int ny() const { return ny_; }
    int nz() const { return nz_; }
    std::size_t indice(int x, int y, int z) const { return std::size_t((z * ny_ + y) * nx_ + x); }
    bool plein(int x, int y, int z) const { return plein_[indice(x, y, z)] != 0; }
    const std::vector<char>& cases() const { return plein_; }

    // Whether the part made of `solides` but the i-th has the same cells as this one:
    // only that solid's box can differ, filled again from the others in their order.
    bool SansEffet(const std::vector<Solide>& solides, std::size_t i) const;

private:
    void Cases(const Solide& s, std::array<int, 3>& bas, std::array<int, 3>& haut) const;
    void Remplir(const Solide& s);

    int nx_, ny_, nz_;
    std::vector<char> plein_;
};

// ---- 5 mm blocks --------------------------------------------------------------------

// The side of a block, in mm.
constexpr int CoteBloc = 5;

// The building area, in blocks: the envelope of every part (60 x 40 x 40 mm, 12 x 8 x 8
// blocks) with a margin of MargeBlocs blocks on its four sides and above it; the
// plate is the area's floor (z = 0). A part made of blocks stands in the area with
// its envelope's corner at block (MargeBlocs, MargeBlocs, 0).
constexpr int MargeBlocs = 2;
constexpr std::array<int, 3> EnveloppeBlocs{EnveloppeCahier[0] / CoteBloc, EnveloppeCahier[1] / CoteBloc,
                                            EnveloppeCahier[2] / CoteBloc};
constexpr std::array<int, 3> ZoneBlocs{EnveloppeBlocs[0] + 2 * MargeBlocs, EnveloppeBlocs[1] + 2 * MargeBlocs,
                                       EnveloppeBlocs[2] + MargeBlocs};

// A block of the area: x to the right, y away, z up (the catalogue's axes), from 0.
struct Bloc {
    int x = 0, y = 0, z = 0;
    bool operator==(const Bloc& o) const { return x == o.x && y == o.y && z == o.z; }
};

// A box of blocks: from block (x, y, z), dx x dy x dz blocks. A size may be negative:
// the box then runs the other way from its corner (a rectangle dragged to the left).
struct BoiteBlocs {
    int x = 0, y = 0, z = 0, dx = 1, dy = 1, dz = 1;
};

// A solid of blocks in a bounded area, with the log of its changes. Each change that
// alters the solid (a box added or dug, the whole cleared) is stored as the blocks it
// flipped, not as a copy, so that Annuler and Refaire walk back and forth through
// thousands of changes in little memory; the oldest are forgotten beyond a budget of
// MemoireHistorique blocks. A change after Annuler drops what Refaire would have
// brought back.
class SolideBlocs {
public:
    // The blocks the log keeps at most, over all its changes (two bytes each).
    static constexpr std::size_t MemoireHistorique = 200000;

    // An empty solid in the building area (ZoneBlocs), or in an area of nx x ny x nz
    // blocks (each 1 to 40).
    SolideBlocs();
    SolideBlocs(int nx, int ny, int nz);

    int nx() const { return n_[0]; }
    int ny() const { return n_[1]; }
    int nz() const { return n_[2]; }
    bool Dans(int x, int y, int z) const { return x >= 0 && y >= 0 && z >= 0 && x < n_[0] && y < n_[1] && z < n_[2]; }
    bool Plein(int x, int y, int z) const { return Dans(x, y, z) && cases_[Indice(x, y, z)] != 0; }
    bool Plein(const Bloc& b) const { return Plein(b.x, b.y, b.z); }
    std::size_t Indice(int x, int y, int z) const { return std::size_t((z * n_[1] + y) * n_[0] + x); }
    // The cells, x fastest, then y, then z; 1 full, 0 empty.
    const std::vector<std::uint8_t>& Cases() const { return cases_; }
    int NombreBlocs() const { return nombre_; }
    bool Vide() const { return nombre_ == 0; }
    // The full blocks, z, then y, then x ascending.
    std::vector<Bloc> Blocs() const;
    // The smallest box holding every full block ({0,0,0,0,0,0} when empty).
    BoiteBlocs Encombrement() const;

    // The box clipped to the area: the part of it that lies inside (sizes 0 when none).
    BoiteBlocs Rogner(const BoiteBlocs& boite) const;

    // Fills (Ajouter) or empties (Creuser) the box, clipped to the area, as one change;
    // returns how many blocks changed (0: nothing changed and nothing is logged).
    int Ajouter(const BoiteBlocs& boite);
    int Creuser(const BoiteBlocs& boite);
    int Ajouter(const Bloc& b) { return Ajouter(BoiteBlocs{b.x, b.y, b.z, 1, 1, 1}); }
    int Creuser(const Bloc& b) { return Creuser(BoiteBlocs{b.x, b.y, b.z, 1, 1, 1}); }
    // Empties the whole solid as one change that can be undone.
    int ToutEffacer();

    bool PeutAnnuler() const { return !faits_.empty(); }
    bool PeutRefaire() const { return !defaits_.empty(); }
    bool Annuler(); // false when there is nothing to undo
    bool Refaire(); // false when there is nothing to redo

    // Replaces the solid by these blocks (those outside the area left out) and forgets
    // the log: a part to show, a solid read.
    void Definir(const std::vector<Bloc>& blocs);
    // The same from cells of a box of nx x ny x nz (x fastest, then y, then z; non-zero
    // full), placed with its corner at `origine`; false, nothing changed, when the
    // cells are not nx * ny * nz.
    bool Definir(int nx, int ny, int nz, const std::vector<char>& cases, const Bloc& origine);
    // Forgets the log, the solid kept.
    void OublierHistorique();

    // The blocks the log holds (its memory is about twice this in bytes).
    std::size_t BlocsEnHistorique() const { return enHistorique_; }
    std::size_t ChangementsEnHistorique() const { return faits_.size() + defaits_.size(); }

    // The same blocks: same area, same cells.
    bool operator==(const SolideBlocs& o) const { return n_ == o.n_ && cases_ == o.cases_; }
    bool operator!=(const SolideBlocs& o) const { return !(*this == o); }

private:
    struct Changement {
        bool rempli;                        // the blocks were filled (else emptied)
        std::vector<std::uint16_t> indices; // the blocks it flipped
    };
    int Changer(const BoiteBlocs& boite, bool remplir);
    void Appliquer(const Changement& c, bool endroit);
    void Consigner(Changement c);

    std::array<int, 3> n_;
    std::vector<std::uint8_t> cases_;
    int nombre_ = 0;
    std::deque<Changement> faits_, defaits_;
    std::size_t enHistorique_ = 0;
};

// Whether two solids are the same solid wherever they stand on the plate: the same
// blocks once each is moved so that its box starts at the area's corner in x and y
// (heights are kept: a solid is where it stands above the plate).
bool MemeSolide(const SolideBlocs& a, const SolideBlocs& b);

// Whether the part is a union of 5 mm blocks (boxes and prisms of square corners,
// every coordinate a multiple of 5 mm, no cylinder, nothing outside the envelope
// `enveloppe` in mm, which must be whole blocks) and then its blocks: cells of the
// envelope in blocks, x fastest, then y, then z, 1 full.
bool EnBlocs(const Piece& piece, const std::array<int, 3>& enveloppe, std::vector<char>& cases);

} // namespace Dessins
