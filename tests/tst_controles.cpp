// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The control kinds Qt lacks: the picture grid's clicks, keys and cells, the picture
// holder's cutting and refusals, the 3-D panel's children, the 3-D button's keys,
// the pointer replacement, the program's own pictures, the 3-D option buttons' group,
// the spin button's arrows and the drawing board's "Annuler".
#include "Attente.h"
#include "Bouton3D.h"
#include "BoutonFleches.h"
#include "BoutonOption3D.h"
#include "GrilleImages.h"
#include "Images.h"
#include "Outils.h"
#include "Panneau3D.h"
#include "PlancheDessin.h"
#include "PointeurSouris.h"
#include "Polices.h"
#include "PorteImages.h"
#include "StyleOrthon.h"
#include "Twips.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <random>

namespace {

// A colour of its own for each of the 15 cells; in two colours, black and white
// by turns, as in the drill's own 1-bit sheets.
QColor CouleurCellule(int k, bool deuxCouleurs = false)
{
    if (deuxCouleurs)
        return k % 2 ? QColor(Qt::black) : QColor(Qt::white);
    return QColor::fromHsv(k * 24, 255, 90 + 10 * k).toRgb();
}

// A sheet whose cell k is filled with CouleurCellule(k); the pixels beyond
// 5 × 3 whole cells are left white.
QImage PlancheEnCouleurs(int largeur, int hauteur, bool deuxCouleurs = false)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int lc = largeur / 5, hc = hauteur / 3;
    for (int k = 0; k < 15; ++k)
        for (int y = 0; y < hc; ++y)
            for (int x = 0; x < lc; ++x)
                image.setPixelColor((k % 5) * lc + x, (k / 5) * hc + y, CouleurCellule(k, deuxCouleurs));
    return deuxCouleurs ? image.convertToFormat(QImage::Format_Mono) : image;
}

QByteArray EnOctets(const QImage& image, const char* format)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, format);
    return octets;
}

// The headers of a 24-bit Windows bitmap claiming `largeur` × `hauteur` pixels,
// followed by only a few bytes of pixels.
QByteArray EnteteSeule(qint32 largeur, qint32 hauteur, quint16 bits = 24)
{
    QByteArray octets(54 + 16, '\0');
    auto ecrire32 = [&](int position, quint32 valeur) { qToLittleEndian<quint32>(valeur, octets.data() + position); };
    auto ecrire16 = [&](int position, quint16 valeur) { qToLittleEndian<quint16>(valeur, octets.data() + position); };
    octets[0] = 'B';
    octets[1] = 'M';
    ecrire32(2, octets.size());
    ecrire32(10, 54);
    ecrire32(14, 40);
    ecrire32(18, quint32(largeur));
    ecrire32(22, quint32(hauteur));
    ecrire16(26, 1);
    ecrire16(28, bits);
    return octets;
}

} // namespace

class TestControles : public QObject {
    Q_OBJECT

private slots:
    void clicRendCouranteAvantLeSignal_data();
    void clicRendCouranteAvantLeSignal();
    void suitesDeClics_data();
    void suitesDeClics();
    void doubleClicDeLaPlateForme();
    void imagesPlaceesParLigneEtColonne();
    void tailleDesCasesEnTwips();

    void decoupe_data();
    void decoupe();
    void refus_data();
    void refus();
    void cellulesGardees_data();
    void cellulesGardees();
    void iconesDuStyle_data();
    void iconesDuStyle();
    void policesPendantLaPreparation_data();
    void policesPendantLaPreparation();

    void cacherUnPanneauCacheSesEnfants();
    void toucheDAccesDuBouton();
    void touchesDuBouton_data();
    void touchesDuBouton();
    void pointeurSurLaCibleSeulement();
    void imagesDuProgramme();

    void gestesSurOptions_data();
    void gestesSurOptions();
    void fleches_data();
    void fleches();
    void flecheTenueRepete();

    void annulerRendLeDessinDAvant_data();
    void annulerRendLeDessinDAvant();
};

// ---- the picture grid ----

void TestControles::clicRendCouranteAvantLeSignal_data()
{
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::newRow("haut gauche") << 0 << 0;
    QTest::newRow("ligne 1 colonne 2") << 1 << 2;
    QTest::newRow("haut droite") << 0 << 4;
    QTest::newRow("bas gauche") << 2 << 0;
    QTest::newRow("bas droite") << 2 << 4;
}

void TestControles::clicRendCouranteAvantLeSignal()
{
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    GrilleImages grille;
    grille.resize(grille.sizeHint());
    grille.DefinirCelluleCourante(ligne == 1 ? 2 : 1, colonne == 3 ? 1 : 3); // another cell
    QList<QPoint> couranteAuSignal, clics;
    connect(&grille, &GrilleImages::Clic, [&](int l, int c) {
        couranteAuSignal << QPoint(grille.ColonneCourante(), grille.LigneCourante());
        clics << QPoint(c, l);
    });
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, grille.RectCellule(ligne, colonne).center());
    QCOMPARE(clics, QList<QPoint>{QPoint(colonne, ligne)});
    QCOMPARE(couranteAuSignal, QList<QPoint>{QPoint(colonne, ligne)});
}

