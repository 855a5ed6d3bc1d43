// The printable workbook of the built-in catalogue: its pages and texts as poppler
// reads them, its answer key against the level tables and the drawings themselves,
// its pages really drawn, and the file written whole or not at all.
#include "CahierPdf.h"
#include "TablesNiveaux.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using namespace Dessins;

namespace {

// The output of a poppler tool (package poppler-utils), empty when it fails.
QString Poppler(const QString& outil, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(outil).isEmpty())
        qWarning("%s is missing: install poppler-utils", qPrintable(outil));
    QProcess processus;
    processus.start(outil, arguments);
    if (!processus.waitForFinished(60000) || processus.exitCode() != 0)
        return {};
    return QString::fromUtf8(processus.readAllStandardOutput());
}

QString TexteDePage(const QString& pdf, int page, bool miseEnPage = false)
{
    QStringList arguments{"-f", QString::number(page), "-l", QString::number(page)};
    if (miseEnPage)
        arguments << "-layout";
    return Poppler("pdftotext", arguments << pdf << "-");
}

} // namespace

class TestCahierPdf : public QObject {
    Q_OBJECT

    Calculs calculs_;
    QTemporaryDir dossier_;
    QString pdf_;

private slots:
    void initTestCase()
    {
        calculs_ = Calculer(LireDossier(ORTHON_SOURCE_DIR "/drawings/catalogue"));
        pdf_ = dossier_.filePath("cahier.pdf");
        std::ostringstream erreurs;
        QVERIFY2(EcrireCahierPdf(calculs_, 0, pdf_, erreurs), erreurs.str().c_str());
    }

