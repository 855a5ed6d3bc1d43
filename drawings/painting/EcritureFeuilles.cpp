// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "EcritureFeuilles.h"

#include "Parallele.h"
#include "Peinture.h"
#include "TablesNiveaux.h"

#include "FichierEntier.h"

#include <QBuffer>
#include <QDir>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Dessins {

namespace {

QString Chemin(const QString& dossier, const std::string& nom)
{
    return QDir(dossier).filePath(QString::fromStdString(nom));
}

void CreerDossier(const QString& dossier)
{
    if (!QDir().mkpath(dossier))
        throw std::runtime_error(dossier.toStdString() + "\u202F: impossible de créer le dossier");
}

} // namespace

// The 48 sheets and 6 contact sheets, each painted and written by a work of its own,
// side by side.
void EcrireImages(const Calculs& calculs, const QString& images, const QString& planches)
{
    const QString double_ = QDir(images).filePath("2x");
    CreerDossier(images);
    CreerDossier(double_);
    if (!planches.isEmpty())
        CreerDossier(planches);
    const double echelleVues = EchelleVues(calculs.enveloppe);
    const double echelleModeles = EchellePerspectives(calculs.enveloppe);
    std::vector<std::function<void()>> travaux;
    for (int facteur : {1, 2}) {
        const QString dossier = facteur == 1 ? images : double_;
        for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau)
            travaux.push_back([&calculs, dossier, facteur, niveau, echelleVues] {
                EcrireBmp(PeindreFeuilleVues(CellulesDuNiveau(calculs, niveau), echelleVues, facteur),
                          Chemin(dossier, Niveaux::FichierVues(niveau)));
            });
        for (int serie = 0; serie < Orthon::NombreSeries; ++serie)
            travaux.push_back([&calculs, dossier, facteur, serie, echelleModeles] {
                CellulesModeles pieces;
                for (int p = 0; p < Orthon::PiecesParSerie; ++p)
                    pieces[p] = &calculs.pieces[serie][p].perspective;
                EcrireBmp(PeindreFeuilleModeles(pieces, echelleModeles, facteur),
                          Chemin(dossier, Niveaux::FichierModeles(3 * serie + 1)));
            });
    }
    for (int serie = 0; serie < Orthon::NombreSeries && !planches.isEmpty(); ++serie)
        travaux.push_back([&calculs, planches, serie] {
            std::array<const PieceCalculee*, Orthon::PiecesParSerie> pieces;
            for (int p = 0; p < Orthon::PiecesParSerie; ++p)
                pieces[p] = &calculs.pieces[serie][p];
            const QString chemin = Chemin(planches, "planche" + std::to_string(serie + 1) + ".png");
            // Its three colours as an 8-bit indexed PNG, a third of the RGB data to
            // code. A resolution of its own (96 dpi): Qt's default depends on the
            // screen or the lack of one, and would change the file's bytes with the machine.
            QImage planche = EnCouleursIndexees(PeindrePlancheContact(pieces, calculs.enveloppe));
            planche.setDotsPerMeterX(3780);
            planche.setDotsPerMeterY(3780);
            QByteArray png;
            QBuffer tampon(&png);
            QString erreur;
            if (!tampon.open(QIODevice::WriteOnly) || !planche.save(&tampon, "PNG"))
                throw std::runtime_error(chemin.toStdString() + "\u202F: la planche ne peut pas être codée en PNG");
            if (!Fichiers::EcrireEntier(chemin, png, erreur))
                throw std::runtime_error(erreur.toStdString());
        });
    // The longest works first (the contact sheets, then the sheets at twice the
    // resolution), so that no core is left with a long one at the end; a failure is
    // reported as the first in the order above.
    const int n = int(travaux.size()), feuilles = 2 * (Niveaux::NombreNiveaux + Orthon::NombreSeries);
    std::vector<int> ordre;
    for (int i = n - 1; i >= feuilles; --i)
        ordre.push_back(i);
    for (int i = feuilles / 2; i < feuilles; ++i)
        ordre.push_back(i);
    for (int i = 0; i < feuilles / 2; ++i)
        ordre.push_back(i);
    const auto resultats = EnParallele(n, [&](int i) {
        travaux[size_t(ordre[size_t(i)])]();
        return std::string();
    });
    std::vector<std::string> erreurs(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        erreurs[size_t(ordre[size_t(i)])] = resultats[size_t(i)].erreur;
    for (const std::string& erreur : erreurs)
        if (!erreur.empty())
            throw std::runtime_error(erreur);
}

} // namespace Dessins
