// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The score-file reader on arbitrary bytes. Whatever the bytes, the reader must
// account for every line once (a record kept or a line skipped) and keep at most the
// last five; and a record appended to a file holding those bytes must read back as the
// newest, with the bytes before it untouched and no readable record lost.
#include "FichierScores.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Exiger(bool condition, const char* quoi)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_scores: %s\n", quoi);
        std::abort();
    }
}

// Lines of the file: the pieces ended by a line feed, and a last piece without one.
qint64 NombreLignes(const QByteArray& octets)
{
    return octets.count('\n') + (!octets.isEmpty() && !octets.endsWith('\n') ? 1 : 0);
}

void VerifierLecture(const ScoresLus& lus, const QByteArray& octets)
{
    Exiger(lus.NombreLus >= 0 && lus.LignesIgnorees >= 0, "negative count");
    Exiger(lus.NombreLus + lus.LignesIgnorees == NombreLignes(octets), "a line counted twice or not at all");
    Exiger(lus.ListeNoms.size() == lus.ListeNotes.size(), "names and marks of different lengths");
    Exiger(lus.ListeNoms.size() == std::min<qint64>(lus.NombreLus, ScoresLus::Gardes), "wrong number kept");
    Exiger(lus.Selection().size() == lus.ListeNoms.size(), "selection differs from the records kept");
}

// A working folder for the whole run, on a memory file system when the script gives one.
QString Dossier()
{
    static QTemporaryDir dossier(qEnvironmentVariable("ORTHON_FUZZ_TMP", QDir::tempPath()) + "/orthon-fuzz-XXXXXX");
    return dossier.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    const ScoresLus avant = LireScoresFlux(tampon);
    VerifierLecture(avant, octets);

    // The same bytes as today's file, then a pupil records a mark.
    const QString chemin = Dossier() + QStringLiteral("/010224.sco");
    {
        QFile fichier(chemin);
        Exiger(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the working file");
        Exiger(fichier.write(octets) == octets.size(), "cannot write the working file");
    }
    const ScoresLus duFichier = LireScoresDepuis(chemin);
    Exiger(duFichier.NombreLus == avant.NombreLus && duFichier.ListeNoms == avant.ListeNoms
               && duFichier.ListeNotes == avant.ListeNotes,
           "file and memory readings differ");
    const QString nom = QStringLiteral("Zoé Dupont, 3e B"), note = QStringLiteral("12,50 /20");
    Exiger(AjouterScoreDans(chemin, nom, note).reussi, "the record was refused");

    QFile fichier(chemin);
    Exiger(fichier.open(QIODevice::ReadOnly), "cannot read the working file back");
    const QByteArray apres = fichier.readAll();
    Exiger(apres.startsWith(octets), "the bytes already there were changed");
    Exiger(apres.endsWith("\"Zo\xE9 Dupont, 3e B\",\"12,50 /20\"\r\n"), "the record is not one well-formed line");
    const ScoresLus relus = LireScoresDepuis(chemin);
    VerifierLecture(relus, apres);
    Exiger(relus.NombreLus == avant.NombreLus + 1, "a readable record was lost or one appeared");
    Exiger(relus.Selection().first().nom == nom && relus.Selection().first().note == note,
           "the record does not read back as the newest");
    return 0;
}
