// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// A pupil's drawing compared with the exact view: what is missing, too many or of the
// wrong type, whatever the order, the pieces and the place the pupil drew it in.
#include "Dessin.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Dessin::Cercle;
using Dessin::Differences;
using Dessin::Figure;
using Dessin::Trait;
using Dessin::TypeTrait;

constexpr TypeTrait C = TypeTrait::Continu, H = TypeTrait::Cache, A = TypeTrait::Axe;

// A front view of a block 20 x 10 with a hidden step and a hole seen end on: its
// outline, a hidden line across, a circle and its two centre lines.
Figure Vue()
{
    return {{{0, 0, 20, 0, C},
             {20, 0, 20, 10, C},
             {20, 10, 0, 10, C},
             {0, 10, 0, 0, C},
             {0, 5, 10, 5, H},
             {15, 2.5, 15, 10, A},
             {12.5, 5, 17.5, 5, A}},
            {{15, 5, 2.5, C}}};
}

Figure Deplacee(Figure f, double dx, double dy)
{
    for (Trait& t : f.traits)
        t = {t.x1 + dx, t.y1 + dy, t.x2 + dx, t.y2 + dy, t.type};
    for (Cercle& c : f.cercles)
        c = {c.cx + dx, c.cy + dy, c.r, c.type};
    return f;
}

struct CasComparaison {
    const char* nom;
    Figure attendue, dessinee;
    int manquants, enTrop, mauvaisType;
};

class Comparaison : public testing::TestWithParam<CasComparaison> {};

TEST_P(Comparaison, Differences)
{
    const CasComparaison& c = GetParam();
    const Differences d = Dessin::Comparer(c.attendue, c.dessinee);
    EXPECT_EQ(int(d.manquants.traits.size() + d.manquants.cercles.size()), c.manquants);
    EXPECT_EQ(int(d.enTrop.traits.size() + d.enTrop.cercles.size()), c.enTrop);
    EXPECT_EQ(int(d.mauvaisType.traits.size() + d.mauvaisType.cercles.size()), c.mauvaisType);
    EXPECT_EQ(d.Nombre(), c.manquants + c.enTrop + c.mauvaisType);
    EXPECT_EQ(d.Aucune(), d.Nombre() == 0);
}

Figure Avec(Figure f, const Trait& t)
{
    f.traits.push_back(t);
    return f;
}

Figure AvecCercle(Figure f, const Cercle& c)
{
    f.cercles.push_back(c);
    return f;
}

Figure Sans(Figure f, size_t i)
{
    f.traits.erase(f.traits.begin() + long(i));
    return f;
}

Figure Remplace(Figure f, size_t i, const Trait& t)
{
    f.traits[i] = t;
    return f;
}

Figure RemplaceCercle(Figure f, const Cercle& c)
{
    f.cercles[0] = c;
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Dessin, Comparaison,
    testing::Values(CasComparaison{"identique", Vue(), Vue(), 0, 0, 0},
                    CasComparaison{"ailleursSurLaPlanche", Vue(), Deplacee(Vue(), 47.5, -12.5), 0, 0, 0},
                    CasComparaison{"traitEnDeuxMorceaux", Vue(),
                                   Avec(Remplace(Vue(), 0, {0, 0, 7.5, 0, C}), {7.5, 0, 20, 0, C}), 0, 0, 0},
                    CasComparaison{"traitQuiSeChevauchent", Vue(),
                                   Avec(Remplace(Vue(), 0, {0, 0, 12.5, 0, C}), {5, 0, 20, 0, C}), 0, 0, 0},
                    CasComparaison{"traitDessineDeuxFois", Vue(), Avec(Vue(), {20, 0, 0, 0, C}), 0, 0, 0},
                    CasComparaison{"traitALEnvers", Vue(), Remplace(Vue(), 1, {20, 10, 20, 0, C}), 0, 0, 0},
                    CasComparaison{"cacheSousUnContinu", Vue(), Avec(Vue(), {5, 0, 15, 0, H}), 0, 0, 0},
                    CasComparaison{"cercleDessineDeuxFois", Vue(), AvecCercle(Vue(), {15, 5, 2.5, C}), 0, 0, 0},
                    CasComparaison{"cercleCacheSousLeContinu", Vue(), AvecCercle(Vue(), {15, 5, 2.5, H}), 0, 0, 0},
                    CasComparaison{"axePlusCourt", Vue(), Remplace(Vue(), 5, {15, 5, 15, 7.5, A}), 0, 0, 0},
                    CasComparaison{"traitManquant", Vue(), Sans(Vue(), 2), 1, 0, 0},
                    CasComparaison{"moitieDeTrait", Vue(), Remplace(Vue(), 0, {0, 0, 10, 0, C}), 1, 0, 0},
                    CasComparaison{"traitEnTrop", Vue(), Avec(Vue(), {10, 0, 10, 10, C}), 0, 1, 0},
                    CasComparaison{"cacheDessineContinu", Vue(), Remplace(Vue(), 4, {0, 5, 10, 5, C}), 0, 0, 1},
                    CasComparaison{"continuDessineCache", Vue(), Remplace(Vue(), 2, {20, 10, 0, 10, H}), 0, 0, 1},
                    CasComparaison{"cacheDeplace", Vue(), Remplace(Vue(), 4, {0, 7.5, 10, 7.5, H}), 1, 1, 0},
                    CasComparaison{"axeManquant", Vue(), Sans(Vue(), 6), 1, 0, 0},
                    CasComparaison{"axeDeplace", Vue(), Remplace(Vue(), 5, {12.5, 2.5, 12.5, 10, A}), 1, 1, 0},
                    CasComparaison{"cercleTropGrand", Vue(), RemplaceCercle(Vue(), {15, 5, 5, C}), 1, 1, 0},
                    CasComparaison{"cercleCache", Vue(), RemplaceCercle(Vue(), {15, 5, 2.5, H}), 0, 0, 1},
                    CasComparaison{"cercleManquant", Vue(), Figure{Vue().traits, {}}, 1, 0, 0},
                    CasComparaison{"rienDessine", Vue(), Figure{}, 8, 0, 0},
                    CasComparaison{"rienAttendu", Figure{}, Vue(), 0, 8, 0}),
    [](const testing::TestParamInfo<CasComparaison>& info) { return std::string(info.param.nom); });

