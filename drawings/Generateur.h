// The generator's whole run: read the catalogue, draw every part, prove the sheets
// answerable, then write the 18 sheets (and the same at twice the resolution in
// "2x/") and the teachers' contact sheets.
#pragma once

#include <QString>

#include <ostream>

namespace Dessins {

struct Dossiers {
    QString catalogue;   // the "*.txt" files of the catalogue
    QString images;      // the 18 BMP files; "2x/" beneath it
    QString planches;    // contact sheets, one PNG per series; empty for none
};

// 0 when everything is written; otherwise the reason is on `erreurs` and nothing is
// written: 1 for an unreadable catalogue or a file that cannot be written, 2 when the
// proof fails.
int Generer(const Dossiers& dossiers, std::ostream& erreurs);

} // namespace Dessins
