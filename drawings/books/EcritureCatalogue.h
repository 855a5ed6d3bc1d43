// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Writing a catalogue in its own text format, one file per series, so that a teacher
// can read a book's parts, change them and draw the sheets again with the generator.
// Reading the files back gives the same catalogue.
#pragma once

#include "Catalogue.h"

#include <QString>

#include <string>

namespace Dessins {

// The text of series `serie` (1..6): its parts, then the decoys of its levels; the
// envelope goes in series 1. `titre` heads the file as a comment.
std::string TexteSerie(const Catalogue& catalogue, int serie, const std::string& titre);

// Writes "serie1.txt" .. "serie6.txt" into `dossier` (created if needed); throws
// std::runtime_error naming the file it cannot write.
void EcrireCatalogue(const Catalogue& catalogue, const QString& dossier, const std::string& titre);

} // namespace Dessins
