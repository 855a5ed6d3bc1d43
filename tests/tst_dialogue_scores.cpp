// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The score dialog on the real main window, offscreen: its two modes, recording a
// mark, the list, the way back to the drill, a failed write and "&Quitter".
// Each test gets a working folder of its own with the 18 sheets and a fixed day.
#include "Attente.h"
#include "BancScores.h"
#include "Bouton3D.h"
#include "DialogueScores.h"
#include "Disposition.h"
#include "DossierLectureSeule.h"
#include "EtatQuiz.h"
#include "FenetreChoisirVue.h"
#include "Moteur.h"
#include "Outils.h"
#include "Panneau3D.h"
#include "SourceAleatoire.h"
#include "Twips.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The day handed to the bench and the name of the file that holds its marks: month, day, then
// two-digit year, so 9 March 2024 gives 030924 and the day after gives 031024. The two constants
// must change together.
const QDate Jour(2024, 3, 9);
const QString FichierDuJour = QStringLiteral("030924.sco");

// The drill with its score dialog, as the application wires them.
struct Banc : BancScores {
    Banc() : BancScores(Jour) {}

    // The base start runs first and the seed is set after it, so whatever the start-up drew has no
    // effect on the draws the tests see.
    void Demarrer()
    {
        BancScores::Demarrer();
        alea.SemerAvec(7); // a fixed draw from here on
    }
    // A click on the right cell of the sheet, as the pupil would make it.
    void BienRepondre()
    {
        // CaseAttendue counts cells from 1, row by row, five to a row, while CliquerCase() takes
        // two numbers from 0. Cell 8 gives k = 7, hence 1 and 2.
        const int k = etat.CaseAttendue - 1;
        moteur.CliquerCase(k / 5, k % 5);
    }
    // Every mode other than "liste" opens the recording, so a misspelt mode in a data row would
    // quietly test the wrong half of the dialog.
    void Ouvrir(const QString& mode)
    {
        if (mode == "liste") {
            OuvrirListe();
        } else {
            principale.MenuEnregistrerScores->trigger();
        }
    }
    // Row i, counted from 0, as a name and mark pair that one QCOMPARE can check. A blank row
    // reads as two empty strings.
    QStringList Ligne(int i) const { return {scores.ListeNoms[i]->text(), scores.ListeNotes[i]->text()}; }
};

using Outils::Contenu;
using Outils::Ecrire;
using Outils::Taper;

} // namespace

// QtTest calls init() and cleanup() around each test and around each row of its "_data" function,
// so no file, name or mark passes from one case to the next. A test sets up the day's file and the
// drill's state through the bench, opens the dialog in one mode, presses its buttons, then
// compares the widgets, the state and the file on disk. The file must be written before the dialog
// is opened, as the rows are filled from it.
class TestDialogueScores : public QObject {
    Q_OBJECT

    std::unique_ptr<Outils::DossierDeTravail> dossier_;
    // Declared after dossier_, so it is also destroyed before it, the same order that cleanup()
    // follows.
    std::unique_ptr<Banc> banc_;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void disposition();
    void ordreDuFocus();
    void modes_data();
    void modes();
    void enregistrerNomVide_data();
    void enregistrerNomVide();
    void secondEleveSansRessaisie();
    void pasDeuxFoisDeSuite();
    void compteDesQuestions_data();
    void compteDesQuestions();
    void listeDesCinqDerniers();
    void lignesEnTropEffacees();
    void lignesLisibles();
    void clavierSurLesBoutons_data();
    void clavierSurLesBoutons();
    void entreeTenueDansLeNom();
    void nouveauEnTeteAvecCinqDeja();
    void annuler_data();
    void annuler();
    void finDuNiveau18_data();
    void finDuNiveau18();
    void filtreDuNom_data();
    void filtreDuNom();
    void ecritureRefusee();
    void quitter_data();
    void quitter();
    // QtTest runs the slots in the order they are declared here, so this one must stay at the end
    // of the list.
    void quitterFinitLeProgramme();

private:
    // Kept out of the slots, so QtTest does not run it as a test of its own; filtreDuNom() and
    // enregistrerNomVide() call it.
    void VerifierNomVideRefuse(Banc& b);
};

// Runs once, before the first init(), so the default locale is already French when the first
// window is built. The expected marks have a decimal comma, as in "12,50 /20".
void TestDialogueScores::initTestCase() { QLocale::setDefault(QLocale(QLocale::French)); }

// The folder comes first because the bench starts inside it. The checks at the end stop a case
// whose start-up failed here, instead of letting it fail later on some unrelated comparison.
void TestDialogueScores::init()
{
    dossier_ = Outils::DossierAvecPlanches();
    QVERIFY(dossier_);
    banc_ = std::make_unique<Banc>();
    banc_->Demarrer();
    QVERIFY(banc_->principale.isVisible());
    QCOMPARE(banc_->principale.CodeArret(), 0);
}

// The reverse of init(): the windows and the drill go while their working folder still exists.
void TestDialogueScores::cleanup()
{
    banc_.reset();
    dossier_.reset();
}

