// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The window of "Retrouver la pièce" on the real drawings: for every part of every
// series, the three views shown are that part's own views, drawn as the sheets draw
// them, in the European layout and lined up as projections, and its perspective
// answers BIEN; for the built-in sheets and for an exercise book. Then the pupil's
// ways on small test sheets: a wrong part, the solution, the keyboard, the mark and
// its recording under a name in the answer journal.
#include "Attente.h"
#include "Bouton3D.h"
#include "Cahier.h"
#include "Catalogue.h"
#include "Compagnon.h"
#include "DialogueEnregistrement.h"
#include "Factices.h"
#include "FenetrePiece3D.h"
#include "FenetreRetrouver.h"
#include "FichiersPieces.h"
#include "GrilleImages.h"
#include "Journal.h"
#include "Outils.h"
#include "Panneau3D.h"
#include "Peinture.h"
#include "PorteImages.h"
#include "Preuve.h"
#include "TroisVues.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <sstream>

using namespace Dessins;

namespace {

// The parts 0 to 14 in turn, over and over.
class SourceEnOrdre : public SourceAleatoire {
public:
    explicit SourceEnOrdre(int premier = 0) : n_(premier) {}
    void Semer() override {}
    double Suivant() override { return (n_++ % 15 + 0.5) / 15.0; }

private:
    int n_ = 0;
};

ContexteJournal Contexte()
{
    ContexteJournal c;
    c.machine = QStringLiteral("poste-3");
    c.compte = QStringLiteral("eleve");
    c.partie = QStringLiteral("00000000000000ff");
    return c;
}

// Today's journal, a line a list of fields (the tests' names hold no ';').
QList<QStringList> LignesDuJournal()
{
    QFile f(NomFichierJournal(QDate::currentDate()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> lignes;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.isEmpty())
            lignes << QString::fromUtf8(l).split(QLatin1Char(';'));
    return lignes;
}

// The window on its first question, with its recording opened by "&Enregistrer".
struct FenetreOuverte {
    explicit FenetreOuverte(RecepteurReponses& recepteur, int questions = 6)
        : f(
            alea, [questions] { return questions; }, recepteur)
    {
        f.Ouvrir();
    }
    DialogueEnregistrement* Enregistrement()
    {
        f.Enregistrer->click();
        return f.Enregistrement();
    }
    SourceEnOrdre alea;
    FenetreRetrouver f;
};

// A view as its sheet draws it: the trace painted into cell `cellule` of a views sheet
// (where a line's edge falls on a pixel's centre, its place on the sheet decides).
QImage VueDessinee(const Trace& trace, int cellule, const Calculs& calculs)
{
    CellulesVues cellules;
    cellules.fill(&trace);
    return PeindreFeuilleVues(cellules, EchelleVues(calculs.enveloppe), 1)
        .copy(cellule % Colonnes * LargeurCaseVues, cellule / Colonnes * HauteurCaseVues, LargeurCaseVues,
              HauteurCaseVues)
        .convertToFormat(QImage::Format_RGB32);
}

QImage Affichee(const QLabel* vue) { return vue->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

// The columns (or rows) of the window where a view placed at `debut` has ink, from
// its first to its last.
std::pair<int, int> PlageEncree(const QImage& vue, bool colonnes, int debut)
{
    int premier = INT_MAX, dernier = INT_MIN;
    for (int y = 0; y < vue.height(); ++y)
        for (int x = 0; x < vue.width(); ++x)
            if (qGray(vue.pixel(x, y)) < 128) {
                const int i = colonnes ? x : y;
                premier = std::min(premier, i);
                dernier = std::max(dernier, i);
            }
    return {debut + premier, debut + dernier};
}

void VerifierAlignes(std::pair<int, int> a, std::pair<int, int> b, const QString& ou)
{
    const QString message
        = ou + QStringLiteral(": %1-%2 against %3-%4").arg(a.first).arg(a.second).arg(b.first).arg(b.second);
    QVERIFY2(a.first != INT_MAX && b.first != INT_MAX, qPrintable(message));
    QVERIFY2(std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1, qPrintable(message));
}

void Cliquer(GrilleImages* g, int cellule)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->RectCellule(cellule / 5, cellule % 5).center());
}

} // namespace

class TestFenetreRetrouver : public QObject {
    Q_OBJECT

private slots:
    void toutesLesPieces_data();
    void toutesLesPieces();
    void mauvaisePieceEtSolution();
    void auClavier();
    void doubleClicSurLaPiece();
    void nomsDesPieces();
    void noteAuJournal();
    void noms_data();
    void noms();
    void annuler_data();
    void annuler();
    void finDuNiveau6();
    void journalEnEchec();
    void journalDesactive();
    void vuesQuiDifferent_data();
    void vuesQuiDifferent();
    void pourquoi_data();
    void pourquoi();
};

