// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#pragma once
// The class summary: every day's score file ("MMDDYY.sco") of the given folders,
// read by the drill's own rules, gathered per pupil, and written as a CSV for a
// spreadsheet and as one HTML page that needs no network. QtCore only.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Bilan {

// One recorded mark, with the day its file is named after.
struct Record {
    QString nom; // as written in the file
    QDate date;
    QString note;                 // the mark's text, "12,50 /20"
    std::optional<double> valeur; // the mark as a number, when the text holds one
};

struct Lecture {
    QList<Record> records; // by date, then in the order of the folders and of the file
    qint64 fichiersLus = 0;
    qint64 lignesIgnorees = 0;  // lines of the files that are no record
    QStringList avertissements; // every file or line left out, and why, in French
    bool dossierIllisible = false;
};

// The day of a score file named "MMDDYY.sco" (any case of "sco"), or an invalid date.
// The two-digit year is the one nearest before `aujourdhui` or at most a year after:
// on 22/12/2026, "26" is 2026, "27" is 2027 and "94" is 1994.
QDate DateDuFichier(const QString& nom, const QDate& aujourdhui);
// Whether a name has the layout of a score file, valid date or not.
bool NomDeFichierScores(const QString& nom);

// The mark in a text as the drill writes it ("12,50 /20", "12.50 /20"), or none.
std::optional<double> ValeurDeNote(const QString& note);

// One pupil for one name written with other blanks or other case.
QString CleEleve(const QString& nom);

// `progres(lus, total)` is called now and then while files are read.
using Progres = std::function<void(qint64 lus, qint64 total)>;
Lecture LireDossiers(const QStringList& dossiers, const QDate& aujourdhui, const Progres& progres = {});

struct Eleve {
    QString nom;                                        // the spelling used most often
    QList<Record> records;                              // by date
    std::optional<double> derniere, meilleure, moyenne; // over the marks that read as numbers
};

// The pupils in alphabetical order.
QList<Eleve> Regrouper(const QList<Record>& records);

// One row a record, "Nom;Date;Note", in Windows-1252 with CR LF line ends; a text
// that a spreadsheet would run as a formula is written with a leading apostrophe.
QByteArray Csv(const QList<Record>& records);
// The page: the table of pupils, a chart of each one's marks, what was left out.
QByteArray Html(const QList<Eleve>& eleves, const Lecture& lecture, const QDate& aujourdhui);

// Writes the whole of `octets` at `chemin` through a temporary file beside it: the
// file appears complete, and a link planted at that name is replaced, never followed.
bool EcrireFichier(const QString& chemin, const QByteArray& octets, QString& raison);

} // namespace Bilan
