// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#pragma once
// The answer journal's format, the one place that knows it: the file of a day, the
// header, the fields and their order, the words, the writing of a line and its reading.
// The drill's journal (Journal.h) writes with it and the class summary reads with it.
//
// `journal/AAAA-MM-JJ.csv` in the working folder, one file a local day, UTF-8 without BOM, LF line
// ends, `;`-separated, this header line first (written when the file is created):
//
//     heure;machine;compte;partie;cahier;exercice;niveau;serie;piece;vue;attendue;reponse;resultat;essai;duree_ms;nom;note;erreur
//
// - heure: local time, ISO 8601 with offset, seconds: `2026-12-24T09:15:03+01:00`
// - machine: host name; compte: the account's user name; partie: a random id per start of the drill
//   (16 lowercase hex digits); cahier: the book number (0 = the built-in sheets)
// - exercice: `choisir-la-vue`, `retrouver-la-piece`, `dessiner-la-vue` or `construire-la-piece`
// - niveau: 1..18 (1..6 for retrouver-la-piece and construire-la-piece); serie: 1..6; piece: 1..15
//   (the part's cell on the parts sheet, counted from 1); vue: `face`, `dessus`, `droite`, or empty
// - attendue, reponse: cells 1..15, or empty where there is none (a solution asked, a drawing)
// - resultat: `bien`, `faux`, `solution` on an answer line; `note` on a name line
// - essai: 1 for the first verdict on the question, then 2, 3...; duree_ms: whole milliseconds from
//   the question shown to the verdict
// - nom, note: empty on answer lines. A name line (written when the pupil records a mark under a
//   name, in any exercise) has heure, machine, compte, partie, cahier, exercice, resultat=`note`,
//   nom = the name as typed, note = the mark out of 20 with a dot and two decimals (`12.50`); its
//   other fields are empty.
// - erreur: the kind of a wrong answer, a code of lowercase letters and dashes (`vue-gauche`,
//   `miroir`, `trait-manquant`...), on a `faux` line when it is known; empty otherwise.
// - Journals written before the field came have the first 17 fields only, in the same order, and
//   their header without `;erreur`: they are read as lines without a kind. A day's file begun by
//   such a drill and continued by this one holds lines of both lengths; both are read.
// - A field holding `;`, `"`, CR or LF is written between double quotes, a `"` inside doubled
//   (RFC 4180). Readers skip a line that has neither 17 nor 18 fields, and a file whose first line
//   is neither header, and say so.
//
// The reading is made for files that other programs may have touched: a line end always
// ends a line (no field the drill writes holds one, so a quote left open spoils its own
// line only), a line is at most 4 KiB, a BOM before the header and CR LF line ends (a
// spreadsheet's "CSV UTF-8") are taken, and a control character in a text stands as
// the replacement character.
#include "Reponses.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

// The folder of the journals in the working folder, and the file of a local day in it:
// "journal/2026-12-24.csv".
inline constexpr const char* DossierJournal = "journal";
QString NomFichierJournal(const QDate& jour);
// The day of a journal's file by its name alone ("2026-12-24.csv"), or an invalid date.
QDate JourDuFichierJournal(const QString& nom);

// The fields of a line, in their order.
enum class ChampJournal {
    Heure,
    Machine,
    Compte,
    Partie,
    Cahier,
    Exercice,
    Niveau,
    Serie,
    Piece,
    Vue,
    Attendue,
    Reponse,
    Resultat,
    Essai,
    DureeMs,
    Nom,
    Note,
    Erreur,
};
constexpr int NombreChampsJournal = 18;
// The fields of the journals written before `erreur`: the first 17.
constexpr int NombreChampsAnciensJournaux = 17;

// Each field and its name in the header, in the order of the line.
struct NomChampJournal {
    ChampJournal champ;
    const char* nom;
};
inline constexpr std::array<NomChampJournal, NombreChampsJournal> ChampsDuJournal{{
    {ChampJournal::Heure, "heure"},
    {ChampJournal::Machine, "machine"},
    {ChampJournal::Compte, "compte"},
    {ChampJournal::Partie, "partie"},
    {ChampJournal::Cahier, "cahier"},
    {ChampJournal::Exercice, "exercice"},
    {ChampJournal::Niveau, "niveau"},
    {ChampJournal::Serie, "serie"},
    {ChampJournal::Piece, "piece"},
    {ChampJournal::Vue, "vue"},
    {ChampJournal::Attendue, "attendue"},
    {ChampJournal::Reponse, "reponse"},
    {ChampJournal::Resultat, "resultat"},
    {ChampJournal::Essai, "essai"},
    {ChampJournal::DureeMs, "duree_ms"},
    {ChampJournal::Nom, "nom"},
    {ChampJournal::Note, "note"},
    {ChampJournal::Erreur, "erreur"},
}};

