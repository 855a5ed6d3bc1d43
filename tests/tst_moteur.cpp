// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The quiz engine on its own: a fake screen records what the engine asks of it, a
// scripted random source fixes the draw and a fake receiver collects the answers
// reported. Then the core the three exercises share: the parts each draws from a seed,
// and a chooser of questions plugged into each.
#include "Factices.h"
#include "FichierErreurs.h"
#include "Moteur.h"
#include "MoteurDessin.h"
#include "Retrouver.h"
#include "TablesNiveaux.h"

#include <QtTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace {

using Outils::RecepteurFactice;
using Outils::SourceScriptee;

// Keeps the last value handed to each display call and counts the one-off events, so a test reads
// the state the screen ends in rather than a log of calls. The -1 in note, solutionVisible and
// imagePiece means nothing is shown, which has to differ from 0: a note of 0.0, view 0 and piece 0
// are all real values.
class EcranFactice : public Ecran {
public:
    std::string titre, bilan, piece, niveau;
    double note = -1;
    bool continuer = false, solButton = false, affScores = false;
    int solutionVisible = -1;
    std::string modeles, vues;
    int imagePiece = -1;
    std::vector<int> cases;
    int bips = 0, intros = 0, fenetres = 0, enregistrements = 0;
    std::vector<std::string> avis;
    // The title in force when each notice opened, at the same index as in avis. It is copied at
    // that moment because the title of the question replaces it before PreparerQuestion returns.
    std::vector<std::string> titresPendantAvis;

    void AfficherTitre(const std::string& t) override { titre = t; }
    void AfficherBilan(const std::string& t) override { bilan = t; }
    void AfficherPiece(const std::string& t) override { piece = t; }
    void AfficherNiveau(const std::string& t) override { niveau = t; }
    void AfficherNote(double n) override { note = n; }
    void MontrerContinuer(bool v) override { continuer = v; }
    void MontrerSolButton(bool v) override { solButton = v; }
    void CacherSolutions() override { solutionVisible = -1; }
    void MontrerSolution(int i) override { solutionVisible = i; }
    void ActiverAffScores(bool a) override { affScores = a; }
    // Loading starts a new sheet, so cases counts the cells placed since the last load and not
    // over the whole test. The load reports success whatever the names are.
    bool ChargerImages(const std::string& m, const std::string& v) override
    {
        modeles = m;
        vues = v;
        cases.clear();
        return true;
    }
    void AfficherImagePiece(int c) override { imagePiece = c; }
    // Cells are numbered from 0, row by row over five columns: row 1, column 2 is 1 * 5 + 2 = 7.
    // On a mismatch the check fails the test and returns before the cell is recorded.
    void PlacerCase(int l, int c, int cellule) override
    {
        QCOMPARE(cellule, l * 5 + c);
        cases.push_back(cellule);
    }
    void RafraichirFenetre() override {}
    void AvisNiveau(const std::string& t) override
    {
        avis.push_back(t);
        titresPendantAvis.push_back(titre);
    }
    void Bip() override { ++bips; }
    void MontrerFenetre() override { ++fenetres; }
    void MontrerIntro() override { ++intros; }
    void PreparerEnregistrement() override { ++enregistrements; }
};

// Gives the scripted numbers first, then a fixed cycle that reaches every part.
// The draw value that makes TirerQuestion pick `piece`.
double Pour(int piece) { return (piece + 0.5) / 15.0; }

struct Banc {
    EtatQuiz etat;
    EcranFactice ecran;
    SourceScriptee alea;
    RecepteurFactice recepteur;
    Moteur moteur{etat, ecran, alea};
    Banc() { moteur.DefinirRecepteur(&recepteur); }
};

// The answers reported, a word each: B right, F wrong, S solution, then the attempt.
QString Rapport(const std::vector<Reponse>& reponses)
{
    QStringList mots;
    for (const Reponse& r : reponses)
        mots << QStringLiteral("%1%2")
                    .arg(r.resultat == Resultat::Bien   ? 'B'
                         : r.resultat == Resultat::Faux ? 'F'
                                                        : 'S')
                    .arg(r.essai);
    return mots.join(QLatin1Char(' '));
}

// Silent screens of the two other exercises.
class EcranRetrouverMuet : public EcranRetrouver {
public:
    bool ChargerFeuilles(const std::string&, const std::array<std::string, 3>&) override { return true; }
    void AfficherVues(const std::array<int, 3>&) override {}
    void AfficherBilan(const std::string&) override {}
    void AfficherQuestion(const std::string&) override {}
    void AfficherNiveau(const std::string&) override {}
    void AfficherNote(double) override {}
    void MontrerContinuer(bool) override {}
    void MontrerSolButton(bool) override {}
    void MontrerSolution(int) override {}
    void AvisNiveau(const std::string&) override {}
    void ProposerEnregistrement() override {}
    void Bip() override {}
};

class EcranDessinMuet : public EcranDessin {
public:
    void AfficherTitre(const std::string&) override {}
    void AfficherPerspective(int, int, const std::vector<Cote>&, const std::array<double, 4>&) override {}
    void EffacerPlanche() override {}
    void AfficherBilan(const std::string&) override {}
    void MontrerDifferences(const Dessin::Differences&, const std::string&) override {}
    void MontrerSolution(const VueExacte&) override {}
    void AfficherNote(double) override {}
    void AfficherNiveau(int) override {}
    void AfficherQuestion(long long) override {}
    void MontrerContinuer(bool) override {}
    void MontrerSolButton(bool) override {}
    void ActiverVerifier(bool) override {}
    void AvisNiveau(const std::string&) override {}
    void Bip() override {}
};

// Every part's view in every direction, a line (p + 1) * 5 mm long, on the board's grid
// but for parts 3, 8 and 12 (cells 2, 7 and 11) seen from the front in series 1: level 1
// asks 12 parts.
std::vector<VueExacte> VuesDesSeries()
{
    const std::set<std::tuple<int, int, int>> horsGrille{{1, 3, 1}, {1, 8, 1}, {1, 12, 1}};
    std::vector<VueExacte> vues;
    for (int s = 1; s <= 6; ++s)
        for (int p = 1; p <= 15; ++p)
            for (int d = 1; d <= 3; ++d) {
                VueExacte v;
                v.serie = s;
                v.piece = p;
                v.direction = d;
                v.trace.vus.push_back({0, 0, 5.0 * p + (horsGrille.count({s, p, d}) ? 1 : 0), 0});
                vues.push_back(v);
            }
    return vues;
}

// One exercise's engine on a silent screen, from the program's generator on a seed: its
// questions one after the other and the part each asks.
class UnExercice {
public:
    virtual ~UnExercice() = default;
    virtual void Question() = 0;
    virtual int Piece() const = 0;
    // The answer of a pupil on the question, right or wrong; the level; the run's
    // figures; whether parts missed come back.
    virtual void Repondre(bool juste) = 0;
    virtual int Niveau() const = 0;
    virtual long long Points() const = 0;
    virtual long long Questions() const = 0;
    virtual double Note() const = 0;
    virtual void Ramener(bool oui) = 0;
};

class LeDrill : public UnExercice {
public:
    LeDrill(quint64 graine, Parcours::ChoixQuestions* choix) : alea(graine) { moteur.DefinirChoix(choix); }
    void Question() override { moteur.PreparerQuestion(); }
    int Piece() const override { return etat.PieceTiree; }
    void Repondre(bool juste) override
    {
        const int k = (juste ? etat.CaseAttendue : etat.CaseAttendue % 15 + 1) - 1;
        moteur.CliquerCase(k / 5, k % 5);
    }
    int Niveau() const override { return etat.NiveauActuel; }
    long long Points() const override { return etat.Points; }
    long long Questions() const override { return etat.CompteQuestions; }
    double Note() const override { return etat.NoteSur20; }
    void Ramener(bool oui) override { moteur.RamenerErreurs(oui); }
    Outils::SourceGraine alea;
    EtatQuiz etat;
    EcranFactice ecran;
    Moteur moteur{etat, ecran, alea};
};

class Retrouver : public UnExercice {
public:
    Retrouver(quint64 graine, Parcours::ChoixQuestions* choix) : alea(graine) { moteur.DefinirChoix(choix); }
    void Question() override { moteur.PreparerQuestion(); }
    int Piece() const override { return moteur.Etat().PieceTiree; }
    void Repondre(bool juste) override { moteur.CliquerPiece(juste ? Piece() : (Piece() + 1) % 15); }
    int Niveau() const override { return moteur.Etat().Niveau; }
    long long Points() const override { return moteur.Etat().Points; }
    long long Questions() const override { return moteur.Etat().CompteQuestions; }
    double Note() const override { return moteur.Etat().NoteSur20; }
    void Ramener(bool oui) override { moteur.RamenerErreurs(oui); }
    Outils::SourceGraine alea;
    EcranRetrouverMuet ecran;
    MoteurRetrouver moteur{ecran, alea, [] { return 6; }};
};

