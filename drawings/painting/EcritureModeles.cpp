// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "EcritureModeles.h"

#include "FichiersPieces.h"
#include "Modeles3D.h"
#include "Parallele.h"

#include "FichierEntier.h"

#include <QDir>

#include <stdexcept>

namespace Dessins {

void EcrireModeles(const Catalogue& catalogue, const QString& dossier, const Calculs* calculs)
{
    const QDir racine(dossier);
    // Made once, missing parents included, before the parallel works that write into it; a folder
    // already there is a success.
    if (!racine.mkpath(QString::fromLatin1(Niveaux::DossierPieces)))
        throw std::runtime_error(racine.filePath(Niveaux::DossierPieces).toStdString()
                                 + ": impossible de créer le dossier");
    // Every model is in memory before the first file is written, so a part that fails here leaves
    // the old files untouched.
    const std::vector<std::string> modeles = ModelesDuCatalogue(catalogue, calculs);
    // Each file is synced as it is written: side by side, the disk's waits overlap.
    const auto resultats = EnParallele(int(modeles.size()), [&](int i) {
        // Models come series after series: with 15 parts each, i = 17 gives series 2 (counted from
        // 1) and part 2 (counted from 0).
        const QString chemin = racine.filePath(QString::fromStdString(
            Niveaux::FichierPiece3D(i / Orthon::PiecesParSerie + 1, i % Orthon::PiecesParSerie)));
        QString erreur;
        if (!Fichiers::EcrireEntier(chemin, QByteArray::fromStdString(modeles[size_t(i)]), erreur))
            throw std::runtime_error(erreur.toStdString());
        return std::string();
    });
    // The first failure in the catalogue's order is the one thrown; files of other parts may have
    // been written by then.
    for (const auto& r : resultats)
        if (!r.erreur.empty())
            throw std::runtime_error(r.erreur);
}

} // namespace Dessins
