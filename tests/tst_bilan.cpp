// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The class summary: the day of a file from its name, the mark from its text, and a
// class folder of files written by the drill's own writer among damaged ones, a link,
// a pipe and a folder in a score file's place, read into the CSV and the HTML page;
// a class of 28 pupils over 15 days of journals and score files, counted as it is
// written; the journal's lines tied to names; the bounds on the parts missed kept;
// folded names, the class list, the days taken; then the program itself, its outputs
// (hostile ones refused, a full disk), its messages, its typography and its progress
// line.
#include "Bilan.h"
#ifdef ORTHON_AVEC_CAHIER_PDF
#include "CahierPdf.h"
#endif
#include "ClasseFictive.h"
#include "FichierScores.h"
#include "Journal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Bilan;

namespace {

const QDate Aujourdhui(2026, 1, 5);
const Periode Toujours{QDate(2000, 1, 1), QDate(2099, 12, 31)};
const QStringList ToutesLesDates{"--du", "01/01/2000", "--au", "31/12/2099"};
const QString Fin = QString(QChar(Bilan::Fine));

QString Depuis1252(const QByteArray& octets) { return QStringDecoder("windows-1252").decode(octets); }

QByteArray Lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Copier(const QString& corpus, const QString& cible)
{
    QVERIFY(QFile::copy(QStringLiteral(ORTHON_SOURCE_DIR "/fuzz/corpus/scores/") + corpus, cible));
}

void Ajouter(const QString& dossier, const QString& fichier, const QString& nom, const QString& note)
{
    QVERIFY(AjouterScoreDans(QDir(dossier).filePath(fichier), nom, note).reussi);
}

QString SansBalises(QString texte)
{
    static const QRegularExpression balise(QStringLiteral("<[^>]*>"));
    return texte.remove(balise)
        .replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&#39;", "'")
        .replace("&quot;", "\"")
        .replace("&amp;", "&");
}

// The cells of the pupils' table, per row: name, marks, last, best, mean, trend, the six
// series and the three views, as text.
QMap<QString, QStringList> Tableau(const QString& page)
{
    static const QRegularExpression ligne(QStringLiteral("<tr><td>(.*?)</td>(<td.*?)<td><svg"));
    static const QRegularExpression cellule(QStringLiteral("<td[^>]*>(.*?)</td>"));
    static const QRegularExpression graphies(QStringLiteral("<span class=\"(graphies|aucune)\">.*?</span>"));
    QMap<QString, QStringList> lignes;
    for (auto it = ligne.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        QStringList cellules;
        for (auto c = cellule.globalMatch(m.captured(2)); c.hasNext();)
            cellules << SansBalises(c.next().captured(1)).remove(QStringLiteral("▼") + Fin);
        lignes[SansBalises(QString(m.captured(1)).remove(graphies)).trimmed()] = cellules;
    }
    return lignes;
}

// A journal of one day in `dossier`: the header, then `lignes`.
void EcrireJournal(const QString& dossier, const QDate& jour, const QStringList& lignes, bool enTete = true)
{
    QVERIFY(QDir().mkpath(QDir(dossier).filePath("journal")));
    QFile f(QDir(dossier).filePath("journal/" + jour.toString(Qt::ISODate) + ".csv"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    if (enTete)
        f.write("heure;machine;compte;partie;cahier;exercice;niveau;serie;piece;vue;attendue;reponse;resultat;essai;"
                "duree_ms;nom;note\n");
    for (const QString& l : lignes)
        f.write(l.toUtf8() + "\n");
}

// A journal line: an answer of run `partie` ("bien", "faux", "solution"), or with
// `nom` a name line.
QString LigneReponse(const QString& partie, int serie, const QString& vue, const QString& resultat, int essai,
                     int duree = 4000, int cahier = 0, int niveau = 0, int piece = 3,
                     const QString& exercice = "choisir-la-vue")
{
    return QStringLiteral("2026-12-01T10:00:00+01:00;poste;eleve;%1;%2;%3;%4;%5;%6;%7;%6;;%8;%9;%10;;")
        .arg(partie)
        .arg(cahier)
        .arg(exercice)
        .arg(niveau > 0 ? niveau : serie * 3)
        .arg(serie)
        .arg(piece)
        .arg(vue, resultat)
        .arg(essai)
        .arg(duree);
}
QString Nommage(const QString& partie, const QString& nom, const QString& note = "12.50",
                const QString& exercice = "choisir-la-vue")
{
    return QStringLiteral("2026-12-01T10:30:00+01:00;poste;eleve;%1;0;%2;;;;;;;note;;;%3;%4")
        .arg(partie, exercice, nom, note);
}

// One pupil's figures in a text: "questions/justes/solutions" over the whole grid.
QString Chiffres(const Cellule& c)
{
    return QStringLiteral("%1/%2/%3").arg(c.questions).arg(c.justes).arg(c.solutions);
}

const Eleve* Chercher(const Bilan::Resultat& r, const QString& nom)
{
    for (const QList<Eleve>* l : {&r.eleves, &r.horsListe})
        for (const Eleve& e : *l)
            if (e.cle == CleEleve(nom))
                return &e;
    return nullptr;
}

QByteArray Lancer(const QStringList& arguments, int& statut, QByteArray* sortie = nullptr,
                  const QString& dossier = QString(), const QString& programme = ORTHON_BILAN)
{
    QProcess p;
    if (!dossier.isEmpty())
        p.setWorkingDirectory(dossier);
    p.start(programme, arguments);
    p.waitForFinished(120000);
    statut = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (sortie)
        *sortie = p.readAllStandardOutput();
    return p.readAllStandardError();
}

} // namespace

class TestBilan : public QObject {
    Q_OBJECT

    QTemporaryDir racine_;
    QString classe_, autre_;

private slots:
    void initTestCase()
    {
        classe_ = racine_.filePath("classe");
        autre_ = racine_.filePath("autre");
        QVERIFY(QDir().mkpath(classe_) && QDir().mkpath(autre_));
        // Two years in one folder: the names sort "0102.." before "1231..", the days do not.
        Ajouter(classe_, "123125.sco", QStringLiteral("Léa Martin"), "12,50 /20");
        Ajouter(classe_, "123125.sco", "Tom", "8,00 /20");
        Ajouter(autre_, "123125.sco", "Tom", "11,00 /20");
        Ajouter(classe_, "010226.sco", QStringLiteral("léa  martin"), "15,00 /20");
        // Written by another program: the drill's name box refuses a formula's first character.
        QFile ancien(QDir(classe_).filePath("010226.sco"));
        QVERIFY(ancien.open(QIODevice::Append));
        ancien.write("\"=1+1\",\"10,00 /20\"\r\n");
        ancien.close();
        Ajouter(classe_, "010326.sco", QStringLiteral(" LÉA MARTIN "), "9,00 /20");
        Ajouter(classe_, "010326.sco", "<b>Jo</b> & Cie", "20,00 /20");
        Copier("coupe-par-un-arret.sco", QDir(classe_).filePath("120125.sco"));
        Copier("edite-a-la-main.sco", QDir(classe_).filePath("120225.sco"));
        Copier("guillemet-dans-le-nom.sco", QDir(classe_).filePath("120325.sco"));
        Copier("octets-hors-du-jeu.sco", QDir(classe_).filePath("120425.SCO"));
        QVERIFY(QFile::link(QDir(classe_).filePath("123125.sco"), QDir(classe_).filePath("121025.sco")));
        QCOMPARE(::mkfifo(QFile::encodeName(QDir(classe_).filePath("121125.sco")).constData(), 0644), 0);
        QVERIFY(QDir(classe_).mkdir("121225.sco"));
        QVERIFY(QFile(QDir(classe_).filePath("133125.sco")).open(QIODevice::WriteOnly));
        QVERIFY(QFile(QDir(classe_).filePath("notes.txt")).open(QIODevice::WriteOnly));
        for (const char* proche : {"120126.sco~", "12012026.sco", "120126.sco.bak"})
            QVERIFY(QFile::copy(QDir(classe_).filePath("123125.sco"), QDir(classe_).filePath(proche)));
        QVERIFY(QDir(classe_).mkpath("journal"));
        QVERIFY(QFile(QDir(classe_).filePath("journal/2026-1-5.csv")).open(QIODevice::WriteOnly));
    }

    void dateDuFichier_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QDate>("aujourdhui");
        QTest::addColumn<QDate>("date");
        const QDate noel(2026, 12, 22);
        QTest::newRow("ce jour") << "122226.sco" << noel << QDate(2026, 12, 22);
        QTest::newRow("l'an prochain") << "010327.sco" << noel << QDate(2027, 1, 3);
        QTest::newRow("deux ans plus tard: le siècle d'avant") << "010328.sco" << noel << QDate(1928, 1, 3);
        QTest::newRow("le siècle d'avant") << "122194.sco" << noel << QDate(1994, 12, 21);
        QTest::newRow("29 février 2000") << "022900.sco" << noel << QDate(2000, 2, 29);
        QTest::newRow("29 février 2001") << "022901.sco" << noel << QDate();
        QTest::newRow("treizième mois") << "133126.sco" << noel << QDate();
        QTest::newRow("extension en capitales") << "122226.SCO" << noel << QDate(2026, 12, 22);
        QTest::newRow("autre extension") << "122226.sco.bak" << noel << QDate();
        QTest::newRow("sept chiffres") << "1222260.sco" << noel << QDate();
        QTest::newRow("fin de siècle: 00 est l'an prochain")
            << "010100.sco" << QDate(2099, 12, 31) << QDate(2100, 1, 1);
        QTest::newRow("début de siècle: 99 est l'an passé") << "123199.sco" << QDate(2100, 1, 1) << QDate(2099, 12, 31);
    }

    void dateDuFichier()
    {
        QFETCH(QString, nom);
        QFETCH(QDate, aujourdhui);
        QFETCH(QDate, date);
        QCOMPARE(DateDuFichier(nom, aujourdhui), date);
    }

    void valeurDeNote_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<double>("valeur"); // -1: no mark
        QTest::newRow("virgule") << "12,50 /20" << 12.5;
        QTest::newRow("point") << "12.50 /20" << 12.5;
        QTest::newRow("zéro") << "0,00 /20" << 0.0;
        QTest::newRow("vingt") << "20,00 /20" << 20.0;
        QTest::newRow("sur 20") << "13,33 Sur 20" << 13.33;
        QTest::newRow("nombre seul") << "7,5" << 7.5;
        QTest::newRow("au-delà de 20") << "25,00 /20" << -1.0;
        QTest::newRow("texte") << "bien" << -1.0;
        QTest::newRow("négatif") << "-3,00 /20" << -1.0;
    }

    void valeurDeNote()
    {
        QFETCH(QString, note);
        QFETCH(double, valeur);
        const auto lue = ValeurDeNote(note);
        QCOMPARE(lue.has_value(), valeur >= 0);
        if (lue)
            QCOMPARE(*lue, valeur);
    }

