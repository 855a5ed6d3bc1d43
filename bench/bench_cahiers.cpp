// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The exercise books: 20 books made and written, the median and worst seconds a book,
// the peak memory of this process and of the largest worker; then the difficulty of
// each series (lines per view, visible and hidden, and their sum) beside the built-in
// catalogue's.
//
//   bench_cahiers [PREMIER [NOMBRE]]     books PREMIER .. PREMIER + NOMBRE - 1 (1, 20)
#include "Memoire.h"

#include "Cahier.h"
#include "Catalogue.h"
#include "Preuve.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::uint32_t premier = argc > 1 ? std::uint32_t(std::stoul(argv[1])) : 1;
    const int nombre = argc > 2 ? std::stoi(argv[2]) : 20;
    QTemporaryDir dossier;
    std::vector<double> secondes;
    std::array<Dessins::Difficulte, 6> livres{};
    size_t refus = 0;
    for (int i = 0; i < nombre; ++i) {
        const std::uint32_t numero = premier + std::uint32_t(i);
        QElapsedTimer chrono;
        chrono.start();
        const Dessins::Cahier cahier = Dessins::FaireCahier(numero);
        if (!Dessins::EcrireCahier(cahier.catalogue, cahier.calculs, numero, dossier.filePath(QString::number(numero)),
                                   std::cerr))
            return 1;
        secondes.push_back(chrono.nsecsElapsed() / 1e9);
        refus += cahier.refus.size();
        const auto d = Dessins::MesurerDifficulte(cahier.calculs);
        for (int s = 0; s < 6; ++s) {
            livres[size_t(s)].vues += d[size_t(s)].vues / nombre;
            livres[size_t(s)].cachees += d[size_t(s)].cachees / nombre;
        }
    }
    std::vector<double> tries = secondes;
    std::sort(tries.begin(), tries.end());
    rusage enfants{};
    getrusage(RUSAGE_CHILDREN, &enfants);
    std::printf("%d cahiers (%u à %u) : médiane %.2f s, pire %.2f s par cahier ; %.1f candidats refusés par cahier\n",
                nombre, premier, premier + std::uint32_t(nombre) - 1, tries[tries.size() / 2], tries.back(),
                double(refus) / nombre);
    std::printf("mémoire de pointe : %ld Kio ce processus, %ld Kio le plus gros processus de calcul\n", MemoirePic(),
                enfants.ru_maxrss);

    const auto origine = Dessins::MesurerDifficulte(
        Dessins::Calculer(Dessins::LireDossier(ORTHON_SOURCE_DIR "/drawings/catalogue")));
    std::printf("lignes par vue (vues / cachées = somme)  cahiers               catalogue d'origine\n");
    for (int s = 0; s < 6; ++s) {
        const Dessins::Difficulte& l = livres[size_t(s)];
        const Dessins::Difficulte& o = origine[size_t(s)];
        std::printf("  série %d                               %5.1f / %4.1f = %4.1f    %5.1f / %4.1f = %4.1f\n", s + 1,
                    l.vues, l.cachees, l.Indice(), o.vues, o.cachees, o.Indice());
    }
    return 0;
}
