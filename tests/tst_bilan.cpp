// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The class summary: the day of a file from its name, the mark from its text, and a
// class folder of files written by the drill's own writer among damaged ones, a link,
// a pipe and a folder in a score file's place, read into the CSV and the HTML page;
// then the program itself, its outputs, its messages and its progress line.
#include "Bilan.h"
#include "FichierScores.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace Bilan;

namespace {

const QDate Aujourdhui(2026, 1, 5);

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

// The cells of the pupils' table, per row: name, records, last, best, mean.
QMap<QString, QStringList> Tableau(const QString& page)
{
    static const QRegularExpression ligne(
        "<tr><td>(.*?)</td><td class=\"n\">(\\d+)</td><td class=\"n\">(.*?)</td><td class=\"n\">(.*?)</td>"
        "<td class=\"n\">(.*?)</td><td><svg");
    QMap<QString, QStringList> lignes;
    for (auto it = ligne.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        lignes[m.captured(1)] = QStringList{m.captured(2), m.captured(3), m.captured(4), m.captured(5)};
    }
    return lignes;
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
        const Lecture lecture = LireDossiers({classe_, autre_}, Aujourdhui);
        const QString attendu = QStringLiteral("Nom;Date;Note\r\n"
                                               "\"Ana\";01/12/2025;10,00\r\n"
                                               "\"Durand\";02/12/2025;14,00\r\n"
                                               "\"Emma\";02/12/2025;9,50\r\n"
                                               "\"Jean \"\"Jo\"\" Dupont\";03/12/2025;11,00\r\n"
                                               "\"Jean \"\"\"\"Jo\"\"\"\"\";03/12/2025;9,00\r\n"
                                               "\"???\";04/12/2025;7,00\r\n"
                                               "\"Ã©lÃ¨ve\";04/12/2025;5,00\r\n"
                                               "\"Léa Martin\";31/12/2025;12,50\r\n"
                                               "\"Tom\";31/12/2025;8,00\r\n"
                                               "\"Tom\";31/12/2025;11,00\r\n"
                                               "\"léa  martin\";02/01/2026;15,00\r\n"
                                               "\"'=1+1\";02/01/2026;10,00\r\n"
                                               "\" LÉA MARTIN \";03/01/2026;9,00\r\n"
                                               "\"<b>Jo</b> & Cie\";03/01/2026;20,00\r\n");
        const QByteArray csv = Csv(lecture.records);
        QCOMPARE(Depuis1252(csv), attendu);
        QVERIFY(csv.contains("\"L\xE9"
                             "a Martin\"")); // one byte a letter, as in the score files
        QCOMPARE(lecture.fichiersLus, 8);
        QCOMPARE(lecture.lignesIgnorees, 2); // the cut record, the line without a comma
    }

    void dossierNommeDeuxFois()
    {
        const Lecture une = LireDossiers({classe_}, Aujourdhui);
        const Lecture deux = LireDossiers({classe_, classe_ + "/", racine_.filePath("./classe")}, Aujourdhui);
        QCOMPARE(deux.records.size(), une.records.size());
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
    }

    void fichiersEcartes()
    {
        QFETCH(QString, fichier);
        QFETCH(QString, raison);
        const Lecture lecture = LireDossiers({classe_}, Aujourdhui);
        const QStringList dits = lecture.avertissements.filter(QDir(classe_).filePath(fichier));
        QCOMPARE(dits.size(), 1);
        QVERIFY2(dits.first().contains(raison), qPrintable(dits.first()));
        QVERIFY(lecture.avertissements.filter("notes.txt").isEmpty());
    }

    void fichierBinaireSansRecord()
    {
        QTemporaryDir dossier;
        Copier("binaire.sco", dossier.filePath("120526.sco"));
        const Lecture lecture = LireDossiers({dossier.path()}, Aujourdhui);
        QCOMPARE(lecture.fichiersLus, 1);
        QVERIFY(lecture.lignesIgnorees > 0);
        QVERIFY(!Csv(lecture.records).isEmpty());
    }

