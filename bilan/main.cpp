// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// orthon-bilan [--csv FICHIER] [--html FICHIER] DOSSIER...
// The class summary of the score files in the given folders: a CSV (bilan.csv by
// default) and an HTML page (bilan.html), in the current folder unless named.
#include "Bilan.h"

#include <QFileInfo>

#include <cstdio>
#include <iostream>

#include <unistd.h>

namespace {

constexpr int SeuilProgres = 300; // files read before a progress line is worth it

const char* const Usage
    = "usage : orthon-bilan [--csv FICHIER] [--html FICHIER] DOSSIER...\n"
      "  Lit les fichiers des scores (MMJJAA.sco) des dossiers donnés et écrit le bilan de la classe :\n"
      "  --csv FICHIER   une ligne par note enregistrée (nom, date, note), pour un tableur (défaut : bilan.csv)\n"
      "  --html FICHIER  le tableau des élèves et la courbe de leurs notes (défaut : bilan.html)\n";

struct Options {
    QString csv = QStringLiteral("bilan.csv"), html = QStringLiteral("bilan.html");
    QStringList dossiers;
    bool aide = false;
};

bool LireOptions(int argc, char** argv, Options& options)
{
    bool finDesOptions = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!finDesOptions && (arg == "--csv" || arg == "--html")) {
            if (++i >= argc)
                return false;
            (arg == "--csv" ? options.csv : options.html) = QString::fromLocal8Bit(argv[i]);
        } else if (!finDesOptions && (arg == "-h" || arg == "--help")) {
            options.aide = true;
        } else if (!finDesOptions && arg == "--") {
            finDesOptions = true;
        } else if (!finDesOptions && arg.startsWith('-')) {
            return false;
        } else {
            options.dossiers << arg;
        }
    }
    return options.aide
           || (!options.dossiers.isEmpty()
               && QFileInfo(options.csv).absoluteFilePath() != QFileInfo(options.html).absoluteFilePath());
}

void AfficherProgres(qint64 lus, qint64 total)
{
    if (total <= SeuilProgres)
        return;
    const bool terminal = ::isatty(STDERR_FILENO);
    std::cerr << (terminal ? "\r" : "") << "Lecture des fichiers des scores : " << lus << " / " << total
              << (terminal && lus < total ? "" : "\n") << std::flush;
}

bool Ecrire(const QString& chemin, const QByteArray& octets)
{
    QString raison;
    if (Bilan::EcrireFichier(chemin, octets, raison))
        return true;
    std::cerr << "orthon-bilan : " << chemin.toStdString() << " : écriture impossible (" << raison.toStdString()
              << ")\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!LireOptions(argc, argv, options)) {
        std::cerr << Usage;
        return 64;
    }
    if (options.aide) {
        std::cout << Usage;
        return 0;
    }
    const QDate aujourdhui = QDate::currentDate();
    const Bilan::Lecture lecture = Bilan::LireDossiers(options.dossiers, aujourdhui, AfficherProgres);
    for (const QString& avertissement : lecture.avertissements)
        std::cerr << "orthon-bilan : " << avertissement.toStdString() << "\n";
    const QList<Bilan::Eleve> eleves = Bilan::Regrouper(lecture.records);
    if (!Ecrire(options.csv, Bilan::Csv(lecture.records))
        || !Ecrire(options.html, Bilan::Html(eleves, lecture, aujourdhui)))
        return 73;
    std::cerr << lecture.fichiersLus << " fichier(s) lus, " << lecture.records.size() << " note(s), " << eleves.size()
              << " élève(s), " << lecture.lignesIgnorees << " ligne(s) ignorée(s) : " << options.csv.toStdString()
              << " et " << options.html.toStdString() << " écrits\n";
    return lecture.dossierIllisible ? 1 : 0;
}