void TestFenetreRetrouver::toutesLesPieces_data()
{
    QTest::addColumn<int>("cahier"); // 0: the built-in sheets of this build
    QTest::newRow("cahier d'origine") << 0;
#if ORTHON_CAHIER_RETROUVER
    QTest::newRow("cahier " QT_STRINGIFY(ORTHON_CAHIER_RETROUVER)) << ORTHON_CAHIER_RETROUVER;
#endif
}

void TestFenetreRetrouver::toutesLesPieces()
{
    QFETCH(int, cahier);
    // The drawings, and the sheets in a working folder of their own.
    Calculs calculs;
    QTemporaryDir temporaire;
    QVERIFY(temporaire.isValid());
    QString dossier = QStringLiteral(ORTHON_IMAGES_DIR);
    if (cahier == 0) {
        calculs = Calculer(LireDossier(ORTHON_SOURCE_DIR "/drawings/catalogue"));
    } else {
        const Cahier livre = FaireCahier(std::uint32_t(cahier));
        std::ostringstream erreurs;
        dossier = temporaire.filePath(QStringLiteral("cahier"));
        QVERIFY2(EcrireCahier(livre.catalogue, livre.calculs, livre.numero, dossier, erreurs), erreurs.str().c_str());
        calculs = livre.calculs;
    }
    const QString ancien = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dossier));
    auto retour = qScopeGuard([&] { QDir::setCurrent(ancien); });

    SourceEnOrdre alea;
    Outils::RecepteurFactice recepteur;
    FenetreRetrouver f(
        alea, [] { return 15; }, recepteur);
    f.Ouvrir();
    QVERIFY(QTest::qWaitForWindowExposed(&f, Outils::Attente));
    QCOMPARE(f.Titre->Legende(), QStringLiteral("QUELLE EST CETTE PIÈCE ?"));

    // The European layout: the right view on the left of the front view, at its
    // height; the top view under the front view, at its columns; each named under it.
    const QRect face = f.VueFace->geometry(), dessus = f.VueDessus->geometry(), droite = f.VueDroite->geometry();
    for (const QRect& r : {face, dessus, droite})
        QCOMPARE(r.size(), QSize(LargeurCaseVues, HauteurCaseVues));
    QVERIFY(droite.right() < face.left());
    QCOMPARE(droite.top(), face.top());
    QCOMPARE(dessus.left(), face.left());
    QVERIFY(dessus.top() > f.NomFace->geometry().bottom());
    const std::pair<QLabel*, QRect> noms[] = {{f.NomFace, face}, {f.NomDessus, dessus}, {f.NomDroite, droite}};
    const QString textes[] = {QStringLiteral("Vue de face"), QStringLiteral("Vue de dessus"),
                              QStringLiteral("Vue de droite")};
    for (int d = 0; d < 3; ++d) {
        QCOMPARE(noms[d].first->text(), textes[d]);
        QVERIFY(noms[d].first->geometry().top() > noms[d].second.bottom());
        QCOMPARE(noms[d].first->geometry().left(), noms[d].second.left());
    }

    const std::array<QLabel*, 3> vues{f.VueFace, f.VueDessus, f.VueDroite};
    for (int serie = 1; serie <= 6; ++serie)
        for (int p = 0; p < 15; ++p) {
            const QString ou = QStringLiteral("série %1, pièce %2").arg(serie).arg(p);
            QCOMPARE(f.Moteur().Etat().Niveau, serie);
            QCOMPARE(f.Moteur().Etat().PieceTiree, p);
            QCOMPARE(f.Niveau->text(), QString::number(serie));
            const PieceCalculee& piece = calculs.pieces[serie - 1][p];
            // Each view shown is the cell of the level tables on its sheet, and that
            // cell is the part's own view as the sheets draw it.
            const VuesDeLaPiece cellules = VuesDe(serie, p);
            for (int d = 0; d < 3; ++d) {
                const QString quelle = ou + QStringLiteral(", vue %1").arg(d + 1);
                PorteImages feuille;
                QVERIFY(feuille.Charger(QString::fromStdString(cellules.fichiers[d])));
                QVERIFY2(Affichee(vues[d])
                             == feuille.Cellule(cellules.cellules[d]).toImage().convertToFormat(QImage::Format_RGB32),
                         qPrintable(quelle));
                QVERIFY2(Affichee(vues[d]) == VueDessinee(piece.vues[d], cellules.cellules[d], calculs),
                         qPrintable(quelle));
            }
            // Lined up as projections: the sheets centre each view's edges in its cell,
            // from whole pixels, at one scale; the front and top views span the same
            // width of the part, the front and right views the same height, so their
            // edges land on the same columns and rows of the window. Their ink, centre
            // lines left out (they run past the outline by convention), spans the same
            // columns and rows but where a sloping thick line ends, whose corner may
            // reach one pixel further than a square end.
            QCOMPARE(piece.vues[0].largeur, piece.vues[1].largeur);
            QCOMPARE(piece.vues[0].hauteur, piece.vues[2].hauteur);
            std::array<QImage, 3> aretes;
            for (int d = 0; d < 3; ++d) {
                Trace sansAxes = piece.vues[d];
                sansAxes.axes.clear();
                aretes[d] = VueDessinee(sansAxes, cellules.cellules[d], calculs);
            }
            VerifierAlignes(PlageEncree(aretes[0], true, face.left()), PlageEncree(aretes[1], true, dessus.left()),
                            ou + " (colonnes)");
            VerifierAlignes(PlageEncree(aretes[0], false, face.top()), PlageEncree(aretes[2], false, droite.top()),
                            ou + " (lignes)");
            // The parts sheet in the grid, and the part's own perspective answers.
            QCOMPARE(f.GrillePieces->Image(p / 5, p % 5).size(), QSize(LargeurCaseModeles, HauteurCaseModeles));
            Cliquer(f.GrillePieces, p);
            QCOMPARE(f.Bilan->text(), QStringLiteral("BIEN"));
            Outils::RepondreAuxModales([&] { f.Continuer->click(); });
        }
    QCOMPARE(int(recepteur.reponses.size()), 90);
    QCOMPARE(f.NoteEleve->text(), QStringLiteral("20.00 /20"));
    // Five level notices, none for a wrong part, and the recording proposed after level 6.
    QCOMPARE(f.NombreBips(), 2 * 5 + 1);
    QVERIFY(f.Enregistrement() && f.Enregistrement()->isVisible());
    QCOMPARE(f.CodeArret(), 0);
}