class Dessiner : public UnExercice {
public:
    Dessiner(quint64 graine, Parcours::ChoixQuestions* choix) : alea(graine) { moteur.DefinirChoix(choix); }
    void Question() override { moteur.PreparerQuestion(); }
    int Piece() const override { return etat.piece; }
    void Repondre(bool juste) override { moteur.Verifier(juste ? moteur.VueAttendue()->trace : Dessins::Trace{}); }
    int Niveau() const override { return etat.niveau; }
    long long Points() const override { return etat.points; }
    long long Questions() const override { return etat.compteQuestions; }
    double Note() const override { return etat.noteSur20; }
    void Ramener(bool oui) override { moteur.RamenerErreurs(oui); }
    Outils::SourceGraine alea;
    EtatDessin etat;
    EcranDessinMuet ecran;
    MoteurDessin moteur{etat, ecran, alea, VuesDesSeries()};
};

std::unique_ptr<UnExercice> Faire(Exercice exercice, quint64 graine, Parcours::ChoixQuestions* choix = nullptr)
{
    switch (exercice) {
    case Exercice::ChoisirLaVue:
        return std::make_unique<LeDrill>(graine, choix);
    case Exercice::RetrouverLaPiece:
        return std::make_unique<Retrouver>(graine, choix);
    case Exercice::DessinerLaVue:
    case Exercice::ConstruireLaPiece: // its draw is pinned in tests/noyau/test_construire.cpp
        break;
    }
    return std::make_unique<Dessiner>(graine, choix);
}

// One question as it was asked.
struct Posee {
    int niveau, piece;
    bool operator==(const Posee& o) const { return niveau == o.niveau && piece == o.piece; }
};

// `nombre` questions played: each answered wrong first where `manquer` says so (given
// the questions before it and the new one), then right.
std::vector<Posee> Jouer(UnExercice& x, int nombre,
                         const std::function<bool(const std::vector<Posee>&, const Posee&)>& manquer = {})
{
    std::vector<Posee> posees;
    for (int q = 0; q < nombre; ++q) {
        x.Question();
        const Posee p{x.Niveau(), x.Piece()};
        if (manquer && manquer(posees, p))
            x.Repondre(false);
        x.Repondre(true);
        posees.push_back(p);
    }
    return posees;
}

// The questions of the `rang`-th visit of a level (0 the first), in their order.
std::vector<int> Visite(const std::vector<Posee>& posees, int rang)
{
    std::vector<int> pieces;
    int visite = -1;
    for (std::size_t i = 0; i < posees.size(); ++i) {
        if (i == 0 || posees[i].niveau != posees[i - 1].niveau)
            ++visite;
        if (visite == rang)
            pieces.push_back(posees[i].piece);
    }
    return pieces;
}

const char* NomDe(Exercice exercice)
{
    return exercice == Exercice::ChoisirLaVue       ? "drill"
           : exercice == Exercice::RetrouverLaPiece ? "Retrouver la pièce"
                                                    : "Dessiner la vue";
}

} // namespace

Q_DECLARE_METATYPE(Exercice)

class TestMoteur : public QObject {
    Q_OBJECT

private slots:
    void tablesDesNiveaux_data();
    void tablesDesNiveaux();
    void caseAttendue_data();
    void caseAttendue();
    void premiereQuestion();
    void notes_data();
    void notes();
    void clicsEtDoubleClics();
    void uneQuestionMarqueUneFois_data();
    void uneQuestionMarqueUneFois();
    void solutionCoute5Points();
    void interrompuIgnoreLesClics();
    void avanceeDesNiveaux_data();
    void avanceeDesNiveaux();
    void finDuNiveau18();
    void avisDiffereQuandInterrompu();
    void aucunePieceDeuxFoisParNiveau();
    void quinzePiecesUtiliseesLeTirageFinit();
    void abandonUneSeuleFois();
    void questionRendue();
    void niveauChoisiPrisTelQuel();
    void nqForceA6TantQueNonChoisi();
    void reglesDesDialogues_data();
    void reglesDesDialogues();
    void memesPiecesPourUneGraine_data();
    void memesPiecesPourUneGraine();
    void tirageUniforme_data();
    void tirageUniforme();
    void choixInjecte_data();
    void choixInjecte();
    void sansFauteLeTirageNeChangePas_data();
    void sansFauteLeTirageNeChangePas();
    void partieManqueeRevient_data();
    void partieManqueeRevient();
    void genreDesErreurs();
    void genreDUnDessin_data();
    void genreDUnDessin();
};

// The expected values are written out by hand instead of computed, so that a wrong formula in
// Niveaux cannot confirm itself. The view changes at each level and the series every three levels.
void TestMoteur::tablesDesNiveaux_data()
{
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QString>("vue");
    QTest::addColumn<QString>("serie");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("modeles");
    QTest::addColumn<QString>("vues");
    const char* attendus[18][4] = {{"FACE", "1", "11"}, {"DESSUS", "1", "13"}, {"DROITE", "1", "15"},
                                   {"FACE", "2", "12"}, {"DESSUS", "2", "14"}, {"DROITE", "2", "16"},
                                   {"FACE", "3", "21"}, {"DESSUS", "3", "23"}, {"DROITE", "3", "25"},
                                   {"FACE", "4", "22"}, {"DESSUS", "4", "24"}, {"DROITE", "4", "26"},
                                   {"FACE", "5", "31"}, {"DESSUS", "5", "33"}, {"DROITE", "5", "35"},
                                   {"FACE", "6", "32"}, {"DESSUS", "6", "34"}, {"DROITE", "6", "36"}};
    // Levels count from 1 and the table from 0. Level 8 reads entry 7, DESSUS with series 3 and
    // code 23, and so expects modeles3.bmp and vues23.bmp.
    for (int n = 1; n <= 18; ++n) {
        const QString serie = attendus[n - 1][1], code = attendus[n - 1][2];
        QTest::newRow(qPrintable(QStringLiteral("niveau %1").arg(n)))
            << n << QString(attendus[n - 1][0]) << serie << code << "modeles" + serie + ".bmp"
            << "vues" + code + ".bmp";
    }
}

void TestMoteur::tablesDesNiveaux()
{
    QFETCH(int, niveau);
    QFETCH(QString, vue);
    QFETCH(QString, serie);
    QFETCH(QString, code);
    QFETCH(QString, modeles);
    QFETCH(QString, vues);
    QCOMPARE(QString::fromStdString(Niveaux::NomVueDe(niveau)), vue);
    QCOMPARE(QString::fromStdString(Niveaux::SerieDe(niveau)), serie);
    QCOMPARE(QString::fromStdString(Niveaux::CodeDe(niveau)), code);
    QCOMPARE(QString::fromStdString(Niveaux::FichierModeles(niveau)), modeles);
    QCOMPARE(QString::fromStdString(Niveaux::FichierVues(niveau)), vues);
}

// Some pieces look the same as another from a given side, and the expected view is then that of
// the twin. The rows pin which levels redirect a piece and which leave it alone. Pieces and views
// both count from 0 here.
void TestMoteur::caseAttendue_data()
{
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("vue");
    // The remapped levels and their look-alikes one cycle later.
    QTest::newRow("1: 3 -> 1") << 1 << 3 << 1;
    QTest::newRow("1: 4 -> 2") << 1 << 4 << 2;
    QTest::newRow("1: 5 stays") << 1 << 5 << 5;
    QTest::newRow("7: 3 stays") << 7 << 3 << 3;
    QTest::newRow("7: 4 stays") << 7 << 4 << 4;
    QTest::newRow("13: 3 stays") << 13 << 3 << 3;
    QTest::newRow("2: 9 -> 3") << 2 << 9 << 3;
    QTest::newRow("2: 12 -> 1") << 2 << 12 << 1;
    // Level 8 redirects the same two pieces as level 2, while level 14, which asks for the same
    // side, redirects neither. The rule therefore cannot be derived from the side alone.
    QTest::newRow("8: 9 -> 3") << 8 << 9 << 3;
    QTest::newRow("8: 12 -> 1") << 8 << 12 << 1;
    QTest::newRow("14: 12 stays") << 14 << 12 << 12;
    QTest::newRow("14: 9 stays") << 14 << 9 << 9;
    QTest::newRow("3: 10 -> 2") << 3 << 10 << 2;
    QTest::newRow("9: 10 stays") << 9 << 10 << 10;
    QTest::newRow("15: 10 stays") << 15 << 10 << 10;
    QTest::newRow("5: 2 -> 1") << 5 << 2 << 1;
    QTest::newRow("5: 9 -> 3") << 5 << 9 << 3;
    QTest::newRow("11: 2 stays") << 11 << 2 << 2;
    QTest::newRow("11: 9 stays") << 11 << 9 << 9;
    QTest::newRow("17: 9 stays") << 17 << 9 << 9;
    // Six levels times seven pieces make 42 more rows. They take the piece numbers redirected
    // elsewhere and check that these levels keep them, so a redirection attached to the wrong
    // level shows up.
    for (int niveau : {4, 6, 10, 12, 16, 18})
        for (int piece : {1, 2, 3, 4, 9, 10, 12})
            QTest::newRow(qPrintable(QStringLiteral("%1: %2 never moves").arg(niveau).arg(piece)))
                << niveau << piece << piece;
}

