// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FichierScores.h"

#include "DossierDeClasse.h"
#include "FichierEntier.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
// Qt has no converter named windows-1252 there (no ICU): the system's code page.
#include "Windows1252.h"
#define QStringDecoder Windows1252::Decodeur
#define QStringEncoder Windows1252::Encodeur
#endif

namespace {

const char* const Jeu = "windows-1252";

// Longest line the reader accepts. The name box holds at most 32767 characters, so a
// line written by the program is well below; anything longer was not written by it.
constexpr qint64 LongueurLigneMax = 64 * 1024;
// How much of the file's end the list reads: the last five records written by the
// program take at most 5 x 64 KiB, so this holds them with room for many cut or
// hand-edited lines, and a file of gigabytes is read in a few milliseconds.
constexpr qint64 FinLue = 4 * 1024 * 1024;
// Size of the pieces the reader takes from the file.
constexpr qint64 TailleBloc = 64 * 1024;

// Characters that make a spreadsheet read a cell as a formula when they open it.
bool DebutDeFormule(QChar c)
{
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@');
}

bool EstBlanc(char c) { return c == ' ' || c == '\t'; }

const char* Chercher(const char* debut, const char* fin, char c)
{
    return static_cast<const char*>(std::memchr(debut, c, static_cast<size_t>(fin - debut)));
}

// Reads one field from [p, fin): blanks before it are skipped; a field that opens with a
// double quote runs to the next double quote; any other field runs to the comma (field 1)
// or to the end of the line (field 2), trailing blanks removed. Returns false when the
// text does not follow the layout of a record.
bool LireChamp(const char*& p, const char* fin, bool dernier, QByteArrayView& champ)
{
    while (p < fin && EstBlanc(*p))
        ++p;
    if (p < fin && *p == '"') {
        const char* debut = ++p;
        const char* guillemet = Chercher(p, fin, '"');
        if (!guillemet)
            return false; // the line was cut inside the field
        champ = QByteArrayView(debut, guillemet - debut);
        p = guillemet + 1;
        while (p < fin && EstBlanc(*p))
            ++p;
    } else {
        const char* debut = p;
        const char* virgule = Chercher(p, fin, ',');
        if (dernier && virgule)
            return false; // a record has two fields only
        const char* finChamp = virgule ? virgule : fin;
        if (Chercher(debut, finChamp, '"'))
            return false;
        p = finChamp;
        while (finChamp > debut && EstBlanc(finChamp[-1]))
            --finChamp;
        champ = QByteArrayView(debut, finChamp - debut);
    }
    if (dernier)
        return p == fin;
    if (p == fin || *p != ',')
        return false;
    ++p;
    return true;
}

// Copies into an array that keeps its capacity, so that reading a large file does
// not allocate once per line.
void Copier(QByteArray& cible, QByteArrayView source)
{
    cible.resize(source.size());
    if (!source.isEmpty())
        std::memcpy(cible.data(), source.data(), static_cast<size_t>(source.size()));
}

QString Decoder(QStringDecoder& decodeur, const QByteArray& octets);

// Who else receives every record read, decoded, and the one decoder it needs.
struct Visite {
    const VisiteurScores& visiteur;
    QStringDecoder decodeur{Jeu};
};

// The last records read, in a ring, as raw bytes: only the kept ones are decoded
// (and every one handed to the visitor, when there is one).
struct Anneau {
    std::array<QByteArray, ScoresLus::Gardes> noms;
    std::array<QByteArray, ScoresLus::Gardes> notes;
    qint64 total = 0;
    Visite* visite = nullptr;

