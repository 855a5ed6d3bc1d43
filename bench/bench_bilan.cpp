// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The class summary: time and peak memory of orthon-bilan, run as a child process,
// on one score file of 10 to 10,000,000 records, then on a class of 30 pupils whose
// journals grow from 45 to 180 days (about 100,000 answers at 180 days), then over 180
// days with 6, 18 and 54 questions a run. The summary
// streams its files and keeps per pupil only what it shows, so its memory must stay
// flat as the files grow: it grows with the days a chart shows, not with the answers.
//
//   bench_bilan                 runs both series and prints one line each
//   bench_bilan classe DOSSIER [N]  only makes the class of 28 (or N) pupils over 15 days in DOSSIER
#include "ClasseFictive.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Mesure {
    double secondes = 0;
    long picKio = 0;
    int statut = -1;
};

// orthon-bilan on `dossier`, its outputs in `sortie`.
Mesure Lancer(const QString& dossier, const QString& sortie)
{
    QElapsedTimer chrono;
    chrono.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (const int nul = ::open("/dev/null", O_WRONLY); nul >= 0)
            ::dup2(nul, STDERR_FILENO); // its messages would hide the figures
        const QByteArray csv = QFile::encodeName(sortie + "/bilan.csv"),
                         html = QFile::encodeName(sortie + "/bilan.html"), d = QFile::encodeName(dossier);
        ::execl(ORTHON_BILAN, "orthon-bilan", "--du", "01/09/2000", "--au", "31/08/2100", "--csv", csv.constData(),
                "--html", html.constData(), d.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int etat = 0;
    struct rusage usage {};
    ::wait4(pid, &etat, 0, &usage);
    return {chrono.nsecsElapsed() / 1e9, usage.ru_maxrss, WIFEXITED(etat) ? WEXITSTATUS(etat) : -1};
}

// One day's score file of `n` records over 30 names, written in one go.
void FichierDeNotes(const QString& chemin, qint64 n)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return;
    QByteArray bloc;
    for (qint64 i = 0; i < n; ++i) {
        bloc += "\"Eleve " + QByteArray::number(i % 30) + "\",\"" + QByteArray::number(i % 21) + ",00 /20\"\r\n";
        if (bloc.size() > (1 << 20)) {
            f.write(bloc);
            bloc.clear();
        }
    }
    f.write(bloc);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("classe")) {
        Outils::FaireClasse(arguments[2], arguments.value(3, QStringLiteral("28")).toInt(), 15, QDate(2026, 11, 30));
        return 0;
    }
    QTemporaryDir sortie;
    std::printf("one score file, records -> seconds, peak memory (orthon-bilan's, KiB)\n");
    for (qint64 n : {10LL, 1000LL, 100000LL, 1000000LL, 10000000LL}) {
        QTemporaryDir dossier;
        FichierDeNotes(dossier.filePath("120126.sco"), n);
        const Mesure m = Lancer(dossier.path(), sortie.path());
        std::printf("%10lld records: %7.3f s, %7ld KiB (status %d)\n", static_cast<long long>(n), m.secondes, m.picKio,
                    m.statut);
        std::fflush(stdout);
    }
    std::printf("30 pupils, journals and score files, days -> answers, seconds, peak memory\n");
    for (int jours : {45, 90, 180}) {
        QTemporaryDir dossier;
        const Outils::ClasseFictive classe = Outils::FaireClasse(dossier.path(), 30, jours, QDate(2026, 9, 1), 18);
        const Mesure m = Lancer(dossier.path(), sortie.path());
        std::printf("%4d days, %7lld answers: %7.3f s, %7ld KiB (status %d)\n", jours,
                    static_cast<long long>(classe.reponses), m.secondes, m.picKio, m.statut);
        std::fflush(stdout);
    }
    std::printf("30 pupils over 180 days, questions a run -> answers, seconds, peak memory\n");
    for (int questions : {6, 18, 54}) {
        QTemporaryDir dossier;
        const Outils::ClasseFictive classe = Outils::FaireClasse(dossier.path(), 30, 180, QDate(2026, 9, 1), questions);
        const Mesure m = Lancer(dossier.path(), sortie.path());
        std::printf("%4d questions, %7lld answers: %7.3f s, %7ld KiB (status %d)\n", questions,
                    static_cast<long long>(classe.reponses), m.secondes, m.picKio, m.statut);
        std::fflush(stdout);
    }
    return 0;
}
