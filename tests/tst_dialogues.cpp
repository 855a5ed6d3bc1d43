// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The level choice and the options on the real application, offscreen, driven as a
// pupil would; and their two control kinds, the 3-D option button and the spin
// button, on their own. Each test gets a working folder of its own with 18 sheets
// that can be told apart, so that the files a question loads can be checked.
#include "Application.h"
#include "Attente.h"
#include "Bouton3D.h"
#include "BoutonFleches.h"
#include "BoutonOption3D.h"
#include "DialogueNiveau.h"
#include "DialogueOptions.h"
#include "DialogueScores.h"
#include "GrilleImages.h"
#include "OutilsApplication.h"
#include "Panneau3D.h"
#include "Polices.h"
#include "PorteImages.h"
#include "TexteNote.h"
#include "Twips.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The 18 sheets, each marked along its bottom edge by a bar of its own length.
void EcrirePlanchesMarquees(const QString& dossier)
{
    int marque = 1;
    auto ecrire = [&](const QImage& planche, const QString& nom) {
        QImage image = planche.convertToFormat(QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(0, image.height() - 3, 4 * marque++, 2, Qt::black);
        p.end();
        QVERIFY(image.convertToFormat(QImage::Format_Mono).save(QDir(dossier).filePath(nom), "BMP"));
    };
    for (int s = 1; s <= Orthon::NombreSeries; ++s)
        ecrire(Outils::PlancheModeles(), QStringLiteral("modeles%1.bmp").arg(s));
    for (int a : {1, 2, 3})
        for (int b = 1; b <= 6; ++b)
            ecrire(Outils::PlancheVues(), QStringLiteral("vues%1%2.bmp").arg(a).arg(b));
}

bool ImageDuFichier(const QImage& image, const QString& fichier)
{
    return image.convertToFormat(QImage::Format_RGB32) == QImage(fichier).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestDialogues : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // DialogueNiveau, the level choice.
    void dispositionChoix();
    void ordreDuFocusChoix();
    void premierFocusChoix();
    void choixNiveau_data();
    void choixNiveau();
    void annuler_data();
    void annuler();
    void abandonneeUneSeuleFois();
    void selectionEntreOuvertures();
    void questionRemplaceeDialogueOuvert();

    // DialogueOptions, the options.
    void dispositionOptions();
    void options_data();
    void options();
    void niveauFinitAuMultipleDuCompte();
    void repondreOptionsOuvertes();

private:
    void Demarrer();
    FenetreChoisirVue& F1() { return app_->FenetrePrincipale(); }
    EtatQuiz& Etat() { return app_->Etat(); }
    void Cliquer(int case1a15);
    int MauvaiseCase() { return Etat().CaseAttendue % 15 + 1; }
    void Continuer();
    void AllerALaQuestion(int numero);
    DialogueNiveau* OuvrirChoix();
    void CliquerFleche(bool haut);

    std::unique_ptr<Outils::DossierDeTravail> dossier_;
    std::unique_ptr<Application> app_;
};

void TestDialogues::init()
{
    // The dialogs over the bare drill (aide=non): the questions reached through wrong
    // answers keep the levels' numbering, no part missed coming back in between.
    qputenv("ORTHON_AIDE", "non");
    dossier_ = std::make_unique<Outils::DossierDeTravail>();
    QVERIFY(dossier_->EstValide());
    EcrirePlanchesMarquees(dossier_->Chemin());
    QLocale::setDefault(QLocale::c());
}

void TestDialogues::cleanup()
{
    app_.reset();
    dossier_.reset();
}

void TestDialogues::Demarrer()
{
    app_ = Outils::Demarrer();
    QVERIFY(app_);
    app_->Alea().SemerAvec(11); // a fixed draw from here on
}

void TestDialogues::Cliquer(int k)
{
    GrilleImages* grille = F1().GrilleVues;
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->RectCellule((k - 1) / 5, (k - 1) % 5).center());
}