    void Garder(QByteArrayView nom, QByteArrayView note)
    {
        const auto i = static_cast<size_t>(total % ScoresLus::Gardes);
        Copier(noms[i], nom);
        Copier(notes[i], note);
        ++total;
        if (visite)
            visite->visiteur(Decoder(visite->decodeur, noms[i]), Decoder(visite->decodeur, notes[i]));
    }
};

// A name holding a double quote, written by another program ("Jean "Jo" Dupont",
// "12,00 /20"): the line still reads as quote, name, quote-comma-quote, mark, quote,
// and a mark never holds a quote, so the name runs from the first quote to the last
// "," of the line. A name that would itself hold "," is too ambiguous to read.
bool LireNomAvecGuillemets(const char* debut, const char* fin, QByteArrayView& nom, QByteArrayView& note)
{
    std::string_view ligne(debut, static_cast<size_t>(fin - debut));
    while (!ligne.empty() && EstBlanc(ligne.front()))
        ligne.remove_prefix(1);
    while (!ligne.empty() && EstBlanc(ligne.back()))
        ligne.remove_suffix(1);
    if (ligne.size() < 5 || ligne.front() != '"' || ligne.back() != '"')
        return false;
    ligne = ligne.substr(1, ligne.size() - 2);
    const size_t separateur = ligne.rfind("\",\"");
    if (separateur == std::string_view::npos)
        return false;
    const std::string_view champNom = ligne.substr(0, separateur), champNote = ligne.substr(separateur + 3);
    if (champNom.find("\",\"") != std::string_view::npos || champNote.find('"') != std::string_view::npos)
        return false;
    nom = QByteArrayView(champNom.data(), static_cast<qsizetype>(champNom.size()));
    note = QByteArrayView(champNote.data(), static_cast<qsizetype>(champNote.size()));
    return true;
}

// One line without its terminator: a record goes into the ring, anything else is counted.
void TraiterLigne(const char* debut, qint64 longueur, Anneau& anneau, ScoresLus& lus)
{
    const char* fin = debut + longueur;
    if (fin > debut && fin[-1] == '\r')
        --fin;
    if (!Chercher(debut, fin, ',')) { // a record has a comma between its fields
        ++lus.LignesIgnorees;
        return;
    }
    const char* p = debut;
    QByteArrayView nom, note;
    const bool lu = (LireChamp(p, fin, false, nom) && LireChamp(p, fin, true, note))
                    || LireNomAvecGuillemets(debut, fin, nom, note);
    // A record holds a mark: a line cut just after its comma ("Gus",) is no record.
    if (lu && !note.isEmpty())
        anneau.Garder(nom, note);
    else
        ++lus.LignesIgnorees;
}

// A field as shown in the list. A byte that Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) and any control character cannot be shown as text: each stands
// as the replacement character, so the row shows that something there was unreadable.
QString Decoder(QStringDecoder& decodeur, const QByteArray& octets)
{
    QString texte = decodeur.decode(octets);
    for (QChar& c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            c = QChar::ReplacementCharacter;
    }
    return texte;
}

QString Guillemets(const QString& texte) { return QStringLiteral("« %1 »").arg(texte); }

// The lines of a stream, in pieces of 64 KiB: each line goes to TraiterLigne, except a
// line longer than any record, which is counted as skipped without being kept in memory.
// With `premiereCoupee`, the stream starts inside a line: that piece is not a line.
class Decoupeur {
public:
    Decoupeur(Anneau& anneau, ScoresLus& lus, bool premiereCoupee) : anneau_(anneau), lus_(lus), sauter_(premiereCoupee)
    {}

    void Ajouter(const char* p, qint64 n)
    {
        const char* const fin = p + n;
        while (p < fin) {
            const char* saut = Chercher(p, fin, '\n');
            if (!saut) {
                Garder(p, fin - p);
                return;
            }
            if (longueur_ == 0 && !sauter_ && saut - p < LongueurLigneMax) {
                TraiterLigne(p, saut - p, anneau_, lus_); // whole in this piece: read in place
            } else {
                Garder(p, saut - p);
                FinirLigne(true);
            }
            p = saut + 1;
        }
    }
    // A last line without a line feed is a line too.
    void Terminer()
    {
        if (longueur_ > 0)
            FinirLigne(false);
    }

private:
    void Garder(const char* p, qint64 n)
    {
        longueur_ += n;
        if (!sauter_ && longueur_ <= LongueurLigneMax)
            ligne_.append(p, n);
    }
    // A line ended by its line feed is kept below 64 KiB, a last line up to 64 KiB.
    void FinirLigne(bool terminee)
    {
        if (sauter_)
            sauter_ = false;
        else if (longueur_ >= LongueurLigneMax + (terminee ? 0 : 1))
            ++lus_.LignesIgnorees;
        else
            TraiterLigne(ligne_.constData(), ligne_.size(), anneau_, lus_);
        ligne_.resize(0);
        longueur_ = 0;
    }

