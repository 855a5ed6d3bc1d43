// The drawings: the view engine on small solids, the proof over the real catalogue
// and over broken ones, the catalogue's error messages, the files the generator writes.
#include "Catalogue.h"
#include "Generateur.h"
#include "Preuve.h"
#include "Vues.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using namespace Dessins;

namespace {

const QString DossierCatalogue = QStringLiteral(ORTHON_SOURCE_DIR "/drawings/catalogue");

// A one-part catalogue: the given solids as part 0 of series 1.
Piece PieceDe(const QString& solides)
{
    Catalogue catalogue;
    LireTexte("enveloppe 60 40 40\nserie 1\npiece 0\n" + solides.toStdString(), "essai.txt", catalogue);
    return catalogue.series[0][0];
}

bool ContientSegment(const std::vector<Segment>& segments, const Segment& cherche)
{
    return std::find(segments.begin(), segments.end(), cherche) != segments.end();
}

QByteArray Contenu(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDessins : public QObject {
    Q_OBJECT

    Catalogue catalogue_;
    Calculs calculs_;

private slots:
    void initTestCase()
    {
        catalogue_ = LireDossier(DossierCatalogue.toStdString());
        calculs_ = Calculer(catalogue_);
    }

    void vuesDePetitsSolides_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("largeur");
        QTest::addColumn<double>("hauteur");
        QTest::addColumn<int>("vus");
        QTest::addColumn<int>("caches");
        QTest::addColumn<int>("cerclesVus");
        QTest::addColumn<int>("cerclesCaches");
        QTest::addColumn<QList<double>>("segmentVu");   // one visible segment that must be there

        const QString boite = "+ boite 0 0 0  60 40 20";
        QTest::newRow("boîte de face") << boite << Face << 60.0 << 20.0 << 4 << 0 << 0 << 0 << QList<double>{0, 0, 60, 0};
        QTest::newRow("boîte de dessus") << boite << Dessus << 60.0 << 40.0 << 4 << 0 << 0 << 0 << QList<double>{0, 0, 0, 40};
        QTest::newRow("boîte de droite") << boite << Droite << 40.0 << 20.0 << 4 << 0 << 0 << 0 << QList<double>{0, 20, 40, 20};

        // Low at the front, high at the back: the step's edge is seen from the front
        // and from above; from the right it is a corner of the outline.
        const QString gradin = "+ boite 0 0 0  60 40 20\n+ boite 0 20 20  60 20 20";
        QTest::newRow("gradin de face: arête intérieure") << gradin << Face << 60.0 << 40.0 << 5 << 0 << 0 << 0 << QList<double>{0, 20, 60, 20};
        QTest::newRow("gradin de dessus: arête intérieure") << gradin << Dessus << 60.0 << 40.0 << 5 << 0 << 0 << 0 << QList<double>{0, 20, 60, 20};
        QTest::newRow("gradin de droite: profil en L") << gradin << Droite << 40.0 << 40.0 << 6 << 0 << 0 << 0 << QList<double>{20, 20, 20, 40};

        // The top view has the front at the bottom; the right view the front at the left.
        const QString coin = "+ boite 0 0 0  60 40 10\n+ boite 0 30 10  20 10 30";
        QTest::newRow("dessus: l'avant en bas") << coin << Dessus << 60.0 << 40.0 << 6 << 0 << 0 << 0 << QList<double>{0, 30, 20, 30};
        QTest::newRow("droite: l'avant à gauche") << coin << Droite << 40.0 << 40.0 << 6 << 0 << 0 << 0 << QList<double>{30, 10, 30, 40};
        QTest::newRow("face: la gauche à gauche") << coin << Face << 60.0 << 40.0 << 6 << 0 << 0 << 0 << QList<double>{20, 10, 20, 40};

        // A pocket open at the back: dashed from the front and from above, where its
        // mouth lies on the back edge of the outline and is not drawn twice.
        const QString pocheArriere = "+ boite 0 0 0  60 40 30\n- boite 20 20 10  20 20 10";
        QTest::newRow("poche arrière de face: tirets") << pocheArriere << Face << 60.0 << 30.0 << 4 << 4 << 0 << 0 << QList<double>{0, 0, 60, 0};
        QTest::newRow("poche arrière de dessus: tirets") << pocheArriere << Dessus << 60.0 << 40.0 << 4 << 3 << 0 << 0 << QList<double>{0, 40, 60, 40};
        // The same pocket open on the right: the view that faces it sees it whole.
        const QString pocheDroite = "+ boite 0 0 0  60 40 30\n- boite 40 10 10  20 20 10";
        QTest::newRow("poche à droite de droite: vue") << pocheDroite << Droite << 40.0 << 30.0 << 8 << 0 << 0 << 0 << QList<double>{10, 10, 30, 10};
        QTest::newRow("poche à droite de face: tirets") << pocheDroite << Face << 60.0 << 30.0 << 4 << 3 << 0 << 0 << QList<double>{0, 0, 60, 0};

        const QString trou = "+ boite 0 0 0  60 40 20\n- cylindre z 0 20  30,20 8";
        QTest::newRow("trou: cercle le long de l'axe") << trou << Dessus << 60.0 << 40.0 << 4 << 0 << 1 << 0 << QList<double>{0, 0, 60, 0};
        QTest::newRow("trou de face: deux tirets") << trou << Face << 60.0 << 20.0 << 4 << 2 << 0 << 0 << QList<double>{0, 0, 60, 0};
        QTest::newRow("trou de droite: deux tirets") << trou << Droite << 40.0 << 20.0 << 4 << 2 << 0 << 0 << QList<double>{0, 0, 40, 0};
    }

    void vuesDePetitsSolides()
    {
        QFETCH(QString, solides);
        QFETCH(int, direction);
        QFETCH(double, largeur);
        QFETCH(double, hauteur);
        QFETCH(int, vus);
        QFETCH(int, caches);
        QFETCH(int, cerclesVus);
        QFETCH(int, cerclesCaches);
        QFETCH(QList<double>, segmentVu);

        const Trace t = CalculerVue(PieceDe(solides), direction);
        QCOMPARE(t.largeur, largeur);
        QCOMPARE(t.hauteur, hauteur);
        QCOMPARE(int(t.vus.size()), vus);
        QCOMPARE(int(t.caches.size()), caches);
        QCOMPARE(int(t.arcsVus.size()), cerclesVus);
        QCOMPARE(int(t.arcsCaches.size()), cerclesCaches);
        QVERIFY(ContientSegment(t.vus, {segmentVu[0], segmentVu[1], segmentVu[2], segmentVu[3]}));
        for (const Arc& a : t.arcsVus)
            QCOMPARE(a.fin - a.debut, 6.283185);   // whole circles, not a seam's two halves
    }

    // The perspective shows what lies behind its faces dashed: a pocket cut from
    // behind or from below, which leaves the seen faces as those of a plain block,
    // is told from that block by its hidden edges, as its views are.
    void perspectiveAvecAretesCachees_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<bool>("vueCommeLeBloc"); // its visible edges are the plain block's
        QTest::newRow("poche par l'arrière") << "- boite 20 20 10  20 20 10" << true;
        QTest::newRow("poche par-dessous") << "- boite 20 10 0  20 20 10" << true;
        QTest::newRow("poche par-dessus") << "- boite 20 10 20  20 20 10" << false;
    }