void TestMoteur::caseAttendue()
{
    QFETCH(int, niveau);
    QFETCH(int, piece);
    QFETCH(int, vue);
    // Through the real draw, with the sheet filled, so CaseAttendue is checked too.
    Banc b;
    b.etat.NiveauActuel = niveau;
    // TirerQuestion tries the number already in Tirage first, so the piece can be fixed without
    // scripting the random source.
    b.etat.Tirage = Pour(piece);
    b.moteur.TirerQuestion();
    QCOMPARE(b.etat.PieceTiree, piece);
    QCOMPARE(b.etat.VueAttendue, vue);
    // The mark goes to the piece drawn and not to the view expected: at level 1, piece 3 expects
    // view 1, yet entry 3 is the one set.
    QCOMPARE(b.etat.PieceUtilisee[piece], 1);
    // Only the drawn part is marked, never its twin.
    QCOMPARE(std::count(b.etat.PieceUtilisee.begin(), b.etat.PieceUtilisee.end(), 1), 1);
}

void TestMoteur::premiereQuestion()
{
    Banc b;
    b.alea.suite = {Pour(14)};
    b.moteur.PreparerQuestion();
    QCOMPARE(b.ecran.fenetres, 1);
    QCOMPARE(b.ecran.intros, 1);
    // The random source is seeded once, with the rest of the one-time set-up.
    QCOMPARE(b.alea.semis, 1);
    QVERIFY(b.ecran.avis.empty()); // level 1 gives no message box
    QCOMPARE(b.ecran.titre, std::string("VUE DE FACE"));
    QCOMPARE(b.ecran.piece, std::string("1"));
    QCOMPARE(b.ecran.niveau, std::string("1"));
    QCOMPARE(b.ecran.note, 0.0);
    QCOMPARE(b.ecran.bilan, std::string("  ?  "));
    QCOMPARE(b.ecran.modeles, std::string("modeles1.bmp"));
    QCOMPARE(b.ecran.vues, std::string("vues11.bmp"));
    QCOMPARE(b.ecran.cases.size(), size_t(15));
    // Nobody has chosen a count in this test, so the engine sets its default of 6.
    QCOMPARE(b.etat.QuestionsParNiveau, 6);
    QCOMPARE(b.etat.PieceTiree, 14);
    QCOMPARE(b.ecran.imagePiece, 14);
    // Level 1 does not redirect piece 14, so the view is 14. CaseAttendue counts from 1, hence 15.
    QCOMPARE(b.etat.CaseAttendue, 15);
    QVERIFY(!b.ecran.continuer);
    QVERIFY(!b.ecran.solButton);
    QVERIFY(!b.ecran.affScores);
    // The next question does not run the one-time set-up again.
    b.alea.suite = {Pour(0)};
    b.moteur.PreparerQuestion();
    QCOMPARE(b.ecran.intros, 1);
    QCOMPARE(b.etat.CaseAttendue, 1);
    QCOMPARE(b.ecran.piece, std::string("2"));
}

// A right answer is worth 10 points and the note is out of 20, so the note is twice the points
// divided by the questions, kept between 0 and 20. For 25 points over 4 questions that is 50 / 4 =
// 12.5.
void TestMoteur::notes_data()
{
    QTest::addColumn<long long>("points");
    QTest::addColumn<long long>("questions");
    QTest::addColumn<double>("note");
    QTest::newRow("10 over 1") << 10LL << 1LL << 20.0;
    // Twice -5 over 1 would be -10; the note stops at 0.
    QTest::newRow("-5 over 1") << -5LL << 1LL << 0.0;
    QTest::newRow("5 over 2") << 5LL << 2LL << 5.0;
    QTest::newRow("20 over 1 capped") << 20LL << 1LL << 20.0;
    QTest::newRow("25 over 4") << 25LL << 4LL << 12.5;
    QTest::newRow("-500 over 3") << -500LL << 3LL << 0.0;
    // The uncapped value, about 26.67, is left in the row on purpose; notes() brings it down to 20
    // before comparing.
    QTest::newRow("40 over 3") << 40LL << 3LL << 80.0 / 3.0;
}

void TestMoteur::notes()
{
    QFETCH(long long, points);
    QFETCH(long long, questions);
    QFETCH(double, note);
    QCOMPARE(Moteur::CalculerNote(points, questions), std::min(note, 20.0));
}

void TestMoteur::clicsEtDoubleClics()
{
    Banc b;
    b.alea.suite = {Pour(7)};
    b.moteur.PreparerQuestion(); // expects cell 8: row 1, column 2
    b.moteur.CliquerCase(1, 2);
    QCOMPARE(b.etat.CaseCliquee, 8);
    QCOMPARE(b.etat.Points, 10LL);
    QCOMPARE(b.etat.NoteSur20, 20.0);
    QCOMPARE(b.ecran.bilan, std::string("BIEN"));
    QVERIFY(b.ecran.continuer);
    QVERIFY(!b.ecran.solButton);
    QCOMPARE(b.ecran.bips, 0);
    b.moteur.CliquerCase(0, 0); // wrong after right: not marked
    QCOMPARE(b.etat.CaseCliquee, 1);
    QCOMPARE(b.etat.Points, 10LL);
    QCOMPARE(b.ecran.bilan, std::string("BIEN"));
    QCOMPARE(b.ecran.bips, 0);
    QVERIFY(!b.ecran.solButton);
    b.moteur.DoubleCliquerCase(); // the last click was on a wrong cell: stays
    QCOMPARE(b.ecran.piece, std::string("1"));
    b.moteur.CliquerCase(1, 2);
    b.moteur.DoubleCliquerCase(); // right: next question
    QCOMPARE(b.ecran.piece, std::string("2"));
    QCOMPARE(b.etat.Points, 10LL);
    QCOMPARE(b.ecran.note, 20.0); // 10 points over 1 question, shown at the new question
    QCOMPARE(b.ecran.bilan, std::string("  ?  "));
    QVERIFY(!b.ecran.continuer);
    // A wrong click, then a double click on the right cell: -5, +10.
    const int juste = b.etat.CaseAttendue - 1, faux = (juste + 1) % 15;
    b.moteur.CliquerCase(faux / 5, faux % 5);
    b.moteur.CliquerCase(juste / 5, juste % 5);
    b.moteur.DoubleCliquerCase();
    QCOMPARE(b.etat.Points, 15LL);
    QCOMPARE(b.ecran.note, 15.0);
}