    Anneau& anneau_;
    ScoresLus& lus_;
    bool sauter_;
    QByteArray ligne_;
    qint64 longueur_ = 0;
};

ScoresLus LireDepuis(QIODevice& fichier, bool premiereCoupee, Visite* visite = nullptr)
{
    ScoresLus lus;
    Anneau anneau;
    anneau.visite = visite;
    Decoupeur decoupeur(anneau, lus, premiereCoupee);
    QByteArray tampon(TailleBloc, Qt::Uninitialized);
    for (qint64 n; (n = fichier.read(tampon.data(), tampon.size())) > 0;)
        decoupeur.Ajouter(tampon.constData(), n);
    decoupeur.Terminer();

    lus.NombreLus = anneau.total;
    QStringDecoder decodeur(Jeu);
    const qint64 gardes = std::min<qint64>(anneau.total, ScoresLus::Gardes);
    for (qint64 k = anneau.total - gardes; k < anneau.total; ++k) {
        const auto i = static_cast<size_t>(k % ScoresLus::Gardes);
        lus.ListeNoms.append(Decoder(decodeur, anneau.noms[i]));
        lus.ListeNotes.append(Decoder(decodeur, anneau.notes[i]));
    }
    return lus;
}

// The texts below follow French typography: a narrow no-break space inside « » and
// before a colon.
QString Cite(const QString& texte) { return QStringLiteral("«\u202F%1\u202F»").arg(texte); }

// A word of a command as the shell reads it: quoted when it holds anything but
// letters, digits and / . _ - +.
QString PourLeShell(QString mot)
{
    const bool simple = !mot.isEmpty() && std::all_of(mot.begin(), mot.end(), [](QChar c) {
        return (c.unicode() < 0x80 && c.isLetterOrNumber()) || QStringLiteral("/._-+").contains(c);
    });
    return simple ? mot
                  : QLatin1Char('\'') + mot.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

QString NomCompte(uid_t uid)
{
    const passwd* p = ::getpwuid(uid);
    return p && p->pw_name && *p->pw_name ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
}

QString NomGroupe(gid_t gid)
{
    const group* g = ::getgrgid(gid);
    return g && g->gr_name && *g->gr_name ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

bool MembreDuGroupe(gid_t gid)
{
    if (::getegid() == gid)
        return true;
    const int n = ::getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> groupes(static_cast<size_t>(n));
    const int lus = ::getgroups(n, groupes.data());
    return std::find(groupes.begin(), groupes.begin() + std::max(lus, 0), gid) != groupes.begin() + std::max(lus, 0);
}

// The working folder of a file's path: the current folder for a relative path (the
// drill writes in it), else the file's folder.
QString DossierDeTravailDe(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.isRelative() ? QDir::currentPath() : info.absolutePath();
}

// Why the file could not be opened, for the pupil. `erreur` is the errno of the
// opening; the entry in the folder tells a link, a folder or a pipe apart, and its
// owner a file or folder of another account of the class.
QString RaisonOuverture(const QString& chemin, int erreur, const QString& texteErreur, const Designation& quoi)
{
    const QFileInfo info(chemin);
    const QString nom = Guillemets(info.fileName());
    if (info.isSymLink())
        return QStringLiteral("Le %1 %2 est un lien : il n'est pas suivi, pour que rien ne soit écrit "
                              "hors du dossier de travail.")
            .arg(quoi.fichier, nom);
    if (info.isDir())
        return QStringLiteral("Un dossier porte déjà le nom du %1 %2.").arg(quoi.fichier, nom);
    if (info.exists() && !info.isFile())
        return QStringLiteral("Le %1 %2 n'est pas un fichier ordinaire (un tube ou un périphérique "
                              "porte son nom).")
            .arg(quoi.fichier, nom);
    if (info.exists() && !info.isWritable()) {
        if (const QString autre = RaisonAutreCompte(info.absoluteFilePath(),
                                                    QStringLiteral("Le %1 %2").arg(quoi.fichier, Cite(info.fileName())),
                                                    DossierDeTravailDe(chemin));
            !autre.isEmpty())
            return autre;
        return QStringLiteral("Le %1 %2 est en lecture seule.").arg(quoi.fichier, nom);
    }
    const QFileInfo dossier(info.absolutePath());
    if (!info.exists() && (erreur == EACCES || erreur == EROFS || !dossier.isWritable())) {
        const QString cheminDossier = QDir::toNativeSeparators(dossier.absoluteFilePath());
        if (const QString autre = erreur == EROFS ? QString()
                                                  : RaisonAutreCompte(
                                                      dossier.absoluteFilePath(),
                                                      QStringLiteral("%1 %2").arg(quoi.dossier, Cite(cheminDossier)),
                                                      DossierDeTravailDe(chemin));
            !autre.isEmpty())
            return autre;
        return RaisonDossierFerme(dossier.absoluteFilePath(), quoi);
    }
    return QStringLiteral("Le %1 %2 ne peut pas être ouvert (%3).").arg(quoi.fichier, nom, texteErreur);
}

// What ends the file's last line when it has no line end `finDeLigne`: a line cut by a
// crash, or a file edited by hand without a final line end. A line cut between its CR
// and its LF only needs the LF: it is then a whole line again.
QByteArray FinDeLigneManquante(int fd, const QByteArray& finDeLigne)
{
    struct stat etat {};
    char dernier = '\n';
    if (::fstat(fd, &etat) != 0 || etat.st_size <= 0 || ::pread(fd, &dernier, 1, etat.st_size - 1) != 1
        || dernier == '\n')
        return {};
    return finDeLigne.size() == 2 && dernier == finDeLigne.front() ? finDeLigne.mid(1) : finDeLigne;
}

bool FichierVide(int fd)
{
    struct stat etat {};
    return ::fstat(fd, &etat) == 0 && etat.st_size == 0;
}

// Another copy of the drill may append to the same file (a class folder shared by two
// machines). A reader can see the other's line half written, so the look at the file's
// end and the write are made under one lock. A lock held too long by some other
// program does not stop the pupil: after a second the record is written without it.
class VerrouAjout {
public:
    explicit VerrouAjout(int descripteur)
    {
#if defined(Q_OS_UNIX) || defined(Q_OS_WIN)
        for (int essai = 0; essai < 1000; ++essai) {
            if (::flock(descripteur, LOCK_EX | LOCK_NB) == 0) {
                descripteur_ = descripteur;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                return; // a file system without locks
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
#else
        Q_UNUSED(descripteur);
#endif
    }
    ~VerrouAjout()
    {
#if defined(Q_OS_UNIX) || defined(Q_OS_WIN)
        if (descripteur_ >= 0)
            ::flock(descripteur_, LOCK_UN);
#endif
    }
    VerrouAjout(const VerrouAjout&) = delete;
    VerrouAjout& operator=(const VerrouAjout&) = delete;

private:
    int descripteur_ = -1;
};

} // namespace

QString RaisonDossierFerme(const QString& dossier, const Designation& quoi)
{
    return QStringLiteral("%1 %2 n'accepte pas l'écriture.")
        .arg(quoi.dossier, Guillemets(QDir::toNativeSeparators(dossier)));
}

QString RaisonAutreCompte(const QString& chemin, const QString& sujet, const QString& travail)
{
    struct stat etat {};
    if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0 || etat.st_uid == ::geteuid())
        return {};
    const QString compte = Cite(NomCompte(etat.st_uid));
    if ((etat.st_mode & S_IWGRP) && !MembreDuGroupe(etat.st_gid)) {
        const QString groupe = NomGroupe(etat.st_gid), moi = NomCompte(::geteuid());
        return QStringLiteral("%1 appartient au compte %2 et au groupe %3, dont le compte %4 ne fait pas "
                              "partie\u202F: le professeur l’y ajoute avec %5 (la connexion suivante en tient compte).")
            .arg(sujet, compte, Cite(groupe), Cite(moi),
                 Cite(QStringLiteral("adduser %1 %2").arg(PourLeShell(moi), PourLeShell(groupe))));
    }
    const Fichiers::DossierDeClasse classe = Fichiers::LireDossierDeClasse(travail);
    const QString dossier = PourLeShell(QDir::toNativeSeparators(travail));
    const QString ouvrir = Cite(QStringLiteral("chmod -R g+rwX %1").arg(dossier));
    if (classe.partage) {
        const QString groupe = NomGroupe(classe.groupe);
        return QStringLiteral("%1 appartient au compte %2, et le groupe %3 de la classe ne peut pas y "
                              "écrire\u202F: le professeur répare le dossier avec %4 puis %5.")
            .arg(sujet, compte, Cite(groupe), Cite(QStringLiteral("chgrp -R %1 %2").arg(PourLeShell(groupe), dossier)),
                 ouvrir);
    }
    // (The working folder itself, already named by `sujet`, is not named twice.)
    const QString quoi = QFileInfo(chemin) == QFileInfo(travail)
                             ? QString()
                             : QStringLiteral(", et le dossier %1").arg(Cite(QDir::toNativeSeparators(travail)));
    return QStringLiteral("%1 appartient au compte %2%3 n’est pas ouvert aux autres comptes de la "
                          "classe\u202F: le professeur le répare avec %4, %5 et %6, GROUPE étant le groupe des "
                          "comptes de la classe.")
        .arg(sujet, compte, quoi.isEmpty() ? QStringLiteral(" et") : quoi,
             Cite(QStringLiteral("chgrp -R GROUPE %1").arg(dossier)), ouvrir,
             Cite(QStringLiteral("chmod g+s %1").arg(dossier)));
}

int OuvrirFichierOrdinaire(const QString& chemin, int drapeaux, int dossier)
{
    const int fd = ::openat(dossier, QFile::encodeName(chemin).constData(),
                            drapeaux | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

QString NomFichierScores(const QDate& date)
{
    auto deuxChiffres = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return deuxChiffres(date.month()) + deuxChiffres(date.day()) + deuxChiffres(std::abs(date.year()) % 100)
           + QStringLiteral(".sco");
}

bool CaractereNomAcceptable(char32_t c)
{
    if (c < 0x20 || c == 0x7F || c == '"')
        return false;
    if (c < 0x7F || (c >= 0xA0 && c <= 0xFF))
        return true;
    // Beyond Latin-1, Windows-1252 holds 27 characters at 0x80..0x9F; the C1 controls of
    // Unicode are not among them, even where a converter maps them to unused bytes.
    if (c >= 0x80 && c < 0xA0)
        return false;
    QStringEncoder encodeur(Jeu);
    const QByteArray octets = encodeur(QString::fromUcs4(&c, 1));
    return !encodeur.hasError() && octets.size() == 1;
}

bool NomAcceptable(const QString& nom)
{
    if (!nom.isEmpty() && DebutDeFormule(nom.front()))
        return false;
    // An isolated surrogate comes out of toUcs4 as U+FFFD, which is refused.
    const QList<uint> points = nom.toUcs4();
    return std::all_of(points.begin(), points.end(),
                       [](uint c) { return CaractereNomAcceptable(static_cast<char32_t>(c)); });
}

QList<ScoresLus::Ligne> ScoresLus::Selection() const
{
    QList<Ligne> lignes;
    for (qsizetype i = ListeNoms.size() - 1; i >= 0 && lignes.size() < Gardes; --i)
        lignes.append({ListeNoms.at(i), ListeNotes.at(i)});
    return lignes;
}

const Designation& DesignationScores()
{
    static const Designation scores{QStringLiteral("fichier des scores"), QStringLiteral("Le dossier de travail")};
    return scores;
}

ScoresLus LireScoresDepuis(const QString& chemin)
{
    const int fd = OuvrirFichierOrdinaire(chemin, O_RDONLY);
    QFile fichier;
    if (fd < 0 || !fichier.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return ScoresLus(); // no file today, or none that can be read safely: no record
    }
    // Only the end of the file: when it starts inside a line, that cut line is no record.
    bool premiereCoupee = false;
    if (const qint64 debut = fichier.size() - FinLue; debut > 0) {
        char avant = '\n';
        if (!fichier.seek(debut - 1) || !fichier.getChar(&avant))
            return ScoresLus();
        premiereCoupee = avant != '\n';
    }
    return LireDepuis(fichier, premiereCoupee);
}

ScoresLus LireScoresFlux(QIODevice& fichier) { return LireDepuis(fichier, false); }

ScoresLus LireScoresFlux(QIODevice& fichier, const VisiteurScores& visiteur)
{
    Visite visite{visiteur};
    return LireDepuis(fichier, false, visiteur ? &visite : nullptr);
}

ResultatEcriture AjouterScoreDans(const QString& chemin, const QString& nom, const QString& note)
{
    QStringEncoder encodeur(Jeu);
    QByteArray record = "\"" + encodeur.encode(nom);
    if (!nom.isEmpty() && DebutDeFormule(nom.front()))
        return {false, QStringLiteral("Le nom commence par =, +, - ou @ : un tableur le prendrait pour une formule.")};
    if (encodeur.hasError() || !NomAcceptable(nom))
        return {false, QStringLiteral("Le nom contient un caractère que le fichier des scores ne peut pas contenir.")};
    record += "\",\"" + encodeur.encode(note);
    if (encodeur.hasError() || note.contains(QLatin1Char('"')))
        return {false,
                QStringLiteral("La note %1 contient un caractère que le fichier des scores ne peut pas contenir.")
                    .arg(note)};
    record += "\"\r\n";
    return AjouterLigneDans(chemin, {record, "\r\n", {}, true, AT_FDCWD, DesignationScores()});
}

ResultatEcriture AjouterLigneDans(const QString& chemin, const Ajout& ajout)
{
    // Read and write: the file's end is looked at through the same opening.
    const QString nom = ajout.dossier == AT_FDCWD ? chemin : QFileInfo(chemin).fileName();
    const int fd = OuvrirFichierOrdinaire(nom, O_RDWR | O_APPEND | O_CREAT, ajout.dossier);
    if (fd < 0) {
        const int erreur = errno;
        return {false, RaisonOuverture(chemin, erreur, QString::fromLocal8Bit(std::strerror(erreur)), ajout.quoi)};
    }
    // In a class folder the file is the class's, whatever the umask: the next account
    // of the class appends to it (and one made before by this account is mended).
    Fichiers::DonnerALaClasse(fd, ajout.dossier == AT_FDCWD ? Fichiers::LireDossierDeClasse(QFileInfo(chemin).path())
                                                            : Fichiers::LireDossierDeClasse(ajout.dossier));
    QFile fichier;
    if (!fichier.open(fd, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                      QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {false, RaisonOuverture(chemin, 0, fichier.errorString(), ajout.quoi)};
    }
    QByteArray ligne;
    qint64 ecrits = 0;
    int erreurEcriture = 0;
    {
        const VerrouAjout verrou(fichier.handle());
        // A new file gets its header; a last line left without its line end would
        // swallow this one: end it first. Both in the same write, by the system call
        // itself, so that its error number names the cause (QFile tells "Unknown
        // error" on a full disk).
        ligne = (FichierVide(fd) ? ajout.enTete : FinDeLigneManquante(fd, ajout.finDeLigne)) + ajout.ligne;
        while (ecrits < ligne.size()) {
            const ssize_t n = ::write(fd, ligne.constData() + ecrits, size_t(ligne.size() - ecrits));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                erreurEcriture = n < 0 ? errno : EIO;
                break;
            }
            ecrits += n;
        }
    }
    if (ecrits != ligne.size()) {
        return {false, QStringLiteral("L'écriture dans le %1 %2 a échoué : %3.")
                           .arg(ajout.quoi.fichier, Guillemets(QFileInfo(chemin).fileName()),
                                Fichiers::TexteErreur(erreurEcriture))};
    }
    fichier.flush();
#if defined(Q_OS_UNIX) || defined(Q_OS_WIN)
    if (ajout.surLeDisque)
        ::fsync(fichier.handle()); // the line is on the disk before the caller says so
#endif
    fichier.close();
    return {true, QString()};
}

FichierScores::FichierScores(Horloge horloge) { DefinirHorloge(std::move(horloge)); }

void FichierScores::DefinirHorloge(Horloge horloge)
{
    horloge_ = horloge ? std::move(horloge) : Horloge([] { return QDate::currentDate(); });
}

QString FichierScores::NomFichierScores() const { return ::NomFichierScores(horloge_()); }

ResultatEcriture FichierScores::AjouterScore(const QString& nom, const QString& note) const
{
    return AjouterScoreDans(NomFichierScores(), nom, note);
}

ScoresLus FichierScores::LireScores() const { return LireScoresDepuis(NomFichierScores()); }