void TestDialogues::Continuer()
{
    Outils::RepondreAuxModales([&] { F1().Continuer->click(); });
}

// Goes on to question `numero`, answering right on odd questions and wrong on even
// ones, so that points and mark are not nought.
void TestDialogues::AllerALaQuestion(int numero)
{
    while (Etat().CompteQuestions < numero) {
        Cliquer(Etat().CompteQuestions % 2 ? Etat().CaseAttendue : MauvaiseCase());
        Continuer();
    }
    QCOMPARE(Etat().CompteQuestions, numero);
}

DialogueNiveau* TestDialogues::OuvrirChoix()
{
    F1().MenuNiveau->trigger();
    return app_->ChoixNiveau();
}

void TestDialogues::CliquerFleche(bool haut)
{
    BoutonFleches* spin = app_->Options()->FlechesCompte;
    QTest::mouseClick(spin, Qt::LeftButton, {}, (haut ? spin->RectHaut() : spin->RectBas()).center());
}

// ---- DialogueNiveau, the level choice ---------------------------------------------------

void TestDialogues::dispositionChoix()
{
    Demarrer();
    DialogueNiveau* f = OuvrirChoix();
    QVERIFY(f);
    QVERIFY(f->isVisible());
    QVERIFY(f->isWindow());
    QCOMPARE(f->windowTitle(), QStringLiteral("Choix du niveau"));
    QVERIFY(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(f->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(f->testAttribute(Qt::WA_DeleteOnClose));

    struct Place {
        int indice, gauche, haut;
    };
    for (const Place& p : {Place{0, 120, 240}, Place{5, 120, 2040}, Place{7, 1560, 600}, Place{17, 3000, 2040}}) {
        BoutonOption3D* o = f->BoutonsNiveau[p.indice];
        QCOMPARE(o->text(), QStringLiteral("Niveau %1").arg(p.indice + 1));
        QCOMPARE(o->parentWidget(), f->CadreNiveaux);
        QCOMPARE(o->geometry(), RectTwips(p.gauche, p.haut, 1335, 255));
        QCOMPARE(f->GroupeNiveaux->Bouton(p.indice), o);
    }
    QCOMPARE(f->BoutonOK->text(), QStringLiteral("OK"));
    QCOMPARE(f->BoutonOK->parentWidget(), f->CadreOK);
    QCOMPARE(f->BoutonAnnuler->text(), QStringLiteral("Annuler"));
    QCOMPARE(f->BoutonAnnuler->parentWidget(), f->CadreAnnuler);
    QCOMPARE(f->CadreNiveaux->Style(), f->CadreAnnuler->Style());
    QCOMPARE(f->CadreNiveaux->Style(), f->CadreOK->Style());
    // Below the options, the two button frames side by side at the right: "Annuler",
    // then "OK"; each button fills its frame but for a margin.
    QVERIFY(f->CadreAnnuler->y() > f->CadreNiveaux->geometry().bottom());
    QCOMPARE(f->CadreOK->y(), f->CadreAnnuler->y());
    QVERIFY(f->CadreAnnuler->geometry().right() < f->CadreOK->x());
    QCOMPARE(f->CadreOK->geometry().right(), f->CadreNiveaux->geometry().right() + Px(15));
    for (Panneau3D* cadre : {f->CadreAnnuler, f->CadreOK}) {
        const QRect interieur = cadre->rect().adjusted(Px(75), Px(60), -Px(60), -Px(60));
        QCOMPARE(cadre->findChild<QPushButton*>()->geometry(), interieur);
    }
}

void TestDialogues::ordreDuFocusChoix()
{
    Demarrer();
    AllerALaQuestion(3);
    DialogueNiveau* f = OuvrirChoix();
    QVERIFY(QTest::qWaitForWindowActive(f, Outils::Attente));
    f->BoutonsNiveau[0]->setFocus();
    QList<QWidget*> attendu(f->BoutonsNiveau.begin() + 1, f->BoutonsNiveau.end());
    attendu << f->BoutonAnnuler << f->BoutonOK << f->BoutonsNiveau[0];
    for (QWidget* suivant : attendu) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), suivant);
    }

    // Neither button answers Enter or Esc for the dialog: on an option they do
    // nothing, and Esc does nothing on "Annuler" (Return presses the focused button).
    const int niveau = Etat().NiveauActuel;
    f->BoutonsNiveau[0]->setFocus();
    for (Qt::Key touche : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(f->BoutonsNiveau[0], touche);
    f->BoutonAnnuler->setFocus();
    QTest::keyClick(f->BoutonAnnuler, Qt::Key_Escape);
    QVERIFY(f->isVisible());
    QCOMPARE(Etat().CompteQuestions, 2);
    QCOMPARE(Etat().Interrompu, 1);
    QCOMPARE(Etat().NiveauActuel, niveau);
}