void TestFenetreRetrouver::mauvaisePieceEtSolution()
{
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    SourceEnOrdre alea; // part 0 first
    Outils::RecepteurFactice recepteur;
    FenetreRetrouver f(
        alea, [] { return 6; }, recepteur);
    f.Ouvrir();
    QVERIFY(QTest::qWaitForWindowExposed(&f, Outils::Attente));
    QVERIFY(!f.Continuer->isVisible());
    QVERIFY(!f.BoutonSolution->isVisible());
    QCOMPARE(f.Bilan->text(), QStringLiteral("  ?  "));
    Cliquer(f.GrillePieces, 6);
    QCOMPARE(f.Bilan->text(), QStringLiteral("FAUX"));
    QCOMPARE(f.NombreBips(), 1);
    QVERIFY(f.Continuer->isVisible());
    QVERIFY(f.BoutonSolution->isVisible());
    QCOMPARE(f.NoteEleve->text(), QStringLiteral("0.00 /20"));
    f.BoutonSolution->click();
    QVERIFY(f.CadreSolution->isVisible());
    QCOMPARE(f.CadreSolution->geometry(), f.GrillePieces->RectCellule(0, 0));
    // The frame is seen on the window, in red along the part's cell.
    const QImage ecran = f.grab().toImage();
    const QPoint coin = f.GrillePieces->viewport()->mapTo(&f, f.GrillePieces->RectCellule(0, 0).topLeft());
    QCOMPARE(ecran.pixelColor(coin + QPoint(1, 40)), QColor(255, 0, 0));
    QVERIFY(!f.BoutonSolution->isVisible());
    QCOMPARE(f.Moteur().Etat().Points, -10LL);
    // The frame is gone with the next question.
    f.Continuer->click();
    QVERIFY(!f.CadreSolution->isVisible());
    QCOMPARE(f.Moteur().Etat().PieceTiree, 1);
    QCOMPARE(recepteur.reponses.back().resultat, Resultat::Solution);
}

