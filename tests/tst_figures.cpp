// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The figures every folder shares: the sheets the windows check are those the launcher
// puts in place, each direction keeps its words (titles, views file, journal, decoys)
// and its axes, and the levels cover every series in every direction once.
#include "Constantes.h"
#include "Feuilles.h"
#include "FichierVues.h"
#include "TablesNiveaux.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <set>
#include <utility>

class TestFigures : public QObject {
    Q_OBJECT

private slots:
    void feuillesDuLanceur();
    void taillesDesFeuilles_data();
    void taillesDesFeuilles();
    void directions_data();
    void directions();
    void niveaux();
};

// The launcher's list (app/orthon-lanceur.sh) and the build's are compared when the
// build is configured; the windows check the sheets named by the level tables.
void TestFigures::feuillesDuLanceur()
{
    QFile lanceur(QStringLiteral(ORTHON_SOURCE_DIR "/app/orthon-lanceur.sh"));
    QVERIFY(lanceur.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(lanceur.readAll());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\nplanches=\"([^\"]*)\"")).match(texte);
    QVERIFY2(m.hasMatch(), "no list planches=\"...\" in the launcher");
    QStringList duLanceur;
    for (const QString& nom : m.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        duLanceur << nom + QStringLiteral(".bmp");
    QStringList desFenetres = Feuilles::Noms();
    QCOMPARE(desFenetres.size(), Orthon::NombreNiveaux + Orthon::NombreSeries);
    QCOMPARE(QSet<QString>(desFenetres.begin(), desFenetres.end()).size(), desFenetres.size());
    duLanceur.sort();
    desFenetres.sort();
    QCOMPARE(desFenetres, duLanceur);
}

void TestFigures::taillesDesFeuilles_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QSize>("taille");
    QTest::newRow("views") << "vues11.bmp" << 1 << QSize(490, 315);
    QTest::newRow("views, 2x") << "vues36.bmp" << 2 << QSize(980, 630);
    QTest::newRow("parts") << "modeles1.bmp" << 1 << QSize(565, 363);
    QTest::newRow("parts, 2x") << "modeles6.bmp" << 2 << QSize(1130, 726);
}

// The sheets the generator draws (5 x 3 cells) are the size the windows expect.
void TestFigures::taillesDesFeuilles()
{
    QFETCH(QString, nom);
    QFETCH(int, ratio);
    QFETCH(QSize, taille);
    QCOMPARE(Feuilles::TailleAttendue(nom, ratio), taille);
    const QSize cellule = nom.startsWith(QLatin1String("vues"))
                              ? QSize(Orthon::LargeurCaseVues, Orthon::HauteurCaseVues)
                              : QSize(Orthon::LargeurCaseModeles, Orthon::HauteurCaseModeles);
    QCOMPARE(QSize(cellule.width() * Orthon::ColonnesGrille, cellule.height() * Orthon::LignesGrille) * ratio, taille);
}

void TestFigures::directions_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("mot");
    QTest::addColumn<QString>("envers");
    QTest::addColumn<int>("regard"); // 0 X, 1 Y, 2 Z
    QTest::newRow("face") << 1 << "FACE"
                          << "face"
                          << "vue de derrière" << 1;
    QTest::newRow("dessus") << 2 << "DESSUS"
                            << "dessus"
                            << "vue de dessous" << 2;
    QTest::newRow("droite") << 3 << "DROITE"
                            << "droite"
                            << "vue de gauche" << 0;
}

// The words a pupil reads and the files hold, one table for all, in the levels' order.
void TestFigures::directions()
{
    QFETCH(int, numero);
    QFETCH(QString, nom);
    QFETCH(QString, mot);
    QFETCH(QString, envers);
    QFETCH(int, regard);
    const Orthon::NomsDirection& n = Orthon::NomsDe(numero);
    QCOMPARE(static_cast<int>(n.direction), numero);
    QCOMPARE(QString::fromUtf8(n.nom), nom);
    QCOMPARE(QString::fromUtf8(n.mot), mot);
    QCOMPARE(QString::fromUtf8(n.envers), envers);
    QCOMPARE(n.regard, regard);
    QCOMPARE(&Orthon::NomsDuRegard(regard), &n);
    // The image's right, up and the axis looked along are the three axes.
    QCOMPARE((std::set<int>{n.droite, n.haut, n.regard}), (std::set<int>{0, 1, 2}));
    // The views file writes and reads the same word.
    QCOMPARE(QString::fromLatin1(MotDirection(numero)), mot);
    QCOMPARE(DirectionDuMot(mot.toStdString()), numero);
    // Every series asks it on its level of that rank: "VUE DE FACE" on levels 1, 4, ...
    for (int niveau = numero; niveau <= Orthon::NombreNiveaux; niveau += Orthon::NombreDirections) {
        QCOMPARE(Niveaux::Direction(niveau), numero);
        QCOMPARE(QString::fromStdString(Niveaux::NomVueDe(niveau)), nom);
    }
}

// Each level is one series in one direction, each pair once, its parts sheet that series'.
void TestFigures::niveaux()
{
    std::set<std::pair<int, int>> vus;
    for (int niveau = 1; niveau <= Orthon::NombreNiveaux; ++niveau) {
        const int serie = Niveaux::NumeroSerie(niveau);
        QVERIFY(serie >= 1 && serie <= Orthon::NombreSeries);
        QCOMPARE(Niveaux::SerieDe(niveau), std::to_string(serie));
        QCOMPARE(Niveaux::FichierModeles(niveau), "modeles" + std::to_string(serie) + ".bmp");
        QVERIFY(vus.insert({serie, Niveaux::Direction(niveau)}).second);
    }
    QCOMPARE(int(vus.size()), Orthon::NombreSeries * Orthon::NombreDirections);
    QCOMPARE(MotDirection(0), "");
    QCOMPARE(MotDirection(Orthon::NombreDirections + 1), "");
    QCOMPARE(DirectionDuMot("FACE"), 0);
}

QTEST_GUILESS_MAIN(TestFigures)
#include "tst_figures.moc"
