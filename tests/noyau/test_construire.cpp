// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// « Construire la pièce » without Qt: the solid of blocks and its log of changes, the
// views drawn from blocks, the check of a solid against a part, the blocks file and
// its reader, and the exercise's engine on a fake window.
#include "Catalogue.h"
#include "Construire.h"
#include "Factices.h"
#include "FichierBlocs.h"
#include "OutilsNoyau.h"
#include "Voxels.h"
#include "VuesBlocs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Dessins::Bloc;
using Dessins::BoiteBlocs;
using Dessins::SolideBlocs;
using Dessins::TypeTrait;

// A solid drawn as layers from the plate up, each a list of rows from the front
// (y = 0) to the back, '#' a block, x to the right; placed from `origine`.
using Couches = std::vector<std::vector<std::string>>;

SolideBlocs Solide(const Couches& couches, Bloc origine = {Dessins::MargeBlocs, Dessins::MargeBlocs, 0})
{
    std::vector<Bloc> blocs;
    for (size_t z = 0; z < couches.size(); ++z)
        for (size_t y = 0; y < couches[z].size(); ++y)
            for (size_t x = 0; x < couches[z][y].size(); ++x)
                if (couches[z][y][x] == '#')
                    blocs.push_back({origine.x + int(x), origine.y + int(y), origine.z + int(z)});
    SolideBlocs s;
    s.Definir(blocs);
    return s;
}

// A view's lines as text, one "c|h x1 y1 x2 y2" a line, sorted.
std::string Texte(const Dessins::Trace& f)
{
    std::vector<std::string> lignes;
    for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
        for (const Dessins::Segment& t : f.Segments(type)) {
            std::ostringstream l;
            l << (type == TypeTrait::Continu ? "c " : "h ") << t.x1 << ' ' << t.y1 << ' ' << t.x2 << ' ' << t.y2;
            lignes.push_back(l.str());
        }
    std::sort(lignes.begin(), lignes.end());
    std::string texte;
    for (const std::string& l : lignes)
        texte += l + "\n";
    return texte;
}

// ---- the views of blocks ------------------------------------------------------------

// A step seen from the front; a 3 x 3 x 3 cube with a pocket dug in its back face, seen
// from the front through the solid (hidden) and from above (hidden behind its top).
const Couches Marche{{"##"}, {"#."}};
const Couches PocheDerriere{{"###", "###", "###"}, {"###", "###", "#.#"}, {"###", "###", "###"}};

struct CasVue {
    const char* nom;
    Couches solide;
    int direction;
    const char* lignes;
};

class VueDesBlocsTest : public testing::TestWithParam<CasVue> {};

TEST_P(VueDesBlocsTest, LignesExactes)
{
    const CasVue& c = GetParam();
    EXPECT_EQ(Texte(VueDesBlocs(Solide(c.solide), c.direction)), c.lignes);
}

INSTANTIATE_TEST_SUITE_P(
    Blocs, VueDesBlocsTest,
    testing::Values(CasVue{"bloc_face", {{"#"}}, 1, "c 0 0 0 5\nc 0 0 5 0\nc 0 5 5 5\nc 5 0 5 5\n"},
                    CasVue{"marche_face", Marche, 1,
                           "c 0 0 0 10\nc 0 0 10 0\nc 0 10 5 10\nc 10 0 10 5\nc 5 5 10 5\nc 5 5 5 10\n"},
                    // From above, the step's edge splits the top; from the right, the
                    // upper block stands behind the lower's right face: one line across.
                    CasVue{"marche_dessus", Marche, 2, "c 0 0 0 5\nc 0 0 10 0\nc 0 5 10 5\nc 10 0 10 5\nc 5 0 5 5\n"},
                    CasVue{"marche_droite", Marche, 3, "c 0 0 0 10\nc 0 0 5 0\nc 0 10 5 10\nc 0 5 5 5\nc 5 0 5 10\n"},
                    CasVue{"poche_face", PocheDerriere, 1,
                           "c 0 0 0 15\nc 0 0 15 0\nc 0 15 15 15\nc 15 0 15 15\nh 10 5 10 10\nh 5 10 10 10\nh 5 5 10 "
                           "5\nh 5 5 5 10\n"},
                    CasVue{"poche_dessus", PocheDerriere, 2,
                           "c 0 0 0 15\nc 0 0 15 0\nc 0 15 15 15\nc 15 0 15 15\nh 10 10 10 15\nh 5 10 10 10\nh 5 10 5 "
                           "15\n"},
                    // Seen from behind's side, the right view: the pocket reaches the back
                    // (the view's right edge), so its three walls are hidden lines.
                    CasVue{"poche_droite", PocheDerriere, 3,
                           "c 0 0 0 15\nc 0 0 15 0\nc 0 15 15 15\nc 15 0 15 15\nh 10 10 15 10\nh 10 5 10 10\nh 10 5 15 "
                           "5\n"}),
    [](const testing::TestParamInfo<CasVue>& i) { return std::string(i.param.nom); });

TEST(VueDesBlocs, OuQuIlSoitSurLePlateau)
{
    // Where the solid stands does not move its views (the box of the edges from 0, 0).
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(Texte(VueDesBlocs(Solide(PocheDerriere, {0, 0, 0}), d)),
                  Texte(VueDesBlocs(Solide(PocheDerriere, {9, 5, 0}), d)));
    EXPECT_TRUE(VueDesBlocs(SolideBlocs(), 1).EstVide());
    EXPECT_TRUE(VueDesBlocs(Solide(Marche), 4).EstVide());
}

// ---- the check ----------------------------------------------------------------------

