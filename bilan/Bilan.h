// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#pragma once
// The class summary: every day's score file ("MMDDYY.sco") and every day's answer
// journal ("journal/AAAA-MM-JJ.csv") of the given folders, read by the drill's own
// rules, streamed and gathered per pupil, and written as a CSV of the marks, a CSV of
// the figures per pupil, series and view, and one HTML page that needs no network.
// QtCore only.

#include "Constantes.h"
#include "FormatJournal.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include <sys/types.h>

namespace Bilan {

// Bounds on what one file may bring, so that a huge or hostile file neither fills the
// memory nor stalls the summary: what lies beyond is left out and told.
constexpr qint64 NotesParFichier = 100000;   // records of one score file
constexpr qint64 LignesParJournal = 1000000; // lines of one journal
constexpr qint64 NomsParJournal = 10000;     // name lines of one journal
constexpr qsizetype ElevesAuPlus = 5000;     // pupils of one summary
constexpr qsizetype GraphiesAuPlus = 12;     // spellings kept for one pupil
constexpr qsizetype PiecesAuPlus = 100000;   // parts (exercise, book, level, part) counted
constexpr qsizetype PiecesParEleve = 2000;   // parts kept for one pupil (PiecesAuPlus over all pupils)

// The narrow no-break space that French sets before ; : ! ? and inside « ».
inline constexpr char16_t Fine = u'\u202F';

// The day of a score file named "MMDDYY.sco" (any case of "sco"), or an invalid date.
// The two-digit year is the one nearest before `aujourdhui` or at most a year after:
// on 22/12/2026, "26" is 2026, "27" is 2027 and "94" is 1994.
QDate DateDuFichier(const QString& nom, const QDate& aujourdhui);
// Whether a name has the layout of a score file, valid date or not.
bool NomDeFichierScores(const QString& nom);
// Whether a name looks like a score file without being one ("120126.sco~", "12012026.sco").
bool NomProcheDesScores(const QString& nom);

// The mark in a text as the drill writes it ("12,50 /20", "12.50 /20"), or none.
std::optional<double> ValeurDeNote(const QString& note);

// One pupil for one name written with other case, accents, blanks or hyphens:
// "Zoé Martin", "zoe martin ", "Zoe  Martin" and "Zoé-Martin" give "zoe martin".
QString CleEleve(const QString& nom);

// The days taken into the summary, both ends included.
struct Periode {
    QDate du, au;
    bool Contient(const QDate& d) const { return d.isValid() && d >= du && d <= au; }
};
// The school year of `aujourdhui`: from 1 September to 31 August.
Periode AnneeScolaire(const QDate& aujourdhui);

constexpr int NombreSeries = Orthon::NombreSeries;
constexpr int NombreVues = Orthon::NombreDirections + 1; // face, dessus, droite, and none (an exercise without a view)
QString NomVue(int vue);                                 // "face", "dessus", "droite", ""

// Durations in tenths of a second, as counts: the median of any number of answers in
// at most one entry a tenth (up to an hour, longer ones counted as an hour).
class Temps {
public:
    void Ajouter(qint64 millisecondes);
    void Fusionner(const Temps& autre);
    std::optional<double> Mediane() const; // in seconds
    qint64 Nombre() const { return nombre_; }

private:
    std::map<quint32, qint64> comptes_;
    qint64 nombre_ = 0;
};

// The kinds of the wrong answers (the journal's field `erreur`), by what the pupil
// does, in French ("confond la vue de droite et la vue de gauche"), and how often.
using Genres = QMap<QString, qint64>;
// What a code says on a wrong answer to view `vue` (0..2, 3 for none): the views of
// two directions confused ("vue-gauche" on the right view) in one order whichever was
// asked; an unknown code as «erreur « code »».
QString LibelleErreur(const QString& code, int vue);
// The `nombre` kinds met most often, most often first (alphabetically on a tie).
QList<std::pair<QString, qint64>> LesPlusFrequentes(const Genres& genres, qsizetype nombre);
// "libellé : 7 fois" (`espace` before the colon: the narrow no-break space on the page,
// the no-break space in Windows-1252's CSV).
QString FoisGenre(const std::pair<QString, qint64>& genre, QChar espace);

// The answers of one pupil (or of the class) in one series and one view.
struct Cellule {
    qint64 questions = 0; // questions answered (a first verdict)
    qint64 justes = 0;    // right at the first try
    qint64 solutions = 0; // solutions asked
    Genres erreurs;       // every wrong answer whose kind the journal gives
    Temps temps;          // from the question shown to its first verdict
    void Fusionner(const Cellule& autre);
    std::optional<double> Part() const; // share right at the first try, 0..1
};
using Grille = std::array<std::array<Cellule, NombreVues>, NombreSeries>;
Cellule Serie(const Grille& grille, int serie); // over the views
Cellule Vue(const Grille& grille, int vue);     // over the series
Cellule Total(const Grille& grille);

// The exercises, by the journal's words: the drill ("choisir-la-vue") and the two
// whose marks only the journal records.
QString NomExercice(const QString& mot); // "Choisir la vue"; an unknown word as it is

// What one pupil did in one exercise.
struct Travail {
    qint64 questions = 0, justes = 0, solutions = 0, notes = 0;
};

// A part asked in an exercise, and how often it was missed (not right at the first try).
struct Piece {
    QString exercice; // the journal's word
    int cahier = 0, niveau = 0, piece = 0;
    qint64 questions = 0, manquees = 0;
};
// Where the teacher finds a part: in the exercise ("niveau 12, case 13") and, for the
// drill's levels, in the printed workbook of the same book ("lettre F").
QString OuTrouver(const Piece& piece);
// The letter (0 for A .. 14 for O) under which the workbook of book `cahier` prints part
// `piece` (0..14) of `niveau` (1..18); -1 for a level the workbook does not have.
int LettreDuCahier(quint32 cahier, int niveau, int piece);

struct Jour {
    double somme = 0, min = 20, max = 0;
    int nombre = 0;
};

struct Eleve {
    QString cle;                    // the folded name
    QString nom;                    // as shown: the class list's, else the spelling used most often
    QString nomFamille, prenom;     // for the sort
    QMap<QString, qint64> graphies; // spellings met and how often
    bool deLaListe = false;
    qint64 notes = 0; // marks recorded, whether or not their text reads as a number
    qint64 valeurs = 0;
    double somme = 0;
    std::optional<double> derniere, meilleure;
    QList<double> premieres, dernieres; // the first and the last three marks
    QMap<QDate, Jour> jours;
    Grille grille;
    qint64 reponses = 0;
    QMap<QString, Travail> exercices; // by the journal's word
    QList<Piece> manquees;            // the parts missed, most often first (after the reading)

