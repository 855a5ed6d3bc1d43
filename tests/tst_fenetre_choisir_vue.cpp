// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The main window on the offscreen platform, driven as a pupil would, with small
// test sheets in a temporary working folder.
#include "Application.h"
#include "Bouton3D.h"
#include "DialogueScores.h"
#include "Factices.h"
#include "FenetreAccueil.h"
#include "FenetreDessiner.h"
#include "FenetrePiece3D.h"
#include "FenetreRetrouver.h"
#include "GrilleImages.h"
#include "OutilsApplication.h"
#include "Panneau3D.h"
#include "VueTracee.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

class TestFenetreChoisirVue : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void premiereQuestion_data();
    void premiereQuestion();
    void introAvantLaFeuille();
    void clicLigne1Colonne2();
    void bonneReponse();
    void mauvaiseReponse();
    void partieDeZoe();
    void solution();
    void doubleClicSurLaBonneCase();
    void uneQuestionMarqueUneFois_data();
    void uneQuestionMarqueUneFois();
    void interrompuIgnoreLesClics();
    void disposition();
    void celluleAffichee();
    void fermerLaFenetreTermine();
    void numeroDansSonCadre_data();
    void numeroDansSonCadre();
    void menuExercice();
    void menuDessiner();
    void menuConstruireSansOpenGL();
    void pieceEn3DSansOpenGL();
    void pourquoi_data();
    void pourquoi();
    void compagnon_data();
    void compagnon();
    void compagnonSansVues_data();
    void compagnonSansVues();
    void sansAide_data();
    void sansAide();

private:
    void Demarrer();
    QPoint Centre(int case1a15) const;
    void Cliquer(int case1a15);

    std::unique_ptr<Outils::DossierDeTravail> dossier_;
    std::unique_ptr<Application> app_;
};

void TestFenetreChoisirVue::init()
{
    dossier_ = Outils::DossierAvecPlanches();
    QVERIFY(dossier_);
    QLocale::setDefault(QLocale::c());
}

void TestFenetreChoisirVue::cleanup()
{
    app_.reset();
    dossier_.reset();
}

void TestFenetreChoisirVue::Demarrer()
{
    app_ = Outils::Demarrer();
    QVERIFY(app_);
}

QPoint TestFenetreChoisirVue::Centre(int k) const
{
    return app_->FenetrePrincipale().GrilleVues->RectCellule((k - 1) / 5, (k - 1) % 5).center();
}

void TestFenetreChoisirVue::Cliquer(int k)
{
    QTest::mouseClick(app_->FenetrePrincipale().GrilleVues->viewport(), Qt::LeftButton, {}, Centre(k));
}

void TestFenetreChoisirVue::premiereQuestion_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("note");
    QTest::newRow("point") << QLocale::c() << "0.00 /20";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "0,00 /20";
}

void TestFenetreChoisirVue::premiereQuestion()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, note);
    QLocale::setDefault(locale);
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    QVERIFY(f.isVisible());
    QCOMPARE(f.windowTitle(), QStringLiteral("Orthon 2.0c Pour Windows"));
    QCOMPARE(f.Titre->Legende(), QStringLiteral("VUE DE FACE"));
    QCOMPARE(f.Piece->text(), QStringLiteral("1"));
    QCOMPARE(f.Niveau->text(), QStringLiteral("1"));
    QCOMPARE(f.NoteEleve->text(), note);
    QCOMPARE(f.Bilan->text(), QStringLiteral("  ?  "));
    QVERIFY(!f.Continuer->isVisible());
    QVERIFY(!f.BoutonSolution->isVisible());
    QVERIFY(!f.MenuAfficherScores->isEnabled());
    for (Panneau3D* p : f.Solution)
        QVERIFY(!p->isVisible());
    QVERIFY(!f.Perspective->pixmap().isNull());
    QCOMPARE(f.Perspective->pixmap().size(), QSize(113, 121));
    QCOMPARE(app_->Etat().CaseAttendue, app_->Etat().VueAttendue + 1);
}

void TestFenetreChoisirVue::introAvantLaFeuille()
{
    app_ = std::make_unique<Application>();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    int vues = 0;
    bool feuilleVide = false, fenetreVisible = false;
    Outils::RepondreAuxModales([&] { QCOMPARE(app_->Demarrer(), 0); },
                               [&](QWidget* modale) {
                                   if (qobject_cast<FenetreAccueil*>(modale)) {
                                       ++vues;
                                       fenetreVisible = f.isVisible();
                                       feuilleVide = f.GrilleVues->Image(0, 0).isNull()
                                                     && f.Perspective->pixmap().isNull();
                                   }
                               });
    QCOMPARE(vues, 1);
    QVERIFY(fenetreVisible);
    QVERIFY(feuilleVide);
    QVERIFY(!f.GrilleVues->Image(0, 0).isNull());
    // The next questions do not show it again.
    Outils::RepondreAuxModales([&] {
        for (int q = 0; q < 8; ++q)
            f.Continuer->click();
    });
    QCOMPARE(vues, 1);
    QVERIFY(f.Intro && !f.Intro->isVisible());
}