// A known ambiguous pair: ten blocks, a bridge over the floor's middle row; under the
// bridge the block sits at the middle (A) or at the back (B). No view tells them apart.
const Couches PontA{{"##.", "###", "#.#"}, {"#..", ".#.", ".#."}};
const Couches PontB{{"##.", "#.#", "###"}, {"#..", ".#.", ".#."}};

// The part of the table: a stair of three steps with a notch behind, hidden from the
// front.
const Couches Piece{{"####", "####", "##.#"}, {"####", "###.", "...."}, {"##..", "....", "...."}};

struct CasVerification {
    const char* nom;
    Couches eleve;
    Bloc origine;
    Couches piece;
    VerdictConstruction verdict;
    const char* vuesJustes;             // "fdr": front, top, right right ('1') or not ('0')
    int manquants, enTrop, mauvaisType; // over the three views
};

const Bloc Coin{Dessins::MargeBlocs, Dessins::MargeBlocs, 0};

class VerificationTest : public testing::TestWithParam<CasVerification> {};

TEST_P(VerificationTest, VerdictEtVues)
{
    const CasVerification& c = GetParam();
    const ResultatConstruction r = VerifierConstruction(Solide(c.eleve, c.origine), Solide(c.piece));
    EXPECT_EQ(int(r.verdict), int(c.verdict));
    std::string justes;
    int manquants = 0, enTrop = 0, mauvaisType = 0;
    for (int d = 0; d < 3; ++d) {
        justes += r.VueJuste(d) ? '1' : '0';
        manquants += int(r.differences[size_t(d)].manquants.Nombre());
        enTrop += int(r.differences[size_t(d)].enTrop.Nombre());
        mauvaisType += int(r.differences[size_t(d)].mauvaisType.Nombre());
    }
    EXPECT_EQ(justes, c.vuesJustes);
    EXPECT_EQ(manquants, c.manquants);
    EXPECT_EQ(enTrop, c.enTrop);
    EXPECT_EQ(mauvaisType, c.mauvaisType);
    EXPECT_EQ(r.Juste(), c.verdict == VerdictConstruction::Bien || c.verdict == VerdictConstruction::MemesVues);
}

INSTANTIATE_TEST_SUITE_P(
    Construction, VerificationTest,
    testing::Values(
        CasVerification{"la_piece", Piece, Coin, Piece, VerdictConstruction::Bien, "111", 0, 0, 0},
        // Built elsewhere on the plate: the same part.
        CasVerification{"ailleurs_sur_le_plateau", Piece, {0, 7, 0}, Piece, VerdictConstruction::Bien, "111", 0, 0, 0},
        // A block on the top step: the step is longer in the front and top views, and
        // hides a visible line of the front view; from the right, nothing changes.
        CasVerification{"un_bloc_en_plus",
                        {{"####", "####", "##.#"}, {"####", "###.", "...."}, {"###.", "....", "...."}},
                        Coin,
                        Piece,
                        VerdictConstruction::Faux,
                        "001",
                        2,
                        4,
                        1},
        // The notch filled: its hidden lines are missing from the front and right views,
        // its visible ones from the top view; the line of the base's back runs on.
        CasVerification{"encoche_bouchee",
                        {{"####", "####", "####"}, {"####", "###.", "...."}, {"##..", "....", "...."}},
                        Coin,
                        Piece,
                        VerdictConstruction::Faux,
                        "000",
                        5,
                        2,
                        0},
        // A block taken from the top step's end: a hidden line of the front view comes
        // out visible; from the right, the step is still there.
        CasVerification{"un_bloc_en_moins",
                        {{"####", "####", "##.#"}, {"####", "###.", "...."}, {"#...", "....", "...."}},
                        Coin,
                        Piece,
                        VerdictConstruction::Faux,
                        "001",
                        4,
                        2,
                        1},
        CasVerification{"meme_vues_autre_solide", PontB, Coin, PontA, VerdictConstruction::MemesVues, "111", 0, 0, 0},
        CasVerification{"l_autre_sens", PontA, Coin, PontB, VerdictConstruction::MemesVues, "111", 0, 0, 0},
        CasVerification{"vide", {}, Coin, Piece, VerdictConstruction::Vide, "000", 31, 0, 0},
        // Lifted a block off the plate: its views are the part's, but it stands on
        // nothing.
        CasVerification{
            "au_dessus_du_plateau", Piece, {2, 2, 1}, Piece, VerdictConstruction::Flottante, "111", 0, 0, 0}),
    [](const testing::TestParamInfo<CasVerification>& i) { return std::string(i.param.nom); });

TEST(Verification, PhraseDesMemesVues)
{
    EXPECT_STREQ(PhraseMemesVues, "Votre pièce a les mêmes trois vues que celle du dessin, mais ce n'est pas la même : "
                                  "trois vues ne suffisent pas toujours.");
    EXPECT_TRUE(Dessins::MemeSolide(Solide(Piece), Solide(Piece, {0, 0, 0})));
    EXPECT_FALSE(Dessins::MemeSolide(Solide(PontA), Solide(PontB)));
    EXPECT_FALSE(Dessins::MemeSolide(Solide(Piece), Solide(Piece, {2, 2, 1})));
}

// ---- the solid and its log ----------------------------------------------------------

struct CasBoite {
    const char* nom;
    BoiteBlocs boite;
    BoiteBlocs rognee;
};

class RognerTest : public testing::TestWithParam<CasBoite> {};

TEST_P(RognerTest, DansLaZone)
{
    const CasBoite& c = GetParam();
    SolideBlocs s;
    const BoiteBlocs r = s.Rogner(c.boite);
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.z, r.dx, r.dy, r.dz}),
              std::vector<int>({c.rognee.x, c.rognee.y, c.rognee.z, c.rognee.dx, c.rognee.dy, c.rognee.dz}));
    const int n = s.Ajouter(c.boite);
    EXPECT_EQ(n, r.dx * r.dy * r.dz);
    EXPECT_EQ(s.NombreBlocs(), n);
    EXPECT_EQ(s.PeutAnnuler(), n > 0);
}

