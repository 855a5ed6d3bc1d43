// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Helper of the journal's tests: appends answers in a loop to the journal of a folder,
// through the same receiver as the drill, as one more machine of a class would.
//
//   ecrivain_journal FOLDER MACHINE COUNT
//
// Answer i is written by MACHINE, on the day 2026-12-24, with the time taken i ms.
// "pret" on the standard output says that it waits for a line on its standard input
// to start, so that two writers start together. Ends with status 1 when a line could
// not be written.
#include "Journal.h"

#include <QDir>
#include <QTimeZone>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: ecrivain_journal FOLDER MACHINE COUNT\n");
        return 2;
    }
    ContexteJournal contexte;
    contexte.machine = QString::fromLocal8Bit(argv[2]);
    contexte.compte = QStringLiteral("eleve");
    contexte.partie = QStringLiteral("0123456789abcdef");
    const QDateTime moment(QDate(2026, 12, 24), QTime(9, 15, 3), QTimeZone(3600));
    bool echec = false;
    Journal journal(
        contexte, [moment] { return moment; },
        [&echec](const QString& raison) {
            std::fprintf(stderr, "ecrivain_journal: %s\n", qPrintable(raison));
            echec = true;
        });
    const long long nombre = QByteArray(argv[3]).toLongLong();
    Reponse reponse;
    reponse.niveau = 1;
    reponse.serie = 1;
    reponse.vue = "face";
    reponse.attendue = 1;
    reponse.donnee = 1;
    std::printf("pret\n");
    std::fflush(stdout);
    char depart[8];
    if (!std::fgets(depart, sizeof depart, stdin))
        return 2;
    for (long long i = 0; i < nombre && !echec; ++i) {
        reponse.dureeMs = i;
        journal.Repondre(reponse);
    }
    return echec ? 1 : 0;
}
