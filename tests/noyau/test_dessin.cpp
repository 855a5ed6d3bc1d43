// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// A pupil's drawing compared with the exact view: what is missing, too many or of the
// wrong type, whatever the order, the pieces and the place the pupil drew it in.
#include "Dessin.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Dessin::Differences;
using Dessins::Trace;
using Dessins::TypeTrait;

// One-letter names keep the tables of cases readable, where a type closes almost every line and
// circle.
constexpr TypeTrait C = TypeTrait::Continu, H = TypeTrait::Cache, A = TypeTrait::Axe;

// The cases are written as a pupil draws, item after item, each with its type, so that
// a case can take one away or replace it by its place; `EnTrace` gives the view's
// model of it.
struct Trait {
    // The cases fill these fields by position, both ends and then the type, so their order can't
    // change without rewriting the tables. A type left out means a continuous line.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    TypeTrait type = C;
};
struct Cercle {
    double cx = 0, cy = 0, r = 0;
    TypeTrait type = C;
};
struct Croquis {
    std::vector<Trait> traits;
    std::vector<Cercle> cercles;
};

// Each item goes to the list of its own type, in the order drawn, and a circle becomes a full arc.
// Pieces are neither joined nor sorted here, so the comparison receives the drawing just as the
// case wrote it. The box, `largeur` and `hauteur`, is left unset.
Trace EnTrace(const Croquis& f)
{
    Trace t;
    for (const Trait& s : f.traits)
        t.Segments(s.type).push_back({s.x1, s.y1, s.x2, s.y2});
    for (const Cercle& c : f.cercles)
        t.Arcs(c.type).push_back(Dessins::Arc::Cercle(c.cx, c.cy, c.r));
    return t;
}

// A front view of a block 20 x 10 with a hidden step and a hole seen end on: its
// outline, a hidden line across, a circle and its two centre lines.
Croquis Vue()
{
    // The cases pick lines by their place in this list: 0 to 3 are the outline, 4 the hidden line,
    // 5 the upright centre line and 6 the level one. A line put in between would make them change
    // the wrong item. The total counts too: 7 lines and 1 circle give the 8 expected when nothing
    // is drawn or nothing was asked.
    return {{{0, 0, 20, 0, C},
             {20, 0, 20, 10, C},
             {20, 10, 0, 10, C},
             {0, 10, 0, 0, C},
             {0, 5, 10, 5, H},
             {15, 2.5, 15, 10, A},
             {12.5, 5, 17.5, 5, A}},
            {{15, 5, 2.5, C}}};
}

// Works on its own copy and shifts both ends of a line but only the centre of a circle; radius and
// type stay as they were.
Croquis Deplacee(Croquis f, double dx, double dy)
{
    for (Trait& t : f.traits)
        t = {t.x1 + dx, t.y1 + dy, t.x2 + dx, t.y2 + dy, t.type};
    for (Cercle& c : f.cercles)
        c = {c.cx + dx, c.cy + dy, c.r, c.type};
    return f;
}

// The three counts are kept apart: a line in the right place with the wrong type counts once in
// `mauvaisType`, while a line moved elsewhere counts twice, once missing and once too many.
struct CasComparaison {
    // Becomes the end of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* nom;
    Croquis attendue, dessinee;
    int manquants, enTrop, mauvaisType;
};

class Comparaison : public testing::TestWithParam<CasComparaison> {};

TEST_P(Comparaison, Differences)
{
    const CasComparaison& c = GetParam();
    // The expected view comes first and the drawing second. Swapped, `traitManquant` would report
    // one line too many instead of one missing.
    const Differences d = Dessin::Comparer(EnTrace(c.attendue), EnTrace(c.dessinee));
    EXPECT_EQ(d.manquants.Nombre(), c.manquants);
    EXPECT_EQ(d.enTrop.Nombre(), c.enTrop);
    EXPECT_EQ(d.mauvaisType.Nombre(), c.mauvaisType);
    EXPECT_EQ(d.Nombre(), c.manquants + c.enTrop + c.mauvaisType);
    EXPECT_EQ(d.Aucune(), d.Nombre() == 0);
}