void TestFenetreChoisirVue::clicLigne1Colonne2()
{
    Demarrer();
    Cliquer(8);
    QCOMPARE(app_->Etat().CaseCliquee, 8);
    QCOMPARE(app_->FenetrePrincipale().GrilleVues->LigneCourante(), 1);
    QCOMPARE(app_->FenetrePrincipale().GrilleVues->ColonneCourante(), 2);
}

void TestFenetreChoisirVue::bonneReponse()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    Cliquer(app_->Etat().CaseAttendue);
    QCOMPARE(f.Bilan->text(), QStringLiteral("BIEN"));
    QVERIFY(f.Continuer->isVisible());
    QVERIFY(!f.BoutonSolution->isVisible());
    QCOMPARE(app_->Etat().Points, 10LL);
    QCOMPARE(f.NombreBips(), 0);
    QCOMPARE(f.NoteEleve->text(), QStringLiteral("0.00 /20")); // refreshed at the next question
    f.Continuer->click();
    QCOMPARE(f.NoteEleve->text(), QStringLiteral("20.00 /20"));
    QCOMPARE(f.Piece->text(), QStringLiteral("2"));
}

void TestFenetreChoisirVue::mauvaiseReponse()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const int faux = app_->Etat().CaseAttendue == 1 ? 2 : 1;
    Cliquer(faux);
    QCOMPARE(f.Bilan->text(), QStringLiteral("FAUX"));
    QCOMPARE(f.NombreBips(), 1);
    QVERIFY(f.Continuer->isVisible());
    QVERIFY(f.BoutonSolution->isVisible());
    QCOMPARE(app_->Etat().Points, -5LL);
}

// A short run as a pupil plays it: the drill started (its intro answered), a right
// answer, a wrong one on the next question, the mark recorded under « Zoé » from the
// menu. The day's score file is the same bytes on every system (Windows-1252, CR LF).
void TestFenetreChoisirVue::partieDeZoe()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    Cliquer(app_->Etat().CaseAttendue);
    QCOMPARE(f.Bilan->text(), QStringLiteral("BIEN"));
    f.Continuer->click();
    Cliquer(app_->Etat().CaseAttendue % 15 + 1);
    QCOMPARE(f.Bilan->text(), QStringLiteral("FAUX"));

    f.MenuEnregistrerScores->trigger();
    QVERIFY(app_->Scores() && app_->Scores()->NomEleve->isVisible());
    for (const QChar c : QStringLiteral("Zoé"))
        QTest::sendKeyEvent(QTest::Click, app_->Scores()->NomEleve, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::mouseClick(app_->Scores()->BoutonEnregistrer, Qt::LeftButton);
    QVERIFY2(!app_->Scores()->MessageEchec(),
             qPrintable(app_->Scores()->MessageEchec()
                            ? app_->Scores()->MessageEchec()->text() + app_->Scores()->MessageEchec()->informativeText()
                                  + app_->Scores()->MessageEchec()->detailedText()
                            : QString()));

    const QStringList fichiers = QDir().entryList({QStringLiteral("*.sco")}, QDir::Files);
    QCOMPARE(fichiers.size(), 1);
    QFile fichier(fichiers.front());
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    QCOMPARE(octets, QByteArray("\"Zo\xe9\",\"5.00 /20\"\r\n")); // the locale of the test: C
    // The file as written, for a comparison with another system's; and the answers'
    // journal of the run.
    if (const QString copie = qEnvironmentVariable("ORTHON_COPIE_SCORES"); !copie.isEmpty()) {
        QFile sortie(copie);
        QVERIFY(sortie.open(QIODevice::WriteOnly | QIODevice::Truncate) && sortie.write(octets) == octets.size());
    }
    if (const QString copie = qEnvironmentVariable("ORTHON_COPIE_JOURNAL"); !copie.isEmpty()) {
        const QStringList journaux = QDir(QStringLiteral("journal")).entryList({QStringLiteral("*.csv")});
        QCOMPARE(journaux.size(), 1);
        const QByteArray journal = Outils::Contenu(QStringLiteral("journal/") + journaux.first());
        QFile sortie(copie);
        QVERIFY(sortie.open(QIODevice::WriteOnly | QIODevice::Truncate) && sortie.write(journal) == journal.size());
    }
}

void TestFenetreChoisirVue::solution()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const int juste = app_->Etat().CaseAttendue;
    Cliquer(juste == 1 ? 2 : 1);
    f.BoutonSolution->click();
    for (int i = 0; i < 15; ++i)
        QCOMPARE(f.Solution[i]->isVisible(), i == juste - 1);
    QCOMPARE(f.Solution[juste - 1]->Legende(), QStringLiteral("Solution"));
    // The panel covers the top strip of the right cell only.
    const QRect cellule = f.GrilleVues->RectCellule((juste - 1) / 5, (juste - 1) % 5)
                              .translated(f.GrilleVues->viewport()->mapTo(f.centralWidget(), QPoint(0, 0)));
    const QRect panneau = f.Solution[juste - 1]->geometry();
    QVERIFY(cellule.contains(panneau.center()));
    QVERIFY(panneau.top() <= cellule.top() + 2);
    QVERIFY(panneau.height() < cellule.height() / 2);
    QCOMPARE(app_->Etat().Points, -10LL);
}

