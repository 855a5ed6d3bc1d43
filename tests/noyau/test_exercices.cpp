// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The engines of "Retrouver la pièce" and "Dessiner la vue" alone, without Qt: fake
// windows record what the engines ask of them, a scripted random source fixes the
// draw.
#include "Factices.h"
#include "MoteurDessin.h"
#include "Parcours.h"
#include "Retrouver.h"
#include "TablesNiveaux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Outils::RecepteurFactice;
using Outils::SourceScriptee;

double Pour(int piece) { return (piece + 0.5) / Orthon::PiecesParSerie; }

// ---- "Retrouver la pièce" -----------------------------------------------------------

class EcranRetrouverFactice : public EcranRetrouver {
public:
    std::string modeles;
    std::array<std::string, Orthon::NombreDirections> feuilles;
    std::array<int, Orthon::NombreDirections> vues{};
    std::string bilan, question, niveau;
    double note = -1;
    bool continuer = false, solButton = false;
    int solution = -2, bips = 0, enregistrements = 0;
    std::vector<std::string> avis;

    bool ChargerFeuilles(const std::string& m, const std::array<std::string, Orthon::NombreDirections>& v) override
    {
        modeles = m;
        feuilles = v;
        return true;
    }
    void AfficherVues(const std::array<int, Orthon::NombreDirections>& c) override { vues = c; }
    void AfficherBilan(const std::string& t) override { bilan = t; }
    void AfficherQuestion(const std::string& t) override { question = t; }
    void AfficherNiveau(const std::string& t) override { niveau = t; }
    void AfficherNote(double n) override { note = n; }
    void MontrerContinuer(bool v) override { continuer = v; }
    void MontrerSolButton(bool v) override { solButton = v; }
    void MontrerSolution(int c) override { solution = c; }
    void AvisNiveau(const std::string& t) override { avis.push_back(t); }
    void ProposerEnregistrement() override { ++enregistrements; }
    void Bip() override { ++bips; }
};

struct BancRetrouver {
    EcranRetrouverFactice ecran;
    SourceScriptee alea;
    RecepteurFactice recepteur;
    int parNiveau = 6;
    MoteurRetrouver moteur{ecran, alea, [this] { return parNiveau; }, recepteur};
};

// The three views of a part: the cell that answers for it on its series' sheets.
struct CasVues {
    int serie, piece;
    std::array<int, 3> cellules;
    std::array<const char*, 3> fichiers;
};

class VuesDeLaPieceTest : public testing::TestWithParam<CasVues> {};

TEST_P(VuesDeLaPieceTest, CellulesEtFeuilles)
{
    const CasVues& c = GetParam();
    const VuesDeLaPiece v = VuesDe(c.serie, c.piece);
    EXPECT_EQ(v.cellules, c.cellules);
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(v.fichiers[size_t(d)], c.fichiers[size_t(d)]);
}

INSTANTIATE_TEST_SUITE_P(Retrouver, VuesDeLaPieceTest,
                         testing::Values(CasVues{1, 0, {0, 0, 0}, {"vues11.bmp", "vues13.bmp", "vues15.bmp"}},
                                         CasVues{1, 3, {1, 3, 3}, {"vues11.bmp", "vues13.bmp", "vues15.bmp"}},
                                         CasVues{1, 9, {9, 3, 9}, {"vues11.bmp", "vues13.bmp", "vues15.bmp"}},
                                         CasVues{1, 10, {10, 10, 2}, {"vues11.bmp", "vues13.bmp", "vues15.bmp"}},
                                         CasVues{2, 2, {2, 1, 2}, {"vues12.bmp", "vues14.bmp", "vues16.bmp"}},
                                         CasVues{3, 3, {3, 3, 3}, {"vues21.bmp", "vues23.bmp", "vues25.bmp"}},
                                         CasVues{6, 14, {14, 14, 14}, {"vues32.bmp", "vues34.bmp", "vues36.bmp"}}));

struct CasRetrouver {
    const char* nom;
    int piece, clic;
    long long points;
    const char* bilan;
    int bips;
    bool solButton;
    Resultat resultat;
};

class PremierVerdictRetrouver : public testing::TestWithParam<CasRetrouver> {};

