// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Bilan.h"

#include "FichierEntier.h"
#include "FichierScores.h"
#include "TexteNote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numeric>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Bilan {

namespace {

const QString FineEsp = QString(QChar(Fine));

const QRegularExpression& MotifNom()
{
    static const QRegularExpression motif(QStringLiteral("^(\\d\\d)(\\d\\d)(\\d\\d)\\.sco$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return motif;
}

QString Chemin(const QString& dossier, const QString& nom) { return QDir(dossier).filePath(nom); }

QString Dit(const QString& chemin, const QString& quoi) { return chemin + FineEsp + QStringLiteral(": ") + quoi; }

// Why an input could not be opened, in the summary's words.
QString RaisonRefus(int erreur)
{
    switch (erreur) {
    case ELOOP:
        return QStringLiteral("lien symbolique, non suivi");
    case ENXIO:
        return QStringLiteral("pas un fichier ordinaire");
    default:
        return Typographique(Fichiers::TexteErreur(erreur));
    }
}

QLocale Francais() { return QLocale(QLocale::French, QLocale::France); }
QString Nombre(double v) { return NombreDeuxDecimales(v, Francais()); }
QString UneDecimale(double v) { return Francais().toString(v, 'f', 1); }
QString JourFrancais(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
QString Pourcent(double part) { return QString::number(qRound(part * 100)) + FineEsp + QLatin1Char('%'); }

// A spreadsheet runs a cell that begins with one of these as a formula.
QString SansFormule(const QString& texte)
{
    static const QString debuts = QStringLiteral("=+-@\t\r");
    return !texte.isEmpty() && debuts.contains(texte.front()) ? QLatin1Char('\'') + texte : texte;
}

QString ChampCsv(const QString& texte)
{
    QString champ = SansFormule(texte);
    champ.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + champ + QLatin1Char('"');
}

QByteArray En1252(QString texte)
{
    // What the reader could not decode stands as U+FFFD, which Windows-1252 lacks.
    texte.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
    static QStringEncoder encodeur("windows-1252"); // made once: a converter is slow to find
    encodeur.resetState();
    return encodeur.encode(texte);
}

QString Echapper(const QString& texte)
{
    return texte.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// ---- Reading a score file, at most NotesParFichier records of it.

// A descriptor read until told to stop: the score reader then sees the file's end.
class FluxBorne : public QIODevice {
public:
    explicit FluxBorne(int fd) : fd_(fd) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    ~FluxBorne() override { ::close(fd_); }
    bool isSequential() const override { return true; }
    void Arreter() { arrete_ = true; }

protected:
    qint64 readData(char* donnees, qint64 taille) override
    {
        if (arrete_)
            return 0;
        ssize_t n;
        do
            n = ::read(fd_, donnees, static_cast<size_t>(taille));
        while (n < 0 && errno == EINTR);
        return n < 0 ? -1 : n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int fd_;
    bool arrete_ = false;
};

// ---- Reading a journal: RFC 4180 lines split as they stream by, at most 4 KiB a line.

constexpr qsizetype LigneAuPlus = 4096;
constexpr int ChampsJournal = 17;
const QByteArray EnTeteJournal
    = "heure;machine;compte;partie;cahier;exercice;niveau;serie;piece;vue;attendue;reponse;resultat;essai;"
      "duree_ms;nom;note";

class DecoupeurCsv {
public:
    using Ligne = std::function<bool(const QList<QByteArray>& champs, bool valide)>; // false: stop

    explicit DecoupeurCsv(Ligne ligne) : ligne_(std::move(ligne)) {}

    bool Ajouter(const char* octets, qint64 n)
    {
        for (qint64 i = 0; i < n; ++i)
            if (!Octet(octets[i]))
                return false;
        return true;
    }
    bool Terminer() { return longueur_ == 0 || Fin(); }

private:
    bool Octet(char c)
    {
        if (tropLongue_) {
            if (c == '\n')
                return Fin();
            return true;
        }
        if (++longueur_ > LigneAuPlus) {
            tropLongue_ = true;
            return true;
        }
        if (guillemets_) {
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
            return Fin();
        }
        if (!(c == '\r' && ferme_))
            champ_ += c;
        return true;
    }

    bool Fin()
    {
        champs_.append(champ_);
        const bool valide = !tropLongue_ && !guillemets_;
        const bool suite = ligne_(champs_, valide);
        champs_.clear();
        champ_.clear();
        longueur_ = 0;
        tropLongue_ = guillemets_ = ferme_ = false;
        return suite;
    }

    Ligne ligne_;
    QList<QByteArray> champs_;
    QByteArray champ_;
    qsizetype longueur_ = 0;
    bool tropLongue_ = false, guillemets_ = false, ferme_ = false;
};

enum class Verdict { Bien, Faux, Solution, Note };

struct LigneJournal {
    QDate jour;
    QByteArray partie;
    Verdict verdict = Verdict::Bien;
    int cahier = 0, niveau = 0, serie = 0, piece = 0, vue = Orthon::NombreDirections, essai = 0;
    qint64 duree = 0;
    QString nom, note;
};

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

// One journal line read by the agreed format, or none when it does not follow it.
std::optional<LigneJournal> LireLigne(const QList<QByteArray>& c)
{
    if (c.size() != ChampsJournal)
        return std::nullopt;
    LigneJournal l;
    l.jour = QDate::fromString(QString::fromLatin1(c[0].left(10)), QStringLiteral("yyyy-MM-dd"));
    l.partie = c[3];
    const QByteArray& r = c[12];
    if (!l.jour.isValid() || l.partie.isEmpty())
        return std::nullopt;
    if (r == "note") {
        l.verdict = Verdict::Note;
        l.nom = QString::fromUtf8(c[15]);
        l.note = QString::fromUtf8(c[16]);
        return l;
    }
    l.verdict = r == "bien" ? Verdict::Bien : r == "faux" ? Verdict::Faux : Verdict::Solution;
    if (r != "bien" && r != "faux" && r != "solution")
        return std::nullopt;
    const auto cahier = Entier(c[4], 0, 1 << 30), niveau = Entier(c[6], 1, Orthon::NombreNiveaux),
               serie = Entier(c[7], 1, NombreSeries), piece = Entier(c[8], 1, Orthon::PiecesParSerie),
               essai = Entier(c[13], 1, 1 << 30);
    bool ok = false;
    l.duree = c[14].toLongLong(&ok);
    l.vue = IndiceVue(c[9]);
    if (!cahier || !niveau || !serie || !piece || !essai || !ok || l.duree < 0 || l.vue < 0)
        return std::nullopt;
    l.cahier = *cahier, l.niveau = *niveau, l.serie = *serie, l.piece = *piece, l.essai = *essai;
    return l;
}

struct JournalLu {
    bool ouvert = false, enTete = false, coupe = false;
    qint64 lignes = 0, ignorees = 0;
    QString raison;
};

// Streams one journal, handing each line that follows the format and its position
// (the file's rank, the line's number) to `chaque`.
JournalLu ParcourirJournal(const QString& chemin, int rang,
                           const std::function<void(const LigneJournal&, qint64 position)>& chaque)
{
    JournalLu lu;
    const int fd = OuvrirFichierOrdinaire(chemin, O_RDONLY | O_NOCTTY);
    if (fd < 0) {
        lu.raison = RaisonRefus(errno);
        return lu;
    }
    lu.ouvert = true;
    bool premiere = true;
    DecoupeurCsv decoupeur([&](const QList<QByteArray>& champs, bool valide) {
        if (premiere) {
            premiere = false;
            QList<QByteArray> attendu = EnTeteJournal.split(';');
            lu.enTete = valide && champs == attendu;
            return lu.enTete;
        }
        if (++lu.lignes > LignesParJournal) {
            lu.coupe = true;
            return false;
        }
        const auto ligne = valide ? LireLigne(champs) : std::nullopt;
        if (!ligne)
            ++lu.ignorees;
        else
            chaque(*ligne, (qint64(rang) << 32) | lu.lignes);
        return true;
    });
    QByteArray tampon(1 << 16, Qt::Uninitialized);
    bool suite = true;
    for (ssize_t n; suite && (n = ::read(fd, tampon.data(), size_t(tampon.size()))) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            lu.raison = Typographique(Fichiers::TexteErreur(errno));
            break;
        }
        suite = decoupeur.Ajouter(tampon.constData(), n);
    }
    if (suite)
        decoupeur.Terminer();
    ::close(fd);
    if (lu.lignes > LignesParJournal)
        lu.lignes = LignesParJournal;
    return lu;
}

// ---- Names.

// The last word is the surname, the rest the first name: "Zoé Martin".
void DecouperNom(const QString& nom, QString& nomFamille, QString& prenom)
{
    const QString cle = CleEleve(nom);
    const qsizetype blanc = cle.lastIndexOf(QLatin1Char(' '));
    nomFamille = blanc < 0 ? cle : cle.mid(blanc + 1);
    prenom = blanc < 0 ? QString() : cle.left(blanc);
}

// The pupils met while reading, with the class list's first.
class Classe {
public:
    explicit Classe(const ListeClasse* liste)
    {
        if (!liste)
            return;
        for (const Inscrit& inscrit : liste->inscrits) {
            Eleve e;
            e.deLaListe = true;
            e.nom = liste->nomDAbord ? inscrit.nom + QLatin1Char(' ') + inscrit.prenom
                                     : inscrit.prenom + QLatin1Char(' ') + inscrit.nom;
            e.cle = CleEleve(inscrit.prenom + QLatin1Char(' ') + inscrit.nom);
            e.nomFamille = CleEleve(inscrit.nom);
            e.prenom = CleEleve(inscrit.prenom);
            if (parCle_.contains(e.cle))
                continue;
            parCle_.insert(e.cle, eleves.size());
            parCle_.insert(CleEleve(inscrit.nom + QLatin1Char(' ') + inscrit.prenom), eleves.size());
            eleves.append(e);
        }
    }

    // The pupil of a name, made at its first meeting; none past ElevesAuPlus pupils.
    Eleve* Trouver(const QString& nom)
    {
        const QString cle = Cle(nom);
        if (const auto it = parCle_.constFind(cle); it != parCle_.cend())
            return &eleves[*it];
        if (eleves.size() >= ElevesAuPlus) {
            ++enTrop;
            return nullptr;
        }
        Eleve e;
        e.cle = cle;
        DecouperNom(nom, e.nomFamille, e.prenom);
        parCle_.insert(cle, eleves.size());
        eleves.append(e);
        return &eleves.last();
    }

    // The folded name, kept for the names met: a class types the same few names again.
    QString Cle(const QString& nom)
    {
        if (const auto it = cles_.constFind(nom); it != cles_.cend())
            return *it;
        const QString cle = CleEleve(nom);
        if (cles_.size() < ElevesAuPlus * GraphiesAuPlus)
            cles_.insert(nom, cle);
        return cle;
    }

    QList<Eleve> eleves;
    qint64 enTrop = 0;

private:
    QHash<QString, QString> cles_;
    QHash<QString, qsizetype> parCle_;
};

// The keys are folded already: a plain comparison sorts them the same under any locale.
void Classer(QList<Eleve>& eleves)
{
    std::sort(eleves.begin(), eleves.end(), [](const Eleve& a, const Eleve& b) {
        if (a.cle.isEmpty() != b.cle.isEmpty())
            return b.cle.isEmpty(); // "sans nom" last
        if (const int c = a.nomFamille.compare(b.nomFamille); c != 0)
            return c < 0;
        if (const int c = a.prenom.compare(b.prenom); c != 0)
            return c < 0;
        return a.nom < b.nom;
    });
}

// The spelling used most often; on a tie, the one of the list or the latest.
void ChoisirNom(Eleve& e, const QString& recente)
{
    if (e.deLaListe)
        return;
    qint64 meilleur = -1;
    for (auto it = e.graphies.cbegin(); it != e.graphies.cend(); ++it)
        if (it.value() > meilleur || (it.value() == meilleur && it.key() == recente))
            meilleur = it.value(), e.nom = it.key();
}

} // namespace

// ---- Names of files, marks, names of pupils.

bool NomDeFichierScores(const QString& nom) { return MotifNom().match(nom).hasMatch(); }

bool NomProcheDesScores(const QString& nom)
{
    static const QRegularExpression proche(QStringLiteral("^\\d+\\.sco|\\.sco[~#.]|^\\d{6}\\.[a-z]{3}$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return !NomDeFichierScores(nom) && proche.match(nom).hasMatch();
}

QDate DateDuFichier(const QString& nom, const QDate& aujourdhui)
{
    const auto m = MotifNom().match(nom);
    if (!m.hasMatch())
        return {};
    const int annee = aujourdhui.year();
    int a = annee - annee % 100 + m.captured(3).toInt();
    if (a > annee + 1)
        a -= 100;
    else if (a < annee - 98)
        a += 100;
    return QDate(a, m.captured(1).toInt(), m.captured(2).toInt());
}

QDate DateDuJournal(const QString& nom)
{
    static const QRegularExpression motif(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d\\.csv$"));
    if (!motif.match(nom).hasMatch())
        return {};
    return QDate::fromString(nom.left(10), QStringLiteral("yyyy-MM-dd"));
}

std::optional<double> ValeurDeNote(const QString& note)
{
    static const QRegularExpression motif(
        QStringLiteral("^\\s*(\\d{1,2})(?:[.,](\\d{1,2}))?\\s*(?:(?:/|Sur)\\s*20)?\\s*$"));
    const auto m = motif.match(note);
    if (!m.hasMatch())
        return std::nullopt;
    const double v = (m.captured(1) + QLatin1Char('.')
                      + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2)))
                         .toDouble();
    if (v > 20)
        return std::nullopt;
    return v;
}

QString CleEleve(const QString& nom)
{
    const QString decompose = nom.normalized(QString::NormalizationForm_D);
    QString cle;
    cle.reserve(decompose.size());
    for (const QChar c : decompose) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QLatin1Char('-') || c == QLatin1Char('_') || c.category() == QChar::Punctuation_Dash)
            cle += QLatin1Char(' ');
        else
            cle += c;
    }
    return cle.toCaseFolded().simplified();
}

Periode AnneeScolaire(const QDate& aujourdhui)
{
    const int debut = aujourdhui.month() >= 9 ? aujourdhui.year() : aujourdhui.year() - 1;
    return {QDate(debut, 9, 1), QDate(debut + 1, 8, 31)};
}

QString NomVue(int vue)
{
    return QString::fromLatin1(vue >= 0 && vue < Orthon::NombreDirections ? Orthon::Directions[size_t(vue)].mot : "");
}

// ---- Figures.

void Temps::Ajouter(qint64 millisecondes)
{
    const auto dixiemes = static_cast<quint32>(std::clamp<qint64>((millisecondes + 50) / 100, 0, 36000));
    ++comptes_[dixiemes];
    ++nombre_;
}

void Temps::Fusionner(const Temps& autre)
{
    for (const auto& [dixiemes, n] : autre.comptes_)
        comptes_[dixiemes] += n;
    nombre_ += autre.nombre_;
}

std::optional<double> Temps::Mediane() const
{
    if (nombre_ == 0)
        return std::nullopt;
    // The middle answer, or the mean of the two middle ones.
    const qint64 bas = (nombre_ - 1) / 2, haut = nombre_ / 2;
    qint64 vus = 0;
    std::optional<quint32> a;
    for (const auto& [dixiemes, n] : comptes_) {
        vus += n;
        if (!a && vus > bas)
            a = dixiemes;
        if (vus > haut)
            return (*a + dixiemes) / 20.0;
    }
    return std::nullopt;
}

void Cellule::Fusionner(const Cellule& autre)
{
    questions += autre.questions;
    justes += autre.justes;
    solutions += autre.solutions;
    temps.Fusionner(autre.temps);
}

std::optional<double> Cellule::Part() const
{
    return questions > 0 ? std::optional<double>(double(justes) / double(questions)) : std::nullopt;
}

Cellule Serie(const Grille& grille, int serie)
{
    Cellule c;
    for (const Cellule& v : grille[size_t(serie)])
        c.Fusionner(v);
    return c;
}

Cellule Vue(const Grille& grille, int vue)
{
    Cellule c;
    for (const auto& serie : grille)
        c.Fusionner(serie[size_t(vue)]);
    return c;
}

Cellule Total(const Grille& grille)
{
    Cellule c;
    for (int s = 0; s < NombreSeries; ++s)
        c.Fusionner(Serie(grille, s));
    return c;
}

std::optional<double> Eleve::Moyenne() const
{
    return valeurs > 0 ? std::optional<double>(somme / double(valeurs)) : std::nullopt;
}

std::optional<double> Eleve::Tendance() const
{
    if (valeurs < 6)
        return std::nullopt;
    auto moyenne = [](const QList<double>& l) { return std::accumulate(l.begin(), l.end(), 0.0) / double(l.size()); };
    return moyenne(dernieres) - moyenne(premieres);
}

void Eleve::AjouterNote(const QString& nomTape, const QDate& date, std::optional<double> valeur)
{
    ++notes;
    if (graphies.contains(nomTape) || graphies.size() < GraphiesAuPlus)
        ++graphies[nomTape];
    if (!valeur)
        return;
    ++valeurs;
    somme += *valeur;
    derniere = valeur;
    meilleure = std::max(meilleure.value_or(0), *valeur);
    if (premieres.size() < 3)
        premieres.append(*valeur);
    dernieres.append(*valeur);
    if (dernieres.size() > 3)
        dernieres.removeFirst();
    Jour& jour = jours[date];
    jour.somme += *valeur;
    ++jour.nombre;
    jour.min = std::min(jour.min, *valeur);
    jour.max = std::max(jour.max, *valeur);
}

// ---- The class list.

bool LireListeDepuis(const QByteArray& octets, ListeClasse& liste, QString& raison)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texte = utf8.decode(octets);
    if (utf8.hasError())
        texte = QStringDecoder("windows-1252").decode(octets);
    if (texte.startsWith(QChar(0xFEFF)))
        texte.remove(0, 1);
    liste = {};
    bool enTete = false;
    static const QRegularExpression separateur(QStringLiteral("[;,\\t]"));
    for (const QString& brute : texte.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        const QString ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#')))
            continue;
        if (!enTete) {
            const QString cle = CleEleve(QString(ligne).replace(separateur, QStringLiteral(" ")));
            if (cle == QStringLiteral("nom prenom"))
                liste.nomDAbord = true;
            else if (cle == QStringLiteral("prenom nom"))
                liste.nomDAbord = false;
            else {
                raison = QStringLiteral("la première ligne doit dire l’ordre des noms, «") + FineEsp
                         + QStringLiteral("Nom Prénom") + FineEsp + QStringLiteral("» ou «") + FineEsp
                         + QStringLiteral("Prénom Nom") + FineEsp + QStringLiteral("»");
                return false;
            }
            enTete = true;
            continue;
        }
        QString premier, second;
        if (const qsizetype i = ligne.indexOf(separateur); i >= 0) {
            premier = ligne.left(i).simplified();
            second = ligne.mid(i + 1).simplified();
        } else {
            const QString l = ligne.simplified();
            const qsizetype i2 = liste.nomDAbord ? l.lastIndexOf(QLatin1Char(' ')) : l.indexOf(QLatin1Char(' '));
            premier = i2 < 0 ? l : l.left(i2);
            second = i2 < 0 ? QString() : l.mid(i2 + 1);
        }
        liste.inscrits.append(liste.nomDAbord ? Inscrit{premier, second} : Inscrit{second, premier});
    }
    if (!enTete) {
        raison = QStringLiteral("la liste est vide");
        return false;
    }
    return true;
}

bool LireListe(const QString& chemin, ListeClasse& liste, QString& raison)
{
    const int fd = OuvrirFichierOrdinaire(chemin, O_RDONLY | O_NOCTTY);
    if (fd < 0) {
        raison = RaisonRefus(errno);
        return false;
    }
    QFile fichier;
    if (!fichier.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        raison = fichier.errorString();
        return false;
    }
    constexpr qint64 TailleAuPlus = 1 << 20; // a class list is a few hundred bytes
    const QByteArray octets = fichier.read(TailleAuPlus + 1);
    if (octets.size() > TailleAuPlus) {
        raison = QStringLiteral("plus de 1 Mio, ce n’est pas une liste de classe");
        return false;
    }
    return LireListeDepuis(octets, liste, raison);
}

// ---- The inventory of the folders.

Inventaire Inventorier(const QStringList& dossiers, const Periode& periode, const QDate& aujourdhui)
{
    Inventaire inv;
    QSet<QString> dejaLus; // a folder named twice ("classe" and "classe/") is read once
    const QDir::Filters filtres = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    QStringList horsPeriode;
    auto noter = [&](const QString& chemin, const QDate& date) {
        if (periode.Contient(date))
            return true;
        ++inv.horsPeriode;
        horsPeriode << QFileInfo(chemin).fileName();
        return false;
    };
    for (int rang = 0; rang < dossiers.size(); ++rang) {
        const QString& dossier = dossiers[rang];
        const QDir d(dossier);
        if (!QFileInfo(dossier).isDir() || !d.isReadable()) {
            inv.avertissements << Dit(dossier, QStringLiteral("dossier introuvable ou illisible"));
            inv.dossierIllisible = true;
            continue;
        }
        if (dejaLus.contains(d.canonicalPath()))
            continue;
        dejaLus.insert(d.canonicalPath());
        for (const QString& nom : d.entryList(filtres, QDir::Name)) {
            const QString chemin = Chemin(dossier, nom);
            if (NomProcheDesScores(nom)) {
                inv.avertissements << Dit(chemin, QStringLiteral("ignoré (ce n’est pas un nom de fichier des "
                                                                 "scores, MMJJAA.sco)"));
                continue;
            }
            if (!NomDeFichierScores(nom))
                continue;
            const QDate date = DateDuFichier(nom, aujourdhui);
            if (!date.isValid()) {
                inv.avertissements << Dit(chemin, QStringLiteral("ignoré (ce nom n’est pas une date)"));
                continue;
            }
            inv.joursAvecScores[rang].append(date);
            if (noter(chemin, date))
                inv.scores.append({chemin, date, rang});
        }
        const QDir journal(d.filePath(QStringLiteral("journal")));
        const QFileInfo infoJournal(journal.path());
        if (infoJournal.isSymLink()) { // as a score file: another account could point it anywhere
            inv.avertissements << Dit(journal.path(), QStringLiteral("ignoré (lien symbolique, non suivi)"));
            continue;
        }
        if (!infoJournal.exists())
            continue;
        if (!infoJournal.isDir() || !journal.isReadable()) {
            inv.avertissements << Dit(journal.path(), QStringLiteral("ignoré (pas un dossier lisible)"));
            continue;
        }
        for (const QString& nom : journal.entryList(filtres, QDir::Name)) {
            const QString chemin = journal.filePath(nom);
            const QDate date = DateDuJournal(nom);
            if (!date.isValid()) {
                inv.avertissements << Dit(chemin, QStringLiteral("ignoré (ce n’est pas un nom de journal, "
                                                                 "AAAA-MM-JJ.csv)"));
                continue;
            }
            if (noter(chemin, date))
                inv.journaux.append({chemin, date, rang});
        }
    }
    auto parDate = [](const Entree& a, const Entree& b) { return a.date < b.date; };
    std::stable_sort(inv.scores.begin(), inv.scores.end(), parDate);
    std::stable_sort(inv.journaux.begin(), inv.journaux.end(), parDate);
    for (const QList<Entree>* liste : {&inv.scores, &inv.journaux})
        for (const Entree& e : *liste) {
            struct stat etat {};
            if (::stat(QFile::encodeName(e.chemin).constData(), &etat) == 0)
                inv.identites.append({etat.st_dev, etat.st_ino});
        }
    if (inv.horsPeriode > 0) {
        constexpr int Montres = 10;
        QString texte = QStringLiteral("%1 fichier(s) hors de la période du %2 au %3, laissés de côté")
                            .arg(inv.horsPeriode)
                            .arg(JourFrancais(periode.du), JourFrancais(periode.au));
        texte += FineEsp + QStringLiteral(": ") + horsPeriode.mid(0, Montres).join(QStringLiteral(", "))
                 + (horsPeriode.size() > Montres ? QStringLiteral("…") : QString());
        inv.avertissements << texte;
    }
    return inv;
}

// ---- The reading.

namespace {

// One reading of an inventory: the journals' names first, then the marks day by day,
// then the journals' answers, each pass streamed.
class Lecteur {
public:
    Lecteur(const Inventaire& inv, const Periode& periode, const ListeClasse* liste, const LigneCsv& ligneCsv,
            const Progres& progres)
        : inv_(inv), periode_(periode), liste_(liste), ligneCsv_(ligneCsv), progres_(progres), classe_(liste),
          total_(inv.scores.size() + 2 * inv.journaux.size())
    {
        r_.periode = periode;
        r_.avecListe = liste != nullptr;
        r_.avertissements = inv.avertissements;
        r_.fichiersHorsPeriode = inv.horsPeriode;
        r_.dossierIllisible = inv.dossierIllisible;
    }

    Resultat Lire()
    {
        for (int i = 0; i < inv_.journaux.size(); ++i)
            LireNoms(i);
        for (const Entree& s : inv_.scores)
            LireNotes(s);
        NotesDesJournauxAvant({});
        for (int i = 0; i < inv_.journaux.size(); ++i)
            LireReponses(i);
        if (progres_)
            progres_(total_, total_);
        Conclure();
        return std::move(r_);
    }

private:
    struct Nommage {
        qint64 position;
        QString nom;
    };

    void Avancer()
    {
        if (progres_ && (lus_ % 100 == 0))
            progres_(lus_, total_);
        ++lus_;
    }

    void Dire(const QString& chemin, const QString& quoi) { r_.avertissements << Dit(chemin, quoi); }

    void PrendreNote(const Note& note)
    {
        if (!note.date.isValid())
            return;
        if (!r_.premier.isValid() || note.date < r_.premier)
            r_.premier = note.date;
        if (!r_.dernier.isValid() || note.date > r_.dernier)
            r_.dernier = note.date;
        Eleve* e = classe_.Trouver(note.nom);
        if (!e)
            return;
        e->AjouterNote(note.nom, note.date, note.valeur);
        recentes_[e->cle] = note.nom;
        ++r_.notes;
        if (ligneCsv_)
            ligneCsv_(LigneNote(note, classe_.Cle(note.nom)));
    }

    // First pass over a journal: the names that tie each run to a pupil, and the marks
    // of the days that have no score file in that folder.
    void LireNoms(int rang)
    {
        Avancer();
        const Entree& j = inv_.journaux[rang];
        const QList<QDate> joursScores = inv_.joursAvecScores.value(j.dossier);
        qint64 noms = 0, hors = 0;
        const JournalLu lu = ParcourirJournal(j.chemin, rang, [&](const LigneJournal& l, qint64 position) {
            const bool dedans = periode_.Contient(l.jour);
            hors += !dedans;
            if (l.verdict != Verdict::Note || ++noms > NomsParJournal)
                return;
            parties_[l.partie].append({position, l.nom});
            if (dedans && !joursScores.contains(l.jour))
                notesDesJournaux_[l.jour].append({l.nom, l.jour, l.note, ValeurDeNote(l.note)});
        });
        if (!lu.ouvert)
            return Dire(j.chemin, QStringLiteral("ignoré (%1)").arg(lu.raison));
        if (!lu.enTete)
            return Dire(j.chemin,
                        QStringLiteral("ignoré (sa première ligne n’est pas l’en-tête d’un journal d’Orthon)"));
        ++r_.journauxLus;
        r_.lignesIgnorees += lu.ignorees;
        r_.lignesHorsPeriode += hors;
        if (lu.ignorees > 0)
            Dire(j.chemin, QStringLiteral("%1 ligne(s) ignorée(s), hors du format du journal").arg(lu.ignorees));
        if (hors > 0)
            Dire(j.chemin, QStringLiteral("%1 ligne(s) hors de la période, laissées de côté").arg(hors));
        if (lu.coupe)
            Dire(j.chemin, QStringLiteral("coupé après %1 lignes, le reste est laissé de côté").arg(LignesParJournal));
        if (noms > NomsParJournal)
            Dire(j.chemin, QStringLiteral("%1 noms au plus sont lus dans un journal, %2 laissés de côté")
                               .arg(NomsParJournal)
                               .arg(noms - NomsParJournal));
        if (!lu.raison.isEmpty())
            Dire(j.chemin, QStringLiteral("lecture interrompue (%1)").arg(lu.raison));
    }

    // The journals' marks of the days before `jour` (all of them for an invalid day).
    void NotesDesJournauxAvant(const QDate& jour)
    {
        while (!notesDesJournaux_.isEmpty() && (!jour.isValid() || notesDesJournaux_.firstKey() < jour)) {
            for (const Note& n : notesDesJournaux_.first())
                PrendreNote(n);
            notesDesJournaux_.erase(notesDesJournaux_.begin());
        }
    }

    // A score file, at most NotesParFichier records of it.
    void LireNotes(const Entree& s)
    {
        Avancer();
        NotesDesJournauxAvant(s.date);
        const int fd = OuvrirFichierOrdinaire(s.chemin, O_RDONLY | O_NOCTTY);
        if (fd < 0)
            return Dire(s.chemin, QStringLiteral("ignoré (%1)").arg(RaisonRefus(errno)));
        FluxBorne flux(fd);
        qint64 gardees = 0;
        bool coupe = false;
        const ScoresLus lu = LireScoresFlux(flux, [&](const QString& nom, const QString& texte) {
            if (coupe)
                return;
            if (++gardees > NotesParFichier) {
                coupe = true;
                flux.Arreter();
                return;
            }
            PrendreNote({nom, s.date, texte, ValeurDeNote(texte)});
        });
        ++r_.fichiersLus;
        if (coupe) // the lines after the cut were not all looked at
            return Dire(s.chemin,
                        QStringLiteral("coupé après %1 notes, le reste est laissé de côté").arg(NotesParFichier));
        r_.lignesIgnorees += lu.LignesIgnorees;
        if (lu.LignesIgnorees > 0)
            Dire(s.chemin, QStringLiteral("%1 ligne(s) ignorée(s), hors du format des scores").arg(lu.LignesIgnorees));
    }

    // The name a run recorded after the answer at `position`, else its last; none
    // ("sans nom") for a run that recorded no name.
    QString NomDeLaPartie(const QByteArray& partie, qint64 position) const
    {
        const auto it = parties_.constFind(partie);
        if (it == parties_.cend())
            return {};
        const auto suivant = std::upper_bound(it->cbegin(), it->cend(), position,
                                              [](qint64 p, const Nommage& n) { return p < n.position; });
        return (suivant == it->cend() ? it->last() : *suivant).nom;
    }

    // Second pass over a journal: every answer, to its pupil and to the class.
    void LireReponses(int rang)
    {
        Avancer();
        ParcourirJournal(inv_.journaux[rang].chemin, rang, [&](const LigneJournal& l, qint64 position) {
            if (l.verdict == Verdict::Note || !periode_.Contient(l.jour))
                return;
            ++r_.reponses;
            Eleve* e = classe_.Trouver(NomDeLaPartie(l.partie, position));
            if (e) {
                ++e->reponses;
                Compter(e->grille[size_t(l.serie - 1)][size_t(l.vue)], l);
            }
            Compter(r_.classe[size_t(l.serie - 1)][size_t(l.vue)], l);
            if (l.essai == 1)
                CompterPiece(l);
        });
    }

    static void Compter(Cellule& c, const LigneJournal& l)
    {
        if (l.verdict == Verdict::Solution)
            ++c.solutions;
        if (l.essai == 1) {
            ++c.questions;
            c.justes += l.verdict == Verdict::Bien;
            c.temps.Ajouter(l.duree);
        }
    }

    void CompterPiece(const LigneJournal& l)
    {
        const quint64 cle = (quint64(l.cahier) << 32) | (quint64(l.niveau) << 16) | quint64(l.piece);
        auto it = pieces_.find(cle);
        if (it == pieces_.end()) {
            if (pieces_.size() >= PiecesAuPlus) {
                ++piecesEnTrop_;
                return;
            }
            it = pieces_.insert(cle, Piece{l.cahier, l.niveau, l.piece});
        }
        ++it->questions;
        it->manquees += l.verdict != Verdict::Bien;
    }

    // The bounds reached, the ten parts most often missed, the pupils named and sorted.
    void Conclure()
    {
        if (classe_.enTrop > 0)
            r_.avertissements << QStringLiteral("%1 élèves au plus sont comptés, %2 note(s) ou réponse(s) d’autres "
                                                "noms laissées de côté")
                                     .arg(ElevesAuPlus)
                                     .arg(classe_.enTrop);
        if (piecesEnTrop_ > 0)
            r_.avertissements << QStringLiteral("%1 pièces au plus sont comptées, %2 réponse(s) laissées de côté")
                                     .arg(PiecesAuPlus)
                                     .arg(piecesEnTrop_);
        QList<Piece> manquees;
        for (const Piece& p : std::as_const(pieces_))
            if (p.manquees > 0)
                manquees.append(p);
        std::sort(manquees.begin(), manquees.end(), [](const Piece& a, const Piece& b) {
            if (a.manquees != b.manquees)
                return a.manquees > b.manquees;
            if (a.questions != b.questions)
                return a.questions < b.questions;
            return std::tie(a.cahier, a.niveau, a.piece) < std::tie(b.cahier, b.niveau, b.piece);
        });
        r_.pieces = manquees.mid(0, 10);
        for (Eleve& e : classe_.eleves) {
            ChoisirNom(e, recentes_.value(e.cle));
            if (e.cle.isEmpty())
                e.nom.clear();
            (liste_ && !e.deLaListe ? r_.horsListe : r_.eleves).append(e);
        }
        Classer(r_.eleves);
        Classer(r_.horsListe);
    }

    const Inventaire& inv_;
    const Periode periode_;
    const ListeClasse* liste_;
    const LigneCsv& ligneCsv_;
    const Progres& progres_;
    Resultat r_;
    Classe classe_;
    QHash<QString, QString> recentes_; // the spelling met last, per pupil key
    QHash<QByteArray, QList<Nommage>> parties_;
    QMap<QDate, QList<Note>> notesDesJournaux_;
    QHash<quint64, Piece> pieces_;
    qint64 piecesEnTrop_ = 0;
    const qint64 total_;
    qint64 lus_ = 0;
};

} // namespace

Resultat Lire(const Inventaire& inv, const Periode& periode, const ListeClasse* liste, const LigneCsv& ligneCsv,
              const Progres& progres)
{
    return Lecteur(inv, periode, liste, ligneCsv, progres).Lire();
}

Resultat LireDossiers(const QStringList& dossiers, const Periode& periode, const QDate& aujourdhui,
                      const ListeClasse* liste, QByteArray* csv)
{
    const Inventaire inv = Inventorier(dossiers, periode, aujourdhui);
    if (csv)
        *csv = EnTeteCsv();
    return Lire(inv, periode, liste, csv ? LigneCsv([csv](const QByteArray& l) { *csv += l; }) : LigneCsv());
}

// ---- The CSV files.

QByteArray EnTeteCsv() { return "Nom;Cle;Date;Note\r\n"; }

QByteArray LigneNote(const Note& note) { return LigneNote(note, CleEleve(note.nom)); }

QByteArray LigneNote(const Note& note, const QString& cle)
{
    return En1252(ChampCsv(note.nom) + QLatin1Char(';') + ChampCsv(cle) + QLatin1Char(';') + JourFrancais(note.date)
                  + QLatin1Char(';') + (note.valeur ? Nombre(*note.valeur) : ChampCsv(note.texte))
                  + QStringLiteral("\r\n"));
}

QByteArray CsvDetail(const Resultat& resultat)
{
    QString texte = QStringLiteral("Cle;Nom;Serie;Vue;Questions;Justes au premier essai;Part juste au premier essai "
                                   "(%);Solutions;Temps median (s)\r\n");
    auto lignes = [&](const Eleve& e) {
        for (int s = 0; s < NombreSeries; ++s)
            for (int v = 0; v < NombreVues; ++v) {
                const Cellule& c = e.grille[size_t(s)][size_t(v)];
                if (c.questions == 0 && c.solutions == 0)
                    continue;
                const auto mediane = c.temps.Mediane();
                texte += ChampCsv(e.cle) + QLatin1Char(';') + ChampCsv(e.nom) + QLatin1Char(';')
                         + QString::number(s + 1) + QLatin1Char(';') + NomVue(v) + QLatin1Char(';')
                         + QString::number(c.questions) + QLatin1Char(';') + QString::number(c.justes)
                         + QLatin1Char(';') + (c.Part() ? UneDecimale(*c.Part() * 100) : QString()) + QLatin1Char(';')
                         + QString::number(c.solutions) + QLatin1Char(';')
                         + (mediane ? UneDecimale(*mediane) : QString()) + QStringLiteral("\r\n");
            }
    };
    for (const Eleve& e : resultat.eleves)
        lignes(e);
    for (const Eleve& e : resultat.horsListe)
        lignes(e);
    return En1252(texte);
}

// ---- The page.

namespace {

QString NomAffiche(const QString& nom) { return nom.trimmed().isEmpty() ? QStringLiteral("(sans nom)") : nom; }

// Under 10 as the mark is shown, to two decimals: 9,996 shows as 10,00 and is not.
bool SousDix(double note) { return std::round(note * 100) < 1000; }

// A mark, flagged when under 10: a sign as well as a colour, for a page printed in grey.
QString Marque(const std::optional<double>& v)
{
    if (!v)
        return QStringLiteral("<td class=\"n\">—</td>");
    if (SousDix(*v))
        return QStringLiteral("<td class=\"n faible\" title=\"sous 10\">▼%1%2</td>").arg(FineEsp, Nombre(*v));
    return QStringLiteral("<td class=\"n\">%1</td>").arg(Nombre(*v));
}

QString CelluleTendance(const std::optional<double>& t)
{
    if (!t)
        return QStringLiteral("<td class=\"n\">—</td>");
    const QString signe = *t > 0.005 ? QStringLiteral("+") : *t < -0.005 ? QStringLiteral("−") : QString();
    const QString fleche = *t >= 1 ? QStringLiteral("↗") : *t <= -1 ? QStringLiteral("↘") : QStringLiteral("→");
    return QStringLiteral("<td class=\"n\">%1 %2%3</td>").arg(fleche, signe, Nombre(std::abs(*t)));
}

// A cell of the pupil × series table: the share right at the first try, the count of
// questions, its colour from red (none) to green (all).
QString CellulePart(const Cellule& c, const QString& quoi)
{
    const auto part = c.Part();
    if (!part)
        return QStringLiteral("<td class=\"p vide\">·</td>");
    const auto mediane = c.temps.Mediane();
    const QString detail = QStringLiteral("%1%2: %3 question(s), %4 justes au premier essai, %5 solution(s)%6")
                               .arg(quoi, FineEsp)
                               .arg(c.questions)
                               .arg(Pourcent(*part))
                               .arg(c.solutions)
                               .arg(mediane ? QStringLiteral(", temps médian ") + UneDecimale(*mediane)
                                                  + QStringLiteral("\u00A0s")
                                            : QString());
    return QStringLiteral("<td class=\"p\" style=\"background:hsl(%1,70%,80%)\" title=\"%2\"><b>%3</b>"
                          "<small>%4\u00A0q.</small></td>")
        .arg(qRound(*part * 120))
        .arg(Echapper(detail), Pourcent(*part))
        .arg(c.questions);
}

QString NomSerie(int s) { return QStringLiteral("série ") + QString::number(s + 1); }
QString NomVueAffiche(int v) { return v < Orthon::NombreDirections ? NomVue(v) : QStringLiteral("sans vue"); }

QString Courbe(const Eleve& eleve, const QDate& premier, const QDate& dernier)
{
    constexpr double L = 240, H = 78, G = 22, D = 12, Haut = 6, Bas = 20;
    if (!premier.isValid() || eleve.jours.isEmpty())
        return {};
    const qint64 jours = std::max<qint64>(premier.daysTo(dernier), 0);
    auto x = [&](const QDate& d) {
        return jours == 0 ? (G + L - D) / 2 : G + (L - G - D) * double(premier.daysTo(d)) / double(jours);
    };
    auto y = [&](double note) { return Haut + (H - Haut - Bas) * (20 - note) / 20; };
    auto n = [](double v) { return QString::number(v, 'f', 1); };
    QString svg = QStringLiteral("<svg class=\"courbe\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                                 "aria-label=\"Notes de %3 au fil des jours\">")
                      .arg(L)
                      .arg(H)
                      .arg(Echapper(NomAffiche(eleve.nom)));
    for (int palier : {0, 10, 20})
        svg += QStringLiteral(
                   "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" class=\"%6\"/><text x=\"2\" y=\"%4\">%5</text>")
                   .arg(n(G))
                   .arg(n(y(palier)))
                   .arg(n(L - D + 4))
                   .arg(n(y(palier) + 3))
                   .arg(palier)
                   .arg(palier == 10 ? QStringLiteral("dix") : QStringLiteral("repere"));
    // The dates on the axis: the first and last days of the class, and the middle one.
    QList<QDate> reperes{premier};
    if (jours >= 2)
        reperes << premier.addDays(jours / 2);
    if (jours >= 1)
        reperes << dernier;
    for (const QDate& d : reperes) {
        const QString ancre = d == premier && jours > 0   ? QStringLiteral("start")
                              : d == dernier && jours > 0 ? QStringLiteral("end")
                                                          : QStringLiteral("middle");
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" class=\"repere\"/>"
                              "<text x=\"%1\" y=\"%4\" text-anchor=\"%5\">%6</text>")
                   .arg(n(x(d)), n(y(0)), n(y(0) + 3), n(H - 4), ancre, d.toString(QStringLiteral("dd/MM/yy")));
    }
    QStringList ligne;
    QString points;
    for (auto it = eleve.jours.cbegin(); it != eleve.jours.cend(); ++it) {
        const Jour& j = it.value();
        const double moyenne = j.somme / j.nombre;
        ligne << n(x(it.key())) + QLatin1Char(',') + n(y(moyenne));
        if (j.nombre > 1)
            points += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" class=\"etendue\"/>")
                          .arg(n(x(it.key())), n(y(j.max)), n(y(j.min)));
        const QString titre = j.nombre == 1 ? Nombre(moyenne)
                                            : QStringLiteral("%1 notes, de %2 à %3, moyenne %4")
                                                  .arg(j.nombre)
                                                  .arg(Nombre(j.min), Nombre(j.max), Nombre(moyenne));
        points += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"2.5\"%5><title>%3%6: %4</title></circle>")
                      .arg(n(x(it.key())), n(y(moyenne)), JourFrancais(it.key()), titre,
                           SousDix(moyenne) ? QStringLiteral(" class=\"faible\"") : QString(), FineEsp);
    }
    if (ligne.size() > 1)
        svg += QStringLiteral("<polyline points=\"%1\"/>").arg(ligne.join(QLatin1Char(' ')));
    return svg + points + QStringLiteral("</svg>");
}

