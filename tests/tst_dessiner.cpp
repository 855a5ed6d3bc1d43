// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The window of "Dessiner la vue" on real books: every part's view that the exercise
// asks, drawn back from its data through the board's own input (presses and releases
// on the grid points, the tools' buttons), checks "BIEN"; another part's view of the
// level checks "FAUX" with its differences told and shown. The keyboard alone draws
// too, and the tools do what they say.
#include "Attente.h"
#include "DossierDeTravail.h"
#include "Factices.h"
#include "FenetreDessiner.h"
#include "Outils.h"
#include "PlancheDessin.h"

#include "Bouton3D.h"

#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <set>

using Dessins::TypeTrait;

namespace {

// The sheets and the views of book folder `livre` copied into the working folder.
bool CopierLivre(const QString& livre)
{
    QDir().mkpath("vues");
    QDir().mkpath("2x");
    for (const QString& nom : QDir(livre).entryList({"modeles*.bmp"}, QDir::Files))
        if (!QFile::copy(livre + "/" + nom, nom) || !QFile::copy(livre + "/2x/" + nom, "2x/" + nom))
            return false;
    for (int s = 1; s <= 6; ++s) {
        const QString nom = QString("vues/serie%1.txt").arg(s);
        if (!QFile::copy(livre + "/" + nom, nom))
            return false;
    }
    return true;
}

// Draws `figure` (board millimetres) as a pupil does: each tool's button, then a press
// on one grid point and a release on another; a hidden circle after "Trait caché".
void Dessiner(FenetreDessiner& f, const Dessins::Trace& figure)
{
    PlancheDessin* p = f.Planche;
    auto trait = [&](double x1, double y1, double x2, double y2) {
        const QPointF a(x1, y1), b(x2, y2);
        QTest::mousePress(p, Qt::LeftButton, {}, p->EnPixels(a.x(), a.y()));
        QTest::mouseRelease(p, Qt::LeftButton, {}, p->EnPixels(b.x(), b.y()));
    };
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache, TypeTrait::Axe})
        for (const Dessins::Segment& t : figure.Segments(type)) {
            (type == TypeTrait::Continu ? f.TraitContinu : type == TypeTrait::Cache ? f.TraitCache : f.Axe)->click();
            trait(t.x1, t.y1, t.x2, t.y2);
        }
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
        for (const Dessins::Arc& c : figure.Arcs(type)) {
            (type == TypeTrait::Cache ? f.TraitCache : f.TraitContinu)->click();
            f.Cercle->click();
            trait(c.cx, c.cy, c.cx + c.r, c.cy);
        }
}

// The straight lines of a drawing, of every type.
int Lignes(const Dessins::Trace& t) { return int(t.vus.size() + t.caches.size() + t.axes.size()); }

// Another part's view of the level that differs from the one asked.
const VueExacte* AutreVue(MoteurDessin& m, const std::vector<VueExacte>& vues, const VueExacte& demandee)
{
    for (const VueExacte& v : vues)
        if (v.serie == demandee.serie && v.direction == demandee.direction && v.piece != demandee.piece
            && v.Dessinable() && !Dessin::Comparer(demandee.trace, v.trace).Aucune())
            return &v;
    Q_UNUSED(m);
    return nullptr;
}

// The window open on the built-in book, in a working folder of its own, active.
struct Banc {
    Outils::DossierDeTravail dossier;
    SourceHorloge alea;
    Outils::RecepteurFactice recepteur;
    FenetreDessiner f{alea, [] { return 6; }, recepteur};
    bool Ouvrir()
    {
        if (!CopierLivre(QStringLiteral(ORTHON_BINARY_DIR "/images")) || !f.Ouvrir())
            return false;
        QApplication::setActiveWindow(&f);
        return QTest::qWaitForWindowActive(&f, Outils::Attente);
    }
};

