// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The class list, as schools export it from their software or a spreadsheet: a header
// that names the columns, then a pupil a row. Every row is read by the header's rule or
// the list is refused with the row's line: a pupil is never made up from a row half read.
#include "Bilan.h"

#include "Commun.h"
#include "FichierScores.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#ifdef _WIN32
#include "Windows1252.h"
#endif

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace Bilan {

namespace {

const QString FineEsp = QString(QChar(Fine));

QString Guillemets(const QString& texte)
{
    return QStringLiteral("«") + FineEsp + texte + FineEsp + QStringLiteral("»");
}

// What a column of the header holds for the summary.
enum class Colonne { Autre, Nom, Prenom, Eleve };

// A header's word without case, accents or punctuation: "Né(e) le" gives "ne e le",
// "PRÉNOM" gives "prenom".
QString Replie(const QString& entete)
{
    QString mot = CleEleve(entete);
    for (QChar& c : mot)
        if (!c.isLetterOrNumber())
            c = QLatin1Char(' ');
    return mot.simplified();
}

Colonne ColonneDe(const QString& entete)
{
    static const QStringList noms{QStringLiteral("nom"), QStringLiteral("nom de famille"),
                                  QStringLiteral("nom d usage")};
    static const QStringList prenoms{QStringLiteral("prenom"), QStringLiteral("prenoms")};
    // One column for both, "NOM Prénom", as school software exports the pupils.
    static const QStringList eleves{QStringLiteral("eleve"),
                                    QStringLiteral("eleves"),
                                    QStringLiteral("nom prenom"),
                                    QStringLiteral("nom et prenom"),
                                    QStringLiteral("nom prenom eleve"),
                                    QStringLiteral("nom et prenom de l eleve")};
    const QString mot = Replie(entete);
    if (noms.contains(mot))
        return Colonne::Nom;
    if (prenoms.contains(mot))
        return Colonne::Prenom;
    if (eleves.contains(mot))
        return Colonne::Eleve;
    return Colonne::Autre;
}

// The fields of one line apart by `separateur`, a field between double quotes holding
// the separator or a doubled quote; none, with the reason, when the line breaks that rule.
std::optional<QStringList> Champs(const QString& ligne, QChar separateur, QString& raison)
{
    QStringList champs;
    QString champ;
    qsizetype i = 0;
    for (;;) {
        champ.clear();
        while (i < ligne.size() && ligne[i] == QLatin1Char(' '))
            ++i;
        if (i < ligne.size() && ligne[i] == QLatin1Char('"')) {
            bool ferme = false;
            for (++i; i < ligne.size(); ++i) {
                if (ligne[i] != QLatin1Char('"')) {
                    champ += ligne[i];
                    continue;
                }
                if (i + 1 < ligne.size() && ligne[i + 1] == QLatin1Char('"')) {
                    champ += QLatin1Char('"');
                    ++i;
                    continue;
                }
                ferme = true;
                ++i;
                break;
            }
            if (!ferme) {
                raison = QStringLiteral("un guillemet ouvert n’est jamais fermé");
                return std::nullopt;
            }
            while (i < ligne.size() && ligne[i] == QLatin1Char(' '))
                ++i;
            if (i < ligne.size() && ligne[i] != separateur) {
                raison = QStringLiteral("du texte suit un champ entre guillemets");
                return std::nullopt;
            }
        } else {
            while (i < ligne.size() && ligne[i] != separateur) {
                if (ligne[i] == QLatin1Char('"')) {
                    raison = QStringLiteral("un guillemet au milieu d’un champ");
                    return std::nullopt;
                }
                champ += ligne[i++];
            }
        }
        champs << champ.simplified();
        if (i >= ligne.size())
            return champs;
        ++i; // the separator
    }
}

// "NOM Prénom": the surname is the words in capitals that come first, the first name
// the rest. False when the two cannot be told apart ("MARTIN ZOÉ", "Martin Zoé").
bool SeparerEleve(const QString& eleve, QString& nom, QString& prenom)
{
    const QStringList mots = eleve.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto capitales = [](const QString& mot) {
        bool lettre = false;
        for (const QChar c : mot) {
            if (c.isLower())
                return false;
            lettre = lettre || c.isLetter();
        }
        return lettre;
    };
    qsizetype n = 0;
    while (n < mots.size() && capitales(mots[n]))
        ++n;
    if (n == 0 || n == mots.size())
        return false;
    nom = mots.mid(0, n).join(QLatin1Char(' '));
    prenom = mots.mid(n).join(QLatin1Char(' '));
    return true;
}

QString Ligne(qsizetype numero, const QString& quoi)
{
    return QStringLiteral("ligne %1").arg(numero) + FineEsp + QStringLiteral(": ") + quoi;
}

const QString ColonnesAttendues = QStringLiteral("la première ligne doit nommer les colonnes, ") + Guillemets("Nom")
                                  + QStringLiteral(" et ") + Guillemets("Prénom") + QStringLiteral(" ou ")
                                  + Guillemets("Élève") + QStringLiteral(", ou dire ") + Guillemets("Nom Prénom")
                                  + QStringLiteral(" ou ") + Guillemets("Prénom Nom");

// How the rows are read, from the header.
struct Lecture {
    bool ancienne = false; // "Nom Prénom" or "Prénom Nom", the two apart by a blank
    QChar separateur = QLatin1Char(';');
    qsizetype champs = 1;
    qsizetype nom = -1, prenom = -1, eleve = -1;
};

std::optional<Lecture> LireEnTete(const QString& ligne, qsizetype numero, bool& nomDAbord, QString& raison)
{
    Lecture l;
    std::optional<QChar> separateur;
    for (const QChar s : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')})
        if (ligne.contains(s)) {
            separateur = s;
            break;
        }
    if (!separateur) {
        // The older list: one header "Nom Prénom" or "Prénom Nom".
        const QString mot = Replie(ligne);
        if (mot == QLatin1String("nom prenom") || mot == QLatin1String("prenom nom")) {
            l.ancienne = true;
            nomDAbord = mot == QLatin1String("nom prenom");
            return l;
        }
    }
    l.separateur = separateur.value_or(QLatin1Char(';'));
    const auto entetes = Champs(ligne, l.separateur, raison);
    if (!entetes) {
        raison = Ligne(numero, raison);
        return std::nullopt;
    }
    l.champs = entetes->size();
    for (qsizetype i = 0; i < entetes->size(); ++i) {
        const Colonne c = ColonneDe(entetes->at(i));
        qsizetype* place = c == Colonne::Nom      ? &l.nom
                           : c == Colonne::Prenom ? &l.prenom
                           : c == Colonne::Eleve  ? &l.eleve
                                                  : nullptr;
        if (!place)
            continue;
        if (*place >= 0) {
            raison = QStringLiteral("la colonne %1 paraît deux fois dans l’en-tête").arg(Guillemets(entetes->at(i)));
            return std::nullopt;
        }
        *place = i;
    }
    if (l.nom >= 0 && l.prenom >= 0) {
        l.eleve = -1; // the two columns say it without a rule
        nomDAbord = l.nom < l.prenom;
        return l;
    }
    if (l.eleve >= 0 && l.nom < 0 && l.prenom < 0) {
        nomDAbord = true;
        return l;
    }
    raison = ColonnesAttendues;
    return std::nullopt;
}

// One row by the header's rule, or the reason it cannot be read.
std::optional<Inscrit> LireRangee(const QString& ligne, const Lecture& l, bool nomDAbord, QString& raison)
{
    Inscrit inscrit;
    if (l.ancienne) {
        QString premier, second;
        static const QRegularExpression separateurs(QStringLiteral("[;,\\t]"));
        if (const qsizetype i = ligne.indexOf(separateurs); i >= 0) {
            const auto champs = Champs(ligne, ligne[i], raison);
            if (!champs)
                return std::nullopt;
            if (champs->size() != 2) {
                raison = QStringLiteral("%1 champs, la liste n’en a que deux (le nom et le prénom)")
                             .arg(champs->size());
                return std::nullopt;
            }
            premier = champs->at(0), second = champs->at(1);
        } else {
            const QString t = ligne.simplified();
            const qsizetype blanc = nomDAbord ? t.lastIndexOf(QLatin1Char(' ')) : t.indexOf(QLatin1Char(' '));
            premier = blanc < 0 ? t : t.left(blanc);
            second = blanc < 0 ? QString() : t.mid(blanc + 1);
        }
        inscrit = nomDAbord ? Inscrit{premier, second} : Inscrit{second, premier};
    } else {
        const auto champs = Champs(ligne, l.separateur, raison);
        if (!champs)
            return std::nullopt;
        if (champs->size() != l.champs) {
            raison = QStringLiteral("%1 champ(s) où l’en-tête en a %2").arg(champs->size()).arg(l.champs);
            return std::nullopt;
        }
        if (l.eleve >= 0) {
            const QString eleve = champs->at(l.eleve);
            if (!eleve.isEmpty() && !SeparerEleve(eleve, inscrit.nom, inscrit.prenom)) {
                raison = QStringLiteral("%1 ne sépare pas le NOM, en capitales, du prénom").arg(Guillemets(eleve));
                return std::nullopt;
            }
        } else {
            inscrit = {champs->at(l.nom), champs->at(l.prenom)};
        }
    }
    // The older list took a pupil of one word as a surname alone; an export has both.
    if (inscrit.nom.isEmpty() || (inscrit.prenom.isEmpty() && !l.ancienne)) {
        raison = inscrit.nom.isEmpty() ? QStringLiteral("le nom est vide") : QStringLiteral("le prénom est vide");
        return std::nullopt;
    }
    return inscrit;
}

// A row of separators alone, as a spreadsheet exports an empty row.
bool Vide(const QString& ligne)
{
    for (const QChar c : ligne)
        if (!c.isSpace() && c != QLatin1Char(';') && c != QLatin1Char(',') && c != QLatin1Char('"'))
            return false;
    return true;
}

} // namespace

bool LireListeDepuis(const QByteArray& octets, ListeClasse& liste, QString& raison)
{
    // Bytes that are not UTF-8 are Windows-1252, the other encoding spreadsheets save.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texte = utf8.decode(octets);
    if (utf8.hasError())
#ifdef _WIN32
        texte = Windows1252::Decodeur().decode(octets); // no ICU there: the system's code page
#else
        texte = QStringDecoder("windows-1252").decode(octets);
#endif
    if (texte.startsWith(QChar(0xFEFF)))
        texte.remove(0, 1);
    liste = {};
    std::optional<Lecture> lecture;
    const QStringList lignes = texte.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    for (qsizetype numero = 1; numero <= lignes.size(); ++numero) {
        const QString& ligne = lignes[numero - 1];
        if (ligne.trimmed().isEmpty() || ligne.trimmed().startsWith(QLatin1Char('#')))
            continue;
        if (!lecture) {
            lecture = LireEnTete(ligne, numero, liste.nomDAbord, raison);
            if (!lecture)
                return false;
            continue;
        }
        if (!lecture->ancienne && Vide(ligne))
            continue;
        const auto inscrit = LireRangee(ligne, *lecture, liste.nomDAbord, raison);
        if (!inscrit) {
            raison = Ligne(numero, raison);
            liste.inscrits.clear();
            return false;
        }
        liste.inscrits.append(*inscrit);
    }
    if (!lecture) {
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
    constexpr qint64 TailleAuPlus = 1 << 20; // a class list is a few kilobytes
    const QByteArray octets = fichier.read(TailleAuPlus + 1);
    if (octets.size() > TailleAuPlus) {
        raison = QStringLiteral("plus de 1 Mio, ce n’est pas une liste de classe");
        return false;
    }
    return LireListeDepuis(octets, liste, raison);
}

} // namespace Bilan
