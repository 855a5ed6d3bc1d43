// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// orthon-bilan [options] DOSSIER...
// The class summary of the score files and answer journals in the given folders: a CSV
// of the marks (bilan.csv by default), an HTML page (bilan.html), and on demand a CSV
// of the figures per pupil, series and view, in the current folder unless named.
#include "Bilan.h"
#include "LigneDeCommande.h"
#include "Sorties.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <iostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int SeuilProgres = 300; // files read before a progress line is worth it

// The char16_t constant of the header as a QString, so that it joins French texts with + and goes
// to std::cerr through toStdString.
const QString Fine = QString(QChar(Bilan::Fine));

void AfficherProgres(qint64 lus, qint64 total)
{
    // At 300 files or fewer nothing is shown; from 301 on, each call writes.
    if (total <= SeuilProgres)
        return;
    const bool terminal = ::isatty(STDERR_FILENO);
    // On a terminal the carriage return rewrites the same line, and the line end comes only once
    // lus reaches total: at 200 / 400 the cursor stays, at 400 / 400 it moves down. When
    // redirected to a file, each call makes a line of its own.
    std::cerr << (terminal ? "\r" : "") << "Lecture des fichiers" << Fine.toStdString() << ": " << lus << " / " << total
              << (terminal && lus < total ? "" : "\n") << std::flush;
}

// A descriptor 0, 1 or 2 left closed by the caller would be taken by the first file
// opened, and "-" would then write into it: each gets /dev/null. Gives whether
// standard output was closed.
bool OuvrirLesDescripteursStandard()
{
    // Asked before the loop, which fills the closed descriptors and would hide the answer. F_GETFD
    // fails on a descriptor that is not open.
    const bool sortieFermee = ::fcntl(STDOUT_FILENO, F_GETFD) < 0;
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (::fcntl(fd, F_GETFD) < 0) {
            const int nul = ::open("/dev/null", O_RDWR);
            // open takes the lowest free number, so with only 1 closed it returns 1 itself: the
            // descriptor is then in place and must not be closed. The copy is for the case where
            // another number came back.
            if (nul >= 0 && nul != fd) {
                ::dup2(nul, fd);
                ::close(nul);
            }
        }
    return sortieFermee;
}

// The class list of `chemin`, its file among the inputs that no output may replace;
// false when it cannot be read, told.
bool LireLaListe(const QString& chemin, Bilan::ListeClasse& liste, Bilan::Inventaire& inventaire)
{
    QString raison;
    if (!Bilan::LireListe(chemin, liste, raison)) {
        Bilan::Dire(chemin + Fine + QStringLiteral(": liste de la classe illisible (%1)").arg(raison));
        return false;
    }
    struct stat etat {};
    if (::stat(QFile::encodeName(chemin).constData(), &etat) == 0)
        inventaire.identites.append({etat.st_dev, etat.st_ino});
    return true;
}

// What was read and written, on standard error.
void DireCeQuiEstFait(const Bilan::Resultat& r, const QStringList& sorties)
{
    std::cerr << r.fichiersLus << " fichier(s) des scores et " << r.journauxLus << " journal(aux) lus, " << r.notes
              << " note(s), " << r.reponses << " réponse(s), " << r.eleves.size() + r.horsListe.size() << " élève(s), "
              << r.lignesIgnorees << " ligne(s) ignorée(s)" << Fine.toStdString() << ": "
              << sorties.join(QStringLiteral(", ")).toStdString() << " écrits\n";
    // The class's kinds of wrong answers met most often, when the journals give them.
    const auto genres = Bilan::LesPlusFrequentes(Bilan::Total(r.classe).erreurs, 3);
    if (genres.isEmpty())
        return;
    QStringList textes;
    for (const auto& g : genres)
        textes << Bilan::FoisGenre(g, QChar(Bilan::Fine));
    std::cerr << "erreurs les plus fréquentes" << Fine.toStdString() << ": "
              << textes.join(Fine + QStringLiteral("; ")).toStdString() << "\n";
}

// The summary a command line asks: the folders read, the outputs written.
int FaireLeBilan(const Bilan::Demande& demande, const QDate& aujourdhui, bool sortieFermee)
{
    Bilan::Inventaire inventaire = Bilan::Inventorier(demande.dossiers, demande.periode, aujourdhui);
    Bilan::ListeClasse liste;
    if (demande.classe && !LireLaListe(*demande.classe, liste, inventaire))
        return Bilan::StatutListe;
    Bilan::Sorties sorties(demande.sorties, inventaire.identites);
    if (!sorties.Ouvrir(sortieFermee))
        return Bilan::StatutSortie;
    const Bilan::Resultat resultat = Bilan::Lire(
        inventaire, demande.periode, demande.classe ? &liste : nullptr,
        [&sorties](const QByteArray& ligne) { sorties.LigneCsv(ligne); }, AfficherProgres);
    for (const QString& avertissement : resultat.avertissements)
        Bilan::Dire(avertissement);
    // A mistyped folder, or files that all refuse to be read: the last summary stays.
    if (resultat.RienLu()) {
        Bilan::Dire(QStringLiteral("rien n’a pu être lu, %1 laissé(s) tel(s) quel(s)")
                        .arg(demande.sorties.join(QStringLiteral(", "))));
        return Bilan::StatutEntrees;
    }
    const QByteArray detail = demande.sorties.size() > 2 ? Bilan::CsvDetail(resultat) : QByteArray();
    if (!sorties.Finir(Bilan::Html(resultat, aujourdhui, demande.titre), detail))
        return Bilan::StatutSortie;
    DireCeQuiEstFait(resultat, demande.sorties);
    if (resultat.refus > 0) {
        Bilan::Dire(
            QStringLiteral("%1 dossier(s) ou fichier(s) n’ont pas pu être lus (dits plus haut)").arg(resultat.refus));
        return Bilan::StatutEntrees;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool sortieFermee = OuvrirLesDescripteursStandard();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orthon-bilan"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0"));
    Bilan::TraductionDuParseur traduction;
    QCoreApplication::installTranslator(&traduction);
#ifdef _WIN32
    PosixWin32::SortiesUtf8(); // the outputs' bytes as on Linux, no CR added
#else
    std::signal(SIGPIPE, SIG_IGN); // a closed standard output is a write error, told
#endif

    const QDate aujourdhui = QDate::currentDate();
    int statut = 0;
    const auto demande = Bilan::LireLigneDeCommande(QCoreApplication::arguments(), aujourdhui, statut);
    if (!demande)
        return statut;
    return FaireLeBilan(*demande, aujourdhui, sortieFermee);
}