    void perspectiveAvecAretesCachees()
    {
        QFETCH(QString, solides);
        QFETCH(bool, vueCommeLeBloc);
        const QString bloc = QStringLiteral("+ boite 0 0 0  60 40 30\n");
        const Perspective plein = CalculerPiece(PieceDe(bloc)).perspective;
        const Perspective poche = CalculerPiece(PieceDe(bloc + solides)).perspective;
        QCOMPARE(plein.aretesCachees.size(), size_t(3)); // the far corner's three edges
        QCOMPARE(poche.aretes.size() == plein.aretes.size(), vueCommeLeBloc);
        QVERIFY(poche.aretesCachees.size() > plein.aretesCachees.size());
    }

    // Two parts that differ only along the line of sight give the same drawing, and
    // the drawing does not depend on where the part stands in the envelope.
    void memeDessinLeLongDeLaVisee()
    {
        const Piece a = PieceDe("+ boite 0 0 0  60 40 20\n+ boite 0 20 20  60 20 20");
        const Piece b = PieceDe("+ boite 0 0 0  60 40 20\n+ boite 0 10 20  60 30 20");
        QCOMPARE(CalculerVue(a, Face), CalculerVue(b, Face));
        QVERIFY(CalculerVue(a, Dessus) != CalculerVue(b, Dessus));
        const Piece levee = PieceDe("+ boite 10 0 10  50 40 20\n+ boite 10 20 30  50 20 10");
        const Piece basse = PieceDe("+ boite 0 0 0  50 40 20\n+ boite 0 20 20  50 20 10");
        QCOMPARE(CalculerVue(levee, Droite), CalculerVue(basse, Droite));
    }