// Tab reaches the parts, the arrows move the current cell, Space answers it, Enter
// answers and goes on; Return presses the focused button.
void TestFenetreRetrouver::auClavier()
{
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    SourceEnOrdre alea;
    AucunRecepteur personne;
    FenetreRetrouver f(
        alea, [] { return 6; }, personne);
    f.Ouvrir();
    QVERIFY(QTest::qWaitForWindowExposed(&f, Outils::Attente));
    QApplication::setActiveWindow(&f);
    QCOMPARE(QApplication::focusWidget(), f.GrillePieces);
    // Part 0: Space on the first cell.
    QTest::keyClick(f.GrillePieces, Qt::Key_Space);
    QCOMPARE(f.Bilan->text(), QStringLiteral("BIEN"));
    QTest::keyClick(f.GrillePieces, Qt::Key_Return);
    QCOMPARE(f.Moteur().Etat().PieceTiree, 1);
    // Part 1: a wrong cell, then the arrow to the right one and Enter.
    QTest::keyClick(f.GrillePieces, Qt::Key_Down);
    QTest::keyClick(f.GrillePieces, Qt::Key_Space);
    QCOMPARE(f.Bilan->text(), QStringLiteral("FAUX"));
    QTest::keyClick(f.GrillePieces, Qt::Key_Up);
    QTest::keyClick(f.GrillePieces, Qt::Key_Right);
    QTest::keyClick(f.GrillePieces, Qt::Key_Enter);
    QCOMPARE(f.Moteur().Etat().PieceTiree, 2);
    QCOMPARE(f.Moteur().Etat().Points, 15LL);
    // Tab goes on to the buttons; Return on "Solution" shows the part.
    QTest::keyClick(f.GrillePieces, Qt::Key_Space); // cell 1: wrong
    QTest::keyClick(f.GrillePieces, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.Arret);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.Enregistrer);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.Continuer);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.BoutonSolution);
    QTest::keyClick(f.BoutonSolution, Qt::Key_Return);
    QVERIFY(f.CadreSolution->isVisible());
    QCOMPARE(f.CadreSolution->geometry(), f.GrillePieces->RectCellule(0, 2));
}

void TestFenetreRetrouver::doubleClicSurLaPiece()
{
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    SourceEnOrdre alea;
    Outils::RecepteurFactice recepteur;
    FenetreRetrouver f(
        alea, [] { return 6; }, recepteur);
    f.Ouvrir();
    QVERIFY(QTest::qWaitForWindowExposed(&f, Outils::Attente));
    GrilleImages* g = f.GrillePieces;
    Outils::DoubleCliquer(g->viewport(), QStringLiteral("QTest"), g->RectCellule(0, 3).center()); // wrong
    QCOMPARE(f.Moteur().Etat().CompteQuestions, 1LL);
    Outils::DoubleCliquer(g->viewport(), QStringLiteral("presse relâche double"), g->RectCellule(0, 0).center());
    QCOMPARE(f.Moteur().Etat().CompteQuestions, 2LL);
    QCOMPARE(f.Moteur().Etat().Points, 5LL); // a double click is one click: -5 for the wrong part, +10
    QCOMPARE(f.Question->text(), QStringLiteral("2"));
    // The test sheets' views: the part's cells, "1" bar for cell 0, "2" for cell 1.
    PorteImages feuille;
    QVERIFY(feuille.Charger(QStringLiteral("vues13.bmp")));
    QCOMPARE(f.VueDessus->pixmap().toImage(), feuille.Cellule(1).toImage());
}

// A screen reader names the cells of this grid as the parts they show; the drill's
// own grid keeps its views.
void TestFenetreRetrouver::nomsDesPieces()
{
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    AucunRecepteur personne;
    FenetreOuverte o(personne);
    GrilleImages vues;
    QAccessibleInterface* pieces = QAccessible::queryAccessibleInterface(o.f.GrillePieces);
    QAccessibleInterface* grilleVues = QAccessible::queryAccessibleInterface(&vues);
    QVERIFY(pieces && grilleVues);
    QCOMPARE(pieces->childCount(), 15);
    for (int i = 0; i < 15; ++i) {
        QCOMPARE(pieces->child(i)->text(QAccessible::Name), QStringLiteral("Pièce %1").arg(i + 1));
        QCOMPARE(grilleVues->child(i)->text(QAccessible::Name), QStringLiteral("Vue %1").arg(i + 1));
    }
}