void TestDialogueScores::disposition()
{
    DialogueScores& f = banc_->scores;
    QVERIFY(f.windowFlags() & Qt::Dialog);
    // With none of these title bar buttons, the ways out of the dialog are its own buttons and the
    // keys tried in clavierSurLesBoutons().
    QVERIFY(!(f.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)));
    // Equal limits mean that the dialog has a fixed size.
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(f.Titre->Legende(), QStringLiteral("SCORES REALISES"));
    // The three buttons stacked inside their frame, at the right of the rows:
    // "Enregistrer" at the top, "Annuler" in the middle, "&Quitter" at the bottom.
    for (Bouton3D* b : {f.BoutonEnregistrer, f.BoutonAnnuler, f.BoutonQuitter}) {
        // Sharing one parent puts the three buttons in the same coordinates, which the comparisons
        // of x and y below depend on.
        QCOMPARE(b->parentWidget(), f.CadreBoutons);
        QCOMPARE(b->x(), f.BoutonEnregistrer->x());
    }
    QVERIFY(f.BoutonEnregistrer->geometry().bottom() < f.BoutonAnnuler->y());
    QVERIFY(f.BoutonAnnuler->geometry().bottom() < f.BoutonQuitter->y());
    QCOMPARE(f.BoutonQuitter->text(), QStringLiteral("&Quitter"));
    // Row index 1 is used because its mark box sits one pixel further right than the others, so
    // clearing that one clears all five.
    QVERIFY(f.CadreBoutons->x() > f.ListeNotes[1]->geometry().right());
    QCOMPARE(f.CadreBoutons->y(), f.ListeNoms[0]->y());
    // This is the text before any mode has been opened, with a small "o". The recording mode puts
    // "Note Obtenue par" in its place, so the two spellings are not interchangeable.
    QCOMPARE(f.LegendeNom->text(), QStringLiteral("Note obtenue par"));
    QCOMPARE(f.NoteEleve->text(), QStringLiteral("0"));
    // Five rows, each number, name and mark at one height, one under the other.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(f.NumerosLignes[i]->text(), QString::number(i + 1));
        QCOMPARE(f.ListeNoms[i]->y(), f.NumerosLignes[i]->y());
        QCOMPARE(f.ListeNotes[i]->y(), f.NumerosLignes[i]->y());
        QVERIFY(f.NumerosLignes[i]->geometry().right() < f.ListeNoms[i]->x());
        QVERIFY(f.ListeNoms[i]->geometry().right() < f.ListeNotes[i]->x());
        // The rows are 360 twips apart, which is 24 pixels at 15 twips a pixel.
        if (i > 0)
            QCOMPARE(f.ListeNoms[i]->y() - f.ListeNoms[i - 1]->y(), Px(360));
        // Row "2" has its mark box 15 twips (one pixel) further right.
        QCOMPARE(f.ListeNotes[i]->x(), f.ListeNotes[0]->x() + (i == 1 ? 1 : 0));
    }
    QVERIFY(f.NomEleve->font().bold());
    QCOMPARE(f.NoteEleve->alignment(), Qt::AlignCenter);
}

void TestDialogueScores::ordreDuFocus()
{
    DialogueScores& f = banc_->scores;
    banc_->Ouvrir("enregistrement");
    // Qt reports a focus widget only for the active window, so the test waits for the activation
    // before it looks at the focus.
    QVERIFY(QTest::qWaitForWindowActive(&f, Outils::Attente));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), f.NomEleve, Outils::Attente);
    // The rows are disabled and skipped; then the buttons top to bottom.
    const QWidget* attendus[] = {f.BoutonEnregistrer, f.BoutonAnnuler, f.BoutonQuitter, f.NomEleve};
    // Each Tab goes to the widget that the previous step reached, so one wrong stop fails at once.
    // The last entry is the name box again, which shows that the order closes into a ring.
    for (const QWidget* w : attendus) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w);
    }
}

// Each row describes the whole look of the dialog in one state. The mark reads "/20" while it can
// still be recorded and "Sur 20" once it is only shown, and the main window is hidden for the list
// alone.
void TestDialogueScores::modes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("etiquette");
    QTest::addColumn<bool>("nomVisible");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("commande1");
    QTest::addColumn<bool>("annulerVisible");
    QTest::addColumn<bool>("fenetreVisible");
    QTest::addColumn<QStringList>("ligne1");

    // This record is in the file for all three rows, but only the list shows it in its first row.
    // The recording keeps its rows blank until the mark is recorded, and then the new mark takes
    // the first row.
    const QStringList ancien{"Ana", "9,00 /20"};
    QTest::newRow("liste") << "liste"
                           << "Affichage des scores"
                           << "" << false << "12,50 Sur 20"
                           << "OK" << false << false << ancien;
    QTest::newRow("enregistrement") << "enregistrement"
                                    << "Enregistrement des scores"
                                    << "Note Obtenue par" << true << "12,50 /20"
                                    << "Enregistrer" << true << true << QStringList{"", ""};
    QTest::newRow("apres Enregistrer") << "apres"
                                       << "Enregistrement des scores"
                                       << "Note Obtenue par" << true << "12,50 Sur 20"
                                       << "OK" << false << true << QStringList{"Zoé", "12,50 /20"};
}