    // The drill's own list keeps the last five records of a day; the summary keeps all.
    void tousLesRecordsDUnJour()
    {
        QTemporaryDir dossier;
        Copier("sept-records.sco", dossier.filePath("120526.sco"));
        const Lecture lecture = LireDossiers({dossier.path()}, Aujourdhui);
        QCOMPARE(lecture.records.size(), 7);
        QCOMPARE(lecture.records.first().nom, QStringLiteral("p1"));
        QCOMPARE(lecture.records.last().nom, QStringLiteral("p7"));
        QCOMPARE(Regrouper(lecture.records).size(), 7);
    }

    // A name is text: its "%1" or "%2" never takes the place of the values after it.
    void nomAvecPourcent()
    {
        QTemporaryDir dossier;
        Ajouter(dossier.path(), "120526.sco", "Zoé %1 %2", "14,00 /20");
        Ajouter(dossier.path(), "120626.sco", "Zoé %1 %2", "16,00 /20");
        const Lecture lecture = LireDossiers({dossier.path()}, Aujourdhui);
        const auto tableau = Tableau(QString::fromUtf8(Html(Regrouper(lecture.records), lecture, Aujourdhui)));
        QCOMPARE(tableau.value(QStringLiteral("Zoé %1 %2")), (QStringList{"2", "16,00", "16,00", "15,00"}));
    }

    void tableauDesEleves()
    {
        const Lecture lecture = LireDossiers({classe_, autre_}, Aujourdhui);
        const QList<Eleve> eleves = Regrouper(lecture.records);
        const QString page = QString::fromUtf8(Html(eleves, lecture, Aujourdhui));
        const auto tableau = Tableau(page);
        QCOMPARE(tableau.size(), eleves.size());
        QCOMPARE(tableau.size(), 11);
        // One pupil for three spellings; the latest spelling shown.
        QCOMPARE(tableau.value(QStringLiteral(" LÉA MARTIN ")), (QStringList{"3", "9,00", "15,00", "12,17"}));
        QCOMPARE(tableau.value("Tom"), (QStringList{"2", "11,00", "11,00", "9,50"}));
        QCOMPARE(tableau.value("&lt;b&gt;Jo&lt;/b&gt; &amp; Cie"), (QStringList{"1", "20,00", "20,00", "20,00"}));
        QVERIFY(!page.contains("<b>Jo"));
        QVERIFY(page.contains(QStringLiteral("<title>31/12/2025 : 12,50 /20</title>")));
        // Offline: nothing fetched from anywhere.
        QVERIFY(!page.contains("http:") && !page.contains("https:") && !page.contains(" src="));
        QVERIFY(page.contains(QStringLiteral("du 01/12/2025 au 03/01/2026")));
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
        const QString csv = Depuis1252(Csv({Record{nom, QDate(2026, 1, 2), "12,00 /20", 12.0}}));
        QCOMPARE(csv.split("\r\n").value(1), champ + ";02/01/2026;12,00");
    }

    // The program: both files written, the skipped ones told, a link at an output name
    // replaced and its target left alone, a missing folder told by the status.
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
        p.start(ORTHON_BILAN, {"--csv", csv, "--html", html, classe_, autre_});
        QVERIFY(p.waitForFinished(60000));
        const QString erreurs = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(erreurs.contains("121025.sco : ignoré (lien symbolique"), qPrintable(erreurs));
        QVERIFY(erreurs.contains(QStringLiteral("8 fichier(s) lus, 14 note(s), 11 élève(s)")));
        QVERIFY(!erreurs.contains("Lecture des fichiers"));
        QVERIFY(!QFileInfo(csv).isSymLink());
        QCOMPARE(Lire(cible), QByteArray("intact"));
        QVERIFY(Lire(csv).startsWith("Nom;Date;Note\r\n\"Ana\";01/12/2025;10,00\r\n"));
        QVERIFY(Lire(html).contains("<table>"));

        p.start(ORTHON_BILAN, {"--csv", csv, "--html", html, classe_, racine_.filePath("absent")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("absent : dossier introuvable"));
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
        QVERIFY(
            QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput()).startsWith("usage : orthon-bilan"));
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
        p.start(ORTHON_BILAN, {dossier.path()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("Lecture des fichiers des scores : 301 / 301"));
        QCOMPARE(Lire(sortie.filePath("bilan.csv")).count("\r\n"), 302);
        QVERIFY(QFile::exists(sortie.filePath("bilan.html")));
    }
};

QTEST_GUILESS_MAIN(TestBilan)
#include "tst_bilan.moc"