void TestFenetreChoisirVue::doubleClicSurLaBonneCase()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const int juste = app_->Etat().CaseAttendue;
    QTest::mouseClick(f.GrilleVues->viewport(), Qt::LeftButton, {}, Centre(juste));
    QTest::mouseDClick(f.GrilleVues->viewport(), Qt::LeftButton, {}, Centre(juste));
    QCOMPARE(app_->Etat().Points, 10LL); // scored once
    QCOMPARE(app_->Etat().CompteQuestions, 2LL);
    QCOMPARE(f.Piece->text(), QStringLiteral("2"));
    QCOMPARE(f.Bilan->text(), QStringLiteral("  ?  "));
}

void TestFenetreChoisirVue::uneQuestionMarqueUneFois_data()
{
    // A letter an action: B a click on the right cell, F on a wrong one, D a double
    // click on the right cell as the mouse gives it (press, release, press, double
    // click, release), S "&Solution".
    QTest::addColumn<QString>("partie");
    QTest::addColumn<long long>("points");
    QTest::addColumn<QString>("bilan");
    QTest::addColumn<int>("bips");
    QTest::addColumn<int>("question"); // the question on screen at the end
    QTest::newRow("right again") << "BB" << 10LL << "BIEN" << 0 << 1;
    QTest::newRow("wrong after right") << "BF" << 10LL << "BIEN" << 0 << 1;
    QTest::newRow("double click after a right click") << "BD" << 10LL << "  ?  " << 0 << 2;
    QTest::newRow("double click at once") << "D" << 10LL << "  ?  " << 0 << 2;
    QTest::newRow("wrong, then a double click") << "FD" << 5LL << "  ?  " << 1 << 2;
    QTest::newRow("solution twice") << "FSS" << -10LL << "FAUX" << 1 << 1;
    QTest::newRow("solution after right") << "FBS" << 5LL << "BIEN" << 1 << 1;
    QTest::newRow("right cell after the solution") << "FSB" << 0LL << "BIEN" << 1 << 1;
}

// The drill's rule through the window: a question scores once.
void TestFenetreChoisirVue::uneQuestionMarqueUneFois()
{
    QFETCH(QString, partie);
    QFETCH(long long, points);
    QFETCH(QString, bilan);
    QFETCH(int, bips);
    QFETCH(int, question);
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    for (QChar a : partie) {
        const int juste = app_->Etat().CaseAttendue;
        if (a == QLatin1Char('B'))
            Cliquer(juste);
        else if (a == QLatin1Char('F'))
            Cliquer(juste % 15 + 1);
        else if (a == QLatin1Char('D'))
            Outils::DoubleCliquer(f.GrilleVues->viewport(), QStringLiteral("presse relâche double"), Centre(juste));
        else if (a == QLatin1Char('S'))
            f.BoutonSolution->click();
    }
    QCOMPARE(app_->Etat().Points, points);
    QCOMPARE(f.Bilan->text(), bilan);
    QCOMPARE(f.NombreBips(), bips);
    QCOMPARE(app_->Etat().CompteQuestions, static_cast<long long>(question));
}

void TestFenetreChoisirVue::interrompuIgnoreLesClics()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    app_->Etat().Interrompu = 1;
    Cliquer(app_->Etat().CaseAttendue);
    Cliquer(app_->Etat().CaseAttendue == 1 ? 2 : 1);
    QCOMPARE(app_->Etat().Points, 0LL);
    QCOMPARE(f.Bilan->text(), QStringLiteral("  ?  "));
    QCOMPARE(f.NombreBips(), 0);
    QVERIFY(!f.Continuer->isVisible());
}

void TestFenetreChoisirVue::disposition()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    QCOMPARE(f.centralWidget()->size(), QSize(630, 410));
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    const QList<QAction*> menus = f.menuBar()->actions();
    QCOMPARE(menus.size(), 4);
    QCOMPARE(menus[0]->text(), QStringLiteral("&Niveau"));
    QCOMPARE(menus[1]->text(), QStringLiteral("&Scores"));
    QCOMPARE(menus[2]->text(), QStringLiteral("&Options"));
    QCOMPARE(menus[3]->text(), QStringLiteral("E&xercice"));
    QCOMPARE(f.VoirPiece3D->text(), QStringLiteral("Voir la pièce en &3D"));
    QCOMPARE(f.MenuAfficherScores->text(), QStringLiteral("&Afficher les scores"));
    QCOMPARE(f.MenuEnregistrerScores->text(), QStringLiteral("&Enregistrer les scores"));
    QCOMPARE(f.MenuNombreQuestions->text(), QStringLiteral("&Nombre de questions"));
    // The bottom row: Arrêter, Continuer, the verdict, Solution, within the client area.
    QVERIFY(f.Arret->geometry().right() < f.Continuer->geometry().left());
    QVERIFY(f.Continuer->geometry().right() < f.Bilan->geometry().left());
    QVERIFY(f.Bilan->geometry().right() < f.BoutonSolution->geometry().left());
    QVERIFY(f.BoutonSolution->geometry().bottom() < 410);
    QCOMPARE(f.GrilleVues->geometry(), QRect(128, 48, 497, 321));
    // Focus order.
    QWidget* attendus[] = {f.Perspective, f.NoteEleve, f.GrilleVues, f.Arret, f.Continuer};
    QWidget* suivants[] = {f.NoteEleve, f.GrilleVues, f.Arret, f.Continuer, f.BoutonSolution};
    for (int i = 0; i < 5; ++i) {
        QWidget* w = attendus[i]->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        QCOMPARE(w, suivants[i]);
    }
}

