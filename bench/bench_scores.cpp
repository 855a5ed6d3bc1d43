// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Reading the day's score file: time and peak memory for files of 10, 10,000 and
// 1,000,000 records, then for two hostile files with one record at their end: 2 GiB of
// NUL bytes (sparse) and 200 MiB of empty lines. Each file is read in a child process
// of its own, so that the peak memory of one read does not hide the next; the reader
// keeps the last five records only, so its memory must not grow with the file.
//
//   bench_scores            runs the three sizes and prints one line each
//   bench_scores N          reads a file of N records in this process (used by the above);
//                           N = "creux" or "vides" for the two hostile files
#include "FichierScores.h"
#include "TexteNote.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Peak resident memory of this process so far, in KiB (VmHWM).
qint64 PicMemoireKio()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // /proc files report no size: read to the end rather than test atEnd().
    for (const QByteArray& ligne : status.readAll().split('\n')) {
        if (ligne.startsWith("VmHWM:"))
            return QLocale::c().toLongLong(QString::fromLatin1(ligne.mid(6)).remove(QStringLiteral("kB")).trimmed());
    }
    return -1;
}

// A day's file of `n` records, written as the program writes them.
bool EcrireFichier(const QString& chemin, qint64 n)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QLocale fr(QLocale::French);
    QByteArray bloc;
    for (qint64 i = 0; i < n; ++i) {
        bloc += "\"El\xE8ve " + QByteArray::number(i) + "\",\"" + TexteNote((i % 2001) / 100.0, fr).toLatin1()
                + "\"\r\n";
        if (bloc.size() > (1 << 20)) {
            f.write(bloc);
            bloc.clear();
        }
    }
    return f.write(bloc) == bloc.size();
}

// A hostile file, then one record at its end.
bool EcrireFichierHostile(const QString& chemin, const QString& cas)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (cas == QLatin1String("creux")) {
        if (!f.resize(2LL << 30) || !f.seek(2LL << 30))
            return false;
    } else {
        const QByteArray bloc = QByteArray("\r\n").repeated(512 * 1024);
        for (int i = 0; i < 200; ++i)
            if (f.write(bloc) != bloc.size())
                return false;
    }
    return f.write("\r\n\"El\xE8ve 0\",\"12,50 /20\"\r\n") > 0;
}

int Lire(const QString& cas)
{
    const qint64 n = cas.at(0).isDigit() ? QLocale::c().toLongLong(cas) : 1;
    const qint64 avant = PicMemoireKio();
    QElapsedTimer chrono;
    chrono.start();
    const ScoresLus lus = LireScoresDepuis(QStringLiteral("bench.sco"));
    const double ms = chrono.nsecsElapsed() / 1e6;
    const qint64 apres = PicMemoireKio();
    // The reader looks at the file's end only: the newest record must be the last written.
    const QString dernier = QStringLiteral("Elève %1").arg(cas.at(0).isDigit() ? n - 1 : 0);
    if (lus.Selection().size() != std::min<qint64>(n, 5) || lus.Selection().first().nom != dernier) {
        std::fprintf(stderr, "the newest of %lld records was not read\n", static_cast<long long>(n));
        return 1;
    }
    QTextStream(stdout) << cas << ' ' << QFileInfo(QStringLiteral("bench.sco")).size() << ' '
                        << QString::number(ms, 'f', 3) << ' ' << avant << ' ' << apres << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1)
        return Lire(args.at(1));

    QTemporaryDir dossier;
    if (!dossier.isValid())
        return 1;
    QTextStream sortie(stdout);
    sortie << "LireScores on today's file (each size read in a fresh process)\n"
           << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                  .arg(QStringLiteral("records"), 10)
                  .arg(QStringLiteral("file (KiB)"), 11)
                  .arg(QStringLiteral("time (ms)"), 11)
                  .arg(QStringLiteral("us/record"), 10)
                  .arg(QStringLiteral("peak (KiB)"), 11)
                  .arg(QStringLiteral("peak growth (KiB)"), 18);
    for (const QString cas : {"10", "10000", "1000000", "creux", "vides"}) {
        const QString chemin = QDir(dossier.path()).filePath(QStringLiteral("bench.sco"));
        const bool nombre = cas.at(0).isDigit();
        const qint64 n = nombre ? QLocale::c().toLongLong(cas) : 1;
        if (!(nombre ? EcrireFichier(chemin, n) : EcrireFichierHostile(chemin, cas)))
            return 1;
        QProcess enfant;
        enfant.setWorkingDirectory(dossier.path());
        enfant.start(QCoreApplication::applicationFilePath(), {cas});
        if (!enfant.waitForFinished(300000) || enfant.exitCode() != 0) {
            sortie << "child failed: " << enfant.readAllStandardError() << Qt::endl;
            return 1;
        }
        const QStringList champs = QString::fromLatin1(enfant.readAllStandardOutput()).split(' ');
        if (champs.size() != 5)
            return 1;
        const QLocale c = QLocale::c();
        const double ms = c.toDouble(champs.at(2));
        const qint64 croissance = c.toLongLong(champs.at(4).trimmed()) - c.toLongLong(champs.at(3));
        sortie << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                      .arg(nombre ? cas : (cas == QLatin1String("creux") ? "2 GiB NUL" : "200 MiB CRLF"), 10)
                      .arg(c.toLongLong(champs.at(1)) / 1024, 11)
                      .arg(c.toString(ms, 'f', 3), 11)
                      .arg(c.toString(ms * 1000.0 / static_cast<double>(n), 'f', 3), 10)
                      .arg(c.toLongLong(champs.at(4).trimmed()), 11)
                      .arg(croissance, 18);
    }
    return 0;
}