void TestMoteur::uneQuestionMarqueUneFois_data()
{
    // A letter an action on the question: B a click on the right cell, F on a wrong
    // one, S "Solution", D a double click on the right cell (its click, then the
    // double click), C "Continuer".
    QTest::addColumn<QString>("partie");
    QTest::addColumn<long long>("points");
    QTest::addColumn<QString>("bilan");
    QTest::addColumn<int>("bips");
    QTest::addColumn<QString>("rapport"); // the answers reported: result and attempt
    QTest::addColumn<int>("question");    // the question on screen at the end
    QTest::addColumn<bool>("solution");   // ... and its solution shown
    QTest::newRow("right") << "B" << 10LL << "BIEN" << 0 << "B1" << 1 << false;
    QTest::newRow("right again") << "BB" << 10LL << "BIEN" << 0 << "B1" << 1 << false;
    QTest::newRow("wrong after right") << "BF" << 10LL << "BIEN" << 0 << "B1" << 1 << false;
    QTest::newRow("right, wrong, right") << "BFB" << 10LL << "BIEN" << 0 << "B1" << 1 << false;
    QTest::newRow("double click after a right click") << "BD" << 10LL << "  ?  " << 0 << "B1" << 2 << false;
    QTest::newRow("double click at once") << "D" << 10LL << "  ?  " << 0 << "B1" << 2 << false;
    QTest::newRow("wrong then right") << "FB" << 5LL << "BIEN" << 1 << "F1 B2" << 1 << false;
    QTest::newRow("wrong twice, then a double click") << "FFD" << 0LL << "  ?  " << 2 << "F1 F2 B3" << 2 << false;
    QTest::newRow("solution twice") << "FSS" << -10LL << "FAUX" << 1 << "F1 S2" << 1 << true;
    QTest::newRow("solution after right: shown for nothing") << "FBS" << 5LL << "BIEN" << 1 << "F1 B2" << 1 << true;
    QTest::newRow("right cell after the solution") << "FSB" << 0LL << "BIEN" << 1 << "F1 S2 B3" << 1 << true;
    QTest::newRow("wrong cell after the solution") << "FSF" << -15LL << "FAUX" << 2 << "F1 S2 F3" << 1 << true;
    QTest::newRow("solution twice, then a double click")
        << "FSSDB" << 10LL << "BIEN" << 1 << "F1 S2 B3 B1" << 2 << false;
    QTest::newRow("each question scores once") << "BBCBB" << 20LL << "BIEN" << 0 << "B1 B1" << 2 << false;
}

// The drill's rule: a question's first right answer +10, each wrong one before it -5
// with the beep, "Solution" -5 once; nothing on it is marked after its right answer.
void TestMoteur::uneQuestionMarqueUneFois()
{
    QFETCH(QString, partie);
    QFETCH(long long, points);
    QFETCH(QString, bilan);
    QFETCH(int, bips);
    QFETCH(QString, rapport);
    QFETCH(int, question);
    QFETCH(bool, solution);
    Banc b;
    b.moteur.PreparerQuestion();
    for (QChar a : partie) {
        const int juste = b.etat.CaseAttendue - 1, faux = (juste + 1) % 15;
        const int k = a == QLatin1Char('F') ? faux : juste;
        if (a == QLatin1Char('B') || a == QLatin1Char('F') || a == QLatin1Char('D'))
            b.moteur.CliquerCase(k / 5, k % 5);
        if (a == QLatin1Char('D'))
            b.moteur.DoubleCliquerCase();
        else if (a == QLatin1Char('S'))
            b.moteur.DemanderSolution();
        else if (a == QLatin1Char('C'))
            b.moteur.PreparerQuestion();
    }
    QCOMPARE(b.etat.Points, points);
    QCOMPARE(QString::fromStdString(b.ecran.bilan), bilan);
    QCOMPARE(b.ecran.bips, bips);
    QCOMPARE(Rapport(b.recepteur.reponses), rapport);
    QCOMPARE(b.etat.CompteQuestions, static_cast<long long>(question));
    QCOMPARE(b.ecran.solutionVisible, solution ? b.etat.CaseAttendue - 1 : -1);
}

void TestMoteur::solutionCoute5Points()
{
    Banc b;
    b.alea.suite = {Pour(7)};
    b.moteur.PreparerQuestion();
    b.moteur.CliquerCase(0, 0);
    b.moteur.DemanderSolution();
    QCOMPARE(b.etat.Points, -10LL);
    QCOMPARE(b.ecran.solutionVisible, 7);
    QCOMPARE(b.etat.NoteSur20, 0.0); // not recomputed by the solution
    b.ecran.solutionVisible = -1;
    b.moteur.DemanderSolution(); // shown again, for nothing
    QCOMPARE(b.ecran.solutionVisible, 7);
    QCOMPARE(b.etat.Points, -10LL);
    b.moteur.PreparerQuestion();
    QCOMPARE(b.ecran.solutionVisible, -1);
    // The next question pays for its own solution.
    const int faux = b.etat.CaseAttendue % 15;
    b.moteur.CliquerCase(faux / 5, faux % 5);
    b.moteur.DemanderSolution();
    QCOMPARE(b.etat.Points, -20LL);
}

// While Interrompu is set, a click brings no points, no verdict and no beep, but it is still
// remembered. DoubleCliquerCase takes no cell and can go only by the last click, so forgetting it
// would leave the pupil stuck on the question.
void TestMoteur::interrompuIgnoreLesClics()
{
    Banc b;
    b.alea.suite = {Pour(7)};
    b.moteur.PreparerQuestion();
    b.etat.Interrompu = 1;
    b.moteur.CliquerCase(1, 2);
    b.moteur.CliquerCase(0, 0);
    QCOMPARE(b.etat.Points, 0LL);
    QCOMPARE(b.ecran.bilan, std::string("  ?  "));
    QCOMPARE(b.ecran.bips, 0);
    // A double click on the right cell still moves on, and ends the interruption.
    b.moteur.CliquerCase(1, 2);
    b.moteur.DoubleCliquerCase();
    QCOMPARE(b.etat.Interrompu, 0);
    QCOMPARE(b.ecran.piece, std::string("2"));
}

// The level moves on while the question whose number is a multiple of the count is being prepared,
// so that question already belongs to the new level. Until the wrap, the level is 1 plus questions
// / parNiveau in whole numbers: 11 / 6 gives level 2 and 12 / 6 gives level 3. Each step brings
// one notice.
void TestMoteur::avanceeDesNiveaux_data()
{
    QTest::addColumn<int>("parNiveau");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("avis");
    QTest::newRow("6: question 5 still level 1") << 6 << 5 << 1 << 0;
    QTest::newRow("6: question 6 on level 2") << 6 << 6 << 2 << 1;
    QTest::newRow("6: question 11 on level 2") << 6 << 11 << 2 << 1;
    QTest::newRow("6: question 12 on level 3") << 6 << 12 << 3 << 2;
    // With one question per level, the very first question is already a multiple of 1, so level 1
    // is passed before anything is asked.
    QTest::newRow("1: question 1 on level 2") << 1 << 1 << 2 << 1;
    QTest::newRow("1: question 5 on level 6") << 1 << 5 << 6 << 5;
    QTest::newRow("15: question 15 on level 2") << 15 << 15 << 2 << 1;
}

void TestMoteur::avanceeDesNiveaux()
{
    QFETCH(int, parNiveau);
    QFETCH(int, questions);
    QFETCH(int, niveau);
    QFETCH(int, avis);
    Banc b;
    // Without this flag PreparerQuestion would put the count back to 6 and the rows for 1 and 15
    // would test the wrong thing.
    b.etat.NQChoisi = 1;
    b.etat.QuestionsParNiveau = parNiveau;
    for (int q = 0; q < questions; ++q)
        b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.NiveauActuel, niveau);
    QCOMPARE(b.ecran.niveau, std::to_string(niveau));
    QCOMPARE(int(b.ecran.avis.size()), avis);
    if (avis > 0) {
        // The notice names the level just finished, one below the current one. The two spaces
        // before the number are part of the text.
        QCOMPARE(b.ecran.avis.back(), "Vous avez passé le Niveau  " + std::to_string(niveau - 1));
        QCOMPARE(b.ecran.titresPendantAvis.back(), std::string("ATTENTION !"));
        QCOMPARE(b.ecran.bips, 2 * avis); // before and after each message box
    }
    QCOMPARE(b.ecran.enregistrements, 0);
}

void TestMoteur::finDuNiveau18()
{
    Banc b;
    b.etat.NQChoisi = 1;
    b.etat.QuestionsParNiveau = 1;
    // At one question per level, 17 questions lead to level 1 + 17 = 18, the last one.
    for (int q = 0; q < 17; ++q)
        b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.NiveauActuel, 18);
    QCOMPARE(b.ecran.titre, std::string("VUE DE DROITE"));
    // Both totals are saved so that the checks below measure what the wrapping call alone adds.
    const size_t avis = b.ecran.avis.size();
    const int bips = b.ecran.bips;
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.NiveauActuel, 1);
    QCOMPARE(b.ecran.enregistrements, 1);
    QCOMPARE(b.ecran.avis.size(), avis); // no message box after the wrap
    QCOMPARE(b.ecran.bips, bips + 1);    // the recording's beep only
    QCOMPARE(b.ecran.intros, 1);
    QCOMPARE(b.etat.CompteQuestions, 18LL);
    QCOMPARE(b.ecran.vues, std::string("vues11.bmp"));
}

