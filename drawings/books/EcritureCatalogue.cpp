// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "EcritureCatalogue.h"

#include "FichierEntier.h"

#include <QDir>

#include <sstream>
#include <stdexcept>

namespace Dessins {

namespace {

// Turns a catalogue into text, one file per series. EcrireCatalogue makes the folder, then asks
// TexteSerie for each series' text, which lists the parts in index order and then the decoys, each
// solid going through EcrireSolide. A text is built whole in memory before its file is written,
// and a failed write throws at once, so the files of earlier series stay in place.
const char* NomAxe(Axe axe) { return axe == Axe::X ? "x" : axe == Axe::Y ? "y" : "z"; }

void EcrireSolide(std::ostream& o, const Solide& s)
{
    o << (s.ajoute ? "+ " : "- ");
    switch (s.forme) {
    case Forme::Boite:
        o << "boite " << s.boite[0] << ' ' << s.boite[1] << ' ' << s.boite[2] << "  " << s.boite[3] << ' ' << s.boite[4]
          << ' ' << s.boite[5];
        break;
    case Forme::Prisme:
        o << "prisme " << NomAxe(s.axe) << ' ' << s.debut << ' ' << s.fin << ' ';
        for (const auto& [u, v] : s.contour)
            o << ' ' << u << ',' << v;
        break;
    case Forme::Cylindre:
        o << "cylindre " << NomAxe(s.axe) << ' ' << s.debut << ' ' << s.fin << "  " << s.centre.first << ','
          << s.centre.second << ' ' << s.rayon;
        break;
    }
    o << '\n';
}

// A name stays on its line and out of the comments, its words one space apart, as
// the reader gives them back.
std::string Nom(const std::string& nom)
{
    // Without a '#', find gives npos and substr keeps the whole name. "Bloc  en L # essai" comes
    // out as "Bloc en L".
    std::istringstream mots(nom.substr(0, nom.find('#')));
    std::string propre;
    for (std::string mot; mots >> mot;)
        propre += (propre.empty() ? "" : " ") + mot;
    return propre;
}

void EcrireSolides(std::ostream& o, const Piece& piece)
{
    for (const Solide& s : piece.solides)
        EcrireSolide(o, s);
    // The blank line closes the list even when the part has no solid.
    o << '\n';
}

} // namespace

// `serie` counts from 1 and must stay within 1..6: it indexes the series array, less one, with no
// check.
std::string TexteSerie(const Catalogue& catalogue, int serie, const std::string& titre)
{
    std::ostringstream o;
    o << "# Orthon : " << titre << ", série " << serie << ".\n";
    o << "# X vers la droite de l'élève, Y en s'éloignant, Z vers le haut ; cotes en mm.\n\n";
    if (serie == 1) {
        const auto& e = catalogue.enveloppe;
        o << "enveloppe " << e[0] << ' ' << e[1] << ' ' << e[2] << "\n\n";
    }
    o << "serie " << serie << "\n\n";
    for (int p = 0; p < Orthon::PiecesParSerie; ++p) {
        const Piece& piece = catalogue.series[size_t(serie - 1)][size_t(p)];
        o << "piece " << p << (piece.nom.empty() ? "" : " " + Nom(piece.nom)) << '\n';
        EcrireSolides(o, piece);
    }
    for (const Leurre& leurre : catalogue.leurres) {
        // Three levels to a series, by integer division: levels 1 to 3 give 1, and level 7 gives 6
        // / 3 + 1 = 3.
        if ((leurre.niveau - 1) / 3 + 1 != serie)
            continue;
        o << "leurre " << leurre.niveau << ' ' << leurre.cellule
          << (leurre.piece.nom.empty() ? "" : " " + Nom(leurre.piece.nom)) << '\n';
        EcrireSolides(o, leurre.piece);
    }
    return o.str();
}

void EcrireCatalogue(const Catalogue& catalogue, const QString& dossier, const std::string& titre)
{
    // mkpath also succeeds when the folder already exists, so a second run writes into the same
    // place.
    if (!QDir().mkpath(dossier))
        throw std::runtime_error(dossier.toStdString() + " : impossible de créer le dossier");
    for (int serie = 1; serie <= Orthon::NombreSeries; ++serie) {
        QString erreur;
        if (!Fichiers::EcrireEntier(QDir(dossier).filePath("serie" + QString::number(serie) + ".txt"),
                                    QByteArray::fromStdString(TexteSerie(catalogue, serie, titre)), erreur))
            throw std::runtime_error(erreur.toStdString());
    }
}

} // namespace Dessins