void TestFenetreChoisirVue::celluleAffichee()
{
    // Cell k of the sheet is shown in row k div 5, column k mod 5: the test sheet
    // draws k + 1 bars in cell k, so counting black runs tells the cells apart.
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    for (int k = 0; k < 15; ++k) {
        const QImage image = f.GrilleVues->Image(k / 5, k % 5).toImage();
        QVERIFY(!image.isNull());
        int barres = 0;
        bool noir = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool n = qGray(image.pixel(x, 10)) < 128;
            barres += n && !noir;
            noir = n;
        }
        QCOMPARE(barres, k + 1);
    }
}

void TestFenetreChoisirVue::fermerLaFenetreTermine()
{
    // The hidden windows (the intro at least) must not keep the drill alive.
    Demarrer();
    app_->AfficherScores(); // a dialog made, then hidden below
    app_->Scores()->hide();
    app_->FenetrePrincipale().show();
    QTimer::singleShot(0, &app_->FenetrePrincipale(), [this] { app_->FenetrePrincipale().close(); });
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    garde.start(3000);
    QCOMPARE(QApplication::exec(), 0);
}

// The question number stays inside its sunken frame however long it grows: as laid
// out up to 99, then filling the frame's well in a face small enough for the number.
void TestFenetreChoisirVue::numeroDansSonCadre_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<bool>("commeDispose");
    QTest::newRow("1") << 1 << true;
    QTest::newRow("99") << 99 << true;
    QTest::newRow("100") << 100 << false;
    QTest::newRow("999") << 999 << false;
    QTest::newRow("1000") << 1000 << false;
}

void TestFenetreChoisirVue::numeroDansSonCadre()
{
    QFETCH(int, question);
    QFETCH(bool, commeDispose);
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const QRect dispose = f.Piece->geometry();
    const QFont police = f.Piece->font();
    app_->Etat().CompteQuestions = question - 1;
    Outils::RepondreAuxModales([&] { app_->MoteurQuiz().PreparerQuestion(); });
    QCOMPARE(f.Piece->text(), QString::number(question));
    const QRect puits = f.PuitsPiece->Interieur();
    const QRect numero = f.Piece->geometry();
    QVERIFY2(numero.left() >= puits.left() && numero.right() <= puits.right(),
             qPrintable(QStringLiteral("%1..%2 hors de %3..%4")
                            .arg(numero.left())
                            .arg(numero.right())
                            .arg(puits.left())
                            .arg(puits.right())));
    QVERIFY(QFontMetrics(f.Piece->font()).horizontalAdvance(f.Piece->text()) <= numero.width());
    if (commeDispose) {
        QCOMPARE(numero, dispose);
        QCOMPARE(f.Piece->font(), police);
    }
    // Back to a short number, the face and place as laid out.
    app_->Etat().CompteQuestions = 4;
    Outils::RepondreAuxModales([&] { app_->MoteurQuiz().PreparerQuestion(); });
    QCOMPARE(f.Piece->geometry(), dispose);
    QCOMPARE(f.Piece->font(), police);
}