// A notice due while Interrompu is set is not lost: NouveauNiveau stays at 1 and the next
// preparation shows it.
void TestMoteur::avisDiffereQuandInterrompu()
{
    Banc b;
    for (int q = 0; q < 5; ++q)
        b.moteur.PreparerQuestion();
    b.etat.Interrompu = 1; // a menu dialog is open when question 6 ends level 1
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.NiveauActuel, 2);
    QVERIFY(b.ecran.avis.empty());
    QCOMPARE(b.etat.NouveauNiveau, 1);
    // The test does not clear Interrompu itself. Preparing question 6 has already ended the
    // interruption, which is why this call can show the pending notice.
    b.moteur.PreparerQuestion();
    QCOMPARE(b.ecran.avis.size(), size_t(1));
    QCOMPARE(b.ecran.avis.back(), std::string("Vous avez passé le Niveau  1"));
}

void TestMoteur::aucunePieceDeuxFoisParNiveau()
{
    Banc b;
    std::set<int> vues;
    // 0 is no level, so the first question already counts as a change of level.
    int niveau = 0;
    // Question 108 wraps from level 18 to level 1. The 5 extra questions make 113 in all, so the
    // second pass through level 1 is covered in full, questions 108 to 113.
    for (int q = 1; q <= 6 * 18 + 5; ++q) {
        b.moteur.PreparerQuestion();
        if (b.etat.NiveauActuel != niveau) {
            niveau = b.etat.NiveauActuel;
            vues.clear();
        }
        // insert reports false for a piece already in the set, which is the repeat being looked
        // for.
        QVERIFY2(vues.insert(b.etat.PieceTiree).second, qPrintable(QStringLiteral("question %1").arg(q)));
        QCOMPARE(b.etat.CaseAttendue, b.etat.VueAttendue + 1);
        QCOMPARE(b.etat.VueAttendue, Niveaux::VueAttenduePour(niveau, b.etat.PieceTiree));
    }
}

// With all fifteen pieces marked, a search for a free one would never end. The draw has to clear
// the marks first, and afterwards only the new piece is marked.
void TestMoteur::quinzePiecesUtiliseesLeTirageFinit()
{
    Banc b;
    b.etat.NiveauActuel = 4;
    b.etat.PieceUtilisee.fill(1);
    b.etat.Tirage = Pour(6);
    b.moteur.TirerQuestion();
    QCOMPARE(b.etat.PieceTiree, 6);
    QCOMPARE(std::count(b.etat.PieceUtilisee.begin(), b.etat.PieceUtilisee.end(), 1), 1);
    // Fourteen used: the draw keeps drawing until the free one comes up.
    b.etat.PieceUtilisee.fill(1);
    b.etat.PieceUtilisee[11] = 0;
    b.etat.Tirage = Pour(0);
    // Tirage gives the first try, piece 0, and the source gives the retries: 3 is used as well, 11
    // is free.
    b.alea.suite = {Pour(3), Pour(11)};
    b.moteur.TirerQuestion();
    QCOMPARE(b.etat.PieceTiree, 11);
}

// Abandoning takes the question back out of the count, so its replacement gets the same number. A
// second call must not take away another one: the count goes from 2 to 1, stays there, and returns
// to 2.
void TestMoteur::abandonUneSeuleFois()
{
    Banc b;
    b.moteur.PreparerQuestion();
    b.moteur.PreparerQuestion();
    b.etat.Interrompu = 1;
    b.moteur.AbandonnerQuestion();
    b.moteur.AbandonnerQuestion(); // a second abandoning step on the same question
    QCOMPARE(b.etat.CompteQuestions, 1LL);
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.CompteQuestions, 2LL);
    QCOMPARE(b.ecran.piece, std::string("2"));
    // At 0 the count stays at 0.
    Banc c;
    c.moteur.AbandonnerQuestion();
    QCOMPARE(c.etat.CompteQuestions, 0LL);
    c.moteur.RendreQuestion();
    QCOMPARE(c.etat.CompteQuestions, 0LL);
}

// RendreQuestion undoes an abandonment: the question counts again, the interruption ends and the
// expected cell is still valid. It acts once, and only as long as no other question has been
// prepared in between.
void TestMoteur::questionRendue()
{
    Banc b;
    b.alea.suite = {Pour(7)};
    b.moteur.PreparerQuestion();
    b.etat.Interrompu = 1;
    b.moteur.AbandonnerQuestion();
    QCOMPARE(b.etat.CompteQuestions, 0LL);
    b.moteur.RendreQuestion();
    QCOMPARE(b.etat.CompteQuestions, 1LL);
    QCOMPARE(b.etat.Interrompu, 0);
    b.moteur.RendreQuestion(); // never twice
    QCOMPARE(b.etat.CompteQuestions, 1LL);
    b.moteur.CliquerCase(1, 2); // the pupil can answer it
    QCOMPARE(b.etat.Points, 10LL);
    // A question prepared since the abandonment is not given back.
    b.etat.Interrompu = 1;
    b.moteur.AbandonnerQuestion();
    b.moteur.PreparerQuestion();
    // The replacement has already taken the abandoned number. Giving the old question back now
    // would count it on top, so the total must not move.
    const long long compte = b.etat.CompteQuestions;
    b.moteur.RendreQuestion();
    QCOMPARE(b.etat.CompteQuestions, compte);
}

void TestMoteur::niveauChoisiPrisTelQuel()
{
    // Question 6 begins level 2; it is abandoned and level 7 chosen for its replacement.
    Banc b;
    for (int q = 0; q < 6; ++q)
        b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.NiveauActuel, 2);
    b.etat.Interrompu = 1;
    b.moteur.AbandonnerQuestion();
    b.etat.NiveauActuel = 7;
    // Abandoning brings the count to 5, so the replacement is question 6 again, a multiple of 6.
    // Without this flag the engine would move on from the chosen level 7 to level 8 at once.
    b.etat.NiveauChoisi = 1;
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.CompteQuestions, 6LL);
    QCOMPARE(b.etat.NiveauActuel, 7);
    QCOMPARE(b.ecran.vues, std::string("vues21.bmp"));
    // The level still ends at the next multiple of the count.
    for (int q = 0; q < 6; ++q)
        b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.NiveauActuel, 8);
}

// A count in QuestionsParNiveau holds only once NQChoisi is set; until then each preparation
// overwrites it with 6.
void TestMoteur::nqForceA6TantQueNonChoisi()
{
    Banc b;
    b.etat.QuestionsParNiveau = 2;
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.QuestionsParNiveau, 6);
    b.etat.NQChoisi = 1;
    b.etat.QuestionsParNiveau = 2;
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.QuestionsParNiveau, 2);
    QCOMPARE(b.etat.NiveauActuel, 2); // question 2 is a multiple of 2
}

