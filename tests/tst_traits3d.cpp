// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The edges of the window "Pièce en 3D" on the screen, without OpenGL: dashes laid as
// the sheets lay them, their gaps moved off crossings as there, each hidden piece dashed from its own ends, and edges
// that share a line of the screen dashed as that one line. And the reading of its models: what the window could not
// show, or not in time, refused with its reason.
#include "ModelePiece.h"
#include "Trace.h"
#include "TraitsEcran.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace Ecran3D;

namespace {

constexpr float Tiret = 12, Blanc = 3;

// A 60 x 40 x 40 block: its 8 vertices and 12 triangles, then `suite`.
QByteArray Bloc(const QByteArray& suite = {})
{
    return "v 0 0 0\nv 60 0 0\nv 60 40 0\nv 0 40 0\nv 0 0 40\nv 60 0 40\nv 60 40 40\nv 0 40 40\n"
           "f 1 3 2\nf 1 4 3\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\n"
           "f 2 3 7\nf 2 7 6\nf 3 4 8\nf 3 8 7\nf 4 1 5\nf 4 5 8\n"
           + suite;
}

// `nombre` times `ligne`, each on a line of its own.
QByteArray Lignes(const QByteArray& ligne, int nombre)
{
    QByteArray octets;
    for (int i = 0; i < nombre; ++i)
        octets += ligne + '\n';
    return octets;
}

// An edge line through `points` vertices, going round the block's top.
QByteArray Arete(int points)
{
    QByteArray ligne = "l";
    for (int i = 0; i < points; ++i)
        ligne += ' ' + QByteArray::number(5 + i % 4);
    return ligne + '\n';
}

// A rectangle of faces at depth `z` over [x0, x1] x [y0, y1] of the screen.
std::vector<std::array<PointEcran, 3>> Rectangle(float x0, float x1, float y0, float y1, float z)
{
    const PointEcran a{x0, y0, z}, b{x1, y0, z}, c{x1, y1, z}, d{x0, y1, z};
    return {{a, b, c}, {a, c, d}};
}

} // namespace

class TestTraits3D : public QObject {
    Q_OBJECT
private slots:
    void commeLesVues_data();
    void commeLesVues();
    void morceauCacheDepuisSesBouts();
    void droitesConfondues();
    void rienDeCacheSansFace();
    void couperAuxVisibles();
    void blancsCommeLesFeuilles_data();
    void blancsCommeLesFeuilles();
    void modeles_data();
    void modeles();
};

void TestTraits3D::commeLesVues_data()
{
    QTest::addColumn<double>("longueur");
    QTest::addColumn<bool>("fermee");
    for (double l : {6.0, 10.0, 11.0, 20.0, 23.9, 24.0, 30.0, 57.0, 100.0, 137.5})
        for (bool f : {false, true})
            QTest::addRow("%s de %.1f", f ? "fermée" : "ouverte", l) << l << f;
}

// As many dashes, as long, as on the sheets (Dessins::Tirets).
void TestTraits3D::commeLesVues()
{
    QFETCH(double, longueur);
    QFETCH(bool, fermee);
    Dessins::Polyligne ligne;
    if (fermee) {
        const double c = longueur / 4;
        ligne = {{0, 0}, {c, 0}, {c, c}, {0, c}, {0, 0}};
    } else {
        ligne = {{0, 0}, {longueur, 0}};
    }
    const auto tirets = Dessins::Tirets(ligne, Tiret, Blanc);
    const Motif motif = MotifTirets(float(longueur), Tiret, Blanc, fermee);
    QVERIFY(motif.periode > 0 && motif.part > 0 && motif.part < 1);
    // An open line ends with a whole dash: (n - 1) periods and a dash.
    const double n = fermee ? longueur / motif.periode : longueur / motif.periode + 1 - motif.part;
    QCOMPARE(int(std::lround(n)), int(tirets.size()));
    QVERIFY(std::abs(n - std::round(n)) < 1e-3);
    QVERIFY(std::abs(motif.part * motif.periode - Dessins::Longueur(tirets[0])) < 1e-3);
}