// A fresh level choice has its focus on "Niveau 1", at each creation: Space there
// picks that option and leaves the dialog open, it never confirms the level.
void TestDialogues::premierFocusChoix()
{
    Demarrer();
    AllerALaQuestion(3);
    Etat().NiveauActuel = 4;
    for (int creation = 0; creation < 2; ++creation) {
        DialogueNiveau* f = OuvrirChoix();
        QVERIFY(f);
        QCOMPARE(f->focusWidget(), f->BoutonsNiveau[0]);
        QTest::keyClick(f->focusWidget(), Qt::Key_Space);
        QVERIFY(f->isVisible());
        QCOMPARE(f->GroupeNiveaux->Selection(), 0);
        QCOMPARE(Etat().NiveauActuel, 1);
        QCOMPARE(Etat().Interrompu, 1); // no question replaced
        Etat().NiveauActuel = 4;
        f->close(); // the close box destroys it; the next opening makes a new one
        QTRY_VERIFY_WITH_TIMEOUT(!app_->ChoixNiveau(), Outils::Attente);
    }
}

void TestDialogues::choixNiveau_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("geste");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QString>("modeles");
    QTest::addColumn<QString>("vues");
    QTest::addColumn<QString>("titre");

    QTest::newRow("question 3, Niveau 7 puis OK") << 3 << "clic puis OK" << 6 << 7 << "modeles3.bmp"
                                                  << "vues21.bmp"
                                                  << "VUE DE FACE";
    QTest::newRow("question 3, double clic sur Niveau 18") << 3 << "double clic" << 17 << 18 << "modeles6.bmp"
                                                           << "vues36.bmp"
                                                           << "VUE DE DROITE";
    QTest::newRow("question 3, OK sans option cliquee") << 3 << "OK" << -1 << 1 << "modeles1.bmp"
                                                        << "vues11.bmp"
                                                        << "VUE DE FACE";
    QTest::newRow("question 1, Niveau 7 puis OK") << 1 << "clic puis OK" << 6 << 7 << "modeles3.bmp"
                                                  << "vues21.bmp"
                                                  << "VUE DE FACE";
    // With 6 a level, question 6 is the first of level 2: the level chosen is taken
    // as it is, not the one after it.
    QTest::newRow("premiere question d'un niveau, Niveau 7 puis OK") << 6 << "clic puis OK" << 6 << 7 << "modeles3.bmp"
                                                                     << "vues21.bmp"
                                                                     << "VUE DE FACE";
    QTest::newRow("premiere question d'un niveau, OK sans option cliquee") << 6 << "OK" << -1 << 2 << "modeles1.bmp"
                                                                           << "vues13.bmp"
                                                                           << "VUE DE DESSUS";
    QTest::newRow("premiere question d'un niveau, double clic sur Niveau 18")
        << 6 << "double clic" << 17 << 18 << "modeles6.bmp"
        << "vues36.bmp"
        << "VUE DE DROITE";
    // Return on the focused "OK", after Tab from the options, as on the 3-D buttons.
    QTest::newRow("question 3, Niveau 7 puis Entree sur OK")
        << 3 << "clic puis Entree sur OK" << 6 << 7 << "modeles3.bmp"
        << "vues21.bmp"
        << "VUE DE FACE";
}

