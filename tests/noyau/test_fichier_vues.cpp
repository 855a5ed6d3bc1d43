// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The views file that "Dessiner la vue" reads: written and read back as it was, every
// fault told with its line, numbers with a dot whatever the locale, and a file found
// in a folder whose name is not ASCII. The same for the file of the wrong cells that
// the drill reads after "FAUX".
#include "FichierErreurs.h"
#include "FichierVues.h"
#include "OutilsNoyau.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using OutilsNoyau::DossierTemporaire;
namespace fs = std::filesystem;

// French typography as the messages have it, typed plainly here: a narrow no-break
// space inside « » and before a colon.
std::string Typo(std::string texte)
{
    for (const auto& [simple, fine] :
         {std::pair<std::string, std::string>{"« ", "«\u202F"}, {" »", "\u202F»"}, {" :", "\u202F:"}})
        for (size_t i = 0; (i = texte.find(simple, i)) != std::string::npos; i += fine.size())
            texte.replace(i, simple.size(), fine);
    return texte;
}

std::vector<VueExacte> DeuxVues()
{
    VueExacte a;
    a.serie = 2;
    a.piece = 15;
    a.direction = 2;
    a.largeur = 60;
    a.hauteur = 40.25;
    a.trace.vus = {{0, 0, 60, 0}};
    a.trace.caches = {{0, 12.5, 60, 12.5}};
    a.trace.axes = {{30, -3, 30, 43}};
    a.trace.arcsCaches = {Dessins::Arc::Cercle(30, 20, 7.5)};
    VueExacte b;
    b.serie = 6;
    b.piece = 1;
    b.direction = 3;
    b.largeur = 0.001;
    b.hauteur = 1e-7; // rounded to the micrometre: 0
    b.trace.arcsVus = {{10, 10, 5, 0, 1.5707963267948966}};
    return {a, b};
}

std::vector<VueExacte> Lire(const std::string& texte)
{
    std::istringstream flux(texte);
    std::vector<VueExacte> vues;
    std::string erreur;
    EXPECT_TRUE(LireVues(flux, vues, erreur)) << erreur;
    return vues;
}

const std::string TexteDeuxVues = Typo("# Orthon : vues exactes des pièces, en millimètres (x à droite, y en haut)\n"
                                       "vue 2 15 dessus 60.000 40.250\n"
                                       "continu 0.000 0.000 60.000 0.000\n"
                                       "cache 0.000 12.500 60.000 12.500\n"
                                       "axe 30.000 -3.000 30.000 43.000\n"
                                       "cercle cache 30.000 20.000 7.500\n"
                                       "fin\n"
                                       "vue 6 1 droite 0.001 0.000\n"
                                       "arc continu 10.000 10.000 5.000 0.000000 1.570796\n"
                                       "fin\n");

TEST(FichierVues, TexteEcrit) { EXPECT_EQ(TexteVues(DeuxVues()), TexteDeuxVues); }

TEST(FichierVues, RelitCeQuIlEcrit)
{
    const std::vector<VueExacte> vues = Lire(TexteVues(DeuxVues()));
    ASSERT_EQ(vues.size(), 2u);
    EXPECT_EQ(vues[0].serie, 2);
    EXPECT_EQ(vues[0].piece, 15);
    EXPECT_EQ(vues[0].direction, 2);
    EXPECT_EQ(vues[0].largeur, 60);
    EXPECT_EQ(vues[0].hauteur, 40.25);
    EXPECT_EQ(vues[0].trace, DeuxVues()[0].trace); // every line and circle in its type
    EXPECT_TRUE(vues[0].Dessinable());             // all on the grid, the centre line of any length
    ASSERT_EQ(vues[1].trace.arcsVus.size(), 1u);
    EXPECT_EQ(vues[1].trace.arcsVus[0].fin, 1.570796);
    EXPECT_EQ(vues[1].trace.Nombre(), 1);
    EXPECT_FALSE(vues[1].Dessinable()); // an arc: no tool of the board draws it
    // Written again, the same bytes.
    EXPECT_EQ(TexteVues(vues), TexteDeuxVues);
}

TEST(FichierVues, LignesVidesCommentairesEtFinsDeLigneWindows)
{
    const std::vector<VueExacte> vues = Lire("\r\n# a comment\r\n   \r\nvue 1 3 face 10 5\r\n"
                                             "continu 0 0 10 0\r\n  # indented comment\r\nfin\r\n\r\n");
    ASSERT_EQ(vues.size(), 1u);
    EXPECT_EQ(vues[0].direction, 1);
    ASSERT_EQ(vues[0].trace.vus.size(), 1u);
    EXPECT_EQ(vues[0].trace.vus[0].x2, 10);
    EXPECT_TRUE(Lire("").empty());
}