// A line whose right part is behind a face: the hidden piece begins with a whole dash
// where it goes behind the face and ends with one at the line's end; the rest is continuous.
void TestTraits3D::morceauCacheDepuisSesBouts()
{
    const Occultation faces(Rectangle(40, 120, 0, 20, 0), 200, 100);
    const std::vector<Trait> traits = TraitsCaches({{{0, 10, 0.5f}, {100, 10, 0.5f}}}, Tiret, Blanc, faces);
    float debutCache = 1e9f, finCache = -1;
    for (const Trait& t : traits) {
        const bool cache = t.part < 1;
        if (!cache) {
            QVERIFY(t.b.x <= 40.6f);
            continue;
        }
        if (t.a.x < debutCache) {
            debutCache = t.a.x;
            QCOMPARE(t.pasA, 0.0f);
        }
        if (t.b.x > finCache) {
            finCache = t.b.x;
            // 60 pixels: 4 dashes and 3 gaps, the last ending at 4 - 0.2 periods.
            QVERIFY2(std::abs(t.pasB - 3.8f) < 0.02f, qPrintable(QString::number(t.pasB)));
        }
    }
    QVERIFY2(std::abs(debutCache - 40) <= 0.5f, qPrintable(QString::number(debutCache)));
    QCOMPARE(finCache, 100.0f);
}

// Two hidden edges on one line of the screen, at different depths, overlapping: one
// line from 0 to 100, its dashes in one phase across both.
void TestTraits3D::droitesConfondues()
{
    const Occultation faces(Rectangle(-10, 110, 0, 20, 0), 200, 100);
    const std::vector<LigneEcran> lignes{{{0, 10, 0.5f}, {60, 10, 0.5f}}, {{100, 10, 0.7f}, {50, 10, 0.7f}}};
    const std::vector<Trait> traits = TraitsCaches(lignes, Tiret, Blanc, faces);
    QCOMPARE(int(traits.size()), 2);
    const float periode = MotifTirets(100, Tiret, Blanc, false).periode;
    for (const Trait& t : traits) {
        QVERIFY(std::abs(t.pasA - t.a.x / periode) < 1e-3f);
        QVERIFY(std::abs(t.pasB - t.b.x / periode) < 1e-3f);
    }
}

// With no face before it, an edge is not hidden: continuous, whatever its depth.
void TestTraits3D::rienDeCacheSansFace()
{
    const Occultation faces(Rectangle(0, 100, 50, 60, 0), 200, 100); // beside the line
    const std::vector<Trait> traits = TraitsCaches(
        {{{0, 10, 0.9f}, {100, 10, 0.9f}}, {{0, 20, 0.9f}, {50, 30, 0.9f}, {100, 20, 0.9f}}}, Tiret, Blanc, faces);
    QVERIFY(!traits.empty());
    for (const Trait& t : traits)
        QVERIFY(t.part == 1);
}

// A hidden line crossed by a visible one: two pieces, each dashed from its own ends,
// the crossing left out over the visible line's width.
void TestTraits3D::couperAuxVisibles()
{
    const Occultation faces(Rectangle(0, 100, 0, 100, 0), 200, 200);
    const std::vector<LigneEcran> lignes{{{50, 10, 0.5f}, {50, 90, 0.5f}},    // hidden, behind the face
                                         {{0, 40, -0.5f}, {100, 40, -0.5f}}}; // visible, before it
    const std::vector<Trait> traits = TraitsCaches(lignes, Tiret, Blanc, faces);
    std::vector<const Trait*> caches;
    for (const Trait& t : traits)
        if (t.part < 1)
            caches.push_back(&t);
    QCOMPARE(int(caches.size()), 2);
    for (const Trait* t : caches) {
        const float bas = std::min(t->a.y, t->b.y), haut = std::max(t->a.y, t->b.y);
        QVERIFY(haut <= 39.01f || bas >= 40.99f);   // none across the visible line
        QCOMPARE(std::min(t->pasA, t->pasB), 0.0f); // each begins with a whole dash
    }
}