void TestDialogues::choixNiveau()
{
    QFETCH(int, question);
    QFETCH(QString, geste);
    QFETCH(int, option);
    QFETCH(int, niveau);
    QFETCH(QString, modeles);
    QFETCH(QString, vues);
    QFETCH(QString, titre);
    Demarrer();
    AllerALaQuestion(question);
    Cliquer(Etat().CaseAttendue); // the question is answered before the level changes
    const long long points = Etat().Points;
    const double note = Etat().NoteSur20;

    DialogueNiveau* f = OuvrirChoix();
    QVERIFY(f);
    int modales = 0;
    Outils::RepondreAuxModales(
        [&] {
            if (geste == "clic puis OK") {
                QTest::mouseClick(f->BoutonsNiveau[option], Qt::LeftButton);
                QVERIFY(f->isVisible()); // a click alone changes the level only
                QCOMPARE(Etat().NiveauActuel, niveau);
                QCOMPARE(Etat().Interrompu, 1);
                QTest::mouseClick(f->BoutonOK, Qt::LeftButton);
            } else if (geste == "clic puis Entree sur OK") {
                QTest::mouseClick(f->BoutonsNiveau[option], Qt::LeftButton);
                QApplication::setActiveWindow(f);
                f->BoutonOK->setFocus();
                QVERIFY(f->BoutonOK->hasFocus());
                QTest::keyClick(f->BoutonOK, Qt::Key_Return);
            } else if (geste == "double clic") {
                Outils::DoubleCliquer(f->BoutonsNiveau[option], QStringLiteral("QTest"));
            } else {
                QTest::mouseClick(f->BoutonOK, Qt::LeftButton);
            }
        },
        [&](QWidget*) { ++modales; });

    QVERIFY(!f->isVisible());
    QCOMPARE(modales, 0); // neither the intro nor a level notice
    QVERIFY(!app_->Scores() || !app_->Scores()->isVisible());
    QCOMPARE(Etat().NiveauActuel, niveau);
    QCOMPARE(Etat().CompteQuestions, question);
    QCOMPARE(Etat().Interrompu, 0);
    QCOMPARE(F1().Niveau->text(), QString::number(niveau));
    QCOMPARE(F1().Piece->text(), QString::number(question));
    QCOMPARE(F1().Titre->Legende(), titre);
    QVERIFY(ImageDuFichier(F1().FeuilleModeles->Image(), modeles));
    QVERIFY(ImageDuFichier(F1().FeuilleVues->Image(), vues));
    QCOMPARE(F1().Bilan->text(), QStringLiteral("  ?  "));
    QCOMPARE(Etat().Points, points);
    QCOMPARE(Etat().NoteSur20, note);
    QCOMPARE(F1().NoteEleve->text(), TexteNote(note));

    // The new question takes clicks.
    Cliquer(Etat().CaseAttendue);
    QCOMPARE(F1().Bilan->text(), QStringLiteral("BIEN"));
    QCOMPARE(Etat().Points, points + 10);
}

void TestDialogues::annuler_data()
{
    QTest::addColumn<bool>("caseDeFermeture");
    QTest::addColumn<bool>("clavier"); // Return on the focused "Annuler"
    QTest::newRow("Annuler") << false << false;
    QTest::newRow("Entree sur Annuler") << false << true;
    QTest::newRow("case de fermeture") << true << false;
}