    std::optional<double> Moyenne() const;
    // The mean of the last three marks less that of the first three, from six marks on.
    std::optional<double> Tendance() const;
    void AjouterNote(const QString& nomTape, const QDate& date, std::optional<double> valeur);
};

// One mark as it goes into the marks' CSV.
struct Note {
    QString nom; // as typed
    QDate date;
    QString texte; // "12,50 /20", or the journal's "12.50"
    std::optional<double> valeur;
    // The journal's word; a score file's is the drill's.
    QString exercice = QString::fromLatin1(MotExercice(Exercice::ChoisirLaVue));
};

// A pupil of the class list.
struct Inscrit {
    QString nom, prenom;
};
struct ListeClasse {
    QList<Inscrit> inscrits;
    bool nomDAbord = true; // the surname shown first, as the list gives it
};
// Reads a class list as schools export it: a header naming the columns (Nom, Prénom, or
// one Élève column holding "NOM Prénom"; Classe, Né(e) le, Sexe and any other column are
// left aside), fields apart by ";", "," or a tab, quoted or not, in UTF-8 (with or
// without BOM) or Windows-1252, CR LF or LF. The older form, a header "Nom Prénom" or
// "Prénom Nom" and the two parts apart by a blank, is read too. A row that cannot be
// read refuses the whole list: false, with a French reason that gives its line.
bool LireListe(const QString& chemin, ListeClasse& liste, QString& raison);
bool LireListeDepuis(const QByteArray& octets, ListeClasse& liste, QString& raison);

// A score file or a journal to read.
struct Entree {
    QString chemin;
    QDate date;
    int dossier = 0; // rank of its folder among those given
};
// A file by its device and inode, so that no output replaces an input under another name.
using Identite = std::pair<dev_t, ino_t>;

// The files of the given folders, before any is read.
struct Inventaire {
    QList<Entree> scores, journaux;           // by date, then in the order of the folders
    QList<Identite> identites;                // of every input, the class list's too
    QHash<int, QList<QDate>> joursAvecScores; // per folder, the days that have a score file
    QStringList avertissements;
    qint64 horsPeriode = 0; // files outside the days taken
    qint64 refus = 0;       // inputs refused: a folder unreadable, a journal folder that is a link
    bool dossierIllisible = false;
};
Inventaire Inventorier(const QStringList& dossiers, const Periode& periode, const QDate& aujourdhui);

struct Resultat {
    Periode periode;
    QList<Eleve> eleves;    // sorted by surname, then first name; the pupil "sans nom" last
    QList<Eleve> horsListe; // with a class list: names met that are not on it
    bool avecListe = false;
    Grille classe;
    QList<Piece> pieces; // the ten most often missed
    qint64 fichiersLus = 0, journauxLus = 0, notes = 0, reponses = 0;
    qint64 lignesIgnorees = 0, lignesHorsPeriode = 0, fichiersHorsPeriode = 0;
    QStringList avertissements; // every file or line left out, and why, in French
    qint64 refus = 0;           // inputs that could not be read at all (folders, files), told in avertissements
    bool dossierIllisible = false;
    QDate premier, dernier; // the first and last days with a mark