    void pagesA4()
    {
        const QString info = Poppler("pdfinfo", {pdf_});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+20\\n")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)")),
                 qPrintable(info));
    }

    void couverture()
    {
        const QString texte = TexteDePage(pdf_, 1);
        for (const char* attendu :
             {"Cahier n° 0", "Mode d'emploi", "Imprimé le ", "Page 1 sur 20", "arêtes cachées", "axe d'un trou"})
            QVERIFY2(texte.contains(QString::fromUtf8(attendu)), attendu);
    }

    void pageDuNiveau_data()
    {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<int>("serie");
        QTest::newRow("1") << 1 << "Vue de face" << 1;
        QTest::newRow("2") << 2 << "Vue de dessus" << 1;
        QTest::newRow("3") << 3 << "Vue de droite" << 1;
        QTest::newRow("8") << 8 << "Vue de dessus" << 3;
        QTest::newRow("16") << 16 << "Vue de face" << 6;
        QTest::newRow("18") << 18 << "Vue de droite" << 6;
    }

    void pageDuNiveau()
    {
        QFETCH(int, niveau);
        QFETCH(QString, direction);
        QFETCH(int, serie);
        const QString texte = TexteDePage(pdf_, niveau + 1);
        QVERIFY2(texte.contains(QStringLiteral("Niveau %1 — %2").arg(niveau).arg(direction)), qPrintable(texte));
        QVERIFY(texte.contains(QStringLiteral("Série %1").arg(serie)));
        QVERIFY(texte.contains(QStringLiteral("Page %1 sur 20").arg(niveau + 1)));
        const QStringList mots = texte.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        for (int k = 0; k < 15; ++k) {
            QVERIFY2(mots.contains(QString(QChar('A' + k))), qPrintable(QString(QChar('A' + k))));
            QVERIFY2(mots.contains(QString::number(k + 1)), qPrintable(QString::number(k + 1)));
        }
    }

    // Every letter's number is the cell the drill counts right for the part printed
    // under that letter, and that cell's drawing is that part's view.
    void corrige()
    {
        const QString texte = TexteDePage(pdf_, 20, true);
        QVERIFY(texte.contains(QStringLiteral("Corrigé")));
        QVERIFY(texte.contains(QStringLiteral("Page 20 sur 20")));
        const QRegularExpression ligne("^\\s*(\\d+)\\s+de (face|dessus|droite)((\\s+\\d+){15})\\s*$",
                                       QRegularExpression::MultilineOption);
        QSet<int> niveauxLus;
        for (auto it = ligne.globalMatch(texte); it.hasNext();) {
            const auto m = it.next();
            const int niveau = m.captured(1).toInt();
            niveauxLus.insert(niveau);
            QCOMPARE(QStringLiteral("Vue de ") + m.captured(2),
                     QString::fromUtf8(
                         std::array{"Vue de face", "Vue de dessus", "Vue de droite"}[Niveaux::Direction(niveau) - 1]));
            const QStringList nombres = m.captured(3).split(' ', Qt::SkipEmptyParts);
            const auto pieces = PiecesDuCahier(0, niveau);
            const auto cellules = CellulesDuNiveau(calculs_, niveau);
            const int serie = (niveau - 1) / 3;
            for (int k = 0; k < 15; ++k) {
                const int numero = nombres[k].toInt();
                QCOMPARE(numero, Niveaux::VueAttenduePour(niveau, pieces[k]) + 1);
                const Trace& vue = calculs_.pieces[serie][pieces[k]].vues[Niveaux::Direction(niveau) - 1];
                for (int c = 0; c < 15; ++c)
                    QCOMPARE(cellules[c] && *cellules[c] == vue, c == numero - 1);
                QVERIFY2(numero != k + 1, "a letter's answer is its own rank");
            }
        }
        QCOMPARE(niveauxLus.size(), Niveaux::NombreNiveaux);
    }

    // Where two parts share a view, two letters share a number and the decoys' cells
    // answer no letter.
    void vuesPartagees_data()
    {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QList<int>>("doubles");
        QTest::addColumn<QList<int>>("absents");
        QTest::newRow("1") << 1 << QList<int>{2, 3} << QList<int>{4, 5};
        QTest::newRow("2") << 2 << QList<int>{2, 4} << QList<int>{10, 13};
        QTest::newRow("3") << 3 << QList<int>{3} << QList<int>{11};
        QTest::newRow("5") << 5 << QList<int>{2, 4} << QList<int>{3, 10};
        QTest::newRow("8") << 8 << QList<int>{2, 4} << QList<int>{10, 13};
        QTest::newRow("7") << 7 << QList<int>{} << QList<int>{};
        QTest::newRow("11") << 11 << QList<int>{} << QList<int>{};
    }

    void vuesPartagees()
    {
        QFETCH(int, niveau);
        QFETCH(QList<int>, doubles);
        QFETCH(QList<int>, absents);
        const QString texte = TexteDePage(pdf_, 20, true);
        const QRegularExpression ligne(QStringLiteral("^\\s*%1\\s+de \\w+((\\s+\\d+){15})\\s*$").arg(niveau),
                                       QRegularExpression::MultilineOption);
        const auto m = ligne.match(texte);
        QVERIFY(m.hasMatch());
        QMap<int, int> fois;
        for (const QString& n : m.captured(1).split(' ', Qt::SkipEmptyParts))
            ++fois[n.toInt()];
        for (int numero = 1; numero <= 15; ++numero)
            QCOMPARE(fois.value(numero), doubles.contains(numero) ? 2 : absents.contains(numero) ? 0 : 1);
    }

    void ordreDesPieces()
    {
        for (std::uint32_t numero : {0u, 1u, 7u, 2147483647u})
            for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau) {
                auto pieces = PiecesDuCahier(numero, niveau);
                QCOMPARE(pieces, PiecesDuCahier(numero, niveau));
                std::sort(pieces.begin(), pieces.end());
                for (int k = 0; k < 15; ++k)
                    QCOMPARE(pieces[k], k);
            }
        QVERIFY(PiecesDuCahier(0, 4) != PiecesDuCahier(1, 4));
        QVERIFY(PiecesDuCahier(0, 4) != PiecesDuCahier(0, 10));
    }

    // Each of the 15 views and 15 parts of a level's page is drawn: ink in every cell.
    void dessinsPeints()
    {
        const QString prefixe = dossier_.filePath("page");
        Poppler("pdftoppm", {"-r", "100", "-gray", "-png", "-f", "2", "-l", "2", pdf_, prefixe});
        const QImage page(prefixe + "-02.png");
        QVERIFY(!page.isNull());
        const double mm = page.width() / 210.0;
        auto encre = [&](double x, double y, double l, double h) {
            int n = 0;
            for (int py = int(y * mm); py < int((y + h) * mm); ++py)
                for (int px = int(x * mm); px < int((x + l) * mm); ++px)
                    n += qGray(page.pixel(px, py)) < 128;
            return n;
        };
        for (int k = 0; k < 15; ++k) {
            const double x = 15 + (k % 5) * 36.0 + 3;
            QVERIFY2(encre(x, 32 + (k / 5) * 45.0 + 7, 30, 26) > 20, qPrintable(QStringLiteral("pièce %1").arg(k)));
            QVERIFY2(encre(x, 177 + (k / 5) * 34.0 + 7, 30, 24) > 20, qPrintable(QStringLiteral("vue %1").arg(k + 1)));
        }
    }

    // A program without an application object, and without a display, still writes it.
    void sansApplicationNiEcran()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        p.setProcessEnvironment(env);
        const QString pdf = dossier_.filePath("sans-application.pdf");
        p.start(ORTHON_CAHIER_PDF, {pdf, "5"});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(TexteDePage(pdf, 1).contains(QStringLiteral("Cahier n° 5")));
    }

    void fichierEcritEntierOuPas()
    {
        std::ostringstream erreurs;
        QVERIFY(!EcrireCahierPdf(calculs_, 0, dossier_.filePath("absent/cahier.pdf"), erreurs));
        QVERIFY(erreurs.str().find("absent/cahier.pdf") != std::string::npos);
        QVERIFY(!EcrireCahierPdf(calculs_, 0, dossier_.path(), erreurs));

        // A link planted at the chosen name is replaced by the PDF, its target left alone.
        const QString cible = dossier_.filePath("autre.txt"), lien = dossier_.filePath("lien.pdf");
        QFile f(cible);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("intact");
        f.close();
        QVERIFY(QFile::link(cible, lien));
        QVERIFY(EcrireCahierPdf(calculs_, 3, lien, erreurs));
        QVERIFY(!QFileInfo(lien).isSymLink());
        QFile lu(cible);
        QVERIFY(lu.open(QIODevice::ReadOnly));
        QCOMPARE(lu.readAll(), QByteArray("intact"));
        QVERIFY(TexteDePage(lien, 1).contains(QStringLiteral("Cahier n° 3")));
        QCOMPARE(QDir(dossier_.path()).entryList(QDir::Hidden | QDir::Files).filter(".lien").size(), 0);
    }
};

QTEST_MAIN(TestCahierPdf)
#include "tst_cahier_pdf.moc"