// "&Enregistrer", a name, Return: the journal gets the name line of this exercise with
// the mark of the moment; the day's score file stays the drill's, nothing is written
// to it. A second Return closes the recording.
void TestFenetreRetrouver::noteAuJournal()
{
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    QStringList avertis;
    Journal journal(Contexte(), {}, [&](const QString& raison) { avertis << raison; });
    FenetreOuverte o(journal);
    QVERIFY(QTest::qWaitForWindowExposed(&o.f, Outils::Attente));
    Cliquer(o.f.GrillePieces, 3); // wrong: part 0 is asked
    Cliquer(o.f.GrillePieces, 0);
    QVERIFY(QTest::qWaitForWindowActive(&o.f, Outils::Attente));
    QTest::keyClick(&o.f, Qt::Key_E, Qt::AltModifier); // the button's access key
    QTRY_VERIFY_WITH_TIMEOUT(o.f.Enregistrement(), Outils::Attente);
    DialogueEnregistrement* e = o.f.Enregistrement();
    QVERIFY(e->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(e, Outils::Attente));
    QApplication::setActiveWindow(e);
    QCOMPARE(QApplication::focusWidget(), e->NomEleve);
    QCOMPARE(e->NoteEleve->text(), QStringLiteral("10.00 /20"));
    Outils::Taper(e->NomEleve, QStringLiteral("Zoé Martin"));
    QTest::keyClick(e->NomEleve, Qt::Key_Return);
    QVERIFY(avertis.isEmpty());

    const QList<QStringList> lignes = LignesDuJournal();
    QCOMPARE(lignes.size(), 4); // the header, two answers, the name line
    const QStringList& nom = lignes.back();
    QCOMPARE(nom.size(), NombreChampsJournal);
    QCOMPARE(nom.mid(1, 4), (QStringList{"poste-3", "eleve", "00000000000000ff", "0"}));
    QCOMPARE(nom.at(5), QStringLiteral("retrouver-la-piece"));
    QCOMPARE(nom.mid(6, 6), QStringList(6, QString()));
    QCOMPARE(nom.at(12), QStringLiteral("note"));
    QCOMPARE(nom.at(15), QStringLiteral("Zoé Martin"));
    QCOMPARE(nom.at(16), QStringLiteral("10.00"));
    QCOMPARE(lignes.at(1).at(5), QStringLiteral("retrouver-la-piece"));
    QCOMPARE(QDir(dossier->Chemin()).entryList({QStringLiteral("*.sco")}, QDir::Files | QDir::Hidden), QStringList());

    // Recorded: the mark as the score dialog shows it then, and "OK" to leave.
    QCOMPARE(e->windowTitle(), QStringLiteral("Note enregistrée"));
    QCOMPARE(e->NoteEleve->text(), QStringLiteral("10.00 Sur 20"));
    QCOMPARE(e->BoutonEnregistrer->text(), QStringLiteral("OK"));
    QVERIFY(!e->BoutonAnnuler->isVisible());
    QTest::keyClick(e->NomEleve, Qt::Key_Return);
    QVERIFY(!e->isVisible());
    QCOMPARE(LignesDuJournal().size(), 4);
    // Opened again, the name typed last is proposed.
    o.f.Enregistrer->click();
    QCOMPARE(e->NomEleve->text(), QStringLiteral("Zoé Martin"));
    QCOMPARE(e->BoutonEnregistrer->text(), QStringLiteral("Enregistrer"));
    QVERIFY(e->BoutonAnnuler->isVisible());
}

// The name box keeps the score dialog's rules, typed or pasted; an empty name, or one
// of blanks, is refused with a message and nothing is recorded.
void TestFenetreRetrouver::noms_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<bool>("collee");
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<bool>("enregistre");
    QTest::newRow("accents, blanc") << "Zoé Martin" << false << "Zoé Martin" << true;
    QTest::newRow("virgule, euro, tiret") << "Martin, Zoé-Anne €" << false << "Martin, Zoé-Anne €" << true;
    QTest::newRow("= en tête") << "=SOMME(A1)" << false << "SOMME(A1)" << true;
    QTest::newRow("+ en tête") << "+33" << false << "33" << true;
    QTest::newRow("- en tête") << "-Zoé" << false << "Zoé" << true;
    QTest::newRow("@ en tête") << "@Zoé" << false << "Zoé" << true;
    QTest::newRow("guillemets") << "Zoé \"Z\"" << false << "Zoé Z" << true;
    QTest::newRow("hors Windows-1252") << "ZoëΩ" << false << "Zoë" << true;
    QTest::newRow("collé avec un guillemet") << "Zoé \"Z\"" << true << "" << false;
    QTest::newRow("collé avec une tabulation") << "Zoé\tMartin" << true << "" << false;
    QTest::newRow("collé, une formule") << "=1+1" << true << "" << false;
    QTest::newRow("collé") << "Zoé Martin" << true << "Zoé Martin" << true;
    QTest::newRow("vide") << "" << false << "" << false;
    QTest::newRow("des blancs") << "   " << false << "   " << false;
}