// Each gesture is a list of steps on the viewport: "c l,c" click, "d l,c" double
// click (the Qt widget event alone), "p l,c" press, "r l,c" release, "droit l,c"
// right-button click; "espace l,c" and "entree l,c" the key on that current cell.
// The grid's signals are written "C l,c" and "D l,c".
void TestControles::suitesDeClics_data()
{
    QTest::addColumn<QStringList>("gestes");
    QTest::addColumn<QStringList>("signaux");
    QTest::newRow("double clic: un clic puis un double clic")
        << QStringList{"c 1,3", "d 1,3"} << QStringList{"C 1,3", "D 1,3"};
    QTest::newRow("double clic précédé de sa pression: le relâchement n'est pas un clic")
        << QStringList{"c 0,2", "p 0,2", "d 0,2", "r 0,2"} << QStringList{"C 0,2", "D 0,2"};
    QTest::newRow("un clic après un double clic compte")
        << QStringList{"c 2,1", "d 2,1", "c 0,4"} << QStringList{"C 2,1", "D 2,1", "C 0,4"};
    QTest::newRow("presser sur une case, lâcher sur une autre: pas de clic")
        << QStringList{"p 0,0", "r 0,1"} << QStringList{};
    QTest::newRow("bouton droit: rien") << QStringList{"droit 1,1"} << QStringList{};
    QTest::newRow("deux clics séparés") << QStringList{"c 0,0", "c 2,4"} << QStringList{"C 0,0", "C 2,4"};
    // From the keyboard, on the current cell: Space a click, Enter a click and a double click.
    QTest::newRow("Entrée: un clic puis un double clic")
        << QStringList{"c 1,3", "entree 1,3"} << QStringList{"C 1,3", "C 1,3", "D 1,3"};
    QTest::newRow("espace puis Entrée") << QStringList{"espace 2,4", "entree 2,4"}
                                        << QStringList{"C 2,4", "C 2,4", "D 2,4"};
}

void TestControles::suitesDeClics()
{
    QFETCH(QStringList, gestes);
    QFETCH(QStringList, signaux);
    GrilleImages grille;
    grille.resize(grille.sizeHint());
    QStringList recus;
    connect(&grille, &GrilleImages::Clic, [&](int l, int c) { recus << QStringLiteral("C %1,%2").arg(l).arg(c); });
    connect(&grille, &GrilleImages::DoubleClic,
            [&](int l, int c) { recus << QStringLiteral("D %1,%2").arg(l).arg(c); });
    QWidget* vue = grille.viewport();
    for (const QString& geste : gestes) {
        const QStringList parties = geste.split(' ');
        const QStringList lc = parties[1].split(',');
        const QPoint point = grille.RectCellule(lc[0].toInt(), lc[1].toInt()).center();
        const QString sorte = parties[0];
        if (sorte == "entree" || sorte == "espace") {
            grille.DefinirCelluleCourante(lc[0].toInt(), lc[1].toInt());
            QTest::keyClick(&grille, sorte == "entree" ? Qt::Key_Return : Qt::Key_Space);
        } else if (sorte == "c")
            QTest::mouseClick(vue, Qt::LeftButton, {}, point);
        else if (sorte == "d")
            QTest::mouseDClick(vue, Qt::LeftButton, {}, point);
        else if (sorte == "p")
            QTest::mousePress(vue, Qt::LeftButton, {}, point);
        else if (sorte == "r")
            QTest::mouseRelease(vue, Qt::LeftButton, {}, point);
        else if (sorte == "droit") {
            // Left to the parent, as any widget does with a button it has no use for.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted by receiving widget"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not accepted by receiving widget"));
            QTest::mouseClick(vue, Qt::RightButton, {}, point);
        }
    }
    QCOMPARE(recus, signaux);
}

// Through the platform's own event path a double click is press, release, press,
// release within the double-click time: still one click and one double click.
void TestControles::doubleClicDeLaPlateForme()
{
    GrilleImages grille;
    grille.resize(grille.sizeHint());
    grille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grille, Outils::Attente));
    QStringList recus;
    connect(&grille, &GrilleImages::Clic, [&](int l, int c) { recus << QStringLiteral("C %1,%2").arg(l).arg(c); });
    connect(&grille, &GrilleImages::DoubleClic,
            [&](int l, int c) { recus << QStringLiteral("D %1,%2").arg(l).arg(c); });
    const QPoint point = grille.viewport()->mapTo(&grille, grille.RectCellule(2, 3).center());
    QTest::mouseDClick(grille.windowHandle(), Qt::LeftButton, {}, point);
    QCOMPARE(recus, (QStringList{"C 2,3", "D 2,3"}));
    QCOMPARE(grille.LigneCourante(), 2);
    QCOMPARE(grille.ColonneCourante(), 3);
}