void TestTraits3D::blancsCommeLesFeuilles_data()
{
    QTest::addColumn<double>("longueur");        // of a hidden line along y = 10 from x = 0
    QTest::addColumn<QList<double>>("croisees"); // where hidden lines across it pass
    QTest::newRow("courte, seule") << 27.0 << QList<double>{};
    QTest::newRow("courte, croisée en son blanc") << 27.0 << QList<double>{13.5};
    QTest::newRow("longue, croisée en chacun de ses blancs") << 42.0 << QList<double>{13.5, 28.5};
    QTest::newRow("longue, croisée en un tiret") << 57.0 << QList<double>{6.0};
}

// Hidden lines that cross, behind a face: the window dashes each as the sheets do,
// its gaps moved off the crossings (at the sheets' pattern, where 1 pixel is a thin
// width), dash for dash.
void TestTraits3D::blancsCommeLesFeuilles()
{
    QFETCH(double, longueur);
    QFETCH(QList<double>, croisees);
    std::vector<LigneEcran> lignes{{{0, 10, 0.5f}, {float(longueur), 10, 0.5f}}};
    std::vector<Dessins::Polyligne> cachees{{{0, 10}, {longueur, 10}}};
    for (const double x : croisees) {
        lignes.push_back({{float(x), 0, 0.5f}, {float(x), 20, 0.5f}});
        cachees.push_back({{x, 0}, {x, 20}});
    }
    const std::vector<Dessins::LigneCachee> feuille = Dessins::DecouperCachees(cachees, {}, 2);
    QVERIFY(feuille[0].blancPropre);
    // Inked or not, every tenth of a pixel along the first line, on the sheet and in the window.
    const Occultation faces(Rectangle(-10, 110, -10, 110, 0), 200, 200);
    const std::vector<Trait> traits = TraitsCaches(lignes, Tiret, Blanc, faces);
    for (double s = 0.05; s < longueur; s += 0.1) {
        const bool surLaFeuille = std::any_of(feuille[0].tirets.begin(), feuille[0].tirets.end(), [&](const auto& t) {
            return t.front().first <= s && s <= t.back().first;
        });
        bool aLEcran = false;
        for (const Trait& t : traits)
            if (t.a.y == 10 && t.b.y == 10 && std::min(t.a.x, t.b.x) <= s && s <= std::max(t.a.x, t.b.x)) {
                QVERIFY(t.part < 1); // hidden
                const double k = (s - t.a.x) / (t.b.x - t.a.x), pas = t.pasA + k * (t.pasB - t.pasA);
                aLEcran = aLEcran || pas - std::floor(pas) <= t.part;
            }
        // Within a hundredth of a period of a dash's end, either.
        const bool pres = std::any_of(feuille[0].tirets.begin(), feuille[0].tirets.end(), [&](const auto& t) {
            return std::abs(s - t.front().first) < 0.15 || std::abs(s - t.back().first) < 0.15;
        });
        QVERIFY2(pres || surLaFeuille == aLEcran, qPrintable(QString("à %1").arg(s)));
    }
}