// The menu "Exercice": one entry checked, the drill first; "Retrouver la pièce" opens
// its window over the main window, which stays as it was; closing that window, or
// choosing the drill again, checks the drill.
void TestFenetreChoisirVue::menuExercice()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const QList<QAction*> entrees = f.Exercices->actions();
    QCOMPARE(entrees.size(), 4);
    QCOMPARE(entrees[0]->text(), QStringLiteral("&Choisir la vue"));
    QCOMPARE(entrees[1]->text(), QStringLiteral("&Retrouver la pièce"));
    QCOMPARE(entrees[2]->text(), QStringLiteral("&Dessiner la vue"));
    QCOMPARE(entrees[3]->text(), QStringLiteral("C&onstruire la pièce"));
    QVERIFY(f.Exercices->isExclusive());
    for (QAction* e : entrees)
        QVERIFY(e->isCheckable());
    QVERIFY(entrees[0]->isChecked());
    QVERIFY(!app_->Retrouver());
    const long long questions = app_->Etat().CompteQuestions;

    for (int fois = 0; fois < 2; ++fois) {
        entrees[1]->trigger();
        QVERIFY(entrees[1]->isChecked() && !entrees[0]->isChecked());
        FenetreRetrouver* r = app_->Retrouver();
        QVERIFY(r && r->isVisible());
        QVERIFY(r->isWindow());
        QCOMPARE(r->Moteur().Etat().CompteQuestions, 1LL); // opened again, the question goes on
        QVERIFY(f.isVisible());
        if (fois == 0) {
            // Its answers go to the drill's answer journal.
            const int p = r->Moteur().Etat().PieceTiree;
            QTest::mouseClick(r->GrillePieces->viewport(), Qt::LeftButton, {},
                              r->GrillePieces->RectCellule(p / 5, p % 5).center());
            QCOMPARE(r->Bilan->text(), QStringLiteral("BIEN"));
            const QStringList journaux = QDir(QStringLiteral("journal")).entryList({QStringLiteral("*.csv")});
            QCOMPARE(journaux.size(), 1);
            const QByteArray contenu = Outils::Contenu(QStringLiteral("journal/") + journaux.first());
            QVERIFY2(contenu.contains(QStringLiteral(";retrouver-la-piece;1;1;%1;;%1;%1;bien;1;").arg(p + 1).toUtf8()),
                     contenu.constData());
        }
        if (fois == 0)
            r->close();
        else
            entrees[0]->trigger();
        QVERIFY(!r->isVisible());
        QVERIFY(entrees[0]->isChecked());
    }
    QCOMPARE(app_->Etat().CompteQuestions, questions);
    QCOMPARE(f.GrilleVues->geometry(), QRect(128, 48, 497, 321));
}

// "Dessiner la vue": without the parts' views in the working folder, told and the
// drill checked again; with them, its window over the main window, the other
// exercise's closed; closed, the drill checked.
void TestFenetreChoisirVue::menuDessiner()
{
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const QList<QAction*> entrees = f.Exercices->actions();
    QString message;
    Outils::RepondreAuxModales([&] { entrees[2]->trigger(); },
                               [&](QWidget* w) {
                                   if (auto* b = qobject_cast<QMessageBox*>(w))
                                       message = b->text();
                               });
    QVERIFY2(message.contains(QStringLiteral("vues/serie1.txt")), qPrintable(message));
    QVERIFY(entrees[0]->isChecked());
    QVERIFY(!app_->Dessiner()->isVisible());

    QVERIFY(QDir().mkpath(QStringLiteral("vues")));
    for (int s = 1; s <= 6; ++s) {
        const QString nom = QStringLiteral("vues/serie%1.txt").arg(s);
        QFile::remove(nom); // Windows' copy does not write over a file
        QVERIFY(QFile::copy(QStringLiteral(ORTHON_BINARY_DIR "/images/") + nom, nom));
    }
    entrees[1]->trigger();
    QVERIFY(app_->Retrouver()->isVisible());
    entrees[2]->trigger();
    FenetreDessiner* d = app_->Dessiner();
    QVERIFY(d->isVisible() && d->isWindow() && f.isVisible());
    QVERIFY(!app_->Retrouver()->isVisible());
    QVERIFY(entrees[2]->isChecked());
    QVERIFY(d->Titre->Legende().startsWith(QStringLiteral("DESSINEZ LA VUE DE FACE")));
    // Its answers go to the drill's answer journal: an empty board checked.
    d->Verifier->click();
    QCOMPARE(d->Bilan->text(), QStringLiteral("FAUX"));
    const QStringList journaux = QDir(QStringLiteral("journal")).entryList({QStringLiteral("*.csv")});
    QCOMPARE(journaux.size(), 1);
    const QByteArray contenu = Outils::Contenu(QStringLiteral("journal/") + journaux.first());
    QVERIFY2(
        contenu.contains(QStringLiteral(";dessiner-la-vue;1;1;%1;face;;;faux;1;").arg(d->Etat().piece + 1).toUtf8()),
        contenu.constData());
    d->close();
    QVERIFY(entrees[0]->isChecked());
}

// "Construire la pièce" on this platform, which has no OpenGL: told, no window made,
// the drill checked again and its question kept.
void TestFenetreChoisirVue::menuConstruireSansOpenGL()
{
    if (FenetrePiece3D::OpenGLDisponible())
        QSKIP("this display has OpenGL");
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const QList<QAction*> entrees = f.Exercices->actions();
    const long long questions = app_->Etat().CompteQuestions;
    QString message;
    Outils::RepondreAuxModales([&] { entrees[3]->trigger(); },
                               [&](QWidget* w) {
                                   if (auto* b = qobject_cast<QMessageBox*>(w))
                                       message = b->text();
                               });
    QVERIFY2(message.contains(QStringLiteral("OpenGL")), qPrintable(message));
    QVERIFY(entrees[0]->isChecked());
    QVERIFY(!app_->Construire());
    QCOMPARE(app_->Etat().CompteQuestions, questions);
}