TEST_P(PremierVerdictRetrouver, PointsEcranEtReponse)
{
    const CasRetrouver& c = GetParam();
    BancRetrouver b;
    b.alea.suite = {Pour(c.piece)};
    b.moteur.PreparerQuestion();
    EXPECT_EQ(b.ecran.modeles, "modeles1.bmp");
    EXPECT_EQ(b.ecran.vues, VuesDe(1, c.piece).cellules);
    b.moteur.CliquerPiece(c.clic);
    EXPECT_EQ(b.moteur.Etat().Points, c.points);
    EXPECT_EQ(b.ecran.bilan, c.bilan);
    EXPECT_EQ(b.ecran.bips, c.bips);
    EXPECT_EQ(b.ecran.solButton, c.solButton);
    EXPECT_TRUE(b.ecran.continuer);
    EXPECT_EQ(b.ecran.note, Parcours::Note(c.points, 1));
    ASSERT_EQ(b.recepteur.reponses.size(), 1u);
    const Reponse& r = b.recepteur.reponses[0];
    EXPECT_EQ(r.exercice, Exercice::RetrouverLaPiece);
    EXPECT_EQ(r.niveau, 1);
    EXPECT_EQ(r.serie, 1);
    EXPECT_EQ(r.piece, c.piece);
    EXPECT_EQ(r.attendue, c.piece + 1);
    EXPECT_EQ(r.donnee, c.clic + 1);
    EXPECT_EQ(r.resultat, c.resultat);
    EXPECT_EQ(r.essai, 1);
}

INSTANTIATE_TEST_SUITE_P(Retrouver, PremierVerdictRetrouver,
                         testing::Values(CasRetrouver{"bonnePiece", 4, 4, 10, "BIEN", 0, false, Resultat::Bien},
                                         CasRetrouver{"derniere", 14, 14, 10, "BIEN", 0, false, Resultat::Bien},
                                         CasRetrouver{"mauvaisePiece", 4, 5, -5, "FAUX", 1, true, Resultat::Faux},
                                         CasRetrouver{"memeVueDeFace", 3, 1, -5, "FAUX", 1, true, Resultat::Faux}),
                         [](const testing::TestParamInfo<CasRetrouver>& info) { return std::string(info.param.nom); });

TEST(Retrouver, SolutionApresUneErreur)
{
    BancRetrouver b;
    b.alea.suite = {Pour(6)};
    b.moteur.PreparerQuestion();
    b.moteur.CliquerPiece(0);
    b.moteur.DemanderSolution();
    EXPECT_EQ(b.moteur.Etat().Points, -10);
    EXPECT_EQ(b.ecran.solution, 6);
    ASSERT_EQ(b.recepteur.reponses.size(), 2u);
    EXPECT_EQ(b.recepteur.reponses[1].resultat, Resultat::Solution);
    EXPECT_EQ(b.recepteur.reponses[1].donnee, 0);
    // The part shown, no more verdicts on the question; a double click moves on.
    b.moteur.CliquerPiece(6);
    EXPECT_EQ(b.moteur.Etat().Points, -10);
    b.moteur.DoubleCliquerPiece(6);
    EXPECT_EQ(b.moteur.Etat().CompteQuestions, 2);
}

TEST(Retrouver, LesSixNiveauxPuisLEnregistrement)
{
    BancRetrouver b;
    b.parNiveau = 2;
    std::set<int> tirees;
    for (int q = 1; q <= 2 * 6; ++q) {
        b.moteur.PreparerQuestion();
        const int niveau = (q + 1) / 2;
        EXPECT_EQ(b.moteur.Etat().Niveau, niveau) << "question " << q;
        EXPECT_EQ(b.ecran.modeles, Niveaux::FichierModeles(3 * niveau - 2));
        if (q % 2 == 1)
            tirees.clear();
        EXPECT_TRUE(tirees.insert(b.moteur.Etat().PieceTiree).second) << "question " << q;
    }
    ASSERT_EQ(b.ecran.avis.size(), 5u);
    EXPECT_EQ(b.ecran.avis.back(), "Vous avez passé le Niveau  5");
    EXPECT_EQ(b.ecran.enregistrements, 0);
    b.moteur.PreparerQuestion();
    EXPECT_EQ(b.moteur.Etat().Niveau, 1);
    EXPECT_EQ(b.ecran.enregistrements, 1);
    EXPECT_EQ(b.ecran.avis.size(), 5u); // no notice after the last level
}

