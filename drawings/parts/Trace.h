// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// What the drawings do with a view's lines (the model, `Trace`, is in Vue2D.h): the
// visible and hidden lines and circular arcs, and the centre lines of its holes,
// bosses and rounded ends, in millimetres, image right = +x, image up = +y.
//
// `Normaliser` gives the canonical form that both the painting and the proof use:
// collinear pieces merged into maximal segments, arcs of one circle merged, hidden
// pieces that lie under visible ones removed, centre lines where they fall on an edge
// removed (an edge is drawn before a centre line), the drawing moved so that the
// bounding box of its edges starts at (0, 0), values rounded to a micrometre and
// sorted. Two views are the same drawing exactly when their normalised traces are
// equal; a centre line is part of the drawing.
#pragma once

#include "Vue2D.h"

#include <utility>
#include <vector>

namespace Dessins {

Trace Normaliser(const Trace& brut);

// The same view with every edge visible, hidden ones included; and without its hidden
// edges: the two typical readings of hidden lines, for the proof and the wrong cells' names.
Trace ToutVu(const Trace& t);
Trace SansCachees(const Trace& t);

// The lines a pupil reads in a view, visible and hidden: pieces that run on into one
// another without a corner are one line (a circle, whatever its arcs, or a curve that
// came sampled into short segments), and pieces that meet at a corner are as many
// lines; centre lines are not counted.
struct Lignes {
    int vues = 0, cachees = 0;
};
Lignes CompterLignes(const Trace& trace);

// A point of a drawing's plane (x, y), in millimetres or device units: the one
// point type of the drawings.
using Point = std::pair<double, double>;

// Line types laid by length. A line is a polyline (in any unit: millimetres or
// device units); a sampled curve is one polyline, so its dashes run on across the
// samples as they do along a straight line.
using Polyligne = std::vector<Point>;

// The segments and arcs of one line type as polylines: pieces that meet end to end
// without a corner (less than 20 degrees of turn) joined into one, arcs sampled every
// `pas` at most.
std::vector<Polyligne> Chainer(const std::vector<Segment>& segments, const std::vector<Arc>& arcs, double pas);
std::vector<Polyligne> Joindre(const std::vector<Polyligne>& morceaux);

double Longueur(const Polyligne& ligne);

// The dashes of a hidden line: about `tiret` on and `blanc` off, stretched so that the
// line begins and ends with a whole dash; however short, a line has two dashes and a
// gap, the dashes shortened first (down to the gap's length), then both.
std::vector<Polyligne> Tirets(const Polyligne& ligne, double tiret, double blanc);

// The same with a gap of an open line kept clear of the `croisements` (stretches of
// its length where other lines cross it or pass by, see Croisements and Abords: a gap
// is clear when its middle lies off them), so that the line shows a gap of its own:
// when every gap falls on one, the dashes move along the line together, by the least
// that clears a gap, the first dash longer and the last shorter or the other way,
// each kept two thirds of a gap long at least; a line with no room for that keeps
// its dashes, as a closed one does.
std::vector<Polyligne> Tirets(const Polyligne& ligne, double tiret, double blanc,
                              const std::vector<std::pair<double, double>>& croisements);

// The one placement of a hidden piece's dashes, which the sheets, the proof and the
// 3-D window share: the dashes of a line `longueur` long (closed or open) as stretches
// of its length, laid as Tirets lays them, a gap kept clear of the stretches
// `couverts`; `blancPropre` tells whether one gap's middle lies off them.
std::vector<std::pair<double, double>> PlacerTirets(double longueur, bool fermee, double tiret, double blanc,
                                                    const std::vector<std::pair<double, double>>& couverts,
                                                    bool& blancPropre);

// How near another line must pass to the middle of a gap of that placement to fill
// it: half the gap, one and a half thin widths (`fin`) at most. The stretches where
// other lines pass (Abords) are taken that far.
double PresDUnBlanc(double longueur, bool fermee, double tiret, double blanc, double fin);

// Where along a line the obstacles cross it, as stretches of its length: each covers
// `demiLargeur` on either side of itself (further along a slanting crossing), and one
// that runs along it (parallel) closer than `leLong` covers it beside itself.
std::vector<std::pair<double, double>> Croisements(const Polyligne& ligne, const std::vector<Polyligne>& obstacles,
                                                   double demiLargeur, double leLong = 0);

// The stretches of a line's length that lie within `pres` of an obstacle, whatever
// the angle: where a gap would be filled by a line that crosses or passes there.
std::vector<std::pair<double, double>> Abords(const Polyligne& ligne, const std::vector<Polyligne>& obstacles,
                                              double pres);

// The pieces of a line left between the lines that cross it, or run along it closer
// than `leLong` (see Croisements); pieces no longer than `demiLargeur` are dropped. A
// hidden line is dashed piece by piece, so that each piece reads dashed between the
// visible lines that cut it.
std::vector<Polyligne> CouperAuxCroisements(const Polyligne& ligne, const std::vector<Polyligne>& obstacles,
                                            double demiLargeur, double leLong = 0);

// A chain line (long dash, gap, short dash, gap, ... long dash), long dashes of about
// `long_` but never shorter than `longMin`, centred on the line; the middle of a line
// with an odd number of long dashes is a long dash. A line too short for two long
// dashes is drawn continuous.
std::vector<Polyligne> TraitsMixtes(const Polyligne& ligne, double long_, double longMin, double court, double blanc);

// A line at 45 degrees crosses every row of pixels at the same place: according to
// where, a visible line comes out 3 pixels a row or 2, 1.4 times thinner than a level
// line, and a thin one 1 or 2, a staircase that reads as a thick line. Moved by less
// than half a pixel so that it runs through pixel centres, it keeps the 3 (a thin
// line keeps 1, as a drawn diagonal has). Any other line comes back as it is.
Polyligne SurLesCentres(Polyligne ligne);
std::vector<Polyligne> SurLesCentres(const std::vector<Polyligne>& lignes);

// The hidden lines as painted, in the device units of the lines given (visible lines
// `trait` wide): moved onto the pixel centres when they run at 45 degrees, each piece
// left between the visible lines that cross them or that they run along within a
// pixel (in a perspective, where they would be lost in the visible one), and its
// dashes, a gap of them clear of the other lines, the centre lines `axes` among
// them (no other line within half a gap, one and a half thin widths at most, of its
// middle).
struct LigneCachee {
    Polyligne ligne;
    std::vector<Polyligne> tirets;
    bool blancPropre = true; // a gap of its own, clear of the other lines
    double echelle = 1;      // the share of the sheets' pattern its dashes have; 0: left out
};
std::vector<LigneCachee> DecouperCachees(const std::vector<Polyligne>& cachees, const std::vector<Polyligne>& vues,
                                         double trait, const std::vector<Polyligne>& axes = {});

// The same for a perspective, whose hidden pieces are often short: a piece whose gaps
// at the sheets' pattern are all filled by other lines, or too short to read (under
// 1.5 thin widths), is dashed with the pattern scaled down, by tenths as far as half
// (dashes of 6 thin widths, gaps of 1.5), until one gap of at least 1.5 thin widths is
// clear; a piece with no such gap even so has no dashes (`echelle` 0): it is left out
// of the perspective, whose views show it.
std::vector<LigneCachee> DecouperCacheesEnPerspective(const std::vector<Polyligne>& cachees,
                                                      const std::vector<Polyligne>& vues, double trait,
                                                      const std::vector<Polyligne>& axes = {});

// The centre lines as painted (visible lines `trait` wide): each on the pixel
// centres, in its long and short dashes.
std::vector<Polyligne> MixtesDesAxes(const std::vector<Polyligne>& axes, double trait);

} // namespace Dessins