void TestDialogues::annuler()
{
    QFETCH(bool, caseDeFermeture);
    QFETCH(bool, clavier);
    Demarrer();
    AllerALaQuestion(4);
    const long long points = Etat().Points;
    const QPixmap piece = F1().Perspective->pixmap();
    DialogueNiveau* f = OuvrirChoix();
    QTest::mouseClick(f->BoutonsNiveau[2], Qt::LeftButton); // "Niveau 3"
    QCOMPARE(Etat().CompteQuestions, 3);

    if (caseDeFermeture) {
        f->close();
    } else if (clavier) {
        QApplication::setActiveWindow(f);
        f->BoutonAnnuler->setFocus();
        QVERIFY(f->BoutonAnnuler->hasFocus());
        QTest::keyClick(f->BoutonAnnuler, Qt::Key_Return);
    } else {
        QTest::mouseClick(f->BoutonAnnuler, Qt::LeftButton);
    }
    if (caseDeFermeture)
        QTRY_VERIFY_WITH_TIMEOUT(!app_->ChoixNiveau(), Outils::Attente); // destroyed
    else
        QVERIFY(app_->ChoixNiveau() && !app_->ChoixNiveau()->isVisible());
    QVERIFY(F1().isVisible());

    // The question comes back whole: same number, same part, and it takes clicks.
    QCOMPARE(Etat().CompteQuestions, 4);
    QCOMPARE(Etat().Interrompu, 0);
    QCOMPARE(F1().Piece->text(), QStringLiteral("4"));
    QCOMPARE(F1().Niveau->text(), QStringLiteral("1"));
    QCOMPARE(F1().Perspective->pixmap().toImage(), piece.toImage());
    Cliquer(Etat().CaseAttendue);
    QCOMPARE(F1().Bilan->text(), QStringLiteral("BIEN"));
    QCOMPARE(Etat().Points, points + 10);

    // The level clicked before cancelling takes effect with the next question.
    Continuer();
    QCOMPARE(Etat().CompteQuestions, 5);
    QCOMPARE(F1().Niveau->text(), QStringLiteral("3"));
    QCOMPARE(F1().Titre->Legende(), QStringLiteral("VUE DE DROITE"));
}

void TestDialogues::abandonneeUneSeuleFois()
{
    Demarrer();
    AllerALaQuestion(3);
    DialogueNiveau* f = OuvrirChoix();
    QCOMPARE(OuvrirChoix(), f); // the menu entry again, the dialog still open
    QCOMPARE(Etat().CompteQuestions, 2);
    QVERIFY(f->isVisible());

    // Cancelled, then opened again: the question given back is abandoned once more.
    QTest::mouseClick(f->BoutonAnnuler, Qt::LeftButton);
    QCOMPARE(Etat().CompteQuestions, 3);
    QCOMPARE(OuvrirChoix(), f);
    QCOMPARE(Etat().CompteQuestions, 2);
    // A second cancel with nothing abandoned raises nothing.
    QTest::mouseClick(f->BoutonAnnuler, Qt::LeftButton);
    f->show();
    QTest::mouseClick(f->BoutonAnnuler, Qt::LeftButton);
    QCOMPARE(Etat().CompteQuestions, 3);

    OuvrirChoix();
    OuvrirChoix();
    Outils::RepondreAuxModales([&] { QTest::mouseClick(f->BoutonOK, Qt::LeftButton); });
    QCOMPARE(Etat().CompteQuestions, 3);
    QCOMPARE(F1().Piece->text(), QStringLiteral("3"));
}

void TestDialogues::selectionEntreOuvertures()
{
    Demarrer();
    DialogueNiveau* f = OuvrirChoix();
    QCOMPARE(f->GroupeNiveaux->Selection(), -1); // a new dialog marks no level
    QTest::mouseClick(f->BoutonsNiveau[6], Qt::LeftButton);
    QTest::mouseClick(f->BoutonsNiveau[7], Qt::LeftButton);
    QCOMPARE(f->GroupeNiveaux->Selection(), 7);
    QVERIFY(!f->BoutonsNiveau[6]->isChecked());
    Outils::RepondreAuxModales([&] { QTest::mouseClick(f->BoutonOK, Qt::LeftButton); });
    QCOMPARE(Etat().NiveauActuel, 8);

    // Only hidden: the same window comes back with its selection.
    QCOMPARE(OuvrirChoix(), f);
    QCOMPARE(f->GroupeNiveaux->Selection(), 7);

    // The close box destroys it; the next opening makes a fresh one.
    f->close();
    QTRY_VERIFY_WITH_TIMEOUT(!app_->ChoixNiveau(), Outils::Attente);
    DialogueNiveau* nouveau = OuvrirChoix();
    QVERIFY(nouveau && nouveau->isVisible());
    QCOMPARE(nouveau->GroupeNiveaux->Selection(), -1);
    QCOMPARE(Etat().NiveauActuel, 8);
}

