// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FormatJournal.h"

#include "Constantes.h"
#include "TexteNote.h"

#include <QLocale>
#include <QRegularExpression>

#include <utility>

namespace {

constexpr std::size_t Indice(ChampJournal champ) { return static_cast<std::size_t>(champ); }

constexpr bool ChampsEnOrdre()
{
    for (std::size_t i = 0; i < ChampsDuJournal.size(); ++i)
        if (Indice(ChampsDuJournal[i].champ) != i)
            return false;
    return true;
}
static_assert(ChampsEnOrdre(), "the table of the fields in the order of ChampJournal");

struct MotDExercice {
    Exercice exercice;
    const char* mot;
};
constexpr std::array<MotDExercice, 4> MotsDesExercices{{
    {Exercice::ChoisirLaVue, "choisir-la-vue"},
    {Exercice::RetrouverLaPiece, "retrouver-la-piece"},
    {Exercice::DessinerLaVue, "dessiner-la-vue"},
    {Exercice::ConstruireLaPiece, "construire-la-piece"},
}};

struct MotDeVerdict {
    VerdictJournal verdict;
    const char* mot;
};
constexpr std::array<MotDeVerdict, 4> MotsDesVerdicts{{
    {VerdictJournal::Bien, "bien"},
    {VerdictJournal::Faux, "faux"},
    {VerdictJournal::Solution, "solution"},
    {VerdictJournal::Note, "note"},
}};

// ---- Writing.

// The fields of one line, each at the place of its ChampJournal.
class Champs {
public:
    QByteArray& operator[](ChampJournal champ) { return champs_[Indice(champ)]; }

    // The line: each field between double quotes, inner ones doubled, when it holds the
    // separator, a double quote or a line end; then its LF.
    QByteArray Ligne() const
    {
        QByteArray ligne;
        for (const QByteArray& champ : champs_) {
            if (&champ != &champs_.front())
                ligne += ';';
            ligne += Cite(champ);
        }
        return ligne + '\n';
    }

private:
    static QByteArray Cite(const QByteArray& texte)
    {
        if (!texte.contains(';') && !texte.contains('"') && !texte.contains('\r') && !texte.contains('\n'))
            return texte;
        QByteArray cite = texte;
        cite.replace("\"", "\"\"");
        return '"' + cite + '"';
    }