void TestDialogueScores::modes()
{
    QFETCH(QString, mode);
    Banc& b = *banc_;
    DialogueScores& f = b.scores;
    // Written before the dialog opens, so that the blank first row expected while recording means
    // the file was not shown, not that there was nothing to show.
    Ecrire(FichierDuJour, "\"Ana\",\"9,00 /20\"\r\n");
    b.etat.NoteSur20 = 12.5;
    b.Ouvrir(mode == "liste" ? "liste" : "enregistrement");
    if (mode == "apres") {
        // The third state cannot be opened directly. It is what the recording turns into after a
        // successful press, so the test has to go through one.
        Taper(f.NomEleve, QStringLiteral("Zoé"));
        QTest::mouseClick(f.BoutonEnregistrer, Qt::LeftButton);
    }

    QFETCH(QString, titre);
    QFETCH(QString, etiquette);
    QFETCH(bool, nomVisible);
    QFETCH(QString, note);
    QFETCH(QString, commande1);
    QFETCH(bool, annulerVisible);
    QFETCH(bool, fenetreVisible);
    QFETCH(QStringList, ligne1);
    QVERIFY(f.isVisible());
    QCOMPARE(f.windowTitle(), titre);
    QCOMPARE(f.LegendeNom->text(), etiquette);
    QCOMPARE(f.NomEleve->isVisible(), nomVisible);
    QCOMPARE(f.NoteEleve->text(), note);
    QVERIFY(f.NoteEleve->width() >= f.NoteEleve->sizeHint().width());                    // grown to its text
    QCOMPARE(f.NoteEleve->x(), Px(Trouver(DispositionScores(), "NoteEleve").twips.x())); // from its left edge
    QCOMPARE(f.BoutonEnregistrer->text(), commande1);
    QVERIFY(f.BoutonEnregistrer->isVisible());
    QCOMPARE(f.BoutonAnnuler->isVisible(), annulerVisible);
    QVERIFY(f.BoutonQuitter->isVisible());
    QCOMPARE(b.principale.isVisible(), fenetreVisible);
    QCOMPARE(f.Titre->Legende(), QStringLiteral("SCORES REALISES"));
    QCOMPARE(b.Ligne(0), ligne1);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!f.ListeNoms[i]->isEnabled());
        QVERIFY(!f.ListeNotes[i]->isEnabled());
    }
}

// Two recordings in a row with the name typed once. The name lives in the drill's state and comes
// back when the dialog is opened again; the mark is taken afresh at each opening, 15 and then 8.
void TestDialogueScores::secondEleveSansRessaisie()
{
    Banc& b = *banc_;
    b.etat.NoteSur20 = 15;
    b.Ouvrir("enregistrement");
    Taper(b.scores.NomEleve, QStringLiteral("Martin"));
    // The state follows the typing itself, before any button is pressed.
    QCOMPARE(b.etat.NomSaisi, std::string("Martin"));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton); // "OK": back to the drill

    b.etat.NoteSur20 = 8;
    b.Ouvrir("enregistrement");
    QCOMPARE(b.scores.NomEleve->text(), QStringLiteral("Martin"));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    // Records are added at the end of the file, oldest first, while the list shows the newest
    // first, so the order is reversed in the two checks below.
    QCOMPARE(Contenu(FichierDuJour), QByteArray("\"Martin\",\"15,00 /20\"\r\n\"Martin\",\"8,00 /20\"\r\n"));
    QCOMPARE(b.Ligne(0), (QStringList{"Martin", "8,00 /20"}));
    QCOMPARE(b.Ligne(1), (QStringList{"Martin", "15,00 /20"}));
}

// The same button is pressed twice. The first press records and turns it into "OK"; the second
// only leaves, so the file keeps a single line.
void TestDialogueScores::pasDeuxFoisDeSuite()
{
    Banc& b = *banc_;
    b.Ouvrir("enregistrement");
    // Piece shows the question's number, not its content, which is why a different question can
    // later show the same text.
    const QString question = b.principale.Piece->text();
    Taper(b.scores.NomEleve, QStringLiteral("Martin"));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    QCOMPARE(b.scores.BoutonEnregistrer->text(), QStringLiteral("OK"));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    QCOMPARE(Contenu(FichierDuJour).count('\n'), 1);
    QVERIFY(!b.scores.isVisible());
    QVERIFY(b.principale.isVisible());
    QCOMPARE(b.etat.Interrompu, 0);                  // a new question is on screen
    QVERIFY(b.principale.Piece->text() == question); // it replaced the one abandoned
}