std::vector<VueExacte> LireLesVues()
{
    std::vector<VueExacte> vues;
    for (int s = 1; s <= 6; ++s) {
        std::vector<VueExacte> lues;
        std::string erreur;
        LireFichierVues(QString("vues/serie%1.txt").arg(s).toStdString(), lues, erreur);
        vues.insert(vues.end(), lues.begin(), lues.end());
    }
    return vues;
}

} // namespace

class TestDessiner : public QObject {
    Q_OBJECT

private slots:
    void toutesLesVuesRedessinees_data();
    void toutesLesVuesRedessinees();
    void auClavier();
    void outils();
    void vuesIllisibles();
    void aideDeLaClasse_data();
    void aideDeLaClasse();
};

void TestDessiner::toutesLesVuesRedessinees_data()
{
    QTest::addColumn<QString>("livre");
    QTest::newRow("cahier d'origine") << QStringLiteral(ORTHON_BINARY_DIR "/images");
    QTest::newRow("cahier 7") << QStringLiteral("cahier 7");
}

void TestDessiner::toutesLesVuesRedessinees()
{
    QFETCH(QString, livre);
    if (QString(ORTHON_CAHIER_PROGRAMME).isEmpty())
        QSKIP("a build without the generator: no sheets, no books");
    Outils::DossierDeTravail dossier;
    QVERIFY(dossier.EstValide());
    if (livre == "cahier 7") {
        QProcess cahier;
        cahier.start(QStringLiteral(ORTHON_CAHIER_PROGRAMME), {"7", dossier.Chemin() + "/livre"});
        QVERIFY(cahier.waitForFinished(120000));
        QCOMPARE(cahier.exitCode(), 0);
        livre = dossier.Chemin() + "/livre";
    }
    QVERIFY(CopierLivre(livre));
    const std::vector<VueExacte> vues = LireLesVues();
    SourceHorloge alea;
    Outils::RecepteurFactice recepteur;
    FenetreDessiner f(
        alea, [] { return 15; }, recepteur);
    QVERIFY(f.Ouvrir());
    MoteurDessin& m = *f.Moteur();
    m.RamenerErreurs(false); // each view once: every check here is wrong on purpose
    std::set<std::pair<int, int>> attendues, vuesDessinees;
    for (int n = 1; n <= 18; ++n)
        for (const int p : m.PiecesDuNiveau(n))
            attendues.insert({n, p});
    for (size_t q = 0; q < attendues.size(); ++q) {
        const VueExacte& vue = *m.VueAttendue();
        const std::pair<int, int> question{f.Etat().niveau, f.Etat().piece};
        QVERIFY2(vuesDessinees.insert(question).second, "une pièce deux fois dans un niveau");
        const VueExacte* autre = AutreVue(m, vues, vue);
        QVERIFY(autre);
        Dessiner(f, f.VuePlacee(*autre));
        f.Verifier->click();
        QCOMPARE(f.Bilan->text(), QString("FAUX"));
        const Dessin::Differences attendu = Dessin::Comparer(vue.trace, f.Planche->Figure());
        QVERIFY(!attendu.Aucune());
        QCOMPARE(f.Resume->text(), QString::fromStdString(Dessin::Resume(attendu)));
        QCOMPARE(f.Planche->Differences().Nombre(), attendu.Nombre());
        f.ToutEffacer->click();
        QCOMPARE(f.Planche->Figure().Nombre(), 0);
        Dessiner(f, f.VuePlacee(vue));
        f.Verifier->click();
        QVERIFY2(f.Bilan->text() == "BIEN", qPrintable(QString("niveau %1, pièce %2 : %3")
                                                           .arg(question.first)
                                                           .arg(question.second + 1)
                                                           .arg(f.Resume->text())));
        QCOMPARE(f.Resume->text(), QString());
        QVERIFY(f.Continuer->isVisible());
        Outils::RepondreAuxModales([&] { f.Continuer->click(); });
    }
    QVERIFY(vuesDessinees == attendues);
    QCOMPARE(recepteur.reponses.size(), 2 * attendues.size());
    // Each question wrong, then right: -5 and +10.
    QCOMPARE(f.Etat().points, 5LL * static_cast<long long>(attendues.size()));
    QCOMPARE(recepteur.reponses[0].exercice, Exercice::DessinerLaVue);
    // A beep at each wrong check, and at each of the 18 levels passed.
    QCOMPARE(f.NombreBips(), int(attendues.size()) + 18);
}