    // Some input was refused and none read: a summary of nothing, not to be written
    // over the last one.
    bool RienLu() const { return refus > 0 && fichiersLus == 0 && journauxLus == 0; }
};

// Called with each row of the marks' CSV, in date order, as the files are read.
using LigneCsv = std::function<void(const QByteArray&)>;
// `progres(lus, total)` is called now and then while files are read.
using Progres = std::function<void(qint64 lus, qint64 total)>;

Resultat Lire(const Inventaire& inventaire, const Periode& periode, const ListeClasse* liste,
              const LigneCsv& ligneCsv = {}, const Progres& progres = {});
// Inventory and reading in one call, the CSV rows gathered: for tests and small uses.
Resultat LireDossiers(const QStringList& dossiers, const Periode& periode, const QDate& aujourdhui,
                      const ListeClasse* liste = nullptr, QByteArray* csv = nullptr);

// The marks' CSV: its header and one row a mark, "Nom;Clé;Date;Note", in Windows-1252
// with CR LF line ends, numbers with a decimal comma and no group separator; a text
// that a spreadsheet would run as a formula is written with a leading apostrophe.
QByteArray EnTeteCsv();
QByteArray LigneNote(const Note& note);
QByteArray LigneNote(const Note& note, const QString& cle); // the key already folded
// The figures' CSV: one row a pupil × series × view that has answers.
QByteArray CsvDetail(const Resultat& resultat);
// The page, for the screen and for paper (A4, a page per pupil), under `titre` when given.
QByteArray Html(const Resultat& resultat, const QDate& aujourdhui, const QString& titre = {});

// A reason of the shared writer in the summary's typography (the curly apostrophe).
QString Typographique(const QString& raison);

} // namespace Bilan