void TestControles::imagesPlaceesParLigneEtColonne()
{
    GrilleImages grille;
    grille.resize(grille.sizeHint());
    for (int k = 0; k < 15; ++k) {
        grille.DefinirCelluleCourante(k / 5, k % 5);
        const QRect cellule = grille.RectCellule(k / 5, k % 5);
        // Cell 0 gets a picture far larger than its cell: it must stay inside it.
        QPixmap image(k == 0 ? cellule.size() * 3 : cellule.size());
        image.fill(CouleurCellule(k));
        grille.DefinirImage(image);
    }
    grille.DefinirCelluleCourante(0, 0);
    const QImage vue = grille.viewport()->grab().toImage();
    for (int k = 0; k < 15; ++k) {
        const QPoint centre = grille.RectCellule(k / 5, k % 5).center();
        QCOMPARE(QColor(vue.pixel(centre)), CouleurCellule(k));
        QCOMPARE(grille.Image(k / 5, k % 5).toImage().pixelColor(0, 0), CouleurCellule(k));
    }
}

void TestControles::tailleDesCasesEnTwips()
{
    GrilleImages grille;
    grille.DefinirLargeurColonne(0, 1500);
    grille.DefinirHauteurLigne(0, 900);
    grille.DefinirLargeurColonne(3, 1475);
    grille.DefinirHauteurLigne(2, 1582);
    QCOMPARE(grille.RectCellule(0, 0), QRect(0, 0, 100, 60));
    // One grid line parts the cells.
    QCOMPARE(grille.RectCellule(0, 1).left(), 101);
    QCOMPARE(grille.RectCellule(1, 0).top(), 61);
    QCOMPARE(grille.RectCellule(2, 3).size(), QSize(Px(1475), Px(1582)));
    QVERIFY(grille.RectCellule(3, 0).isNull());
    QVERIFY(grille.RectCellule(0, 5).isNull());
}

// ---- the picture holder ----

void TestControles::decoupe_data()
{
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QSize>("cellule");
    QTest::addColumn<bool>("deuxCouleurs");
    QTest::newRow("cases exactes") << QSize(40, 21) << QSize(8, 7) << false;
    QTest::newRow("reste à droite et en bas") << QSize(43, 23) << QSize(8, 7) << false;
    QTest::newRow("feuille de vues, 1 bit") << QSize(490, 315) << QSize(98, 105) << true;
    QTest::newRow("feuille de pièces, 1 bit, reste") << QSize(636, 375) << QSize(127, 125) << true;
    QTest::newRow("un pixel par case") << QSize(5, 3) << QSize(1, 1) << false;
}

void TestControles::decoupe()
{
    QFETCH(QSize, taille);
    QFETCH(QSize, cellule);
    QFETCH(bool, deuxCouleurs);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("vues11.bmp");
    QVERIFY(PlancheEnCouleurs(taille.width(), taille.height(), deuxCouleurs).save(fichier, "BMP"));

    PorteImages porte;
    QString erreur;
    QVERIFY2(porte.Charger(fichier, &erreur), qPrintable(erreur));
    QCOMPARE(porte.TailleCellule(), cellule);
    for (int k = 0; k < 15; ++k) {
        const QImage image = porte.Cellule(k).toImage();
        QCOMPARE(image.size(), cellule);
        QCOMPARE(image.pixelColor(0, 0), CouleurCellule(k, deuxCouleurs));
        QCOMPARE(image.pixelColor(cellule.width() - 1, cellule.height() - 1), CouleurCellule(k, deuxCouleurs));
    }
    QVERIFY(porte.Cellule(-1).isNull());
    QVERIFY(porte.Cellule(15).isNull());
}

// A holder keeps the cells it last handed out, up to its limit: asked again, a kept
// cell is the same picture, one let go is cut again, whole, from the same sheet.
void TestControles::cellulesGardees_data()
{
    QTest::addColumn<int>("limite");
    QTest::addColumn<QList<int>>("demandes");
    QTest::addColumn<QList<bool>>("memes"); // per request: the picture handed out before it
    QTest::newRow("toutes gardées") << 15 << QList<int>{0, 1, 2, 0, 1, 14, 2} << QList<bool>{0, 0, 0, 1, 1, 0, 1};
    QTest::newRow("une seule") << 1 << QList<int>{3, 3, 4, 3, 4, 4} << QList<bool>{0, 1, 0, 0, 0, 1};
    QTest::newRow("deux, la plus ancienne lâchée")
        << 2 << QList<int>{0, 1, 0, 2, 0, 1, 2, 1} << QList<bool>{0, 0, 1, 0, 1, 0, 0, 1};
    QTest::newRow("limite hors bornes : une") << 0 << QList<int>{5, 6, 5} << QList<bool>{0, 0, 0};
}

void TestControles::cellulesGardees()
{
    QFETCH(int, limite);
    QFETCH(QList<int>, demandes);
    QFETCH(QList<bool>, memes);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("vues11.bmp");
    QVERIFY(PlancheEnCouleurs(40, 21).save(fichier, "BMP"));
    PorteImages porte(limite);
    QVERIFY(porte.Charger(fichier));

    std::array<qint64, 15> cles{};
    for (int i = 0; i < demandes.size(); ++i) {
        const int k = demandes[i];
        const QPixmap cellule = porte.Cellule(k);
        QCOMPARE(cellule.toImage().pixelColor(0, 0), CouleurCellule(k));
        QCOMPARE(cellule.size(), QSize(8, 7));
        QVERIFY2((cellule.cacheKey() == cles[size_t(k)]) == memes[i], qPrintable(QString::number(i)));
        cles[size_t(k)] = cellule.cacheKey();
    }
    // A new sheet lets every cell go.
    QVERIFY(porte.Charger(fichier));
    QVERIFY(porte.Cellule(demandes.last()).cacheKey() != cles[size_t(demandes.last())]);
}