// Differences are told where the pupil drew, with the type that was expected.
TEST(Dessin, DifferencesALaPlaceDuDessin)
{
    const Figure dessinee = Deplacee(Remplace(Vue(), 4, {0, 5, 10, 5, C}), 50, 25);
    const Differences d = Dessin::Comparer(Vue(), dessinee);
    ASSERT_EQ(d.mauvaisType.traits.size(), 1u);
    const Trait& t = d.mauvaisType.traits[0];
    EXPECT_EQ(t.type, TypeTrait::Cache);
    EXPECT_DOUBLE_EQ(std::min(t.x1, t.x2), 50);
    EXPECT_DOUBLE_EQ(std::max(t.x1, t.x2), 60);
    EXPECT_DOUBLE_EQ(t.y1, 30);
    EXPECT_DOUBLE_EQ(t.y2, 30);
    // The same drawing always gives the same answer.
    EXPECT_EQ(Dessin::Comparer(Vue(), dessinee), d);
}

struct CasResume {
    int manquants, enTrop, mauvaisType;
    const char* texte;
};

class Resume : public testing::TestWithParam<CasResume> {};

TEST_P(Resume, Texte)
{
    const CasResume& c = GetParam();
    Differences d;
    d.manquants.traits.resize(size_t(c.manquants));
    d.enTrop.cercles.resize(size_t(c.enTrop)); // a circle counts as a line
    d.mauvaisType.traits.resize(size_t(c.mauvaisType));
    EXPECT_EQ(Dessin::Resume(d), c.texte);
}

INSTANTIATE_TEST_SUITE_P(
    Dessin, Resume,
    testing::Values(CasResume{0, 0, 0, ""}, CasResume{1, 0, 0, "1 trait manquant"},
                    CasResume{2, 0, 0, "2 traits manquants"}, CasResume{0, 1, 0, "1 trait en trop"},
                    CasResume{0, 3, 0, "3 traits en trop"}, CasResume{0, 0, 1, "1 trait du mauvais type"},
                    CasResume{2, 1, 1, "2 traits manquants, 1 trait en trop, 1 trait du mauvais type"},
                    CasResume{1, 0, 2, "1 trait manquant, 2 traits du mauvais type"}));

struct CasGrille {
    const char* nom;
    Figure figure;
    bool surLaGrille;
};

class Grille : public testing::TestWithParam<CasGrille> {};

TEST_P(Grille, SurLaGrille) { EXPECT_EQ(Dessin::SurLaGrille(GetParam().figure), GetParam().surLaGrille); }