// The figure is taken by value and returned, so these helpers can be nested: `Avec(Remplace(Vue(),
// ...), ...)` changes one line and then adds another.
Croquis Avec(Croquis f, const Trait& t)
{
    f.traits.push_back(t);
    return f;
}

Croquis AvecCercle(Croquis f, const Cercle& c)
{
    f.cercles.push_back(c);
    return f;
}

// `i` must be the place of an existing line, since erasing at the end of the list is undefined.
// The lines after it move down by one, which matters if another change by place follows.
Croquis Sans(Croquis f, size_t i)
{
    f.traits.erase(f.traits.begin() + long(i));
    return f;
}

// Overwrites in place, so the other lines keep their numbers; `i` isn't checked and must exist.
Croquis Remplace(Croquis f, size_t i, const Trait& t)
{
    f.traits[i] = t;
    return f;
}

// Needs a figure that already has a circle, as `Vue()` does.
Croquis RemplaceCercle(Croquis f, const Cercle& c)
{
    f.cercles[0] = c;
    return f;
}

// Continuous lines are compared by what they cover: 0 to 12.5 and 5 to 20 together still make the
// 0 to 20 edge, but 0 to 10 alone leaves one piece missing. A hidden line or circle under a
// continuous one changes nothing. A centre line is held to its position, not its length: cut to 5
// to 7.5 at x = 15 it is accepted, but moved to x = 12.5 it counts as one missing and one too
// many.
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
                    CasComparaison{"cercleManquant", Vue(), Croquis{Vue().traits, {}}, 1, 0, 0},
                    CasComparaison{"rienDessine", Vue(), Croquis{}, 8, 0, 0},
                    CasComparaison{"rienAttendu", Croquis{}, Vue(), 0, 8, 0}),
    [](const testing::TestParamInfo<CasComparaison>& info) { return std::string(info.param.nom); });

// Differences are told where the pupil drew, with the type that was expected.
TEST(Dessin, DifferencesALaPlaceDuDessin)
{
    // The hidden line from (0, 5) to (10, 5) is drawn continuous, then everything moves by (50,
    // 25). The difference must therefore run from x = 50 to 60 at y = 30, not where the expected
    // view has it.
    const Trace dessinee = EnTrace(Deplacee(Remplace(Vue(), 4, {0, 5, 10, 5, C}), 50, 25));
    const Differences d = Dessin::Comparer(EnTrace(Vue()), dessinee);
    // Stops the test here on failure, because reading `caches[0]` below needs a list that isn't
    // empty.
    ASSERT_EQ(d.mauvaisType.Nombre(), 1);
    ASSERT_EQ(d.mauvaisType.caches.size(), 1u); // the type expected
    const Dessins::Segment& t = d.mauvaisType.caches[0];
    // Taking the smaller and larger end accepts the segment in either direction.
    EXPECT_DOUBLE_EQ(std::min(t.x1, t.x2), 50);
    EXPECT_DOUBLE_EQ(std::max(t.x1, t.x2), 60);
    EXPECT_DOUBLE_EQ(t.y1, 30);
    EXPECT_DOUBLE_EQ(t.y2, 30);
    // The same drawing always gives the same answer.
    EXPECT_EQ(Dessin::Comparer(EnTrace(Vue()), dessinee), d);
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
    // Only the sizes matter, so the lists are filled with default items. Each kind of difference
    // uses a different list, which checks that lines, arcs and centre lines are all counted.
    d.manquants.vus.resize(size_t(c.manquants));
    d.enTrop.arcsVus.resize(size_t(c.enTrop)); // a circle counts as a line
    d.mauvaisType.axes.resize(size_t(c.mauvaisType));
    // The `Dessin::` is needed: inside this test, plain `Resume` names the fixture class.
    EXPECT_EQ(Dessin::Resume(d), c.texte);
}

// Parts come in a fixed order, missing, too many, wrong type, and a part with a zero count is left
// out. Each part takes its plural from its own count. These cases have no names, so GoogleTest
// numbers them by place.
INSTANTIATE_TEST_SUITE_P(
    Dessin, Resume,
    testing::Values(CasResume{0, 0, 0, ""}, CasResume{1, 0, 0, "1 trait manquant"},
                    CasResume{2, 0, 0, "2 traits manquants"}, CasResume{0, 1, 0, "1 trait en trop"},
                    CasResume{0, 3, 0, "3 traits en trop"}, CasResume{0, 0, 1, "1 trait du mauvais type"},
                    CasResume{2, 1, 1, "2 traits manquants, 1 trait en trop, 1 trait du mauvais type"},
                    CasResume{1, 0, 2, "1 trait manquant, 2 traits du mauvais type"}));