void TestMoteur::reglesDesDialogues_data()
{
    // What the menus and dialogs ask of the engine, a word each: P the next question,
    // B a click on the right cell, I a menu's dialog opened over the question, A the
    // question abandoned, R given back ("Annuler" of the level choice), Nn an option of
    // the level choice, K its "OK", O the options opened, Qn their count set, S the name
    // typed, E the mark recorded under it, L the score list's "OK", X the record's "Annuler".
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<long long>("compte");
    QTest::addColumn<int>("parNiveau");
    QTest::addColumn<int>("interrompu");
    QTest::addColumn<long long>("points");
    QTest::addColumn<int>("enregistres");
    QTest::addColumn<QString>("vues");  // the sheet on screen
    QTest::addColumn<QString>("piece"); // the question's number on screen
    QTest::addColumn<int>("utilisees"); // the parts the level's round has asked
    QTest::newRow("an option sets the level, the question stays")
        << "P I A N7" << 7 << 0LL << 6 << 1 << 0LL << 0 << "vues11.bmp"
        << "1" << 1;
    QTest::newRow("OK: the level chosen, under the same number")
        << "P P I A N7 K" << 7 << 2LL << 6 << 0 << 0LL << 0 << "vues21.bmp"
        << "2" << 3;
    QTest::newRow("OK on a number that ends a level: the level as chosen")
        << "P P P P P P I A N9 K" << 9 << 6LL << 6 << 0 << 0LL << 0 << "vues25.bmp"
        << "6" << 2;
    QTest::newRow("OK with no option: the level on screen, no level's end")
        << "P P P P P P I A K" << 2 << 6LL << 6 << 0 << 0LL << 0 << "vues13.bmp"
        << "6" << 2;
    QTest::newRow("Annuler: the question given back, the option clicked kept")
        << "P I A N7 R" << 7 << 1LL << 6 << 0 << 0LL << 0 << "vues11.bmp"
        << "1" << 1;
    QTest::newRow("the question given back can be answered")
        << "P I A R B" << 1 << 1LL << 6 << 0 << 10LL << 0 << "vues11.bmp"
        << "1" << 1;
    QTest::newRow("an interrupted question takes no answer")
        << "P I B" << 1 << 1LL << 6 << 1 << 0LL << 0 << "vues11.bmp"
        << "1" << 1;
    QTest::newRow("no level beyond 1..18") << "P N0 N19 N-3" << 1 << 1LL << 6 << 0 << 0LL << 0 << "vues11.bmp"
                                           << "1" << 1;
    QTest::newRow("the count is 6 until the options open") << "P Q9 P" << 1 << 2LL << 6 << 0 << 0LL << 0 << "vues11.bmp"
                                                           << "2" << 2;
    QTest::newRow("the options' count is kept") << "P O Q9 P" << 1 << 2LL << 9 << 0 << 0LL << 0 << "vues11.bmp"
                                                << "2" << 2;
    QTest::newRow("no count beyond 1..15") << "P O Q16 Q0 Q-1" << 1 << 1LL << 6 << 0 << 0LL << 0 << "vues11.bmp"
                                           << "1" << 1;
    QTest::newRow("15 a level") << "P O Q14 Q15" << 1 << 1LL << 15 << 0 << 0LL << 0 << "vues11.bmp"
                                << "1" << 1;
    QTest::newRow("1 a level: each question a level") << "P O Q1 P" << 2 << 2LL << 1 << 0 << 0LL << 0 << "vues13.bmp"
                                                      << "2" << 1;
    QTest::newRow("a mark recorded") << "P B S E" << 1 << 1LL << 6 << 0 << 10LL << 1 << "vues11.bmp"
                                     << "1" << 1;
    QTest::newRow("the list's OK: the question replaced, same number")
        << "P P I L" << 1 << 2LL << 6 << 0 << 0LL << 0 << "vues11.bmp"
        << "2" << 3;
    QTest::newRow("the list's OK after the level choice's opening: lowered once")
        << "P P I A L" << 1 << 2LL << 6 << 0 << 0LL << 0 << "vues11.bmp"
        << "2" << 3;
    QTest::newRow("the list's OK, then the level choice's OK: no number skipped")
        << "P P I A L K" << 1 << 2LL << 6 << 0 << 0LL << 0 << "vues11.bmp"
        << "2" << 4;
    QTest::newRow("the record's Annuler on level 18: level 1")
        << "P N18 X" << 1 << 2LL << 6 << 0 << 0LL << 0 << "vues11.bmp"
        << "2" << 2;
    QTest::newRow("the record's Annuler on another level: the level kept")
        << "P N17 X" << 17 << 2LL << 6 << 0 << 0LL << 0 << "vues34.bmp"
        << "2" << 2;
}

// Every rule the level choice, the options and the score dialog apply to the drill is
// an operation of the engine, and the same on its fake screen as in the windows.
void TestMoteur::reglesDesDialogues()
{
    QFETCH(QString, actions);
    QFETCH(int, niveau);
    QFETCH(long long, compte);
    QFETCH(int, parNiveau);
    QFETCH(int, interrompu);
    QFETCH(long long, points);
    QFETCH(int, enregistres);
    QFETCH(QString, vues);
    QFETCH(QString, piece);
    QFETCH(int, utilisees);
    Banc b;
    for (const QString& mot : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int n = mot.mid(1).toInt();
        const int juste = b.etat.CaseAttendue - 1;
        switch (mot.at(0).toLatin1()) {
        case 'P':
            b.moteur.PreparerQuestion();
            break;
        case 'B':
            b.moteur.CliquerCase(juste / 5, juste % 5);
            break;
        case 'I':
            b.moteur.Interrompre();
            break;
        case 'A':
            b.moteur.AbandonnerQuestion();
            break;
        case 'R':
            b.moteur.RendreQuestion();
            break;
        case 'N':
            b.moteur.ChoisirNiveau(n);
            break;
        case 'K':
            b.moteur.PrendreNiveau();
            break;
        case 'O':
            b.moteur.OuvrirOptions();
            break;
        case 'Q':
            QCOMPARE(b.moteur.DefinirQuestionsParNiveau(n), n >= 1 && n <= 15);
            break;
        case 'S':
            b.moteur.SaisirNom("Zoé Martin");
            break;
        case 'E':
            b.moteur.SignalerEnregistrement(b.etat.NomSaisi, b.etat.NoteSur20);
            break;
        case 'L':
            b.moteur.RemplacerQuestion();
            break;
        case 'X':
            b.moteur.AnnulerEnregistrement();
            break;
        default:
            QFAIL(qPrintable(QStringLiteral("unknown action %1").arg(mot)));
        }
    }
    QCOMPARE(b.etat.NiveauActuel, niveau);
    QCOMPARE(b.etat.CompteQuestions, compte);
    QCOMPARE(b.etat.QuestionsParNiveau, parNiveau);
    QCOMPARE(b.etat.Interrompu, interrompu);
    QCOMPARE(b.etat.Points, points);
    QCOMPARE(b.etat.ScoresEnregistres, enregistres);
    QCOMPARE(QString::fromStdString(b.ecran.vues), vues);
    QCOMPARE(QString::fromStdString(b.ecran.piece), piece);
    QCOMPARE(b.etat.NQChoisi, actions.contains(QLatin1Char('O')) ? 1 : 0);
    // A level chosen by hand keeps the parts its round has asked.
    QCOMPARE(int(std::count(b.etat.PieceUtilisee.begin(), b.etat.PieceUtilisee.end(), 1)), utilisees);
    // The name and the mark recorded reach the receiver once, as typed.
    QCOMPARE(int(b.recepteur.notes.size()), enregistres);
    if (enregistres == 1) {
        QCOMPARE(b.recepteur.notes.front().nom, std::string("Zoé Martin"));
        QCOMPARE(b.recepteur.notes.front().noteSur20, 20.0);
        QCOMPARE(b.recepteur.notes.front().exercice, Exercice::ChoisirLaVue);
    }
}

void TestMoteur::memesPiecesPourUneGraine_data()
{
    // The parts of the first 20 questions, 6 a level: the draw pupils have been given,
    // which a seed must keep drawing (the drill's first level has 5 questions).
    QTest::addColumn<Exercice>("exercice");
    QTest::addColumn<quint64>("graine");
    QTest::addColumn<QString>("pieces");
    const std::tuple<Exercice, quint64, const char*> suites[] = {
        {Exercice::ChoisirLaVue, 7, "11 14 1 13 2 0 12 13 3 10 11 8 5 4 12 14 9 4 0 1"},
        {Exercice::RetrouverLaPiece, 7, "11 14 1 13 2 0 12 13 3 10 11 8 5 4 12 14 9 0 0 1"},
        {Exercice::DessinerLaVue, 7, "12 14 1 13 3 0 12 13 3 9 10 6 5 4 12 3 14 13 12 3"},
        {Exercice::ChoisirLaVue, 2026, "4 9 7 11 3 10 4 13 11 0 6 5 4 0 10 9 12 5 7 8"},
        {Exercice::RetrouverLaPiece, 2026, "4 9 7 11 3 10 4 13 11 0 6 5 4 0 10 9 12 5 7 8"},
        {Exercice::DessinerLaVue, 2026, "4 10 6 12 3 9 4 13 10 0 6 5 4 5 0 11 10 13 5 7"},
    };
    for (const auto& [exercice, graine, pieces] : suites)
        QTest::newRow(qPrintable(QStringLiteral("%1, seed %2").arg(QString::fromUtf8(NomDe(exercice))).arg(graine)))
            << exercice << graine << QString::fromLatin1(pieces);
}

void TestMoteur::memesPiecesPourUneGraine()
{
    QFETCH(Exercice, exercice);
    QFETCH(quint64, graine);
    QFETCH(QString, pieces);
    const std::unique_ptr<UnExercice> e = Faire(exercice, graine);
    QStringList tirees;
    for (int q = 0; q < 20; ++q) {
        e->Question();
        tirees << QString::number(e->Piece());
    }
    QCOMPARE(tirees.join(QLatin1Char(' ')), pieces);
}

