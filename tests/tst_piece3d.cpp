// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The window "Pièce en 3D" in the drill, on a virtual X display (OpenGL): opened once
// the question has its verdict or after a wrong answer (the companion, turned to where
// the chosen view is seen from), and closed at the next; its camera buttons, the
// mouse and the arrow keys; models that are refused, with their reason, while the
// drill goes on. The sheets are the small test ones, the models the build's.
#include "Application.h"
#include "Attente.h"
#include "Bouton3D.h"
#include "FenetrePiece3D.h"
#include "FichiersPieces.h"
#include "GrilleImages.h"
#include "OutilsApplication.h"
#include "TablesNiveaux.h"
#include "VuePiece3D.h"
#include "VueTracee.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QtTest>

#include <cmath>
#include <memory>
#include <sys/stat.h>

namespace {

// Two cameras count as equal within 0.01 on each of the three values. Azimuth is compared around
// the circle, the other two directly.
bool Proche(const Camera& a, const Camera& b)
{
    // The remainder lies between -180 and 180, so whole turns drop out: 350 and -10 differ by 360,
    // which gives 0. A plain subtraction would call these two positions different.
    const double da = std::remainder(a.azimut - b.azimut, 360.0);
    return std::abs(da) < 0.01 && std::abs(a.elevation - b.elevation) < 0.01
           && std::abs(a.orthographie - b.orthographie) < 0.01;
}

// What a test puts in place of the model of the question on screen.
enum class Alteration {
    Aucune,
    Absent,
    Vide,
    Endommage,
    Coupe,
    Enorme,
    Lien,
    Dossier,
    Tube,
    SansFace,
    AreteSansFin,
    UnPoint
};

} // namespace

// Lets QTest keep an Alteration in a data column and QFETCH read it back. The macro specialises a
// Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Alteration)

class TestPiece3D : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pasAvantLeVerdict();
    void ouverteApresLeVerdict_data();
    void ouverteApresLeVerdict();
    void doubleClicSurLaPerspective();
    void boutonsDeLaCamera_data();
    void boutonsDeLaCamera();
    void sourisEtFleches();
    void transparence();
    void modeleRefuse_data();
    void modeleRefuse();
    void compagnonTourne_data();
    void compagnonTourne();
    void compagnonSansModele();

private:
    void Demarrer();
    // Cells are numbered from 1 to 15, row after row, five to a row.
    void Cliquer(int case1a15);
    void Repondre(bool bien);
    // Asked of the application at each call, so the answer follows the question on screen. A test
    // that goes on to the next question keeps its own copy of the path first.
    QString Modele() const { return app_->FichierPiece3D(); }
    // A ceiling, not a speed: under the sanitizers beside the book tests, with Mesa's
    // software renderer, the window's first frames can take seconds.
    bool AttendreCamera(const Camera& c, int ms = 30000);

    // Declared before app_, so that even without cleanup() the application would be destroyed
    // first and the folder after it.
    std::unique_ptr<Outils::DossierDeTravail> dossier_;
    std::unique_ptr<Application> app_;
};

// Runs before each test and each data row, so a model spoilt by one row is whole again for the
// next. The destination names are relative, hence the working folder is made before anything is
// copied.
void TestPiece3D::init()
{
    dossier_ = Outils::DossierAvecPlanches();
    QVERIFY(dossier_);
    const QDir source(QStringLiteral(ORTHON_IMAGES_DIR));
    // One model stands for all: if the first of series 1 is missing, the test is skipped. Once it
    // is there, any other missing model is a failure in the loop below.
    if (!source.exists(QString::fromStdString(Niveaux::FichierPiece3D(1, 0))))
        QSKIP("no models beside the sheets of this build");
    QVERIFY(QDir().mkpath(QString::fromLatin1(Niveaux::DossierPieces)));
    for (int serie = 1; serie <= 6; ++serie)
        for (int piece = 0; piece < 15; ++piece) {
            const QString nom = QString::fromStdString(Niveaux::FichierPiece3D(serie, piece));
            // QFile::copy() refuses to overwrite, so this also fails if the folder already held a
            // model of that name. The 6 series of 15 parts make 90 copies.
            QVERIFY2(QFile::copy(source.filePath(nom), nom), qPrintable(nom));
        }
}

