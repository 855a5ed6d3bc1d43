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
#include "PerspectiveMesuree.h"
#include "PlancheDessin.h"

#include "Bouton3D.h"
#include "Panneau3D.h"

#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>

#include <cmath>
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

// A book is made by its own program, which takes minutes where it is slow (under an
// emulator, a sanitizer): far beyond the common limit, under QtTest's own for a function.
constexpr int AttenteLivre = 4 * Outils::Attente;

// Which axis of the part each coordinate of a view runs along (face, dessus, droite).
constexpr std::pair<int, int> AxesDeLaVue[3] = {{0, 2}, {0, 1}, {1, 2}};

// A coordinate of the view asked as a pupil reads it off the dimensions shown: one of
// the positions the chain and the overall size give along its axis, or the outline
// of a circle, its centre's position and half its diameter. The exact view only says
// which feature a line ends at; the number comes from the dimensions, or the pupil
// cannot draw it (`lu` false).
double Lire(const std::vector<Cote>& cotes, int axe, double exacte, bool& lu)
{
    for (double p : PositionsLues(cotes, axe))
        if (std::fabs(p - exacte) < 1e-6)
            return p;
    for (const Cote& c : cotes) {
        if ((c.genre != Cote::Genre::Diametre && c.genre != Cote::Genre::Rayon) || c.axeCercle == axe)
            continue;
        const double r = c.genre == Cote::Genre::Diametre ? c.valeur / 2 : c.valeur;
        for (double bord : {c.debut[std::size_t(axe)] - r, c.debut[std::size_t(axe)] + r})
            if (std::fabs(bord - exacte) < 1e-6)
                return bord;
    }
    lu = false;
    return exacte;
}