    std::array<QByteArray, NombreChampsJournal> champs_;
};

QByteArray Texte(const QString& texte) { return texte.toUtf8(); }

// A kind's code: 1 to 40 lowercase ASCII letters, digits and dashes.
bool CodeValide(const QByteArray& code)
{
    if (code.isEmpty() || code.size() > 40)
        return false;
    for (const char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}
QByteArray Texte(const std::string& texte) { return Texte(QString::fromStdString(texte)); }
QByteArray Nombre(qint64 n) { return QByteArray::number(n); }
QByteArray Case(int n) { return n > 0 ? Nombre(n) : QByteArray(); }

// Local time in seconds with its offset from UTC: "2026-12-24T09:15:03+01:00".
QByteArray Heure(const QDateTime& moment)
{
    const int decalage = moment.offsetFromUtc() / 60;
    const int absolu = decalage < 0 ? -decalage : decalage;
    const QString texte = QLocale::c().toString(moment, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
                          + QString::asprintf("%c%02d:%02d", decalage < 0 ? '-' : '+', absolu / 60, absolu % 60);
    return texte.toUtf8();
}

VerdictJournal VerdictDe(Resultat resultat)
{
    switch (resultat) {
    case Resultat::Faux:
        return VerdictJournal::Faux;
    case Resultat::Solution:
        return VerdictJournal::Solution;
    case Resultat::Bien:
        break;
    }
    return VerdictJournal::Bien;
}

// The fields that open every line: when, where, who, which run, which book, which exercise.
Champs Debut(const AuteurJournal& auteur, const QDateTime& moment, Exercice exercice)
{
    Champs c;
    c[ChampJournal::Heure] = Heure(moment);
    c[ChampJournal::Machine] = Texte(auteur.machine);
    c[ChampJournal::Compte] = Texte(auteur.compte);
    c[ChampJournal::Partie] = Texte(auteur.partie);
    c[ChampJournal::Cahier] = Nombre(auteur.cahier);
    c[ChampJournal::Exercice] = MotExercice(exercice);
    return c;
}

// ---- Reading.

// A text of the file as it may be shown: each control character (a NUL, a line end, an
// escape), which no text the drill writes holds, as the replacement character, as the
// score files' reader shows them.
QString SansControles(const QByteArray& champ)
{
    QString texte = QString::fromUtf8(champ);
    for (QChar& c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            c = QChar::ReplacementCharacter;
    }
    return texte;
}

std::optional<int> Entier(const QByteArray& champ, int min, int max)
{
    bool ok = false;
    const int v = champ.toInt(&ok);
    return ok && v >= min && v <= max ? std::optional<int>(v) : std::nullopt;
}

// The index of a direction's word (0 face, 1 dessus, 2 droite), 3 for an empty field,
// -1 for a word that names none.
int IndiceVue(const QByteArray& mot)
{
    if (mot.isEmpty())
        return Orthon::NombreDirections;
    for (int v = 0; v < Orthon::NombreDirections; ++v)
        if (mot == Orthon::Directions[size_t(v)].mot)
            return v;
    return -1;
}

std::optional<VerdictJournal> VerdictDuMot(const QByteArray& mot)
{
    for (const MotDeVerdict& m : MotsDesVerdicts)
        if (mot == m.mot)
            return m.verdict;
    return std::nullopt;
}

// The fields of an answer line after its opening ones, each in its range; false when
// one is not.
bool LireReponse(const QList<QByteArray>& c, LigneJournalLue& l)
{
    auto champ = [&c](ChampJournal quoi) -> const QByteArray& { return c[qsizetype(Indice(quoi))]; };
    const auto cahier = Entier(champ(ChampJournal::Cahier), 0, 1 << 30),
               niveau = Entier(champ(ChampJournal::Niveau), 1, Orthon::NombreNiveaux),
               serie = Entier(champ(ChampJournal::Serie), 1, Orthon::NombreSeries),
               piece = Entier(champ(ChampJournal::Piece), 1, Orthon::PiecesParSerie),
               essai = Entier(champ(ChampJournal::Essai), 1, 1 << 30);
    bool ok = false;
    l.dureeMs = champ(ChampJournal::DureeMs).toLongLong(&ok);
    l.vue = IndiceVue(champ(ChampJournal::Vue));
    if (!cahier || !niveau || !serie || !piece || !essai || !ok || l.dureeMs < 0 || l.vue < 0)
        return false;
    l.cahier = *cahier, l.niveau = *niveau, l.serie = *serie, l.piece = *piece, l.essai = *essai;
    l.attendue = Entier(champ(ChampJournal::Attendue), 1, Orthon::CasesGrille).value_or(0);
    l.reponse = Entier(champ(ChampJournal::Reponse), 1, Orthon::CasesGrille).value_or(0);
    return true;
}

// One line read by the format, or none when it breaks it.
std::optional<LigneJournalLue> LireLigne(QList<QByteArray> c)
{
    if (c.size() != NombreChampsJournal && c.size() != NombreChampsAnciensJournaux)
        return std::nullopt;
    c.resize(NombreChampsJournal); // an older line: no kind
    auto champ = [&c](ChampJournal quoi) -> const QByteArray& { return c[qsizetype(Indice(quoi))]; };
    LigneJournalLue l;
    l.jour = QDate::fromString(QString::fromLatin1(champ(ChampJournal::Heure).left(10)), QStringLiteral("yyyy-MM-dd"));
    l.partie = champ(ChampJournal::Partie);
    const auto verdict = VerdictDuMot(champ(ChampJournal::Resultat));
    if (!l.jour.isValid() || l.partie.isEmpty() || !verdict)
        return std::nullopt;
    l.verdict = *verdict;
    l.machine = SansControles(champ(ChampJournal::Machine));
    l.compte = SansControles(champ(ChampJournal::Compte));
    l.exercice = SansControles(champ(ChampJournal::Exercice));
    if (l.verdict == VerdictJournal::Note) {
        l.cahier = Entier(champ(ChampJournal::Cahier), 0, 1 << 30).value_or(0);
        l.nom = SansControles(champ(ChampJournal::Nom));
        l.note = SansControles(champ(ChampJournal::Note));
        return l;
    }
    if (!LireReponse(c, l))
        return std::nullopt;
    if (CodeValide(champ(ChampJournal::Erreur)))
        l.erreur = QString::fromLatin1(champ(ChampJournal::Erreur));
    return l;
}

// At most this many bytes a line: one longer is skipped whole.
constexpr qsizetype LigneAuPlus = 4096;

// A journal saved again by a spreadsheet as "CSV UTF-8" begins with a BOM.
bool EstEnTete(QList<QByteArray>& champs)
{
    if (!champs.isEmpty() && champs.first().startsWith("\xEF\xBB\xBF"))
        champs.first().remove(0, 3);
    if (champs.size() != NombreChampsJournal && champs.size() != NombreChampsAnciensJournaux)
        return false;
    for (qsizetype i = 0; i < champs.size(); ++i)
        if (champs[i] != ChampsDuJournal[std::size_t(i)].nom)
            return false;
    return true;
}

} // namespace

QString NomFichierJournal(const QDate& jour)
{
    return QString::fromLatin1(DossierJournal) + QLatin1Char('/')
           + QLocale::c().toString(jour, QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".csv");
}

QDate JourDuFichierJournal(const QString& nom)
{
    static const QRegularExpression motif(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d\\.csv$"));
    if (!motif.match(nom).hasMatch())
        return {};
    return QDate::fromString(nom.left(10), QStringLiteral("yyyy-MM-dd"));
}

QByteArray EnTeteJournal()
{
    QByteArray enTete;
    for (const NomChampJournal& c : ChampsDuJournal)
        enTete += (enTete.isEmpty() ? "" : ";") + QByteArray(c.nom);
    return enTete + '\n';
}

const char* MotExercice(Exercice exercice)
{
    for (const MotDExercice& m : MotsDesExercices)
        if (m.exercice == exercice)
            return m.mot;
    return MotsDesExercices.front().mot;
}

std::optional<Exercice> ExerciceDuMot(QStringView mot)
{
    for (const MotDExercice& m : MotsDesExercices)
        if (mot == QLatin1String(m.mot))
            return m.exercice;
    return std::nullopt;
}

const char* MotVerdict(VerdictJournal verdict)
{
    for (const MotDeVerdict& m : MotsDesVerdicts)
        if (m.verdict == verdict)
            return m.mot;
    return MotsDesVerdicts.front().mot;
}

QByteArray LigneJournal(const AuteurJournal& auteur, const QDateTime& moment, const Reponse& r)
{
    Champs c = Debut(auteur, moment, r.exercice);
    c[ChampJournal::Niveau] = Nombre(r.niveau);
    c[ChampJournal::Serie] = Nombre(r.serie);
    c[ChampJournal::Piece] = Nombre(r.piece + 1); // the cell, counted from 1
    c[ChampJournal::Vue] = Texte(r.vue);
    c[ChampJournal::Attendue] = Case(r.attendue);
    c[ChampJournal::Reponse] = Case(r.donnee);
    c[ChampJournal::Resultat] = MotVerdict(VerdictDe(r.resultat));
    c[ChampJournal::Essai] = Nombre(r.essai);
    c[ChampJournal::DureeMs] = Nombre(r.dureeMs);
    if (r.resultat == Resultat::Faux && CodeValide(QByteArray::fromStdString(r.erreur)))
        c[ChampJournal::Erreur] = QByteArray::fromStdString(r.erreur);
    return c.Ligne();
}

QByteArray LigneJournal(const AuteurJournal& auteur, const QDateTime& moment, const NoteEnregistree& note)
{
    Champs c = Debut(auteur, moment, note.exercice);
    c[ChampJournal::Resultat] = MotVerdict(VerdictJournal::Note);
    c[ChampJournal::Nom] = Texte(note.nom);
    // The mark rounded as the score file writes it, with a dot.
    c[ChampJournal::Note] = NombreDeuxDecimales(note.noteSur20, QLocale::c()).toUtf8();
    return c.Ligne();
}

LecteurJournal::LecteurJournal(Chaque chaque) : chaque_(std::move(chaque)) {}

bool LecteurJournal::Ajouter(const char* octets, qint64 n)
{
    for (qint64 i = 0; i < n && !arrete_; ++i)
        arrete_ = !Octet(octets[i]);
    return !arrete_;
}

void LecteurJournal::Terminer()
{
    if (!arrete_ && longueur_ > 0)
        arrete_ = !FinDeLigne();
}

// RFC 4180 fields split as the bytes go by; false when the reading stops.
bool LecteurJournal::Octet(char c)
{
    if (tropLongue_)
        return c == '\n' ? FinDeLigne() : true;
    if (++longueur_ > LigneAuPlus) {
        tropLongue_ = true;
        return true;
    }
    if (guillemets_) {
        // A line end ends the line even between quotes: a quote left open spoils its
        // own line only, never the lines after it.
        if (c == '\n')
            return FinDeLigne();
        if (c == '"')
            guillemets_ = false, ferme_ = true;
        else
            champ_ += c;
        return true;
    }
    if (c == '"') {
        if (ferme_ || champ_.isEmpty())
            guillemets_ = true;
        if (ferme_ || !champ_.isEmpty())
            champ_ += c;
        ferme_ = false;
        return true;
    }
    if (c == ';') {
        champs_.append(champ_);
        champ_.clear();
        ferme_ = false;
        return true;
    }
    if (c == '\n') {
        if (!ferme_ && champ_.endsWith('\r'))
            champ_.chop(1);
        return FinDeLigne();
    }
    if (!(c == '\r' && ferme_))
        champ_ += c;
    return true;
}

bool LecteurJournal::FinDeLigne()
{
    champs_.append(champ_);
    const bool valide = !tropLongue_ && !guillemets_;
    const bool suite = Ligne(champs_, valide);
    champs_.clear();
    champ_.clear();
    longueur_ = 0;
    tropLongue_ = guillemets_ = ferme_ = false;
    return suite;
}

bool LecteurJournal::Ligne(QList<QByteArray>& champs, bool valide)
{
    if (premiere_) {
        premiere_ = false;
        enTete_ = valide && EstEnTete(champs);
        return enTete_;
    }
    return chaque_(valide ? LireLigne(champs) : std::nullopt);
}