void TestPiece3D::cleanup()
{
    // The application goes first, while the folder it works in still exists.
    app_.reset();
    dossier_.reset();
}

void TestPiece3D::Demarrer()
{
    app_ = Outils::Demarrer();
    QVERIFY(app_);
}

void TestPiece3D::Cliquer(int k)
{
    GrilleImages* g = app_->FenetrePrincipale().GrilleVues;
    // From a number to a row and a column, both from 0: cell 8 gives row 7 / 5 = 1 and column 7 %
    // 5 = 2. The click goes to the viewport, which is the widget that receives the mouse in a
    // scrolling view.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->RectCellule((k - 1) / 5, (k - 1) % 5).center());
}

void TestPiece3D::Repondre(bool bien)
{
    // The expected cell is read at the moment of answering, so this works on any question. The
    // wrong cell is 1, or 2 when 1 is the right one.
    const int juste = app_->Etat().CaseAttendue;
    Cliquer(bien ? juste : (juste == 1 ? 2 : 1));
}

bool TestPiece3D::AttendreCamera(const Camera& c, int ms)
{
    // qWaitFor() runs the event loop between two looks, which lets the turn advance. It returns as
    // soon as the camera is near enough, so the movement may not be quite over. The window must
    // already have been created, since Piece3D() is followed without a check.
    return QTest::qWaitFor([&] { return Proche(app_->Piece3D()->Vue->PositionCamera(), c); }, ms);
}

void TestPiece3D::pasAvantLeVerdict()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    QVERIFY(!f.VoirPiece3D->isEnabled());
    QVERIFY(f.VoirPiece3D->toolTip().contains(QStringLiteral("BIEN")));
    // Triggering a disabled action does nothing. With the double click below, both ways in are
    // tried before the verdict, and the window must not even have been created.
    f.VoirPiece3D->trigger();
    Outils::DoubleCliquer(f.Perspective, QStringLiteral("QTest"));
    QVERIFY(!app_->Piece3D());
    // A wrong answer opens the companion, and the part is free to turn for nothing.
    Repondre(false);
    QCOMPARE(f.Bilan->text(), QStringLiteral("FAUX"));
    QVERIFY(f.VoirPiece3D->isEnabled());
    // Read after the wrong answer, so whatever that answer did to the score is already counted and
    // only the opening is measured.
    const long long points = app_->Etat().Points;
    f.VoirPiece3D->trigger();
    QVERIFY(app_->Piece3D() && app_->Piece3D()->isVisible());
    QVERIFY(app_->Piece3D()->CoteVisible());
    QCOMPARE(app_->Etat().Points, points);
}

void TestPiece3D::ouverteApresLeVerdict_data()
{
    QTest::addColumn<bool>("parLaSolution");
    QTest::newRow("BIEN") << false;
    QTest::newRow("solution montrée") << true;
}