void TestFenetreRetrouver::noms()
{
    QFETCH(QString, saisie);
    QFETCH(bool, collee);
    QFETCH(QString, affiche);
    QFETCH(bool, enregistre);
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    Outils::RecepteurFactice recepteur;
    FenetreOuverte o(recepteur);
    DialogueEnregistrement* e = o.Enregistrement();
    if (collee)
        e->NomEleve->insert(saisie);
    else
        Outils::Taper(e->NomEleve, saisie);
    QCOMPARE(e->NomEleve->text(), affiche);
    QTest::keyClick(e->NomEleve, Qt::Key_Return);
    if (enregistre) {
        QCOMPARE(recepteur.notes.size(), size_t(1));
        QCOMPARE(QString::fromStdString(recepteur.notes.front().nom), affiche);
        QCOMPARE(recepteur.notes.front().exercice, Exercice::RetrouverLaPiece);
        QVERIFY(!e->MessageNomVide());
        return;
    }
    QVERIFY(recepteur.notes.empty());
    QMessageBox* message = e->MessageNomVide();
    QVERIFY(message && message->isVisible());
    QCOMPARE(message->text(), QStringLiteral("La note n'a pas été enregistrée."));
    QCOMPARE(message->informativeText(),
             QStringLiteral("Le nom est vide : écrivez le nom de l'élève, puis enregistrez."));
    message->button(QMessageBox::Ok)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!e->MessageNomVide(), Outils::Attente);
    // Still ready to record.
    QVERIFY(e->isVisible());
    QCOMPARE(e->BoutonEnregistrer->text(), QStringLiteral("Enregistrer"));
    QVERIFY(e->BoutonAnnuler->isVisible());
    QVERIFY(recepteur.notes.empty());
}

// Esc, or "Annuler", leaves without recording, and the exercise goes on.
void TestFenetreRetrouver::annuler_data()
{
    QTest::addColumn<bool>("echap");
    QTest::newRow("Esc") << true;
    QTest::newRow("Annuler") << false;
}

void TestFenetreRetrouver::annuler()
{
    QFETCH(bool, echap);
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    Outils::RecepteurFactice recepteur;
    FenetreOuverte o(recepteur);
    DialogueEnregistrement* e = o.Enregistrement();
    Outils::Taper(e->NomEleve, QStringLiteral("Zoé"));
    if (echap)
        QTest::keyClick(e->NomEleve, Qt::Key_Escape);
    else
        e->BoutonAnnuler->click();
    QVERIFY(!e->isVisible());
    QVERIFY(recepteur.notes.empty());
    QCOMPARE(o.f.Moteur().Etat().CompteQuestions, 1LL);
    Cliquer(o.f.GrillePieces, 0);
    QCOMPARE(o.f.Bilan->text(), QStringLiteral("BIEN"));
    // Once recorded, Esc no longer cancels: "OK" is left to close.
    o.f.Enregistrer->click();
    QTest::keyClick(e->NomEleve, Qt::Key_Return);
    QCOMPARE(recepteur.notes.size(), size_t(1));
    QTest::keyClick(e->NomEleve, Qt::Key_Escape);
    QVERIFY(e->isVisible());
}

// The end of level 6 proposes the recording as the end of the drill's level 18 does:
// no notice for it, the dialog open over the first question of level 1.
void TestFenetreRetrouver::finDuNiveau6()
{
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    Outils::RecepteurFactice recepteur;
    FenetreOuverte o(recepteur, 1);
    QStringList avis;
    for (int q = 1; q <= 6; ++q) {
        QVERIFY(!o.f.Enregistrement());
        Cliquer(o.f.GrillePieces, o.f.Moteur().Etat().PieceTiree);
        Outils::RepondreAuxModales([&] { o.f.Continuer->click(); },
                                   [&](QWidget* w) {
                                       if (auto* boite = qobject_cast<QMessageBox*>(w))
                                           avis << boite->text();
                                   });
    }
    QCOMPARE(avis.size(), 5);
    QCOMPARE(avis.back(), QStringLiteral("Vous avez passé le Niveau  5"));
    DialogueEnregistrement* e = o.f.Enregistrement();
    QVERIFY(e && e->isVisible());
    QCOMPARE(e->NoteEleve->text(), QStringLiteral("20.00 /20"));
    QCOMPARE(o.f.Moteur().Etat().Niveau, 1);
    QCOMPARE(o.f.Niveau->text(), QStringLiteral("1"));
    QCOMPARE(o.f.Question->text(), QStringLiteral("7"));
    QCOMPARE(o.f.NombreBips(), 2 * 5 + 1);
    Outils::Taper(e->NomEleve, QStringLiteral("Zoé"));
    QTest::keyClick(e->NomEleve, Qt::Key_Return);
    QCOMPARE(recepteur.notes.size(), size_t(1));
    QCOMPARE(recepteur.notes.front().noteSur20, 20.0);
    // Closing the exercise closes its recording too.
    o.f.close();
    QVERIFY(!e->isVisible());
}