    void preuveDuCatalogue()
    {
        const std::vector<Defaut> defauts = Prouver(calculs_);
        for (const Defaut& d : defauts)
            qWarning("%s", d.message.c_str());
        QVERIFY(defauts.empty());
        for (int niveau = 1; niveau <= 18; ++niveau)
            for (const Trace* cellule : CellulesDuNiveau(calculs_, niveau)) {
                QVERIFY(cellule);
                QVERIFY(!cellule->vide());
            }
    }

    void cataloguesRefuses_data()
    {
        QTest::addColumn<int>("serie");        // 1..6, the part replaced; 0: a decoy replaced
        QTest::addColumn<int>("piece");        // part number, or the decoy's cell
        QTest::addColumn<int>("niveauLeurre");
        QTest::addColumn<QString>("solides");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("pieceNommee");
        QTest::addColumn<QList<int>>("cases");

        // Part 3 must show part 1's front view on level 1; a notch in its front breaks it.
        QTest::newRow("vue partagée cassée") << 1 << 3 << 0
            << "+ boite 0 0 0  60 40 20\n+ boite 0 10 20  60 30 20\n- boite 20 0 0  20 5 10" << 1 << 3 << QList<int>{1};
        // Part 6 of series 4 made the same as part 10: one drawing twice on each sheet.
        QTest::newRow("deux dessins égaux") << 4 << 6 << 0 << "reprend 10" << 10 << 10 << QList<int>{6, 10};
        // The decoy of level 1, cell 3 is part 0's front view: two cells answer part 0.
        QTest::newRow("leurre qui est une vue") << 0 << 3 << 1 << "+ boite 0 0 0  60 40 40" << 1 << 3 << QList<int>{0, 3};
    }

    void cataloguesRefuses()
    {
        QFETCH(int, serie);
        QFETCH(int, piece);
        QFETCH(int, niveauLeurre);
        QFETCH(QString, solides);
        QFETCH(int, niveau);
        QFETCH(int, pieceNommee);
        QFETCH(QList<int>, cases);

        Calculs calculs = calculs_;
        const int s = serie ? serie : (niveauLeurre - 1) / 3 + 1;
        Catalogue modification = catalogue_;
        const std::string entete = niveauLeurre ? "leurre " + std::to_string(niveauLeurre) + " " + std::to_string(piece)
                                                : "piece " + std::to_string(piece);
        modification.series[s - 1][piece].definie = serie == 0;   // the part is redefined
        modification.leurres.clear();
        LireTexte("serie " + std::to_string(s) + "\n" + entete + "\n" + solides.toStdString(), "essai.txt", modification);
        if (niveauLeurre)
            calculs.leurres[{niveauLeurre, piece}] = CalculerVue(modification.leurres.back().piece, Face);
        else
            calculs.pieces[s - 1][piece] = CalculerPiece(modification.series[s - 1][piece]);

        const std::vector<Defaut> defauts = Prouver(calculs);
        QVERIFY(!defauts.empty());
        bool trouve = false;
        for (const Defaut& d : defauts) {
            QVERIFY2(d.message.find("niveau " + std::to_string(d.niveau)) == 0, d.message.c_str());
            std::vector<int> attendues(cases.begin(), cases.end());
            trouve = trouve || (d.niveau == niveau && d.piece == pieceNommee && d.cases == attendues);
        }
        if (!trouve)
            for (const Defaut& d : defauts) qWarning("%s", d.message.c_str());
        QVERIFY(trouve);
    }

    void ligneMalformee_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("debutMessage");
        QTest::addColumn<QString>("attendu");