// The style reads the menu bar's overflow icons only when drawn, and then gives the
// platform style's own pictures; every other icon is the platform style's at once.
void TestControles::iconesDuStyle_data()
{
    QTest::addColumn<int>("icone");
    QTest::addColumn<bool>("differee");
    QTest::newRow("débordement horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true;
    QTest::newRow("débordement vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << true;
    QTest::newRow("bouton OK") << int(QStyle::SP_DialogOkButton) << false;
    QTest::newRow("avertissement") << int(QStyle::SP_MessageBoxWarning) << false;
}

void TestControles::iconesDuStyle()
{
    QFETCH(int, icone);
    QFETCH(bool, differee);
    const auto standard = QStyle::StandardPixmap(icone);
    StyleOrthon style;
    QCOMPARE(StyleOrthon::Differee(standard), differee);
    const QIcon attendue = style.baseStyle()->standardIcon(standard);
    const QIcon donnee = style.standardIcon(standard);
    QVERIFY(!attendue.isNull());
    QVERIFY(!donnee.isNull());
    QCOMPARE(donnee.availableSizes(), attendue.availableSizes());
    for (const int cote : {8, 16, 32}) {
        const QImage a = attendue.pixmap(cote, cote).toImage();
        QCOMPARE(donnee.pixmap(cote, cote).toImage(), a);
        QCOMPARE(donnee.pixmap(QSize(cote, cote), 2.0).toImage(), attendue.pixmap(QSize(cote, cote), 2.0).toImage());
        QCOMPARE(donnee.actualSize(QSize(cote, cote)), attendue.actualSize(QSize(cote, cote)));
        // Painted, as a button draws it.
        QImage peinte(cote, cote, QImage::Format_ARGB32_Premultiplied), modele = peinte;
        peinte.fill(Qt::transparent);
        modele.fill(Qt::transparent);
        {
            QPainter p(&peinte);
            donnee.paint(&p, QRect(0, 0, cote, cote));
            QPainter q(&modele);
            attendue.paint(&q, QRect(0, 0, cote, cote));
        }
        QCOMPARE(peinte, modele);
    }
    // A copy of the icon draws the same picture.
    const QIcon copie = donnee;
    QCOMPARE(copie.pixmap(16, 16).toImage(), attendue.pixmap(16, 16).toImage());
}

// fontconfig set up on its thread while the first faces are asked for: each layout
// family gets an installed face, the same however often it is asked.
void TestControles::policesPendantLaPreparation_data()
{
    QTest::addColumn<QString>("famille");
    for (const char* famille : {"Arial", "Times New Roman", "MS Sans Serif", "Modern", "Symbol"})
        QTest::newRow(famille) << QString::fromLatin1(famille);
}

void TestControles::policesPendantLaPreparation()
{
    QFETCH(QString, famille);
    PreparerPolices();
    PreparerPolices(); // a second call starts nothing
    const QString installee = FamilleInstallee(famille);
    QVERIFY(!installee.isEmpty());
    QCOMPARE(FamilleInstallee(famille), installee);
    // The toolkit draws the font in that face itself, no substitute.
    const QFont police = Police(famille, 12);
    QCOMPARE(police.family(), installee);
    QVERIFY2(QFontInfo(police).family().startsWith(installee, Qt::CaseInsensitive),
             qPrintable(QFontInfo(police).family() + QStringLiteral(" / ") + installee));
}

void TestControles::refus_data()
{
    QTest::addColumn<QByteArray>("contenu"); // the file's bytes; "<absent>" / "<dossier>" for none
    QTest::addColumn<QString>("raison");

    const QByteArray bonne = EnOctets(PlancheEnCouleurs(40, 21), "BMP");
    QByteArray signature = bonne;
    signature[0] = 'X';
    signature[1] = 'X';
    QByteArray illisible = EnteteSeule(40, 21, 7);
    illisible.append(QByteArray(40 * 21 * 3, '\0'));

    QTest::newRow("absent") << QByteArray("<absent>") << "est introuvable";
    QTest::newRow("dossier") << QByteArray("<dossier>") << "est un dossier";
    QTest::newRow("vide") << QByteArray() << "est vide";
    QTest::newRow("coupé") << bonne.left(bonne.size() / 2) << "incomplet";
    QTest::newRow("en-tête coupé") << bonne.left(20) << "n'est pas une image BMP";
    QTest::newRow("mauvaise signature") << signature << "n'est pas une image BMP";
    QTest::newRow("PNG nommé .bmp") << EnOctets(PlancheEnCouleurs(40, 21), "PNG") << "n'est pas une image BMP";
    QTest::newRow("1 × 1") << EnOctets(PlancheEnCouleurs(1, 1), "BMP") << "trop petite";
    QTest::newRow("4 de large") << EnOctets(PlancheEnCouleurs(4, 30), "BMP") << "trop petite";
    QTest::newRow("60000 × 60000") << EnteteSeule(60000, 60000) << "trop grande";
    QTest::newRow("largeur négative") << EnteteSeule(-40, 21) << "sans largeur";
    QTest::newRow("pixels illisibles") << illisible << "ne peut pas être lu";
}

void TestControles::refus()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    QTemporaryDir dossier;
    const QString bonne = dossier.filePath("vues12.bmp");
    QVERIFY(PlancheEnCouleurs(40, 21).save(bonne, "BMP"));
    const QString fichier = dossier.filePath("vues11.bmp");
    if (contenu == "<dossier>") {
        QVERIFY(QDir(dossier.path()).mkdir("vues11.bmp"));
    } else if (contenu != "<absent>") {
        QFile sortie(fichier);
        QVERIFY(sortie.open(QIODevice::WriteOnly));
        sortie.write(contenu);
    }

    PorteImages porte;
    QString erreur;
    QVERIFY(porte.Charger(bonne, &erreur));
    QVERIFY(!porte.Charger(fichier, &erreur));
    QVERIFY2(erreur.contains(raison), qPrintable(erreur));
    QVERIFY2(erreur.contains(fichier), qPrintable(erreur));
    // What was held before stays whole.
    QVERIFY(porte.EstCharge());
    QCOMPARE(porte.Cellule(14).toImage().pixelColor(0, 0), CouleurCellule(14));
}

// ---- the 3-D panel, the 3-D button, the pointer ----

void TestControles::cacherUnPanneauCacheSesEnfants()
{
    QWidget fenetre;
    auto* cadre = new Panneau3D(&fenetre, Style3D::Cadre);
    cadre->setGeometry(10, 10, 115, 225);
    auto* legende = new Panneau3D(cadre, Style3D::Legende, QStringLiteral("Niveau"));
    legende->setGeometry(21, 11, 73, 25);
    auto* creux = new Panneau3D(cadre, Style3D::CadreCreux);
    creux->setGeometry(37, 39, 41, 37);
    auto* niveau = new QLabel(QStringLiteral("1  "), creux);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre, Outils::Attente));
    QVERIFY(legende->isVisible() && niveau->isVisible());

    cadre->hide();
    QVERIFY(!legende->isVisible());
    QVERIFY(!creux->isVisible());
    QVERIFY(!niveau->isVisible());
    cadre->show();
    QVERIFY(legende->isVisible() && niveau->isVisible());

    // The caption is drawn in the panel: with and without it the panel differs.
    const QImage avec = legende->grab().toImage();
    legende->DefinirLegende(QString());
    QVERIFY(legende->grab().toImage() != avec);
    QCOMPARE(QColor(legende->grab().toImage().pixel(36, 12)), QColor(192, 192, 192));
}