// This platform has no OpenGL: after the verdict, the entry of the part in 3-D greys
// with the reason, and the drill goes on.
void TestFenetreChoisirVue::pieceEn3DSansOpenGL()
{
    if (FenetrePiece3D::OpenGLDisponible())
        QSKIP("this display has OpenGL");
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    QVERIFY(QDir().mkpath(QStringLiteral("pieces")));
    Outils::Ecrire(app_->FichierPiece3D(), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    Cliquer(app_->Etat().CaseAttendue);
    QVERIFY(f.VoirPiece3D->isEnabled());
    f.VoirPiece3D->trigger();
    QVERIFY(!f.VoirPiece3D->isEnabled());
    QVERIFY2(f.VoirPiece3D->toolTip().contains(QStringLiteral("OpenGL")), qPrintable(f.VoirPiece3D->toolTip()));
    QVERIFY(!app_->Piece3D());
    f.Continuer->click();
    QCOMPARE(f.Piece->text(), QStringLiteral("2"));
}

// After "FAUX", what the wrong cell is, from vues/erreurs.txt: in the verdict's tooltip
// and in "Pourquoi ?" beside the window, whose layout stays; grey when the file is
// missing or damaged; gone at the next question.
void TestFenetreChoisirVue::pourquoi_data()
{
    QTest::addColumn<QString>("fichier"); // with the level, the part, the wrong cell and another cell
    QTest::addColumn<bool>("disponible");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("nommee") << "# x\nNIVEAU PIECE CASE miroir C’est la vue dans un miroir.\n"
                            << true << "C’est la vue dans un miroir.";
    QTest::newRow("absent") << QString() << false << "vues/erreurs.txt\u202F: absent";
    QTest::newRow("abime") << "# x\nNIVEAU PIECE CASE miroir\n" << false << "vues/erreurs.txt\u202F: ligne 2";
    QTest::newRow("caseHorsGrille") << "NIVEAU PIECE 16 miroir Une phrase.\n" << false << "ligne 1";
    QTest::newRow("uneAutreCase") << "NIVEAU PIECE AUTRE miroir La phrase d’une autre case.\n"
                                  << false << "L’explication de cette réponse n’est pas disponible.";
}

void TestFenetreChoisirVue::pourquoi()
{
    QFETCH(QString, fichier);
    QFETCH(bool, disponible);
    QFETCH(QString, phrase);
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const EtatQuiz& e = app_->Etat();
    const int faux = e.CaseAttendue == 1 ? 2 : 1;
    if (!fichier.isNull()) {
        QVERIFY(QDir().mkpath(QStringLiteral("vues")));
        fichier.replace("NIVEAU", QString::number(e.NiveauActuel))
            .replace("PIECE", QString::number(e.PieceTiree + 1))
            .replace("CASE", QString::number(faux))
            .replace("AUTRE", QString::number(faux == 1 ? 3 : 1));
        Outils::Ecrire(QStringLiteral("vues/erreurs.txt"), fichier.toUtf8());
    }
    const QSize client = f.centralWidget()->size();
    const QRect bilan = f.Bilan->geometry();
    Cliquer(faux);
    QCOMPARE(f.Bilan->text(), QStringLiteral("FAUX"));
    FenetrePiece3D* pourquoi = app_->Piece3D();
    QVERIFY(pourquoi);
    QVERIFY(pourquoi->isVisible());
    QCOMPARE(pourquoi->windowTitle(), QStringLiteral("Pourquoi ?"));
    QVERIFY2(pourquoi->Phrase->text().contains(phrase), qPrintable(pourquoi->Phrase->text()));
    QCOMPARE(pourquoi->Phrase->isEnabled(), disponible);
    QCOMPARE(f.Bilan->toolTip(), pourquoi->Phrase->text());
    QCOMPARE(pourquoi->Phrase->font().family(), f.Bilan->font().family());
    // Beside the main window, not over it; the main window as it was.
    QVERIFY(!f.frameGeometry().intersects(pourquoi->frameGeometry()));
    QCOMPARE(f.centralWidget()->size(), client);
    QCOMPARE(f.Bilan->geometry(), bilan);
    // The right cell then: the sentence stays until the next question.
    Cliquer(e.CaseAttendue);
    QVERIFY(pourquoi->isVisible());
    f.Continuer->click();
    QVERIFY(!pourquoi->isVisible());
    QCOMPARE(f.Bilan->toolTip(), QString());
}

namespace {

// The front views of series 1 for the companion: the same box for every part, with a
// line of its own at x = 2.5 * part, so that any two differ by one line each way.
QByteArray VuesDeFace()
{
    QByteArray texte = "# vues\n";
    for (int piece = 1; piece <= 15; ++piece)
        texte += QStringLiteral("vue 1 %1 face 40 20\ncontinu 0 0 40 0\ncontinu 40 0 40 20\ncontinu 40 20 0 20\n"
                                "continu 0 20 0 0\ncontinu %2 0 %2 20\nfin\n")
                     .arg(piece)
                     .arg(2.5 * piece)
                     .toUtf8();
    return texte;
}

bool AUneLigneEn(const Dessins::Trace& f, double x)
{
    for (auto type : {Dessins::TypeTrait::Continu, Dessins::TypeTrait::Cache, Dessins::TypeTrait::Axe})
        for (const Dessins::Segment& t : f.Segments(type))
            if (std::abs(t.x1 - x) < 1e-6 && std::abs(t.x2 - x) < 1e-6)
                return true;
    return false;
}

} // namespace

// After "FAUX" the companion shows the view chosen from the views file, its line too
// many marked, and nothing of the right view; the part in 3-D may be asked for (this
// platform tells it has no OpenGL, in the part's place). BIEN, the solution and
// "Continuer" on the unsolved question each show the right view and the line the
// chosen one lacks; after "Continuer" it stays beside the next question, told as the
// last one's.
void TestFenetreChoisirVue::compagnon_data()
{
    QTest::addColumn<QString>("fin");
    QTest::newRow("BIEN") << "bien";
    QTest::newRow("solution") << "solution";
    QTest::newRow("continuer") << "continuer";
}

void TestFenetreChoisirVue::compagnon()
{
    QFETCH(QString, fin);
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const EtatQuiz& e = app_->Etat();
    QCOMPARE(e.NiveauActuel, 1);
    // The right view is the part's own (a view two parts share is one drawing in a book).
    const int faux = e.CaseAttendue == 1 ? 2 : 1, juste = e.CaseAttendue, piece = e.PieceTiree + 1;
    QVERIFY(QDir().mkpath(QStringLiteral("vues")));
    QVERIFY(QDir().mkpath(QStringLiteral("pieces")));
    Outils::Ecrire(QStringLiteral("vues/serie1.txt"), VuesDeFace());
    Outils::Ecrire(
        QStringLiteral("vues/erreurs.txt"),
        QStringLiteral("1 %1 %2 trait-en-trop Une arête est en trop.\n").arg(e.PieceTiree + 1).arg(faux).toUtf8());
    Outils::Ecrire(app_->FichierPiece3D(), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    QVERIFY(!f.VoirPiece3D->isEnabled());
    Cliquer(faux);
    FenetrePiece3D* c = app_->Piece3D();
    QVERIFY(c && c->isVisible() && c->CoteVisible());
    QCOMPARE(c->Phrase->text(), QStringLiteral("Une arête est en trop."));
    QCOMPARE(c->VueChoisie->Montre(), VueTracee::Contenu::Lignes);
    QVERIFY(AUneLigneEn(c->VueChoisie->Lignes(), 2.5 * faux));
    // What is wrong in it is marked; nothing of the right view before the verdict.
    QCOMPARE(c->VueChoisie->Differences().enTrop.Nombre(), 1);
    QVERIFY(AUneLigneEn(c->VueChoisie->Differences().enTrop, 2.5 * faux));
    QVERIFY(c->VueChoisie->Differences().manquants.EstVide());
    QVERIFY(!c->BonneVue->isVisible());
    // The marks are told in words beside the view.
    QVERIFY2(c->LegendeMarques->text().contains(QStringLiteral("1 trait en trop")),
             qPrintable(c->LegendeMarques->text()));
    QVERIFY(!c->LegendeMarques->text().contains(QStringLiteral("manque")));
    // The part in 3-D is free after "FAUX": shown where there is OpenGL, else its place
    // says why it is not.
    QVERIFY2(f.VoirPiece3D->isEnabled(), qPrintable(f.VoirPiece3D->toolTip()));
    if (FenetrePiece3D::OpenGLDisponible()) {
        QVERIFY(c->Vue && !c->Indisponible3D->isVisible());
    } else {
        QVERIFY(c->Indisponible3D->isVisible());
        QVERIFY(c->Indisponible3D->text().contains(QStringLiteral("OpenGL")));
    }
    // Another wrong cell keeps the right view hidden.
    Cliquer(faux == 1 ? (juste == 3 ? 6 : 3) : 3);
    QVERIFY(!c->BonneVue->isVisible());
    // A decoy (cell 4 of level 1, whose part answers by cell 2) is no part's view: the
    // sheet's picture of it.
    Cliquer(4);
    QCOMPARE(c->VueChoisie->Montre(), VueTracee::Contenu::Image);
    QVERIFY(c->VueChoisie->Differences().Aucune());
    Cliquer(faux);

    if (fin == "bien")
        Cliquer(juste);
    else if (fin == "solution")
        f.BoutonSolution->click();
    else
        f.Continuer->click();
    QVERIFY(c->isVisible());
    QVERIFY(c->BonneVue->isVisible());
    QCOMPARE(c->BonneVue->Montre(), VueTracee::Contenu::Lignes);
    QVERIFY(AUneLigneEn(c->BonneVue->Lignes(), 2.5 * piece));
    QVERIFY(AUneLigneEn(c->VueChoisie->Differences().manquants, 2.5 * piece));
    QVERIFY(c->LegendeMarques->text().contains(QStringLiteral("1 trait qui manque")));
    QCOMPARE(c->LegendeBonne->text().contains(QStringLiteral("précédente")), fin == "continuer");
    if (fin == "continuer") {
        QCOMPARE(f.Piece->text(), QStringLiteral("2"));
        QCOMPARE(f.Bilan->text(), QStringLiteral("  ?  "));
        // Until the next question's own answer.
        Cliquer(e.CaseAttendue);
        f.Continuer->click();
        QVERIFY(!c->isVisible());
    }
}

// Views that cannot be read grey what they would show, never the drill: the view
// chosen is the sheet's picture of the cell, the right one says why.
void TestFenetreChoisirVue::compagnonSansVues_data()
{
    QTest::addColumn<QByteArray>("vues"); // empty: no file
    QTest::addColumn<QString>("raison");
    QTest::newRow("absent") << QByteArray() << "vues/serie1.txt";
    QTest::newRow("abime") << QByteArray("vue 1 1 face 40 20\ncontinu 0 0 x 0\nfin\n") << "ligne 2";
}

void TestFenetreChoisirVue::compagnonSansVues()
{
    QFETCH(QByteArray, vues);
    QFETCH(QString, raison);
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const EtatQuiz& e = app_->Etat();
    if (!vues.isEmpty()) {
        QVERIFY(QDir().mkpath(QStringLiteral("vues")));
        Outils::Ecrire(QStringLiteral("vues/serie1.txt"), vues);
    }
    Cliquer(e.CaseAttendue == 1 ? 2 : 1);
    FenetrePiece3D* c = app_->Piece3D();
    QVERIFY(c && c->isVisible());
    QCOMPARE(c->VueChoisie->Montre(), VueTracee::Contenu::Image);
    QVERIFY(!c->Indisponible3D->text().isEmpty());
    f.BoutonSolution->click();
    QCOMPARE(c->BonneVue->Montre(), VueTracee::Contenu::Indisponible);
    QVERIFY2(c->BonneVue->Raison().contains(raison), qPrintable(c->BonneVue->Raison()));
    const long long points = e.Points;
    f.Continuer->click();
    Cliquer(e.CaseAttendue);
    QCOMPARE(f.Bilan->text(), QStringLiteral("BIEN"));
    QCOMPARE(e.Points, points + 10);
}

// The class setting aide=non, as the launcher hands it on: after "FAUX" the verdict
// alone, no sentence, no window beside; and no part missed comes back, in the drill
// nor in "Retrouver la pièce".
void TestFenetreChoisirVue::sansAide_data()
{
    QTest::addColumn<QByteArray>("aide"); // ORTHON_AIDE, null when not set
    QTest::addColumn<bool>("active");
    QTest::newRow("non") << QByteArray("non") << false;
    QTest::newRow("NON, des blancs autour") << QByteArray(" NON ") << false;
    QTest::newRow("oui") << QByteArray("oui") << true;
    QTest::newRow("non donnée") << QByteArray() << true;
}

void TestFenetreChoisirVue::sansAide()
{
    QFETCH(QByteArray, aide);
    QFETCH(bool, active);
    const QByteArray avant = qgetenv("ORTHON_AIDE");
    const bool existait = qEnvironmentVariableIsSet("ORTHON_AIDE");
    aide.isNull() ? qunsetenv("ORTHON_AIDE") : qputenv("ORTHON_AIDE", aide);
    const auto remettre = qScopeGuard([&] { existait ? qputenv("ORTHON_AIDE", avant) : qunsetenv("ORTHON_AIDE"); });
    Demarrer();
    FenetreChoisirVue& f = app_->FenetrePrincipale();
    const EtatQuiz& e = app_->Etat();
    const int faux = e.CaseAttendue == 1 ? 2 : 1;
    QVERIFY(QDir().mkpath(QStringLiteral("vues")));
    Outils::Ecrire(QStringLiteral("vues/erreurs.txt"), QStringLiteral("%1 %2 %3 miroir C’est la vue dans un miroir.\n")
                                                           .arg(e.NiveauActuel)
                                                           .arg(e.PieceTiree + 1)
                                                           .arg(faux)
                                                           .toUtf8());
    Cliquer(faux);
    QCOMPARE(f.Bilan->text(), QStringLiteral("FAUX"));
    QCOMPARE(app_->Piece3D() != nullptr && app_->Piece3D()->isVisible(), active);
    // No part in 3-D before the verdict either.
    QCOMPARE(f.VoirPiece3D->isEnabled() || !f.VoirPiece3D->toolTip().startsWith(QStringLiteral("Après")), active);
    QCOMPARE(f.Bilan->toolTip().isEmpty(), !active);
    QCOMPARE(app_->MoteurQuiz().ErreursRamenees(), active);
    SourceHorloge alea;
    Outils::RecepteurFactice recepteur;
    FenetreRetrouver retrouver(
        alea, [] { return 6; }, recepteur);
    QCOMPARE(retrouver.Moteur().ErreursRamenees(), active);
}

QTEST_MAIN(TestFenetreChoisirVue)
#include "tst_fenetre_choisir_vue.moc"