    void csvDeLaClasse()
    {
        QByteArray csv;
        const Bilan::Resultat r = LireDossiers({classe_, autre_}, Toujours, Aujourdhui, nullptr, &csv);
        const QString attendu = QStringLiteral(
            "Nom;Clé;Date;Note\r\n"
            "\"Ana\";\"ana\";01/12/2025;10,00\r\n"
            "\"Durand\";\"durand\";02/12/2025;14,00\r\n"
            "\"Emma\";\"emma\";02/12/2025;9,50\r\n"
            "\"Jean \"\"Jo\"\" Dupont\";\"jean \"\"jo\"\" dupont\";03/12/2025;11,00\r\n"
            "\"Jean \"\"\"\"Jo\"\"\"\"\";\"jean \"\"\"\"jo\"\"\"\"\";03/12/2025;9,00\r\n"
            "\"???\";\"???\";04/12/2025;7,00\r\n"
            "\"Ã©lÃ¨ve\";\"a©la¨ve\";04/12/2025;5,00\r\n"
            "\"Léa Martin\";\"lea martin\";31/12/2025;12,50\r\n"
            "\"Tom\";\"tom\";31/12/2025;8,00\r\n"
            "\"Tom\";\"tom\";31/12/2025;11,00\r\n"
            "\"léa  martin\";\"lea martin\";02/01/2026;15,00\r\n"
            "\"'=1+1\";\"'=1+1\";02/01/2026;10,00\r\n"
            "\" LÉA MARTIN \";\"lea martin\";03/01/2026;9,00\r\n"
            "\"<b>Jo</b> & Cie\";\"<b>jo</b> & cie\";03/01/2026;20,00\r\n");
        QCOMPARE(Depuis1252(csv), attendu);
        QVERIFY(csv.contains("\"L\xE9"
                             "a Martin\"")); // one byte a letter, as in the score files
        QVERIFY(csv.startsWith("Nom;Cl\xE9;Date;Note\r\n"));
        QCOMPARE(r.fichiersLus, 8);
        QCOMPARE(r.lignesIgnorees, 2); // the cut record, the line without a comma
    }

    void dossierNommeDeuxFois()
    {
        const Bilan::Resultat une = LireDossiers({classe_}, Toujours, Aujourdhui);
        const Bilan::Resultat deux = LireDossiers({classe_, classe_ + "/", racine_.filePath("./classe")}, Toujours,
                                                  Aujourdhui);
        QCOMPARE(deux.notes, une.notes);
        QCOMPARE(deux.fichiersLus, une.fichiersLus);
    }

