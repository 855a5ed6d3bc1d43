// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// « Construire la pièce »: the check of a pupil's solid of 12 x 8 x 8 blocks (the whole
// envelope) against a part, its three views drawn from the blocks and compared through
// the drawing check, for a right solid, a solid one block off, and a wrong solid full
// of lines; and a box added and undone. The check is to answer in well under 50 ms.
#include "VuesBlocs.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using Dessins::BoiteBlocs;
using Dessins::SolideBlocs;

// A part over the whole envelope: steps of heights from a fixed source, a groove along
// X, a pocket from behind, a tunnel along Y: many visible and hidden lines.
SolideBlocs Piece(std::uint32_t graine)
{
    SolideBlocs s;
    const int m = Dessins::MargeBlocs;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 8; ++y) {
            graine = graine * 1664525u + 1013904223u;
            const int h = 2 + int((graine >> 24) % 7);
            s.Ajouter(BoiteBlocs{m + x, m + y, 0, 1, 1, h});
        }
    s.Creuser(BoiteBlocs{m, m + 3, 4, 12, 2, 4});
    s.Creuser(BoiteBlocs{m + 4, m + 5, 1, 3, 3, 2});
    s.Creuser(BoiteBlocs{m + 8, m, 0, 2, 8, 1});
    s.OublierHistorique();
    return s;
}

void Verifier(benchmark::State& state, const SolideBlocs& eleve, const SolideBlocs& piece)
{
    const auto vues = VuesDesBlocs(piece);
    for (auto _ : state) {
        const ResultatConstruction r = VerifierConstruction(eleve, piece, vues);
        benchmark::DoNotOptimize(r.verdict);
    }
    int lignes = 0;
    for (const Dessin::Figure& f : vues)
        lignes += int(f.traits.size());
    state.counters["lignes de la piece"] = lignes;
}

void VerifierJuste(benchmark::State& state)
{
    const SolideBlocs piece = Piece(7);
    Verifier(state, piece, piece);
}

void VerifierUnBlocDePlus(benchmark::State& state)
{
    const SolideBlocs piece = Piece(7);
    SolideBlocs eleve = piece;
    eleve.Ajouter(BoiteBlocs{Dessins::MargeBlocs + 5, Dessins::MargeBlocs + 2, 8, 1, 1, 1});
    Verifier(state, eleve, piece);
}

void VerifierAutreSolide(benchmark::State& state) { Verifier(state, Piece(12345), Piece(7)); }

// The three views of the part alone.
void Vues(benchmark::State& state)
{
    const SolideBlocs piece = Piece(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(VuesDesBlocs(piece));
}

// A box added then undone, as a drag of the tool and Ctrl+Z.
void AjouterEtAnnuler(benchmark::State& state)
{
    SolideBlocs s = Piece(7);
    for (auto _ : state) {
        s.Ajouter(BoiteBlocs{0, 0, 0, 16, 12, 3});
        s.Annuler();
    }
}

} // namespace

BENCHMARK(VerifierJuste)->Unit(benchmark::kMillisecond);
BENCHMARK(VerifierUnBlocDePlus)->Unit(benchmark::kMillisecond);
BENCHMARK(VerifierAutreSolide)->Unit(benchmark::kMillisecond);
BENCHMARK(Vues)->Unit(benchmark::kMillisecond);
BENCHMARK(AjouterEtAnnuler)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