void TestDialogueScores::compteDesQuestions_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("clics");
    // The change in CompteQuestions from the opening of the dialog to the last click. "OK" takes
    // the abandoned question off the count and adds its replacement, hence 0. "Annuler" adds the
    // new question without taking the old one off, hence 1. "Enregistrer" alone has not moved on
    // yet, hence 0.
    QTest::addColumn<int>("ecart");
    QTest::newRow("liste puis OK") << "liste" << QStringList{"BoutonEnregistrer"} << 0;
    QTest::newRow("Enregistrer seul") << "enregistrement" << QStringList{"BoutonEnregistrer"} << 0;
    QTest::newRow("Enregistrer puis OK") << "enregistrement" << QStringList{"BoutonEnregistrer", "BoutonEnregistrer"}
                                         << 0;
    QTest::newRow("Annuler") << "enregistrement" << QStringList{"BoutonAnnuler"} << 1;
}

void TestDialogueScores::compteDesQuestions()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, clics);
    QFETCH(int, ecart);
    Banc& b = *banc_;
    // Moves the count on from its starting value, so that a reset to the start could not pass for
    // an unchanged count.
    for (int i = 0; i < 3; ++i)
        b.moteur.PreparerQuestion();
    const long long avant = b.etat.CompteQuestions;
    b.Ouvrir(mode);
    if (mode == "enregistrement")
        Taper(b.scores.NomEleve, QStringLiteral("Martin"));
    // Any name other than "BoutonEnregistrer" counts as "Annuler" here.
    for (const QString& clic : clics)
        QTest::mouseClick(clic == "BoutonEnregistrer" ? b.scores.BoutonEnregistrer : b.scores.BoutonAnnuler,
                          Qt::LeftButton);
    QCOMPARE(b.etat.CompteQuestions, avant + ecart);
    // The number on screen must agree with the state, whichever way the dialog was left.
    QCOMPARE(b.principale.Piece->text(), QString::number(b.etat.CompteQuestions));
}

void TestDialogueScores::listeDesCinqDerniers()
{
    Banc& b = *banc_;
    QByteArray contenu;
    // Seven records for five rows: two must drop out.
    for (int i = 1; i <= 7; ++i)
        contenu += "\"p" + QByteArray::number(i) + "\",\"" + QByteArray::number(i) + ",00 /20\"\r\n";
    Ecrire(FichierDuJour, contenu);
    b.etat.NoteSur20 = 7.25;
    const QString question = b.principale.Piece->text();
    b.Ouvrir("liste");
    QVERIFY(!b.principale.isVisible());
    QCOMPARE(b.scores.NoteEleve->text(), QStringLiteral("7,25 Sur 20")); // the drill's mark, not the file's
    // Newest first: row 0 shows p7 and row 4 shows p3, so p1 and p2 are the two left out.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(b.Ligne(i), (QStringList{QStringLiteral("p%1").arg(7 - i), QStringLiteral("%1,00 /20").arg(7 - i)}));

    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    QVERIFY(!b.scores.isVisible());
    QVERIFY(b.principale.isVisible());
    QCOMPARE(b.etat.Interrompu, 0);
    QCOMPARE(b.principale.Piece->text(), question); // abandoned, then replaced
}