void TestPiece3D::ouverteApresLeVerdict()
{
    QFETCH(bool, parLaSolution);
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    // The solution is reached through a wrong answer, which has already opened the companion; the
    // action then finds that window instead of a new one.
    if (parLaSolution) {
        Repondre(false);
        f.BoutonSolution->click();
    } else {
        Repondre(true);
    }
    QVERIFY(f.VoirPiece3D->isEnabled());
    QCOMPARE(f.VoirPiece3D->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    f.VoirPiece3D->trigger();
    FenetrePiece3D* fenetre = app_->Piece3D();
    QVERIFY(fenetre);
    QVERIFY(QTest::qWaitForWindowExposed(fenetre, Outils::Attente));
    // After a wrong answer it is the companion, which keeps its side.
    QCOMPARE(fenetre->windowTitle(), parLaSolution ? QStringLiteral("Pourquoi ?") : QStringLiteral("Pièce en 3D"));
    QCOMPARE(fenetre->CoteVisible(), parLaSolution);
    // Beside the main window, not over it.
    QVERIFY(!fenetre->frameGeometry().intersects(f.frameGeometry()));
    // From where the perspective looks, one turn to the view asked.
    QVERIFY(Proche(fenetre->Vue->PositionCamera(), VuePiece3D::CameraDe(VuePiece3D::Perspective)));
    const int direction = Niveaux::Direction(app_->Etat().NiveauActuel);
    QVERIFY(AttendreCamera(VuePiece3D::CameraDe(direction)));
    // More than two images means that something was drawn between the start and the end: the part
    // is seen turning and does not jump.
    QVERIFY(fenetre->Vue->ImagesDessinees() > 2);
    // The next question: the window goes, the entry greys until its verdict.
    f.Continuer->click();
    // The pointer taken before is used again here: going on hides the window and must not destroy
    // it.
    QVERIFY(!fenetre->isVisible());
    QVERIFY(!f.VoirPiece3D->isEnabled());
    Repondre(true);
    QVERIFY(f.VoirPiece3D->isEnabled());
}

void TestPiece3D::doubleClicSurLaPerspective()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    Repondre(true);
    // The same gesture as in pasAvantLeVerdict(), where it opens nothing; here the verdict has
    // been given.
    Outils::DoubleCliquer(f.Perspective, QStringLiteral("QTest"));
    QVERIFY(app_->Piece3D());
    QVERIFY(QTest::qWaitForWindowExposed(app_->Piece3D(), Outils::Attente));
}

void TestPiece3D::boutonsDeLaCamera_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("direction");
    // The texts are compared whole, with the ampersand that marks the shortcut letter, so moving
    // that letter in the window means changing it here too.
    QTest::newRow("Face") << QStringLiteral("&Face") << 1;
    QTest::newRow("Dessus") << QStringLiteral("&Dessus") << 2;
    QTest::newRow("Droite") << QStringLiteral("D&roite") << 3;
    QTest::newRow("Perspective") << QStringLiteral("&Perspective") << int(VuePiece3D::Perspective);
}

void TestPiece3D::boutonsDeLaCamera()
{
    QFETCH(QString, bouton);
    QFETCH(int, direction);
    Demarrer();
    Repondre(true);
    app_->FenetrePrincipale().VoirPiece3D->trigger();
    FenetrePiece3D* fenetre = app_->Piece3D();
    QVERIFY(fenetre);
    // Lets the opening turn arrive first, so that the movement seen later is the button's own.
    QVERIFY(AttendreCamera(VuePiece3D::CameraDe(Niveaux::Direction(app_->Etat().NiveauActuel))));
    Bouton3D* b = nullptr;
    for (Bouton3D* c : fenetre->findChildren<Bouton3D*>())
        if (c->text() == bouton)
            b = c;
    QVERIFY(b);
    // From a position no button gives.
    fenetre->Vue->Aller({37, -21, 0.5}, 0);
    b->click();
    // Looked at straight after the click, before any event is run: the button must start a turn,
    // not place the camera at once.
    QVERIFY(fenetre->Vue->EnMouvement());
    QVERIFY(AttendreCamera(VuePiece3D::CameraDe(direction)));
    // AttendreCamera() accepts 0.01 degree, about 0.00017 radian, which is more than the 0.0001
    // allowed on the direction below. The camera therefore has to be at rest before it is
    // measured.
    QVERIFY(QTest::qWaitFor([&] { return !fenetre->Vue->EnMouvement(); }, 30000));
    // Along the line of sight asked.
    const QVector3D attendu = direction == 1   ? QVector3D(0, -1, 0)
                              : direction == 2 ? QVector3D(0, 0, 1)
                              : direction == 3
                                  ? QVector3D(1, 0, 0)
                                  : QVector3D(0.5f * std::sqrt(0.5f), -1, 0.5f * std::sqrt(0.5f)).normalized();
    // The expected directions are written out instead of taken from CameraDe(), which makes this a
    // separate check of its angles. For the perspective, (0.354, -1, 0.354) has length 1.118 and
    // becomes about (0.316, -0.894, 0.316).
    QVERIFY((VuePiece3D::VersObservateur(fenetre->Vue->PositionCamera()) - attendu).length() < 1e-4f);
}