// The question abandoned by the opening is replaced by another path while the dialog
// stays open (the answer was right, so the pupil goes on); "OK" then replaces that
// newer question under its own number instead of skipping one.
void TestDialogues::questionRemplaceeDialogueOuvert()
{
    Demarrer();
    AllerALaQuestion(3);
    Cliquer(Etat().CaseAttendue);
    DialogueNiveau* f = OuvrirChoix();
    Continuer();
    QCOMPARE(Etat().CompteQuestions, 3);
    QVERIFY(f->isVisible());

    // "Annuler" has nothing to give back: the question on screen stays as it is.
    QTest::mouseClick(f->BoutonAnnuler, Qt::LeftButton);
    QCOMPARE(Etat().CompteQuestions, 3);
    QCOMPARE(F1().Piece->text(), QStringLiteral("3"));

    Cliquer(Etat().CaseAttendue);
    OuvrirChoix();
    Continuer();
    QCOMPARE(Etat().CompteQuestions, 3);
    QTest::mouseClick(f->BoutonsNiveau[4], Qt::LeftButton);
    Outils::RepondreAuxModales([&] { QTest::mouseClick(f->BoutonOK, Qt::LeftButton); });
    QCOMPARE(Etat().CompteQuestions, 3);
    QCOMPARE(F1().Piece->text(), QStringLiteral("3"));
    QCOMPARE(F1().Niveau->text(), QStringLiteral("5"));
}

// ---- DialogueOptions, the options -------------------------------------------------------

void TestDialogues::dispositionOptions()
{
    Demarrer();
    F1().MenuNombreQuestions->trigger();
    DialogueOptions* f = app_->Options();
    QVERIFY(f && f->isVisible());
    QVERIFY(f->isWindow());
    QCOMPARE(f->windowTitle(), QStringLiteral("Options"));
    QVERIFY(f->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(f->LegendeCompte->Legende(), QStringLiteral("Nombre de questions par niveau :"));
    QCOMPARE(f->Compte->parentWidget(), f->CadreCompte);
    QCOMPARE(f->FlechesCompte->parentWidget(), f->CadreCompte);
    // The caption, then the count and the spin button beside it, on one line.
    QVERIFY(f->LegendeCompte->geometry().right() < f->CadreCompte->x());
    QVERIFY(f->CadreCompte->geometry().contains(
        QPoint(f->CadreCompte->x() + 1, f->LegendeCompte->geometry().center().y())));
    QCOMPARE(f->FlechesCompte->x(), f->Compte->geometry().right() + 1);
    QVERIFY(f->Compte->font().italic());
    QVERIFY(!f->Compte->font().bold());
    QCOMPARE(f->Compte->font().pointSizeF(), 18.0);
    QCOMPARE(f->Compte->font().family(), FamilleInstallee(QStringLiteral("Times New Roman")));
    QCOMPARE(f->BoutonOK->text(), QStringLiteral("OK"));
    QCOMPARE(f->BoutonAnnuler->text(), QStringLiteral("Annuler"));
    QVERIFY(f->BoutonOK->y() < f->BoutonAnnuler->y()); // "OK" above "Annuler"
    QCOMPARE(f->BoutonOK->parentWidget(), f->CadreBoutons);
    QCOMPARE(f->BoutonAnnuler->parentWidget(), f->CadreBoutons);
    QVERIFY(f->CadreBoutons->y() > f->CadreCompte->geometry().bottom());

    // "Annuler" has the focus at each opening; the spin button takes none.
    QVERIFY(QTest::qWaitForWindowActive(f, Outils::Attente));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), f->BoutonAnnuler, Outils::Attente);
    QTest::keyClick(f->BoutonAnnuler, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->BoutonOK);
    QTest::keyClick(f->BoutonOK, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->BoutonAnnuler);
    QTest::mouseClick(f->FlechesCompte, Qt::LeftButton, {}, f->FlechesCompte->RectHaut().center());
    QCOMPARE(QApplication::focusWidget(), f->BoutonAnnuler);
    f->BoutonOK->setFocus();
    QTest::mouseClick(f->BoutonOK, Qt::LeftButton);
    F1().MenuNombreQuestions->trigger();
    // (offscreen, a window shown again is not made active: ask the window itself)
    QCOMPARE(f->focusWidget(), f->BoutonAnnuler);
}