namespace {

// The relative luminance of a colour, and the contrast of two, as the usual
// accessibility rules measure them.
double Luminance(const QColor& c)
{
    // Turns one channel, from 0 to 1, into linear light: a straight line for the darkest values
    // and a power curve above them.
    const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The three weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

double Contraste(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is never below 1. The 0.05 also keeps the divisor above zero: black on white gives 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// The rows of the list, not editable, show their text dark on white: measured on a
// grab of the dialog, the background is white and the darkest ink of the text stands
// out at least 4.5 : 1.
void TestDialogueScores::lignesLisibles()
{
    Banc& b = *banc_;
    Ecrire(FichierDuJour, "\"Martin\",\"12,50 /20\"\r\n");
    b.Ouvrir("liste");
    QVERIFY(QTest::qWaitForWindowExposed(&b.scores, Outils::Attente));
    const QImage image = b.scores.grab().toImage();
    for (QLineEdit* boite : {b.scores.ListeNoms[0], b.scores.ListeNotes[0]}) {
        QVERIFY(!boite->isEnabled());
        // Two pixels are cut from each side to keep the frame of the box out of the count, since
        // its dark lines could pass for ink.
        const QRect dedans = boite->geometry().adjusted(2, 2, -2, -2);
        // Counts the pixels of each colour; the most frequent one is then taken as the background,
        // as the text covers less of the box.
        QHash<QRgb, int> comptes;
        QColor encre = Qt::white;
        for (int y = dedans.top(); y <= dedans.bottom(); ++y) {
            for (int x = dedans.left(); x <= dedans.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                ++comptes[c.rgb()];
                if (Luminance(c) < Luminance(encre))
                    encre = c;
            }
        }
        // QColor::rgb() gives opaque values, so 0, which is fully transparent, is never a key. Its
        // count reads as 0 and the first colour met replaces it.
        QRgb fond = 0;
        for (auto it = comptes.cbegin(); it != comptes.cend(); ++it)
            if (it.value() > comptes.value(fond))
                fond = it.key();
        QCOMPARE(QColor(fond), QColor(Qt::white));
        // A box without any text also fails here: the ink would stay white, for a contrast of 1.
        QVERIFY2(Contraste(encre, QColor(fond)) >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 : 1").arg(boite->accessibleName()).arg(Contraste(encre, fond))));
    }
}

// Return and the keypad's Enter have different key codes in Qt, hence a row for each. A successful
// recording leaves the dialog open on its "OK", so resteOuvert and enregistre are both true there,
// while Escape during a recording closes it and writes nothing.
void TestDialogueScores::clavierSurLesBoutons_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("surBouton"); // the focus on BoutonEnregistrer, else in the name box
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("resteOuvert");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("Entrée sur Enregistrer") << "enregistrement" << true << int(Qt::Key_Return) << true << true;
    QTest::newRow("Entrée du pavé sur Enregistrer") << "enregistrement" << true << int(Qt::Key_Enter) << true << true;
    QTest::newRow("Entrée sur OK de la liste") << "liste" << true << int(Qt::Key_Return) << false << false;
    QTest::newRow("Entrée dans le nom vaut Enregistrer")
        << "enregistrement" << false << int(Qt::Key_Return) << true << true;
    QTest::newRow("Entrée du pavé dans le nom") << "enregistrement" << false << int(Qt::Key_Enter) << true << true;
    QTest::newRow("Échap à l'enregistrement vaut Annuler")
        << "enregistrement" << false << int(Qt::Key_Escape) << false << false;
    QTest::newRow("Échap depuis Enregistrer") << "enregistrement" << true << int(Qt::Key_Escape) << false << false;
    // The list has no "Annuler": its OK moves on and "&Quitter" ends the drill.
    QTest::newRow("Échap sur la liste ne fait rien") << "liste" << true << int(Qt::Key_Escape) << true << false;
}

// Return presses the focused 3-D button; Esc is "Annuler" while it is shown.
void TestDialogueScores::clavierSurLesBoutons()
{
    QFETCH(QString, mode);
    QFETCH(bool, surBouton);
    QFETCH(int, touche);
    QFETCH(bool, resteOuvert);
    QFETCH(bool, enregistre);
    Banc& b = *banc_;
    b.Ouvrir(mode);
    // Without a name the recording would be refused, and the rows that expect a file would fail
    // for the wrong reason.
    if (mode == "enregistrement")
        Taper(b.scores.NomEleve, QStringLiteral("Ana"));
    // The cast gives both branches one type, since a Bouton3D pointer and a QLineEdit pointer do
    // not convert to each other.
    QWidget* cible = surBouton ? static_cast<QWidget*>(b.scores.BoutonEnregistrer) : b.scores.NomEleve;
    cible->setFocus();
    QTest::keyClick(cible, Qt::Key(touche));
    QCOMPARE(b.scores.isVisible(), resteOuvert);
    // The folder is new for each row and holds no file for the day, so the file's existence alone
    // tells whether something was recorded.
    QCOMPARE(QFile::exists(FichierDuJour), enregistre);
    QCOMPARE(b.quitter, 0);
    if (enregistre)
        QCOMPARE(b.scores.BoutonEnregistrer->text(), QStringLiteral("OK"));
}

// Return held down in the name box records once; the repeats neither record again nor
// press the "OK" that "Enregistrer" has become.
void TestDialogueScores::entreeTenueDansLeNom()
{
    Banc& b = *banc_;
    b.Ouvrir("enregistrement");
    Taper(b.scores.NomEleve, QStringLiteral("Ana"));
    b.scores.NomEleve->setFocus();
    // The first event is the real press; the next three carry the auto-repeat flag that a held key
    // sends.
    for (bool repetition : {false, true, true, true}) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repetition);
        // The event is delivered at once and to the name box whatever has the focus, so the
        // repeats still arrive there after the first one has changed the button.
        QApplication::sendEvent(b.scores.NomEleve, &appui);
    }
    QCOMPARE(Contenu(FichierDuJour).count('\n'), 1);
    QVERIFY(b.scores.isVisible());
    QCOMPARE(b.scores.BoutonEnregistrer->text(), QStringLiteral("OK"));
}

void TestDialogueScores::lignesEnTropEffacees()
{
    Banc& b = *banc_;
    // Three records fill rows 0 to 2 in reverse, so the oldest, "a", comes third. These rows have
    // to be emptied by the openings that follow.
    Ecrire(FichierDuJour, "\"a\",\"1,00 /20\"\r\n\"b\",\"2,00 /20\"\r\n\"c\",\"3,00 /20\"\r\n");
    b.Ouvrir("liste");
    QCOMPARE(b.Ligne(2), (QStringList{"a", "1,00 /20"}));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);