// A journal that cannot be written: the recording's failure is told as the journal
// tells any, with its reason, and the exercise goes on.
void TestFenetreRetrouver::journalEnEchec()
{
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    QFile bouchon(QStringLiteral("journal")); // a file where the folder should be
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    QStringList avertis;
    Journal journal(Contexte(), {}, [&](const QString& raison) { avertis << raison; });
    FenetreOuverte o(journal);
    DialogueEnregistrement* e = o.Enregistrement();
    Outils::Taper(e->NomEleve, QStringLiteral("Zoé"));
    // Twice: the journal warns once a run, but every mark it could not keep is told,
    // and the dialog stays ready to record it.
    for (int essai = 0; essai < 2; ++essai) {
        QTest::keyClick(e->NomEleve, Qt::Key_Return);
        QVERIFY(e->MessageNomVide());
        QCOMPARE(e->MessageNomVide()->text(), QStringLiteral("La note n'a pas été enregistrée."));
        QVERIFY(!e->MessageNomVide()->informativeText().isEmpty());
        QCOMPARE(e->BoutonEnregistrer->text(), QStringLiteral("Enregistrer"));
        QVERIFY(e->windowTitle() != QStringLiteral("Note enregistrée"));
        e->MessageNomVide()->close();
        QCoreApplication::processEvents();
    }
    QCOMPARE(avertis.size(), 1);
    QVERIFY(QFileInfo(QStringLiteral("journal")).isFile());

    // Mended, the same mark is recorded, and the exercise went on meanwhile.
    QVERIFY(QFile::remove(QStringLiteral("journal")));
    QTest::keyClick(e->NomEleve, Qt::Key_Return);
    QCOMPARE(e->windowTitle(), QStringLiteral("Note enregistrée"));
    e->BoutonEnregistrer->click();
    QVERIFY(!e->isVisible());
    Cliquer(o.f.GrillePieces, 0);
    QCOMPARE(o.f.Bilan->text(), QStringLiteral("BIEN"));
}

void TestFenetreRetrouver::journalDesactive()
{
    // With the journal switched off nothing keeps this exercise's mark: the pupil is
    // told so rather than shown "Note enregistrée".
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    AucunRecepteur personne;
    FenetreOuverte o(personne);
    DialogueEnregistrement* e = o.Enregistrement();
    Outils::Taper(e->NomEleve, QStringLiteral("Zoé"));
    QTest::keyClick(e->NomEleve, Qt::Key_Return);
    QVERIFY(e->MessageNomVide());
    QVERIFY(e->MessageNomVide()->informativeText().contains(QStringLiteral("désactivé")));
    QCOMPARE(e->BoutonEnregistrer->text(), QStringLiteral("Enregistrer"));
    QVERIFY(!QDir(QStringLiteral("journal")).exists());
}

// The views named as not the same are those the sheets show in different cells for
// the two parts (a view two parts share is one cell).
void TestFenetreRetrouver::vuesQuiDifferent_data()
{
    QTest::addColumn<int>("demandee");
    QTest::addColumn<int>("cliquee");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("la face partagée") << 3 << 1 << "La vue de dessus et la vue de droite ne sont pas les mêmes.";
    QTest::newRow("le dessus partagé") << 12 << 1 << "La vue de face et la vue de droite ne sont pas les mêmes.";
    QTest::newRow("la droite partagée") << 10 << 2 << "La vue de face et la vue de dessus ne sont pas les mêmes.";
    QTest::newRow("aucune") << 0 << 6 << "Aucune des trois vues n’est la même.";
}

void TestFenetreRetrouver::vuesQuiDifferent()
{
    QFETCH(int, demandee);
    QFETCH(int, cliquee);
    QFETCH(QString, phrase);
    QCOMPARE(QString::fromStdString(Compagnon::ComparerPieces(1, demandee, cliquee).phrase), phrase);
    QCOMPARE(QString::fromStdString(Compagnon::ComparerPieces(1, cliquee, demandee).phrase), phrase);
}

namespace {

// The views of series 1: the same box for every part in each direction, with a line
// of its own at x = 2.5 * part, so that two parts' views differ by one line each way.
QByteArray VuesDeLaSerie1()
{
    QByteArray texte;
    for (int piece = 1; piece <= 15; ++piece)
        for (const char* vue : {"face", "dessus", "droite"})
            texte += QStringLiteral("vue 1 %1 %2 40 20\ncontinu 0 0 40 0\ncontinu 40 0 40 20\ncontinu 40 20 0 20\n"
                                    "continu 0 20 0 0\ncontinu %3 0 %3 20\nfin\n")
                         .arg(piece)
                         .arg(QLatin1String(vue))
                         .arg(2.5 * piece)
                         .toUtf8();
    return texte;
}

bool LigneEn(const Dessins::Trace& f, double x)
{
    for (auto type : {Dessins::TypeTrait::Continu, Dessins::TypeTrait::Cache, Dessins::TypeTrait::Axe})
        for (const Dessins::Segment& t : f.Segments(type))
            if (std::abs(t.x1 - x) < 1e-6 && std::abs(t.x2 - x) < 1e-6)
                return true;
    return false;
}

} // namespace