struct CasGrille {
    const char* nom;
    Croquis figure;
    bool surLaGrille;
};

class Grille : public testing::TestWithParam<CasGrille> {};

TEST_P(Grille, SurLaGrille) { EXPECT_EQ(Dessins::SurLaGrille(EnTrace(GetParam().figure)), GetParam().surLaGrille); }

// Both ends, the centre and the radius must fall on the grid: 2.5 passes as a radius, 3 does not.
// The tolerance lets 20.0004 through but not 20.1. A centre line is judged by its fixed coordinate
// alone, so x = 15 passes with ends at 1.3 and 9.1, while a slanted one fails even with its ends
// at 0 and 5.
INSTANTIATE_TEST_SUITE_P(Dessin, Grille,
                         testing::Values(CasGrille{"vue", Vue(), true}, CasGrille{"vide", Croquis{}, true},
                                         CasGrille{"boutHorsGrille", Croquis{{{0, 0, 20.1, 0, C}}, {}}, false},
                                         CasGrille{"auMicronPres", Croquis{{{0, 0, 20.0004, 0, C}}, {}}, true},
                                         CasGrille{"centreHorsGrille", Croquis{{}, {{15.2, 5, 2.5, C}}}, false},
                                         CasGrille{"rayonHorsGrille", Croquis{{}, {{15, 5, 3, C}}}, false},
                                         CasGrille{"axeDeLongueurLibre", Croquis{{{15, 1.3, 15, 9.1, A}}, {}}, true},
                                         CasGrille{"axeHorsGrille", Croquis{{{15.3, 1, 15.3, 9, A}}, {}}, false},
                                         CasGrille{"axeOblique", Croquis{{{0, 0, 5, 5, A}}, {}}, false}),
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

// The rectangle passes by itself, as the first case shows, so a refusal comes from the arc added
// here.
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

// An arc is given by centre, radius and two angles in radians. The quarter circle ends at (15, 5)
// and (10, 10), both on the grid; stopped at 0.5 radian, it ends near (14.39, 7.40) and is
// refused.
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

// A view moved: every line, circle and arc by the same, its box kept.
TEST(Vue2D, VueDecalee)
{
    // One item at least goes in each of the five lists, so a list forgotten by the move would show
    // up.
    Trace t = Rectangle20x10();
    t.caches = {{0, 5, 10, 5}};
    t.axes = {{15, 1, 15, 9}};
    t.arcsVus = {{5, 5, 2.5, 0, Pi}};
    t.arcsCaches = {Dessins::Arc::Cercle(15, 5, 2.5)};
    t.largeur = 20;
    t.hauteur = 10;
    const Trace d = Dessins::Decalee(t, 7.5, -2.5);
    // From (20, 0)-(20, 10), adding 7.5 and -2.5. These values are exact in binary, so the sums
    // can be compared without a tolerance.
    EXPECT_EQ(d.vus[1], (Dessins::Segment{27.5, -2.5, 27.5, 7.5}));
    EXPECT_EQ(d.caches[0], (Dessins::Segment{7.5, 2.5, 17.5, 2.5}));
    EXPECT_EQ(d.axes[0], (Dessins::Segment{22.5, -1.5, 22.5, 6.5}));
    // Only the centre moves; the radius and both angles stay.
    EXPECT_EQ(d.arcsVus[0], (Dessins::Arc{12.5, 2.5, 2.5, 0, Pi}));
    EXPECT_EQ(d.arcsCaches[0], Dessins::Arc::Cercle(22.5, 2.5, 2.5));
    EXPECT_EQ(d.Nombre(), t.Nombre());
    EXPECT_EQ(d.largeur, 20);
    // Moving back by the opposite amounts must restore the starting view, which holds exactly only
    // because no sum here is rounded.
    EXPECT_EQ(Dessins::Decalee(d, -7.5, 2.5), t);
}

} // namespace