    // After midnight the new day's file holds one record: the rows below are blank.
    b.jour = Jour.addDays(1);
    // The same dialog object is opened again after the day has changed, so the name of the file
    // must be worked out at each opening and not kept from the first.
    Ecrire(QStringLiteral("031024.sco"), "\"d\",\"4,00 /20\"\r\n");
    b.Ouvrir("liste");
    QCOMPARE(b.Ligne(0), (QStringList{"d", "4,00 /20"}));
    for (int i = 1; i < 5; ++i)
        QCOMPARE(b.Ligne(i), (QStringList{"", ""}));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);

    // A day without a file: an empty list.
    b.jour = Jour.addDays(2);
    b.Ouvrir("liste");
    QCOMPARE(b.Ligne(0), (QStringList{"", ""}));
}

void TestDialogueScores::nouveauEnTeteAvecCinqDeja()
{
    Banc& b = *banc_;
    QByteArray contenu;
    // With six records in the file, the new one makes seven: the list is then Léa, p6, p5, p4 and
    // p3, and p3 lands on row 4.
    for (int i = 1; i <= 6; ++i)
        contenu += "\"p" + QByteArray::number(i) + "\",\"10,00 /20\"\r\n";
    Ecrire(FichierDuJour, contenu);
    // Rounded to two decimals, 19.999 shows as "20,00" and not as a cut "19,99".
    b.etat.NoteSur20 = 19.999;
    b.Ouvrir("enregistrement");
    Taper(b.scores.NomEleve, QStringLiteral("Léa"));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    QCOMPARE(b.Ligne(0), (QStringList{QStringLiteral("Léa"), "20,00 /20"}));
    QCOMPARE(b.Ligne(4), (QStringList{"p3", "10,00 /20"}));
}

// Cancelling at level 18 sends the drill back to level 1, while at level 5 it stays where it was.
void TestDialogueScores::annuler_data()
{
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("ensuite");
    QTest::newRow("niveau 18") << 18 << 1;
    QTest::newRow("niveau 5") << 5 << 5;
}

void TestDialogueScores::annuler()
{
    QFETCH(int, niveau);
    QFETCH(int, ensuite);
    Banc& b = *banc_;
    b.etat.NiveauActuel = niveau;
    b.etat.CompteQuestions = 100; // the next question does not end a level
    b.Ouvrir("enregistrement");
    QTest::mouseClick(b.scores.BoutonAnnuler, Qt::LeftButton);
    QVERIFY(!b.scores.isVisible());
    QCOMPARE(b.etat.NiveauActuel, ensuite);
    QCOMPARE(b.principale.Niveau->text(), QString::number(ensuite));
    QCOMPARE(b.etat.Interrompu, 0);
    QVERIFY(!QFile::exists(FichierDuJour));
}

void TestDialogueScores::finDuNiveau18_data()
{
    // How the question that ends level 18 comes: straight, or through the score
    // dialog's "OK", whose own last steps must leave the recording just opened alone.
    QTest::addColumn<QString>("chemin");
    QTest::newRow("question suivante") << "";
    QTest::newRow("OK de la liste") << "liste";
    QTest::newRow("OK apres un enregistrement") << "enregistrement";
}

void TestDialogueScores::finDuNiveau18()
{
    QFETCH(QString, chemin);
    Banc& b = *banc_;
    b.etat.NiveauActuel = 18;
    // The next question ends level 18; "OK" abandons the question on screen first.
    b.etat.CompteQuestions = chemin.isEmpty() ? 101 : 102;
    // Both detours end with the button reading "OK", from the list directly or after a mark has
    // been recorded, so the press further down moves on to the next question instead of recording.
    if (!chemin.isEmpty()) {
        b.Ouvrir(chemin);
        if (chemin == "enregistrement") {
            Taper(b.scores.NomEleve, QStringLiteral("Martin"));
            QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
        }
        QCOMPARE(b.scores.BoutonEnregistrer->text(), QStringLiteral("OK"));
    }
    const int bips = b.principale.NombreBips();
    // The end of the level must open the score dialog without any modal box in the way; if one
    // appears, the second function reports it as a failure under its title.
    Outils::RepondreAuxModales(
        [&] {
            if (chemin.isEmpty())
                b.moteur.PreparerQuestion();
            else
                QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
        },
        [](QWidget* modale) { QFAIL(qPrintable("unexpected box " + modale->windowTitle())); });
    // From here on the expected state is the same for all three paths: the dialog open for a new
    // recording, even where its own "OK" had just closed it.
    QVERIFY(b.scores.isVisible());
    QCOMPARE(b.scores.windowTitle(), QStringLiteral("Enregistrement des scores"));
    QCOMPARE(b.scores.BoutonEnregistrer->text(), QStringLiteral("Enregistrer"));
    QVERIFY(b.scores.BoutonAnnuler->isVisible());
    QVERIFY(b.scores.NomEleve->isVisible());
    QCOMPARE(b.principale.NombreBips(), bips + 1);
    // The drill goes on behind the dialog, on level 1, and the sheet still counts.
    QVERIFY(b.principale.isVisible());
    QCOMPARE(b.principale.Niveau->text(), QStringLiteral("1"));
    // The number is 102 on every path. The direct one starts at 101 and adds a question; through
    // "OK" the count starts at 102, loses the abandoned question and gains the new one.
    QCOMPARE(b.principale.Piece->text(), QStringLiteral("102"));
    const long long points = b.etat.Points;
    // This calls the engine directly, so it shows that the answer still earns its 10 points, not
    // that the window takes mouse clicks while the dialog is open.
    b.BienRepondre();
    QCOMPARE(b.etat.Points, points + 10);
}