void TestPiece3D::sourisEtFleches()
{
    Demarrer();
    Repondre(true);
    app_->FenetrePrincipale().VoirPiece3D->trigger();
    FenetrePiece3D* fenetre = app_->Piece3D();
    QVERIFY(fenetre);
    VuePiece3D* vue = fenetre->Vue;
    // A duration of 0 places the camera at once, so the checks that follow can start from known
    // angles without waiting.
    vue->Aller({10, 10, 1}, 0);
    QTest::keyClick(vue, Qt::Key_Left);
    QVERIFY(Proche(vue->PositionCamera(), {15, 10, 1}));
    QTest::keyClick(vue, Qt::Key_Down);
    QVERIFY(Proche(vue->PositionCamera(), {15, 15, 1}));
    const QPoint centre = vue->rect().center();
    QTest::mousePress(vue, Qt::LeftButton, {}, centre);
    // Built by hand so that the move says the left button is held: a move has no button of its
    // own, only the state of those already down.
    QMouseEvent glisse(QEvent::MouseMove, centre + QPoint(40, -20), vue->mapToGlobal(centre + QPoint(40, -20)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vue, &glisse);
    QTest::mouseRelease(vue, Qt::LeftButton, {}, centre + QPoint(40, -20));
    // Half a degree per pixel: 40 to the right takes the azimuth from 15 to -5, and 20 upwards
    // takes the elevation from 15 to 5.
    QVERIFY(Proche(vue->PositionCamera(), {-5, 5, 1}));
    const double echelle = vue->Echelle();
    // 120 is one notch of an ordinary wheel, turned away from the user; it must enlarge the part
    // by more than 5 %.
    QWheelEvent roue(QPointF(centre), vue->mapToGlobal(QPointF(centre)), {}, QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vue, &roue);
    QVERIFY(vue->Echelle() > echelle * 1.05);
}

void TestPiece3D::transparence()
{
    Demarrer();
    Repondre(true);
    app_->FenetrePrincipale().VoirPiece3D->trigger();
    FenetrePiece3D* fenetre = app_->Piece3D();
    QVERIFY(fenetre);
    VuePiece3D* vue = fenetre->Vue;
    // The camera is fixed for both pictures, so only the look of the faces can change the mean.
    vue->Aller(VuePiece3D::CameraDe(VuePiece3D::Perspective), 0);
    // Faces opaque and grey; see-through, nearly white: the picture is lighter.
    auto grisMoyen = [&] {
        // Draws the scene at once and reads it back, so there is no repaint to wait for after the
        // box is ticked.
        const QImage image = vue->grabFramebuffer();
        // An int would overflow beyond some 8.4 million white pixels, at 255 each.
        long long somme = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                somme += qGray(image.pixel(x, y));
        return int(somme / (image.width() * image.height()));
    };
    const int opaque = grisMoyen();
    fenetre->Transparence->setChecked(true);
    QVERIFY(vue->Transparence());
    const int transparent = grisMoyen();
    QVERIFY2(transparent > opaque + 3, qPrintable(QStringLiteral("%1 puis %2").arg(opaque).arg(transparent)));
}

void TestPiece3D::modeleRefuse_data()
{
    QTest::addColumn<Alteration>("alteration");
    QTest::addColumn<QString>("raison");
    QTest::addColumn<bool>("grisAuVerdict"); // told from the file's state alone
    QTest::newRow("absent") << Alteration::Absent << QStringLiteral("introuvable") << true;
    QTest::newRow("vide") << Alteration::Vide << QStringLiteral("est vide") << true;
    QTest::newRow("énorme") << Alteration::Enorme << QStringLiteral("trop gros") << true;
    QTest::newRow("lien") << Alteration::Lien << QStringLiteral("lien") << true;
    QTest::newRow("dossier") << Alteration::Dossier << QStringLiteral("pas un fichier ordinaire") << true;
    QTest::newRow("tube") << Alteration::Tube << QStringLiteral("pas un fichier ordinaire") << true;
    QTest::newRow("endommagé") << Alteration::Endommage << QStringLiteral("endommagé (ligne 5") << false;
    QTest::newRow("coupé") << Alteration::Coupe << QStringLiteral("incomplet") << false;
    QTest::newRow("sans face") << Alteration::SansFace << QStringLiteral("aucune face") << false;
    QTest::newRow("arête de 3 millions de points")
        << Alteration::AreteSansFin << QStringLiteral("trop de points d’arêtes") << false;
    QTest::newRow("tout en un point") << Alteration::UnPoint << QStringLiteral("pas d’étendue") << false;
}

void TestPiece3D::modeleRefuse()
{
    QFETCH(Alteration, alteration);
    QFETCH(QString, raison);
    QFETCH(bool, grisAuVerdict);
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const QString modele = Modele();
    const QByteArray octets = Outils::Contenu(modele);
    QVERIFY(!octets.isEmpty());
    // Removed in every case: a link, a folder or a pipe cannot be created under a name already
    // taken.
    QVERIFY(QFile::remove(modele));
    switch (alteration) {
    case Alteration::Aucune:
    case Alteration::Absent:
        break;
    case Alteration::Vide:
        Outils::Ecrire(modele, {});
        break;
    case Alteration::Endommage:
        // Keeps the file up to the end of its first vertex line, then adds a vertex whose third
        // coordinate is not a number.
        Outils::Ecrire(modele, octets.left(octets.indexOf('\n', octets.indexOf("\nv ") + 1)) + "\nv 1 2 x\n");
        break;
    case Alteration::Coupe:
        // Cuts just before the last face, after a line end. Each line left is whole, so the
        // refusal has to come from what is missing and not from a broken line.
        Outils::Ecrire(modele, octets.left(octets.lastIndexOf("\nf ") + 1));
        break;
    case Alteration::SansFace:
        Outils::Ecrire(modele, "v 0 0 0\nv 1 0 0\nl 1 2\n");
        break;
    case Alteration::AreteSansFin: // under the size limit, but no window could draw it
        // 1,500,000 times two points makes 3 million on one edge, at 4 bytes a pair, so about 6 MB
        // are added. The size is checked next, to be sure that the number of points is what gets
        // refused.
        Outils::Ecrire(modele, octets + "l" + QByteArray(" 1 2").repeated(1500000) + "\n");
        QVERIFY(QFileInfo(modele).size() < TailleMaxModele);
        break;
    case Alteration::UnPoint:
        // The face is there and its three corners exist, but they coincide: the part has no size
        // from which to frame a view.
        Outils::Ecrire(modele, "v 5 5 5\nv 5 5 5\nv 5 5 5\nf 1 2 3\n");
        break;
    case Alteration::Enorme: {
        QFile gros(modele);
        QVERIFY(gros.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused.
        QVERIFY(gros.resize(TailleMaxModele + 1)); // sparse
        break;
    }
    case Alteration::Lien:
        Outils::Ecrire(QStringLiteral("ailleurs.obj"), octets);
        QVERIFY(QFile::link(QStringLiteral("ailleurs.obj"), modele));
        break;
    case Alteration::Dossier:
        QVERIFY(QDir().mkdir(modele));
        break;
    case Alteration::Tube:
        // Opening a pipe for reading normally blocks until someone writes to it. The kind of file
        // must be known before it is opened, or the drill would hang here.
        QCOMPARE(::mkfifo(QFile::encodeName(modele).constData(), 0600), 0);
        break;
    }
    Repondre(true);
    // The model was spoilt after the start but before the verdict. Faults visible from the file's
    // state grey the entry now; those in its contents leave it enabled until the trigger below
    // tries to read the model. Both end in the same state.
    QCOMPARE(f.VoirPiece3D->isEnabled(), !grisAuVerdict);
    f.VoirPiece3D->trigger();
    QVERIFY(!f.VoirPiece3D->isEnabled());
    QVERIFY2(f.VoirPiece3D->toolTip().contains(raison), qPrintable(f.VoirPiece3D->toolTip()));
    QVERIFY(f.VoirPiece3D->toolTip().contains(modele));
    QVERIFY(!app_->Piece3D() || !app_->Piece3D()->isVisible());
    // The drill goes on.
    const long long points = app_->Etat().Points;
    f.Continuer->click();
    // The verdict is back to its waiting text, so the next question is really on screen before it
    // is answered.
    QCOMPARE(f.Bilan->text(), QStringLiteral("  ?  "));
    Repondre(true);
    QCOMPARE(app_->Etat().Points, points + 10);
}

// After "FAUX" on a cell that is the view of this part from another side, the
// companion opens beside the drill without its focus, with the sentence, and turns the
// part to where that view is seen from; the direction asked keeps its arrow.
void TestPiece3D::compagnonTourne_data()
{
    // The code is the word written in the errors file, the direction the side the camera must
    // reach. None of the rows uses 1, so the Face button at the end of the test always has a turn
    // to make.
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("direction");
    QTest::newRow("gauche") << "vue-gauche" << 6;
    QTest::newRow("dessus") << "vue-dessus" << 2;
    QTest::newRow("derrière") << "vue-derriere" << 4;
    QTest::newRow("dessous") << "vue-dessous" << 5;
}

void TestPiece3D::compagnonTourne()
{
    QFETCH(QString, code);
    QFETCH(int, direction);
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const EtatQuiz& e = app_->Etat();
    const int faux = e.CaseAttendue == 1 ? 2 : 1;
    QVERIFY(QDir().mkpath(QStringLiteral("vues")));
    // Written after the start, because the line needs the question drawn: level, part counted from
    // 1, cell clicked, code, then the sentence. With level 1, part 0 and cell 2 it begins "1 1 2
    // vue-gauche".
    Outils::Ecrire(QStringLiteral("vues/erreurs.txt"), QStringLiteral("%1 %2 %3 %4 C’est une autre vue.\n")
                                                           .arg(e.NiveauActuel)
                                                           .arg(e.PieceTiree + 1)
                                                           .arg(faux)
                                                           .arg(code)
                                                           .toUtf8());
    // The drill must have the focus before the click; otherwise finding it active later would not
    // show that the companion left it alone.
    QVERIFY(QTest::qWaitForWindowActive(&f, Outils::Attente));
    Cliquer(faux);
    FenetrePiece3D* c = app_->Piece3D();
    QVERIFY(c);
    QVERIFY(QTest::qWaitForWindowExposed(c, Outils::Attente));
    QCOMPARE(c->Phrase->text(), QStringLiteral("C’est une autre vue."));
    QCOMPARE(c->Legende3D->text(), QStringLiteral("Voilà d’où l’on voit la vue choisie."));
    QVERIFY(c->Vue->isVisible());
    QVERIFY(AttendreCamera(VuePiece3D::CameraDe(direction)));
    QCOMPARE(QApplication::activeWindow(), &f);
    QVERIFY(!c->BonneVue->isVisible());
    // The part turns at the pupil's hand too.
    c->BoutonFace->click();
    QVERIFY(AttendreCamera(VuePiece3D::CameraDe(1)));
}

// A model that cannot be read greys the part's place in the companion, with the
// file and the reason; the sentence and the drill go on.
void TestPiece3D::compagnonSansModele()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const QString modele = Modele();
    // The file is neither absent nor empty; its fault is only met on reading the second line.
    Outils::Ecrire(modele, "v 0 0 0\nv 1 2 x\n");
    Repondre(false);
    FenetrePiece3D* c = app_->Piece3D();
    QVERIFY(c && c->isVisible() && c->CoteVisible());
    QVERIFY(!c->Vue->isVisible());
    QVERIFY(c->Indisponible3D->isVisible());
    QVERIFY2(c->Indisponible3D->text().contains(modele), qPrintable(c->Indisponible3D->text()));
    QVERIFY(!c->BoutonFace->isEnabled());
    const long long points = app_->Etat().Points;
    // Answered again without going on: the right cell after a wrong one still gives BIEN and 10
    // points, with the companion open.
    Repondre(true);
    QCOMPARE(f.Bilan->text(), QStringLiteral("BIEN"));
    QCOMPARE(app_->Etat().Points, points + 10);
}

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestPiece3D)
#include "tst_piece3d.moc"