// The header line, the fields' names apart by ";", with its LF.
QByteArray EnTeteJournal();

// The exercises by the journal's words: "choisir-la-vue", "retrouver-la-piece",
// "dessiner-la-vue", "construire-la-piece"; none for a word that names no exercise.
const char* MotExercice(Exercice exercice);
std::optional<Exercice> ExerciceDuMot(QStringView mot);

// The field `resultat`: what became of an answer, or a name line.
enum class VerdictJournal { Bien, Faux, Solution, Note };
const char* MotVerdict(VerdictJournal verdict); // "bien", "faux", "solution", "note"

// Who writes: the fields after the time, the same on every line of a run.
struct AuteurJournal {
    QString machine;
    QString compte;
    QString partie; // 16 lowercase hex digits
    qint64 cahier = 0;
};

// The lines the drill writes, with their LF: an answer, and a mark recorded under a name.
QByteArray LigneJournal(const AuteurJournal& auteur, const QDateTime& moment, const Reponse& reponse);
QByteArray LigneJournal(const AuteurJournal& auteur, const QDateTime& moment, const NoteEnregistree& note);

// A line read back. Texts are decoded from UTF-8, each control character in them (a
// NUL, an escape, a line end between quotes) as the replacement character.
struct LigneJournalLue {
    QDate jour;        // the day of `heure`, from its first ten characters
    QString machine;   //
    QString compte;    //
    QByteArray partie; // as written, never empty
    QString exercice;  // the word as written: a word of a later exercise is kept
    VerdictJournal verdict = VerdictJournal::Bien;
    // An answer line's: each in its range, or the line is skipped (on a name line, the
    // book alone is read, 0 when it is not a number).
    int cahier = 0, niveau = 0, serie = 0, piece = 0; // niveau 1..18, serie 1..6, piece 1..15
    int vue = 3;                                      // 0..2 as Orthon::Directions, 3 for none
    int essai = 0;                                    // 1 and more
    qint64 dureeMs = 0;                               // 0 and more
    // The cells of an answer line, 1..15, 0 where none; no reader counts them, so a
    // line is kept whatever they hold (0 for what is not a cell).
    int attendue = 0, reponse = 0;
    // A name line's: the name as typed and the mark's text ("12.50").
    QString nom, note;
    // An answer line's kind of error as written ("vue-gauche"), empty when none or in
    // a journal written before the field; a code of anything but lowercase ASCII
    // letters, digits and dashes is read as none.
    QString erreur;
};

// The reading of one journal as its bytes stream by, in pieces of any size: the first
// line must be the header (a BOM before it taken), then each line is handed on, read,
// or none when it breaks the format (the wrong number of fields, a field out of its
// range, a quote left open, over 4 KiB).
class LecteurJournal {
public:
    // Called with each line after the header; false stops the reading.
    using Chaque = std::function<bool(const std::optional<LigneJournalLue>& ligne)>;

    explicit LecteurJournal(Chaque chaque);

    // false once the reading has stopped: the first line is not the header, or `chaque`
    // said so; the bytes after are not looked at.
    bool Ajouter(const char* octets, qint64 n);
    // At the end of the file: its last line, when it lacks its line end.
    void Terminer();
    bool AvecEnTete() const { return enTete_; }

private:
    bool Octet(char c);
    bool FinDeLigne();
    bool Ligne(QList<QByteArray>& champs, bool valide);

    Chaque chaque_;
    bool premiere_ = true, enTete_ = false, arrete_ = false;
    // The line being split.
    QList<QByteArray> champs_;
    QByteArray champ_;
    qsizetype longueur_ = 0;
    bool tropLongue_ = false, guillemets_ = false, ferme_ = false;
};