void TestControles::toucheDAccesDuBouton()
{
    QWidget fenetre;
    auto* continuer = new Bouton3D(QStringLiteral("&Continuer"), &fenetre);
    auto* arreter = new Bouton3D(QStringLiteral("&Arrêter"), &fenetre);
    arreter->move(0, 40);
    QSignalSpy clicsContinuer(continuer, &QPushButton::clicked);
    QSignalSpy clicsArreter(arreter, &QPushButton::clicked);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre, Outils::Attente));
    QTest::keyClick(&fenetre, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(clicsContinuer.count(), 1,
                              Outils::Attente); // an access key presses the button for a moment
    QCOMPARE(clicsArreter.count(), 0);
    QCOMPARE(continuer->text(), QStringLiteral("&Continuer"));
}

void TestControles::touchesDuBouton_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("maintenue"); // the key's repeats while it is held
    QTest::addColumn<bool>("actif");
    QTest::addColumn<int>("clics");
    QTest::newRow("Entrée") << int(Qt::Key_Return) << false << true << 1;
    QTest::newRow("Entrée du pavé") << int(Qt::Key_Enter) << false << true << 1;
    QTest::newRow("Entrée maintenue: un seul clic") << int(Qt::Key_Return) << true << true << 1;
    QTest::newRow("barre d'espace") << int(Qt::Key_Space) << false << true << 1;
    QTest::newRow("Entrée sur un bouton grisé") << int(Qt::Key_Return) << false << false << 0;
    QTest::newRow("Échap: rien") << int(Qt::Key_Escape) << false << true << 0;
}