const char* const StyleHtml = R"(body{font-family:"Liberation Sans",Arial,sans-serif;margin:2em;color:#222}
h1{font-size:1.5em}h2{font-size:1.2em;margin-top:1.5em}table{border-collapse:collapse}
th,td{border:1px solid #bbb;padding:.25em .5em;vertical-align:middle}th{background:#eee;text-align:left}
td.n{text-align:right;white-space:nowrap}td.faible{color:#a40000;font-weight:bold}
td.p{text-align:center;min-width:3.2em}td.p b{display:block}td.p small{color:#333}td.vide{color:#999}
tbody td:first-child{min-width:10em}tfoot td,tfoot th{border-top:2px solid #555;font-weight:bold}.graphies{display:block;color:#666;font-size:.8em;white-space:pre-wrap}
.aucune{color:#a40000;font-style:italic}svg.courbe{display:block}svg .repere{stroke:#ccc}svg .dix{stroke:#e8a0a0}
svg text{font-size:9px;fill:#666}svg polyline{fill:none;stroke:#1a5fb4;stroke-width:1.5}
svg circle{fill:#1a5fb4}svg circle.faible{fill:#a40000}svg .etendue{stroke:#1a5fb4;stroke-opacity:.5}
.note{color:#555;font-size:.9em;max-width:60em})";

QString EnTeteEleves()
{
    QString t = QStringLiteral("<thead><tr><th>Élève</th><th>Notes</th><th>Dernière</th><th>Meilleure</th>"
                               "<th>Moyenne</th><th>Tendance</th>");
    for (int s = 0; s < NombreSeries; ++s)
        t += QStringLiteral("<th>Série %1</th>").arg(s + 1);
    for (int v = 0; v < 3; ++v)
        t += QStringLiteral("<th>Vue de %1</th>").arg(NomVueAffiche(v));
    return t + QStringLiteral("<th>Notes au fil des jours</th></tr></thead>\n");
}

QString LigneEleve(const Eleve& e, const Resultat& r)
{
    QString nom = Echapper(NomAffiche(e.nom));
    if (e.deLaListe && e.notes == 0 && e.reponses == 0)
        nom += QStringLiteral(" <span class=\"aucune\">aucune note</span>");
    QStringList autres;
    for (auto it = e.graphies.cbegin(); it != e.graphies.cend(); ++it)
        if (it.key() != e.nom || e.graphies.size() > 1)
            autres << QStringLiteral("«") + FineEsp + Echapper(it.key()) + FineEsp + QStringLiteral("»");
    if (!autres.isEmpty() && (autres.size() > 1 || e.deLaListe))
        nom += QStringLiteral("<span class=\"graphies\">écrit %1</span>").arg(autres.join(QStringLiteral(", ")));
    QString ligne = QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td>%3%4%5%6")
                        .arg(nom, QString::number(e.notes), Marque(e.derniere), Marque(e.meilleure),
                             Marque(e.Moyenne()), CelluleTendance(e.Tendance()));
    for (int s = 0; s < NombreSeries; ++s)
        ligne += CellulePart(Serie(e.grille, s), NomSerie(s));
    for (int v = 0; v < 3; ++v)
        ligne += CellulePart(Vue(e.grille, v), QStringLiteral("vue de ") + NomVueAffiche(v));
    return ligne + QStringLiteral("<td>%1</td></tr>\n").arg(Courbe(e, r.premier, r.dernier));
}

QString LigneClasse(const Resultat& r)
{
    qint64 notes = 0, valeurs = 0;
    double somme = 0;
    for (const QList<Eleve>* l : {&r.eleves, &r.horsListe})
        for (const Eleve& e : *l)
            notes += e.notes, valeurs += e.valeurs, somme += e.somme;
    QString ligne = QStringLiteral("<tfoot><tr><th>Classe</th><td class=\"n\">%1</td><td></td><td></td>%2<td></td>")
                        .arg(QString::number(notes),
                             Marque(valeurs > 0 ? std::optional<double>(somme / double(valeurs)) : std::nullopt));
    for (int s = 0; s < NombreSeries; ++s)
        ligne += CellulePart(Serie(r.classe, s), QStringLiteral("classe, ") + NomSerie(s));
    for (int v = 0; v < 3; ++v)
        ligne += CellulePart(Vue(r.classe, v), QStringLiteral("classe, vue de ") + NomVueAffiche(v));
    return ligne + QStringLiteral("<td></td></tr></tfoot>\n");
}

QString Chiffres(const Cellule& c)
{
    if (c.questions == 0 && c.solutions == 0)
        return QStringLiteral("<td class=\"vide\">·</td>");
    const auto mediane = c.temps.Mediane();
    return QStringLiteral("<td class=\"n\">%1 q., %2 justes, %3 sol., %4</td>")
        .arg(c.questions)
        .arg(c.Part() ? Pourcent(*c.Part()) : QStringLiteral("—"))
        .arg(c.solutions)
        .arg(mediane ? UneDecimale(*mediane) + QStringLiteral("\u00A0s") : QStringLiteral("—"));
}

QString TableauClasse(const Resultat& r)
{
    QString t = QStringLiteral("<h2>La classe par série et par vue</h2>\n<table>\n<thead><tr><th></th>");
    const Cellule sansVue = Vue(r.classe, NombreVues - 1);
    const int vues = sansVue.questions + sansVue.solutions > 0 ? NombreVues : NombreVues - 1; // a column only if used
    for (int v = 0; v < vues; ++v)
        t += QStringLiteral("<th>%1</th>")
                 .arg(v < 3 ? QStringLiteral("Vue de ") + NomVueAffiche(v) : QStringLiteral("Sans vue"));
    t += QStringLiteral("<th>Toutes</th></tr></thead>\n<tbody>\n");
    for (int s = 0; s < NombreSeries; ++s) {
        t += QStringLiteral("<tr><th>Série %1</th>").arg(s + 1);
        for (int v = 0; v < vues; ++v)
            t += Chiffres(r.classe[size_t(s)][size_t(v)]);
        t += Chiffres(Serie(r.classe, s)) + QStringLiteral("</tr>\n");
    }
    t += QStringLiteral("<tr><th>Toutes</th>");
    for (int v = 0; v < vues; ++v)
        t += Chiffres(Vue(r.classe, v));
    return t + Chiffres(Total(r.classe)) + QStringLiteral("</tr>\n</tbody>\n</table>\n");
}

QString TableauPieces(const Resultat& r)
{
    if (r.pieces.isEmpty())
        return {};
    QString t = QStringLiteral("<h2>Les dix pièces les plus manquées</h2>\n<table>\n<thead><tr><th>Cahier</th>"
                               "<th>Niveau</th><th>Pièce</th><th>Questions</th><th>Manquées au premier essai</th>"
                               "</tr></thead>\n<tbody>\n");
    for (const Piece& p : r.pieces)
        t += QStringLiteral("<tr><td class=\"n\">%1</td><td class=\"n\">%2</td><td class=\"n\">n°\u00A0%3</td>"
                            "<td class=\"n\">%4</td><td class=\"n\">%5 (%6)</td></tr>\n")
                 .arg(p.cahier == 0 ? QStringLiteral("intégré") : QString::number(p.cahier))
                 .arg(p.niveau)
                 .arg(p.piece)
                 .arg(p.questions)
                 .arg(p.manquees)
                 .arg(Pourcent(double(p.manquees) / double(p.questions)));
    return t + QStringLiteral("</tbody>\n</table>\n");
}

} // namespace

QByteArray Html(const Resultat& r, const QDate& aujourdhui)
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>Orthon — bilan de la classe</title>\n<style>%1</style>\n</head>\n<body>\n"
                                  "<h1>Orthon — bilan de la classe</h1>\n")
                       .arg(QString::fromUtf8(StyleHtml));
    const qint64 eleves = r.eleves.size() + r.horsListe.size();
    page += QStringLiteral("<p>Période du %1 au %2. %3 fichier(s) des scores et %4 journal(aux) lus, %5 note(s), "
                           "%6 réponse(s), %7 élève(s)")
                .arg(JourFrancais(r.periode.du), JourFrancais(r.periode.au))
                .arg(r.fichiersLus)
                .arg(r.journauxLus)
                .arg(r.notes)
                .arg(r.reponses)
                .arg(eleves);
    if (r.premier.isValid())
        page += QStringLiteral(", notes du %1 au %2").arg(JourFrancais(r.premier), JourFrancais(r.dernier));
    page += QStringLiteral(". Bilan fait le %1.</p>\n").arg(JourFrancais(aujourdhui));
    page += QStringLiteral("<table>\n") + EnTeteEleves() + QStringLiteral("<tbody>\n");
    for (const Eleve& e : r.eleves)
        page += LigneEleve(e, r);
    page += QStringLiteral("</tbody>\n") + LigneClasse(r) + QStringLiteral("</table>\n");
    if (r.avecListe && !r.horsListe.isEmpty()) {
        page += QStringLiteral("<h2>Noms hors de la liste de la classe</h2>\n<table>\n") + EnTeteEleves()
                + QStringLiteral("<tbody>\n");
        for (const Eleve& e : r.horsListe)
            page += LigneEleve(e, r);
        page += QStringLiteral("</tbody>\n</table>\n");
    }
    page += QStringLiteral(
                "<p class=\"note\">Notes sur 20, ▼ une note sous 10. Tendance%1: la moyenne des trois dernières "
                "notes moins celle des trois premières (six notes au moins). Dans chaque série et chaque vue, la "
                "part des questions justes au premier essai et le nombre de questions («%1q.%1»), du rouge (aucune) "
                "au vert (toutes)%1; le détail au survol. Un même nom écrit avec d’autres majuscules, d’autres "
                "accents, d’autres espaces ou des traits d’union compte pour un seul élève. Les réponses d’une "
                "partie sans nom enregistré comptent pour la classe, sous «%1(sans nom)%1».</p>\n")
                .arg(FineEsp);
    if (r.reponses > 0) // score files alone: nothing per series or view to show
        page += TableauClasse(r) + TableauPieces(r);
    if (!r.avertissements.isEmpty()) {
        page += QStringLiteral("<h2>Laissé de côté</h2>\n<ul>\n");
        for (const QString& a : r.avertissements)
            page += QStringLiteral("<li>%1</li>\n").arg(Echapper(a));
        page += QStringLiteral("</ul>\n");
    }
    return (page + QStringLiteral("</body>\n</html>\n")).toUtf8();
}

// ---- Writing.

QString RefusSortie(const QString& chemin, const QList<Identite>& entrees)
{
    if (const QString refus = Fichiers::RefusRemplacement(chemin); !refus.isEmpty())
        return Typographique(refus);
    struct stat cible {};
    if (chemin == QLatin1String("-") || ::stat(QFile::encodeName(chemin).constData(), &cible) != 0)
        return {}; // standard output, a new file or a dangling link
    if (entrees.contains(Identite{cible.st_dev, cible.st_ino}))
        return QStringLiteral("c’est un fichier que ce bilan lit");
    return {};
}

QString Typographique(const QString& raison)
{
    QString texte = raison;
    return texte.replace(QLatin1Char('\''), QChar(0x2019));
}

} // namespace Bilan