void TestDialogues::options_data()
{
    // Steps: O the menu entry, H the up arrow, B the down arrow, K "OK",
    // A "Annuler", F the close box; from the keyboard, T the Tab key, R Return on
    // the focused button, E Esc, U and D the Up and Down keys, + and - those keys.
    QTest::addColumn<QString>("etapes");
    QTest::addColumn<int>("compte");
    QTest::addColumn<QString>("affiche"); // Compte at the end; empty once destroyed

    QTest::newRow("premiere ouverture") << "O" << 6 << "6";
    QTest::newRow("haut deux fois puis OK") << "OHHK" << 8 << "8";
    QTest::newRow("haut deux fois puis Annuler") << "OHHA" << 6 << "8";
    QTest::newRow("OK avec 8, puis bas et Annuler") << "OHHKOBA" << 8 << "7";
    QTest::newRow("OK avec 8, la reouverture montre 8") << "OHHKO" << 8 << "8";
    QTest::newRow("apres Annuler, la reouverture montre le compte en vigueur") << "OHHAO" << 6 << "6";
    QTest::newRow("bas a 1 ne change rien") << "OBBBBBB" << 1 << "1";
    QTest::newRow("haut a 15 ne change rien") << "OHHHHHHHHHH" << 15 << "15";
    QTest::newRow("de 15 on redescend") << "OHHHHHHHHHHB" << 14 << "14";
    QTest::newRow("case de fermeture: le compte reste") << "OHHF" << 8 << "";
    QTest::newRow("case de fermeture puis reouverture") << "OHHFOBA" << 8 << "7";
    // The menu entry while the dialog is visible only brings it to the front: the
    // count kept for "Annuler" stays the one of the opening.
    QTest::newRow("menu, la fenetre visible, puis Annuler") << "OHOHA" << 6 << "8";
    QTest::newRow("menu, la fenetre visible, puis OK") << "OHOHK" << 8 << "8";
    QTest::newRow("Entree sur Annuler, qui a le focus") << "OHHR" << 6 << "8";
    QTest::newRow("Tab vers OK puis Entree") << "OHHTR" << 8 << "8";
    QTest::newRow("Echap vaut Annuler") << "OHHE" << 6 << "8";
    QTest::newRow("Echap depuis OK vaut Annuler") << "OHHTE" << 6 << "8";
    QTest::newRow("touche haut deux fois puis OK") << "OUUK" << 8 << "8";
    QTest::newRow("touche bas puis Entree sur OK") << "ODTR" << 5 << "5";
    QTest::newRow("plus, plus, moins puis OK") << "O++-K" << 7 << "7";
    QTest::newRow("touches depuis OK, puis Annuler") << "OTUUUA" << 6 << "9";
    QTest::newRow("touche bas a 1 ne change rien") << "ODDDDDDDK" << 1 << "1";
    QTest::newRow("touche haut a 15 ne change rien") << "OUUUUUUUUUUK" << 15 << "15";
}

