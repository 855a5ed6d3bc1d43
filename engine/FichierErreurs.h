// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// What each wrong cell of each level is, for each part asked, as the drill reads it to
// tell the pupil after "FAUX": `vues/erreurs.txt` beside the sheets, written by the
// generator and the book maker from the parts' exact views (drawings/proof/Erreurs.h).
//
// The format: UTF-8 text, LF line ends (CR LF read too), one wrong cell a line. A line
// that starts with `#` is a comment; empty lines are skipped. Each other line is
//
//   NIVEAU PIECE CASE CODE PHRASE
//
// NIVEAU 1..18; PIECE 1..15, the part asked (its cell on the parts sheet); CASE 1..15,
// the wrong cell of the views sheet; CODE the kind of error, lowercase letters and
// dashes ("vue-gauche", "miroir", "cache-en-continu", "autre-piece", "autre"...; the
// list is at the top of drawings/proof/Erreurs.h); PHRASE, the rest of the line, the
// sentence shown to the pupil (at most 400 bytes, no control character). The words are
// separated by one or more spaces. A (level, part, cell) comes once at most; the right
// cell never comes. The file is written in one order, levels, parts, then cells,
// so that the same book gives the same bytes.
#pragma once

#include <istream>
#include <string>
#include <utility>
#include <vector>

struct ErreurDeCase {
    int niveau = 0;  // 1..18
    int piece = 0;   // 1..15
    int cellule = 0; // 1..15
    std::string code;
    std::string phrase;
};

// Reads a whole file's text; on a fault, false with the line and what is wrong in
// `erreur` ("ligne 12 : ..."), nothing in `erreurs`.
bool LireErreurs(std::istream& texte, std::vector<ErreurDeCase>& erreurs, std::string& erreur);

// The same from a file, which must be a regular file of at most 4 MiB; the message
// names the file.
bool LireFichierErreurs(const std::string& chemin, std::vector<ErreurDeCase>& erreurs, std::string& erreur);

// The file's text for these cells, in their order (the writer's and the tests' form).
std::string TexteErreurs(const std::vector<ErreurDeCase>& erreurs);

// The entry of (niveau, piece, cellule), all counted from 1, or null.
const ErreurDeCase* TrouverErreur(const std::vector<ErreurDeCase>& erreurs, int niveau, int piece, int cellule);

// The kinds of a book's wrong cells as the exercises write them in the journal: the
// file read once, at the first code asked; a file missing or damaged gives no code
// (the drill's window tells the pupil so).
class CodesDesErreurs {
public:
    explicit CodesDesErreurs(std::string chemin = "vues/erreurs.txt") : chemin_(std::move(chemin)) {}
    void DefinirFichier(std::string chemin); // read afresh at the next code asked
    // The kind of (niveau, piece, cellule), all counted from 1; null when none.
    const ErreurDeCase* Trouver(int niveau, int piece, int cellule);
    // Its code; empty when none.
    std::string Code(int niveau, int piece, int cellule);
    // Why the file could not be read; empty when it was read, or not yet.
    const std::string& Raison() const { return raison_; }

private:
    std::string chemin_;
    bool lu_ = false;
    std::vector<ErreurDeCase> erreurs_;
    std::string raison_;
};