INSTANTIATE_TEST_SUITE_P(Blocs, RognerTest,
                         testing::Values(CasBoite{"dedans", {1, 2, 0, 3, 2, 1}, {1, 2, 0, 3, 2, 1}},
                                         // Pulled beyond the area's top and right: it stops at the edge.
                                         CasBoite{"au_dela_du_haut", {14, 0, 8, 5, 1, 30}, {14, 0, 8, 2, 1, 2}},
                                         CasBoite{"sous_le_plateau", {0, 0, -3, 1, 1, 4}, {0, 0, 0, 1, 1, 1}},
                                         // Dragged to the left and to the front: the corner block is held.
                                         CasBoite{"vers_la_gauche", {3, 4, 0, -2, -3, 1}, {2, 2, 0, 2, 3, 1}},
                                         CasBoite{"tout_dehors", {-5, 0, 0, 3, 1, 1}, {0, 0, 0, 0, 0, 0}},
                                         CasBoite{"vide", {2, 2, 2, 0, 1, 1}, {0, 0, 0, 0, 0, 0}},
                                         CasBoite{
                                             "immense", {-2000000000, 0, 0, 2000000000, 1, 1}, {0, 0, 0, 0, 0, 0}}),
                         [](const testing::TestParamInfo<CasBoite>& i) { return std::string(i.param.nom); });

TEST(SolideBlocs, AnnulerEtRefaire)
{
    SolideBlocs s;
    EXPECT_EQ(s.nx(), 16);
    EXPECT_EQ(s.ny(), 12);
    EXPECT_EQ(s.nz(), 10);
    EXPECT_FALSE(s.Annuler());
    EXPECT_EQ(s.Ajouter(BoiteBlocs{0, 0, 0, 4, 2, 1}), 8);
    EXPECT_EQ(s.Ajouter(BoiteBlocs{0, 0, 0, 4, 2, 2}), 8); // only the blocks that change
    EXPECT_EQ(s.Ajouter(BoiteBlocs{0, 0, 0, 2, 2, 2}), 0); // nothing: not logged
    EXPECT_EQ(s.Creuser(BoiteBlocs{1, 0, 1, 2, 5, 5}), 4);
    const SolideBlocs avant = s;
    EXPECT_EQ(s.ToutEffacer(), 12);
    EXPECT_TRUE(s.Vide());
    EXPECT_EQ(s.ChangementsEnHistorique(), 4u);
    ASSERT_TRUE(s.Annuler());
    EXPECT_TRUE(s == avant);
    ASSERT_TRUE(s.Annuler());
    EXPECT_EQ(s.NombreBlocs(), 16);
    ASSERT_TRUE(s.Refaire());
    EXPECT_TRUE(s == avant);
    // A change after Annuler drops what Refaire would bring back.
    ASSERT_TRUE(s.Annuler());
    EXPECT_EQ(s.Ajouter(Bloc{9, 9, 0}), 1);
    EXPECT_FALSE(s.PeutRefaire());
    EXPECT_FALSE(s.Refaire());
    EXPECT_EQ(s.NombreBlocs(), 17);
    while (s.Annuler()) {
    }
    EXPECT_TRUE(s.Vide());
    EXPECT_EQ(s.ChangementsEnHistorique(), 3u); // the two changes undone before it are gone
    while (s.Refaire()) {
    }
    EXPECT_EQ(s.NombreBlocs(), 17);
    EXPECT_TRUE(s.Plein(9, 9, 0));
    EXPECT_FALSE(s.Plein(-1, 0, 0));
    EXPECT_FALSE(s.Plein(16, 0, 0));
}

// Thousands of changes: the log holds the blocks each flipped, not copies of the solid,
// and forgets the oldest beyond its budget; every change kept undoes exactly.
TEST(SolideBlocs, MemoirePlate)
{
    SolideBlocs s;
    const size_t cases = s.Cases().size();
    for (int i = 0; i < 20000; ++i) {
        const int x = i % 16, y = (i / 16) % 12, z = (i / 192) % 10;
        if (i % 3 == 2)
            s.Creuser(Bloc{x, y, z});
        else
            s.Ajouter(BoiteBlocs{x, y, z, 2, 1, 1});
    }
    // Copies would be 20000 solids of `cases` cells; small changes are a few blocks.
    EXPECT_LT(s.BlocsEnHistorique(), 20000u * 3);
    EXPECT_LT(s.BlocsEnHistorique() * 2, 20000u * cases / 50);
    for (int i = 0; i < 400; ++i)
        s.ToutEffacer(), s.Ajouter(BoiteBlocs{0, 0, 0, 16, 12, 10});
    EXPECT_LE(s.BlocsEnHistorique(), SolideBlocs::MemoireHistorique);
    EXPECT_GT(s.ChangementsEnHistorique(), 100u);
    // Back through every change kept, then forward again: the same solid.
    const SolideBlocs fin = s;
    size_t n = 0;
    while (s.Annuler())
        ++n;
    EXPECT_EQ(n, s.ChangementsEnHistorique());
    while (s.Refaire()) {
    }
    EXPECT_TRUE(s == fin);
}

TEST(SolideBlocs, ZoneRefusee)
{
    EXPECT_THROW(SolideBlocs(0, 4, 4), std::invalid_argument);
    EXPECT_THROW(SolideBlocs(4, 41, 4), std::invalid_argument);
    SolideBlocs s(40, 40, 40);
    EXPECT_EQ(s.Ajouter(BoiteBlocs{0, 0, 0, 40, 40, 40}), 64000);
    EXPECT_EQ(s.ToutEffacer(), 64000);
    EXPECT_TRUE(s.Annuler());
    EXPECT_TRUE(s.Plein(39, 39, 39));
}