    void fichiersEcartes_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("raison");
        QTest::newRow("lien") << "121025.sco"
                              << "lien symbolique";
        QTest::newRow("tube") << "121125.sco"
                              << "pas un fichier ordinaire";
        QTest::newRow("dossier") << "121225.sco"
                                 << "pas un fichier ordinaire";
        QTest::newRow("date impossible") << "133125.sco"
                                         << "pas une date";
        QTest::newRow("ligne coupée") << "120125.sco"
                                      << "1 ligne(s) ignorée(s)";
        QTest::newRow("ligne éditée") << "120225.sco"
                                      << "1 ligne(s) ignorée(s)";
        QTest::newRow("copie de sauvegarde") << "120126.sco~"
                                             << "pas un nom de fichier des scores";
        QTest::newRow("huit chiffres") << "12012026.sco"
                                       << "pas un nom de fichier des scores";
        QTest::newRow("autre extension") << "120126.sco.bak"
                                         << "pas un nom de fichier des scores";
        QTest::newRow("journal mal nommé") << "journal/2026-1-5.csv"
                                           << "pas un nom de journal";
    }

    void fichiersEcartes()
    {
        QFETCH(QString, fichier);
        QFETCH(QString, raison);
        const Bilan::Resultat r = LireDossiers({classe_}, Toujours, Aujourdhui);
        const QStringList dits = r.avertissements.filter(QDir(classe_).filePath(fichier) + Fin + ": ");
        QCOMPARE(dits.size(), 1);
        QVERIFY2(dits.first().contains(raison), qPrintable(dits.first()));
        QVERIFY(r.avertissements.filter("notes.txt").isEmpty());
        // Told at the foot of the page too.
        QVERIFY(QString::fromUtf8(Html(r, Aujourdhui))
                    .contains("<li>" + dits.first().toHtmlEscaped().replace("'", "&#39;")));
    }

    void fichierBinaireSansRecord()
    {
        QTemporaryDir dossier;
        Copier("binaire.sco", dossier.filePath("120526.sco"));
        QByteArray csv;
        const Bilan::Resultat r = LireDossiers({dossier.path()}, Toujours, Aujourdhui, nullptr, &csv);
        QCOMPARE(r.fichiersLus, 1);
        QVERIFY(r.lignesIgnorees > 0);
        QVERIFY(csv.startsWith(EnTeteCsv()));
    }

    // The drill's own list keeps the last five records of a day; the summary keeps all.
    void tousLesRecordsDUnJour()
    {
        QTemporaryDir dossier;
        Copier("sept-records.sco", dossier.filePath("120526.sco"));
        QByteArray csv;
        const Bilan::Resultat r = LireDossiers({dossier.path()}, Toujours, Aujourdhui, nullptr, &csv);
        QCOMPARE(r.notes, 7);
        const QList<QByteArray> lignes = csv.split('\n');
        QVERIFY(lignes.value(1).startsWith("\"p1\""));
        QVERIFY(lignes.value(7).startsWith("\"p7\""));
        QCOMPARE(r.eleves.size(), 7);
    }

    // A mark is flagged as shown: 9,996 shows as 10,00 and is not under 10.
    void sousDixCommeAffiche()
    {
        QTemporaryDir dossier;
        for (const char* note : {"9,99 /20", "10,00 /20", "10,00 /20"})
            Ajouter(dossier.path(), "120526.sco", "Ana", note);
        Ajouter(dossier.path(), "120526.sco", "Tom", "9,99 /20");
        const Bilan::Resultat r = LireDossiers({dossier.path()}, Toujours, Aujourdhui);
        const auto tableau = Tableau(QString::fromUtf8(Html(r, Aujourdhui)));
        const QString page = QString::fromUtf8(Html(r, Aujourdhui));
        QCOMPARE(tableau.value("Ana").value(3), QStringLiteral("10,00")); // 9,9967
        QVERIFY(!page.contains(QStringLiteral("▼%1%2").arg(Fin, "10,00")));
        QVERIFY(page.contains(QStringLiteral("▼%1%2").arg(Fin, "9,99")));
    }

    // A name is text: its "%1" or "%2" never takes the place of the values after it.
    void nomAvecPourcent()
    {
        QTemporaryDir dossier;
        Ajouter(dossier.path(), "120526.sco", "Zoé %1 %2", "14,00 /20");
        Ajouter(dossier.path(), "120626.sco", "Zoé %1 %2", "16,00 /20");
        const Bilan::Resultat r = LireDossiers({dossier.path()}, Toujours, Aujourdhui);
        const auto tableau = Tableau(QString::fromUtf8(Html(r, Aujourdhui)));
        QCOMPARE(tableau.value(QStringLiteral("Zoé %1 %2")).mid(0, 4), (QStringList{"2", "16,00", "16,00", "15,00"}));
    }

    void tableauDesEleves()
    {
        const Bilan::Resultat r = LireDossiers({classe_, autre_}, Toujours, Aujourdhui);
        const QString page = QString::fromUtf8(Html(r, Aujourdhui));
        const auto tableau = Tableau(page);
        QCOMPARE(tableau.size(), r.eleves.size());
        QCOMPARE(tableau.size(), 11);
        // One pupil for three spellings, the three shown under the row; the latest shown.
        QCOMPARE(tableau.value(QStringLiteral(" LÉA MARTIN ").trimmed()).mid(0, 4),
                 (QStringList{"3", "9,00", "15,00", "12,17"}));
        QVERIFY(page.contains(QStringLiteral("«%1 LÉA MARTIN %1», «%1Léa Martin%1», «%1léa  martin%1»").arg(Fin)));
        QCOMPARE(tableau.value("Tom").mid(0, 4), (QStringList{"2", "11,00", "11,00", "9,50"}));
        QCOMPARE(tableau.value("<b>Jo</b> & Cie").mid(0, 4), (QStringList{"1", "20,00", "20,00", "20,00"}));
        QVERIFY(!page.contains("<b>Jo"));
        QVERIFY(page.contains(QStringLiteral("<title>31/12/2025%1: 12,50</title>").arg(Fin)));
        QVERIFY(page.contains(
            QStringLiteral("<title>31/12/2025%1: 2 notes, de 8,00 à 11,00, moyenne 9,50</title>").arg(Fin)));
        // Marks under 10 flagged by a sign, not by a colour alone.
        QVERIFY(page.contains(QStringLiteral("<td class=\"n faible\" title=\"sous 10\">▼%1%2</td>").arg(Fin, "9,00")));
        // Offline: nothing fetched from anywhere.
        QVERIFY(!page.contains("http:") && !page.contains("https:") && !page.contains(" src="));
        QVERIFY(page.contains(QStringLiteral("notes du 01/12/2025 au 03/01/2026")));
        // Dates on the charts' axis.
        QVERIFY(page.contains(">01/12/25</text>") && page.contains(">03/01/26</text>"));
    }

    void nomsSansFormule_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("champ");
        QTest::newRow("égal") << "=HYPERLINK(\"x\")"
                              << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("plus") << "+33 1"
                              << "\"'+33 1\"";
        QTest::newRow("moins") << "-2+3"
                               << "\"'-2+3\"";
        QTest::newRow("arobase") << "@SOMME(A1)"
                                 << "\"'@SOMME(A1)\"";
        QTest::newRow("au milieu") << "Jean-Paul = 1"
                                   << "\"Jean-Paul = 1\"";
        QTest::newRow("point-virgule") << "Dupont; Jean"
                                       << "\"Dupont; Jean\"";
    }

    void nomsSansFormule()
    {
        QFETCH(QString, nom);
        QFETCH(QString, champ);
        const QString ligne = Depuis1252(LigneNote({nom, QDate(2026, 1, 2), "12,00 /20", 12.0}));
        QVERIFY2(ligne.startsWith(champ + ";"), qPrintable(ligne));
        QVERIFY(ligne.endsWith(";02/01/2026;12,00\r\n"));
        // The key too: a spreadsheet reads it as a cell of its own.
        QVERIFY(!ligne.mid(champ.size() + 1).startsWith("\"=") && !ligne.mid(champ.size() + 1).startsWith("\"+")
                && !ligne.mid(champ.size() + 1).startsWith("\"@"));
    }

    // The program: both files written, the skipped ones told (a link, a pipe and a folder
    // in a score file's place: status 1), a link at an output name replaced and its target
    // left alone, a missing folder told by the status.
    void programme()
    {
        QTemporaryDir sortie;
        const QString csv = sortie.filePath("classe.csv"), html = sortie.filePath("classe.html");
        const QString cible = sortie.filePath("ailleurs.txt");
        QFile f(cible);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("intact");
        f.close();
        QVERIFY(QFile::link(cible, csv));
        QProcess p;
        p.start(ORTHON_BILAN, ToutesLesDates + QStringList{"--csv", csv, "--html", html, classe_, autre_});
        QVERIFY(p.waitForFinished(60000));
        const QString erreurs = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(erreurs.contains("3 dossier(s) ou fichier(s) n’ont pas pu être lus"), qPrintable(erreurs));
        QVERIFY2(erreurs.contains("121025.sco" + Fin + ": ignoré (lien symbolique"), qPrintable(erreurs));
        QVERIFY(erreurs.contains(
            QStringLiteral("8 fichier(s) des scores et 0 journal(aux) lus, 14 note(s), 0 réponse(s), 11 élève(s)")));
        QVERIFY(!erreurs.contains("Lecture des fichiers"));
        QVERIFY(!QFileInfo(csv).isSymLink());
        QCOMPARE(Lire(cible), QByteArray("intact"));
        QVERIFY(Lire(csv).startsWith("Nom;Cl\xE9;Date;Note\r\n\"Ana\";\"ana\";01/12/2025;10,00\r\n"));
        QVERIFY(Lire(html).contains("<table>"));

        p.start(ORTHON_BILAN,
                ToutesLesDates + QStringList{"--csv", csv, "--html", html, classe_, racine_.filePath("absent")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("absent" + Fin + ": dossier introuvable"));
    }

    // Inputs the program cannot read: each row a case made in a class folder that also
    // holds a score file (unless the case empties it), the status, what standard error
    // says, and whether the outputs of the last summary are left as they were.
    void entreesRefusees_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<int>("statut");
        QTest::addColumn<QString>("dit");
        QTest::addColumn<bool>("gardees");
        QTest::newRow("journal enregistré par un tableur, avec BOM")
            << "bom" << 0 << "1 fichier(s) des scores et 1 journal(aux) lus" << false;
        QTest::newRow("journal sans son en-tête")
            << "sans-en-tete" << 1 << "ignoré (sa première ligne n’est pas l’en-tête" << false;
        // Root reads a file of mode 000: then it is read, as it should.
        QTest::newRow("fichier des scores en mode 000")
            << "illisible" << (::geteuid() == 0 ? 0 : 1)
            << (::geteuid() == 0 ? "2 fichier(s) des scores" : "ignoré (permission refusée") << false;
        QTest::newRow("dossier mal tapé") << "mal-tape" << 1 << "rien n’a pu être lu" << true;
        QTest::newRow("le seul fichier est un lien") << "lien-seul" << 1 << "rien n’a pu être lu" << true;
        QTest::newRow("dossier vide: un bilan vide") << "vide" << 0 << "0 fichier(s) des scores" << false;
        QTest::newRow("liste de la classe absente") << "liste-absente" << 65 << "le fichier n’existe pas" << true;
    }

    void entreesRefusees()
    {
        QFETCH(QString, cas);
        QFETCH(int, statut);
        QFETCH(QString, dit);
        QFETCH(bool, gardees);
        QTemporaryDir d;
        const QString classe = d.filePath("classe");
        QVERIFY(QDir().mkpath(classe));
        if (cas != "vide" && cas != "lien-seul")
            Ajouter(classe, "120126.sco", "Zoé", "12,00 /20");
        const QByteArray enTete = "heure;machine;compte;partie;cahier;exercice;niveau;serie;piece;vue;attendue;"
                                  "reponse;resultat;essai;duree_ms;nom;note\n";
        if (cas == "bom" || cas == "sans-en-tete") {
            QVERIFY(QDir(classe).mkpath("journal"));
            QFile j(QDir(classe).filePath("journal/2026-12-01.csv"));
            QVERIFY(j.open(QIODevice::WriteOnly));
            j.write((cas == "bom" ? "\xEF\xBB\xBF" + enTete : QByteArray())
                    + LigneReponse("a", 1, "face", "bien", 1).toUtf8() + "\r\n");
        } else if (cas == "illisible") {
            Ajouter(classe, "120226.sco", "Jules", "8,00 /20");
            QVERIFY(QFile::setPermissions(QDir(classe).filePath("120226.sco"), {}));
        } else if (cas == "lien-seul") {
            Ajouter(d.path(), "ailleurs.sco", "Zoé", "12,00 /20");
            QVERIFY(QFile::link(d.filePath("ailleurs.sco"), QDir(classe).filePath("120126.sco")));
        }
        QVERIFY(QDir().mkpath(d.filePath("sorties")));
        const QString csv = d.filePath("sorties/bilan.csv"), html = d.filePath("sorties/bilan.html");
        for (const QString& sortie : {csv, html}) {
            QFile f(sortie);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("le bilan d’hier");
        }
        QStringList arguments = ToutesLesDates + QStringList{"--csv", csv, "--html", html};
        if (cas == "liste-absente")
            arguments << "--classe" << d.filePath("absente.txt");
        arguments << (cas == "mal-tape" ? d.filePath("clase") : classe);
        int code = 0;
        const QString erreurs = QString::fromUtf8(Lancer(arguments, code));
        QCOMPARE(code, statut);
        QVERIFY2(erreurs.contains(dit), qPrintable(erreurs));
        QVERIFY2(!erreurs.contains("dossier n’existe pas"), qPrintable(erreurs));
        if (statut == 1 && !gardees)
            QVERIFY2(erreurs.contains("n’ont pas pu être lus"), qPrintable(erreurs));
        for (const QString& sortie : {csv, html})
            QCOMPARE(Lire(sortie) == "le bilan d’hier", gardees);
        if (cas == "bom")
            QVERIFY(Lire(html).contains("1 réponse(s)"));
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("statut");
        QTest::newRow("rien") << QStringList{} << 64;
        QTest::newRow("option inconnue") << QStringList{"--pdf", "x"} << 64;
        QTest::newRow("--csv sans fichier") << QStringList{"d", "--csv"} << 64;
        QTest::newRow("deux fois le même fichier") << QStringList{"--csv", "a", "--html", "a", "d"} << 64;
        QTest::newRow("aide") << QStringList{"--help"} << 0;
        QTest::newRow("aide courte") << QStringList{"-h"} << 0;
        QTest::newRow("date illisible") << QStringList{"--du", "31/02/2026", "d"} << 64;
        QTest::newRow("date à l'anglaise") << QStringList{"--au", "2026-12-01", "d"} << 64;
        QTest::newRow("période à l'envers") << QStringList{"--du", "02/12/2026", "--au", "01/12/2026", "d"} << 64;
        QTest::newRow("--csv deux fois") << QStringList{"--csv", "a", "--csv", "b", "d"} << 64;
        QTest::newRow("détail sur la page") << QStringList{"--csv-detail", "bilan.html", "d"} << 64;
        QTest::newRow("deux fois la sortie standard") << QStringList{"--csv", "-", "--html", "-", "d"} << 64;
    }

    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, statut);
        QProcess p;
        p.setWorkingDirectory(racine_.path());
        p.start(ORTHON_BILAN, arguments);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), statut);
        const QString sortie = QString::fromUtf8(p.readAllStandardOutput()),
                      erreurs = QString::fromUtf8(p.readAllStandardError());
        // The help on standard output, the usage after a French reason on standard error.
        const QString usage = statut == 0 ? sortie : erreurs;
        // "Usage" as the other tools write it.
        QVERIFY2(usage.contains("Usage" + Fin + ": orthon-bilan [options] DOSSIER..."), qPrintable(usage));
        QVERIFY(usage.contains("--csv-detail <FICHIER>") && usage.contains("--du <JJ/MM/AAAA>")
                && usage.contains("affiche cette aide"));
        QVERIFY(!usage.contains("Usage:") && !usage.contains("Displays"));
        QVERIFY((statut == 0) == erreurs.isEmpty());
        if (statut != 0)
            QVERIFY2(erreurs.startsWith("orthon-bilan" + Fin + ": "), qPrintable(erreurs));
        QVERIFY(!QFile::exists(racine_.filePath("bilan.csv")));
    }

    void progresSurDeNombreuxFichiers()
    {
        QTemporaryDir dossier, sortie;
        for (int i = 0; i < 301; ++i)
            QVERIFY(
                AjouterScoreDans(dossier.filePath(NomFichierScores(QDate(2025, 1, 1).addDays(i))), "Ana", "10,00 /20")
                    .reussi);
        QProcess p;
        p.setWorkingDirectory(sortie.path());
        p.start(ORTHON_BILAN, ToutesLesDates + QStringList{dossier.path()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("Lecture des fichiers" + Fin + ": 301 / 301"));
        QCOMPARE(Lire(sortie.filePath("bilan.csv")).count("\r\n"), 302);
        QVERIFY(QFile::exists(sortie.filePath("bilan.html")));
    }

    void nomsReplies_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("cle");
        QTest::newRow("tel quel") << "Zoé Martin"
                                  << "zoe martin";
        QTest::newRow("blanc à la fin") << "zoe martin "
                                        << "zoe martin";
        QTest::newRow("deux blancs") << "Zoe  Martin"
                                     << "zoe martin";
        QTest::newRow("trait d'union") << "ZOÉ-MARTIN"
                                       << "zoe martin";
        QTest::newRow("accent combiné") << QString::fromUtf8("Zoe\xCC\x81 Martin") << "zoe martin";
        QTest::newRow("tiret long") << QStringLiteral("Zoé – Martin") << "zoe martin";
        QTest::newRow("cédille") << QStringLiteral("François Çelik") << "francois celik";
        QTest::newRow("tabulation") << "Zoé\tMartin"
                                    << "zoe martin";
        QTest::newRow("vide") << "   "
                              << "";
    }

    void nomsReplies()
    {
        QFETCH(QString, nom);
        QFETCH(QString, cle);
        QCOMPARE(CleEleve(nom), cle);
    }

    void anneeScolaire_data()
    {
        QTest::addColumn<QDate>("aujourdhui");
        QTest::addColumn<QDate>("du");
        QTest::addColumn<QDate>("au");
        QTest::newRow("décembre") << QDate(2026, 12, 24) << QDate(2026, 9, 1) << QDate(2027, 8, 31);
        QTest::newRow("1er septembre") << QDate(2026, 9, 1) << QDate(2026, 9, 1) << QDate(2027, 8, 31);
        QTest::newRow("31 août") << QDate(2026, 8, 31) << QDate(2025, 9, 1) << QDate(2026, 8, 31);
        QTest::newRow("janvier") << QDate(2027, 1, 5) << QDate(2026, 9, 1) << QDate(2027, 8, 31);
    }

    void anneeScolaire()
    {
        QFETCH(QDate, aujourdhui);
        QFETCH(QDate, du);
        QFETCH(QDate, au);
        QCOMPARE(AnneeScolaire(aujourdhui).du, du);
        QCOMPARE(AnneeScolaire(aujourdhui).au, au);
    }

    // Class lists as schools export them, and as teachers typed them before: each row the
    // file's bytes, its pupils ("nom|prénom"; none: refused), and for a refused list what
    // its reason says (the line of the row that cannot be read).
    void listeDeClasse_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QStringList>("inscrits");
        QTest::addColumn<QString>("raison");
        QTest::newRow("Nom Prénom, UTF-8")
            << QByteArray("Nom Pr\xC3\xA9nom\nMartin Zo\xC3\xA9\nDe La Tour Jean\nSeul\n")
            << QStringList{"Martin|Zoé", "De La Tour|Jean", "Seul|"} << "";
        QTest::newRow("Prénom Nom, Windows-1252, CR LF")
            << QByteArray("Pr\xE9nom Nom\r\nZo\xE9 Martin\r\nJean De La Tour\r\n")
            << QStringList{"Martin|Zoé", "De La Tour|Jean"} << "";
        QTest::newRow("point-virgule et BOM")
            << QByteArray("\xEF\xBB\xBFNom;Pr\xC3\xA9nom\nLe Gall;Anne Marie\n\n# absent\n")
            << QStringList{"Le Gall|Anne Marie"} << "";
        QTest::newRow("en-tête en capitales sans accent")
            << QByteArray("NOM PRENOM\nMartin Zoe\n") << QStringList{"Martin|Zoe"} << "";
        QTest::newRow("colonnes en plus, laissées de côté")
            << QByteArray("Nom;Pr\xC3\xA9nom;Classe;N\xC3\xA9(e) le;Sexe\nMARTIN;Zo\xC3\xA9;4B;01/01/2013;F\n"
                          "Durand;Jules;4B;02/02/2013;M\n;;;;\n")
            << QStringList{"MARTIN|Zoé", "Durand|Jules"} << "";
        QTest::newRow("une colonne Élève, NOM Prénom")
            << QByteArray("\xC3\x89l\xC3\xA8ve;Classe\nMARTIN Zo\xC3\xA9;4B\nDE LA TOUR Jean-Pierre;4B\n"
                          "L\xC3\x89VY Ana\xC3\xAFs Marie;4B\n")
            << QStringList{"MARTIN|Zoé", "DE LA TOUR|Jean-Pierre", "LÉVY|Anaïs Marie"} << "";
        QTest::newRow("entre guillemets, virgules, Windows-1252")
            << QByteArray("\"Nom\",\"Pr\xE9nom\",\"Classe\"\r\n\"L\xC9VY\",\"Ana\xEFs\",\"4B\"\r\n"
                          "\"O'Neil, dit \"\"Jo\"\"\",\"Chlo\xE9\",\"4B\"\r\n")
            << QStringList{"LÉVY|Anaïs", "O'Neil, dit \"Jo\"|Chloé"} << "";
        QTest::newRow("BOM, en-tête en capitales")
            << QByteArray("\xEF\xBB\xBFNOM;PRENOM;SEXE\r\nMartin;Zo\xC3\xA9;F\r\n") << QStringList{"Martin|Zoé"} << "";
        QTest::newRow("colonnes dans un autre ordre, tabulations")
            << QByteArray("Classe\tPr\xC3\xA9nom\tnom\tSexe\n4B\tZo\xC3\xA9\tMartin\tF\n4B\tJules\tDurand\tM\n")
            << QStringList{"Martin|Zoé", "Durand|Jules"} << "";
        QTest::newRow("une ligne avec un champ de trop")
            << QByteArray("Nom;Pr\xC3\xA9nom;Classe\nMartin;Zo\xC3\xA9;4B\nDurand;Jules;4B;M\n") << QStringList{}
            << "ligne 3" + Fin + ": 4 champ(s) où l’en-tête en a 3";
        QTest::newRow("Nom;Prénom puis des lignes plus longues")
            << QByteArray("Nom;Pr\xC3\xA9nom\nMARTIN;Zo\xC3\xA9;4B;01/01/2013\n") << QStringList{}
            << "ligne 2" + Fin + ": 4 champ(s) où l’en-tête en a 2";
        QTest::newRow("Élève sans NOM en capitales")
            << QByteArray("\xC3\x89l\xC3\xA8ve\nMARTIN Zo\xC3\xA9\nDurand Jules\n") << QStringList{}
            << "ligne 3" + Fin + ": «" + Fin + "Durand Jules" + Fin + "» ne sépare pas le NOM";
        QTest::newRow("guillemet jamais fermé")
            << QByteArray("Nom;Pr\xC3\xA9nom\n\n\"Martin;Zo\xC3\xA9\n") << QStringList{}
            << "ligne 3" + Fin + ": un guillemet ouvert n’est jamais fermé";
        QTest::newRow("prénom vide") << QByteArray("Nom;Pr\xC3\xA9nom\nMartin;\n") << QStringList{}
                                     << "ligne 2" + Fin + ": le prénom est vide";
        QTest::newRow("ni nom ni élève") << QByteArray("Classe;Sexe\n4B;F\n") << QStringList{}
                                         << "doit nommer les colonnes";
        QTest::newRow("deux colonnes Nom")
            << QByteArray("Nom;Pr\xC3\xA9nom;NOM\nA;B;C\n") << QStringList{} << "paraît deux fois";
        QTest::newRow("sans en-tête") << QByteArray("Martin Zoé\nDurand Jules\n") << QStringList{}
                                      << "doit nommer les colonnes";
        QTest::newRow("vide") << QByteArray() << QStringList{} << "la liste est vide";
    }

    void listeDeClasse()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QStringList, inscrits);
        QFETCH(QString, raison);
        ListeClasse liste;
        QString dite;
        QCOMPARE(LireListeDepuis(octets, liste, dite), !inscrits.isEmpty());
        if (inscrits.isEmpty()) {
            QVERIFY2(dite.contains(raison), qPrintable(dite));
            QVERIFY(liste.inscrits.isEmpty());
            return;
        }
        QStringList lus;
        for (const Inscrit& i : liste.inscrits)
            lus << i.nom + "|" + i.prenom;
        QCOMPARE(lus, inscrits);
    }

    // The journal's lines tied to names through their run: each row a journal's body,
    // then per pupil "questions/justes/solutions" over every series and view.
    void journalDUnePartie_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QStringList>("attendu"); // "nom=q/j/s", "(sans nom)=...", "ignorees=N"
        QTest::newRow("le nom après les réponses")
            << QStringList{LigneReponse("a1", 1, "face", "bien", 1), LigneReponse("a1", 2, "dessus", "faux", 1),
                           LigneReponse("a1", 2, "dessus", "solution", 2), Nommage("a1", "Zoé Martin")}
            << QStringList{"Zoé Martin=2/1/1"};
        QTest::newRow("deux noms dans une partie: chacun ses réponses, la suite au dernier")
            << QStringList{LigneReponse("b1", 1, "face", "bien", 1),
                           Nommage("b1", "Zoé Martin"),
                           LigneReponse("b1", 3, "droite", "faux", 1),
                           LigneReponse("b1", 3, "droite", "bien", 2),
                           Nommage("b1", "Jules Durand"),
                           LigneReponse("b1", 4, "face", "bien", 1)}
            << QStringList{"Zoé Martin=1/1/0", "Jules Durand=2/1/0"};
        QTest::newRow("sans nom: pour la classe")
            << QStringList{LigneReponse("c1", 1, "face", "bien", 1), LigneReponse("c1", 1, "face", "solution", 1)}
            << QStringList{"(sans nom)=2/1/1"};
        QTest::newRow("deux parties mêlées")
            << QStringList{LigneReponse("d1", 5, "face", "bien", 1), LigneReponse("d2", 5, "face", "faux", 1),
                           Nommage("d2", "Jules Durand"), Nommage("d1", "zoe  MARTIN")}
            << QStringList{"Zoé Martin=1/1/0", "Jules Durand=1/0/0"};
        QTest::newRow("un nom entre guillemets, point-virgule dedans")
            << QStringList{LigneReponse("e1", 6, "dessus", "bien", 1), Nommage("e1", "\"Martin; Zoé\"")}
            << QStringList{"Martin; Zoé=1/1/0"};
        QTest::newRow("lignes hors du format")
            << QStringList{LigneReponse("f1", 7, "face", "bien", 1),       // no series 7
                           LigneReponse("f1", 1, "gauche", "bien", 1),     // no such view
                           LigneReponse("f1", 1, "face", "peut-être", 1),  // no such verdict
                           LigneReponse("f1", 1, "face", "bien", 0),       // no attempt 0
                           LigneReponse("f1", 1, "face", "bien", 1) + ";", // 18 fields
                           "2026-12-01T10:00:00+01:00;poste;eleve;f1;0;choisir-la-vue;3;1;3;face;3;;bien;1;-5;;",
                           QString(5000, QLatin1Char('x')),
                           LigneReponse("f1", 1, "", "bien", 1),
                           Nommage("f1", "Zoé Martin"),
                           "\"jamais fermé;" + LigneReponse("f1", 1, "face", "bien", 1)}
            << QStringList{"Zoé Martin=1/1/0", "ignorees=8"};
        QTest::newRow("hors de la période")
            << QStringList{LigneReponse("g1", 1, "face", "bien", 1),
                           LigneReponse("g1", 1, "face", "bien", 1).replace("2026-12-01", "2025-12-01"),
                           Nommage("g1", "Zoé Martin")}
            << QStringList{"Zoé Martin=1/1/0", "hors=1"};
    }

    void journalDUnePartie()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QStringList, attendu);
        QTemporaryDir dossier;
        EcrireJournal(dossier.path(), QDate(2026, 12, 1), lignes);
        const Bilan::Resultat r = LireDossiers({dossier.path()}, AnneeScolaire(QDate(2026, 12, 24)),
                                               QDate(2026, 12, 24));
        QCOMPARE(r.journauxLus, 1);
        Cellule classe = Total(r.classe);
        qint64 questions = 0;
        for (const QString& a : attendu) {
            const QString cle = a.section('=', 0, 0), valeur = a.section('=', 1);
            if (cle == "ignorees") {
                QCOMPARE(r.lignesIgnorees, valeur.toLongLong());
                continue;
            }
            if (cle == "hors") {
                QCOMPARE(r.lignesHorsPeriode, valeur.toLongLong());
                continue;
            }
            const Eleve* e = Chercher(r, cle == "(sans nom)" ? QString() : cle);
            QVERIFY2(e, qPrintable(cle));
            QCOMPARE(Chiffres(Total(e->grille)), valeur);
            questions += Total(e->grille).questions;
        }
        QCOMPARE(classe.questions, questions);             // the class row is every answer
        QCOMPARE(r.notes, lignes.filter(";note;").size()); // no score file: the journal's marks
    }

    // The drill's own journal writer and the summary agree: what the one writes, the
    // other reads back, a name holding ";" and quotes included.
    void journalDuVraiEcrivain()
    {
        QTemporaryDir dossier;
        QVERIFY(QDir().mkpath(dossier.filePath("journal")));
        const QDateTime moment(QDate(2026, 12, 1), QTime(10, 0), Qt::OffsetFromUTC, 3600);
        const ContexteJournal partie{"poste", "eleve", "0123456789abcdef", 7};
        const ContexteJournal autre{"poste", "eleve", "fedcba9876543210", 0};
        QByteArray octets = EnTeteJournal();
        auto reponse = [&](const ContexteJournal& c, int serie, const char* vue, ::Resultat resultat, int essai,
                           long long duree) {
            Reponse r;
            r.niveau = serie * 3;
            r.serie = serie;
            r.piece = 4;
            r.vue = vue;
            r.attendue = 5;
            r.donnee = resultat == ::Resultat::Solution ? 0 : resultat == ::Resultat::Bien ? 5 : 6;
            r.resultat = resultat;
            r.essai = essai;
            r.dureeMs = duree;
            octets += LigneJournal(c, moment, r);
        };
        reponse(partie, 2, "droite", ::Resultat::Faux, 1, 4000);
        reponse(partie, 2, "droite", ::Resultat::Solution, 2, 9000);
        reponse(partie, 2, "droite", ::Resultat::Bien, 1, 2000);
        reponse(partie, 5, "", ::Resultat::Bien, 1, 3000);
        reponse(autre, 1, "face", ::Resultat::Bien, 1, 1000);
        octets += LigneJournal(partie, moment.addSecs(60),
                               NoteEnregistree{Exercice::ChoisirLaVue, "Martin; \"Zoé\"", 12.5});
        QFile f(dossier.filePath("journal/2026-12-01.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
        f.close();
        const Bilan::Resultat r = LireDossiers({dossier.path()}, AnneeScolaire(QDate(2026, 12, 24)),
                                               QDate(2026, 12, 24));
        QCOMPARE(r.lignesIgnorees, 0);
        QCOMPARE(r.reponses, 5);
        const Eleve* zoe = Chercher(r, QStringLiteral("Martin; \"Zoé\""));
        QVERIFY(zoe);
        QCOMPARE(zoe->notes, 1);
        QCOMPARE(zoe->derniere.value_or(0), 12.5);
        QCOMPARE(Chiffres(zoe->grille[1][2]), QStringLiteral("2/1/1"));
        QCOMPARE(zoe->grille[1][2].temps.Mediane().value_or(0), 3.0);
        QCOMPARE(Chiffres(zoe->grille[4][3]), QStringLiteral("1/1/0")); // no view
        QCOMPARE(Chiffres(Total(Chercher(r, QString())->grille)), QStringLiteral("1/1/0"));
        QCOMPARE(r.pieces.value(0).cahier, 7);
        QCOMPARE(r.pieces.value(0).piece, 5); // counted from 1, as the sheet's cells
    }

    // A journal folder that is a link or a file is told, never followed.
    void dossierDesJournauxHostile_data()
    {
        QTest::addColumn<QString>("quoi");
        QTest::addColumn<QString>("raison");
        QTest::newRow("lien") << "lien"
                              << "lien symbolique, non suivi";
        QTest::newRow("fichier") << "fichier"
                                 << "pas un dossier lisible";
    }

    void dossierDesJournauxHostile()
    {
        QFETCH(QString, quoi);
        QFETCH(QString, raison);
        QTemporaryDir classe, ailleurs;
        EcrireJournal(ailleurs.path(), QDate(2026, 12, 1), {LigneReponse("a1", 1, "face", "bien", 1)});
        if (quoi == "lien")
            QVERIFY(QFile::link(ailleurs.filePath("journal"), classe.filePath("journal")));
        else
            QVERIFY(QFile(classe.filePath("journal")).open(QIODevice::WriteOnly));
        const Bilan::Resultat r = LireDossiers({classe.path()}, AnneeScolaire(QDate(2026, 12, 24)),
                                               QDate(2026, 12, 24));
        QCOMPARE(r.journauxLus, 0);
        QCOMPARE(r.avertissements.filter(classe.filePath("journal") + Fin + ": ignoré (" + raison).size(), 1);
    }

    // A journal's first line must be its header; a journal of a day with a score file
    // gives no mark twice.
    void journalSansEnTeteEtNotesEnDouble()
    {
        QTemporaryDir dossier;
        EcrireJournal(dossier.path(), QDate(2026, 12, 1), {LigneReponse("a1", 1, "face", "bien", 1)}, false);
        EcrireJournal(dossier.path(), QDate(2026, 12, 2),
                      {LigneReponse("a2", 1, "face", "bien", 1).replace("12-01", "12-02"),
                       Nommage("a2", "Zoé Martin").replace("12-01", "12-02")});
        Ajouter(dossier.path(), "120226.sco", QStringLiteral("Zoé Martin"), "12,50 /20");
        const Bilan::Resultat r = LireDossiers({dossier.path()}, AnneeScolaire(QDate(2026, 12, 24)),
                                               QDate(2026, 12, 24));
        QCOMPARE(r.journauxLus, 1);
        QCOMPARE(r.avertissements.filter("2026-12-01.csv" + Fin + ": ignoré (sa première ligne").size(), 1);
        QCOMPARE(r.notes, 1);
        QCOMPARE(Total(r.classe).questions, 1);
    }

    // The drill's marks are in the day's score file and in the journal; the other
    // exercises' marks in the journal alone. Each row: the exercise of a name line of the
    // journal of 02/12/2026, whether that day has a score file (holding the drill's mark
    // 12,50 of the same pupil), and the marks the summary gives her.
    void notesDesJournaux_data()
    {
        QTest::addColumn<QString>("exercice");
        QTest::addColumn<bool>("avecScores");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("la vue, jour avec fichier des scores") << "choisir-la-vue" << true << QStringList{"12,50"};
        QTest::newRow("la vue, jour sans fichier") << "choisir-la-vue" << false << QStringList{"15,00"};
        QTest::newRow("la pièce, jour avec fichier des scores")
            << "retrouver-la-piece" << true << QStringList{"12,50", "15,00"};
        QTest::newRow("le dessin, jour avec fichier des scores")
            << "dessiner-la-vue" << true << QStringList{"12,50", "15,00"};
        QTest::newRow("la pièce, jour sans fichier") << "retrouver-la-piece" << false << QStringList{"15,00"};
        QTest::newRow("la pièce construite, jour avec fichier des scores")
            << "construire-la-piece" << true << QStringList{"12,50", "15,00"};
    }

    void notesDesJournaux()
    {
        QFETCH(QString, exercice);
        QFETCH(bool, avecScores);
        QFETCH(QStringList, notes);
        QTemporaryDir dossier;
        EcrireJournal(dossier.path(), QDate(2026, 12, 2),
                      {LigneReponse("a1", 1, "face", "bien", 1, 4000, 0, 3, 3, exercice).replace("12-01", "12-02"),
                       Nommage("a1", "Zoé Martin", "15.00", exercice).replace("12-01", "12-02")});
        if (avecScores)
            Ajouter(dossier.path(), "120226.sco", QStringLiteral("Zoé Martin"), "12,50 /20");
        QByteArray csv;
        const Bilan::Resultat r = LireDossiers({dossier.path()}, AnneeScolaire(QDate(2026, 12, 24)),
                                               QDate(2026, 12, 24), nullptr, &csv);
        QStringList lues;
        for (const QString& ligne : Depuis1252(csv).split("\r\n", Qt::SkipEmptyParts).mid(1))
            lues << ligne.section(';', 3);
        lues.sort();
        QCOMPARE(lues, notes);
        QCOMPARE(r.notes, notes.size());
        const Eleve* zoe = Chercher(r, QStringLiteral("Zoé Martin"));
        QVERIFY(zoe);
        QCOMPARE(zoe->notes, notes.size());
        // The pupil's page counts each exercise's marks apart.
        QCOMPARE(zoe->exercices.value(exercice).notes, 1);
        QCOMPARE(zoe->exercices.value("choisir-la-vue").notes, avecScores || exercice == "choisir-la-vue" ? 1 : 0);
    }

    // The figures' CSV holds numbers a spreadsheet reads: no group separator (French sets
    // U+202F, which Windows-1252 lacks), the headers' accents in Windows-1252.
    void detailSansSeparateurDeGroupes()
    {
        QTemporaryDir dossier;
        EcrireJournal(dossier.path(), QDate(2026, 12, 1),
                      {LigneReponse("a1", 2, "dessus", "bien", 1, 3600000), Nommage("a1", "Zoé Martin")});
        const Bilan::Resultat r = LireDossiers({dossier.path()}, AnneeScolaire(QDate(2026, 12, 24)),
                                               QDate(2026, 12, 24));
        const QByteArray detail = CsvDetail(r);
        QVERIFY(detail.startsWith("Cl\xE9;Nom;S\xE9rie;Vue;Questions;Justes au premier essai;Part juste au premier "
                                  "essai (%);Solutions;Temps m\xE9"
                                  "dian (s)\r\n"));
        QVERIFY2(Depuis1252(detail).contains("\"zoe martin\";\"Zoé Martin\";2;dessus;1;1;100,0;0;3600,0\r\n"),
                 detail.constData());
        for (const char c : detail)
            QVERIFY2(c == '\r' || c == '\n' || static_cast<unsigned char>(c) >= 0x20, detail.constData());
        // The page may group the digits: it is UTF-8.
        QVERIFY(QString::fromUtf8(Html(r, Aujourdhui)).contains(QStringLiteral("3\u202F600,0\u00A0s")));
    }

    // A journal's text holds no control character where the drill writes names: one that
    // is there (a NUL, an escape, a line end between quotes) stands as the replacement
    // character, never raw in the CSV or the page, and a stray quote spoils its own line
    // only.
    void journalAbime()
    {
        QTemporaryDir dossier;
        QVERIFY(QDir().mkpath(dossier.filePath("journal")));
        QFile f(dossier.filePath("journal/2026-12-01.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("heure;machine;compte;partie;cahier;exercice;niveau;serie;piece;vue;attendue;reponse;resultat;essai;"
                "duree_ms;nom;note\n");
        f.write("\"perdu;" + LigneReponse("a1", 1, "face", "bien", 1).toUtf8() + "\n");
        for (int i = 0; i < 3; ++i)
            f.write(LigneReponse("a1", 1, "face", "bien", 1).toUtf8() + "\n");
        f.write(Nommage("a1", "Zo").toUtf8().replace(";Zo;", QByteArray(";Zo\0\x1B\x7F\xC2\x85z;", 11)) + "\n");
        f.write(Nommage("b1", "\"Jules\rDurand\"").toUtf8() + "\n");
        // Characters that Windows-1252 lacks: "?" in the CSV, never its converter's 0x1A.
        f.write(Nommage("c1", QStringLiteral("\u0141ukasz\uFEFF")).toUtf8() + "\n");
        f.close();
        QByteArray csv;
        const Bilan::Resultat r = LireDossiers({dossier.path()}, AnneeScolaire(QDate(2026, 12, 24)),
                                               QDate(2026, 12, 24), nullptr, &csv);
        QCOMPARE(r.lignesIgnorees, 1);
        QCOMPARE(r.reponses, 3);
        const Eleve* zoe = Chercher(r, QString::fromUtf8("Zo\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"));
        QVERIFY(zoe);
        QCOMPARE(Total(zoe->grille).questions, 3);
        QVERIFY(Chercher(r, QString::fromUtf8("Jules\xEF\xBF\xBD"
                                              "Durand")));
        const QByteArray page = Html(r, Aujourdhui), detail = CsvDetail(r);
        for (const QByteArray* octets : std::initializer_list<const QByteArray*>{&csv, &detail, &page})
            for (const char c : *octets)
                QVERIFY2(c == '\r' || c == '\n' || static_cast<unsigned char>(c) >= 0x20,
                         qPrintable(QString::number(static_cast<unsigned char>(c))));
        QVERIFY(!page.contains("\xC2\x85") && !page.contains('\r'));
        QVERIFY(Depuis1252(csv).contains("\"Zo????z\";"));
        QVERIFY(Depuis1252(csv).contains("\"?ukasz?\";"));
        QVERIFY(
            QString::fromUtf8(page).contains(QString::fromUtf8("Zo\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz")));
    }

    // Parts are told apart by exercise: level 3 of the drill (series 1) and level 3 of
    // "Retrouver la pièce" (series 3) are other parts; each named as the teacher finds it,
    // on its exercise's sheet and, for the drill, under its letter in the printed workbook.
    void piecesParExercice()
    {
        QTemporaryDir dossier;
        EcrireJournal(dossier.path(), QDate(2026, 12, 1),
                      {LigneReponse("a1", 1, "droite", "faux", 1, 4000, 7, 3, 5),
                       LigneReponse("a1", 1, "droite", "bien", 2, 4000, 7, 3, 5),
                       LigneReponse("a1", 3, "", "faux", 1, 4000, 7, 3, 5, "retrouver-la-piece"),
                       LigneReponse("a1", 3, "", "faux", 1, 4000, 7, 3, 5, "retrouver-la-piece"),
                       LigneReponse("a1", 3, "", "bien", 1, 4000, 7, 3, 6, "retrouver-la-piece"),
                       Nommage("a1", "Zoé Martin")});
        const Bilan::Resultat r = LireDossiers({dossier.path()}, AnneeScolaire(QDate(2026, 12, 24)),
                                               QDate(2026, 12, 24));
        QCOMPARE(r.pieces.size(), 2);
        QCOMPARE(r.pieces[0].exercice, QStringLiteral("retrouver-la-piece"));
        QCOMPARE(r.pieces[0].manquees, 2);
        QCOMPARE(r.pieces[1].exercice, QStringLiteral("choisir-la-vue"));
        QCOMPARE(r.pieces[1].questions, 1);
        const int lettre = LettreDuCahier(7, 3, 4);
        QVERIFY(lettre >= 0 && lettre < 15);
        QCOMPARE(OuTrouver(r.pieces[1]),
                 QStringLiteral("niveau 3, case 5%1; lettre %2 du cahier imprimé").arg(Fin).arg(QChar('A' + lettre)));
        QCOMPARE(OuTrouver(r.pieces[0]), QStringLiteral("niveau 3, case 5"));
        // No letter's answer is its own rank, as the workbook has it; every part a letter.
        QSet<int> lettres;
        for (int piece = 0; piece < 15; ++piece)
            lettres << LettreDuCahier(7, 3, piece);
        QCOMPARE(lettres.size(), 15);
        QCOMPARE(LettreDuCahier(7, 19, 0), -1);
        // The pupil's own parts missed, on her page.
        const Eleve* zoe = Chercher(r, QStringLiteral("Zoé Martin"));
        QCOMPARE(zoe->manquees.size(), 2);
        const QString page = QString::fromUtf8(Html(r, Aujourdhui));
        QVERIFY(page.contains(QStringLiteral("<tr><td>Retrouver la pièce</td><td class=\"n\">n°\u00A07</td>"
                                             "<td>niveau 3, case 5</td><td class=\"n\">2</td>")));
        QVERIFY(page.contains(QStringLiteral("<tr><td>Choisir la vue</td><td class=\"n\">n°\u00A07</td><td>niveau "
                                             "3, case 5%1; lettre %2 du cahier imprimé</td>")
                                  .arg(Fin)
                                  .arg(QChar('A' + lettre))));
        QCOMPARE(page.count(QStringLiteral("<td>Retrouver la pièce</td>")),
                 3); // the class's parts, hers, her exercises
    }

#ifdef ORTHON_AVEC_CAHIER_PDF
    // The letters the summary names are those the printed workbook prints.
    void lettresDuCahierImprime()
    {
        for (quint32 cahier : {0u, 1u, 7u, 17u, 50u, 4000000000u})
            for (int niveau = 1; niveau <= 18; ++niveau) {
                const auto pieces = Dessins::PiecesDuCahier(cahier, niveau);
                for (int lettre = 0; lettre < 15; ++lettre)
                    QCOMPARE(LettreDuCahier(cahier, niveau, pieces[size_t(lettre)]), lettre);
            }
    }
#endif

    // The class of 28 pupils over 15 days, as a class leaves its folder.
    void classeDeVingtHuit()
    {
        QTemporaryDir dossier;
        const QDate debut(2026, 11, 30);
        const Outils::ClasseFictive fictive = Outils::FaireClasse(dossier.path(), 28, 15, debut);
        // Last year's files, a pupil on the list who never recorded, a name not on it.
        Ajouter(dossier.path(), "120525.sco", QStringLiteral("Zoé Martin"), "20,00 /20");
        EcrireJournal(dossier.path(), QDate(2025, 12, 5),
                      {LigneReponse("z9", 1, "face", "bien", 1).replace("2026-12-01", "2025-12-05"),
                       Nommage("z9", "Zoé Martin").replace("2026-12-01", "2025-12-05")});
        Ajouter(dossier.path(), "120326.sco", QStringLiteral("Invité"), "10,00 /20");
        QByteArray liste = "Nom Pr\xE9nom\r\n";
        for (const QStringList& graphies : fictive.eleves) {
            const QString nom = graphies.first();
            liste += QStringEncoder("windows-1252").encode(nom.section(' ', 1) + " " + nom.section(' ', 0, 0)) + "\r\n";
        }
        liste += "Nouveau Yanis\r\n";
        ListeClasse classeListe;
        QString raison;
        QVERIFY2(LireListeDepuis(liste, classeListe, raison), qPrintable(raison));
        const QDate aujourdhui(2026, 12, 24);
        QByteArray csv;
        const Bilan::Resultat r = LireDossiers({dossier.path()}, AnneeScolaire(aujourdhui), aujourdhui, &classeListe,
                                               &csv);

        // Every pupil's figures, series by series and view by view, as counted.
        QCOMPARE(r.eleves.size(), 29);
        for (const QStringList& graphies : fictive.eleves) {
            const Eleve* e = Chercher(r, graphies.first());
            QVERIFY2(e && e->deLaListe, qPrintable(graphies.first()));
            const Outils::Comptes& attendu = fictive.parEleve.value(graphies.first());
            QCOMPARE(e->notes, attendu.notes);
            for (int s = 0; s < 6; ++s)
                for (int v = 0; v < 3; ++v) {
                    const auto& a = attendu.cases[size_t(s)][size_t(v)];
                    QCOMPARE(Chiffres(e->grille[size_t(s)][size_t(v)]),
                             QStringLiteral("%1/%2/%3").arg(a.questions).arg(a.justes).arg(a.solutions));
                }
        }
        for (int s = 0; s < 6; ++s)
            for (int v = 0; v < 3; ++v) {
                const auto& a = fictive.classe.cases[size_t(s)][size_t(v)];
                QCOMPARE(Chiffres(r.classe[size_t(s)][size_t(v)]),
                         QStringLiteral("%1/%2/%3").arg(a.questions).arg(a.justes).arg(a.solutions));
            }
        QCOMPARE(r.reponses, fictive.reponses);
        // Runs without a name: for the class, under "sans nom", apart from the list.
        const Eleve* sansNom = Chercher(r, QString());
        QVERIFY(sansNom && !sansNom->deLaListe);
        QCOMPARE(Total(sansNom->grille).questions, [&] {
            qint64 n = 0;
            for (const auto& serie : fictive.sansNom.cases)
                for (const auto& c : serie)
                    n += c.questions;
            return n;
        }());

        // One pupil for four spellings, each shown under her row; the key beside the name.
        const Eleve* zoe = Chercher(r, QStringLiteral("Zoé Martin"));
        QVERIFY(zoe->graphies.size() > 2);
        QCOMPARE(zoe->nom, QStringLiteral("Martin Zoé"));
        for (auto it = zoe->graphies.cbegin(); it != zoe->graphies.cend(); ++it)
            QVERIFY(fictive.eleves.first().contains(it.key()));
        const QString csvTexte = Depuis1252(csv);
        QVERIFY(csvTexte.contains("\"zoe martin \";\"zoe martin\";")
                || csvTexte.contains("\"ZOÉ-MARTIN\";\"zoe martin\";"));

        // The class list: the pupil who never recorded, the name met that is not on it.
        const Eleve* nouveau = Chercher(r, QStringLiteral("Yanis Nouveau"));
        QVERIFY(nouveau && nouveau->deLaListe);
        QCOMPARE(nouveau->notes, 0);
        QCOMPARE(r.horsListe.size(), 2); // "Invité" and the runs without a name
        QVERIFY(Chercher(r, QStringLiteral("invite")) && !Chercher(r, QStringLiteral("invite"))->deLaListe);

        // The days: last year's two files left out and told, never mixed in.
        QCOMPARE(r.fichiersHorsPeriode, 2);
        QVERIFY(!csvTexte.contains("/2025;"));
        QCOMPARE(zoe->notes, fictive.parEleve.value(QStringLiteral("Zoé Martin")).notes);
        QCOMPARE(r.avertissements.filter("2 fichier(s) hors de la période du 01/09/2026 au 31/08/2027").size(), 1);

        // The sort: by surname, then first name.
        for (qsizetype i = 1; i < r.eleves.size(); ++i) {
            const Eleve &a = r.eleves[i - 1], &b = r.eleves[i];
            QVERIFY2(a.nomFamille < b.nomFamille || (a.nomFamille == b.nomFamille && a.prenom <= b.prenom),
                     qPrintable(a.nom + " / " + b.nom));
        }
        QCOMPARE(r.eleves.first().nom, QStringLiteral("André Rose"));
        QCOMPARE(r.eleves.last().nom, QStringLiteral("Vincent Camille"));

        // The page: the range, the pupil without a mark, the apart table, the class row,
        // the figure in each cell, the ten parts.
        const QString page = QString::fromUtf8(Html(r, aujourdhui));
        QVERIFY(page.contains("Période du 01/09/2026 au 31/08/2027."));
        QVERIFY(page.contains("Nouveau Yanis</a> <span class=\"aucune\">aucune note</span>"));
        QVERIFY(page.contains("<h2>Noms hors de la liste de la classe</h2>"));
        QVERIFY(page.contains("<tfoot><tr><th>Classe</th>"));
        const auto tableau = Tableau(page);
        const Cellule serie1 = Serie(zoe->grille, 0);
        QCOMPARE(tableau.value(QStringLiteral("Martin Zoé")).value(5),
                 QString::number(qRound(100.0 * serie1.justes / serie1.questions)) + Fin + "%"
                     + QString::number(serie1.questions) + "\u00A0q.");
        QCOMPARE(r.pieces.size(), 10);
        for (qsizetype i = 1; i < r.pieces.size(); ++i)
            QVERIFY(r.pieces[i - 1].manquees >= r.pieces[i].manquees);

        // The figures' CSV: one row a pupil × series × view with answers, the key first.
        const QString detail = Depuis1252(CsvDetail(r));
        const QStringList lignes = detail.split("\r\n", Qt::SkipEmptyParts);
        QVERIFY(lignes.first().startsWith("Clé;Nom;Série;Vue;Questions;"));
        QCOMPARE(lignes
                     .filter(QRegularExpression(QStringLiteral("^\"zoe martin\";\"Martin Zoé\";1;face;%1;%2;")
                                                    .arg(zoe->grille[0][0].questions)
                                                    .arg(zoe->grille[0][0].justes)))
                     .size(),
                 1);
        qint64 cellules = 0;
        for (const QList<Eleve>* l : {&r.eleves, &r.horsListe})
            for (const Eleve& e : *l)
                for (const auto& serie : e.grille)
                    for (const Cellule& c : serie)
                        cellules += c.questions > 0 || c.solutions > 0;
        QCOMPARE(lignes.size() - 1, cellules);

        // A narrower range: only the marks of its days.
        const Bilan::Resultat semaine = LireDossiers({dossier.path()}, {QDate(2026, 12, 1), QDate(2026, 12, 5)},
                                                     aujourdhui, &classeListe);
        qint64 notes = 0;
        for (QDate d(2026, 12, 1); d <= QDate(2026, 12, 5); d = d.addDays(1))
            notes += LireScoresDepuis(dossier.filePath(NomFichierScores(d))).NombreLus;
        QCOMPARE(semaine.notes, notes);
        QCOMPARE(semaine.fichiersHorsPeriode, 2 * (15 - 5) + 2);
    }

    // The parts kept for the parts most often missed are bounded: PiecesParEleve a pupil,
    // PiecesAuPlus over all pupils and for the class; what lies beyond is told, per pupil.
    // Zoé misses 2,001 parts, 49 pupils 2,000 each, the 51st 2,000 more that find no room.
    void bornesDesPieces()
    {
        QTemporaryDir dossier;
        QStringList lignes;
        int cahier = 0;
        for (int eleve = 0; eleve <= 50; ++eleve) {
            const QString partie = QStringLiteral("p%1").arg(eleve);
            for (int i = 0; i < (eleve == 0 ? PiecesParEleve + 1 : PiecesParEleve); ++i)
                lignes << LigneReponse(partie, 1, "face", "faux", 1, 4000, ++cahier);
            lignes << Nommage(partie,
                              eleve == 0 ? QStringLiteral("Zoé Martin") : QStringLiteral("Élève %1").arg(eleve));
        }
        EcrireJournal(dossier.path(), QDate(2026, 12, 1), lignes);
        const Bilan::Resultat r = LireDossiers({dossier.path()}, Toujours, Aujourdhui);
        QCOMPARE(r.reponses, qint64(51 * PiecesParEleve + 1));
        QCOMPARE(r.pieces.size(), 10);
        const Eleve *zoe = Chercher(r, "Zoé Martin"), *avantDernier = Chercher(r, "Élève 49"),
                    *dernier = Chercher(r, "Élève 50");
        QVERIFY(zoe && avantDernier && dernier);
        QCOMPARE(zoe->manquees.size(), PiecesParEleve);
        QCOMPARE(avantDernier->manquees.size(), PiecesParEleve);
        QVERIFY(dernier->manquees.isEmpty());
        QCOMPARE(Total(dernier->grille).questions, qint64(PiecesParEleve)); // its answers still count
        const QString parEleve = QStringLiteral("%1 pièces au plus sont comptées par élève et %2 pour tous, %3 "
                                                "réponse(s) de «%4%5%4» laissées de côté dans ses pièces manquées");
        QCOMPARE(r.avertissements.filter(QStringLiteral("par élève")).size(), 2);
        QVERIFY(r.avertissements.contains(
            parEleve.arg(PiecesParEleve).arg(PiecesAuPlus).arg(1).arg(Fin, QStringLiteral("zoe martin"))));
        QVERIFY(r.avertissements.contains(
            parEleve.arg(PiecesParEleve).arg(PiecesAuPlus).arg(PiecesParEleve).arg(Fin, QStringLiteral("eleve 50"))));
        QVERIFY(
            r.avertissements.contains(QStringLiteral("%1 pièces au plus sont comptées, %2 réponse(s) laissées de côté")
                                          .arg(PiecesAuPlus)
                                          .arg(51 * PiecesParEleve + 1 - PiecesAuPlus)));
    }

    // A file far larger than any class writes: read up to the bound, told as cut, in
    // little memory whatever its size.
    void fichierImmense()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than the limit allows");
#endif
        if (QStandardPaths::findExecutable("prlimit").isEmpty())
            QSKIP("prlimit is missing");
        QTemporaryDir dossier, sortie;
        {
            QFile f(dossier.filePath("120126.sco"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray bloc;
            for (int i = 0; i < 100000; ++i) // short records: 10^7 of them in 110 MB
                bloc += "\"" + QByteArray(1, char('a' + i % 26)) + "\",\"" + QByteArray::number(i % 21) + "\"\r\n";
            for (int k = 0; k < 100; ++k) // 10^7 records
                QCOMPARE(f.write(bloc), bloc.size());
        }
        int statut = 0;
        const QString erreurs = QString::fromUtf8(Lancer(
            QStringList{"--as=" + QString::number(512LL << 20), ORTHON_BILAN} + ToutesLesDates
                + QStringList{"--csv", sortie.filePath("b.csv"), "--html", sortie.filePath("b.html"), dossier.path()},
            statut, nullptr, QString(), "prlimit"));
        QCOMPARE(statut, 0);
        QVERIFY2(erreurs.contains(QStringLiteral("coupé après 100000 notes")), qPrintable(erreurs));
        QCOMPARE(Lire(sortie.filePath("b.csv")).count('\n'), NotesParFichier + 1);
        QVERIFY(Lire(sortie.filePath("b.html")).contains("coupé après 100000 notes"));
    }

    // Outputs that must not be written: each row an output given to --csv or --html,
    // the status and the reason told.
    void sortiesHostiles_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("cible"); // @ENTREE, @LIEN-ENTREE, @TUBE, @DOSSIER, @LIEN-NUL: made here
        QTest::addColumn<int>("statut");
        QTest::addColumn<QString>("raison");
        QTest::newRow("périphérique") << "--csv"
                                      << "/dev/null" << 73 << "un périphérique";
        QTest::newRow("lien vers un périphérique")
            << "--html"
            << "@LIEN-NUL" << 73 << "lien vers autre chose qu’un fichier ordinaire (c’est un périphérique)";
        QTest::newRow("la sortie du processus par /proc")
            << "--csv"
            << "/proc/self/fd/1" << 73 << "lien vers autre chose qu’un fichier ordinaire (c’est un tube";
        QTest::newRow("tube") << "--html"
                              << "@TUBE" << 73 << "un tube";
        QTest::newRow("dossier") << "--csv"
                                 << "@DOSSIER" << 73 << "un dossier";
        QTest::newRow("un fichier lu") << "--csv"
                                       << "@ENTREE" << 73 << "un fichier que ce bilan lit";
        QTest::newRow("un lien vers un fichier lu") << "--html"
                                                    << "@LIEN-ENTREE" << 73 << "un fichier que ce bilan lit";
        QTest::newRow("un journal lu") << "--csv-detail"
                                       << "@JOURNAL" << 73 << "un fichier que ce bilan lit";
        QTest::newRow("la liste de la classe") << "--html"
                                               << "@LISTE" << 73 << "un fichier que ce bilan lit";
        QTest::newRow("dossier absent") << "--csv"
                                        << "@ABSENT/b.csv" << 73 << "écriture impossible (le dossier n’existe pas)";
    }

    void sortiesHostiles()
    {
        QFETCH(QString, option);
        QFETCH(QString, cible);
        QFETCH(int, statut);
        QFETCH(QString, raison);
        QTemporaryDir d;
        const QString classe = d.filePath("classe");
        QVERIFY(QDir().mkpath(classe));
        Ajouter(classe, "120126.sco", "Zoé", "12,00 /20");
        EcrireJournal(classe, QDate(2026, 12, 1), {LigneReponse("a", 1, "face", "bien", 1)});
        QFile liste(d.filePath("liste.txt"));
        QVERIFY(liste.open(QIODevice::WriteOnly));
        liste.write("Nom Prénom\nMartin Zoé\n");
        liste.close();
        const QByteArray avant = Lire(QDir(classe).filePath("120126.sco"));
        QString chemin = cible;
        chemin.replace("@ENTREE", QDir(classe).filePath("120126.sco"))
            .replace("@JOURNAL", QDir(classe).filePath("journal/2026-12-01.csv"))
            .replace("@LISTE", d.filePath("liste.txt"))
            .replace("@ABSENT", d.filePath("absent"));
        if (cible == "@LIEN-ENTREE" || cible == "@LIEN-NUL") {
            chemin = d.filePath("lien");
            QVERIFY(QFile::link(cible == "@LIEN-NUL" ? "/dev/null" : QDir(classe).filePath("120126.sco"), chemin));
        } else if (cible == "@TUBE") {
            chemin = d.filePath("tube");
            QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0644), 0);
        } else if (cible == "@DOSSIER") {
            chemin = d.filePath("sortie");
            QVERIFY(QDir().mkpath(chemin));
        }
        QStringList arguments = ToutesLesDates + QStringList{"--classe", d.filePath("liste.txt")};
        for (const char* o : {"--csv", "--html", "--csv-detail"})
            arguments << o << (option == o ? chemin : d.filePath(QString(o).mid(2) + ".sortie"));
        arguments << classe;
        int code = 0;
        const QString erreurs = QString::fromUtf8(Lancer(arguments, code));
        QCOMPARE(code, statut);
        QVERIFY2(erreurs.contains(raison), qPrintable(erreurs));
        QVERIFY2(erreurs.contains(chemin + Fin + ": "), qPrintable(erreurs));
        QCOMPARE(Lire(QDir(classe).filePath("120126.sco")), avant);
        QVERIFY(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
        if (cible == "@LIEN-NUL" || cible == "@LIEN-ENTREE")
            QVERIFY(QFileInfo(chemin).isSymLink());
        // Refused before anything is written: no other output appears.
        if (!raison.startsWith("écriture"))
            for (const char* o : {"csv", "html", "csv-detail"})
                QVERIFY(!QFile::exists(d.filePath(QString(o) + ".sortie")));
    }

    // "-" is standard output, never a file named "-"; a file replaced keeps its bits.
    void sortieStandardEtDroits()
    {
        QTemporaryDir d;
        QVERIFY(QDir().mkpath(d.filePath("classe")));
        Ajouter(d.filePath("classe"), "120126.sco", "Zoé", "12,00 /20");
        QFile tiret(d.filePath("-"));
        QVERIFY(tiret.open(QIODevice::WriteOnly));
        tiret.write("à garder");
        tiret.close();
        QFile ancien(d.filePath("bilan.csv"));
        QVERIFY(ancien.open(QIODevice::WriteOnly));
        ancien.close();
        QVERIFY(QFile::setPermissions(d.filePath("bilan.csv"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        int statut = 0;
        QByteArray sortie;
        Lancer(ToutesLesDates + QStringList{"--html", "-", "classe"}, statut, &sortie, d.path());
        QCOMPARE(statut, 0);
        QVERIFY(sortie.startsWith("<!DOCTYPE html>") && sortie.endsWith("</html>\n"));
        QCOMPARE(Lire(d.filePath("-")), QByteArray("à garder"));
        struct stat etat {};
        QCOMPARE(::stat(QFile::encodeName(d.filePath("bilan.csv")).constData(), &etat), 0);
        QCOMPARE(etat.st_mode & 07777, mode_t(0640));
        QVERIFY(Lire(d.filePath("bilan.csv")).contains("\"Zo\xE9\""));
        Lancer(ToutesLesDates + QStringList{"--csv", "-", "--html", "page.html", "classe"}, statut, &sortie, d.path());
        QCOMPARE(statut, 0);
        QVERIFY(sortie.startsWith("Nom;Cl\xE9;Date;Note\r\n\"Zo\xE9\";\"zoe\";01/12/2026;12,00\r\n"));
        // Standard output closed by the caller: "-" refused, and no file takes its place.
        const QString erreurs = QString::fromUtf8(Lancer({"-c", "exec >&-; exec \"$0\" \"$@\"", ORTHON_BILAN, "--du",
                                                          "01/01/2000", "--csv", "-", "--html", "autre.html", "classe"},
                                                         statut, nullptr, d.path(), "bash"));
        QCOMPARE(statut, 73);
        QVERIFY2(erreurs.contains("-" + Fin + ": refusé (la sortie standard est fermée)"), qPrintable(erreurs));
        QVERIFY(!QFile::exists(d.filePath("autre.html")));
    }

    // A full disk: status 73, the reason in French, the previous file kept.
    void disquePlein()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small tmpfs needs root");
        QTemporaryDir d;
        const QString petit = d.filePath("petit");
        QVERIFY(QDir().mkpath(petit));
        if (::mount("tmpfs", QFile::encodeName(petit).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs can be mounted here");
        QVERIFY(QDir().mkpath(d.filePath("classe")));
        Ajouter(d.filePath("classe"), "120126.sco", "Zoé", "12,00 /20");
        {
            QFile garde(QDir(petit).filePath("bilan.html"));
            QVERIFY(garde.open(QIODevice::WriteOnly));
            garde.write("ancien");
            garde.close();
            QFile plein(QDir(petit).filePath("plein"));
            QVERIFY(plein.open(QIODevice::WriteOnly));
            const QByteArray bloc(4096, 'x');
            while (plein.write(bloc) == bloc.size() && plein.flush()) {
            }
        }
        int statut = 0;
        const QString erreurs = QString::fromUtf8(
            Lancer(ToutesLesDates
                       + QStringList{"--html", QDir(petit).filePath("bilan.html"), "--csv", d.filePath("bilan.csv"),
                                     d.filePath("classe")},
                   statut));
        const QByteArray garde = Lire(QDir(petit).filePath("bilan.html"));
        const QStringList restes = QDir(petit).entryList(QDir::Files | QDir::Hidden);
        ::umount(QFile::encodeName(petit).constData());
        QCOMPARE(statut, 73);
        QVERIFY2(erreurs.contains("bilan.html" + Fin + ": écriture impossible (le disque est plein)"),
                 qPrintable(erreurs));
        QCOMPARE(garde, QByteArray("ancien"));
        QCOMPARE(restes.size(), 2); // no temporary file left behind
        QVERIFY(QFile::exists(d.filePath("bilan.csv")));
    }

    // The page for paper: A4 portrait, a section a page, a page per pupil (their marks,
    // series by view, the exercises played, the parts missed), under the title given.
    void pageImprimable()
    {
        QTemporaryDir dossier;
        EcrireJournal(dossier.path(), QDate(2026, 12, 1),
                      {LigneReponse("a1", 2, "dessus", "faux", 1, 4000, 0, 5, 7),
                       LigneReponse("a1", 2, "dessus", "bien", 2), Nommage("a1", "Zoé Martin", "10.00"),
                       LigneReponse("b1", 4, "", "bien", 1, 4000, 0, 4, 2, "retrouver-la-piece"),
                       Nommage("b1", "Jules Durand", "20.00", "retrouver-la-piece")});
        QFile liste(dossier.filePath("liste.csv"));
        QVERIFY(liste.open(QIODevice::WriteOnly));
        liste.write("Classe;Nom;Pr\xC3\xA9nom\n4B;Martin;Zo\xC3\xA9\n4B;Durand;Jules\n4B;Nouveau;Yanis\n");
        liste.close();
        int statut = 0;
        QByteArray sortie;
        const QString erreurs = QString::fromUtf8(
            Lancer(ToutesLesDates
                       + QStringList{"--titre", "4e B, <technologie>", "--classe", dossier.filePath("liste.csv"),
                                     "--html", "-", "--csv", dossier.filePath("b.csv"), dossier.path()},
                   statut, &sortie));
        QCOMPARE(statut, 0);
        const QString page = QString::fromUtf8(sortie);
        QVERIFY(page.contains("<title>4e B, &lt;technologie&gt;</title>"));
        QVERIFY(
            page.contains("<h1>4e B, &lt;technologie&gt;</h1>\n<p class=\"sous-titre\">Orthon — bilan de la classe"));
        for (const char* regle : {"@page{size:A4 portrait", "@media print", "section+section{break-before:page}",
                                  "tr,svg{break-inside:avoid}", "thead{display:table-header-group}"})
            QVERIFY2(page.contains(regle), regle);
        // A page each, in the order of the table, each headed by the title and the period.
        static const QRegularExpression fiche("<section class=\"fiche\" id=\"(eleve-\\d+)\">\n<p class=\"rappel\">"
                                              "4e B, &lt;technologie&gt; · Période du 01/01/2000 au 31/12/2099</p>\n"
                                              "<h2>([^<]*)</h2>");
        QStringList fiches;
        for (auto it = fiche.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            fiches << m.captured(2);
            QVERIFY(page.contains("<a href=\"#" + m.captured(1) + "\">" + m.captured(2) + "</a>"));
        }
        QCOMPARE(fiches, (QStringList{"Durand Jules", "Martin Zoé", "Nouveau Yanis"}));
        const QString zoe = page.section("<h2>Martin Zoé</h2>", 1).section("</section>", 0, 0);
        QVERIFY(zoe.contains("1 note(s), la dernière 10,00, la meilleure 10,00, la moyenne 10,00"));
        QVERIFY(zoe.contains("<h3>Par série et par vue</h3>") && zoe.contains("<tr><th>Série 2</th>"));
        QVERIFY(zoe.contains("<b>0" + Fin + "%</b> de 1\u00A0q.<small>0\u00A0sol., 4,0\u00A0s</small>"));
        QVERIFY(zoe.contains("<tr><td>Choisir la vue</td><td class=\"n\">1</td><td class=\"n\">0" + Fin
                             + "%</td><td class=\"n\">0</td><td class=\"n\">1</td></tr>"));
        QVERIFY(zoe.contains("<h3>Pièces manquées au premier essai</h3>") && zoe.contains("niveau 5, case 7"));
        QVERIFY(!zoe.contains("Retrouver la pièce"));
        const QString jules = page.section("<h2>Durand Jules</h2>", 1).section("</section>", 0, 0);
        QVERIFY(jules.contains("<tr><td>Retrouver la pièce</td><td class=\"n\">1</td><td class=\"n\">100" + Fin
                               + "%</td><td class=\"n\">0</td><td class=\"n\">1</td></tr>"));
        QVERIFY(jules.contains("<th>Sans vue</th>") && !jules.contains("Pièces manquées"));
        QVERIFY(
            page.section("<h2>Nouveau Yanis</h2>", 1).section("</section>", 0, 0).contains("Aucune note ni réponse"));
        QVERIFY2(!erreurs.contains("ignoré ("), qPrintable(erreurs));
    }

    // French typography in the page's text, the messages, the help and the manual: a
    // narrow no-break space before ; : ! ? and inside « », a no-break space after n°,
    // the typographic apostrophe in the page.
    void typographie()
    {
        QTemporaryDir dossier;
        Outils::FaireClasse(dossier.path(), 6, 3, QDate(2026, 12, 1));
        Copier("edite-a-la-main.sco", dossier.filePath("113026.sco"));
        QVERIFY(QFile::copy(dossier.filePath("113026.sco"), dossier.filePath("120126.sco~")));
        QFile liste(dossier.filePath("liste.txt"));
        QVERIFY(liste.open(QIODevice::WriteOnly));
        liste.write("Nom Prénom\nMartin Zoé\nNouveau Yanis\n");
        liste.close();
        int statut = 0;
        QByteArray sortie;
        const QString erreurs = QString::fromUtf8(
            Lancer(QStringList{"--du", "30/11/2026", "--au", "02/12/2026", "--classe", dossier.filePath("liste.txt"),
                               "--html", "-", "--csv", dossier.filePath("b.csv"), dossier.path()},
                   statut, &sortie));
        QCOMPARE(statut, 0);
        QString page = QString::fromUtf8(sortie);
        static const QRegularExpression style("<style>.*?</style>", QRegularExpression::DotMatchesEverythingOption);
        page.remove(style);
        const QString texte = SansBalises(page);
        QVERIFY(texte.contains("Laissé de côté") && texte.contains("aucune note") && texte.contains("n°\u00A0"));
        QByteArray aide;
        Lancer({"--help"}, statut, &aide);
        const QString manuel = QString::fromUtf8(Lire(ORTHON_SOURCE_DIR "/bilan/orthon-bilan.1"));
        static const QRegularExpression avant("[ \u00A0][;:!?»]|«[ \u00A0]|n°[ \u202F]\\d");
        for (const auto& [quoi, t] : {std::pair{"page", texte}, std::pair{"messages", erreurs},
                                      std::pair{"aide", QString::fromUtf8(aide)}, std::pair{"manuel", manuel}}) {
            const auto m = avant.match(t);
            QVERIFY2(
                !m.hasMatch(),
                qPrintable(
                    QStringLiteral("%1: «%2»").arg(quoi, t.mid(std::max<qsizetype>(0, m.capturedStart() - 30), 60))));
        }
        QVERIFY2(!texte.contains('\''), qPrintable(texte.mid(texte.indexOf('\'') - 30, 60)));
        QVERIFY(texte.contains(QStringLiteral("d’autres")));
    }
};

QTEST_GUILESS_MAIN(TestBilan)
#include "tst_bilan.moc"