// The radius of the circle at (cx, cy) of a view along `axeVue`, read off its diameter:
// of circles round one centre, the smallest has the smallest diameter (`rang` its
// place among them by size).
double LireRayon(const std::vector<Cote>& cotes, int axeVue, int ax, int ay, double cx, double cy, int rang, bool& lu)
{
    std::vector<double> diametres;
    for (const Cote& c : cotes)
        if (c.genre == Cote::Genre::Diametre && c.axeCercle == axeVue && std::fabs(c.debut[std::size_t(ax)] - cx) < 1e-6
            && std::fabs(c.debut[std::size_t(ay)] - cy) < 1e-6)
            diametres.push_back(c.valeur);
    std::sort(diametres.begin(), diametres.end());
    if (rang >= int(diametres.size())) {
        lu = false;
        return 0;
    }
    return diametres[std::size_t(rang)] / 2;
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
    void dessineeDesCotes_data();
    void dessineeDesCotes();
    void tailleEcran_data();
    void tailleEcran();
    void marquesGardees();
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
        QVERIFY(cahier.waitForFinished(AttenteLivre));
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
    // The solution in grey along it, seen between the dashes of the marks left over it.
    const QPoint a = p->EnPixels(premier.x1, premier.y1), z = p->EnPixels(premier.x2, premier.y2);
    int gris = 0;
    for (int i = 0; i <= 100; ++i) {
        const QColor c = image.pixelColor((a + (z - a) * i / 100) * image.devicePixelRatio());
        if (c.red() == c.green() && c.green() == c.blue() && c.red() > 60 && c.red() < 200)
            ++gris;
    }
    QVERIFY2(gris >= 10, qPrintable(QString::number(gris)));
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

void TestDessiner::dessineeDesCotes_data()
{
    QTest::addColumn<QString>("livre");
    QTest::addColumn<int>("niveau");
    for (int n = 1; n <= 18; ++n)
        QTest::newRow(qPrintable(QString("cahier d'origine, niveau %1").arg(n))) << QString() << n;
    for (int n : {1, 10, 13, 16})
        QTest::newRow(qPrintable(QString("cahier 7, niveau %1").arg(n))) << QString("7") << n;
}

// A pupil who reads only the screen: every part of the level drawn from the
// dimensions shown over its perspective (each value written, none over the part or
// over another) checks "BIEN" at the first check.
void TestDessiner::dessineeDesCotes()
{
    QFETCH(QString, livre);
    QFETCH(int, niveau);
    QString dossierLivre = QStringLiteral(ORTHON_BINARY_DIR "/images");
    if (!livre.isEmpty()) {
        if (QString(ORTHON_CAHIER_PROGRAMME).isEmpty())
            QSKIP("a build without the generator: no books");
        // The book made once for the rows that draw from it.
        static QTemporaryDir livres;
        QVERIFY(livres.isValid());
        dossierLivre = livres.filePath(livre);
        if (!QFileInfo::exists(dossierLivre)) {
            QProcess cahier;
            cahier.start(QStringLiteral(ORTHON_CAHIER_PROGRAMME), {livre, dossierLivre});
            QVERIFY(cahier.waitForFinished(AttenteLivre));
            QCOMPARE(cahier.exitCode(), 0);
        }
    }
    Outils::DossierDeTravail dossier;
    QVERIFY(CopierLivre(dossierLivre));
    SourceHorloge alea;
    Outils::RecepteurFactice recepteur;
    FenetreDessiner f(
        alea, [] { return 15; }, recepteur);
    QVERIFY(f.Ouvrir());
    QVERIFY(f.PrendreNiveau(niveau));
    MoteurDessin& m = *f.Moteur();
    const int pieces = int(m.PiecesDuNiveau(niveau).size());
    QVERIFY(pieces > 0);
    for (int q = 0; q < pieces; ++q) {
        QCOMPARE(f.Etat().niveau, niveau);
        const VueExacte& vue = *m.VueAttendue();
        const QString nom = QString("pièce %1").arg(vue.piece);
        const std::vector<Cote>& cotes = f.Perspective->Cotes();
        QVERIFY2(!cotes.empty(), qPrintable(nom));
        QCOMPARE(cotes.size(), m.CotesMontrees().size());
        // Each value on the screen, clear of the part's faces and of the other values.
        const QImage ecran = f.Perspective->grab().toImage();
        const std::vector<QRectF>& textes = f.Perspective->Textes();
        QCOMPARE(textes.size(), cotes.size());
        for (std::size_t i = 0; i < textes.size(); ++i) {
            const QRect r = textes[i].toAlignedRect();
            QVERIFY2(f.Perspective->rect().contains(r),
                     qPrintable(nom + " : " + QString::fromStdString(cotes[i].Texte())));
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY2(!textes[i].intersects(textes[j]),
                         qPrintable(nom + " : " + QString::fromStdString(cotes[i].Texte()) + " sur "
                                    + QString::fromStdString(cotes[j].Texte())));
            const double ratio = ecran.devicePixelRatio();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    QVERIFY2(
                        ecran.pixelColor(int(x * ratio), int(y * ratio)) != QColor(Qt::white),
                        qPrintable(nom + " : la cote " + QString::fromStdString(cotes[i].Texte()) + " sur la pièce"));
        }
        // The view drawn from what the dimensions say.
        const auto [ax, ay] = AxesDeLaVue[vue.direction - 1];
        const int axeVue = 3 - ax - ay;
        bool lu = true;
        Dessins::Trace dessin;
        for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache, TypeTrait::Axe})
            for (const Dessins::Segment& t : vue.trace.Segments(type)) {
                Dessins::Segment d = t;
                if (type == TypeTrait::Axe) {
                    // A centre line: where it lies, read; its length is free.
                    if (std::fabs(t.x1 - t.x2) < 1e-6)
                        d.x1 = d.x2 = Lire(cotes, ax, t.x1, lu);
                    else
                        d.y1 = d.y2 = Lire(cotes, ay, t.y1, lu);
                    d.x1 = std::round(d.x1 / 2.5) * 2.5;
                    d.x2 = std::round(d.x2 / 2.5) * 2.5;
                    d.y1 = std::round(d.y1 / 2.5) * 2.5;
                    d.y2 = std::round(d.y2 / 2.5) * 2.5;
                } else {
                    d.x1 = Lire(cotes, ax, t.x1, lu);
                    d.x2 = Lire(cotes, ax, t.x2, lu);
                    d.y1 = Lire(cotes, ay, t.y1, lu);
                    d.y2 = Lire(cotes, ay, t.y2, lu);
                }
                QVERIFY2(lu, qPrintable(nom
                                        + QString(" : le trait %1 %2 %3 %4 ne se lit pas sur les cotes")
                                              .arg(t.x1)
                                              .arg(t.y1)
                                              .arg(t.x2)
                                              .arg(t.y2)));
                dessin.Segments(type).push_back(d);
            }
        for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
            for (const Dessins::Arc& c : vue.trace.Arcs(type)) {
                Dessins::Arc d = c;
                d.cx = Lire(cotes, ax, c.cx, lu);
                d.cy = Lire(cotes, ay, c.cy, lu);
                int rang = 0;
                for (const TypeTrait autreType : {TypeTrait::Continu, TypeTrait::Cache})
                    for (const Dessins::Arc& autre : vue.trace.Arcs(autreType))
                        if (autre.cx == c.cx && autre.cy == c.cy && autre.r < c.r)
                            ++rang;
                d.r = LireRayon(cotes, axeVue, ax, ay, d.cx, d.cy, rang, lu);
                QVERIFY2(lu, qPrintable(nom + QString(" : le cercle en %1 %2 ne se lit pas").arg(c.cx).arg(c.cy)));
                dessin.Arcs(type).push_back(d);
            }
        VueExacte lue = vue;
        lue.trace = dessin;
        Dessiner(f, f.VuePlacee(lue));
        f.Verifier->click();
        QVERIFY2(f.Bilan->text() == "BIEN", qPrintable(nom + " : " + f.Resume->text()));
        Outils::RepondreAuxModales([&] { f.Continuer->click(); });
    }
    QCOMPARE(f.Etat().points, 10LL * pieces);
    QCOMPARE(f.NombreBips(), 1); // the level passed, no wrong check
}

