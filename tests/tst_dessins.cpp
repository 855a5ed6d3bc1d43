// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The drawings: the view engine on small solids, the proof over the real catalogue
// and over broken ones, the catalogue's error messages, the files the generator writes.
#include "Catalogue.h"
#include "Constantes.h"
#include "DossierDeTravail.h"
#include "EcritureFeuilles.h"
#include "EcritureVues.h"
#include "FichierVues.h"
#include "Generateur.h"
#include "Modeles3D.h"
#include "Parallele.h"
#include "Peinture.h"
#include "Preuve.h"
#include "TablesNiveaux.h"
#include "Vues.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

using namespace Dessins;
using Outils::Contenu;

Q_DECLARE_METATYPE(std::vector<Dessins::Segment>)
Q_DECLARE_METATYPE(std::vector<Dessins::Arc>)
Q_DECLARE_METATYPE(Dessins::Polyligne)
Q_DECLARE_METATYPE(std::vector<Dessins::Polyligne>)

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

double Longueur(const Segment& s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); }

// The lengths of a view's centre lines, sorted, and whether each is horizontal or
// vertical in the image.
QList<double> LongueursDesAxes(const Trace& t)
{
    QList<double> longueurs;
    for (const Segment& s : t.axes)
        longueurs << Longueur(s);
    std::sort(longueurs.begin(), longueurs.end());
    return longueurs;
}

constexpr double Pi = 3.14159265358979323846;

