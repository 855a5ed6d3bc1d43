// orthon_generateur [--catalogue DOSSIER] [--difficulte FICHIER] IMAGES [PLANCHES]
// Writes the 18 sheets into IMAGES (and IMAGES/2x), the contact sheets into PLANCHES,
// the catalogue's lines per view into FICHIER, after proving every level answerable;
// a non-zero status says why it did not. On standard output, the smallest difference
// between two cells of each sheet.
#include "Generateur.h"

#include <QStringList>

#include <iostream>

#ifndef ORTHON_CATALOGUE_DIR
#define ORTHON_CATALOGUE_DIR ""
#endif

namespace {
const char* const Usage = "usage : orthon_generateur [--catalogue DOSSIER] [--difficulte FICHIER] IMAGES [PLANCHES]\n";
}

int main(int argc, char** argv)
{
    Dessins::Dossiers dossiers{QString::fromLocal8Bit(ORTHON_CATALOGUE_DIR), {}, {}};
    QStringList positionnels;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--catalogue" && i + 1 < argc) {
            dossiers.catalogue = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--difficulte" && i + 1 < argc) {
            dossiers.difficulte = QString::fromLocal8Bit(argv[++i]);
        } else if (arg.startsWith('-')) {
            // Never a folder named after a mistyped option.
            std::cerr << "orthon_generateur : option inconnue « " << arg.toStdString() << " »\n" << Usage;
            return 64;
        } else {
            positionnels << arg;
        }
    }
    if (positionnels.isEmpty() || positionnels.size() > 2 || dossiers.catalogue.isEmpty()) {
        std::cerr << Usage;
        return 64;
    }
    dossiers.images = positionnels[0];
    if (positionnels.size() > 1)
        dossiers.planches = positionnels[1];
    return Dessins::Generer(dossiers, std::cerr, &std::cout);
}
