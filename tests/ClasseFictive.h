// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#pragma once
// A class folder as a class leaves it: per day, the answer journal and the score file
// of the pupils who came, written in the agreed formats, with what the summary must
// find counted as it is written. For the summary's tests and its benchmark.
#include "FichierScores.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>

namespace Outils {

// The counts of one pupil (or of the class) per series (0..5) and view (0..2).
struct Comptes {
    struct Case {
        qint64 questions = 0, justes = 0, solutions = 0;
    };
    std::array<std::array<Case, 3>, 6> cases{};
    qint64 notes = 0;
};

struct ClasseFictive {
    // Per pupil, the name as the class list writes it ("Prénom Nom"), and the spellings
    // it types, the first most often.
    QList<QStringList> eleves;
    QHash<QString, Comptes> parEleve; // by "Prénom Nom"
    Comptes classe, sansNom;
    qint64 reponses = 0;
    // With the kinds of wrong answers: per pupil ("Prénom Nom", "" for the runs without
    // a name) what the summary must say of them and how often.
    QHash<QString, QHash<QString, qint64>> genres;
};

namespace Details {
inline const char* const Prenoms[] = {"Zoé",   "Lucas",  "Léa",     "Hugo",   "Chloé", "Louis", "Emma", "Jules",
                                      "Inès",  "Adam",   "Manon",   "Nathan", "Jade",  "Tom",   "Lina", "Noah",
                                      "Sarah", "Théo",   "Camille", "Enzo",   "Alice", "Paul",  "Rose", "Gabin",
                                      "Anna",  "Arthur", "Eva",     "Mathis", "Lou",   "Sacha"};
inline const char* const Noms[] = {
    "Martin", "Bernard", "Dubois",  "Thomas",   "Robert",  "Richard", "Petit",    "Durand", "Leroy",    "Moreau",
    "Simon",  "Laurent", "Lefèvre", "Michel",   "Garcia",  "David",   "Bertrand", "Roux",   "Vincent",  "Fournier",
    "Morel",  "Girard",  "André",   "Lefebvre", "Mercier", "Dupont",  "Lambert",  "Bonnet", "Fontaine", "Rousseau"};

// A small random source of its own, so that a class is the same at every run.
struct Hasard {
    std::uint64_t etat;
    std::uint32_t operator()(std::uint32_t n)
    {
        etat = etat * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>((etat >> 33) % n);
    }
};

inline void AjouterLigne(QFile& f, const QString& ligne) { f.write((ligne + QLatin1Char('\n')).toUtf8()); }
} // namespace Details

// `eleves` pupils over `jours` days from `debut` (week-ends too) into `dossier`:
// `dossier/journal/AAAA-MM-JJ.csv` and `dossier/MMDDYY.sco`. Pupil 0 types four
// spellings of her name; one run a day in ten records no name; `questions` questions a
// run. `avecGenres`: every other day's journal (the first, the third...) has the field
// `erreur`, each wrong answer there a kind but one in four; the other days' journals are
// written as before the field. Gives what was written.
inline ClasseFictive FaireClasse(const QString& dossier, int eleves, int jours, const QDate& debut, int questions = 12,
                                 std::uint64_t graine = 7, bool avecGenres = false)
{
    using namespace Details;
    ClasseFictive classe;
    Hasard hasard{graine};
    for (int e = 0; e < eleves; ++e) {
        const QString nom = QString::fromUtf8(Prenoms[e % 30]) + QLatin1Char(' ') + QString::fromUtf8(Noms[e % 30])
                            + (e >= 30 ? QString::number(e / 30 + 1) : QString());
        QStringList graphies{nom};
        if (e == 0)
            graphies << QStringLiteral("zoe martin ") << QStringLiteral("Zoe  Martin") << QStringLiteral("ZOÉ-MARTIN");
        classe.eleves << graphies;
    }
    QDir().mkpath(QDir(dossier).filePath(QStringLiteral("journal")));
    static const char* const Vues[] = {"face", "dessus", "droite"};
    for (int j = 0; j < jours; ++j) {
        const QDate jour = debut.addDays(j);
        QFile journal(
            QDir(dossier).filePath(QStringLiteral("journal/") + jour.toString(Qt::ISODate) + QStringLiteral(".csv")));
        if (!journal.open(QIODevice::WriteOnly))
            return classe;
        const bool genresDuJour = avecGenres && j % 2 == 0;
        Details::AjouterLigne(journal, QStringLiteral("heure;machine;compte;partie;cahier;exercice;niveau;serie;piece;"
                                                      "vue;attendue;reponse;resultat;essai;duree_ms;nom;note")
                                           + (genresDuJour ? QStringLiteral(";erreur") : QString()));
        int seconde = 0;
        qint64 fautes = 0;
        for (int e = 0; e < eleves; ++e) {
            if (hasard(5) == 0)
                continue; // away that day
            const QString partie = QStringLiteral("%1").arg(quint64(hasard(0x7fffffff)) << 32 | hasard(0x7fffffff), 16,
                                                            16, QLatin1Char('0'));
            const bool sansNom = hasard(10) == 0;
            const QStringList& graphies = classe.eleves[e];
            Comptes& comptes = sansNom ? classe.sansNom : classe.parEleve[graphies.first()];
            const int cahier = int(hasard(3)) * 7; // 0, 7, 14
            int points = 0;
            for (int q = 0; q < questions; ++q) {
                const int niveau = 1 + int(hasard(18)), serie = (niveau - 1) / 3, vue = int(hasard(3));
                const int piece = 1 + int(hasard(15));
                // Harder series for some pupils: a share right that falls with the series.
                const bool juste = hasard(100) < std::uint32_t(96 - serie * 5 - (e % 4) * 5);
                const bool solution = !juste && hasard(3) == 0;
                auto ligne = [&](const char* resultat, int essai, int reponse, const char* genre = "") {
                    const QString heure = QStringLiteral("%1T10:%2:%3+01:00")
                                              .arg(jour.toString(Qt::ISODate))
                                              .arg(seconde / 60 % 60, 2, 10, QLatin1Char('0'))
                                              .arg(seconde % 60, 2, 10, QLatin1Char('0'));
                    ++seconde;
                    Details::AjouterLigne(
                        journal, QStringLiteral("%1;poste%2;eleve%3;%4;%5;choisir-la-vue;%6;%7;%8;%9;"
                                                "%10;%11;%12;%13;%14;;")
                                         .arg(heure)
                                         .arg(e % 8)
                                         .arg(e)
                                         .arg(partie)
                                         .arg(cahier)
                                         .arg(niveau)
                                         .arg(serie + 1)
                                         .arg(piece)
                                         .arg(QString::fromLatin1(Vues[vue]))
                                         .arg(piece)
                                         .arg(reponse > 0 ? QString::number(reponse) : QString())
                                         .arg(QString::fromLatin1(resultat))
                                         .arg(essai)
                                         .arg(1500 + int(hasard(9000)))
                                     + (genresDuJour ? QLatin1Char(';') + QString::fromLatin1(genre) : QString()));
                    ++classe.reponses;
                };
                auto& c = comptes.cases[size_t(serie)][size_t(vue)];
                auto& k = classe.classe.cases[size_t(serie)][size_t(vue)];
                ++c.questions, ++k.questions;
                if (juste) {
                    ligne("bien", 1, piece);
                    ++c.justes, ++k.justes;
                    points += 10;
                } else if (solution) {
                    ligne("solution", 1, 0);
                    ++c.solutions, ++k.solutions;
                    points -= 5;
                } else {
                    // The kind: the view of another direction, a mirror, or none known.
                    static const char* const Directions[] = {"vue-dessus", "vue-face", "vue-gauche"};
                    static const char* const Confusions[] = {"confond la vue de face et la vue de dessus",
                                                             "confond la vue de face et la vue de dessus",
                                                             "confond la vue de droite et la vue de gauche"};
                    const qint64 n = fautes++;
                    const char* genre = n % 4 == 3 ? "" : n % 2 == 0 ? Directions[vue] : "miroir";
                    if (genresDuJour && *genre)
                        ++classe.genres[sansNom ? QString() : graphies.first()][QString::fromUtf8(
                            n % 2 == 0 ? Confusions[vue] : "choisit la vue retournée comme dans un miroir")];
                    ligne("faux", 1, piece % 15 + 1, genre);
                    points -= 5;
                    if (hasard(2) == 0) {
                        ligne("solution", 2, 0);
                        ++c.solutions, ++k.solutions;
                        points -= 5;
                    } else {
                        ligne("bien", 2, piece);
                    }
                }
            }
            if (sansNom)
                continue;
            const double note = std::max(0, points) * 20.0 / (10.0 * questions);
            const QString graphie = graphies.size() > 1 && hasard(2) == 0 ? graphies[1 + hasard(3)] : graphies.first();
            Details::AjouterLigne(journal,
                                  QStringLiteral("%1T11:00:00+01:00;poste%2;eleve%3;%4;%5;choisir-la-vue;;;;;;;"
                                                 "note;;;%6;%7")
                                      .arg(jour.toString(Qt::ISODate))
                                      .arg(e % 8)
                                      .arg(e)
                                      .arg(partie)
                                      .arg(cahier)
                                      .arg(graphie)
                                      .arg(QString::number(note, 'f', 2)));
            AjouterScoreDans(QDir(dossier).filePath(NomFichierScores(jour)), graphie,
                             QString::number(note, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                                 + QStringLiteral(" /20"));
            ++comptes.notes;
        }
    }
    return classe;
}

} // namespace Outils
