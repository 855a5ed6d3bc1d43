// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Helper of the workbook's tests and of the README's pictures: writes the printable
// workbook of the built-in catalogue, from a program that has no application object,
// as a command-line program may not.
//
//   cahier_pdf FICHIER.pdf [NUMERO]
#include "CahierPdf.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: cahier_pdf FICHIER.pdf [NUMERO]\n";
        return 2;
    }
    try {
        const Dessins::Calculs calculs = Dessins::Calculer(
            Dessins::LireDossier(ORTHON_SOURCE_DIR "/drawings/catalogue"));
        const auto numero = argc > 2 ? std::uint32_t(std::strtoul(argv[2], nullptr, 10)) : 0u;
        return Dessins::EcrireCahierPdf(calculs, numero, QString::fromLocal8Bit(argv[1]), std::cerr) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