void TestMoteur::tirageUniforme_data()
{
    // The uniform chooser on a level's parts, those of its round already asked, and the
    // numbers it is given: the part, and how many numbers it took.
    QTest::addColumn<bool>("redessiner"); // else: among the parts left
    QTest::addColumn<QString>("pieces");  // empty: the 15
    QTest::addColumn<QString>("utilisees");
    QTest::addColumn<QString>("nombres");
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("pris");
    QTest::newRow("again: the first number") << true << ""
                                             << ""
                                             << "0.99 0.5" << 14 << 1;
    QTest::newRow("again: until a part not asked") << true << ""
                                                   << "3 5"
                                                   << "0.24 0.37 0.01" << 0 << 3;
    QTest::newRow("again: on the level's parts") << true << "2 6"
                                                 << "2"
                                                 << "0.1 0.9" << 6 << 2;
    QTest::newRow("left: one number among them") << false << "1 4 7 10"
                                                 << "4"
                                                 << "0.5" << 7 << 1;
    QTest::newRow("left: the last one") << false << ""
                                        << "0 1 2 3 4 5 6 7 8 9 10 11 12 13"
                                        << "0.99" << 14 << 1;
    QTest::newRow("left: the first one") << false << ""
                                         << ""
                                         << "0" << 0 << 1;
}

void TestMoteur::tirageUniforme()
{
    QFETCH(bool, redessiner);
    QFETCH(QString, pieces);
    QFETCH(QString, utilisees);
    QFETCH(QString, nombres);
    QFETCH(int, piece);
    QFETCH(int, pris);
    std::vector<int> parmi = Parcours::ToutesLesPieces();
    if (!pieces.isEmpty()) {
        parmi.clear();
        for (const QString& p : pieces.split(QLatin1Char(' ')))
            parmi.push_back(p.toInt());
    }
    Parcours::PiecesUtilisees faites{};
    for (const QString& p : utilisees.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        faites[std::size_t(p.toInt())] = 1;
    SourceScriptee alea;
    for (const QString& x : nombres.split(QLatin1Char(' ')))
        alea.suite.push_back(x.toDouble());
    const std::size_t avant = alea.suite.size();
    Parcours::ChoixUniforme choix(alea,
                                  redessiner ? Parcours::Maniere::Redessiner : Parcours::Maniere::ParmiLesRestantes);
    QCOMPARE(choix.Choisir({Exercice::ChoisirLaVue, 1, 1, parmi, faites}), piece);
    QCOMPARE(int(avant - alea.suite.size()), pris);
}

void TestMoteur::choixInjecte_data()
{
    // A chooser gives part 9 to the first question, then `donnee` to the second; the
    // engine follows it unless it is no free part of the level.
    QTest::addColumn<Exercice>("exercice");
    QTest::addColumn<int>("donnee");
    QTest::addColumn<bool>("suivie");
    QTest::addColumn<int>("parLeNiveau"); // the parts level 1 asks
    for (const Exercice e : {Exercice::ChoisirLaVue, Exercice::RetrouverLaPiece, Exercice::DessinerLaVue}) {
        const QString nom = QString::fromUtf8(NomDe(e));
        const int parLeNiveau = e == Exercice::DessinerLaVue ? 12 : 15;
        QTest::newRow(qPrintable(nom + ": another part")) << e << 5 << true << parLeNiveau;
        QTest::newRow(qPrintable(nom + ": the part asked again")) << e << 9 << false << parLeNiveau;
        QTest::newRow(qPrintable(nom + ": past the series' parts")) << e << 15 << false << parLeNiveau;
        QTest::newRow(qPrintable(nom + ": no part")) << e << -1 << false << parLeNiveau;
        // Part 2's front view is off the board's grid in series 1: level 1 of the
        // drawing does not ask it.
        QTest::newRow(qPrintable(nom + ": a part the level may not ask"))
            << e << 2 << (e != Exercice::DessinerLaVue) << parLeNiveau;
    }
}

void TestMoteur::choixInjecte()
{
    QFETCH(Exercice, exercice);
    QFETCH(int, donnee);
    QFETCH(bool, suivie);
    QFETCH(int, parLeNiveau);
    Outils::ChoixDonne choix;
    choix.pieces = {9, donnee};
    const std::unique_ptr<UnExercice> e = Faire(exercice, 7, &choix);
    e->Question();
    QCOMPARE(e->Piece(), 9);
    e->Question();
    QCOMPARE(int(choix.demandes.size()), 2);
    const Outils::ChoixDonne::Vue& premiere = choix.demandes.front();
    QCOMPARE(premiere.exercice, exercice);
    QCOMPARE(premiere.niveau, 1);
    QCOMPARE(premiere.serie, 1);
    QCOMPARE(int(premiere.pieces.size()), parLeNiveau);
    QCOMPARE(premiere.libres, premiere.pieces);
    // The second question's round has asked part 9.
    const std::vector<int>& libres = choix.demandes.back().libres;
    QCOMPARE(int(libres.size()), parLeNiveau - 1);
    QVERIFY(std::find(libres.begin(), libres.end(), 9) == libres.end());
    if (suivie)
        QCOMPARE(e->Piece(), donnee);
    else
        QVERIFY2(std::find(libres.begin(), libres.end(), e->Piece()) != libres.end(),
                 "a chooser's part that is no free part of the level is replaced by the uniform draw's");
}

Q_DECLARE_METATYPE(std::vector<int>)

// With nothing missed, the parts brought back change nothing: the same parts on the
// same levels as the uniform draw, number for number.
void TestMoteur::sansFauteLeTirageNeChangePas_data()
{
    QTest::addColumn<Exercice>("exercice");
    QTest::addColumn<quint64>("graine");
    for (const Exercice e : {Exercice::ChoisirLaVue, Exercice::RetrouverLaPiece, Exercice::DessinerLaVue})
        for (const quint64 graine : {quint64(1), quint64(20240309), quint64(987654321)})
            QTest::newRow(qPrintable(QStringLiteral("%1, graine %2").arg(QString::fromUtf8(NomDe(e))).arg(graine)))
                << e << graine;
}

void TestMoteur::sansFauteLeTirageNeChangePas()
{
    QFETCH(Exercice, exercice);
    QFETCH(quint64, graine);
    const std::unique_ptr<UnExercice> sans = Faire(exercice, graine), avec = Faire(exercice, graine);
    avec->Ramener(true);
    const std::vector<Posee> attendues = Jouer(*sans, 80), posees = Jouer(*avec, 80);
    QVERIFY(posees == attendues);
    QCOMPARE(avec->Questions(), 80LL);
    QCOMPARE(avec->Note(), 20.0);
}

// A part missed in the second level comes back once later in that level, after
// another question when one is left; the level's other questions are what they were,
// and the question brought back is a question of its own in the mark.
void TestMoteur::partieManqueeRevient_data()
{
    QTest::addColumn<Exercice>("exercice");
    QTest::addColumn<int>("rang");              // the question missed, within the level (from 0)
    QTest::addColumn<bool>("manqueeDeNouveau"); // the part brought back is missed again
    QTest::addColumn<bool>("ramener");
    for (const Exercice e : {Exercice::ChoisirLaVue, Exercice::RetrouverLaPiece, Exercice::DessinerLaVue}) {
        const QString nom = QString::fromUtf8(NomDe(e));
        QTest::newRow(qPrintable(nom + ": the first")) << e << 0 << false << true;
        QTest::newRow(qPrintable(nom + ": in the middle")) << e << 2 << false << true;
        QTest::newRow(qPrintable(nom + ": the last, back at once")) << e << 5 << false << true;
        QTest::newRow(qPrintable(nom + ": missed again, never back twice")) << e << 1 << true << true;
        QTest::newRow(qPrintable(nom + ": not brought back")) << e << 2 << false << false;
    }
}

void TestMoteur::partieManqueeRevient()
{
    QFETCH(Exercice, exercice);
    QFETCH(int, rang);
    QFETCH(bool, manqueeDeNouveau);
    QFETCH(bool, ramener);
    constexpr quint64 graine = 4242;
    const std::unique_ptr<UnExercice> temoin = Faire(exercice, graine);
    const std::vector<Posee> sansFaute = Jouer(*temoin, 40);
    const std::vector<int> niveauTemoin = Visite(sansFaute, 1);
    QCOMPARE(int(niveauTemoin.size()), 6);

    const std::unique_ptr<UnExercice> x = Faire(exercice, graine);
    x->Ramener(ramener);
    int manquee = -1, fautes = 0;
    const auto manquer = [&](const std::vector<Posee>& avant, const Posee& p) {
        if (p.niveau != 2)
            return false;
        int dans = 0; // the level's questions before this one
        for (auto it = avant.rbegin(); it != avant.rend() && it->niveau == p.niveau; ++it)
            ++dans;
        const bool faute = manquee < 0 ? dans == rang : manqueeDeNouveau && p.piece == manquee;
        if (manquee < 0 && faute)
            manquee = p.piece;
        fautes += faute;
        return faute;
    };
    const std::vector<Posee> posees = Jouer(*x, 40, manquer);
    QVERIFY(manquee >= 0);
    const std::vector<int> niveau = Visite(posees, 1);
    const auto fois = std::count(niveau.begin(), niveau.end(), manquee);
    if (!ramener) {
        QCOMPARE(niveau, niveauTemoin);
        return;
    }
    QCOMPARE(int(fois), 2);
    QCOMPARE(int(niveau.size()), 7); // its six questions, and the part brought back
    // The level's new parts are the uniform draw's, in their order, up to the return.
    std::vector<int> nouvelles = niveau;
    const auto retour = std::find(std::find(nouvelles.begin(), nouvelles.end(), manquee) + 1, nouvelles.end(), manquee);
    const int ou = int(retour - nouvelles.begin());
    nouvelles.erase(retour);
    QCOMPARE(nouvelles.front(), niveauTemoin.front());
    QCOMPARE(int(std::set<int>(nouvelles.begin(), nouvelles.end()).size()), 6);
    if (rang == 5)
        QCOMPARE(ou, rang + 1); // the level's last: back at once, before the level ends
    else
        QVERIFY2(ou >= rang + 2, "brought back after another question");
    // The next level begins as it would have.
    QCOMPARE(Visite(posees, 2).size(), std::size_t(6));
    // A question of its own: +10 once right, -5 a wrong answer, over one more question.
    QCOMPARE(x->Questions(), 40LL);
    QCOMPARE(x->Points(), 10LL * 40 - 5LL * fautes);
    QCOMPARE(x->Note(), double(x->Points()) / (10.0 * 40) * 20.0);
    QCOMPARE(fautes, manqueeDeNouveau ? 2 : 1);
}

// A wrong cells' file written in `dossier`.
QString FichierErreurs(const QTemporaryDir& dossier, const QString& nom, const std::vector<ErreurDeCase>& erreurs)
{
    const QString chemin = dossier.filePath(nom);
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QByteArray::fromStdString(TexteErreurs(erreurs)));
    return chemin;
}