struct CasFaute {
    const char* nom;
    const char* texte;
    const char* erreur;
};

class Fautes : public testing::TestWithParam<CasFaute> {};

TEST_P(Fautes, LigneEtRaison)
{
    const CasFaute& c = GetParam();
    std::istringstream flux(c.texte);
    std::vector<VueExacte> vues = DeuxVues(); // left as they were on a fault
    std::string erreur;
    EXPECT_FALSE(LireVues(flux, vues, erreur));
    EXPECT_EQ(erreur, Typo(c.erreur));
    EXPECT_EQ(vues.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    FichierVues, Fautes,
    testing::Values(
        CasFaute{"serieHorsLimites", "vue 7 1 face 10 10\nfin\n",
                 "ligne 1 : « vue SERIE PIECE face|dessus|droite "
                 "LARGEUR HAUTEUR » attendu"},
        CasFaute{"serieZero", "vue 0 1 face 10 10\nfin\n",
                 "ligne 1 : « vue SERIE PIECE face|dessus|droite LARGEUR HAUTEUR » attendu"},
        CasFaute{"piece16", "# x\nvue 1 16 face 10 10\nfin\n",
                 "ligne 2 : « vue SERIE PIECE face|dessus|droite "
                 "LARGEUR HAUTEUR » attendu"},
        CasFaute{"directionInconnue", "vue 1 1 derriere 10 10\nfin\n",
                 "ligne 1 : « vue SERIE PIECE face|dessus|droite LARGEUR HAUTEUR » attendu"},
        CasFaute{"virguleDecimale", "vue 1 1 face 10,5 10\nfin\n",
                 "ligne 1 : « vue SERIE PIECE face|dessus|droite LARGEUR HAUTEUR » attendu"},
        CasFaute{"largeurNegative", "vue 1 1 face -1 10\nfin\n",
                 "ligne 1 : « vue SERIE PIECE face|dessus|droite LARGEUR HAUTEUR » attendu"},
        CasFaute{"elementAvantLaVue", "continu 0 0 1 1\n",
                 "ligne 1 : « vue SERIE PIECE face|dessus|droite LARGEUR HAUTEUR » attendu"},
        CasFaute{"troisNombres", "vue 1 1 face 10 10\ncontinu 0 0 1\nfin\n",
                 "ligne 2 : « continu » attend quatre nombres"},
        CasFaute{"cinqNombres", "vue 1 1 face 10 10\ncache 0 0 1 1 1\nfin\n",
                 "ligne 2 : « cache » attend quatre nombres"},
        CasFaute{"pasUnNombre", "vue 1 1 face 10 10\naxe 0 0 1 x\nfin\n", "ligne 2 : « axe » attend quatre nombres"},
        CasFaute{"nan", "vue 1 1 face 10 10\ncontinu 0 0 nan 1\nfin\n", "ligne 2 : « continu » attend quatre nombres"},
        CasFaute{"infini", "vue 1 1 face 10 10\ncontinu 0 0 inf 1\nfin\n",
                 "ligne 2 : « continu » attend quatre nombres"},
        CasFaute{"horsDeLaPlanche", "vue 1 1 face 10 10\ncontinu 0 0 1e9 1\nfin\n",
                 "ligne 2 : « continu » attend quatre nombres"},
        CasFaute{"rayonNul", "vue 1 1 face 10 10\ncercle continu 1 1 0\nfin\n",
                 "ligne 2 : « cercle » attend continu ou cache, un centre et un rayon positif"},
        CasFaute{"cercleSansType", "vue 1 1 face 10 10\ncercle 1 1 1\nfin\n",
                 "ligne 2 : « cercle » attend continu ou cache, un centre et un rayon positif"},
        CasFaute{"arcAReculons", "vue 1 1 face 10 10\narc cache 0 0 1 2 1\nfin\n",
                 "ligne 2 : « arc » attend continu ou cache, un centre, un rayon positif et deux angles croissants"},
        CasFaute{"elementInconnu", "vue 1 1 face 10 10\ntriangle 0 0\nfin\n",
                 "ligne 2 : « triangle » n’est pas un élément d’une vue"},
        CasFaute{"finManquanteAvantUneVue", "vue 1 1 face 10 10\n\nvue 1 2 face 10 10\nfin\n",
                 "ligne 3 : « fin » manque avant cette vue"},
        CasFaute{"finManquanteALaFin", "vue 1 1 face 10 10\ncontinu 0 0 1 1\n", "la dernière vue n’a pas de « fin »"},
        CasFaute{"finSuivieDeMots", "vue 1 1 face 10 10\nfin de la vue\n",
                 "ligne 2 : « fin » n’est pas un élément d’une vue"}),
    [](const testing::TestParamInfo<CasFaute>& info) { return std::string(info.param.nom); });

// Under a locale with a decimal comma, as on a French desktop: written with dots, and
// dots read, commas refused.
TEST(FichierVues, NombresAvecUnPointQuelleQueSoitLaLocale)
{
    const OutilsNoyau::LocaleFrancaise francaise;
    EXPECT_EQ(TexteVues(DeuxVues()), TexteDeuxVues);
    const std::vector<VueExacte> vues = Lire("vue 1 1 face 12.5 7.25\ncontinu 0 0 12.5 0\nfin\n");
    ASSERT_EQ(vues.size(), 1u);
    EXPECT_EQ(vues[0].largeur, 12.5);
    EXPECT_EQ(vues[0].hauteur, 7.25);
    std::istringstream virgule("vue 1 1 face 12,5 7\nfin\n");
    std::vector<VueExacte> refusees;
    std::string erreur;
    EXPECT_FALSE(LireVues(virgule, refusees, erreur));
    if (!francaise.c)
        std::cout << "(no French C locale on this machine: the C++ locale only)\n";
}

// ---- from a file -------------------------------------------------------------------

TEST(FichierVues, DansUnDossierAuNomAccentue)
{
    const DossierTemporaire d;
    const fs::path dossier = d.chemin() / fs::u8path("Élève — 3ᵉ B");
    fs::create_directories(dossier);
    OutilsNoyau::Ecrire(dossier / "serie2.txt", TexteDeuxVues);
    std::vector<VueExacte> vues;
    std::string erreur;
    ASSERT_TRUE(LireFichierVues(d.Utf8("Élève — 3ᵉ B/serie2.txt"), vues, erreur)) << erreur;
    ASSERT_EQ(vues.size(), 2u);
    EXPECT_EQ(vues[0].piece, 15);
}

struct CasFichier {
    const char* nom;
    const char* quoi; // what stands at the path
    const char* message;
};

class FichiersRefuses : public testing::TestWithParam<CasFichier> {};

TEST_P(FichiersRefuses, MessageNommantLeFichier)
{
    const CasFichier& c = GetParam();
    const DossierTemporaire d;
    const std::string chemin = d.Utf8("vues/serie1.txt");
    const fs::path p = fs::u8path(chemin);
    const std::string quoi = c.quoi;
    fs::create_directories(p.parent_path());
    if (quoi == "dossier")
        fs::create_directory(p);
    else if (quoi == "lien") {
        OutilsNoyau::Ecrire(d.chemin() / "vraie.txt", TexteDeuxVues);
        std::error_code ec;
        fs::create_symlink(d.chemin() / "vraie.txt", p, ec);
        if (ec)
            GTEST_SKIP() << "no symbolic link on this system: " << ec.message();
    } else if (quoi == "grand")
        OutilsNoyau::Ecrire(p, std::string((4u << 20) + 1, '#'));
    else if (quoi == "faux")
        OutilsNoyau::Ecrire(p, "vue 1 1 face 10 10\nfin\nvue 1 2\n");
    std::vector<VueExacte> vues;
    std::string erreur;
    EXPECT_FALSE(LireFichierVues(chemin, vues, erreur));
    EXPECT_EQ(erreur, chemin + Typo(c.message));
    EXPECT_TRUE(vues.empty());
}

INSTANTIATE_TEST_SUITE_P(
    FichierVues, FichiersRefuses,
    testing::Values(CasFichier{"absent", "rien", " : absent ou n’est pas un fichier ordinaire"},
                    CasFichier{"dossier", "dossier", " : absent ou n’est pas un fichier ordinaire"},
                    CasFichier{"lien", "lien", " : absent ou n’est pas un fichier ordinaire"},
                    CasFichier{"tropGrand", "grand", " : trop grand pour un fichier de vues"},
                    CasFichier{"contenuFaux", "faux",
                               " : ligne 3 : « vue SERIE PIECE face|dessus|droite LARGEUR HAUTEUR » attendu"}),
    [](const testing::TestParamInfo<CasFichier>& info) { return std::string(info.param.nom); });

// ---- the file of the wrong cells ---------------------------------------------------

std::vector<ErreurDeCase> DeuxErreurs()
{
    return {{1, 2, 3, "vue-gauche", "C’est la vue de gauche\u202F: la vue de droite regarde la pièce par la droite."},
            {18, 15, 14, "autre", "Ce n’est pas la vue de droite de cette pièce\u202F: 2 arêtes en trop."}};
}

TEST(FichierErreurs, RelitCeQuIlEcrit)
{
    const std::string texte = TexteErreurs(DeuxErreurs());
    EXPECT_EQ(texte.substr(texte.find("\n1 ") + 1),
              "1 2 3 vue-gauche C’est la vue de gauche\u202F: la vue de droite regarde la pièce par la droite.\n"
              "18 15 14 autre Ce n’est pas la vue de droite de cette pièce\u202F: 2 arêtes en trop.\n");
    std::istringstream flux(texte);
    std::vector<ErreurDeCase> lues;
    std::string erreur;
    ASSERT_TRUE(LireErreurs(flux, lues, erreur)) << erreur;
    ASSERT_EQ(lues.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(lues[i].niveau, DeuxErreurs()[i].niveau);
        EXPECT_EQ(lues[i].piece, DeuxErreurs()[i].piece);
        EXPECT_EQ(lues[i].cellule, DeuxErreurs()[i].cellule);
        EXPECT_EQ(lues[i].code, DeuxErreurs()[i].code);
        EXPECT_EQ(lues[i].phrase, DeuxErreurs()[i].phrase);
    }
    ASSERT_NE(TrouverErreur(lues, 18, 15, 14), nullptr);
    EXPECT_EQ(TrouverErreur(lues, 18, 15, 14)->code, "autre");
    EXPECT_EQ(TrouverErreur(lues, 18, 14, 15), nullptr);
    EXPECT_EQ(TrouverErreur(lues, 1, 2, 4), nullptr);
}

TEST(FichierErreurs, EspacesCommentairesEtFinsDeLigneWindows)
{
    std::istringstream flux("# x\r\n\r\n   \n  # indented\n 4   5 6  miroir   La phrase, ses  espaces.\r\n");
    std::vector<ErreurDeCase> lues;
    std::string erreur;
    ASSERT_TRUE(LireErreurs(flux, lues, erreur)) << erreur;
    ASSERT_EQ(lues.size(), 1u);
    EXPECT_EQ(lues[0].niveau, 4);
    EXPECT_EQ(lues[0].cellule, 6);
    EXPECT_EQ(lues[0].phrase, "La phrase, ses  espaces.");
}

class FautesErreurs : public testing::TestWithParam<CasFaute> {};

TEST_P(FautesErreurs, LigneEtRaison)
{
    const CasFaute& c = GetParam();
    std::istringstream flux(c.texte);
    std::vector<ErreurDeCase> lues = DeuxErreurs(); // left as they were on a fault
    std::string erreur;
    EXPECT_FALSE(LireErreurs(flux, lues, erreur));
    EXPECT_EQ(erreur, Typo(c.erreur));
    EXPECT_EQ(lues.size(), 2u);
}

const char* const Attendu = "« NIVEAU PIECE CASE CODE PHRASE » attendu (niveau 1 à 18, pièce et case 1 à 15)";
const std::string Attendu2 = std::string("ligne 2 : ") + Attendu;
const std::string PhraseTropLongue = "1 1 2 miroir " + std::string(401, 'a') + "\n";
const std::string PasDuTexte = "ligne 1 : la phrase est vide, trop longue ou n’est pas du texte UTF-8";

INSTANTIATE_TEST_SUITE_P(
    FichierErreurs, FautesErreurs,
    testing::Values(CasFaute{"niveauZero", "# x\n0 1 2 miroir Phrase.\n", Attendu2.c_str()},
                    CasFaute{"niveau19", "# x\n19 1 2 miroir Phrase.\n", Attendu2.c_str()},
                    CasFaute{"piece16", "# x\n1 16 2 miroir Phrase.\n", Attendu2.c_str()},
                    CasFaute{"caseZero", "# x\n1 1 0 miroir Phrase.\n", Attendu2.c_str()},
                    CasFaute{"pasUnNombre", "# x\n1 1 2x miroir Phrase.\n", Attendu2.c_str()},
                    CasFaute{"sansPhrase", "# x\n1 1 2 miroir\n", Attendu2.c_str()},
                    CasFaute{"phraseVide", "1 1 2 miroir \n", PasDuTexte.c_str()},
                    CasFaute{"codeEnMajuscules", "1 1 2 Miroir Phrase.\n",
                             "ligne 1 : « Miroir » n’est pas un genre d’erreur (lettres minuscules et tirets)"},
                    CasFaute{"codeTiretAuBout", "1 1 2 miroir- Phrase.\n",
                             "ligne 1 : « miroir- » n’est pas un genre d’erreur (lettres minuscules et tirets)"},
                    CasFaute{"tabulation", "1 1 2 miroir Une\tphrase.\n", PasDuTexte.c_str()},
                    CasFaute{"utf8Coupe", "1 1 2 miroir Une pi\xc3\n", PasDuTexte.c_str()},
                    CasFaute{"latin1",
                             "1 1 2 miroir Une pi\xe8"
                             "ce.\n",
                             PasDuTexte.c_str()},
                    CasFaute{"phraseTropLongue", PhraseTropLongue.c_str(), PasDuTexte.c_str()},
                    CasFaute{"deuxFois", "1 1 2 miroir Une.\n1 1 2 envers Deux.\n",
                             "ligne 2 : la case 2 de la pièce 1 au niveau 1 est déjà donnée"}),
    [](const testing::TestParamInfo<CasFaute>& info) { return std::string(info.param.nom); });

class FichiersErreursRefuses : public testing::TestWithParam<CasFichier> {};

TEST_P(FichiersErreursRefuses, MessageNommantLeFichier)
{
    const CasFichier& c = GetParam();
    const DossierTemporaire d;
    const std::string chemin = d.Utf8("Élève/vues/erreurs.txt");
    const fs::path p = fs::u8path(chemin);
    const std::string quoi = c.quoi;
    fs::create_directories(p.parent_path());
    if (quoi == "dossier")
        fs::create_directory(p);
    else if (quoi == "lien") {
        OutilsNoyau::Ecrire(d.chemin() / "vraie.txt", TexteErreurs(DeuxErreurs()));
        std::error_code ec;
        fs::create_symlink(d.chemin() / "vraie.txt", p, ec);
        if (ec)
            GTEST_SKIP() << "no symbolic link on this system: " << ec.message();
    } else if (quoi == "grand")
        OutilsNoyau::Ecrire(p, std::string((4u << 20) + 1, '#'));
    else if (quoi == "faux")
        OutilsNoyau::Ecrire(p, TexteErreurs(DeuxErreurs()) + "1 2\n");
    std::vector<ErreurDeCase> lues;
    std::string erreur;
    EXPECT_FALSE(LireFichierErreurs(chemin, lues, erreur));
    EXPECT_EQ(erreur, chemin + Typo(c.message));
    EXPECT_TRUE(lues.empty());
}

INSTANTIATE_TEST_SUITE_P(
    FichierErreurs, FichiersErreursRefuses,
    testing::Values(CasFichier{"absent", "rien", " : absent ou n’est pas un fichier ordinaire"},
                    CasFichier{"dossier", "dossier", " : absent ou n’est pas un fichier ordinaire"},
                    CasFichier{"lien", "lien", " : absent ou n’est pas un fichier ordinaire"},
                    CasFichier{"tropGrand", "grand", " : trop grand pour un fichier d’erreurs"},
                    CasFichier{"contenuFaux", "faux",
                               " : ligne 5 : « NIVEAU PIECE CASE CODE PHRASE » attendu (niveau 1 à 18, pièce et case 1 "
                               "à 15)"}),
    [](const testing::TestParamInfo<CasFichier>& info) { return std::string(info.param.nom); });

TEST(FichierErreurs, DansUnDossierAuNomAccentue)
{
    const DossierTemporaire d;
    fs::create_directories(d.chemin() / fs::u8path("Élève — 3ᵉ B"));
    OutilsNoyau::Ecrire(d.chemin() / fs::u8path("Élève — 3ᵉ B/erreurs.txt"), TexteErreurs(DeuxErreurs()));
    std::vector<ErreurDeCase> lues;
    std::string erreur;
    ASSERT_TRUE(LireFichierErreurs(d.Utf8("Élève — 3ᵉ B/erreurs.txt"), lues, erreur)) << erreur;
    EXPECT_EQ(lues.size(), 2u);
}

} // namespace