// ---- "Dessiner la vue" --------------------------------------------------------------

class EcranDessinFactice : public EcranDessin {
public:
    std::string titre, bilan, resume;
    int serie = 0, piece = -1, niveau = 0, bips = 0, planchesEffacees = 0;
    long long question = 0;
    double note = -1;
    bool continuer = false, solButton = false, verifier = false;
    Dessin::Differences differences;
    const VueExacte* solution = nullptr;
    std::vector<std::string> avis;

    void AfficherTitre(const std::string& t) override { titre = t; }
    void AfficherPerspective(int s, int p, const std::vector<Cote>&, const std::array<double, 4>&) override
    {
        serie = s;
        piece = p;
    }
    void EffacerPlanche() override { ++planchesEffacees; }
    void AfficherBilan(const std::string& t) override { bilan = t; }
    void MontrerDifferences(const Dessin::Differences& d, const std::string& r) override
    {
        differences = d;
        resume = r;
    }
    void MontrerSolution(const VueExacte& v) override { solution = &v; }
    void AfficherNote(double n) override { note = n; }
    void AfficherNiveau(int n) override { niveau = n; }
    void AfficherQuestion(long long n) override { question = n; }
    void MontrerContinuer(bool v) override { continuer = v; }
    void MontrerSolButton(bool v) override { solButton = v; }
    void ActiverVerifier(bool a) override { verifier = a; }
    void AvisNiveau(const std::string& t) override { avis.push_back(t); }
    void Bip() override { ++bips; }
};

// A rectangle of `l` by `h` mm from the origin, on the board's grid.
Dessins::Trace Rectangle(double l, double h)
{
    Dessins::Trace t;
    t.vus = {{0, 0, l, 0}, {l, 0, l, h}, {l, h, 0, h}, {0, h, 0, 0}};
    return t;
}

VueExacte Vue(int serie, int piece, int direction, Dessins::Trace figure)
{
    VueExacte v;
    v.serie = serie;
    v.piece = piece;
    v.direction = direction;
    v.trace = std::move(figure);
    return v;
}

// Series 1's front views: parts 1 and 3 can be drawn on the board; part 2 has an arc
// and part 4 a corner off the grid, which the board cannot draw. Series 2's top view
// of part 15.
std::vector<VueExacte> VuesDuBanc()
{
    std::vector<VueExacte> vues{Vue(1, 1, 1, Rectangle(20, 10)), Vue(1, 2, 1, Rectangle(30, 10)),
                                Vue(1, 3, 1, Rectangle(40, 15)), Vue(1, 4, 1, Rectangle(20.3, 10)),
                                Vue(2, 15, 2, Rectangle(25, 25))};
    vues[1].trace.arcsVus.push_back({5, 5, 2.5, 0, 1.5});
    return vues;
}

struct BancDessin {
    EtatDessin etat;
    EcranDessinFactice ecran;
    SourceScriptee alea;
    RecepteurFactice recepteur;
    MoteurDessin moteur;
    explicit BancDessin(std::vector<VueExacte> vues = VuesDuBanc()) : moteur(etat, ecran, alea, std::move(vues))
    {
        moteur.DefinirRecepteur(&recepteur);
        moteur.DefinirHorloge([] { return 0LL; });
    }
};

TEST(Dessiner, PiecesDessinablesDesNiveaux)
{
    BancDessin b;
    EXPECT_EQ(b.moteur.PiecesDuNiveau(1), (std::vector<int>{0, 2}));
    EXPECT_TRUE(b.moteur.PiecesDuNiveau(2).empty());
    EXPECT_EQ(b.moteur.PiecesDuNiveau(5), (std::vector<int>{14}));
    EXPECT_FALSE(b.moteur.Vide());
    BancDessin vide(std::vector<VueExacte>{});
    EXPECT_TRUE(vide.moteur.Vide());
    vide.moteur.PreparerQuestion(); // nothing to ask: nothing shown
    EXPECT_EQ(vide.ecran.question, 0);
    EXPECT_EQ(vide.moteur.VueAttendue(), nullptr);
}