// Typing is filtered key by key: a refused character is dropped and the rest stays. A paste is
// taken or refused as a whole, so one bad character leaves the box as it was.
void TestDialogueScores::filtreDuNom_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("colle");
    QTest::addColumn<QString>("resultat");
    QTest::newRow("accents et symboles") << QStringLiteral("Zoé €, Œ") << "" << QStringLiteral("Zoé €, Œ");
    QTest::newRow("guillemet refuse a la frappe") << "a\"b"
                                                  << ""
                                                  << "ab";
    QTest::newRow("grec refuse a la frappe") << QStringLiteral("aΩb") << ""
                                             << "ab";
    QTest::newRow("collage accepte") << "x" << QStringLiteral(" Dupont, Jean ") << QStringLiteral("x Dupont, Jean ");
    QTest::newRow("collage avec guillemet refuse") << "x"
                                                   << "Jean \"Jo\""
                                                   << "x";
    QTest::newRow("collage sur deux lignes refuse") << "x"
                                                    << "Jean\tJo"
                                                    << "x";
    QTest::newRow("collage japonais refuse") << "x" << QStringLiteral("日本") << "x";
    // A first character that a spreadsheet takes for the start of a formula is refused.
    QTest::newRow("= en tete refuse a la frappe") << "=1+1"
                                                  << ""
                                                  << "1+1";
    // The "+" is dropped while the box is still empty, so the first 3 becomes the first character
    // and the rest follows.
    QTest::newRow("+ en tete refuse a la frappe") << "+33"
                                                  << ""
                                                  << "33";
    QTest::newRow("- en tete refuse a la frappe") << "-2"
                                                  << ""
                                                  << "2";
    QTest::newRow("@ en tete refuse a la frappe") << "@SUM(A1)"
                                                  << ""
                                                  << "SUM(A1)";
    QTest::newRow("signes plus loin acceptes") << "Jean-Luc+1=@"
                                               << ""
                                               << "Jean-Luc+1=@";
    QTest::newRow("collage d'une formule refuse") << ""
                                                  << "=HYPERLINK(A1)"
                                                  << "";
    // What counts is the first character of the resulting name, not of the pasted text: the "="
    // lands after "Max" and is accepted.
    QTest::newRow("collage apres un nom accepte") << "Max"
                                                  << "=1"
                                                  << "Max=1";
}

void TestDialogueScores::filtreDuNom()
{
    QFETCH(QString, tape);
    QFETCH(QString, colle);
    QFETCH(QString, resultat);
    Banc& b = *banc_;
    b.Ouvrir("enregistrement");
    QLineEdit* nom = b.scores.NomEleve;
    Taper(nom, tape);
    // An empty colle means that the row makes no paste at all.
    if (!colle.isEmpty()) {
        QGuiApplication::clipboard()->setText(colle);
        QTest::keySequence(nom, QKeySequence::Paste);
    }
    QCOMPARE(nom->text(), resultat);
    // The state must hold exactly what the box shows after each refusal, because the name is kept
    // there.
    QCOMPARE(QString::fromStdString(b.etat.NomSaisi), resultat);
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    if (!resultat.isEmpty()) {
        QCOMPARE(b.Ligne(0).at(0), resultat); // read back as typed
        return;
    }
    // A name left empty by a refused paste or keystroke is refused, never recorded as "".
    VerifierNomVideRefuse(b);
}

// An empty name, or one of blanks only: refused with a message, nothing written, the
// dialog still ready to record once a name is typed.
void TestDialogueScores::enregistrerNomVide_data()
{
    QTest::addColumn<QString>("nom");
    QTest::newRow("rien") << "";
    QTest::newRow("blancs") << "   ";
}

void TestDialogueScores::enregistrerNomVide()
{
    QFETCH(QString, nom);
    Banc& b = *banc_;
    b.etat.NoteSur20 = 12.5;
    b.Ouvrir("enregistrement");
    Taper(b.scores.NomEleve, nom);
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    VerifierNomVideRefuse(b);
    // The text is added to what the box already holds, so after the row of three blanks the name
    // is "   Martin". The file is expected to keep those blanks: they are not trimmed.
    Taper(b.scores.NomEleve, QStringLiteral("Martin"));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    QCOMPARE(Contenu(FichierDuJour), ("\"" + nom + "Martin\",\"12,50 /20\"\r\n").toLatin1());
    QCOMPARE(b.etat.ScoresEnregistres, 1);
    // "Afficher les scores" is offered from the next question on, not at once.
    QVERIFY(!b.principale.MenuAfficherScores->isEnabled());
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton); // "OK"
    QVERIFY(b.principale.MenuAfficherScores->isEnabled());
}