// After a wrong part, beside the window: the sentence, the three views of the part
// clicked beside the three given, at one scale and lined up, the views not the same
// marked (the line too many, the line missing) and the others left plain; the part
// chosen in 3-D, the right one only once the solution is shown; gone at the next
// question. Without the views file, the sheets' pictures.
void TestFenetreRetrouver::pourquoi_data()
{
    QTest::addColumn<int>("demandee");
    QTest::addColumn<int>("cliquee");
    QTest::addColumn<bool>("avecVues");
    QTest::newRow("aucune la même") << 0 << 6 << true;
    QTest::newRow("la face partagée") << 3 << 1 << true;
    QTest::newRow("sans fichier de vues") << 3 << 1 << false;
}

void TestFenetreRetrouver::pourquoi()
{
    QFETCH(int, demandee);
    QFETCH(int, cliquee);
    QFETCH(bool, avecVues);
    auto dossier = Outils::DossierAvecPlanches();
    QVERIFY(dossier);
    QVERIFY(QDir().mkpath(QStringLiteral("vues")));
    QVERIFY(QDir().mkpath(QStringLiteral("pieces")));
    if (avecVues)
        Outils::Ecrire(QStringLiteral("vues/serie1.txt"), VuesDeLaSerie1());
    for (int piece : {demandee, cliquee})
        Outils::Ecrire(QString::fromStdString(Niveaux::FichierPiece3D(1, piece)),
                       "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    SourceEnOrdre alea(demandee);
    Outils::RecepteurFactice recepteur;
    FenetreRetrouver f(
        alea, [] { return 6; }, recepteur);
    f.Ouvrir();
    QCOMPARE(f.Moteur().Etat().PieceTiree, demandee);
    Cliquer(f.GrillePieces, cliquee);
    QCOMPARE(f.Bilan->text(), QStringLiteral("FAUX"));
    FenetrePiece3D* c = f.Pourquoi;
    QVERIFY(c && c->isVisible() && c->Comparaison->isVisible());
    const Compagnon::VuesDifferentes attendu = Compagnon::ComparerPieces(1, demandee, cliquee);
    QVERIFY2(c->Phrase->text().startsWith(QString::fromStdString(attendu.phrase)), qPrintable(c->Phrase->text()));
    c->Comparaison->grab(); // painted: the places are known
    for (int d = 0; d < 3; ++d) {
        const TroisVues::Vue& donnee = c->Comparaison->Donnees()[size_t(d)];
        const TroisVues::Vue& choisie = c->Comparaison->Choisies()[size_t(d)];
        QCOMPARE(choisie.differe, attendu.differe[size_t(d)]);
        QCOMPARE(choisie.lignes, avecVues);
        if (!avecVues) {
            QVERIFY(!choisie.image.isNull() && !donnee.image.isNull());
            continue;
        }
        QVERIFY(LigneEn(donnee.trace, 2.5 * (demandee + 1)));
        QVERIFY(LigneEn(choisie.trace, 2.5 * (cliquee + 1)));
        QCOMPARE(LigneEn(choisie.differences.enTrop, 2.5 * (cliquee + 1)), choisie.differe);
        QCOMPARE(LigneEn(choisie.differences.manquants, 2.5 * (demandee + 1)), choisie.differe);
        // Each view beside its like: one line for the front and right views of both
        // sets, one column for each set's front and top views.
        const TroisVues& t = *c->Comparaison;
        QCOMPARE(t.Place(1, d).top(), t.Place(0, d).top());
        QCOMPARE(t.Place(1, d).size(), t.Place(0, d).size());
        QCOMPARE(t.Place(d == 2, 0).bottom(), t.Place(d == 2, 2).bottom());
        QCOMPARE(t.Place(d == 2, 0).left(), t.Place(d == 2, 1).left());
    }
    QVERIFY(!avecVues || c->Phrase->isEnabled());
    // The right part in 3-D waits for the answer.
    QVERIFY(!c->BoutonBonne->isVisibleTo(c));
    f.BoutonSolution->click();
    QVERIFY(c->BoutonBonne->isVisibleTo(c));
    QVERIFY(c->BoutonChoisie->isVisibleTo(c));
    f.Continuer->click();
    QVERIFY(!c->isVisible());
    QCOMPARE(f.Bilan->text(), QStringLiteral("  ?  "));
}

QTEST_MAIN(TestFenetreRetrouver)
#include "tst_fenetre_retrouver.moc"
