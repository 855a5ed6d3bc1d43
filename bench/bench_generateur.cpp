// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The generator's whole run, as the build does it: read the catalogue, build and draw
// the 90 parts and the decoys, prove the 18 levels, write the sheets at both
// resolutions and the contact sheets. Prints the seconds of each run.
#include "Generateur.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <sstream>

static void GenerationComplete(benchmark::State& state)
{
    QTemporaryDir dossier;
    for (auto _ : state) {
        std::ostringstream erreurs;
        const auto debut = std::chrono::steady_clock::now();
        const int statut = Dessins::Generer(
            {ORTHON_CATALOGUE_DIR, dossier.filePath("images"), dossier.filePath("planches")}, erreurs);
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
        if (statut != 0) {
            state.SkipWithError(erreurs.str().c_str());
            break;
        }
        std::cout << "generation des 18 feuilles : " << duree.count() << " s\n";
    }
}
BENCHMARK(GenerationComplete)->Unit(benchmark::kSecond)->Iterations(3);

BENCHMARK_MAIN();