// Test curves, sampled into short segments as the removal gives its curves.
std::vector<Segment> Echantillons(const std::function<Point(double)>& courbe, int n)
{
    std::vector<Segment> segments;
    for (int i = 0; i < n; ++i) {
        const Point a = courbe(double(i) / n), b = courbe(double(i + 1) / n);
        segments.push_back({a.first, a.second, b.first, b.second});
    }
    return segments;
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
        QTest::addColumn<QList<double>>("segmentVu"); // one visible segment that must be there

        const QString boite = "+ boite 0 0 0  60 40 20";
        QTest::newRow("boîte de face") << boite << Face << 60.0 << 20.0 << 4 << 0 << 0 << 0
                                       << QList<double>{0, 0, 60, 0};
        QTest::newRow("boîte de dessus") << boite << Dessus << 60.0 << 40.0 << 4 << 0 << 0 << 0
                                         << QList<double>{0, 0, 0, 40};
        QTest::newRow("boîte de droite") << boite << Droite << 40.0 << 20.0 << 4 << 0 << 0 << 0
                                         << QList<double>{0, 20, 40, 20};

        // Low at the front, high at the back: the step's edge is seen from the front
        // and from above; from the right it is a corner of the outline.
        const QString gradin = "+ boite 0 0 0  60 40 20\n+ boite 0 20 20  60 20 20";
        QTest::newRow("gradin de face: arête intérieure")
            << gradin << Face << 60.0 << 40.0 << 5 << 0 << 0 << 0 << QList<double>{0, 20, 60, 20};
        QTest::newRow("gradin de dessus: arête intérieure")
            << gradin << Dessus << 60.0 << 40.0 << 5 << 0 << 0 << 0 << QList<double>{0, 20, 60, 20};
        QTest::newRow("gradin de droite: profil en L")
            << gradin << Droite << 40.0 << 40.0 << 6 << 0 << 0 << 0 << QList<double>{20, 20, 20, 40};

        // The top view has the front at the bottom; the right view the front at the left.
        const QString coin = "+ boite 0 0 0  60 40 10\n+ boite 0 30 10  20 10 30";
        QTest::newRow("dessus: l'avant en bas")
            << coin << Dessus << 60.0 << 40.0 << 6 << 0 << 0 << 0 << QList<double>{0, 30, 20, 30};
        QTest::newRow("droite: l'avant à gauche")
            << coin << Droite << 40.0 << 40.0 << 6 << 0 << 0 << 0 << QList<double>{30, 10, 30, 40};
        QTest::newRow("face: la gauche à gauche")
            << coin << Face << 60.0 << 40.0 << 6 << 0 << 0 << 0 << QList<double>{20, 10, 20, 40};

        // A pocket open at the back: dashed from the front and from above, where its
        // mouth lies on the back edge of the outline and is not drawn twice.
        const QString pocheArriere = "+ boite 0 0 0  60 40 30\n- boite 20 20 10  20 20 10";
        QTest::newRow("poche arrière de face: tirets")
            << pocheArriere << Face << 60.0 << 30.0 << 4 << 4 << 0 << 0 << QList<double>{0, 0, 60, 0};
        QTest::newRow("poche arrière de dessus: tirets")
            << pocheArriere << Dessus << 60.0 << 40.0 << 4 << 3 << 0 << 0 << QList<double>{0, 40, 60, 40};
        // The same pocket open on the right: the view that faces it sees it whole.
        const QString pocheDroite = "+ boite 0 0 0  60 40 30\n- boite 40 10 10  20 20 10";
        QTest::newRow("poche à droite de droite: vue")
            << pocheDroite << Droite << 40.0 << 30.0 << 8 << 0 << 0 << 0 << QList<double>{10, 10, 30, 10};
        QTest::newRow("poche à droite de face: tirets")
            << pocheDroite << Face << 60.0 << 30.0 << 4 << 3 << 0 << 0 << QList<double>{0, 0, 60, 0};

        const QString trou = "+ boite 0 0 0  60 40 20\n- cylindre z 0 20  30,20 8";
        QTest::newRow("trou: cercle le long de l'axe")
            << trou << Dessus << 60.0 << 40.0 << 4 << 0 << 1 << 0 << QList<double>{0, 0, 60, 0};
        QTest::newRow("trou de face: deux tirets")
            << trou << Face << 60.0 << 20.0 << 4 << 2 << 0 << 0 << QList<double>{0, 0, 60, 0};
        QTest::newRow("trou de droite: deux tirets")
            << trou << Droite << 40.0 << 20.0 << 4 << 2 << 0 << 0 << QList<double>{0, 0, 40, 0};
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
            QCOMPARE(a.fin - a.debut, 6.283185); // whole circles, not a seam's two halves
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

    // Centre lines: a hole or a boss seen end on has its two axes across it, seen
    // from the side the line of its axis; each runs 3 mm past the outline, and none
    // is drawn on an edge.
    void axes_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<double>>("longueurs"); // sorted
        QTest::addColumn<int>("horizontaux");

        const QString trou = "+ boite 0 0 0  60 40 20\n- cylindre z 0 20  30,20 8";
        QTest::newRow("trou vu en bout: deux axes") << trou << Dessus << QList<double>{22, 22} << 1;
        QTest::newRow("trou vu de face: un axe") << trou << Face << QList<double>{26} << 0;
        QTest::newRow("trou vu de droite: un axe") << trou << Droite << QList<double>{26} << 0;
        const QString bossage = "+ boite 0 0 0  60 40 15\n+ cylindre z 15 35  30,20 10";
        QTest::newRow("bossage vu en bout") << bossage << Dessus << QList<double>{26, 26} << 1;
        QTest::newRow("bossage de face") << bossage << Face << QList<double>{26} << 0;
        // Only the round half of a rounded end has its axes: across it, 3 mm past.
        const QString boutArrondi = "+ boite 0 0 0  40 40 20\n+ cylindre z 0 20  40,20 20";
        QTest::newRow("bout arrondi vu en bout") << boutArrondi << Dessus << QList<double>{26, 46} << 1;
        QTest::newRow("trou de côté vu en bout")
            << "+ boite 0 0 0  60 40 30\n- cylindre x 0 60  20,15 8" << Droite << QList<double>{22, 22} << 1;
        // A half-round groove: from the front its horizontal axis runs across the mouth,
        // the vertical one down through the half circle; from the right its axis lies on
        // the top edge, and the edge is drawn, not the axis.
        QTest::newRow("gorge de face") << "+ boite 0 0 0  60 40 30\n- cylindre y 0 40  30,30 10" << Face
                                       << QList<double>{16, 20} << 1;
        QTest::newRow("gorge de droite: axe sur l'arête")
            << "+ boite 0 0 0  60 40 30\n- cylindre y 0 40  30,30 10" << Droite << QList<double>{} << 0;
        QTest::newRow("boîte: aucun axe") << "+ boite 0 0 0  60 40 20" << Dessus << QList<double>{} << 0;
    }

    void axes()
    {
        QFETCH(QString, solides);
        QFETCH(int, direction);
        QFETCH(QList<double>, longueurs);
        QFETCH(int, horizontaux);

        const Trace t = CalculerVue(PieceDe(solides), direction);
        const QList<double> mesurees = LongueursDesAxes(t);
        QCOMPARE(mesurees.size(), longueurs.size());
        for (int i = 0; i < longueurs.size(); ++i)
            QVERIFY2(std::abs(mesurees[i] - longueurs[i]) < 1e-3, qPrintable(QString::number(mesurees[i])));
        int h = 0;
        for (const Segment& s : t.axes) {
            QVERIFY(s.y1 == s.y2 || s.x1 == s.x2); // along the image's axes
            h += s.y1 == s.y2;
        }
        QCOMPARE(h, horizontaux);
        if (t.axes.size() == 2) {
            // The two axes cross at the circle's centre, the middle of each for a whole circle.
            const Segment& a = t.axes[0].y1 == t.axes[0].y2 ? t.axes[0] : t.axes[1];
            const Segment& b = t.axes[0].y1 == t.axes[0].y2 ? t.axes[1] : t.axes[0];
            QVERIFY(b.x1 > a.x1 && b.x1 < a.x2 && a.y1 > b.y1 && a.y1 < b.y2);
        }
    }

    // A centre line is part of the drawing: the round top of a part seen from the
    // front is a plain rectangle but for its axis, and the proof tells them apart.
    void axeSeulDistingue()
    {
        const Trace arrondi = CalculerVue(PieceDe("+ boite 0 0 0  60 40 20\n+ cylindre x 0 60  20,20 20"), Face);
        const Trace bloc = CalculerVue(PieceDe("+ boite 0 0 0  60 40 40"), Face);
        QCOMPARE(arrondi.vus, bloc.vus);
        QVERIFY(arrondi != bloc);
        QVERIFY(Ecart(arrondi, bloc) >= EcartLisible);
    }

    // The perspective's centre lines go across the circles it shows in true shape,
    // the ends of holes and bosses along Y that face the pupil.
    void axesEnPerspective_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<int>("axes");
        QTest::newRow("trou de face") << "- cylindre y 0 40  30,15 8" << 2;
        QTest::newRow("trou borgne de face") << "- cylindre y 0 20  30,15 8" << 2;
        QTest::newRow("trou borgne par l'arrière") << "- cylindre y 20 40  30,15 8" << 0;
        QTest::newRow("trou vertical: ellipse") << "- cylindre z 0 30  30,20 8" << 0;
    }

    void axesEnPerspective()
    {
        QFETCH(QString, solides);
        QFETCH(int, axes);
        const Perspective v = CalculerPiece(PieceDe("+ boite 0 0 0  60 40 30\n" + solides)).perspective;
        QCOMPARE(int(v.axes.size()), axes);
    }

    // Dashes laid by length: a sampled curve is one line, and its dashes are all of
    // one length, its gaps too, from one end of the curve to the other.
    void tiretsReguliers_data()
    {
        QTest::addColumn<std::vector<Segment>>("segments");
        QTest::addColumn<std::vector<Arc>>("arcs");

        QTest::newRow("quart de cercle en 48 segments") << Echantillons(
            [](double t) {
                return Point{20 * std::cos(t * Pi / 2), 20 * std::sin(t * Pi / 2)};
            },
            48) << std::vector<Arc>{};
        QTest::newRow("sinusoïde en 100 segments") << Echantillons(
            [](double t) {
                return Point{60 * t, 5 * std::sin(t * 2 * Pi)};
            },
            100) << std::vector<Arc>{};
        QTest::newRow("segments inégaux bout à bout")
            << std::vector<Segment>{{0, 0, 1, 0.1}, {1, 0.1, 9, 0.5}, {9, 0.5, 10, 0.5}, {10, 0.5, 31, 1}}
            << std::vector<Arc>{};
        QTest::newRow("arc") << std::vector<Segment>{} << std::vector<Arc>{{0, 0, 15, 0.3, 2.5}};
        QTest::newRow("cercle entier") << std::vector<Segment>{} << std::vector<Arc>{{0, 0, 8, 0, 2 * Pi}};
        // The crossed holes of unequal sizes: the removal samples their intersection.
        const Trace croises = CalculerVue(
            PieceDe("+ boite 0 0 0  60 40 30\n- cylindre y 0 40  30,15 8\n- cylindre z 0 30  30,20 5"), Droite);
        QTest::newRow("trous croisés, vue de droite") << croises.caches << croises.arcsCaches;
    }

    void tiretsReguliers()
    {
        QFETCH(std::vector<Segment>, segments);
        QFETCH(std::vector<Arc>, arcs);

        // The line of the most pieces, all of them one chain.
        const std::vector<Polyligne> lignes = Chainer(segments, arcs, 0.1);
        QVERIFY(!lignes.empty());
        const Polyligne ligne = *std::max_element(lignes.begin(), lignes.end(),
                                                  [](const auto& a, const auto& b) { return a.size() < b.size(); });
        QVERIFY(ligne.size() > 2);
        if (segments.size() > 1 && arcs.empty() && lignes.size() == 1)
            QCOMPARE(ligne.size(), segments.size() + 1);

        const double tiret = 3, blanc = 0.75;
        const std::vector<Polyligne> tirets = Tirets(ligne, tiret, blanc);
        QVERIFY(tirets.size() >= 3);
        const double longueur = Longueur(tirets.front());
        for (const Polyligne& t : tirets)
            QVERIFY2(std::abs(Longueur(t) - longueur) < 1e-6, qPrintable(QString::number(Longueur(t))));
        QVERIFY(longueur > tiret * 0.75 && longueur < tiret * 1.25);
        // Gaps: what is left of the length, shared equally, in the ratio of the pattern.
        const bool fermee = std::hypot(ligne.front().first - ligne.back().first,
                                       ligne.front().second - ligne.back().second)
                            < 1e-9;
        const size_t n = tirets.size(), blancs = fermee ? n : n - 1;
        const double total = Longueur(ligne);
        QVERIFY(std::abs((total - n * longueur) / blancs - longueur * blanc / tiret) < 1e-6);
        // An open line begins and ends with a dash.
        QCOMPARE(tirets.front().front(), ligne.front());
        if (!fermee) {
            QVERIFY(std::abs(tirets.back().back().first - ligne.back().first) < 1e-9);
            QVERIFY(std::abs(tirets.back().back().second - ligne.back().second) < 1e-9);
        }
    }

    // Chain lines: long dashes of one length with a short one between, a long dash at
    // each end and, when their number is odd, in the middle; too short, continuous.
    void traitsMixtes_data()
    {
        QTest::addColumn<double>("longueur");
        QTest::addColumn<int>("longs");
        QTest::newRow("court: continu") << 12.0 << 1;
        QTest::newRow("axe d'un petit trou: deux longs") << 19.0 << 2;
        QTest::newRow("axe moyen: deux longs") << 60.0 << 2;
        QTest::newRow("axe plus long: trois longs") << 100.0 << 3;
        QTest::newRow("axe long") << 200.0 << 7;
    }

    void traitsMixtes()
    {
        QFETCH(double, longueur);
        QFETCH(int, longs);
        const Polyligne ligne{{0, 0}, {longueur, 0}};
        const std::vector<Polyligne> traits = TraitsMixtes(ligne, 24, 5, 2, 3);
        QCOMPARE(int(traits.size()), 2 * longs - 1);
        for (size_t i = 0; i < traits.size(); ++i) {
            QCOMPARE(Longueur(traits[i]), i % 2 ? 2.0 : Longueur(traits[0]));
            QVERIFY(i % 2 || Longueur(traits[i]) >= 5);
        }
        QCOMPARE(traits.front().front(), ligne.front());
        QVERIFY(std::abs(traits.back().back().first - longueur) < 1e-9);
    }

    // A visible line wins: a centre line or a hidden line on a visible edge, a hidden
    // circle on a visible one, is not drawn, however their coordinates came rounded
    // and whatever line or circle sorts between them (a vertical line elsewhere at an
    // angle a rounding apart, another circle about the same centre); beside it, it is.
    void visibleGagne_data()
    {
        QTest::addColumn<std::vector<Segment>>("vus");
        QTest::addColumn<std::vector<Segment>>("caches");
        QTest::addColumn<std::vector<Segment>>("axes");
        QTest::addColumn<std::vector<Arc>>("arcsVus");
        QTest::addColumn<std::vector<Arc>>("arcsCaches");
        QTest::addColumn<int>("caches2"); // hidden lines and arcs left
        QTest::addColumn<int>("axes2");   // centre lines left

        // x = 10 from y = 0 to 20, leaning a rounding either way; x = 5, upright.
        const Segment gauche{10, 0, 10 - 1e-8, 20}, droite{10, 0, 10 + 1e-8, 20}, autre{5, 0, 5, 20};
        const Segment aCote{10.5, 0, 10.5, 20};
        const double tour = 2 * Pi;
        QTest::newRow("axe sur une arête vue")
            << std::vector<Segment>{gauche, autre} << std::vector<Segment>{} << std::vector<Segment>{droite}
            << std::vector<Arc>{} << std::vector<Arc>{} << 0 << 0;
        QTest::newRow("axe à 0,5 mm d'une arête vue")
            << std::vector<Segment>{gauche, autre} << std::vector<Segment>{} << std::vector<Segment>{aCote}
            << std::vector<Arc>{} << std::vector<Arc>{} << 0 << 1;
        QTest::newRow("arête cachée sous une arête vue")
            << std::vector<Segment>{gauche, autre} << std::vector<Segment>{droite} << std::vector<Segment>{}
            << std::vector<Arc>{} << std::vector<Arc>{} << 0 << 0;
        QTest::newRow("cercle caché sous un cercle vu, un arc plus grand au même centre")
            << std::vector<Segment>{} << std::vector<Segment>{} << std::vector<Segment>{}
            << std::vector<Arc>{{35, 25, 5, 0, tour}, {35 + 5e-10, 25, 15, 0, Pi}}
            << std::vector<Arc>{{35 + 1e-9, 25, 5, 0, tour}} << 0 << 0;
        QTest::newRow("cercle caché dans un cercle vu plus grand")
            << std::vector<Segment>{} << std::vector<Segment>{} << std::vector<Segment>{}
            << std::vector<Arc>{{35, 25, 15, 0, tour}} << std::vector<Arc>{{35, 25, 5, 0, tour}} << 1 << 0;
    }

    void visibleGagne()
    {
        QFETCH(std::vector<Segment>, vus);
        QFETCH(std::vector<Segment>, caches);
        QFETCH(std::vector<Segment>, axes);
        QFETCH(std::vector<Arc>, arcsVus);
        QFETCH(std::vector<Arc>, arcsCaches);
        QFETCH(int, caches2);
        QFETCH(int, axes2);
        Trace t;
        t.vus = vus;
        t.caches = caches;
        t.axes = axes;
        t.arcsVus = arcsVus;
        t.arcsCaches = arcsCaches;
        const Trace n = Normaliser(t);
        QCOMPARE(int(n.caches.size() + n.arcsCaches.size()), caches2);
        QCOMPARE(int(n.axes.size()), axes2);
        QCOMPARE(n.vus.size() + n.arcsVus.size(), vus.size() + arcsVus.size());
    }

    // What the sheet shows apart between two drawings, at its scale (the built-in
    // catalogue's, 1.37 pixels a mm): a line that one has and the other not, along its
    // length; a line moved by less than a pixel, nothing; a visible line and the same
    // line hidden, the hidden one's gaps, 3 pixels each (2.2 mm), shorter on a line
    // under 7 mm.
    void margeALEcran_data()
    {
        QTest::addColumn<std::vector<Segment>>("vusA");
        QTest::addColumn<std::vector<Segment>>("cachesA");
        QTest::addColumn<std::vector<Segment>>("vusB");
        QTest::addColumn<std::vector<Segment>>("cachesB");
        QTest::addColumn<double>("bas"); // the margin lies in [bas, haut] mm
        QTest::addColumn<double>("haut");

        const std::vector<Segment> cadre{{0, 0, 40, 0}, {40, 0, 40, 40}, {40, 40, 0, 40}, {0, 40, 0, 0}};
        auto avec = [&](std::vector<Segment> v) {
            v.insert(v.begin(), cadre.begin(), cadre.end());
            return v;
        };
        const std::vector<Segment> rien;
        QTest::newRow("le même dessin") << cadre << rien << cadre << rien << 0.0 << 0.0;
        QTest::newRow("un trait de 10 mm en plus") << avec({{10, 20, 20, 20}}) << rien << cadre << rien << 9.0 << 10.0;
        QTest::newRow("un trait déplacé de 0,5 mm")
            << avec({{10, 20, 30, 20}}) << rien << avec({{10, 20.5, 30, 20.5}}) << rien << 0.0 << 0.1;
        QTest::newRow("un trait déplacé de 5 mm")
            << avec({{10, 20, 30, 20}}) << rien << avec({{10, 25, 30, 25}}) << rien << 15.0 << 20.0;
        QTest::newRow("un trait de 30 mm vu ou caché")
            << avec({{5, 20, 35, 20}}) << rien << cadre << std::vector<Segment>{{5, 20, 35, 20}} << 4.0 << 4.6;
        QTest::newRow("un trait de 10 mm vu ou caché")
            << avec({{10, 20, 20, 20}}) << rien << cadre << std::vector<Segment>{{10, 20, 20, 20}} << 2.1 << 2.3;
        QTest::newRow("un trait de 5 mm vu ou caché")
            << avec({{10, 20, 15, 20}}) << rien << cadre << std::vector<Segment>{{10, 20, 15, 20}} << 1.0 << 1.9;
    }

    void margeALEcran()
    {
        QFETCH(std::vector<Segment>, vusA);
        QFETCH(std::vector<Segment>, cachesA);
        QFETCH(std::vector<Segment>, vusB);
        QFETCH(std::vector<Segment>, cachesB);
        QFETCH(double, bas);
        QFETCH(double, haut);
        Trace a, b;
        a.vus = vusA, a.caches = cachesA, b.vus = vusB, b.caches = cachesB;
        a = Normaliser(a), b = Normaliser(b);
        const double echelle = EchelleVues(catalogue_.enveloppe);
        const double marge = MargeALEcran(a, b, echelle);
        QVERIFY2(marge >= bas && marge <= haut, qPrintable(QString::number(marge)));
        QCOMPARE(MargeALEcran(b, a, echelle), marge);
    }

    // One apparent weight for visible lines: a line as many pixels across, per unit
    // of its length, at every slope.
    void memeEpaisseurATouteInclinaison_data()
    {
        QTest::addColumn<double>("degres");
        for (double d : {0.0, 10.0, 30.0, 45.0, 60.0, 80.0, 90.0})
            QTest::newRow(qPrintable(QString("%1°").arg(d))) << d;
    }

    void memeEpaisseurATouteInclinaison()
    {
        QFETCH(double, degres);
        const double l = 80, a = degres * Pi / 180, trait = 2;
        Trace t;
        t.vus = {{0, 0, l * std::cos(a), l * std::sin(a)}};
        t = Normaliser(t);
        // Wherever the line falls between pixels, as the sheets' lines do.
        for (double decalage : {0.0, 0.1, 0.25, 0.4, 0.6, 0.75, 0.9}) {
            QImage image(120, 120, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            PeindreTrace(p, t, QRectF(decalage, 0.7 * decalage, 120, 120), 1.0, trait);
            p.end();
            int noirs = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    noirs += qGray(image.pixel(x, y)) < 128;
            // The square caps add a width's square; the rest is the line's width along its length.
            const double parUnite = (noirs - trait * trait) / l;
            QVERIFY2(std::abs(parUnite - trait) < 0.15, qPrintable(QString("%1 à %2").arg(parUnite).arg(decalage)));
        }
    }

    // However short, a hidden line has two dashes and a gap: the gap keeps its length
    // while the dashes are as long as it, the dashes shorten first.
    void tiretsDesLignesCourtes_data()
    {
        QTest::addColumn<double>("longueur");
        QTest::addColumn<int>("tirets");
        QTest::newRow("3 unités") << 3.0 << 2;
        QTest::newRow("6 unités") << 6.0 << 2;
        QTest::newRow("9 unités: tirets et blanc égaux") << 9.0 << 2;
        QTest::newRow("14 unités") << 14.0 << 2;
        QTest::newRow("26 unités") << 26.0 << 2;
        QTest::newRow("40 unités") << 40.0 << 3;
    }

    void tiretsDesLignesCourtes()
    {
        QFETCH(double, longueur);
        QFETCH(int, tirets);
        const double tiret = 12, blanc = 3;
        const Polyligne ligne{{0, 0}, {longueur, 0}};
        const std::vector<Polyligne> t = Tirets(ligne, tiret, blanc);
        QCOMPARE(int(t.size()), tirets);
        QCOMPARE(t.front().front(), ligne.front());
        QVERIFY(std::abs(t.back().back().first - longueur) < 1e-9);
        for (size_t i = 1; i < t.size(); ++i) {
            const double trou = t[i].front().first - t[i - 1].back().first;
            // A long line's pattern is stretched or shrunk a little to end on a dash.
            const double attendu = longueur < 2 * tiret + blanc ? std::min(blanc, longueur / 3) : 0.8 * blanc;
            QVERIFY2(trou >= attendu - 1e-9, qPrintable(QString::number(trou)));
            QVERIFY(Longueur(t[i]) >= trou - 1e-9);
        }
    }

    // A hidden piece shows a gap of its own: where its gap would fall on a line that
    // crosses it (another hidden line, a centre line), its dashes move along it, by
    // the least that clears the gap's middle by one and a half thin widths; a piece
    // too short for that keeps them, and says so.
    // In a perspective, a hidden line that runs within a pixel of a visible one is
    // left out there, lost in it. In pixels, visible lines 2 wide.
    void blancsHorsDesCroisements_data()
    {
        QTest::addColumn<Polyligne>("cachee");
        QTest::addColumn<std::vector<Polyligne>>("vues");
        QTest::addColumn<std::vector<Polyligne>>("autres"); // centre lines, then hidden lines
        QTest::addColumn<double>("milieu");                 // where a gap's middle lies, along the line; -1 none
        QTest::addColumn<bool>("propre");

        const Polyligne courte{{0, 0}, {14, 0}}, longue{{0, 0}, {60, 0}};
        const std::vector<Polyligne> rien;
        const std::vector<Polyligne> axeAuMilieu{{{7, -5}, {7, 5}}};
        QTest::newRow("sans croisement, le blanc au milieu") << courte << rien << rien << 7.0 << true;
        QTest::newRow("un axe au milieu : le blanc à côté") << courte << rien << axeAuMilieu << 8.5 << true;
        QTest::newRow("une cachée au milieu, en biais")
            << courte << rien << std::vector<Polyligne>{{{5, -5}, {9, 5}}} << 8.62 << true;
        QTest::newRow("trop courte pour le déplacer")
            << Polyligne{{0, 0}, {8, 0}} << rien << std::vector<Polyligne>{{{4, -5}, {4, 5}}} << 4.0 << false;
        // Four dashes and three gaps of 3.2: the first gap crossed, the second clear.
        QTest::newRow("longue, un blanc croisé sur trois")
            << longue << rien << std::vector<Polyligne>{{{13.5, -5}, {13.5, 5}}} << 30.0 << true;
        QTest::newRow("le long d'une vue à moins d'un pixel, ôtée là")
            << longue << std::vector<Polyligne>{{{20, 2}, {60, 2}}} << rien << -1.0 << true;
    }

    void blancsHorsDesCroisements()
    {
        QFETCH(Polyligne, cachee);
        QFETCH(std::vector<Polyligne>, vues);
        QFETCH(std::vector<Polyligne>, autres);
        QFETCH(double, milieu);
        QFETCH(bool, propre);
        // Centre lines given as axes; a row's lines past the first slanted one are hidden.
        std::vector<Polyligne> cachees{cachee}, axes;
        for (const Polyligne& a : autres)
            (a.front().first == a.back().first ? axes : cachees).push_back(a);
        const std::vector<LigneCachee> lignes = DecouperCachees(cachees, vues, 2, axes);
        const LigneCachee& l = lignes.front();
        QCOMPARE(l.blancPropre, propre);
        if (milieu < 0) {
            // What runs along the visible line is gone: the piece ends short of it.
            QCOMPARE(int(lignes.size() - (cachees.size() - 1)), 1);
            QVERIFY2(l.ligne.back().first <= 20 + 1e-9, qPrintable(QString::number(l.ligne.back().first)));
            return;
        }
        QCOMPARE(l.ligne, cachee);
        bool trouve = false;
        for (size_t i = 1; i < l.tirets.size(); ++i) {
            const double m = (l.tirets[i - 1].back().first + l.tirets[i].front().first) / 2;
            trouve = trouve || std::abs(m - milieu) < 0.05;
            // The gaps are as long as they were.
            QVERIFY(std::abs(l.tirets[i].front().first - l.tirets[i - 1].back().first
                             - (l.tirets[1].front().first - l.tirets[0].back().first))
                    < 1e-9);
        }
        QVERIFY2(
            trouve,
            qPrintable(
                QString("%1 tirets, le premier jusqu'à %2").arg(l.tirets.size()).arg(l.tirets.front().back().first)));
        // The line begins and ends with a dash.
        QCOMPARE(l.tirets.front().front(), cachee.front());
        QCOMPARE(l.tirets.back().back(), cachee.back());
    }

    // In a perspective a short hidden piece whose gap another line fills is dashed
    // smaller, down to dashes of 6 thin widths and gaps of 1.5, until a gap of its own
    // is clear; one too short for a gap of 1.5 thin widths is left out. A piece the
    // sheets' pattern suits keeps it.
    void tiretsReduitsEnPerspective_data()
    {
        QTest::addColumn<Polyligne>("cachee");
        QTest::addColumn<std::vector<Polyligne>>("autres"); // hidden lines across it
        QTest::addColumn<bool>("reduite");                  // its dashes smaller than the sheets'
        QTest::addColumn<bool>("omise");
        const std::vector<Polyligne> rien;
        QTest::newRow("courte, un blanc à elle") << Polyligne{{0, 0}, {14, 0}} << rien << false << false;
        QTest::newRow("courte, croisée au milieu")
            << Polyligne{{0, 0}, {8, 0}} << std::vector<Polyligne>{{{4, -5}, {4, 5}}} << true << false;
        QTest::newRow("croisée en ses deux tiers")
            << Polyligne{{0, 0}, {9, 0}} << std::vector<Polyligne>{{{3, -5}, {3, 5}}, {{6, -5}, {6, 5}}} << true
            << false;
        QTest::newRow("4 pixels, sans place pour un blanc") << Polyligne{{0, 0}, {4, 0}} << rien << false << true;
    }

    void tiretsReduitsEnPerspective()
    {
        QFETCH(Polyligne, cachee);
        QFETCH(std::vector<Polyligne>, autres);
        QFETCH(bool, reduite);
        QFETCH(bool, omise);
        std::vector<Polyligne> cachees{cachee};
        cachees.insert(cachees.end(), autres.begin(), autres.end());
        const LigneCachee l = DecouperCacheesEnPerspective(cachees, {}, 2).front();
        const LigneCachee feuille = DecouperCachees(cachees, {}, 2).front();
        QCOMPARE(l.ligne, cachee);
        if (omise) {
            QCOMPARE(l.echelle, 0.0);
            QVERIFY(l.tirets.empty());
            return;
        }
        QVERIFY(l.blancPropre);
        QCOMPARE(l.echelle < 1, reduite);
        if (!reduite) {
            QCOMPARE(l.tirets, feuille.tirets);
            return;
        }
        QVERIFY(!feuille.blancPropre);
        QVERIFY(l.echelle >= 0.5);
        // A gap of 1.5 pixels at least whose middle lies half its length (1.5 pixels
        // at most) from every crossing.
        bool libre = false;
        for (size_t i = 1; i < l.tirets.size(); ++i) {
            const double a = l.tirets[i - 1].back().first, b = l.tirets[i].front().first;
            libre = libre || (b - a >= 1.5 - 1e-9 && std::all_of(autres.begin(), autres.end(), [&](const Polyligne& o) {
                                  return std::abs(o.front().first - (a + b) / 2) >= std::min((b - a) / 2, 1.5) - 1e-9;
                              }));
        }
        QVERIFY(libre);
        QCOMPARE(l.tirets.front().front(), cachee.front());
        QCOMPARE(l.tirets.back().back(), cachee.back());
    }

    // A hidden line crossed by visible lines is dashed piece by piece: each piece
    // between two crossings keeps two dashes at least, and no dash runs under a
    // visible line.
    void cacheesCoupeesParLesVues_data()
    {
        QTest::addColumn<Polyligne>("cachee");
        QTest::addColumn<std::vector<Polyligne>>("vues");
        QTest::addColumn<int>("morceaux");
        const Polyligne droite{{0, 0}, {60, 0}};
        QTest::newRow("aucune vue en travers") << droite << std::vector<Polyligne>{{{0, 10}, {60, 10}}} << 1;
        QTest::newRow("une vue au milieu") << droite << std::vector<Polyligne>{{{30, -10}, {30, 10}}} << 2;
        QTest::newRow("deux vues, un morceau court entre elles")
            << droite << std::vector<Polyligne>{{{20, -10}, {20, 10}}, {{28, -10}, {28, 10}}} << 3;
        QTest::newRow("une vue en biais") << droite << std::vector<Polyligne>{{{20, -10}, {40, 10}}} << 2;
        QTest::newRow("une vue qui finit sur la ligne") << droite << std::vector<Polyligne>{{{45, 0}, {45, 10}}} << 2;
        QTest::newRow("une vue qui touche son bout") << droite << std::vector<Polyligne>{{{60, -10}, {60, 10}}} << 1;
        Polyligne cercle;
        for (int i = 0; i <= 64; ++i)
            cercle.push_back({20 * std::cos(i * Pi / 32), 20 * std::sin(i * Pi / 32)});
        cercle.back() = cercle.front();
        QTest::newRow("cercle coupé une fois") << cercle << std::vector<Polyligne>{{{10, 0}, {30, 0}}} << 1;
        QTest::newRow("cercle coupé deux fois") << cercle << std::vector<Polyligne>{{{-30, 0}, {30, 0}}} << 2;
    }

    void cacheesCoupeesParLesVues()
    {
        QFETCH(Polyligne, cachee);
        QFETCH(std::vector<Polyligne>, vues);
        QFETCH(int, morceaux);
        const double trait = 2;
        const std::vector<LigneCachee> lignes = DecouperCachees({cachee}, vues, trait);
        QCOMPARE(int(lignes.size()), morceaux);
        for (const LigneCachee& l : lignes) {
            QVERIFY(l.tirets.size() >= 2);
            for (const Polyligne& tiret : l.tirets)
                for (const Polyligne& vue : vues)
                    for (size_t i = 1; i < vue.size(); ++i)
                        for (const Point& q : tiret) {
                            const Segment s{vue[i - 1].first, vue[i - 1].second, vue[i].first, vue[i].second};
                            const double vx = s.x2 - s.x1, vy = s.y2 - s.y1;
                            const double u = std::clamp(
                                ((q.first - s.x1) * vx + (q.second - s.y1) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
                            const double d = std::hypot(q.first - s.x1 - u * vx, q.second - s.y1 - u * vy);
                            QVERIFY2(d >= trait / 2 - 1e-6 || std::abs(s.y1 - s.y2) < 1e-9,
                                     qPrintable(QString("%1, %2").arg(q.first).arg(q.second)));
                        }
        }
    }

    // A thin line at 45 degrees stays one pixel wide: one black pixel a row, wherever
    // the line falls.
    void diagonaleFineDUnPixel()
    {
        Trace t;
        t.vus = {{0, 0, 60, 0}};
        t.caches = {{0, 10, 40, 50}};
        t = Normaliser(t);
        for (double decalage : {0.0, 0.1, 0.25, 0.4, 0.6, 0.75, 0.9}) {
            QImage image(100, 100, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            PeindreTrace(p, t, QRectF(decalage, 0.7 * decalage, 100, 100), 1.0, 2);
            p.end();
            int rangees = 0;
            for (int y = 0; y < image.height(); ++y) {
                int noirs = 0;
                for (int x = 0; x < image.width(); ++x)
                    noirs += qGray(image.pixel(x, y)) < 128;
                if (noirs > 0 && noirs < 30) { // rows of the diagonal alone
                    ++rangees;
                    QVERIFY2(noirs == 1,
                             qPrintable(QString("rangée %1 : %2 pixels à %3").arg(y).arg(noirs).arg(decalage)));
                }
            }
            QVERIFY(rangees > 20);
        }
    }

    // How far apart two drawings are, in millimetres, the drawings centred.
    void ecartEntreDessins_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("ecart");

        const QString bloc = "+ boite 0 0 0  60 40 30\n";
        QTest::newRow("même dessin") << bloc << bloc << Face << 0.0;
        QTest::newRow("trous de 16 et 20 mm")
            << bloc + "- cylindre z 0 30  30,20 8" << bloc + "- cylindre z 0 30  30,20 10" << Dessus << 2.0;
        QTest::newRow("gradin 5 mm plus haut")
            << bloc + "- boite 0 0 20  60 20 10" << bloc + "- boite 0 0 25  60 20 5" << Face << 5.0;
        // A line type that only one drawing has: as far apart as its lines are long.
        QTest::newRow("arête vue ou cachée")
            << bloc + "- boite 0 0 20  60 10 10" << bloc + "- boite 0 15 20  60 10 10" << Face << 60.0;
        QTest::newRow("bout de trait caché de 4 mm") << bloc << bloc + "- boite 29 30 0  2 10 1" << Face << 4.0;
        // Centred in their cells: a block 10 mm taller is 5 mm off at top and bottom.
        QTest::newRow("plus haut de 10 mm") << bloc << "+ boite 0 0 0  60 40 40" << Face << 5.0;
    }

    void ecartEntreDessins()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, direction);
        QFETCH(double, ecart);
        const double mesure = Ecart(CalculerVue(PieceDe(a), direction), CalculerVue(PieceDe(b), direction));
        QVERIFY2(std::abs(mesure - ecart) < 0.11, qPrintable(QString::number(mesure)));
    }

    // A pupil's typical errors on a view, which the proof counts among a question's
    // candidates: the part's view beside another part's.
    void erreursTypiques_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("typique");
        const QString bloc = "+ boite 0 0 0  60 40 30\n";
        const QString entaille = bloc + "- boite 0 0 20  20 40 10";
        QTest::newRow("dans un miroir") << entaille << bloc + "- boite 40 0 20  20 40 10" << true;
        QTest::newRow("à l'envers") << entaille << bloc + "- boite 0 0 0  20 40 10" << true;
        QTest::newRow("arête cachée dessinée vue")
            << bloc + "- boite 0 30 20  60 10 10" << bloc + "- boite 0 0 20  60 10 10" << true;
        QTest::newRow("arête cachée oubliée") << bloc + "- boite 20 30 20  20 10 10" << bloc << true;
        QTest::newRow("trou déplacé") << bloc + "- cylindre y 0 40  20,15 5" << bloc + "- cylindre y 0 40  40,15 5"
                                      << true;
        QTest::newRow("une autre pièce") << bloc << "+ prisme y 0 40  0,0 60,0 60,30 0,10" << false;
        QTest::newRow("la même vue") << entaille << entaille << false;
    }

    void erreursTypiques()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, typique);
        QCOMPARE(ErreurTypique(CalculerVue(PieceDe(a), Face), CalculerVue(PieceDe(b), Face)), typique);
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
                QVERIFY(!cellule->EstVide());
            }
    }

    // Work spread over threads: every index run once, and of the works that throw,
    // the first by index is the one told, whichever thread met it first.
    void enFils_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("echecs");
        QTest::addColumn<int>("tenu");
        QTest::newRow("aucun") << 0 << QList<int>{} << -1;
        QTest::newRow("un") << 1 << QList<int>{} << -1;
        QTest::newRow("beaucoup") << 500 << QList<int>{} << -1;
        QTest::newRow("deux échecs") << 200 << QList<int>{170, 3, 90} << 3;
        QTest::newRow("le dernier") << 64 << QList<int>{63} << 63;
    }

    void enFils()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, echecs);
        QFETCH(int, tenu);
        std::vector<std::atomic<int>> fois(static_cast<size_t>(n));
        int attrape = -1;
        try {
            EnFils(n, [&](int i) {
                ++fois[size_t(i)];
                if (echecs.contains(i))
                    throw std::runtime_error(std::to_string(i));
            });
        } catch (const std::runtime_error& e) {
            attrape = std::stoi(e.what());
        }
        QCOMPARE(attrape, tenu);
        for (int i = 0; i < n; ++i)
            QCOMPARE(fois[size_t(i)].load(), 1);
    }

    // The proof checks its levels and series side by side: its faults come in the
    // order of a check made in one go, the levels in order and then the series, and
    // alike from run to run. Here part 2 of three series is drawn as their part 1, so
    // that each of their levels has two equal cells.
    void preuveDansLOrdre_data()
    {
        QTest::addColumn<QList<int>>("series");
        QTest::addColumn<QList<bool>>("prouvees");
        QTest::newRow("toutes prouvées") << QList<int>{0, 2, 5} << QList<bool>{true, true, true, true, true, true};
        QTest::newRow("deux sur trois prouvées")
            << QList<int>{1, 3, 4} << QList<bool>{false, true, false, true, false, false};
    }

    void preuveDansLOrdre()
    {
        QFETCH(QList<int>, series);
        QFETCH(QList<bool>, prouvees);
        Calculs calculs = calculs_;
        for (int s : series)
            calculs.pieces[s][1] = calculs.pieces[s][0];
        std::array<bool, Orthon::NombreSeries> quelles{};
        std::copy(prouvees.begin(), prouvees.end(), quelles.begin());
        const std::vector<Defaut> defauts = Prouver(calculs, quelles);
        std::set<int> niveaux;
        int dernier = 0;
        bool desSeries = false;
        for (const Defaut& d : defauts) {
            const bool deNiveau = d.message.rfind("niveau ", 0) == 0;
            QVERIFY2(!deNiveau || !desSeries, d.message.c_str()); // the series' faults last
            desSeries = desSeries || !deNiveau;
            if (deNiveau) {
                QVERIFY2(d.niveau >= dernier, d.message.c_str());
                dernier = d.niveau;
                niveaux.insert(d.niveau);
            }
            QVERIFY2(quelles[size_t((d.niveau - 1) / Orthon::NombreDirections)], d.message.c_str());
        }
        // Every level of a changed series that is proved has its fault.
        for (int s : series)
            for (int n = 1; n <= Orthon::NombreDirections; ++n)
                QCOMPARE(niveaux.count(s * Orthon::NombreDirections + n), size_t(quelles[size_t(s)]));
        for (int essai = 0; essai < 3; ++essai) {
            const std::vector<Defaut> encore = Prouver(calculs, quelles);
            QCOMPARE(encore.size(), defauts.size());
            for (size_t i = 0; i < defauts.size(); ++i)
                QCOMPARE(QString::fromStdString(encore[i].message), QString::fromStdString(defauts[i].message));
        }
    }

    // The built-in sheets hold, on every level, at least 6 parts whose view lies on
    // the 2.5 mm grid, to be drawn on squared paper.
    void vuesSurLaGrille()
    {
        for (int niveau = 1; niveau <= 18; ++niveau) {
            int n = 0;
            for (const PieceCalculee& piece : calculs_.pieces[(niveau - 1) / 3])
                n += SurLaGrille(piece.vues[(niveau - 1) % 3]);
            QVERIFY2(n >= 6, qPrintable(QString("niveau %1 : %2 pièces").arg(niveau).arg(n)));
        }
        Trace t;
        t.vus = {{0, 0, 60, 0}};
        t.arcsCaches = {{30, 10, 5, 0, 2 * Pi}};
        QVERIFY(SurLaGrille(Normaliser(t)));
        t.arcsCaches = {{30, 10, 6, 0, 2 * Pi}};
        QVERIFY(!SurLaGrille(Normaliser(t)));
    }

    void cataloguesRefuses_data()
    {
        QTest::addColumn<int>("serie"); // 1..6, the part replaced; 0: a decoy replaced
        QTest::addColumn<int>("piece"); // part number, or the decoy's cell
        QTest::addColumn<int>("niveauLeurre");
        QTest::addColumn<QString>("solides");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<int>("pieceNommee");
        QTest::addColumn<QList<int>>("cases");

        // Part 3 must show part 1's front view on level 1; a notch in its front breaks it.
        QTest::newRow("vue partagée cassée")
            << 1 << 3 << 0 << "+ boite 0 0 0  60 40 20\n+ boite 0 10 20  60 30 20\n- boite 20 0 0  20 5 10" << 1 << 3
            << QList<int>{1};
        // Part 6 of series 4 made the same as part 10: one drawing twice on each sheet.
        QTest::newRow("deux dessins égaux") << 4 << 6 << 0 << "reprend 10" << 10 << 10 << QList<int>{6, 10};
        // The decoy of level 1, cell 3 is part 0's front view: two cells answer part 0.
        QTest::newRow("leurre qui est une vue")
            << 0 << 3 << 1 << "+ boite 0 0 0  60 40 40" << 1 << 3 << QList<int>{0, 3};
        // Part 5 of series 5 made part 0 with its hole 2 mm to the right: from above,
        // two circles 2 mm apart decide between cells 0 and 5.
        QTest::newRow("deux cases à 2 mm")
            << 5 << 5 << 0 << "+ boite 0 0 0  60 40 20\n- cylindre z 0 20  32,20 8" << 14 << 5 << QList<int>{0, 5};
        // A decoy 2 mm from the view it stands beside: the step of part 1 lowered by 2 mm.
        QTest::newRow("leurre à 2 mm") << 0 << 3 << 1 << "+ boite 0 0 0  60 40 18\n+ boite 0 10 18  60 30 22" << 1 << 3
                                       << QList<int>{1, 3};
        // Series 1 has no hidden line: a decoy with one (a notch at the back, under the
        // step) would be told apart at a glance.
        QTest::newRow("leurre seul en traits cachés")
            << 0 << 3 << 1 << "+ boite 0 0 0  60 40 20\n+ boite 0 10 20  60 30 20\n- boite 20 30 0  20 10 10" << 1 << 3
            << QList<int>{3};
        // A pocket open at the back only: in the perspective it is dashed, touching no
        // visible edge, and the drawing does not fix how deep it lies. The cell it
        // decides against is the nearest one.
        QTest::newRow("poche dont la perspective ne fixe pas la profondeur")
            << 4 << 0 << 0 << "+ boite 0 0 0  60 40 30\n- boite 20 20 10  20 20 10" << 10 << 0 << QList<int>{0, 1};
        // Reading rules. The top face's edge and a step 1 mm under it: one heavy line.
        QTest::newRow("deux traits à 1 mm")
            << 2 << 6 << 0 << "+ boite 0 0 0  60 40 30\n- boite 0 0 29  60 20 1" << 4 << 6 << QList<int>{6};
        QTest::newRow("un trou à 1 mm d'une arête")
            << 5 << 5 << 0 << "+ boite 0 0 0  60 40 20\n- cylindre z 0 20  30,9 8" << 14 << 5 << QList<int>{5};
        // Part 6 made part 0 with a pocket of 2 x 1 mm at the back, under it: from the
        // front the two differ by a hidden stub of 4 mm.
        QTest::newRow("deux cases qui diffèrent d'un bout de trait caché")
            << 2 << 6 << 0 << "reprend 0\n- boite 5 30 0  2 10 1" << 4 << 6 << QList<int>{0, 6};
        // A cut above the part, where there is nothing to remove; a pocket lying in
        // what a chamfer cut later removes: drawn, neither can be read.
        QTest::newRow("un solide qui ne change rien")
            << 5 << 5 << 0 << "+ boite 0 0 0  60 40 20\n- cylindre z 0 20  30,20 8\n- boite 0 0 30  10 10 5" << 13 << 5
            << QList<int>{5};
        QTest::newRow("une poche dans un chanfrein")
            << 6 << 5 << 0 << "+ boite 0 0 0  60 40 30\n- boite 0 0 25  10 10 5\n- prisme y 0 40  0,15 0,30 15,30" << 16
            << 5 << QList<int>{5};
        QTest::newRow("poche par-dessous, vue de droite")
            << 4 << 0 << 0 << "+ boite 0 0 0  60 40 30\n- boite 15 10 0  30 20 15" << 12 << 0 << QList<int>{0, 2};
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
        modification.series[s - 1][piece].definie = serie == 0; // the part is redefined
        modification.leurres.clear();
        LireTexte("serie " + std::to_string(s) + "\n" + entete + "\n" + solides.toStdString(), "essai.txt",
                  modification);
        if (niveauLeurre)
            calculs.leurres[{niveauLeurre, piece}] = CalculerVue(modification.leurres.back().piece, Face);
        else
            calculs.pieces[s - 1][piece] = CalculerPiece(modification.series[s - 1][piece]);

        const std::vector<Defaut> defauts = Prouver(calculs);
        QVERIFY(!defauts.empty());
        bool trouve = false;
        for (const Defaut& d : defauts) {
            // A level's fault names the level; a fault of a whole series, the series.
            QVERIFY2(d.message.find("niveau " + std::to_string(d.niveau)) == 0
                         || d.message.find("série " + std::to_string((d.niveau - 1) / 3 + 1)) == 0,
                     d.message.c_str());
            std::vector<int> attendues(cases.begin(), cases.end());
            const bool celuiLa = d.niveau == niveau && d.piece == pieceNommee && d.cases == attendues;
            for (int c : attendues) // the message names the cells too
                QVERIFY2(!celuiLa || d.message.find(" " + std::to_string(c)) != std::string::npos, d.message.c_str());
            trouve = trouve || celuiLa;
        }
        if (!trouve)
            for (const Defaut& d : defauts)
                qWarning("%s", d.message.c_str());
        QVERIFY(trouve);
    }

    // The walls round holes and bosses, measured from the solids, are a reading rule
    // of the proof too: part 5 of series 5 replaced, the fault on level 13 names the
    // level, the part and its cell, and what is too thin.
    void paroisALaLecture_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<QString>("raison");
        QTest::newRow("un trou tangent au fond d'une rainure")
            << "+ boite 0 0 0  60 40 30\n- boite 0 10 20  60 20 10\n- cylindre x 0 60  20,15 5"
            << "un trou tangent à une face plane";
        QTest::newRow("une paroi de 4 mm entre un trou et une face")
            << "+ boite 0 0 0  60 40 20\n- cylindre z 0 20  30,9 5"
            << "une paroi de 4 mm entre un trou et une face plane";
        QTest::newRow("une paroi courbe de 3 mm autour d'un trou")
            << "+ boite 0 0 0  60 40 10\n+ cylindre z 10 30  30,20 10\n- cylindre z 0 30  30,20 7"
            << "une paroi courbe de 3 mm entre un trou et son bossage";
    }

    void paroisALaLecture()
    {
        QFETCH(QString, solides);
        QFETCH(QString, raison);
        Catalogue modification = catalogue_;
        modification.series[4][5].definie = false;
        LireTexte("serie 5\npiece 5\n" + solides.toStdString(), "essai.txt", modification);
        Calculs calculs = calculs_;
        calculs.pieces[4][5] = CalculerPiece(modification.series[4][5]);
        const std::vector<Defaut> defauts = Prouver(calculs);
        const auto trouve = std::find_if(defauts.begin(), defauts.end(), [&](const Defaut& d) {
            return d.niveau == 13 && d.piece == 5 && d.cases == std::vector<int>{5}
                   && d.message.find(raison.toStdString()) != std::string::npos;
        });
        for (const Defaut& d : defauts)
            if (trouve == defauts.end())
                qWarning("%s", d.message.c_str());
        QVERIFY(trouve != defauts.end());
        QVERIFY2(trouve->message.find("niveau 13") == 0
                     && trouve->message.find("la pièce 5 (case 5)") != std::string::npos,
                 trouve->message.c_str());
    }

    // "Retrouver la pièce" asks for a part from its three views among the 15
    // perspectives of its series: two parts with the same three views, or the same
    // perspective, are refused with the series and the two parts named.
    void piecesIndiscernables_data()
    {
        QTest::addColumn<int>("serie");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("changement");
        QTest::addColumn<bool>("memesVues");
        QTest::addColumn<bool>("memePerspective");
        // Part 6 of series 4 made the same as part 10: the same three views and the
        // same perspective.
        QTest::newRow("une pièce reprise") << 4 << 6 << 10 << "reprend" << true << true;
        // Part 0 of series 2 moved 1 mm to the right in the envelope: its sheets'
        // drawings, each centred in its cell, are those of part 0.
        QTest::newRow("une pièce déplacée") << 2 << 0 << 8 << "déplacée" << true << true;
        // Part 7 of series 2 drawn in perspective as part 3, its views its own.
        QTest::newRow("une perspective reprise") << 2 << 3 << 7 << "perspective" << false << true;
        // The same, the perspective shifted in its plane: the sheet centres it.
        QTest::newRow("une perspective décalée") << 5 << 2 << 12 << "perspective décalée" << false << true;
    }

    void piecesIndiscernables()
    {
        QFETCH(int, serie);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, changement);
        QFETCH(bool, memesVues);
        QFETCH(bool, memePerspective);

        Calculs calculs = calculs_;
        auto& pieces = calculs.pieces[serie - 1];
        if (changement == "reprend") {
            Catalogue modification = catalogue_;
            modification.series[serie - 1][a].definie = false;
            LireTexte("serie " + std::to_string(serie) + "\npiece " + std::to_string(a) + "\nreprend "
                          + std::to_string(b),
                      "essai.txt", modification);
            pieces[a] = CalculerPiece(modification.series[serie - 1][a]);
        } else if (changement == "déplacée") {
            // Part b made as part a (boxes only), one millimetre to the right.
            Piece deplacee = catalogue_.series[serie - 1][a];
            for (auto& solide : deplacee.solides)
                solide.boite[0] += 1;
            pieces[b] = CalculerPiece(deplacee);
        } else {
            Perspective p = pieces[a].perspective;
            if (changement == "perspective décalée")
                for (auto* lignes : {&p.aretes, &p.aretesCachees})
                    for (auto& ligne : *lignes)
                        for (auto& point : ligne)
                            point = {point.first + 3.5, point.second - 2};
            pieces[b].perspective = p;
        }

        const std::vector<Defaut> defauts = Prouver(calculs);
        const std::string tete = "série " + std::to_string(serie) + " (modeles" + std::to_string(serie)
                                 + ".bmp)\u202F: les pièces " + std::to_string(std::min(a, b)) + " et "
                                 + std::to_string(std::max(a, b));
        bool vues = false, perspective = false;
        for (const Defaut& d : defauts) {
            if (d.message.find(tete) != 0)
                continue;
            QCOMPARE(d.niveau, 3 * serie - 2);
            QCOMPARE(d.piece, std::max(a, b)); // the later part gives way
            vues = vues || d.message.find("mêmes trois vues") != std::string::npos;
            perspective = perspective || d.message.find("même perspective") != std::string::npos;
        }
        if (vues != memesVues || perspective != memePerspective)
            for (const Defaut& d : defauts)
                qWarning("%s", d.message.c_str());
        QCOMPARE(vues, memesVues);
        QCOMPARE(perspective, memePerspective);
    }

    void ligneMalformee_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("debutMessage");
        QTest::addColumn<QString>("attendu");

        const QString tete = "enveloppe 60 40 40\nserie 1\n";
        QTest::newRow("boîte incomplète") << tete + "piece 0\n+ boite 0 0 0  60 40\n"
                                          << "essai.txt:4\u202F: "
                                          << "DZ";
        QTest::newRow("millimètres non entiers") << tete + "piece 0\n# un commentaire\n+ boite 0 0 0  60 40 2.5\n"
                                                 << "essai.txt:5\u202F: "
                                                 << "nombre entier";
        QTest::newRow("prisme à deux points") << tete + "piece 0\n+ prisme y 0 40  0,0 60,0\n"
                                              << "essai.txt:4\u202F: "
                                              << "trois points";
        QTest::newRow("point sans virgule") << tete + "piece 0\n+ prisme y 0 40  0,0 60 0,20\n"
                                            << "essai.txt:4\u202F: "
                                            << "virgule";
        QTest::newRow("hors de l'enveloppe") << tete + "piece 0\n+ cylindre z 0 20  55,20 8\n"
                                             << "essai.txt:4\u202F: "
                                             << "hors de l’enveloppe";
        QTest::newRow("boîte au bout des entiers") << tete + "piece 0\n+ boite 2147483647 0 0  1 1 1\n"
                                                   << "essai.txt:4\u202F: "
                                                   << "hors de l’enveloppe";
        QTest::newRow("cylindre au bout des entiers") << tete + "piece 0\n+ cylindre z 0 1  -2147483647,0 5\n"
                                                      << "essai.txt:4\u202F: "
                                                      << "hors de l’enveloppe";
        QTest::newRow("enveloppe démesurée") << "enveloppe 60 40 2000000000\nserie 1\n"
                                             << "essai.txt:1\u202F: "
                                             << "10000";
        QTest::newRow("axe inconnu") << tete + "piece 0\n+ cylindre w 0 20  30,20 8\n"
                                     << "essai.txt:4\u202F: "
                                     << "axe x, y ou z";
        QTest::newRow("mot inconnu") << tete + "piece 0\n+ boite 0 0 0  60 40 20\ncube 1\n"
                                     << "essai.txt:5\u202F: "
                                     << "attendu enveloppe";
        QTest::newRow("pièce en double") << tete + "piece 0\n+ boite 0 0 0  6 4 2\npiece 0\n"
                                         << "essai.txt:5\u202F: "
                                         << "déjà définie";
        QTest::newRow("pièce avant la série") << "enveloppe 60 40 40\npiece 0\n"
                                              << "essai.txt:2\u202F: "
                                              << "serie N";
        QTest::newRow("reprise inconnue") << tete + "piece 1\nreprend 7\n"
                                          << "essai.txt:4\u202F: "
                                          << "déjà définie";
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
        std::ostringstream erreurs, tableA, tableB;
        QCOMPARE(Generer({DossierCatalogue, a.filePath("images"), a.filePath("planches")}, erreurs, &tableA), 0);
        QCOMPARE(Generer({DossierCatalogue, b.filePath("images"), b.filePath("planches")}, erreurs, &tableB), 0);
        QCOMPARE(QString::fromStdString(erreurs.str()), QString());
        // The table of the smallest differences: a heading, then one row per sheet.
        QCOMPARE(tableA.str(), tableB.str());
        const QStringList lignes = QString::fromStdString(tableA.str()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lignes.size(), 2 + 18);
        QVERIFY2(lignes[2].startsWith("1 ") && lignes[2].contains("vues11.bmp"), qPrintable(lignes[2]));

        QStringList noms = QDir(a.filePath("images")).entryList({"*.bmp"}, QDir::Files);
        QCOMPARE(noms.size(), 18 + 6); // 18 views sheets, 6 parts sheets
        for (const QString& nom : noms)
            for (const QString& sous : {QString("images"), QString("images/2x")}) {
                const QByteArray octets = Contenu(a.filePath(sous + "/" + nom));
                QCOMPARE(octets, Contenu(b.filePath(sous + "/" + nom)));
                QCOMPARE(octets.left(2), QByteArray("BM"));
                QCOMPARE(int(quint8(octets[28])) | int(quint8(octets[29])) << 8, 1); // bits per pixel
                const QImage image(a.filePath(sous + "/" + nom));
                const int f = sous.endsWith("2x") ? 2 : 1;
                const QSize taille = nom.startsWith("vues") ? QSize(5 * 98, 3 * 105) : QSize(5 * 113, 3 * 121);
                QCOMPARE(image.size(), taille * f);
            }
        for (int s = 1; s <= 6; ++s) {
            const QString nom = QString("planches/planche%1.png").arg(s);
            QVERIFY(!QImage(a.filePath(nom)).isNull());
            QCOMPARE(Contenu(a.filePath(nom)), Contenu(b.filePath(nom)));
            const QString vues = QString("images/vues/serie%1.txt").arg(s);
            QCOMPARE(Contenu(a.filePath(vues)), Contenu(b.filePath(vues)));
            QCOMPARE(Contenu(a.filePath(vues)), Contenu(QStringLiteral(ORTHON_BINARY_DIR "/") + vues));
        }
    }

    // The views file of each series holds each part's three views, read back as they
    // were drawn: every line, hidden line, centre line and circle, in the sheets' axes.
    void vuesEcritesRelues()
    {
        for (int s = 0; s < 6; ++s) {
            std::vector<VueExacte> vues;
            std::string erreur;
            const QString chemin = QString(ORTHON_BINARY_DIR "/images/vues/serie%1.txt").arg(s + 1);
            QVERIFY2(LireFichierVues(chemin.toStdString(), vues, erreur), erreur.c_str());
            QCOMPARE(vues.size(), size_t(45));
            const std::vector<VueExacte> ecrites = VuesDeLaSerie(calculs_, s);
            for (size_t i = 0; i < vues.size(); ++i) {
                const VueExacte& v = vues[i];
                const Trace& t = calculs_.pieces[size_t(s)][size_t(v.piece - 1)].vues[size_t(v.direction - 1)];
                QCOMPARE(std::make_tuple(v.serie, v.piece, v.direction),
                         std::make_tuple(s + 1, int(i) / 3 + 1, int(i) % 3 + 1));
                // Read back to the micrometre the file keeps, every line in its type.
                QCOMPARE(v.largeur, t.largeur);
                QCOMPARE(v.trace.Nombre(), t.Nombre());
                for (const Dessins::TypeTrait type :
                     {Dessins::TypeTrait::Continu, Dessins::TypeTrait::Cache, Dessins::TypeTrait::Axe}) {
                    QCOMPARE(v.trace.Segments(type).size(), t.Segments(type).size());
                    for (size_t k = 0; k < t.Segments(type).size(); ++k) {
                        const Segment& lu = v.trace.Segments(type)[k];
                        QVERIFY(std::abs(lu.x1 - t.Segments(type)[k].x1) < 1e-9
                                && std::abs(lu.y2 - t.Segments(type)[k].y2) < 1e-9);
                    }
                }
                QCOMPARE(v.trace.arcsVus.size(), t.arcsVus.size());
                QCOMPARE(v.trace.arcsCaches.size(), t.arcsCaches.size());
                QCOMPARE(v.Dessinable(), ecrites[i].Dessinable());
            }
        }
    }

    // How many parts of each level the drawing exercise can ask (their view on the
    // board's 2.5 mm grid), printed for the record: at least one on every level, or
    // the exercise would pass over it.
    void piecesDessinablesParNiveau()
    {
        QStringList compte;
        for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau) {
            const std::vector<VueExacte> vues = VuesDeLaSerie(calculs_, (niveau - 1) / 3);
            int n = 0;
            for (const VueExacte& v : vues)
                n += v.direction == Niveaux::Direction(niveau) && v.Dessinable() ? 1 : 0;
            compte << QString::number(n);
            QVERIFY2(n >= 1, qPrintable(QString("niveau %1").arg(niveau)));
        }
        qInfo("pièces à dessiner, niveaux 1 à 18 : %s", qPrintable(compte.join(' ')));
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

    // The generator's command line: a mistake is told with the usage, status 64, and
    // nothing is written, not even a folder named after a mistyped option.
    void ligneDeCommandeDuGenerateur_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("raison");
        QTest::newRow("no folder") << QStringList{} << "le dossier des feuilles manque";
        QTest::newRow("unknown option before the folder")
            << QStringList{"-x", "images"} << "option inconnue «\u202F-x\u202F»";
        QTest::newRow("--catalogue without its folder")
            << QStringList{"images", "--catalogue"} << "l’option «\u202F--catalogue\u202F» attend une valeur";
        QTest::newRow("three folders") << QStringList{"images", "planches", "encore"} << "trop d’arguments";
        QTest::newRow("--catalogue twice") << QStringList{"--catalogue", "a", "--catalogue", "b", "images"}
                                           << "l’option «\u202F--catalogue\u202F» est donnée deux fois";
    }

    void ligneDeCommandeDuGenerateur()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, raison);
        QTemporaryDir d;
        QProcess generateur;
        generateur.setWorkingDirectory(d.path());
        generateur.start(QStringLiteral(ORTHON_GENERATEUR), arguments);
        QVERIFY(generateur.waitForFinished(60000));
        QCOMPARE(generateur.exitCode(), 64);
        const QString erreurs = QString::fromUtf8(generateur.readAllStandardError());
        QVERIFY2(
            erreurs.startsWith("orthon_generateur\u202F: " + raison + "\nUsage\u202F: orthon_generateur [--catalogue"),
            qPrintable(erreurs));
        QCOMPARE(generateur.readAllStandardOutput(), QByteArray());
        QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }

    // Help and version: on standard output, status 0, nothing written.
    void aideDuGenerateur_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("texte");
        QTest::newRow("--help") << QStringList{"--help"} << "Usage\u202F: orthon_generateur [--catalogue DOSSIER]";
        QTest::newRow("-h after a folder") << QStringList{"images", "-h"} << "  --version       affiche la version\n";
        QTest::newRow("--version") << QStringList{"--version"} << "orthon_generateur 2.0\n";
    }

    void aideDuGenerateur()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, texte);
        QTemporaryDir d;
        QProcess generateur;
        generateur.setWorkingDirectory(d.path());
        generateur.start(QStringLiteral(ORTHON_GENERATEUR), arguments);
        QVERIFY(generateur.waitForFinished(60000));
        QCOMPARE(generateur.exitCode(), 0);
        const QString sortie = QString::fromUtf8(generateur.readAllStandardOutput());
        QVERIFY2(sortie.contains(texte), qPrintable(sortie));
        QCOMPARE(generateur.readAllStandardError(), QByteArray());
        QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }

    // Each part's 3-D model, made in the worker that drew its views from the same
    // solid, is byte for byte the model made alone from the part, and bounds a solid
    // (a closed 2-manifold).
    void modelesAvecLesVues_data()
    {
        QTest::addColumn<int>("serie");
        for (int s = 0; s < Orthon::NombreSeries; ++s)
            QTest::newRow(qPrintable(QString("série %1").arg(s + 1))) << s;
    }

    void modelesAvecLesVues()
    {
        QFETCH(int, serie);
        for (int p = 0; p < Orthon::PiecesParSerie; ++p) {
            const std::string& modele = calculs_.pieces[serie][p].modele;
            QVERIFY2(modele.rfind("# " + TitreModele(serie, p) + "\n", 0) == 0, modele.substr(0, 60).c_str());
            QCOMPARE(QString::fromStdString(modele),
                     QString::fromStdString(ModeleObj(catalogue_.series[serie][p], TitreModele(serie, p))));
            QCOMPARE(QString::fromStdString(DefautDeSurface(modele)), QString());
        }
    }

    // The check of a model's surface, on small models: a tetrahedron bounds a solid;
    // with a face left out, turned over, twice, not a triangle, or beside another
    // that shares its edge or its vertex only, it does not.
    void surfaceDesModeles_data()
    {
        QTest::addColumn<QString>("faces");
        QTest::addColumn<QString>("raison"); // a piece of the reason, empty when the surface bounds a solid

        // Vertices 1 to 4: a tetrahedron; 5 to 7 with 1 its image through vertex 1,
        // which touches it there; 6 and 7 with 1 and 2 its image turned about its
        // edge 1-2, which touches it along that edge.
        const QString t1 = "f 1 3 2\nf 1 2 4\nf 2 3 4\nf 1 4 3\n";
        QTest::newRow("tétraèdre") << t1 << "";
        QTest::newRow("une face de moins") << "f 1 3 2\nf 1 2 4\nf 2 3 4\n"
                                           << "d'un seul triangle";
        QTest::newRow("une face retournée") << "f 1 2 3\nf 1 2 4\nf 2 3 4\nf 1 4 3\n"
                                            << "du même sens";
        QTest::newRow("une face deux fois") << t1 + "f 1 3 2\n"
                                            << "plus de deux triangles";
        QTest::newRow("un quadrilatère") << t1 + "f 1 2 3 4\n"
                                         << "pas un triangle";
        QTest::newRow("un sommet qui manque") << t1 + "f 1 2 9\n"
                                              << "le sommet 9";
        QTest::newRow("deux tétraèdres par un sommet") << t1 + "f 1 6 5\nf 1 5 7\nf 5 6 7\nf 1 7 6\n"
                                                       << "deux éventails de triangles se touchent, en (0 0 0)";
        QTest::newRow("deux tétraèdres par une arête") << t1 + "f 1 5 2\nf 1 6 5\nf 2 5 6\nf 1 2 6\n"
                                                       << "plus de deux triangles";
    }

    void surfaceDesModeles()
    {
        QFETCH(QString, faces);
        QFETCH(QString, raison);
        const std::string sommets = "# essai\nv 0 0 0\nv 10 0 0\nv 0 10 0\nv 0 0 10\nv -10 0 0\nv 0 -10 0\nv 0 0 -10\n";
        const QString trouvee = QString::fromStdString(DefautDeSurface(sommets + faces.toStdString() + "l 1 2\n"));
        if (raison.isEmpty())
            QCOMPARE(trouvee, QString());
        else
            QVERIFY2(trouvee.contains(raison), qPrintable(trouvee));
    }

    // The contact sheets are written with a colour table: decoded, every pixel is the
    // one painted in RGB, and the file is an 8-bit indexed PNG (colour type 3).
    void planchesIndexeesMemesPixels()
    {
        QTemporaryDir d;
        EcrireImages(calculs_, d.filePath("images"), d.filePath("planches"));
        for (int s = 0; s < Orthon::NombreSeries; ++s) {
            std::array<const PieceCalculee*, Orthon::PiecesParSerie> pieces;
            for (int p = 0; p < Orthon::PiecesParSerie; ++p)
                pieces[p] = &calculs_.pieces[s][p];
            const QImage peinte = PeindrePlancheContact(pieces, calculs_.enveloppe);
            const QString chemin = d.filePath(QString("planches/planche%1.png").arg(s + 1));
            const QByteArray octets = Contenu(chemin);
            QCOMPARE(octets.mid(12, 4), QByteArray("IHDR"));
            QCOMPARE(int(octets[24]), 8); // bits per index
            QCOMPARE(int(octets[25]), 3); // indexed colour
            const QImage lue(chemin);
            QCOMPARE(lue.format(), QImage::Format_Indexed8);
            QCOMPARE(lue.dotsPerMeterX(), 3780);
            QCOMPARE(lue.convertToFormat(QImage::Format_RGB32), peinte.convertToFormat(QImage::Format_RGB32));
        }
    }

    // The colour table of an image: its colours in the order they first appear, the
    // same pixels; past 256 colours the image stays in RGB.
    void couleursIndexees_data()
    {
        QTest::addColumn<int>("couleurs");
        QTest::addColumn<bool>("indexee");
        QTest::newRow("une") << 1 << true;
        QTest::newRow("trois") << 3 << true;
        QTest::newRow("256") << 256 << true;
        QTest::newRow("257") << 257 << false;
        QTest::newRow("1000") << 1000 << false;
    }

    void couleursIndexees()
    {
        QFETCH(int, couleurs);
        QFETCH(bool, indexee);
        // Runs of one colour, then a colour back after others, across the rows.
        QImage image(37, 64, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int k = (y * image.width() + x) / 3 % couleurs;
                image.setPixel(x, y, qRgb(k % 256, k / 256 * 40, 255 - k % 7));
            }
        image.setPixel(5, 60, image.pixel(0, 0));
        image.setDotsPerMeterX(3780);
        const QImage r = EnCouleursIndexees(image);
        QCOMPARE(r.format(), indexee ? QImage::Format_Indexed8 : QImage::Format_RGB32);
        if (indexee) {
            QCOMPARE(r.colorCount(), couleurs);
            QCOMPARE(r.color(0), image.pixel(0, 0));
            QCOMPARE(r.color(couleurs - 1), image.pixel(3 * (couleurs - 1) % 37, 3 * (couleurs - 1) / 37));
        }
        QCOMPARE(r.dotsPerMeterX(), 3780);
        QCOMPARE(r.convertToFormat(QImage::Format_RGB32), image);
    }

    // The launcher's icon at each size: a black-edged white sheet, the part drawn in
    // its upper left and its front view in its lower right.
    void icone_data()
    {
        QTest::addColumn<int>("taille");
        for (int taille : Orthon::TaillesIcone)
            QTest::newRow(qPrintable(QString::number(taille))) << taille;
    }

    void icone()
    {
        QFETCH(int, taille);
        const Enveloppe enveloppe{catalogue_.enveloppe[0], catalogue_.enveloppe[1], catalogue_.enveloppe[2]};
        const QImage icone = PeindreIcone(calculs_.pieces[0][5], enveloppe, taille);
        QCOMPARE(icone.size(), QSize(taille, taille));
        auto noir = [&](int x, int y) { return qAlpha(icone.pixel(x, y)) == 255 && qGray(icone.pixel(x, y)) < 128; };
        for (int k = 0; k < taille; ++k)
            QVERIFY(noir(k, 0) && noir(0, k) && noir(k, taille - 1) && noir(taille - 1, k));
        // Ink in a region, and the columns of the picture with none.
        auto encre = [&](int x0, int y0, int x1, int y1) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    n += noir(x, y);
            return n;
        };
        const int bord = std::max(2, 2 * int(std::round(taille / 40.0))) + 1, moitie = taille / 2;
        QVERIFY2(encre(bord, bord, moitie, moitie) > taille / 2, "no part in the upper left");
        QVERIFY2(encre(moitie + 1, moitie + 1, taille - bord, taille - bord) > taille / 4,
                 "no view in the lower right");
        // From 32 pixels up, on the right, a row of paper between the part above and its
        // view below: the two never merge into one blot (at 16 and 22 they touch).
        if (taille < 32)
            return;
        bool separes = false;
        for (int y = bord; y < taille - bord && !separes; ++y)
            separes = encre(moitie, y, taille - bord, y + 1) == 0 && encre(moitie, bord, taille - bord, y) > 0
                      && encre(moitie, y + 1, taille - bord, taille - bord) > 0;
        QVERIFY2(separes, "the part and its view touch");
    }
};

QTEST_GUILESS_MAIN(TestDessins)
#include "tst_dessins.moc"
