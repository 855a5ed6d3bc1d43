// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// orthon_generateur [--catalogue DOSSIER] [--difficulte FICHIER] IMAGES [PLANCHES]
// orthon_generateur [--catalogue DOSSIER] --icones DOSSIER   the launcher's icons only
// Writes the 18 sheets into IMAGES (and IMAGES/2x), the contact sheets into PLANCHES,
// the catalogue's lines per view into FICHIER, after proving every level answerable;
// a non-zero status says why it did not. On standard output, the smallest difference
// between two cells of each sheet.
#include "Constantes.h"
#include "Generateur.h"

#include <QStringList>

#include <iostream>

#ifndef ORTHON_CATALOGUE_DIR
#define ORTHON_CATALOGUE_DIR ""
#endif

namespace {
const char* const Usage
    = "usage\u202F: orthon_generateur [--catalogue DOSSIER] [--difficulte FICHIER] IMAGES [PLANCHES]\n"
      "         orthon_generateur [--catalogue DOSSIER] --icones DOSSIER\n";
}

int main(int argc, char** argv)
{
    Dessins::Dossiers dossiers{QString::fromLocal8Bit(ORTHON_CATALOGUE_DIR), {}, {}};
    QStringList positionnels;
    QString icones;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--catalogue" && i + 1 < argc) {
            dossiers.catalogue = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--icones" && i + 1 < argc) {
            icones = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--difficulte" && i + 1 < argc) {
            dossiers.difficulte = QString::fromLocal8Bit(argv[++i]);
        } else if (arg.startsWith('-')) {
            // Never a folder named after a mistyped option.
            std::cerr << "orthon_generateur\u202F: option inconnue «\u202F" << arg.toStdString() << "\u202F»\n"
                      << Usage;
            return 64;
        } else {
            positionnels << arg;
        }
    }
    if (!icones.isEmpty() && positionnels.isEmpty() && !dossiers.catalogue.isEmpty())
        return Dessins::EcrireIcones(dossiers.catalogue, icones,
                                     {Orthon::TaillesIcone.begin(), Orthon::TaillesIcone.end()}, std::cerr);
    if (!icones.isEmpty() || positionnels.isEmpty() || positionnels.size() > 2 || dossiers.catalogue.isEmpty()) {
        std::cerr << Usage;
        return 64;
    }
    dossiers.images = positionnels[0];
    if (positionnels.size() > 1)
        dossiers.planches = positionnels[1];
    return Dessins::Generer(dossiers, std::cerr, &std::cout);
}
