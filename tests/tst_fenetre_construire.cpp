// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The window of "Construire la pièce" through the pupil's own input: every part made
// of blocks of the built-in book and of a generated book rebuilt with mouse drags on
// the faces of the building area (the screen points from the area's own projection)
// checks "BIEN"; one part built from the keyboard alone; undo and redo; a wrong solid
// gives "FAUX" with the pupil's views marked; the checks that are not made.
#include "Attente.h"
#include "Bouton3D.h"
#include "Cahier.h"
#include "Construire.h"
#include "Factices.h"
#include "FenetreConstruire.h"
#include "Outils.h"
#include "Panneau3D.h"
#include "VueAEchelle.h"
#include "ZoneConstruction.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <sstream>

using namespace Dessins;
using Dessins::Bloc;
using Dessins::SolideBlocs;

namespace {

// The parts 0 to 14 in turn, over and over.
class SourceEnOrdre : public SourceAleatoire {
public:
    void Semer() override {}
    double Suivant() override { return (n_++ % 15 + 0.5) / 15.0; }

private:
    int n_ = 0;
};

Bloc Fixer(Bloc b, int axe, int v)
{
    (axe == 0 ? b.x : axe == 1 ? b.y : b.z) = v;
    return b;
}
int Taille(const SolideBlocs& s, int axe) { return axe == 0 ? s.nx() : axe == 1 ? s.ny() : s.nz(); }

// The pupil's hand on the building area: the camera's buttons, drags from face to
// face, the wheel, a click to lay the box down.
struct Main {
    FenetreConstruire& f;
    ZoneConstruction* z = f.Zone;

