// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Helper of the robustness tests: records marks in a loop into today's score file of
// a folder, through the same call as the score dialog, until it is killed or has
// written the number of records asked.
//
//   ecrivain_scores FOLDER DAY(yyyy-MM-dd) PREFIX [COUNT]
//
// Record i is named PREFIX followed by i, with the mark i modulo 21 under French
// settings. "pret" on the standard output says that the loop starts.
#include "FichierScores.h"
#include "TexteNote.h"

#include <QDir>
#include <QLocale>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: ecrivain_scores FOLDER yyyy-MM-dd PREFIX [COUNT]\n");
        return 2;
    }
    const QDate jour = QDate::fromString(QString::fromLocal8Bit(argv[2]), Qt::ISODate);
    const QString prefixe = QString::fromLocal8Bit(argv[3]);
    const long long nombre = argc > 4 ? QByteArray(argv[4]).toLongLong() : -1;
    if (!jour.isValid() || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "ecrivain_scores: bad day or folder\n");
        return 2;
    }
    const QLocale francais(QLocale::French);
    const FichierScores fichier([jour] { return jour; });
    std::printf("pret\n");
    std::fflush(stdout);
    for (long long i = 0; nombre < 0 || i < nombre; ++i) {
        const ResultatEcriture r = fichier.AjouterScore(prefixe + QString::number(i), TexteNote(i % 21, francais));
        if (!r.reussi) {
            std::fprintf(stderr, "ecrivain_scores: %s\n", qPrintable(r.raison));
            return 1;
        }
    }
    return 0;
}