// Arrows move the cross over the grid points, Space starts and ends a line; a line
// drawn so, right and twice, is the right view once.
void TestDessiner::auClavier()
{
    Banc b;
    QVERIFY(b.Ouvrir());
    FenetreDessiner& f = b.f;
    PlancheDessin* p = f.Planche;
    const QPointF depart = p->Croix();
    QTest::keyClick(p, Qt::Key_Space);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(p, Qt::Key_Right);
    QTest::keyClick(p, Qt::Key_Up);
    QTest::keyClick(p, Qt::Key_Space);
    QCOMPARE(p->Figure().Nombre(), 1);
    QCOMPARE(p->Figure().vus,
             (std::vector<Dessins::Segment>{{depart.x(), depart.y(), depart.x() + 10, depart.y() + 2.5}}));
    // The whole view from the keyboard: the cross to each end, Space at each.
    QTest::keyClick(p, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(p->Figure().Nombre(), 0);
    const Dessins::Trace vue = f.VuePlacee(*f.Moteur()->VueAttendue());
    auto aller = [&](double x, double y) {
        while (p->Croix().x() < x - 1e-9)
            QTest::keyClick(p, Qt::Key_Right);
        while (p->Croix().x() > x + 1e-9)
            QTest::keyClick(p, Qt::Key_Left);
        while (p->Croix().y() < y - 1e-9)
            QTest::keyClick(p, Qt::Key_Up);
        while (p->Croix().y() > y + 1e-9)
            QTest::keyClick(p, Qt::Key_Down);
    };
    const std::map<TypeTrait, Qt::Key> touches{
        {TypeTrait::Continu, Qt::Key_T}, {TypeTrait::Cache, Qt::Key_H}, {TypeTrait::Axe, Qt::Key_X}};
    for (const auto& [type, touche] : touches)
        for (const Dessins::Segment& t : vue.Segments(type)) {
            QTest::keyClick(p, touche);
            aller(std::round(t.x1 / 2.5) * 2.5, std::round(t.y1 / 2.5) * 2.5);
            QTest::keyClick(p, Qt::Key_Space);
            aller(std::round(t.x2 / 2.5) * 2.5, std::round(t.y2 / 2.5) * 2.5);
            QTest::keyClick(p, Qt::Key_Space);
        }
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
        for (const Dessins::Arc& c : vue.Arcs(type)) {
            QTest::keyClick(p, type == TypeTrait::Cache ? Qt::Key_H : Qt::Key_T);
            QTest::keyClick(p, Qt::Key_E);
            aller(c.cx, c.cy);
            QTest::keyClick(p, Qt::Key_Space);
            aller(c.cx + c.r, c.cy);
            QTest::keyClick(p, Qt::Key_Space);
        }
    QCOMPARE(Lignes(p->Figure()), Lignes(vue));
    QTest::keyClick(p, Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY2_WITH_TIMEOUT(f.Bilan->text() == "BIEN", qPrintable(f.Bilan->text() + " " + f.Resume->text()),
                              Outils::Attente); // pressed for a moment
    QCOMPARE(f.Etat().points, 10LL);
}

// The eraser takes the line under it, "Annuler" gives it back, "Tout effacer" takes
// all, "Solution" draws the view in grey and ends the question.
void TestDessiner::outils()
{
    Banc b;
    QVERIFY(b.Ouvrir());
    FenetreDessiner& f = b.f;
    PlancheDessin* p = f.Planche;
    Dessins::Trace deux;
    deux.vus = {{10, 10, 30, 10}};
    deux.caches = {{10, 20, 30, 20}};
    Dessiner(f, deux);
    QCOMPARE(p->Figure(), deux);
    f.Gomme->click();
    QTest::mouseClick(p, Qt::LeftButton, {}, p->EnPixels(20, 11));
    QCOMPARE(Lignes(p->Figure()), 1);
    QCOMPARE(p->Figure().caches.size(), size_t(1));
    f.Annuler->click();
    QCOMPARE(p->Figure(), deux);
    f.ToutEffacer->click();
    QCOMPARE(p->Figure().Nombre(), 0);
    f.Annuler->click();
    QCOMPARE(p->Figure(), deux);
    f.Verifier->click();
    QCOMPARE(f.Bilan->text(), QString("FAUX"));
    QVERIFY(f.BoutonSolution->isVisible());
    f.BoutonSolution->click();
    QCOMPARE(f.Etat().points, -10LL);
    QVERIFY(!f.Verifier->isEnabled());
    QCOMPARE(b.recepteur.reponses.back().resultat, Resultat::Solution);
    const QImage image = p->grab().toImage();
    const Dessins::Segment premier = f.VuePlacee(*f.Moteur()->VueAttendue()).vus[0];
    const QPoint milieu = (p->EnPixels(premier.x1, premier.y1) + p->EnPixels(premier.x2, premier.y2)) / 2;
    const QColor gris = image.pixelColor(milieu * image.devicePixelRatio());
    QVERIFY2(gris.red() == gris.green() && gris.green() == gris.blue() && gris.red() > 60 && gris.red() < 200,
             qPrintable(gris.name()));
}

// No views in the working folder, or a link in their place: told, no window.
void TestDessiner::vuesIllisibles()
{
    Outils::DossierDeTravail dossier;
    QVERIFY(CopierLivre(QStringLiteral(ORTHON_BINARY_DIR "/images")));
    QVERIFY(QFile::remove("vues/serie4.txt"));
    QVERIFY(QFile::link(QStringLiteral(ORTHON_BINARY_DIR "/images/vues/serie4.txt"), "vues/serie4.txt"));
    SourceHorloge alea;
    Outils::RecepteurFactice recepteur;
    FenetreDessiner f(
        alea, [] { return 6; }, recepteur);
    QString message;
    bool ouverte = true;
    Outils::RepondreAuxModales([&] { ouverte = f.Ouvrir(); },
                               [&](QWidget* w) {
                                   if (auto* b = qobject_cast<QMessageBox*>(w))
                                       message = b->text();
                               });
    QVERIFY(!ouverte);
    QVERIFY(!f.isVisible());
    QVERIFY2(message.contains("vues/serie4.txt"), qPrintable(message));
}

// The class setting aide=non reaches the exercise: no drawing missed comes back. A
// wrong check reports its kind: nothing drawn, every line missing.
void TestDessiner::aideDeLaClasse_data()
{
    QTest::addColumn<QByteArray>("aide"); // ORTHON_AIDE, null when not set
    QTest::addColumn<bool>("active");
    QTest::newRow("non") << QByteArray("non") << false;
    QTest::newRow("non donnée") << QByteArray() << true;
}

void TestDessiner::aideDeLaClasse()
{
    QFETCH(QByteArray, aide);
    QFETCH(bool, active);
    const QByteArray avant = qgetenv("ORTHON_AIDE");
    const bool existait = qEnvironmentVariableIsSet("ORTHON_AIDE");
    aide.isNull() ? qunsetenv("ORTHON_AIDE") : qputenv("ORTHON_AIDE", aide);
    const auto remettre = qScopeGuard([&] { existait ? qputenv("ORTHON_AIDE", avant) : qunsetenv("ORTHON_AIDE"); });
    Banc b;
    QVERIFY(b.Ouvrir());
    QCOMPARE(b.f.Moteur()->ErreursRamenees(), active);
    b.f.Verifier->click();
    QCOMPARE(b.f.Bilan->text(), QString("FAUX"));
    QVERIFY(!b.recepteur.reponses.empty());
    QCOMPARE(b.recepteur.reponses.back().erreur, std::string("trait-manquant"));
}

QTEST_MAIN(TestDessiner)
#include "tst_dessiner.moc"