struct CasDessin {
    const char* nom;
    Dessins::Trace dessin; // drawn for part 1 (a rectangle 20 x 10)
    long long points;
    const char* bilan;
    const char* resume;
    int bips;
    Resultat resultat;
};

class PremierVerdictDessin : public testing::TestWithParam<CasDessin> {};

TEST_P(PremierVerdictDessin, PointsEcranEtReponse)
{
    const CasDessin& c = GetParam();
    BancDessin b;
    b.alea.suite = {0.1}; // the first of the level's two parts
    b.moteur.PreparerQuestion();
    ASSERT_EQ(b.etat.niveau, 1);
    ASSERT_EQ(b.etat.piece, 0);
    EXPECT_EQ(b.ecran.titre, "DESSINEZ LA VUE DE FACE");
    EXPECT_EQ(b.ecran.serie, 1);
    EXPECT_EQ(b.ecran.piece, 0);
    EXPECT_TRUE(b.ecran.verifier);
    b.moteur.Verifier(c.dessin);
    EXPECT_EQ(b.etat.points, c.points);
    EXPECT_EQ(b.ecran.bilan, c.bilan);
    EXPECT_EQ(b.ecran.resume, c.resume);
    EXPECT_EQ(b.ecran.bips, c.bips);
    EXPECT_TRUE(b.ecran.continuer);
    EXPECT_EQ(b.ecran.note, Parcours::Note(c.points, 1));
    ASSERT_EQ(b.recepteur.reponses.size(), 1u);
    EXPECT_EQ(b.recepteur.reponses[0].exercice, Exercice::DessinerLaVue);
    EXPECT_EQ(b.recepteur.reponses[0].vue, "face");
    EXPECT_EQ(b.recepteur.reponses[0].resultat, c.resultat);
    EXPECT_EQ(b.recepteur.reponses[0].essai, 1);
}

Dessins::Trace Decale(Dessins::Trace f, double dx, double dy)
{
    for (Dessins::Segment& t : f.vus) {
        t.x1 += dx;
        t.x2 += dx;
        t.y1 += dy;
        t.y2 += dy;
    }
    return f;
}

Dessins::Trace SansLeDernier(Dessins::Trace f)
{
    f.vus.pop_back();
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Dessiner, PremierVerdictDessin,
    testing::Values(CasDessin{"juste", Rectangle(20, 10), 10, "BIEN", "", 0, Resultat::Bien},
                    CasDessin{"justeAilleurs", Decale(Rectangle(20, 10), 50, 37.5), 10, "BIEN", "", 0, Resultat::Bien},
                    CasDessin{"unTraitManquant", SansLeDernier(Rectangle(20, 10)), -5, "FAUX", "1 trait manquant", 1,
                              Resultat::Faux},
                    CasDessin{"tropGrand", Rectangle(22.5, 10), -5, "FAUX", "1 trait manquant, 3 traits en trop", 1,
                              Resultat::Faux},
                    CasDessin{"rien", Dessins::Trace{}, -5, "FAUX", "4 traits manquants", 1, Resultat::Faux}),
    [](const testing::TestParamInfo<CasDessin>& info) { return std::string(info.param.nom); });

TEST(Dessiner, NiveauxSansPieceSautes)
{
    BancDessin b;
    b.etat.questionsParNiveau = 6;
    b.moteur.PreparerQuestion();
    b.moteur.PreparerQuestion(); // level 1's two parts asked
    EXPECT_EQ(b.etat.niveau, 1);
    b.moteur.PreparerQuestion(); // levels 2 to 4 have none: level 5
    EXPECT_EQ(b.etat.niveau, 5);
    EXPECT_EQ(b.etat.piece, 14);
    EXPECT_EQ(b.ecran.titre, "DESSINEZ LA VUE DE DESSUS");
    ASSERT_EQ(b.ecran.avis.size(), 1u);
    EXPECT_EQ(b.ecran.avis[0], "Vous avez passé le Niveau  1");
    b.moteur.PreparerQuestion(); // after level 5, round to level 1
    EXPECT_EQ(b.etat.niveau, 1);
}

} // namespace