// ---- the parts made of blocks -------------------------------------------------------

Dessins::Catalogue Integre() { return Dessins::LireDossier(ORTHON_SOURCE_DIR "/drawings/catalogue"); }

struct CasEnBlocs {
    const char* nom;
    const char* texte; // the part's solids, in the catalogue's format
    bool enBlocs;
    int blocs;
};

class EnBlocsTest : public testing::TestWithParam<CasEnBlocs> {};

TEST_P(EnBlocsTest, Qualifie)
{
    const CasEnBlocs& c = GetParam();
    Dessins::Catalogue cat;
    Dessins::LireTexte(std::string("enveloppe 60 40 40\nserie 1\npiece 0 essai\n") + c.texte, "essai.txt", cat);
    std::vector<char> cases;
    EXPECT_EQ(Dessins::EnBlocs(cat.series[0][0], cat.enveloppe, cases), c.enBlocs);
    EXPECT_EQ(int(std::count(cases.begin(), cases.end(), 1)), c.blocs);
    if (c.enBlocs) {
        EXPECT_EQ(cases.size(), 12u * 8u * 8u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocs, EnBlocsTest,
    testing::Values(CasEnBlocs{"boite", "+ boite 0 0 0 60 40 10\n", true, 12 * 8 * 2},
                    CasEnBlocs{"boite_creusee", "+ boite 0 0 0 60 40 10\n- boite 10 0 5 10 40 5\n", true, 192 - 16},
                    CasEnBlocs{"prisme_d_equerre", "+ prisme y 0 40 0,0 60,0 60,10 20,10 20,30 0,30\n", true,
                               8 * (12 * 2 + 4 * 4)},
                    CasEnBlocs{"hors_du_pas", "+ boite 0 0 0 60 40 12\n", false, 0},
                    CasEnBlocs{"pente", "+ prisme y 0 40 0,0 60,0 60,10 0,30\n", false, 0},
                    CasEnBlocs{"trou", "+ boite 0 0 0 60 40 20\n- cylindre z 0 20 30,20 5\n", false, 0},
                    CasEnBlocs{"rien_ne_reste", "+ boite 0 0 0 60 40 10\n- boite 0 0 0 60 40 10\n", false, 0}),
    [](const testing::TestParamInfo<CasEnBlocs>& i) { return std::string(i.param.nom); });

// ---- the blocks file ----------------------------------------------------------------

BlocsDeLaPiece Entree(int serie, int piece, int nx, int ny, int nz, std::vector<char> cases)
{
    BlocsDeLaPiece b;
    b.serie = serie;
    b.piece = piece;
    b.enBlocs = !cases.empty();
    b.nx = nx;
    b.ny = ny;
    b.nz = nz;
    b.cases = std::move(cases);
    return b;
}

TEST(FichierBlocs, RelitCeQuIlEcrit)
{
    const std::vector<BlocsDeLaPiece> pieces = {Entree(1, 1, 3, 1, 2, {1, 0, 1, 1, 1, 0}), Entree(1, 2, 0, 0, 0, {}),
                                                Entree(6, 15, 1, 1, 1, {1})};
    const std::string texte = TexteBlocs(pieces);
    EXPECT_NE(texte.find("piece 1 1 blocs 3 1 2 d1\n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("piece 1 2 non\n"), std::string::npos) << texte;
    std::istringstream lu(texte);
    std::vector<BlocsDeLaPiece> relues;
    std::string erreur;
    ASSERT_TRUE(LireBlocs(lu, relues, erreur)) << erreur;
    EXPECT_EQ(relues, pieces);
    EXPECT_EQ(TrouverBlocs(relues, 6, 15)->NombreBlocs(), 1);
    EXPECT_EQ(TrouverBlocs(relues, 6, 14), nullptr);
    // The built-in parts: every one of them, through the file and back.
    const Dessins::Catalogue cat = Integre();
    std::vector<BlocsDeLaPiece> integres;
    for (int s = 0; s < 6; ++s)
        for (int p = 0; p < 15; ++p) {
            std::vector<char> cases;
            const bool en = Dessins::EnBlocs(cat.series[size_t(s)][size_t(p)], cat.enveloppe, cases);
            integres.push_back(en ? Entree(s + 1, p + 1, 12, 8, 8, cases) : Entree(s + 1, p + 1, 0, 0, 0, {}));
        }
    std::istringstream tout(TexteBlocs(integres) + "\r\n# fin\r\n");
    ASSERT_TRUE(LireBlocs(tout, relues, erreur)) << erreur;
    EXPECT_EQ(relues, integres);
}

struct CasFaute {
    const char* nom;
    const char* texte;
    const char* erreur; // the start of the message
};

class FichierBlocsFaute : public testing::TestWithParam<CasFaute> {};

TEST_P(FichierBlocsFaute, LigneNommee)
{
    const CasFaute& c = GetParam();
    std::istringstream texte(c.texte);
    std::vector<BlocsDeLaPiece> pieces = {Entree(1, 1, 1, 1, 1, {1})};
    std::string erreur;
    EXPECT_FALSE(LireBlocs(texte, pieces, erreur));
    EXPECT_EQ(erreur.substr(0, std::string(c.erreur).size()), c.erreur) << erreur;
    EXPECT_EQ(pieces.size(), 1u); // nothing read on a fault
}

INSTANTIATE_TEST_SUITE_P(
    Blocs, FichierBlocsFaute,
    testing::Values(
        CasFaute{"mot_inconnu", "# blocs\nvue 1 1 non\n", "ligne 2 : « piece SERIE PIECE non »"},
        CasFaute{"serie_7", "piece 7 1 non\n", "ligne 1 : « piece SERIE PIECE non »"},
        CasFaute{"piece_0", "piece 1 0 non\n", "ligne 1 : « piece SERIE PIECE non »"},
        CasFaute{"genre_inconnu", "piece 1 1 peut-etre\n", "ligne 1 : « piece SERIE PIECE non »"},
        CasFaute{"deux_fois", "piece 1 1 non\n\npiece 1 1 non\n", "ligne 3 : la pièce 1 de la série 1 est déjà donnée"},
        CasFaute{"non_et_plus", "piece 1 1 non 3\n", "ligne 1 : rien n’est attendu après « non »"},
        CasFaute{"taille_0", "piece 1 1 blocs 0 1 1 1\n", "ligne 1 : « blocs NX NY NZ CASES » attendu"},
        CasFaute{"taille_41", "piece 1 1 blocs 41 1 1 1\n", "ligne 1 : « blocs NX NY NZ CASES » attendu"},
        CasFaute{"sans_cases", "piece 1 1 blocs 2 2 2\n", "ligne 1 : « blocs NX NY NZ CASES » attendu"},
        CasFaute{"trop_de_chiffres", "piece 1 1 blocs 2 2 2 ff0\n", "ligne 1 : 2 chiffres hexadécimaux"},
        CasFaute{"majuscule", "piece 1 1 blocs 2 2 2 fF\n", "ligne 1 : « F » n’est pas un chiffre"},
        CasFaute{"cases_au_dela", "piece 1 1 blocs 3 1 1 f\n", "ligne 1 : le dernier chiffre a des cases au-delà"},
        CasFaute{"sans_bloc", "piece 1 1 blocs 1 1 1 0\n", "ligne 1 : une pièce en blocs sans aucun bloc"},
        CasFaute{"tabulation", "piece 1 1\tnon\n", "ligne 1 : caractère de contrôle"}),
    [](const testing::TestParamInfo<CasFaute>& i) { return std::string(i.param.nom); });

TEST(FichierBlocs, FichierRefuse)
{
    OutilsNoyau::DossierTemporaire d;
    std::vector<BlocsDeLaPiece> pieces;
    std::string erreur;
    const std::string absent = d.Utf8("Élève/blocs.txt");
    EXPECT_FALSE(LireFichierBlocs(absent, pieces, erreur));
    EXPECT_EQ(erreur, absent + " : absent ou n’est pas un fichier ordinaire");
    EXPECT_FALSE(LireFichierBlocs(d.Utf8(""), pieces, erreur)); // a folder
    OutilsNoyau::Ecrire(d.chemin() / "gros.txt", std::string((4u << 20) + 1, '#'));
    EXPECT_FALSE(LireFichierBlocs(d.Utf8("gros.txt"), pieces, erreur));
    EXPECT_EQ(erreur, d.Utf8("gros.txt") + " : trop grand pour un fichier de blocs");
    OutilsNoyau::Ecrire(d.chemin() / "faux.txt", "piece 1 1 non\npiece 2\n");
    EXPECT_FALSE(LireFichierBlocs(d.Utf8("faux.txt"), pieces, erreur));
    EXPECT_EQ(erreur.rfind(d.Utf8("faux.txt") + " : ligne 2 : ", 0), 0u) << erreur;
    OutilsNoyau::Ecrire(d.chemin() / "bon.txt", "piece 1 1 blocs 1 1 1 1\n");
    ASSERT_TRUE(LireFichierBlocs(d.Utf8("bon.txt"), pieces, erreur)) << erreur;
    EXPECT_EQ(pieces.size(), 1u);
    std::error_code ec;
    std::filesystem::create_symlink(d.chemin() / "bon.txt", d.chemin() / "lien.txt", ec);
    if (!ec) {
        EXPECT_FALSE(LireFichierBlocs(d.Utf8("lien.txt"), pieces, erreur));
        EXPECT_EQ(erreur, d.Utf8("lien.txt") + " : absent ou n’est pas un fichier ordinaire");
    }
}

// ---- the engine ---------------------------------------------------------------------

class EcranConstruireFactice : public EcranConstruire {
public:
    std::vector<QuestionConstruire> questions;
    SolideBlocs solide;
    bool peutAnnuler = false, peutRefaire = false;
    std::string bilan, message, memesVues;
    int differences = -1; // the lines marked, over the three views
    const SolideBlocs* solution = nullptr;
    bool construction = false, continuer = false, solButton = false;
    double note = -1;
    int niveau = 0, bips = 0, enregistrements = 0, affichages = 0;
    long long numero = 0;
    std::vector<std::string> avis;

    void AfficherQuestion(const QuestionConstruire& q) override { questions.push_back(q); }
    void AfficherSolide(const SolideBlocs& s, bool a, bool r) override
    {
        solide = s;
        peutAnnuler = a;
        peutRefaire = r;
        ++affichages;
    }
    void AfficherBilan(const std::string& t) override { bilan = t; }
    void AfficherMessage(const std::string& t) override { message = t; }
    void MontrerDifferences(const ResultatConstruction& r) override
    {
        differences = 0;
        for (const Dessin::Differences& d : r.differences)
            differences += d.Nombre();
    }
    void MontrerMemesVues(const std::string& phrase, const SolideBlocs&) override { memesVues = phrase; }
    void MontrerSolution(const SolideBlocs* piece) override { solution = piece; }
    void ActiverConstruction(bool actif) override { construction = actif; }
    void AfficherNote(double n) override { note = n; }
    void AfficherNiveau(int n) override { niveau = n; }
    void AfficherNumero(long long q) override { numero = q; }
    void MontrerContinuer(bool v) override { continuer = v; }
    void MontrerSolButton(bool v) override { solButton = v; }
    void AvisNiveau(const std::string& t) override { avis.push_back(t); }
    void ProposerEnregistrement() override { ++enregistrements; }
    void Bip() override { ++bips; }
};

// Parts made of blocks: series 1 has the bridge A (part 1), series 2 the stair (part
// 3) and the bridge B (part 7); the others none, but series 5 a part not made of blocks.
std::vector<BlocsDeLaPiece> PiecesDuBanc()
{
    auto entree = [](int serie, int piece, const Couches& c) {
        const SolideBlocs s = Solide(c, {0, 0, 0});
        std::vector<char> cases(12 * 8 * 8, 0);
        for (const Bloc& b : s.Blocs())
            cases[size_t((b.z * 8 + b.y) * 12 + b.x)] = 1;
        return Entree(serie, piece, 12, 8, 8, cases);
    };
    return {entree(1, 1, PontA), entree(2, 3, Piece), entree(2, 7, PontB), Entree(5, 1, 0, 0, 0, {})};
}

struct Banc {
    EcranConstruireFactice ecran;
    Outils::SourceScriptee alea;
    Outils::RecepteurFactice recepteur;
    Outils::ChoixDonne choix;
    int parNiveau = 6;
    MoteurConstruire moteur{ecran, alea, PiecesDuBanc(), [this] { return parNiveau; }};
    long long maintenant = 1000;

    Banc()
    {
        moteur.DefinirRecepteur(&recepteur);
        moteur.DefinirChoix(&choix);
        moteur.DefinirHorloge([this] { return maintenant; });
    }
    // Builds `c` on the plate, one box a block, as the window's tools would.
    void Construire(const Couches& c, Bloc origine = Coin)
    {
        moteur.ToutEffacer();
        for (const Bloc& b : Solide(c, origine).Blocs())
            moteur.Ajouter(BoiteBlocs{b.x, b.y, b.z, 1, 1, 1});
    }
};

// A pupil's actions on the first question (the bridge A of level 1), one a letter:
// j the part built and checked, f a wrong solid checked, v the empty plate checked,
// l the part lifted off the plate and checked, m the bridge B checked, s the solution
// asked, c a block added (a change), and what comes of them.
struct CasMoteur {
    const char* nom;
    const char* actions;
    long long points;
    const char* bilan;
    int bips;
    std::vector<Resultat> reponses;
    bool construction, solButton, continuer;
    const char* message;
};

class RegleMoteur : public testing::TestWithParam<CasMoteur> {};

TEST_P(RegleMoteur, PointsEcranEtJournal)
{
    const CasMoteur& c = GetParam();
    Banc b;
    b.choix.pieces = {0};
    b.moteur.PreparerQuestion();
    ASSERT_EQ(b.moteur.Etat().niveau, 1);
    ASSERT_EQ(b.moteur.Etat().piece, 0);
    for (const char* a = c.actions; *a; ++a) {
        b.maintenant += 700;
        switch (*a) {
        case 'j':
            b.Construire(PontA);
            break;
        case 'f':
            b.Construire(PontA), b.moteur.Creuser(BoiteBlocs{Coin.x, Coin.y, 1, 1, 1, 1});
            break;
        case 'v':
            b.moteur.ToutEffacer();
            break;
        case 'l':
            b.Construire(PontA, {Coin.x, Coin.y, 2});
            break;
        case 'm':
            b.Construire(PontB);
            break;
        case 's':
            b.moteur.DemanderSolution();
            continue;
        case 'c':
            b.moteur.Ajouter(BoiteBlocs{0, 0, 0, 1, 1, 1});
            continue;
        }
        b.moteur.Verifier();
    }
    EXPECT_EQ(b.moteur.Etat().points, c.points);
    EXPECT_EQ(b.ecran.bilan, c.bilan);
    EXPECT_EQ(b.ecran.bips, c.bips);
    EXPECT_EQ(b.ecran.construction, c.construction);
    EXPECT_EQ(b.ecran.solButton, c.solButton);
    EXPECT_EQ(b.ecran.continuer, c.continuer);
    EXPECT_EQ(b.ecran.message, c.message);
    std::vector<Resultat> reponses;
    for (const Reponse& r : b.recepteur.reponses) {
        reponses.push_back(r.resultat);
        EXPECT_EQ(r.exercice, Exercice::ConstruireLaPiece);
        EXPECT_EQ(r.niveau, 1);
        EXPECT_EQ(r.serie, 1);
        EXPECT_EQ(r.piece, 0);
        EXPECT_EQ(r.attendue, 0);
        EXPECT_EQ(r.essai, int(reponses.size()));
    }
    EXPECT_EQ(reponses, c.reponses);
    EXPECT_EQ(b.ecran.note, Parcours::Note(c.points, 1));
    // What the solution shows is the part, standing where its envelope stands.
    if (b.ecran.solution) {
        EXPECT_TRUE(*b.ecran.solution == Solide(PontA));
    }
    EXPECT_EQ(b.ecran.memesVues, std::string(c.nom) == "memes_vues" ? PhraseMemesVues : "");
}

const std::vector<Resultat> Rien{};
using R = Resultat;

INSTANTIATE_TEST_SUITE_P(
    Construire, RegleMoteur,
    testing::Values(
        CasMoteur{"juste", "j", 10, "BIEN", 0, {R::Bien}, false, false, true, ""},
        CasMoteur{"faux", "f", -5, "FAUX", 1, {R::Faux}, true, true, true, ""},
        // Checked again without a change: not marked again.
        CasMoteur{"faux_deux_fois", "ff", -10, "FAUX", 2, {R::Faux, R::Faux}, true, true, true, ""},
        CasMoteur{"faux_puis_juste", "fj", 5, "BIEN", 1, {R::Faux, R::Bien}, false, false, true, ""},
        CasMoteur{"juste_puis_rien", "jfj", 10, "BIEN", 0, {R::Bien}, false, false, true, ""},
        CasMoteur{"memes_vues", "m", 10, "BIEN", 0, {R::Bien}, false, false, true, ""},
        CasMoteur{"faux_puis_solution", "fs", -10, "FAUX", 1, {R::Faux, R::Solution}, false, false, true, ""},
        CasMoteur{"solution_une_fois", "fss", -10, "FAUX", 1, {R::Faux, R::Solution}, false, false, true, ""},
        // The solution ends the question: a right solid then is not checked.
        CasMoteur{"solution_puis_juste", "fsj", -10, "FAUX", 1, {R::Faux, R::Solution}, false, false, true, ""},
        CasMoteur{"solution_d_abord", "s", -5, "  ?  ", 0, {R::Solution}, false, false, true, ""},
        CasMoteur{"vide", "v", 0, "  ?  ", 0, Rien, true, true, false, "Construisez la pièce avant de la vérifier."},
        CasMoteur{"flottante", "l", 0, "  ?  ", 0, Rien, true, true, false, "Votre pièce doit reposer sur le plateau."},
        CasMoteur{"flottante_puis_juste", "lj", 10, "BIEN", 0, {R::Bien}, false, false, true, ""}),
    [](const testing::TestParamInfo<CasMoteur>& i) { return std::string(i.param.nom); });

TEST(MoteurConstruire, FauxRevuApresUnChangement)
{
    Banc b;
    b.choix.pieces = {0};
    b.moteur.PreparerQuestion();
    b.Construire(PontA);
    b.moteur.Creuser(BoiteBlocs{Coin.x, Coin.y, 1, 1, 1, 1});
    b.moteur.Verifier();
    b.moteur.Verifier(); // the same solid: nothing
    EXPECT_EQ(b.moteur.Etat().points, -5);
    EXPECT_GT(b.ecran.differences, 0);
    b.moteur.Ajouter(BoiteBlocs{0, 0, 0, 1, 1, 1}); // a change, even one far off
    b.moteur.Verifier();
    EXPECT_EQ(b.moteur.Etat().points, -10);
    EXPECT_EQ(b.recepteur.reponses.size(), 2u);
}

TEST(MoteurConstruire, OutilsDeLaConstruction)
{
    Banc b;
    EXPECT_FALSE(b.moteur.Ajouter(BoiteBlocs{0, 0, 0, 1, 1, 1})); // no question yet
    b.choix.pieces = {0};
    b.moteur.PreparerQuestion();
    ASSERT_EQ(b.ecran.questions.size(), 1u);
    const QuestionConstruire& q = b.ecran.questions[0];
    EXPECT_EQ(q.serie, 1);
    EXPECT_EQ(q.piece, 0);
    EXPECT_TRUE(q.solide == Solide(PontA));
    EXPECT_EQ(Texte(q.vues[1]), Texte(VueDesBlocs(Solide(PontA), 2)));
    EXPECT_EQ(q.cellules.cellules, VuesDe(1, 0).cellules);
    EXPECT_TRUE(b.ecran.solide.Vide());
    EXPECT_FALSE(b.ecran.peutAnnuler);
    EXPECT_TRUE(b.moteur.Ajouter(BoiteBlocs{0, 0, 0, 3, 2, 1}));
    EXPECT_EQ(b.ecran.solide.NombreBlocs(), 6);
    EXPECT_TRUE(b.ecran.peutAnnuler);
    EXPECT_FALSE(b.moteur.Ajouter(BoiteBlocs{0, 0, 0, 1, 1, 1})); // already there: no change
    EXPECT_TRUE(b.moteur.Creuser(BoiteBlocs{0, 0, 0, 1, 2, 1}));
    EXPECT_TRUE(b.moteur.Annuler());
    EXPECT_TRUE(b.ecran.peutRefaire);
    EXPECT_EQ(b.ecran.solide.NombreBlocs(), 6);
    EXPECT_TRUE(b.moteur.Refaire());
    EXPECT_FALSE(b.moteur.Refaire());
    EXPECT_TRUE(b.moteur.ToutEffacer());
    EXPECT_FALSE(b.moteur.ToutEffacer());
    EXPECT_TRUE(b.moteur.Annuler());
    EXPECT_EQ(b.moteur.Solide().NombreBlocs(), 4);
    // Right: the tools take nothing more until the next question, which starts empty.
    b.Construire(PontA);
    b.moteur.Verifier();
    const int affichages = b.ecran.affichages;
    EXPECT_FALSE(b.moteur.Ajouter(BoiteBlocs{0, 0, 0, 1, 1, 1}));
    EXPECT_FALSE(b.moteur.Annuler());
    EXPECT_FALSE(b.moteur.ToutEffacer());
    EXPECT_EQ(b.ecran.affichages, affichages);
    b.moteur.PreparerQuestion();
    EXPECT_TRUE(b.moteur.Solide().Vide());
    EXPECT_FALSE(b.moteur.Annuler());
    EXPECT_TRUE(b.ecran.construction);
    EXPECT_EQ(b.ecran.bilan, "  ?  ");
    EXPECT_EQ(b.ecran.solution, nullptr);
}

// The levels: one a series, those without a part made of blocks passed over, each
// asking its parts once (at most the drill's number of questions), the round of six
// levels ending in the recording of the mark.
TEST(MoteurConstruire, NiveauxEtTirage)
{
    Banc b;
    b.moteur.DefinirChoix(nullptr); // the uniform draw
    EXPECT_EQ(b.moteur.PiecesDuNiveau(1), std::vector<int>({0}));
    EXPECT_EQ(b.moteur.PiecesDuNiveau(2), std::vector<int>({2, 6}));
    EXPECT_TRUE(b.moteur.PiecesDuNiveau(5).empty());
    EXPECT_TRUE(b.moteur.PiecesDuNiveau(0).empty());
    EXPECT_EQ(b.moteur.QuestionsDuNiveau(2), 2);
    EXPECT_FALSE(b.moteur.Vide());
    std::vector<std::pair<int, int>> posees;
    for (int q = 0; q < 7; ++q) {
        b.moteur.PreparerQuestion();
        posees.push_back({b.moteur.Etat().niveau, b.moteur.Etat().piece});
        EXPECT_EQ(b.ecran.numero, q + 1);
        EXPECT_EQ(b.ecran.niveau, b.moteur.Etat().niveau);
    }
    ASSERT_EQ(posees.size(), 7u);
    EXPECT_EQ(posees[0], std::make_pair(1, 0));
    EXPECT_EQ(posees[1].first, 2);
    EXPECT_EQ(posees[2].first, 2);
    EXPECT_NE(posees[1].second, posees[2].second); // no part twice in a level
    EXPECT_EQ(posees[3], std::make_pair(1, 0));    // after level 2, the round starts again
    EXPECT_EQ(b.ecran.avis, std::vector<std::string>({"Vous avez passé le Niveau  1", "Vous avez passé le Niveau  1"}));
    EXPECT_EQ(b.ecran.enregistrements, 2); // after the 3rd question, and after the 7th
    EXPECT_EQ(b.alea.semis, 1);
    EXPECT_EQ(b.moteur.Etat().compteQuestions, 7);
}

// Every part of the built-in catalogue made of blocks, asked by the engine and built
// with its tools a column of blocks at a time, standing anywhere on the plate: BIEN,
// the first time.
TEST(MoteurConstruire, PiecesDuCatalogueIntegre)
{
    const Dessins::Catalogue cat = Integre();
    std::vector<BlocsDeLaPiece> pieces;
    for (int s = 0; s < 6; ++s)
        for (int p = 0; p < 15; ++p) {
            std::vector<char> cases;
            const bool en = Dessins::EnBlocs(cat.series[size_t(s)][size_t(p)], cat.enveloppe, cases);
            pieces.push_back(en ? Entree(s + 1, p + 1, 12, 8, 8, cases) : Entree(s + 1, p + 1, 0, 0, 0, {}));
        }
    EcranConstruireFactice ecran;
    Outils::SourceScriptee alea;
    Outils::ChoixDonne choix;
    MoteurConstruire moteur(ecran, alea, pieces, [] { return 15; });
    moteur.DefinirChoix(&choix);
    int construites = 0;
    for (int niveau = 1; niveau <= 6; ++niveau)
        for (const int p : moteur.PiecesDuNiveau(niveau)) {
            choix.pieces = {p};
            moteur.PreparerQuestion();
            ASSERT_EQ(moteur.Etat().niveau, niveau);
            ASSERT_EQ(moteur.Etat().piece, p);
            const BlocsDeLaPiece& b = *TrouverBlocs(pieces, niveau, p + 1);
            const int dx = construites % 5, dy = construites % 4; // anywhere on the plate
            for (int y = 0; y < b.ny; ++y)
                for (int x = 0; x < b.nx; ++x)
                    for (int z = 0; z < b.nz;) {
                        if (!b.cases[size_t((z * b.ny + y) * b.nx + x)]) {
                            ++z;
                            continue;
                        }
                        int haut = z;
                        while (haut < b.nz && b.cases[size_t((haut * b.ny + y) * b.nx + x)])
                            ++haut;
                        moteur.Ajouter(BoiteBlocs{dx + x, dy + y, z, 1, 1, haut - z});
                        z = haut;
                    }
            moteur.Verifier();
            EXPECT_EQ(ecran.bilan, "BIEN") << "série " << niveau << ", pièce " << p + 1;
            EXPECT_EQ(int(moteur.DernierResultat().verdict), int(VerdictConstruction::Bien));
            ++construites;
        }
    EXPECT_EQ(construites, 15 + 14 + 2 + 12);
    EXPECT_EQ(moteur.Etat().points, 10 * construites);
}

TEST(MoteurConstruire, SansPieceEnBlocs)
{
    EcranConstruireFactice ecran;
    Outils::SourceScriptee alea;
    MoteurConstruire moteur(ecran, alea, {Entree(3, 4, 0, 0, 0, {})}, [] { return 6; });
    EXPECT_TRUE(moteur.Vide());
    moteur.PreparerQuestion();
    EXPECT_TRUE(ecran.questions.empty());
    EXPECT_EQ(moteur.Question(), nullptr);
    moteur.Verifier();
    moteur.DemanderSolution();
    EXPECT_EQ(moteur.Etat().points, 0);
}

TEST(MoteurConstruire, NoteEnregistree)
{
    Banc b;
    b.choix.pieces = {0};
    b.moteur.PreparerQuestion();
    b.Construire(PontA);
    b.maintenant += 700;
    b.moteur.Verifier();
    const ResultatEnregistrement r = b.moteur.SignalerEnregistrement("Zoé");
    EXPECT_TRUE(r.garde);
    ASSERT_EQ(b.recepteur.notes.size(), 1u);
    EXPECT_EQ(b.recepteur.notes[0].exercice, Exercice::ConstruireLaPiece);
    EXPECT_EQ(b.recepteur.notes[0].nom, "Zoé");
    EXPECT_DOUBLE_EQ(b.recepteur.notes[0].noteSur20, 20.0);
    EXPECT_EQ(b.recepteur.reponses.at(0).dureeMs, 700);
}

} // namespace
