// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Writing the answer journal: the time one answer adds to a click (the line appended,
// the folder and the file opened, the lock taken), median and worst over 10,000
// answers, in a temporary working folder (or the folder given) on this machine's disk;
// then the line that ties a run to a name, which waits for the disk.
//
//   bench_journal [FOLDER]
#include "Journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Mesure {
    double mediane = 0, pire = 0;
};

// Microseconds of each call of `appel`, `n` times.
template <typename Appel> Mesure Mesurer(int n, Appel appel)
{
    std::vector<double> us;
    us.reserve(static_cast<size_t>(n));
    QElapsedTimer chrono;
    for (int i = 0; i < n; ++i) {
        chrono.start();
        appel(i);
        us.push_back(static_cast<double>(chrono.nsecsElapsed()) / 1000.0);
    }
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us.back()};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaire(argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("journal-XXXXXX"))
                                      : QDir::tempPath() + QStringLiteral("/bench_journal-XXXXXX"));
    if (!temporaire.isValid() || !QDir::setCurrent(temporaire.path())) {
        std::fprintf(stderr, "bench_journal: no working folder\n");
        return 1;
    }
    bool echec = false;
    Journal journal(ContexteJournal::DuSysteme(), {}, [&echec](const QString& raison) {
        std::fprintf(stderr, "bench_journal: %s\n", qPrintable(raison));
        echec = true;
    });
    Reponse reponse;
    reponse.niveau = 7;
    reponse.serie = 3;
    reponse.piece = 4;
    reponse.vue = "face";
    reponse.attendue = 5;
    reponse.donnee = 9;
    reponse.resultat = Resultat::Faux;
    const Mesure reponses = Mesurer(10000, [&](int i) {
        reponse.dureeMs = i;
        journal.Repondre(reponse);
    });
    NoteEnregistree note;
    note.nom = "Zoé Martin";
    note.noteSur20 = 12.5;
    const Mesure noms = Mesurer(200, [&](int) { journal.Enregistrer(note); });
    if (echec)
        return 1;
    std::printf("an answer: median %.0f us, worst %.0f us (10,000 answers)\n", reponses.mediane, reponses.pire);
    std::printf("a name line, on the disk: median %.0f us, worst %.0f us (200 lines)\n", noms.mediane, noms.pire);
    return 0;
}