INSTANTIATE_TEST_SUITE_P(Dessin, Grille,
                         testing::Values(CasGrille{"vue", Vue(), true}, CasGrille{"vide", Figure{}, true},
                                         CasGrille{"boutHorsGrille", Figure{{{0, 0, 20.1, 0, C}}, {}}, false},
                                         CasGrille{"auMicronPres", Figure{{{0, 0, 20.0004, 0, C}}, {}}, true},
                                         CasGrille{"centreHorsGrille", Figure{{}, {{15.2, 5, 2.5, C}}}, false},
                                         CasGrille{"rayonHorsGrille", Figure{{}, {{15, 5, 3, C}}}, false},
                                         CasGrille{"axeDeLongueurLibre", Figure{{{15, 1.3, 15, 9.1, A}}, {}}, true},
                                         CasGrille{"axeHorsGrille", Figure{{{15.3, 1, 15.3, 9, A}}, {}}, false},
                                         CasGrille{"axeOblique", Figure{{{0, 0, 5, 5, A}}, {}}, false}),
                         [](const testing::TestParamInfo<CasGrille>& info) { return std::string(info.param.nom); });

// The same rule on a view's lines gathered by type, as the sheets' views are, arcs
// included: an arc's centre, radius and both ends on the grid.
constexpr double Pi = 3.14159265358979323846;

Dessins::Trace Rectangle20x10()
{
    Dessins::Trace t;
    t.vus = {{0, 0, 20, 0}, {20, 0, 20, 10}, {20, 10, 0, 10}, {0, 10, 0, 0}};
    return t;
}

Dessins::Trace AvecArc(const Dessins::Arc& arc)
{
    Dessins::Trace t = Rectangle20x10();
    t.arcsCaches.push_back(arc);
    return t;
}

Dessins::Trace AvecAxe(const Dessins::Segment& axe)
{
    Dessins::Trace t = Rectangle20x10();
    t.axes.push_back(axe);
    return t;
}

struct CasGrilleDUneVue {
    const char* nom;
    Dessins::Trace trace;
    bool surLaGrille;
};

class GrilleDUneVue : public testing::TestWithParam<CasGrilleDUneVue> {};

TEST_P(GrilleDUneVue, SurLaGrille) { EXPECT_EQ(Dessins::SurLaGrille(GetParam().trace), GetParam().surLaGrille); }

INSTANTIATE_TEST_SUITE_P(Vue2D, GrilleDUneVue,
                         testing::Values(CasGrilleDUneVue{"rectangle", Rectangle20x10(), true},
                                         CasGrilleDUneVue{"cercleEntier", AvecArc({10, 5, 2.5, 0, 2 * Pi}), true},
                                         CasGrilleDUneVue{"quartDeCercle", AvecArc({10, 5, 5, 0, Pi / 2}), true},
                                         CasGrilleDUneVue{"arcQuiFinitHorsGrille", AvecArc({10, 5, 5, 0, 0.5}), false},
                                         CasGrilleDUneVue{"arcDeRayonHorsGrille", AvecArc({10, 5, 3, 0, Pi}), false},
                                         CasGrilleDUneVue{"axeVertical", AvecAxe({10, -3, 10, 13}), true},
                                         CasGrilleDUneVue{"axeOblique", AvecAxe({0, 0, 5, 5}), false},
                                         CasGrilleDUneVue{"axeHorizontalHorsGrille", AvecAxe({-3, 6, 23, 6}), false}),
                         [](const testing::TestParamInfo<CasGrilleDUneVue>& info) {
                             return std::string(info.param.nom);
                         });

// A view as typed items and back: its lines visible, hidden then centre lines, its
// whole circles as circles and its other arcs beside them, each with its type; back to
// the lines by type, nothing lost.
TEST(Vue2D, FigureEtTraceDUneMemeVue)
{
    Dessins::Trace t = Rectangle20x10();
    t.caches = {{0, 5, 10, 5}};
    t.axes = {{15, 1, 15, 9}};
    t.arcsVus = {{5, 5, 2.5, 0, Pi}};
    t.arcsCaches = {{15, 5, 2.5, 0, 2 * Pi}};
    std::vector<Dessins::ArcPartiel> arcs;
    const Figure f = Dessins::FigureDe(t, arcs);
    ASSERT_EQ(f.traits.size(), 6u);
    EXPECT_EQ(f.traits[0], (Trait{0, 0, 20, 0, C}));
    EXPECT_EQ(f.traits[4], (Trait{0, 5, 10, 5, H}));
    EXPECT_EQ(f.traits[5], (Trait{15, 1, 15, 9, A}));
    ASSERT_EQ(f.cercles.size(), 1u);
    EXPECT_EQ(f.cercles[0], (Cercle{15, 5, 2.5, H}));
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].type, C);
    EXPECT_EQ(arcs[0].fin, Pi);
    EXPECT_EQ(Dessins::TraceDe(f, arcs), t);
    EXPECT_TRUE(Dessin::SurLaGrille(f));
    EXPECT_FALSE(Dessins::SurLaGrille(Dessins::TraceDe(f, {{5, 5, 2.5, 0, 1, C}})));
}

} // namespace
