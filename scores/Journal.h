// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#pragma once
// The answer journal: every answer of every exercise, and every mark recorded under a
// name, appended as it happens to a file of the day in the working folder.
//
// The format (the class summary reads it):
//
// `journal/AAAA-MM-JJ.csv` in the working folder, one file a local day, UTF-8 without BOM, LF line
// ends, `;`-separated, this header line first (written when the file is created):
//
//     heure;machine;compte;partie;cahier;exercice;niveau;serie;piece;vue;attendue;reponse;resultat;essai;duree_ms;nom;note
//
// - heure: local time, ISO 8601 with offset, seconds: `2026-12-24T09:15:03+01:00`
// - machine: host name; compte: the account's user name; partie: a random id per start of the drill
//   (16 lowercase hex digits); cahier: the book number (0 = the built-in sheets)
// - exercice: `choisir-la-vue`, `retrouver-la-piece` or `dessiner-la-vue`
// - niveau: 1..18 (1..6 for retrouver-la-piece); serie: 1..6; piece: 1..15 (the part's cell on the
//   parts sheet, counted from 1); vue: `face`, `dessus`, `droite`, or empty
// - attendue, reponse: cells 1..15, or empty where there is none (a solution asked, a drawing)
// - resultat: `bien`, `faux`, `solution` on an answer line; `note` on a name line
// - essai: 1 for the first verdict on the question, then 2, 3...; duree_ms: whole milliseconds from
//   the question shown to the verdict
// - nom, note: empty on answer lines. A name line (written when the pupil records a mark under a
//   name, in any exercise) has heure, machine, compte, partie, cahier, exercice, resultat=`note`,
//   nom = the name as typed, note = the mark out of 20 with a dot and two decimals (`12.50`); its
//   other fields are empty.
// - A field holding `;`, `"`, CR or LF is written between double quotes, a `"` inside doubled
//   (RFC 4180). Readers skip a line that does not have the 17 fields, and a file whose first line is
//   not this header, and say so.
//
// The lines are written as the score file's records are (AjouterLigneDans): one write a
// line in append mode under a lock, a regular file only, no link followed, neither for
// the file nor for the folder `journal`, made when missing. A line that cannot be
// written is lost, never the drill: the first failure of the run is told once, then
// each later line is tried again. `ORTHON_JOURNAL=non` switches the journal off.
#include "FichierScores.h"
#include "Reponses.h"

#include <QDateTime>
#include <QString>

#include <functional>

// Who writes, the same on every line of a run.
struct ContexteJournal {
    QString machine;
    QString compte;
    QString partie; // 16 lowercase hex digits
    qint64 cahier = 0;

    // The host name and the account from the system, a new random run id, and the book
    // from ORTHON_CAHIER_NUMERO (set by the launcher; 0 when missing or not a number).
    static ContexteJournal DuSysteme();
};

// Whether the journal is kept: not when ORTHON_JOURNAL is "non" (in any case).
bool JournalActive();

// The journal's file of a local day: "journal/2026-12-24.csv".
QString NomFichierJournal(const QDate& jour);

// The header line and the lines of the journal, with their LF.
QByteArray EnTeteJournal();
QByteArray LigneJournal(const ContexteJournal& contexte, const QDateTime& moment, const Reponse& reponse);
QByteArray LigneJournal(const ContexteJournal& contexte, const QDateTime& moment, const NoteEnregistree& note);

class Journal : public RecepteurReponses {
public:
    using Horloge = std::function<QDateTime()>;
    // Told the reason of the run's first failure, in French; by default, standard error.
    using Avertir = std::function<void(const QString& raison)>;

    explicit Journal(ContexteJournal contexte, Horloge horloge = {}, Avertir avertir = {});

    void Repondre(const Reponse& reponse) override;
    ResultatEnregistrement Enregistrer(const NoteEnregistree& note) override;

private:
    ResultatEcriture Ecrire(const QDateTime& moment, const QByteArray& ligne, bool surLeDisque);

    ContexteJournal contexte_;
    Horloge horloge_;
    Avertir avertir_;
    bool echecSignale_ = false;
};
