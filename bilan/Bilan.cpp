// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Bilan.h"

#include "FichierScores.h"
#include "TexteNote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Bilan {

namespace {

const QRegularExpression& MotifNom()
{
    static const QRegularExpression motif(QStringLiteral("^(\\d\\d)(\\d\\d)(\\d\\d)\\.sco$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return motif;
}

QString Chemin(const QString& dossier, const QString& nom) { return QDir(dossier).filePath(nom); }

// Why a score file could not be opened, in the summary's words.
QString RaisonRefus(int erreur)
{
    switch (erreur) {
    case ELOOP:
        return QStringLiteral("lien symbolique, non suivi");
    case ENXIO:
        return QStringLiteral("pas un fichier ordinaire");
    default:
        return QString::fromLocal8Bit(std::strerror(erreur));
    }
}

void LireFichier(const QString& chemin, const QDate& date, Lecture& lecture)
{
    const int fd = OuvrirFichierOrdinaire(chemin, O_RDONLY | O_NOCTTY);
    const QString raison = fd < 0 ? RaisonRefus(errno) : QString();
    QFile fichier;
    if (fd < 0 || !fichier.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        lecture.avertissements << QStringLiteral("%1 : ignoré (%2)").arg(chemin, raison);
        return;
    }
    const ScoresLus lus = LireScoresFlux(fichier, [&](const QString& nom, const QString& note) {
        lecture.records.append({nom, date, note, ValeurDeNote(note)});
    });
    ++lecture.fichiersLus;
    lecture.lignesIgnorees += lus.LignesIgnorees;
    if (lus.LignesIgnorees > 0)
        lecture.avertissements << QStringLiteral("%1 : %2 ligne(s) ignorée(s), hors du format des scores")
                                      .arg(chemin, QString::number(lus.LignesIgnorees));
}

QLocale Francais() { return QLocale(QLocale::French, QLocale::France); }
QString Nombre(double v) { return NombreDeuxDecimales(v, Francais()); }
QString JourFrancais(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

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

QString Echapper(const QString& texte)
{
    return texte.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

QString NomAffiche(const QString& nom) { return nom.trimmed().isEmpty() ? QStringLiteral("(sans nom)") : nom; }

QString OuTiret(const std::optional<double>& v) { return v ? Nombre(*v) : QStringLiteral("—"); }

// The marks of one pupil over the class's days: a dot a record, a line through the
// days' means; the first and last days of the class at the chart's ends.
QString Graphique(const Eleve& eleve, const QDate& premier, const QDate& dernier)
{
    constexpr double L = 260, H = 64, G = 22, D = 8, Haut = 6, Bas = 6;
    const qint64 jours = std::max<qint64>(premier.daysTo(dernier), 0);
    auto x = [&](const QDate& d) {
        return jours == 0 ? (G + L - D) / 2 : G + (L - G - D) * premier.daysTo(d) / double(jours);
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
                   "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" class=\"repere\"/><text x=\"2\" y=\"%4\">%5</text>")
                   .arg(n(G))
                   .arg(n(y(palier)))
                   .arg(n(L - D + 4))
                   .arg(n(y(palier) + 3))
                   .arg(palier);
    QMap<QDate, QPair<double, int>> parJour;
    QString points;
    for (const Record& r : eleve.records) {
        if (!r.valeur)
            continue;
        auto& jour = parJour[r.date];
        jour.first += *r.valeur;
        ++jour.second;
        points += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"2.5\"><title>%3 : %4</title></circle>")
                      .arg(n(x(r.date)), n(y(*r.valeur)), JourFrancais(r.date), Echapper(r.note));
    }
    QStringList ligne;
    for (auto it = parJour.cbegin(); it != parJour.cend(); ++it)
        ligne << n(x(it.key())) + QLatin1Char(',') + n(y(it.value().first / it.value().second));
    if (ligne.size() > 1)
        svg += QStringLiteral("<polyline points=\"%1\"/>").arg(ligne.join(QLatin1Char(' ')));
    return svg + points + QStringLiteral("</svg>");
}

const char* const StyleHtml = R"(body{font-family:"Liberation Sans",Arial,sans-serif;margin:2em;color:#222}
h1{font-size:1.5em}table{border-collapse:collapse}th,td{border:1px solid #bbb;padding:.3em .6em}
th{background:#eee;text-align:left}td.n{text-align:right}svg.courbe{display:block}
svg .repere{stroke:#ddd}svg text{font-size:9px;fill:#888}svg polyline{fill:none;stroke:#1a5fb4;stroke-width:1.5}
svg circle{fill:#1a5fb4}.note{color:#555;font-size:.9em})";

} // namespace

bool NomDeFichierScores(const QString& nom) { return MotifNom().match(nom).hasMatch(); }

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

QString CleEleve(const QString& nom) { return nom.simplified().toCaseFolded(); }

Lecture LireDossiers(const QStringList& dossiers, const QDate& aujourdhui, const Progres& progres)
{
    Lecture lecture;
    QList<QPair<QString, QDate>> fichiers;
    QSet<QString> dejaLus; // a folder named twice ("classe" and "classe/") is read once
    for (const QString& dossier : dossiers) {
        const QDir d(dossier);
        if (!QFileInfo(dossier).isDir() || !d.isReadable()) {
            lecture.avertissements << QStringLiteral("%1 : dossier introuvable ou illisible").arg(dossier);
            lecture.dossierIllisible = true;
            continue;
        }
        if (dejaLus.contains(d.canonicalPath()))
            continue;
        dejaLus.insert(d.canonicalPath());
        const QDir::Filters filtres = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QString& nom : d.entryList(filtres, QDir::Name)) {
            if (!NomDeFichierScores(nom))
                continue;
            const QDate date = DateDuFichier(nom, aujourdhui);
            if (date.isValid())
                fichiers.append({Chemin(dossier, nom), date});
            else
                lecture.avertissements
                    << QStringLiteral("%1 : ignoré (ce nom n'est pas une date)").arg(Chemin(dossier, nom));
        }
    }
    for (qsizetype i = 0; i < fichiers.size(); ++i) {
        if (progres && (i % 100 == 0))
            progres(i, fichiers.size());
        LireFichier(fichiers[i].first, fichiers[i].second, lecture);
    }
    if (progres)
        progres(fichiers.size(), fichiers.size());
    std::stable_sort(lecture.records.begin(), lecture.records.end(),
                     [](const Record& a, const Record& b) { return a.date < b.date; });
    return lecture;
}

QList<Eleve> Regrouper(const QList<Record>& records)
{
    QHash<QString, Eleve> parCle;
    QHash<QString, QHash<QString, int>> graphies;
    for (const Record& r : records) {
        const QString cle = CleEleve(r.nom);
        parCle[cle].records.append(r);
        ++graphies[cle][r.nom];
    }
    QList<Eleve> eleves;
    for (auto it = parCle.begin(); it != parCle.end(); ++it) {
        Eleve e = it.value();
        int meilleurCompte = 0;
        for (const Record& r : e.records) // most used spelling; on a tie, the latest
            if (const int c = graphies[it.key()][r.nom]; c >= meilleurCompte)
                meilleurCompte = c, e.nom = r.nom;
        double somme = 0;
        int comptes = 0;
        for (const Record& r : e.records) {
            if (!r.valeur)
                continue;
            e.derniere = r.valeur;
            e.meilleure = std::max(e.meilleure.value_or(0), *r.valeur);
            somme += *r.valeur;
            ++comptes;
        }
        if (comptes > 0)
            e.moyenne = somme / comptes;
        eleves.append(e);
    }
    std::sort(eleves.begin(), eleves.end(), [](const Eleve& a, const Eleve& b) {
        const int c = QString::localeAwareCompare(CleEleve(a.nom), CleEleve(b.nom));
        return c != 0 ? c < 0 : a.nom < b.nom;
    });
    return eleves;
}

QByteArray Csv(const QList<Record>& records)
{
    QString texte = QStringLiteral("Nom;Date;Note\r\n");
    for (const Record& r : records)
        texte += ChampCsv(r.nom) + QLatin1Char(';') + JourFrancais(r.date) + QLatin1Char(';')
                 + (r.valeur ? Nombre(*r.valeur) : ChampCsv(r.note)) + QStringLiteral("\r\n");
    // What the reader could not decode stands as U+FFFD, which Windows-1252 lacks.
    texte.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
    QStringEncoder encodeur("windows-1252");
    return encodeur.encode(texte);
}

QByteArray Html(const QList<Eleve>& eleves, const Lecture& lecture, const QDate& aujourdhui)
{
    QDate premier, dernier;
    for (const Record& r : lecture.records) {
        if (!premier.isValid() || r.date < premier)
            premier = r.date;
        if (!dernier.isValid() || r.date > dernier)
            dernier = r.date;
    }
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>Orthon — bilan de la classe</title>\n<style>%1</style>\n</head>\n<body>\n"
                                  "<h1>Orthon — bilan de la classe</h1>\n")
                       .arg(QString::fromUtf8(StyleHtml));
    page += QStringLiteral("<p>%1 fichier(s) de scores lus, %2 note(s), %3 élève(s)")
                .arg(lecture.fichiersLus)
                .arg(lecture.records.size())
                .arg(eleves.size());
    if (premier.isValid())
        page += QStringLiteral(", du %1 au %2").arg(JourFrancais(premier), JourFrancais(dernier));
    page += QStringLiteral(". Bilan fait le %1.</p>\n").arg(JourFrancais(aujourdhui));
    page += QStringLiteral("<table>\n<thead><tr><th>Élève</th><th>Notes</th><th>Dernière note</th><th>Meilleure</th>"
                           "<th>Moyenne</th><th>Notes au fil des jours</th></tr></thead>\n<tbody>\n");
    for (const Eleve& e : eleves)
        page += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td><td class=\"n\">%3</td><td class=\"n\">%4</td>"
                               "<td class=\"n\">%5</td><td>%6</td></tr>\n")
                    // One pass: a name holding "%1" is text, never a place for the next value.
                    .arg(Echapper(NomAffiche(e.nom)), QString::number(e.records.size()), OuTiret(e.derniere),
                         OuTiret(e.meilleure), OuTiret(e.moyenne), Graphique(e, premier, dernier));
    page += QStringLiteral(
        "</tbody>\n</table>\n<p class=\"note\">Notes sur 20. Un même nom écrit avec d'autres espaces "
        "ou d'autres majuscules compte pour un seul élève.</p>\n");
    if (!lecture.avertissements.isEmpty()) {
        page += QStringLiteral("<h2>Laissé de côté</h2>\n<ul>\n");
        for (const QString& a : lecture.avertissements)
            page += QStringLiteral("<li>%1</li>\n").arg(Echapper(a));
        page += QStringLiteral("</ul>\n");
    }
    return (page + QStringLiteral("</body>\n</html>\n")).toUtf8();
}

bool EcrireFichier(const QString& chemin, const QByteArray& octets, QString& raison)
{
    const QFileInfo cible(chemin);
    if (cible.isDir()) {
        raison = QStringLiteral("c'est un dossier");
        return false;
    }
    QTemporaryFile temporaire(cible.absolutePath() + QStringLiteral("/.") + cible.fileName()
                              + QStringLiteral(".XXXXXX"));
    if (!temporaire.open() || temporaire.write(octets) != octets.size() || !temporaire.flush()) {
        raison = temporaire.errorString();
        return false;
    }
    const mode_t masque = ::umask(0);
    ::umask(masque);
    ::fchmod(temporaire.handle(), 0666 & ~masque); // as any file the teacher makes
    if (::rename(QFile::encodeName(temporaire.fileName()).constData(), QFile::encodeName(chemin).constData()) != 0) {
        raison = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    temporaire.setAutoRemove(false);
    return true;
}

} // namespace Bilan