    bool Camera(const Camera& c)
    {
        z->Aller(c, 0);
        return !z->EnMouvement();
    }
    void Bouton(Bouton3D* b)
    {
        b->click();
        QTRY_VERIFY_WITH_TIMEOUT(!z->EnMouvement(), Outils::Attente);
    }
    // The middle of a block's face that looks along `sens` on `axe`, on the screen.
    QPoint Milieu(const Bloc& b, int axe, int sens) const
    {
        QVector3D p(float(b.x) + 0.5f, float(b.y) + 0.5f, float(b.z) + 0.5f);
        p[axe] += 0.5f * float(sens);
        return z->EnEcran(p * float(Dessins::CoteBloc)).toPoint();
    }
    void Molette(int crans)
    {
        const QPoint ici = z->rect().center();
        for (int i = 0; i < std::abs(crans); ++i) {
            QWheelEvent e(ici, z->mapToGlobal(ici), QPoint(), QPoint(0, crans > 0 ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(z, &e);
        }
    }
    // Press on `a`, drag to `b`, release; then `crans` of wheel and a click to lay it.
    void Tirer(QPoint a, QPoint b, int crans)
    {
        QTest::mousePress(z, Qt::LeftButton, {}, a);
        QTest::mouseMove(z, b);
        QTest::mouseRelease(z, Qt::LeftButton, {}, b);
        Molette(crans);
        QTest::mouseClick(z, Qt::LeftButton, {}, b);
    }
};

// The cameras that look straight along each axis but from below, and the face each
// sees: (axis, side).
struct Direction {
    Camera camera;
    int axe, sens;
};
const Direction Directions[] = {
    {{0, 90, 1}, 2, 1}, {{0, 0, 1}, 1, -1}, {{90, 0, 1}, 0, 1}, {{180, 0, 1}, 1, 1}, {{-90, 0, 1}, 0, -1}};

// Rebuilds `cible` in the window with the mouse alone: its box filled from the plate
// seen from above, then every block that is not the part's dug away along the axes,
// each time from the first face a column shows, as deep as the part is empty there.
QString Reconstruire(FenetreConstruire& f, const SolideBlocs& cible)
{
    Main main{f};
    const Dessins::BoiteBlocs e = cible.Encombrement();
    if (e.z != 0)
        return QStringLiteral("the part does not stand on the plate");
    main.Camera(Directions[0].camera);
    f.Ajouter->click();
    main.Tirer(main.Milieu({e.x, e.y, -1}, 2, 1), main.Milieu({e.x + e.dx - 1, e.y + e.dy - 1, -1}, 2, 1), e.dz - 1);
    if (f.Zone->Solide().NombreBlocs() != e.dx * e.dy * e.dz)
        return QStringLiteral("the box of %1 x %2 x %3 blocks was not filled: %4 blocks")
            .arg(e.dx)
            .arg(e.dy)
            .arg(e.dz)
            .arg(f.Zone->Solide().NombreBlocs());
    f.Creuser->click();
    for (bool change = true; change;) {
        change = false;
        for (const Direction& d : Directions) {
            main.Camera(d.camera);
            const int au = d.axe == 0 ? 1 : 0, av = d.axe == 2 ? 1 : 2, n = Taille(cible, d.axe);
            for (int u = 0; u < Taille(cible, au); ++u)
                for (int v = 0; v < Taille(cible, av); ++v) {
                    const SolideBlocs& s = f.Zone->Solide();
                    Bloc b = Fixer(Fixer(Bloc{}, au, u), av, v);
                    int i = 0;
                    auto place = [&](int k) { return d.sens > 0 ? n - 1 - k : k; };
                    while (i < n && !s.Plein(Fixer(b, d.axe, place(i))))
                        ++i;
                    int k = 0;
                    while (i + k < n && !cible.Plein(Fixer(b, d.axe, place(i + k))))
                        ++k;
                    if (i == n || k == 0)
                        continue;
                    const Bloc face = Fixer(b, d.axe, place(i));
                    const int avant = s.NombreBlocs();
                    int pleines = 0;
                    for (int j = 0; j < k; ++j)
                        pleines += s.Plein(Fixer(b, d.axe, place(i + j)));
                    const QPoint p = main.Milieu(face, d.axe, d.sens);
                    main.Tirer(p, p, -(k - 1));
                    int vides = 0;
                    for (int j = 0; j < k; ++j)
                        vides += !s.Plein(Fixer(b, d.axe, place(i + j)));
                    if (vides != k || f.Zone->Solide().NombreBlocs() != avant - pleines)
                        return QStringLiteral("digging %1 blocks from (%2, %3, %4) along axis %5 dug %6")
                            .arg(k)
                            .arg(face.x)
                            .arg(face.y)
                            .arg(face.z)
                            .arg(d.axe)
                            .arg(avant - f.Zone->Solide().NombreBlocs());
                    change = true;
                }
        }
    }
    if (f.Zone->Solide() != cible)
        return QStringLiteral("some blocks cannot be dug along an axis");
    return {};
}

bool LireBlocsDe(const QString& dossier, std::vector<BlocsDeLaPiece>& pieces, QString& erreur)
{
    std::string raison;
    const bool lu = LireFichierBlocs((dossier + QStringLiteral("/vues/blocs.txt")).toStdString(), pieces, raison);
    erreur = QString::fromStdString(raison);
    return lu;
}

// The window on its first question, its parts those of the built-in book.
struct FenetreOuverte {
    explicit FenetreOuverte(RecepteurReponses& recepteur, int questions = 6)
        : f(
            alea, [questions] { return questions; }, recepteur)
    {
        QString erreur;
        lu = LireBlocsDe(QStringLiteral(ORTHON_IMAGES_DIR), pieces, erreur);
        if (lu)
            ouverte = f.Ouvrir(pieces);
    }
    bool Pret() { return lu && ouverte && QTest::qWaitForWindowExposed(&f, Outils::Attente); }
    SourceEnOrdre alea;
    FenetreConstruire f;
    std::vector<BlocsDeLaPiece> pieces;
    bool lu = false, ouverte = false;
};

// Whether a picture holds a pixel near that colour.
bool ACouleur(const QImage& image, const QColor& couleur)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - couleur.red()) < 40 && std::abs(c.green() - couleur.green()) < 40
                && std::abs(c.blue() - couleur.blue()) < 40)
                return true;
        }
    return false;
}

} // namespace