// The kind of each wrong answer goes to the receiver: the drill's from the wrong
// cells' file, "Retrouver la pièce"'s from the views of the part clicked.
void TestMoteur::genreDesErreurs()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());

    // The drill: part 5 (cell 4) asked on level 1; a cell the file names, one it does
    // not name, then the right one.
    Outils::ChoixDonne choix;
    choix.pieces = {4};
    RecepteurFactice recepteur;
    {
        Outils::SourceGraine alea(3);
        EtatQuiz etat;
        EcranFactice ecran;
        Moteur m(etat, ecran, alea);
        m.DefinirChoix(&choix);
        m.DefinirRecepteur(&recepteur);
        m.PreparerQuestion();
        QCOMPARE(etat.PieceTiree, 4);
        const int nommee = etat.CaseAttendue % 15 + 1, inconnue = nommee % 15 + 1;
        m.DefinirFichierErreurs(
            FichierErreurs(dossier, "choisir.txt", {{1, 5, nommee, "vue-gauche", "C’est la vue de gauche."}})
                .toStdString());
        for (const int k : {nommee, inconnue, etat.CaseAttendue})
            m.CliquerCase((k - 1) / 5, (k - 1) % 5);
    }
    QCOMPARE(int(recepteur.reponses.size()), 3);
    QCOMPARE(recepteur.reponses[0].erreur, std::string("vue-gauche"));
    QCOMPARE(recepteur.reponses[1].erreur, std::string());
    QCOMPARE(recepteur.reponses[2].resultat, Resultat::Bien);
    QCOMPARE(recepteur.reponses[2].erreur, std::string());

    // "Retrouver la pièce", part 5 of series 1 asked: of the clicked part's views that
    // differ, the first a typical error names, else the first named; none known, none.
    const VuesDeLaPiece asked = VuesDe(1, 4);
    const auto differentes = [&asked](int p) {
        std::vector<int> d;
        for (int v = 0; v < 3; ++v)
            if (VuesDe(1, p).cellules[size_t(v)] != asked.cellules[size_t(v)])
                d.push_back(v);
        return d;
    };
    int deux = -1;
    for (int p = 0; p < 15 && deux < 0; ++p)
        if (p != 4 && differentes(p).size() >= 2)
            deux = p;
    QVERIFY(deux >= 0);
    const std::vector<int> dd = differentes(deux);
    const auto cellule = [](int p, int v) { return VuesDe(1, p).cellules[size_t(v)] + 1; };
    std::vector<ErreurDeCase> erreurs{{dd[0] + 1, 5, cellule(deux, dd[0]), "autre-piece", "Une autre pièce."},
                                      {dd[1] + 1, 5, cellule(deux, dd[1]), "miroir", "En miroir."}};
    std::sort(erreurs.begin(), erreurs.end(), [](const ErreurDeCase& a, const ErreurDeCase& b) {
        return std::tie(a.niveau, a.cellule) < std::tie(b.niveau, b.cellule);
    });
    Outils::SourceGraine alea(3);
    EcranRetrouverMuet ecran;
    MoteurRetrouver r(ecran, alea, [] { return 6; });
    r.DefinirFichierErreurs(FichierErreurs(dossier, "retrouver.txt", erreurs).toStdString());
    QCOMPARE(r.CodeErreur(1, 4, deux), std::string("miroir"));
    QCOMPARE(r.CodeErreur(1, 4, 4), std::string());
    // A part whose views differ only where the file names nothing, or another part.
    for (int p = 0; p < 15; ++p) {
        if (p == 4 || p == deux)
            continue;
        std::string attendu, typique;
        for (const int v : differentes(p))
            for (const ErreurDeCase& e : erreurs)
                if (e.niveau == v + 1 && e.cellule == cellule(p, v)) {
                    if (attendu.empty())
                        attendu = e.code;
                    if (typique.empty() && e.code == "miroir")
                        typique = e.code;
                }
        QCOMPARE(r.CodeErreur(1, 4, p), typique.empty() ? attendu : typique);
    }
}

// The kind of a wrong drawing, from what the check found.
void TestMoteur::genreDUnDessin_data()
{
    QTest::addColumn<int>("manquants");
    QTest::addColumn<int>("enTrop");
    QTest::addColumn<std::vector<int>>("types"); // the types expected of the lines of the wrong type
    QTest::addColumn<QString>("code");
    const int continu = int(Dessins::TypeTrait::Continu), cache = int(Dessins::TypeTrait::Cache),
              axe = int(Dessins::TypeTrait::Axe);
    QTest::newRow("juste") << 0 << 0 << std::vector<int>{} << "";
    QTest::newRow("des traits manquants") << 2 << 0 << std::vector<int>{} << "trait-manquant";
    QTest::newRow("des traits en trop") << 0 << 1 << std::vector<int>{} << "trait-en-trop";
    QTest::newRow("manquants et en trop : un détail déplacé") << 1 << 1 << std::vector<int>{} << "detail-deplace";
    QTest::newRow("des cachés tracés en continu") << 0 << 0 << std::vector<int>{cache, cache} << "cache-en-continu";
    QTest::newRow("des continus tracés cachés") << 0 << 0 << std::vector<int>{continu} << "continu-en-cache";
    QTest::newRow("les deux") << 0 << 0 << std::vector<int>{continu, cache} << "types-echanges";
    QTest::newRow("des axes") << 0 << 0 << std::vector<int>{axe} << "axes";
    QTest::newRow("types et traits manquants : aucun genre") << 1 << 0 << std::vector<int>{cache} << "";
}

void TestMoteur::genreDUnDessin()
{
    QFETCH(int, manquants);
    QFETCH(int, enTrop);
    QFETCH(std::vector<int>, types);
    QFETCH(QString, code);
    Dessin::Differences d;
    for (int i = 0; i < manquants; ++i)
        d.manquants.vus.push_back({0, 2.5 * i, 5, 2.5 * i});
    for (int i = 0; i < enTrop; ++i)
        d.enTrop.arcsVus.push_back(Dessins::Arc::Cercle(5, 5, 2.5));
    for (const int t : types)
        d.mauvaisType.Segments(Dessins::TypeTrait(t)).push_back({0, 0, 0, 5});
    QCOMPARE(QString::fromStdString(MoteurDessin::CodeErreur(d)), code);
}

// The engine needs no window, so this runs without a display. The class has Q_OBJECT in a .cpp,
// which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestMoteur)
#include "tst_moteur.moc"