// The focused 3-D button answers Return as it answers Space.
void TestControles::touchesDuBouton()
{
    QFETCH(int, touche);
    QFETCH(bool, maintenue);
    QFETCH(bool, actif);
    QFETCH(int, clics);
    QWidget fenetre;
    auto* bouton = new Bouton3D(QStringLiteral("&Continuer"), &fenetre);
    bouton->setEnabled(actif);
    QSignalSpy espion(bouton, &QPushButton::clicked);
    fenetre.show();
    bouton->setFocus();
    QTest::keyPress(bouton, Qt::Key(touche));
    for (int i = 0; maintenue && i < 3; ++i) {
        QKeyEvent repetition(QEvent::KeyPress, touche, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(bouton, &repetition);
    }
    QTest::keyRelease(bouton, Qt::Key(touche));
    QCOMPARE(espion.count(), clics);
}

void TestControles::pointeurSurLaCibleSeulement()
{
    QWidget fenetre;
    auto* grille = new GrilleImages(&fenetre);
    auto* voisin = new QLabel(QStringLiteral("voisin"), &fenetre);
    PointeurSouris pointeur(grille, ImagePointeur(), nullptr, PointeImagePointeur());
    QVERIFY(!grille->testAttribute(Qt::WA_SetCursor)); // off until switched on

    pointeur.Activer(true);
    QVERIFY(grille->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(grille->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(grille->cursor().pixmap().size(), QSize(32, 32));
    QCOMPARE(grille->cursor().hotSpot(), PointeImagePointeur());
    QVERIFY(!voisin->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(voisin->cursor().shape(), Qt::ArrowCursor);

    pointeur.Activer(false);
    QVERIFY(!grille->testAttribute(Qt::WA_SetCursor));
}

// The pictures hold what they show: a yellow pencil with a red end on a white pad
// for the icon; a white hand, a yellow pencil and black outlines on a transparent
// ground for the pointer, whose tip is at the hot spot.
void TestControles::imagesDuProgramme()
{
    const auto compter = [](const QImage& image, auto&& critere) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += critere(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const auto jaune = [](const QColor& c) {
        return c.alpha() > 200 && c.red() > 180 && c.green() > 120 && c.blue() < 130;
    };
    const auto rouge = [](const QColor& c) {
        return c.alpha() > 200 && c.red() > 180 && c.green() < 60 && c.blue() < 60;
    };
    const auto blanc = [](const QColor& c) {
        return c.alpha() > 200 && c.red() > 240 && c.green() > 240 && c.blue() > 240;
    };
    const auto noir = [](const QColor& c) { return c.alpha() > 200 && c.value() < 50; };

    for (int taille : TaillesIcone) {
        const QImage icone = IconeOrthon(taille).toImage();
        QCOMPARE(icone.size(), QSize(taille, taille));
        if (taille < 32)
            continue; // the colour shares hold from the 32-pixel design square up
        const int aire = taille * taille;
        QVERIFY2(compter(icone, jaune) > aire / 40, qPrintable(QString::number(taille)));
        QVERIFY(compter(icone, rouge) > aire / 200);
        QVERIFY(compter(icone, blanc) > aire / 4);
        QVERIFY(compter(icone, noir) > aire / 20);
    }
    QList<QSize> tailles;
    for (int taille : TaillesIconeFenetre)
        tailles.append(QSize(taille, taille));
    QCOMPARE(IconeFenetre().availableSizes(), tailles);

    const QImage pointeur = ImagePointeur().toImage();
    QCOMPARE(pointeur.size(), QSize(32, 32));
    QVERIFY(compter(pointeur, blanc) > 100);
    QVERIFY(compter(pointeur, jaune) > 15);
    QVERIFY(compter(pointeur, noir) > 60);
    QVERIFY(compter(pointeur, [](const QColor& c) { return c.alpha() == 0; }) > 32 * 32 / 3);
    QCOMPARE(pointeur.pixelColor(31, 0).alpha(), 0); // the corners away from the hand are clear
    QCOMPARE(pointeur.pixelColor(0, 31).alpha(), 0);
    QVERIFY(pointeur.pixelColor(PointeImagePointeur()).alpha() > 0); // the tip is at the hot spot
    const QImage doublee = ImagePointeur(2.0).toImage();
    QCOMPARE(doublee.size(), QSize(64, 64));
    QCOMPARE(ImagePointeur(2.0).deviceIndependentSize(), QSizeF(32, 32));
}

// ---- the 3-D option button ------------------------------------------------------

void TestControles::gestesSurOptions_data()
{
    QTest::addColumn<QString>("geste");
    QTest::addColumn<QStringList>("recus");
    const QStringList unClicUnDouble = {"clic 2", "double 2"};
    QTest::newRow("double clic de QTest") << "QTest" << unClicUnDouble;
    QTest::newRow("double clic avec second appui") << "double avec second appui" << unClicUnDouble;
    QTest::newRow("double clic sans second appui") << "double sans second appui" << unClicUnDouble;
    QTest::newRow("bouge pendant le double clic") << "bouge pendant le double clic" << unClicUnDouble;
    QTest::newRow("clic sur l'option deja choisie") << "deux clics" << QStringList{"clic 2", "clic 2"};
    QTest::newRow("barre d'espace") << "espace" << QStringList{"clic 2"};
}

void TestControles::gestesSurOptions()
{
    QFETCH(QString, geste);
    QFETCH(QStringList, recus);
    QWidget fenetre;
    GroupeOptions3D groupe;
    for (int i = 0; i < 4; ++i) {
        auto* b = new BoutonOption3D(QStringLiteral("Niveau %1").arg(i + 1), &fenetre);
        b->setGeometry(0, 20 * i, 89, 17);
        QCOMPARE(groupe.Ajouter(b), i);
    }
    fenetre.show();
    groupe.Selectionner(0);
    QStringList recu;
    connect(&groupe, &GroupeOptions3D::Clic, this, [&](int i) { recu << QStringLiteral("clic %1").arg(i); });
    connect(&groupe, &GroupeOptions3D::DoubleClic, this, [&](int i) { recu << QStringLiteral("double %1").arg(i); });

    BoutonOption3D* b = groupe.Bouton(2);
    if (geste == "deux clics") {
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(b, Qt::LeftButton);
    } else if (geste == "espace") {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    } else {
        Outils::DoubleCliquer(b, geste);
    }
    QCOMPARE(recu, recus);
    QCOMPARE(groupe.Selection(), 2);
    for (int i = 0; i < groupe.Nombre(); ++i)
        QCOMPARE(groupe.Bouton(i)->isChecked(), i == 2);
}

// ---- the spin button ----------------------------------------------------------

void TestControles::fleches_data()
{
    QTest::addColumn<bool>("haut");
    QTest::addColumn<QString>("geste");
    QTest::addColumn<int>("hauts");
    QTest::addColumn<int>("bas");
    QTest::newRow("clic en haut") << true << "clic" << 1 << 0;
    QTest::newRow("clic en bas") << false << "clic" << 0 << 1;
    // Two quick clicks are two steps, whatever events the platform sends for them.
    QTest::newRow("deux clics rapides en haut") << true << "double avec second appui" << 2 << 0;
    QTest::newRow("deux clics rapides en bas, sans second appui") << false << "double sans second appui" << 0 << 2;
}

void TestControles::fleches()
{
    QFETCH(bool, haut);
    QFETCH(QString, geste);
    QFETCH(int, hauts);
    QFETCH(int, bas);
    BoutonFleches spin;
    spin.resize(14, 32);
    spin.show();
    QSignalSpy espionHaut(&spin, &BoutonFleches::Haut);
    QSignalSpy espionBas(&spin, &BoutonFleches::Bas);
    const QPoint pos = (haut ? spin.RectHaut() : spin.RectBas()).center();
    if (geste == "clic")
        QTest::mouseClick(&spin, Qt::LeftButton, {}, pos);
    else
        Outils::DoubleCliquer(&spin, geste, pos);
    QCOMPARE(espionHaut.count(), hauts);
    QCOMPARE(espionBas.count(), bas);
}

void TestControles::flecheTenueRepete()
{
    BoutonFleches spin;
    spin.resize(14, 32);
    spin.show();
    QSignalSpy espion(&spin, &BoutonFleches::Haut);
    QSignalSpy espionBas(&spin, &BoutonFleches::Bas);
    QTest::mousePress(&spin, Qt::LeftButton, {}, spin.RectHaut().center());
    QCOMPARE(espion.count(), 1); // at once, before any repeat
    QTRY_VERIFY_WITH_TIMEOUT(espion.count() >= 3, Outils::Attente);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, spin.RectHaut().center());
    const int relache = espion.count();
    QTest::qWait(BoutonFleches::DelaiRepetition + 4 * BoutonFleches::IntervalleRepetition);
    QCOMPARE(espion.count(), relache);
    QCOMPARE(espionBas.count(), 0);
}

// ---- the drawing board ----

namespace {

// A pupil's gestures on the board, one a string, in board millimetres:
//   "continu X1 Y1 X2 Y2", "cache ...", "axe ...": that line tool, a press, a release;
//   "cercle CX CY PX PY", "cerclecache ...": a continuous (hidden) line tool, then the
//   circle tool, a press on the centre, a release on the circle;
//   "gomme X Y": the eraser, a click; "tout": "Tout effacer"; "vider": a new question.
void Geste(PlancheDessin& p, const QString& geste)
{
    using Outil = PlancheDessin::Outil;
    const QStringList mots = geste.split(' ');
    auto point = [&](int i) { return p.EnPixels(mots[i].toDouble(), mots[i + 1].toDouble()); };
    const QString& quoi = mots[0];
    if (quoi == "tout") {
        p.ToutEffacer();
    } else if (quoi == "vider") {
        p.Vider();
    } else if (quoi == "gomme") {
        p.ChoisirOutil(Outil::Gomme);
        QTest::mouseClick(&p, Qt::LeftButton, {}, point(1));
    } else {
        if (quoi.startsWith("cercle")) {
            p.ChoisirOutil(quoi == "cerclecache" ? Outil::TraitCache : Outil::TraitContinu);
            p.ChoisirOutil(Outil::Cercle);
        } else {
            p.ChoisirOutil(quoi == "cache" ? Outil::TraitCache : quoi == "axe" ? Outil::Axe : Outil::TraitContinu);
        }
        QTest::mousePress(&p, Qt::LeftButton, {}, point(1));
        QTest::mouseRelease(&p, Qt::LeftButton, {}, point(3));
    }
}

bool Egales(const Dessins::Trace& a, const Dessins::Trace& b) { return a == b; }

QString EnMots(const Dessins::Trace& f)
{
    return QStringLiteral("%1 traits, %2 cercles")
        .arg(f.vus.size() + f.caches.size() + f.axes.size())
        .arg(f.arcsVus.size() + f.arcsCaches.size());
}

// A long drawing session: lines of the three types, circles, the eraser on a line
// drawn before (which may be gone already), now and then "Tout effacer".
QStringList LongueSeance(int gestes)
{
    std::mt19937 alea(11);
    auto mm = [&](int pas) { return QString::number(std::uniform_int_distribution<int>(0, pas)(alea) * 2.5); };
    const QStringList outils{"continu", "cache", "axe", "cercle", "cerclecache"};
    QStringList seance, traits;
    while (seance.size() < gestes) {
        const int tirage = std::uniform_int_distribution<int>(0, 19)(alea);
        if (tirage == 0) {
            seance << "tout";
        } else if (tirage < 5 && !traits.isEmpty()) {
            const QStringList t = traits[std::uniform_int_distribution<int>(0, int(traits.size()) - 1)(alea)].split(
                ' ');
            seance << QStringLiteral("gomme %1 %2")
                          .arg((t[1].toDouble() + t[3].toDouble()) / 2)
                          .arg((t[2].toDouble() + t[4].toDouble()) / 2);
        } else {
            QString a, b;
            do {
                a = mm(32) + " " + mm(24);
                b = mm(32) + " " + mm(24);
            } while (a == b);
            const QString geste = outils[tirage % 5] + " " + a + " " + b;
            seance << geste;
            if (!geste.startsWith("cercle"))
                traits << geste;
        }
    }
    return seance;
}

} // namespace

void TestControles::annulerRendLeDessinDAvant_data()
{
    QTest::addColumn<QStringList>("gestes");
    QTest::addColumn<int>("changements"); // -1: not counted
    const QStringList dessin{"continu 10 10 30 10", "cache 10 20 30 20", "axe 20 5 20 25", "cercle 50 30 55 30"};
    QTest::newRow("trait continu") << dessin + QStringList{"continu 0 0 80 60"} << 5;
    QTest::newRow("trait caché") << dessin + QStringList{"cache 0 60 80 0"} << 5;
    QTest::newRow("axe") << dessin + QStringList{"axe 40 0 40 60"} << 5;
    QTest::newRow("cercle") << dessin + QStringList{"cercle 60 15 60 20"} << 5;
    QTest::newRow("cercle caché") << dessin + QStringList{"cerclecache 15 45 20 50"} << 5;
    // Taken from the middle of its list, given back to its place there.
    QTest::newRow("gomme sur un trait") << dessin + QStringList{"continu 10 40 30 40", "gomme 20 21"} << 6;
    QTest::newRow("gomme sur un cercle") << dessin + QStringList{"cercle 10 50 15 50", "gomme 55 31"} << 6;
    QTest::newRow("gomme dans le vide") << dessin + QStringList{"gomme 70 50"} << 4;
    QTest::newRow("tout effacer") << dessin + QStringList{"tout"} << 5;
    QTest::newRow("tout effacer, redessiner, gommer, tout effacer")
        << dessin + QStringList{"tout", "continu 5 5 15 5", "cercle 40 40 45 40", "gomme 10 6", "tout"} << 9;
    QTest::newRow("tout effacer sur la planche vide")
        << QStringList{"tout", "continu 5 5 15 5", "gomme 10 5", "tout"} << 2;
    QTest::newRow("trait d'un point") << QStringList{"continu 10 10 10 10", "cercle 30 30 30 30"} << 0;
    QTest::newRow("nouvelle question") << dessin + QStringList{"vider", "cache 10 20 30 20"} << 1;
    QTest::newRow("longue séance") << LongueSeance(1000) << -1;
}

// After any change, "Annuler" gives back the exact drawing before it, every line and
// circle in its place; undone one by one, the changes lead back to the empty board,
// and one more "Annuler" changes nothing.
void TestControles::annulerRendLeDessinDAvant()
{
    QFETCH(QStringList, gestes);
    QFETCH(int, changements);
    PlancheDessin p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QSignalSpy change(&p, &PlancheDessin::Change);
    std::vector<Dessins::Trace> avant; // the drawing before each change
    for (const QString& geste : gestes) {
        const Dessins::Trace figure = p.Figure();
        const qsizetype signales = change.size();
        Geste(p, geste);
        if (geste == "vider") {
            QCOMPARE(change.size(), signales);
            QVERIFY(p.Figure().Nombre() == 0);
            avant.clear();
        } else if (change.size() > signales) {
            QCOMPARE(change.size(), signales + 1);
            QVERIFY2(!Egales(p.Figure(), figure), qPrintable(geste));
            avant.push_back(figure);
        } else {
            QVERIFY2(Egales(p.Figure(), figure), qPrintable(geste));
        }
    }
    if (changements >= 0)
        QCOMPARE(int(avant.size()), changements);
    else
        QVERIFY(qsizetype(avant.size()) > gestes.size() / 2);
    for (size_t n = avant.size(); n-- > 0;) {
        const qsizetype signales = change.size();
        p.Annuler();
        QCOMPARE(change.size(), signales + 1);
        QVERIFY2(Egales(p.Figure(), avant[n]), qPrintable(QStringLiteral("changement %1 annulé : %2 au lieu de %3")
                                                              .arg(n + 1)
                                                              .arg(EnMots(p.Figure()), EnMots(avant[n]))));
    }
    QVERIFY(p.Figure().Nombre() == 0);
    const qsizetype signales = change.size();
    p.Annuler();
    QCOMPARE(change.size(), signales);
    QVERIFY(p.Figure().Nombre() == 0);
}

QTEST_MAIN(TestControles)
#include "tst_controles.moc"