class TestFenetreConstruire : public QObject {
    Q_OBJECT

private slots:
    void toutesLesPieces_data();
    void toutesLesPieces();
    void auClavier();
    void auClavierDeFace();
    void annulerRefaire();
    void verificationsRefusees_data();
    void verificationsRefusees();
    void fauxEtMarques();
    void memesVuesAutrePiece();
    void sansFichier();
};

void TestFenetreConstruire::toutesLesPieces_data()
{
    QTest::addColumn<int>("cahier"); // 0: the built-in book of this build
    QTest::newRow("cahier d'origine") << 0;
#if ORTHON_CAHIER_CONSTRUIRE
    QTest::newRow("cahier " QT_STRINGIFY(ORTHON_CAHIER_CONSTRUIRE)) << ORTHON_CAHIER_CONSTRUIRE;
#endif
}

void TestFenetreConstruire::toutesLesPieces()
{
    QFETCH(int, cahier);
    QTemporaryDir temporaire;
    QVERIFY(temporaire.isValid());
    QString dossier = QStringLiteral(ORTHON_IMAGES_DIR);
    if (cahier != 0) {
        const Cahier livre = FaireCahier(std::uint32_t(cahier));
        std::ostringstream erreurs;
        dossier = temporaire.filePath(QStringLiteral("cahier"));
        QVERIFY2(EcrireCahier(livre.catalogue, livre.calculs, livre.numero, dossier, erreurs), erreurs.str().c_str());
    }
    std::vector<BlocsDeLaPiece> pieces;
    QString erreur;
    QVERIFY2(LireBlocsDe(dossier, pieces, erreur), qPrintable(erreur));
    int enBlocs = 0;
    for (const BlocsDeLaPiece& p : pieces)
        enBlocs += p.enBlocs;
    QVERIFY(enBlocs > 0);

    SourceEnOrdre alea;
    Outils::RecepteurFactice recepteur;
    FenetreConstruire f(
        alea, [] { return 15; }, recepteur);
    QVERIFY(f.Ouvrir(pieces));
    QVERIFY(QTest::qWaitForWindowExposed(&f, Outils::Attente));
    QCOMPARE(f.Titre->Legende(), QStringLiteral("CONSTRUISEZ LA PIÈCE"));
    // The European layout: the right view on the left of the front view, at its
    // height; the top view under the front view, at its columns.
    const QRect face = f.Vues[0]->geometry(), dessus = f.Vues[1]->geometry(), droite = f.Vues[2]->geometry();
    QVERIFY(droite.right() < face.left());
    QCOMPARE(droite.top(), face.top());
    QCOMPARE(dessus.left(), face.left());
    QVERIFY(dessus.top() > face.bottom());

    int construites = 0;
    while (construites < enBlocs) {
        const QuestionConstruire* q = f.Moteur()->Question();
        QVERIFY(q);
        const QString ou = QStringLiteral("série %1, pièce %2").arg(q->serie).arg(q->piece + 1);
        // The views shown are the part's, at one scale.
        for (int d = 0; d < 3; ++d) {
            QVERIFY2(f.Vues[size_t(d)]->Lignes() == q->vues[size_t(d)], qPrintable(ou));
            QCOMPARE(f.Vues[size_t(d)]->Echelle(), f.Vues[0]->Echelle());
        }
        const QString raison = Reconstruire(f, q->solide);
        QVERIFY2(raison.isEmpty(), qPrintable(ou + QStringLiteral(": ") + raison));
        f.Verifier->click();
        QVERIFY2(f.Bilan->text() == QStringLiteral("BIEN"), qPrintable(ou + QStringLiteral(": ") + f.Bilan->text()));
        QVERIFY(!f.Zone->ConstructionActive());
        ++construites;
        if (construites < enBlocs)
            Outils::RepondreAuxModales([&] { f.Continuer->click(); });
    }
    QCOMPARE(int(recepteur.reponses.size()), enBlocs);
    QCOMPARE(f.NoteEleve->text(), QStringLiteral("20.00 /20"));
    // A notice at the end of each level but the last that asks a part (two beeps).
    int niveaux = 0;
    for (int n = 1; n <= 6; ++n)
        niveaux += !f.Moteur()->PiecesDuNiveau(n).empty();
    QCOMPARE(f.NombreBips(), 2 * (niveaux - 1));
    qInfo("%d parts made of blocks rebuilt, on %d levels", enBlocs, niveaux);
}