void TestDialogues::options()
{
    QFETCH(QString, etapes);
    QFETCH(int, compte);
    QFETCH(QString, affiche);
    Demarrer();
    QCOMPARE(Etat().NQChoisi, 0);
    for (QChar etape : etapes) {
        switch (etape.toLatin1()) {
        case 'O':
            F1().MenuNombreQuestions->trigger();
            break;
        case 'H':
            CliquerFleche(true);
            break;
        case 'B':
            CliquerFleche(false);
            break;
        case 'K':
            QTest::mouseClick(app_->Options()->BoutonOK, Qt::LeftButton);
            break;
        case 'A':
            QTest::mouseClick(app_->Options()->BoutonAnnuler, Qt::LeftButton);
            break;
        case 'T':
            QTest::keyClick(app_->Options()->focusWidget(), Qt::Key_Tab);
            break;
        case 'R':
            QTest::keyClick(app_->Options()->focusWidget(), Qt::Key_Return);
            break;
        case 'E':
            QTest::keyClick(app_->Options()->focusWidget(), Qt::Key_Escape);
            break;
        case 'U':
            QTest::keyClick(app_->Options()->focusWidget(), Qt::Key_Up);
            break;
        case 'D':
            QTest::keyClick(app_->Options()->focusWidget(), Qt::Key_Down);
            break;
        case '+':
            QTest::keyClick(app_->Options()->focusWidget(), Qt::Key_Plus);
            break;
        case '-':
            QTest::keyClick(app_->Options()->focusWidget(), Qt::Key_Minus);
            break;
        case 'F':
            app_->Options()->close();
            QTRY_VERIFY_WITH_TIMEOUT(!app_->Options(), Outils::Attente);
            break;
        }
    }
    QCOMPARE(Etat().QuestionsParNiveau, compte);
    QCOMPARE(Etat().NQChoisi, 1);
    if (affiche.isEmpty()) {
        QVERIFY(!app_->Options());
    } else {
        QVERIFY(app_->Options());
        QCOMPARE(app_->Options()->Compte->text(), affiche);
        QCOMPARE(app_->Options()->isVisible(), QStringLiteral("OHBTUD+-").contains(etapes.back()));
    }
    // The count holds for the questions that follow.
    Continuer();
    QCOMPARE(Etat().QuestionsParNiveau, compte);
}

void TestDialogues::niveauFinitAuMultipleDuCompte()
{
    Demarrer();
    F1().MenuNombreQuestions->trigger();
    CliquerFleche(true);
    CliquerFleche(true);
    QTest::mouseClick(app_->Options()->BoutonOK, Qt::LeftButton);
    QList<int> niveaux{Etat().NiveauActuel};
    while (Etat().CompteQuestions < 17) {
        Continuer();
        niveaux << Etat().NiveauActuel;
    }
    // Questions 1 to 17: a level ends at each question whose number is a multiple of 8.
    const QList<int> attendu = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3};
    QCOMPARE(niveaux, attendu);
    QCOMPARE(Etat().QuestionsParNiveau, 8);
}

void TestDialogues::repondreOptionsOuvertes()
{
    Demarrer();
    F1().MenuNombreQuestions->trigger();
    DialogueOptions* f = app_->Options();
    QCOMPARE(Etat().Interrompu, 0);
    Cliquer(MauvaiseCase());
    QCOMPARE(F1().Bilan->text(), QStringLiteral("FAUX"));
    QCOMPARE(Etat().Points, -5);
    Continuer();
    QCOMPARE(Etat().CompteQuestions, 2);
    Cliquer(Etat().CaseAttendue);
    QCOMPARE(F1().Bilan->text(), QStringLiteral("BIEN"));
    QCOMPARE(Etat().Points, 5);
    QVERIFY(f->isVisible());
    QCOMPARE(app_->Options(), f);
}

QTEST_MAIN(TestDialogues)
#include "tst_dialogues.moc"