void TestDessiner::tailleEcran_data()
{
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("echelle");
    QTest::newRow("1366 x 768") << 1366 << 768 << 1;
    QTest::newRow("1600 x 900, echelle=2") << 1600 << 900 << 2;
}

// The window, its board and every tool button within the screen at its scale, with
// room for a title bar and a panel (80 pixels of the screen); each caption whole. At a
// scale the test does not run at, the test runs itself again at that scale.
void TestDessiner::tailleEcran()
{
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(int, echelle);
    if (!qEnvironmentVariableIsSet("ORTHON_ECRAN_ESSAYE")) {
        // The test again in a program of its own on a screen of that size and scale.
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        QFile config(dossier.filePath("ecran.json"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QString(R"({"windowFrameMargins": true, "screens": [{"name": "ecran", "x": 0, "y": 0,)"
                             R"( "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(largeur)
                         .arg(hauteur)
                         .toUtf8());
        config.close();
        QProcess enfant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", QString::number(echelle));
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
        env.insert("ORTHON_ECRAN_ESSAYE", "1");
        enfant.setProcessEnvironment(env);
        enfant.start(QCoreApplication::applicationFilePath(), {QString("tailleEcran:") + QTest::currentDataTag()});
        QVERIFY(enfant.waitForFinished(Outils::Attente));
        const QString sortie = QString::fromUtf8(enfant.readAllStandardOutput());
        QVERIFY2(enfant.exitCode() == 0, qPrintable(sortie));
        QVERIFY2(sortie.contains("PASS   : TestDessiner::tailleEcran("), qPrintable(sortie));
        return;
    }
    Banc b;
    QVERIFY(b.Ouvrir());
    FenetreDessiner& f = b.f;
    const double ratio = f.devicePixelRatioF();
    QCOMPARE(ratio, double(echelle));
    QVERIFY2(f.width() * ratio <= largeur && f.height() * ratio <= hauteur - 80,
             qPrintable(QString("%1 x %2").arg(f.width() * ratio).arg(f.height() * ratio)));
    QList<QWidget*> controles = {f.Planche, f.Perspective, f.Bilan, f.Resume};
    controles << f.Titre;
    const QList<Bouton3D*> boutons = {f.TraitContinu, f.TraitCache, f.Cercle,         f.Axe,       f.Gomme, f.Annuler,
                                      f.ToutEffacer,  f.Verifier,   f.BoutonSolution, f.Continuer, f.Arret};
    for (Bouton3D* bouton : boutons) {
        controles << bouton;
        QString legende = bouton->text();
        legende.remove('&');
        QVERIFY2(bouton->fontMetrics().horizontalAdvance(legende) + 8 <= bouton->width(), qPrintable(legende));
        QVERIFY2(!bouton->geometry().intersects(f.Planche->geometry()), qPrintable(legende));
    }
    for (QWidget* w : controles)
        QVERIFY2(f.rect().contains(w->geometry()), qPrintable(w->objectName()));
    // The window where it opens, its frame too, on the screen.
    QCOMPARE(f.screen()->geometry().size() * ratio, QSize(largeur, hauteur));
    QVERIFY2(f.screen()->availableGeometry().contains(f.frameGeometry()),
             qPrintable(QString("%1 %2 %3 %4")
                            .arg(f.frameGeometry().x())
                            .arg(f.frameGeometry().y())
                            .arg(f.frameGeometry().width())
                            .arg(f.frameGeometry().height())));
    // The whole board at its size: every square of it on screen.
    QCOMPARE(f.Planche->size(), f.Planche->sizeHint());
}

// After a wrong check the marks stay on the board with the solution over it, until
// the pupil goes on; "Solution" is there before the first check.
void TestDessiner::marquesGardees()
{
    Banc b;
    QVERIFY(b.Ouvrir());
    FenetreDessiner& f = b.f;
    QVERIFY(f.BoutonSolution->isVisible() && f.BoutonSolution->isEnabled());
    Dessins::Trace un;
    un.vus.push_back({10, 10, 30, 10});
    Dessiner(f, un);
    f.Verifier->click();
    QCOMPARE(f.Bilan->text(), QString("FAUX"));
    const int marques = f.Planche->Differences().Nombre();
    QVERIFY(marques > 0);
    f.BoutonSolution->click();
    QCOMPARE(f.Planche->Differences().Nombre(), marques);
    Outils::RepondreAuxModales([&] { f.Continuer->click(); });
    QVERIFY(f.Planche->Differences().Aucune());
    QVERIFY(f.BoutonSolution->isVisible());
}

QTEST_MAIN(TestDessiner)
#include "tst_dessiner.moc"