        const QString tete = "enveloppe 60 40 40\nserie 1\n";
        QTest::newRow("boîte incomplète") << tete + "piece 0\n+ boite 0 0 0  60 40\n" << "essai.txt:4: " << "DZ";
        QTest::newRow("millimètres non entiers") << tete + "piece 0\n# un commentaire\n+ boite 0 0 0  60 40 2.5\n"
                                               << "essai.txt:5: " << "nombre entier";
        QTest::newRow("prisme à deux points") << tete + "piece 0\n+ prisme y 0 40  0,0 60,0\n" << "essai.txt:4: " << "trois points";
        QTest::newRow("point sans virgule") << tete + "piece 0\n+ prisme y 0 40  0,0 60 0,20\n" << "essai.txt:4: " << "virgule";
        QTest::newRow("hors de l'enveloppe") << tete + "piece 0\n+ cylindre z 0 20  55,20 8\n" << "essai.txt:4: " << "hors de l'enveloppe";
        QTest::newRow("boîte au bout des entiers") << tete + "piece 0\n+ boite 2147483647 0 0  1 1 1\n" << "essai.txt:4: "
                                                   << "hors de l'enveloppe";
        QTest::newRow("cylindre au bout des entiers") << tete + "piece 0\n+ cylindre z 0 1  -2147483647,0 5\n"
                                                      << "essai.txt:4: " << "hors de l'enveloppe";
        QTest::newRow("enveloppe démesurée") << "enveloppe 60 40 2000000000\nserie 1\n" << "essai.txt:1: "
                                             << "10000";
        QTest::newRow("axe inconnu") << tete + "piece 0\n+ cylindre w 0 20  30,20 8\n" << "essai.txt:4: " << "axe x, y ou z";
        QTest::newRow("mot inconnu") << tete + "piece 0\n+ boite 0 0 0  60 40 20\ncube 1\n" << "essai.txt:5: " << "attendu enveloppe";
        QTest::newRow("pièce en double") << tete + "piece 0\n+ boite 0 0 0  6 4 2\npiece 0\n" << "essai.txt:5: " << "déjà définie";
        QTest::newRow("pièce avant la série") << "enveloppe 60 40 40\npiece 0\n" << "essai.txt:2: " << "serie N";
        QTest::newRow("reprise inconnue") << tete + "piece 1\nreprend 7\n" << "essai.txt:4: " << "déjà définie";
    }

    void ligneMalformee()
    {
        QFETCH(QString, texte);
        QFETCH(QString, debutMessage);
        QFETCH(QString, attendu);
        Catalogue catalogue;
        try {
            LireTexte(texte.toStdString(), "essai.txt", catalogue);
            QFAIL("catalogue accepté");
        } catch (const ErreurCatalogue& e) {
            const QString message = QString::fromStdString(e.what());
            QVERIFY2(message.startsWith(debutMessage), qPrintable(message));
            QVERIFY2(message.contains(attendu), qPrintable(message));
        }
    }

    void partieManquante()
    {
        Catalogue catalogue;
        LireTexte("enveloppe 60 40 40\nserie 1\npiece 0\n+ boite 0 0 0  6 4 2\n", "essai.txt", catalogue);
        QVERIFY_THROWS_EXCEPTION(ErreurCatalogue, VerifierComplet(catalogue));
    }

    // Two runs write the same bytes: 1-bit bitmaps of the right size, at both
    // resolutions, that Qt reads back.
    void fichiersEcritsEtDeterministes()
    {
        QTemporaryDir a, b;
        std::ostringstream erreurs;
        QCOMPARE(Generer({DossierCatalogue, a.filePath("images"), a.filePath("planches")}, erreurs), 0);
        QCOMPARE(Generer({DossierCatalogue, b.filePath("images"), b.filePath("planches")}, erreurs), 0);
        QCOMPARE(QString::fromStdString(erreurs.str()), QString());

        QStringList noms = QDir(a.filePath("images")).entryList({"*.bmp"}, QDir::Files);
        QCOMPARE(noms.size(), 18 + 6);   // 18 views sheets, 6 parts sheets
        for (const QString& nom : noms)
            for (const QString& sous : {QString("images"), QString("images/2x")}) {
                const QByteArray octets = Contenu(a.filePath(sous + "/" + nom));
                QCOMPARE(octets, Contenu(b.filePath(sous + "/" + nom)));
                QCOMPARE(octets.left(2), QByteArray("BM"));
                QCOMPARE(int(quint8(octets[28])) | int(quint8(octets[29])) << 8, 1);   // bits per pixel
                const QImage image(a.filePath(sous + "/" + nom));
                const int f = sous.endsWith("2x") ? 2 : 1;
                const QSize taille = nom.startsWith("vues") ? QSize(5 * 98, 3 * 105) : QSize(5 * 113, 3 * 121);
                QCOMPARE(image.size(), taille * f);
            }
        for (int s = 1; s <= 6; ++s) {
            const QString nom = QString("planches/planche%1.png").arg(s);
            QVERIFY(!QImage(a.filePath(nom)).isNull());
            QCOMPARE(Contenu(a.filePath(nom)), Contenu(b.filePath(nom)));
        }
    }

    void catalogueIllisibleRienEcrit()
    {
        QTemporaryDir d;
        QDir().mkpath(d.filePath("catalogue"));
        QFile f(d.filePath("catalogue/serie1.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("enveloppe 60 40 40\nserie 1\npiece 0\n+ boite 0 0 0 60 40\n");
        f.close();
        std::ostringstream erreurs;
        QCOMPARE(Generer({d.filePath("catalogue"), d.filePath("images"), {}}, erreurs), 1);
        QVERIFY2(erreurs.str().find("serie1.txt:4") != std::string::npos, erreurs.str().c_str());
        QVERIFY(!QDir(d.filePath("images")).exists());
    }
};

QTEST_GUILESS_MAIN(TestDessins)
#include "tst_dessins.moc"