// To be called just after a refused press, with no mark recorded since the test began. It also
// closes the message, so the caller can go on with the dialog. By default a failed check returns
// from this function only, and the caller carries on.
void TestDialogueScores::VerifierNomVideRefuse(Banc& b)
{
    QMessageBox* message = b.scores.MessageEchec();
    QVERIFY(message);
    QVERIFY(message->isVisible());
    QCOMPARE(message->text(), QStringLiteral("Le score n'a pas été enregistré."));
    QCOMPARE(message->informativeText(),
             QStringLiteral("Le nom est vide : écrivez le nom de l'élève, puis enregistrez."));
    QCOMPARE(b.etat.ScoresEnregistres, 0);
    QCOMPARE(b.scores.BoutonEnregistrer->text(), QStringLiteral("Enregistrer"));
    QVERIFY(!QFile::exists(FichierDuJour));
    message->button(QMessageBox::Ok)->click();
    // Waits until the dialog no longer reports a message, as the box may go only once the event
    // loop has run.
    QTRY_VERIFY_WITH_TIMEOUT(!b.scores.MessageEchec(), Outils::Attente);
}

void TestDialogueScores::ecritureRefusee()
{
    Banc& b = *banc_;
    b.etat.NoteSur20 = 12.5;
    b.Ouvrir("enregistrement");
    Taper(b.scores.NomEleve, QStringLiteral("Martin"));
    {
        // The scope ends right after the press, so the folder is read-only for the first attempt
        // and writable again for the second one below.
        DossierLectureSeule lectureSeule;
        // Where the restriction has no effect the write would succeed, so the test is skipped
        // rather than failed.
        if (!lectureSeule.Efficace())
            QSKIP("this folder cannot be made read-only here");
        QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    }
    QMessageBox* message = b.scores.MessageEchec();
    QVERIFY(message);
    QVERIFY(message->isVisible());
    QCOMPARE(message->windowTitle(), QStringLiteral("Orthon 2.0c"));
    QCOMPARE(message->text(), QStringLiteral("Le score n'a pas été enregistré."));
    QVERIFY2(message->informativeText().contains(QStringLiteral("dossier de travail")),
             qPrintable(message->informativeText()));
    // Nothing is marked as recorded and the dialog stays ready for another try.
    QCOMPARE(b.etat.ScoresEnregistres, 0);
    QCOMPARE(b.scores.BoutonEnregistrer->text(), QStringLiteral("Enregistrer"));
    QVERIFY(b.scores.BoutonAnnuler->isVisible());
    QCOMPARE(b.scores.NoteEleve->text(), QStringLiteral("12,50 /20"));
    QVERIFY(!QFile::exists(FichierDuJour));

    message->button(QMessageBox::Ok)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!b.scores.MessageEchec(), Outils::Attente);
    // The same press succeeds now without retyping: the refusal has kept both the name and the
    // mark.
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    QCOMPARE(Contenu(FichierDuJour), QByteArray("\"Martin\",\"12,50 /20\"\r\n"));
    QCOMPARE(b.etat.ScoresEnregistres, 1);
}

void TestDialogueScores::quitter_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("liste") << "liste";
    QTest::newRow("enregistrement") << "enregistrement";
}

void TestDialogueScores::quitter()
{
    QFETCH(QString, mode);
    Banc& b = *banc_;
    b.Ouvrir(mode);
    QTest::mouseClick(b.scores.BoutonQuitter, Qt::LeftButton);
    // In the bench, quitting adds to a counter, so the test can go on and look at the folder
    // afterwards.
    QCOMPARE(b.quitter, 1);
    QVERIFY(!QFile::exists(FichierDuJour)); // nothing is saved on the way out
}

// Last of all: once the program has been told to end, no event loop runs again.
void TestDialogueScores::quitterFinitLeProgramme()
{
    // A second dialog, built directly on the bench's state and engine, so that its button ends the
    // program instead of moving the bench's counter.
    DialogueScores scores(banc_->etat, banc_->moteur, &banc_->principale);
    scores.PreparerEnregistrement();
    QEventLoop boucle;
    // With a delay of 0 the click is made once the loop below is running, which gives the quit a
    // loop to end.
    QTimer::singleShot(0, scores.BoutonQuitter, [&] { QTest::mouseClick(scores.BoutonQuitter, Qt::LeftButton); });
    QTimer::singleShot(5000, &boucle, [&] { boucle.exit(1); });
    // The result tells which way the loop ended: 0 when the quit stopped it, 1 when the button did
    // nothing and the five-second timer had to.
    QCOMPARE(boucle.exec(), 0);
}

// Creates the application object that the widgets need, then runs the slots. The moc file is
// included below because the class is declared in this source file and not in a header.
QTEST_MAIN(TestDialogueScores)
#include "tst_dialogue_scores.moc"
