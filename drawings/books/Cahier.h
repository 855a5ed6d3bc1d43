// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// A book: from its number, a new catalogue of 90 parts drawn from the grammar of each
// series, with the shared cells built by construction and the decoys made as a
// pupil's errors, every part drawn and the whole proved as the built-in sheets are.
// A candidate that fails (out of the grammar's bounds, not drawable, a twin whose
// shared view differs, a repeated drawing or perspective, any fault of the proof, a
// level with fewer than VoisinsMinimum questions that have a typical error among
// their candidates) is replaced by the next draw of its series' source: the book
// stays reproducible.
#pragma once

#include "Catalogue.h"
#include "Preuve.h"

#include <QString>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Dessins {

constexpr std::uint32_t DernierCahier = 2147483647u;

// Where a book's time goes, in seconds of the maker's clock: a step done in worker
// processes counts as long as the maker waits for it. For the benchmarks.
struct Etapes {
    // The making's steps, each the seconds of the six series summed: the series are
    // made side by side, each waiting for its own parts.
    double tirer = 0;    // the candidates drawn from the grammar and checked against its bounds
    double calculer = 0; // their solids built, their views and perspectives' edges drawn (workers)
    double prouver = 0;  // the series' checks, the proof, the count of typical errors
    double finir = 0;    // the kept parts' perspective faces and 3-D models (workers)
    double feuilles = 0; // the sheets and contact sheets painted and written (workers)
    double modeles = 0;  // the 3-D models meshed and written (workers)
    double fichiers = 0; // the views files, the catalogue, the marker, the book put in place
    int tours = 0;       // rounds of drawing, computing and proving, of the longest series
    int calculs = 0;     // parts and decoys computed over those rounds
};

struct Cahier {
    std::uint32_t numero = 0;
    Catalogue catalogue;
    Calculs calculs;
    std::vector<std::string> refus; // every candidate replaced, and why, in drawing order
    Etapes etapes;                  // the making's steps (tirer, calculer, prouver)
};

// Throws std::runtime_error when the book cannot be made (it has not happened; the
// message names the number so that it can be reported).
Cahier FaireCahier(std::uint32_t numero);

// When the parts' perspective faces and 3-D models are made: once the book is proved,
// for the parts kept, from the solids their workers keep (what FaireCahier does), or
// for each part drawn, in its round (what it falls back to when a kept part cannot be
// finished: that part must be refused in its round). Both make the same book.
enum class Finition { AuBout, Aussitot };
Cahier FaireCahier(std::uint32_t numero, Finition finition);

// Where a part answers for another on a level: part `piece` is made from part
// `source` by a change along the level's line of sight only.
struct Jumeau {
    int niveau, piece, source;
    Axe axe;
};
std::vector<Jumeau> JumeauxDeLaSerie(int serie); // serie 0..5

// Where a part is a neighbour of another: part `piece` is made from part `base` (in a
// mirror, turned over, a feature moved), so that on every level of the series each
// one's view is a typical error of the other's. The parts pair off in order, a twin
// or a twin's source being a base for a later part, never a neighbour; at most one
// part of a series is left alone.
struct Voisine {
    int piece, base;
};
std::vector<Voisine> VoisinesDeLaSerie(int serie); // serie 0..5

// Lines per view (see CompterLignes), averaged over the 45 views of a series,
// visible and hidden; their sum is the series' index of difficulty, which rises from
// series 1 to series 6.
struct Difficulte {
    double vues = 0, cachees = 0;
    double Indice() const { return vues + cachees; }
};
using Difficultes = std::array<Difficulte, Orthon::NombreSeries>;
Difficultes MesurerDifficulte(const Calculs& calculs);

// The figures as a small text file (a row a series: its number, visible and hidden
// lines per view), and read back: false when the file is missing or not whole. The
// build writes the built-in catalogue's once, so that a book is shown beside them
// without drawing the built-in parts again.
void EcrireDifficulte(const Difficultes& difficultes, std::ostream& sortie);
bool LireDifficulte(const QString& chemin, Difficultes& difficultes);

// The table orthon-cahier prints after a book: a row a series, the book's figures,
// and the built-in catalogue's beside them when given.
std::string TableDifficulte(std::uint32_t numero, const Difficultes& livre, const Difficultes* origine);

// For each level, how many of its 15 questions have a pupil's typical error of the
// expected view among the candidates (see QuestionsAvecVoisin), as orthon-cahier
// prints it after the table above.
std::string TableVoisins(const Calculs& calculs);

// Writes the 24 sheets, their 2x copies, the contact sheets in "planches/" and the
// catalogue in "catalogue/" into `dossier` ("." and a trailing slash as usual), made
// whole in a folder beside it first. Last comes the marker ".orthon-cahier": "cahier N",
// then a line a file written, its SHA-256 digest, two blanks and its name, as sha256sum
// writes them. Only a missing or empty folder, one that holds such a marker, or a book
// of an earlier version (no marker, nothing but a book's files) is filled: any other is
// refused and nothing in it is touched. In a book's folder, only
// the files its marker lists are replaced; anything else stays. What a maker killed
// half-way left beside the book goes at the next run. False, with the reason on
// `erreurs`, when the book is not in place.
// `etapes`, when given, receives the writing's steps (feuilles, modeles, fichiers).
bool EcrireCahier(const Catalogue& catalogue, const Calculs& calculs, std::uint32_t numero, const QString& dossier,
                  std::ostream& erreurs, Etapes* etapes = nullptr);

// Whether EcrireCahier would fill `dossier` as it is now: told before the book is made,
// so that a refused folder is not told only after the book's work (minutes under the
// sanitizers); EcrireCahier checks it again. Nothing is written. False, with the same
// reason on `erreurs`.
bool DossierPourCahier(const QString& dossier, std::ostream& erreurs);

} // namespace Dessins