// A part that stands in full columns (no hole under its tops), built column by column
// from the keyboard: arrows to the column, Space twice, + to its height, Enter; then
// Tab to "Vérifier" and Space.
void TestFenetreConstruire::auClavier()
{
    std::vector<BlocsDeLaPiece> pieces;
    QString erreur;
    QVERIFY2(LireBlocsDe(QStringLiteral(ORTHON_IMAGES_DIR), pieces, erreur), qPrintable(erreur));
    // Only such parts asked, so that the first question is one.
    int gardees = 0;
    for (BlocsDeLaPiece& p : pieces) {
        for (int z = 1; z < p.nz && p.enBlocs; ++z)
            for (int i = 0; i < p.nx * p.ny; ++i)
                if (p.cases[size_t(z * p.nx * p.ny + i)] && !p.cases[size_t((z - 1) * p.nx * p.ny + i)])
                    p.enBlocs = false;
        if (!p.enBlocs)
            p = BlocsDeLaPiece{p.serie, p.piece, false, 0, 0, 0, {}};
        gardees += p.enBlocs;
    }
    if (gardees == 0)
        QSKIP("no part of the built-in book stands in full columns");
    SourceEnOrdre alea;
    AucunRecepteur personne;
    FenetreConstruire f(
        alea, [] { return 6; }, personne);
    QVERIFY(f.Ouvrir(pieces));
    QVERIFY(QTest::qWaitForWindowExposed(&f, Outils::Attente));
    QApplication::setActiveWindow(&f);
    QCOMPARE(QApplication::focusWidget(), f.Zone);
    const SolideBlocs cible = f.Moteur()->Question()->solide;
    QCOMPARE(f.Zone->Curseur().axe, 2); // the perspective looks down: the tops and the plate
    for (int x = 0; x < cible.nx(); ++x)
        for (int y = 0; y < cible.ny(); ++y) {
            int h = 0;
            while (cible.Plein(x, y, h))
                ++h;
            if (h == 0)
                continue;
            for (int pas = 0; f.Zone->Curseur().bloc.x != x || f.Zone->Curseur().bloc.y != y; ++pas) {
                QVERIFY2(pas < 100, "the cursor does not reach its column");
                const Bloc c = f.Zone->Curseur().bloc;
                QTest::keyClick(f.Zone, c.x < x   ? Qt::Key_Right
                                        : c.x > x ? Qt::Key_Left
                                        : c.y < y ? Qt::Key_Up
                                                  : Qt::Key_Down);
            }
            QCOMPARE(f.Zone->Curseur().bloc.z, -1); // on the plate
            QTest::keyClick(f.Zone, Qt::Key_Space);
            QTest::keyClick(f.Zone, Qt::Key_Space);
            QCOMPARE(f.Zone->EtapeCourante(), ZoneConstruction::Etape::Tirage);
            for (int i = 1; i < h; ++i)
                QTest::keyClick(f.Zone, Qt::Key_Plus);
            QTest::keyClick(f.Zone, Qt::Key_Return);
            QCOMPARE(f.Zone->Curseur().bloc.z, h - 1); // on the column's top now
        }
    QVERIFY(f.Zone->Solide() == cible);
    for (int pas = 0; QApplication::focusWidget() != f.Verifier; ++pas) {
        QVERIFY(pas < 20);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(f.Verifier, Qt::Key_Space);
    QCOMPARE(f.Bilan->text(), QStringLiteral("BIEN"));
}

// Seen from the front, the keyboard builds on the front faces: the arrows move along x
// and z, the face under the cursor is the nearest one, and + pulls toward the eye.
void TestFenetreConstruire::auClavierDeFace()
{
    AucunRecepteur personne;
    FenetreOuverte o(personne);
    QVERIFY(o.Pret());
    FenetreConstruire& f = o.f;
    QApplication::setActiveWindow(&f);
    Main main{f};
    // A column of three blocks, from above with the mouse.
    main.Camera(Directions[0].camera);
    const QPoint p = main.Milieu({5, 4, -1}, 2, 1);
    main.Tirer(p, p, 2);
    QCOMPARE(f.Zone->Solide().NombreBlocs(), 3);
    main.Bouton(f.CameraFace);
    QCOMPARE(f.Zone->Curseur().axe, 1);
    QCOMPARE(f.Zone->Curseur().sens, -1);
    for (int pas = 0; f.Zone->Curseur().bloc.x != 5 || f.Zone->Curseur().bloc.z != 1; ++pas) {
        QVERIFY2(pas < 40, "the cursor does not reach the column");
        const Bloc c = f.Zone->Curseur().bloc;
        QTest::keyClick(f.Zone, c.x < 5 ? Qt::Key_Right : c.x > 5 ? Qt::Key_Left : c.z < 1 ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(f.Zone->Curseur().bloc.y, 4); // the column's front face
    QTest::keyClick(f.Zone, Qt::Key_Space);
    QTest::keyClick(f.Zone, Qt::Key_Right);
    QTest::keyClick(f.Zone, Qt::Key_Space);
    QTest::keyClick(f.Zone, Qt::Key_Plus);
    QTest::keyClick(f.Zone, Qt::Key_Return);
    // Two blocks wide from the column's face, two deep toward the front.
    SolideBlocs attendu;
    attendu.Ajouter(Dessins::BoiteBlocs{5, 4, 0, 1, 1, 3});
    attendu.Ajouter(Dessins::BoiteBlocs{5, 2, 1, 2, 2, 1});
    QVERIFY(f.Zone->Solide() == attendu);
}

// A column pulled out of the plate by the mouse in perspective, undone by Ctrl+Z,
// redone by Ctrl+Y, cleared, and the clearing undone by "Annuler"; a dig in the air.
void TestFenetreConstruire::annulerRefaire()
{
    AucunRecepteur personne;
    FenetreOuverte o(personne);
    QVERIFY(o.Pret());
    FenetreConstruire& f = o.f;
    QApplication::setActiveWindow(&f);
    Main main{f};
    QVERIFY(!f.Annuler->isEnabled());
    QVERIFY(!f.Refaire->isEnabled());
    const Bloc pied{5, 4, -1};
    const QPoint p = main.Milieu(pied, 2, 1);
    QTest::mousePress(f.Zone, Qt::LeftButton, {}, p);
    QTest::mouseRelease(f.Zone, Qt::LeftButton, {}, p);
    QCOMPARE(f.Zone->EtapeCourante(), ZoneConstruction::Etape::Tirage);
    // The mouse up to the top of a third block pulls the box three blocks high.
    const QPoint haut = main.Milieu({5, 4, 2}, 2, 1);
    QTest::mouseMove(f.Zone, haut);
    QCOMPARE(f.Zone->Profondeur(), 3);
    QTest::mouseClick(f.Zone, Qt::LeftButton, {}, haut);
    SolideBlocs colonne;
    colonne.Ajouter(Dessins::BoiteBlocs{5, 4, 0, 1, 1, 3});
    QVERIFY(f.Zone->Solide() == colonne);
    QVERIFY(f.Annuler->isEnabled());
    QTest::keyClick(f.Zone, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.Zone->Solide().Vide());
    QVERIFY(!f.Annuler->isEnabled());
    QVERIFY(f.Refaire->isEnabled());
    QTest::keyClick(f.Zone, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(f.Zone->Solide() == colonne);
    QVERIFY(!f.Refaire->isEnabled());
    f.ToutEffacer->click();
    QVERIFY(f.Zone->Solide().Vide());
    f.Annuler->click();
    QVERIFY(f.Zone->Solide() == colonne);
    // Dug on the plate, nothing changes, and the pupil is told.
    f.Creuser->click();
    main.Tirer(main.Milieu({1, 1, -1}, 2, 1), main.Milieu({1, 1, -1}, 2, 1), 0);
    QVERIFY(f.Zone->Solide() == colonne);
    QCOMPARE(f.Message->text(), QStringLiteral("Il n’y a rien à creuser ici."));
    f.Ajouter->click();
    // Escape drops a box being pulled: nothing changes.
    QTest::mousePress(f.Zone, Qt::LeftButton, {}, p);
    QTest::mouseRelease(f.Zone, Qt::LeftButton, {}, p);
    QTest::keyClick(f.Zone, Qt::Key_Escape);
    QCOMPARE(f.Zone->EtapeCourante(), ZoneConstruction::Etape::Rien);
    QVERIFY(f.Zone->Solide() == colonne);
}

// Nothing built, or a solid that does not rest on the plate: no check, no points,
// the reason told.
void TestFenetreConstruire::verificationsRefusees_data()
{
    QTest::addColumn<bool>("flottant");
    QTest::addColumn<QString>("message");
    QTest::newRow("vide") << false << QString::fromUtf8(PhraseSolideVide);
    QTest::newRow("flottant") << true << QString::fromUtf8(PhraseSolideFlottant);
}

void TestFenetreConstruire::verificationsRefusees()
{
    QFETCH(bool, flottant);
    QFETCH(QString, message);
    AucunRecepteur personne;
    FenetreOuverte o(personne);
    QVERIFY(o.Pret());
    FenetreConstruire& f = o.f;
    Main main{f};
    if (flottant) {
        // Two blocks stacked, the lower dug away from the front.
        main.Camera(Directions[0].camera);
        const QPoint p = main.Milieu({5, 4, -1}, 2, 1);
        main.Tirer(p, p, 1);
        main.Camera(Directions[1].camera);
        f.Creuser->click();
        const QPoint bas = main.Milieu({5, 4, 0}, 1, -1);
        main.Tirer(bas, bas, 0);
        QCOMPARE(f.Zone->Solide().NombreBlocs(), 1);
    }
    f.Verifier->click();
    QCOMPARE(f.Message->text(), message);
    QCOMPARE(f.Bilan->text(), QStringLiteral("  ?  "));
    QCOMPARE(f.NombreBips(), 0);
    QCOMPARE(f.Moteur()->Etat().points, 0LL);
    QVERIFY(f.Zone->ConstructionActive());
}

// One block where a part was asked: "FAUX" with the beep, the pupil's three views
// shown with the wrong lines marked in the board's colours, then the solution over
// the solid.
void TestFenetreConstruire::fauxEtMarques()
{
    Outils::RecepteurFactice recepteur;
    FenetreOuverte o(recepteur);
    QVERIFY(o.Pret());
    FenetreConstruire& f = o.f;
    Main main{f};
    QVERIFY(!f.VosVues[0]->isVisible());
    main.Camera(Directions[0].camera);
    const QPoint p = main.Milieu({5, 4, -1}, 2, 1);
    main.Tirer(p, p, 0);
    QCOMPARE(f.Zone->Solide().NombreBlocs(), 1);
    f.Verifier->click();
    QCOMPARE(f.Bilan->text(), QStringLiteral("FAUX"));
    QCOMPARE(f.NombreBips(), 1);
    QCOMPARE(f.Moteur()->Etat().points, -5LL);
    QVERIFY(f.BoutonSolution->isVisible());
    QVERIFY(f.Continuer->isVisible());
    int marquees = 0;
    for (int d = 0; d < 3; ++d) {
        VueAEchelle* v = f.VosVues[size_t(d)];
        QVERIFY(v->isVisible());
        const bool fausse = !v->Differences().Aucune();
        marquees += fausse;
        QCOMPARE(f.NomsVosVues[size_t(d)]->text().endsWith(QStringLiteral("fausse")), fausse);
        // The square of one block, and the part's lines it lacks marked in red.
        QVERIFY(!v->Lignes().EstVide());
        if (!v->Differences().manquants.EstVide())
            QVERIFY2(ACouleur(v->grab().toImage(), QColor(220, 0, 0)), qPrintable(v->accessibleName()));
    }
    QVERIFY(marquees > 0);
    QVERIFY(!f.Zone->SolutionMontree());
    f.BoutonSolution->click();
    QVERIFY(f.Zone->SolutionMontree());
    QVERIFY(!f.Zone->ConstructionActive());
    QVERIFY(!f.Ajouter->isEnabled());
    QCOMPARE(f.Moteur()->Etat().points, -10LL);
    QCOMPARE(recepteur.reponses.back().resultat, Resultat::Solution);
    // The next question starts clean.
    Outils::RepondreAuxModales([&] { f.Continuer->click(); });
    QVERIFY(!f.Zone->SolutionMontree());
    QVERIFY(!f.VosVues[0]->isVisible());
    QVERIFY(f.Zone->Solide().Vide());
    QVERIFY(f.Zone->ConstructionActive());
}

// A part of four blocks (an L on the plate, a block over its corner) and the solid
// of three that has its three views: the block under the top one left out, hidden in
// every view. Cells x fastest, then y, then z.
namespace {

BlocsDeLaPiece PieceEnBlocs(const char* cases)
{
    BlocsDeLaPiece p{1, 1, true, 3, 2, 2, {}};
    for (const char* c = cases; *c; ++c)
        p.cases.push_back(*c == '#' ? 1 : 0);
    return p;
}

} // namespace

// Built through the window, the other solid is right too: "BIEN", the sentence, and
// the part of the drawing shown beside the pupil's until the next question.
void TestFenetreConstruire::memesVuesAutrePiece()
{
    const BlocsDeLaPiece p = PieceEnBlocs("#..##....#.."), autre = PieceEnBlocs("#...#....#..");
    SourceEnOrdre alea;
    Outils::RecepteurFactice recepteur;
    FenetreConstruire f(
        alea, [] { return 6; }, recepteur);
    QVERIFY(f.Ouvrir({p}));
    QVERIFY(QTest::qWaitForWindowExposed(&f, Outils::Attente));
    SolideBlocs eleve;
    QVERIFY(eleve.Definir(3, 2, 2, autre.cases, {MargeBlocs, MargeBlocs, 0}));
    QVERIFY(eleve != f.Moteur()->Question()->solide);
    const QString raison = Reconstruire(f, eleve);
    QVERIFY2(raison.isEmpty(), qPrintable(raison));
    QVERIFY(!f.Zone->VoisinMontre());
    f.Verifier->click();
    QCOMPARE(f.Bilan->text(), QStringLiteral("BIEN"));
    // As given, its space before ":" a no-break one so that the line does not break there.
    QCOMPARE(f.Message->text(),
             QString::fromUtf8(PhraseMemesVues).replace(QStringLiteral(" :"), QStringLiteral("\u00A0:")));
    QVERIFY(f.Zone->VoisinMontre());
    QVERIFY(!f.VosVues[0]->isVisible());
    QCOMPARE(f.Moteur()->Etat().points, 10LL);
    Outils::RepondreAuxModales([&] { f.Continuer->click(); });
    QVERIFY(!f.Zone->VoisinMontre());
    QVERIFY(f.Message->text().isEmpty());
}

// Without the blocks file beside the sheets, the window says so and does not open.
void TestFenetreConstruire::sansFichier()
{
    Outils::DossierDeTravail dossier;
    QVERIFY(dossier.EstValide());
    SourceEnOrdre alea;
    AucunRecepteur personne;
    FenetreConstruire f(
        alea, [] { return 6; }, personne);
    QString texte;
    bool ouverte = true;
    Outils::RepondreAuxModales([&] { ouverte = f.Ouvrir(); },
                               [&](QWidget* w) {
                                   if (auto* m = qobject_cast<QMessageBox*>(w))
                                       texte = m->text();
                               });
    QVERIFY(!ouverte);
    QVERIFY(!f.isVisible());
    QVERIFY2(texte.contains(QStringLiteral("vues/blocs.txt")), qPrintable(texte));
}

QTEST_MAIN(TestFenetreConstruire)
#include "tst_fenetre_construire.moc"