void TestTraits3D::modeles_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("raison"); // empty: read
    QTest::newRow("un bloc") << Bloc(Arete(5)) << QString();
    QTest::newRow("arêtes à la limite") << Bloc(Lignes("l 1 2", AretesMaxModele)) << QString();
    QTest::newRow("une arête de trop") << Bloc(Lignes("l 1 2", AretesMaxModele + 1))
                                       << QStringLiteral("ligne %1\u202F: trop d’arêtes").arg(20 + AretesMaxModele + 1);
    QTest::newRow("300 000 arêtes") << Bloc(Lignes("l 1 2", 300000)) << QStringLiteral("trop d’arêtes");
    QTest::newRow("points d’arêtes à la limite") << Bloc(Arete(PointsDAretesMaxModele - 10) + Arete(10)) << QString();
    QTest::newRow("un point d’arête de trop") << Bloc(Arete(PointsDAretesMaxModele - 10) + Arete(11))
                                              << QStringLiteral("ligne 22\u202F: trop de points d’arêtes");
    QTest::newRow("une ligne l de 3 millions de sommets")
        << Bloc(Arete(3000000)) << QStringLiteral("ligne 21\u202F: trop de points d’arêtes");
    QTest::newRow("triangles à la limite") << Bloc(Lignes("f 1 2 3", TrianglesMaxModele - 12)) << QString();
    QTest::newRow("un triangle de trop") << Bloc(Lignes("f 1 2 3", TrianglesMaxModele - 11))
                                         << QStringLiteral("trop de triangles");
    QByteArray eventail = "f";
    for (int i = 0; i < 3000000; ++i)
        eventail += i % 2 ? " 6" : " 7";
    QTest::newRow("une face de 3 millions de sommets")
        << Bloc(eventail) << QStringLiteral("ligne 21\u202F: trop de triangles");
    QTest::newRow("tous en un point") << QByteArray("v 5 5 5\nv 5 5 5\nv 5 5 5\nf 1 2 3\nl 1 2\n")
                                      << QStringLiteral("n’a pas d’étendue");
    QTest::newRow("un seul sommet") << QByteArray("v 1 2 3\nf 1 1 1\n") << QStringLiteral("n’a pas d’étendue");
    QTest::newRow("faces d’aire nulle") << QByteArray("v 0 0 0\nv 30 0 0\nv 60 0 0\nv 0 0 40\nf 1 2 3\nf 4 4 1\n")
                                        << QStringLiteral("n’a que des faces d’aire nulle");
    QTest::newRow("une face d’aire nulle parmi d’autres") << Bloc("f 1 1 2\n") << QString();
    QTest::newRow("sommet incomplet") << Bloc("v 1 2\n") << QStringLiteral("ligne 21\u202F: sommet incomplet");
    QTest::newRow("coordonnée illisible")
        << Bloc("v 1 x 3\n") << QStringLiteral("ligne 21\u202F: coordonnée illisible");
    QTest::newRow("coordonnée au-delà d’un mètre")
        << Bloc("v 1 2 5000\n") << QStringLiteral("ligne 21\u202F: coordonnée illisible");
    QTest::newRow("face incomplète") << Bloc("f 1 2\n") << QStringLiteral("ligne 21\u202F: face incomplète");
    QTest::newRow("face d’un sommet à venir")
        << QByteArray("v 0 0 0\nv 60 0 0\nf 1 2 3\nv 0 40 0\n") << QStringLiteral("ligne 3\u202F: sommet inconnu");
    QTest::newRow("arête incomplète") << Bloc("l 1\n") << QStringLiteral("ligne 21\u202F: arête incomplète");
    QTest::newRow("arête d’un sommet 0") << Bloc("l 0 1\n") << QStringLiteral("ligne 21\u202F: sommet inconnu");
    QTest::newRow("ligne inconnue") << Bloc("x 1 2\n") << QStringLiteral("ligne 21\u202F: ligne inconnue");
    QTest::newRow("lignes d’OBJ sans effet")
        << Bloc("o piece\ng a\ns 1\nvn 0 0 1\nvt 0 0\nusemtl m\nmtllib m\n") << QString();
    QTest::newRow("en-tête tenu") << "# 8 sommets, 12 triangles, 1 arêtes\n" + Bloc("l 1 2\n") << QString();
    QTest::newRow("en-tête démenti") << "# 8 sommets, 12 triangles, 2 arêtes\n" + Bloc("l 1 2\n")
                                     << QStringLiteral("ses comptes ne sont pas ceux de son en-tête");
}

// A model within the limits is read whole; past one, or with nothing to show, it is
// refused with the line and the reason.
void TestTraits3D::modeles()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, raison);
    QVERIFY(octets.size() <= TailleMaxModele); // what the file's size lets through
    ModelePiece modele;
    const QString lu = LireModeleDepuis(octets, QStringLiteral("pieces/essai.obj"), modele);
    if (raison.isEmpty()) {
        QVERIFY2(lu.isEmpty(), qPrintable(lu));
        QVERIFY(!modele.triangles.empty());
        QVERIFY(modele.Rayon() > 10);
    } else {
        QVERIFY2(lu.contains(raison), qPrintable(lu));
        QVERIFY2(lu.contains(QStringLiteral("«\u202Fpieces/essai.obj\u202F»")), qPrintable(lu));
        QVERIFY(modele.triangles.empty());
    }
}

QTEST_APPLESS_MAIN(TestTraits3D)
#include "tst_traits3d.moc"
