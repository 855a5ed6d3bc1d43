// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Generateur.h"

#include "Cahier.h"
#include "Catalogue.h"
#include "EcritureFeuilles.h"
#include "EcritureModeles.h"
#include "EcritureVues.h"
#include "FichierEntier.h"
#include "Peinture.h"
#include "Preuve.h"
#include "TablesNiveaux.h"

#include <QDir>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Dessins {

namespace {

// Runs the generation as a chain in which each stage needs the one before: the catalogue is
// loaded, its parts are calculated, the proof is made on those results, and the writers then share
// the same calculation. The icons take a shorter path that calculates a single part and skips the
// proof. Helpers and writers signal failure by throwing std::runtime_error, which the entry points
// turn into a message and an exit status.
void EcrireFichierDifficulte(const Difficultes& difficultes, const QString& chemin)
{
    std::ostringstream texte;
    EcrireDifficulte(difficultes, texte);
    QString erreur;
    if (!Fichiers::EcrireEntier(chemin, QByteArray::fromStdString(texte.str()), erreur))
        throw std::runtime_error(erreur.toStdString());
}

std::string Colonne(const std::string& texte, size_t largeur)
{
    // The test comes before the subtraction because size_t would wrap round for a text longer than
    // the column; such a text is kept whole, without padding. "3 et 11" is 7 bytes, so a width of
    // 9 adds 2 spaces.
    return texte + std::string(largeur > texte.size() ? largeur - texte.size() : 0, ' ');
}

} // namespace

void EcrireTableEcarts(const Calculs& calculs, std::ostream& sortie)
{
    // One scale, taken from the envelope, converts the millimetres of every row to pixels.
    const double echelle = EchelleVues(calculs.enveloppe);
    sortie << "plus petit écart entre deux cases de chaque feuille de vues ; plus petite marge à l'écran (le plus long"
              " trait qu'une case montre et l'autre non) ; questions (sur 15) qui ont une erreur typique parmi les"
              " cases\n"
           << "niveau  feuille     cases    écart (mm)  écart (px)  cases    marge (mm)  marge (px)  voisins\n";
    for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau) {
        const PlusProches p = PlusProchesDuNiveau(calculs, niveau);
        const PlusProches m = MoinsDistinctesDuNiveau(calculs, niveau);
        char mesure[64], marge[64];
        // An infinite gap has no length to print, so the word "type" fills both columns at the
        // widths used for numbers, which keeps the rest of the row aligned.
        if (std::isinf(p.ecart))
            std::snprintf(mesure, sizeof mesure, "%-11s %-11s", "type", "type");
        else
            std::snprintf(mesure, sizeof mesure, "%-11.1f %-11.1f", p.ecart, p.ecart * echelle);
        std::snprintf(marge, sizeof marge, "%-11.1f %-11.1f", m.ecart, m.ecart * echelle);
        sortie << Colonne(std::to_string(niveau), 8) << Colonne(Niveaux::FichierVues(niveau), 12)
               << Colonne(std::to_string(p.a) + " et " + std::to_string(p.b), 9) << mesure << " "
               << Colonne(std::to_string(m.a) + " et " + std::to_string(m.b), 9) << marge << " "
               << QuestionsAvecVoisin(calculs, niveau) << "\n";
    }
}

int EcrireIcones(const QString& catalogue, const QString& dossier, const std::vector<int>& tailles,
                 std::ostream& erreurs)
{
    try {
        const Catalogue lu = LireDossier(catalogue.toStdString());
        const Enveloppe enveloppe{lu.enveloppe[0], lu.enveloppe[1], lu.enveloppe[2]};
        // Indices start at 0: this is the sixth part of series 1, and the only one calculated
        // here.
        const PieceCalculee piece = CalculerPiece(lu.series[0][5]);
        for (int taille : tailles) {
            // arg() replaces both %1 markers at once: 48 gives "48x48/apps".
            const QString sous = QStringLiteral("%1x%1/apps").arg(taille);
            const QString fichier = QDir(dossier).filePath(sous + "/orthon.png");
            const QImage icone = PeindreIcone(piece, enveloppe, taille);
            QString erreur;
            // The folder must exist before the file is opened. When mkpath fails, the write is not
            // tried and `erreur` stays empty, hence the general message built from the file name
            // below. Icons of earlier sizes stay on disk.
            if (!QDir(dossier).mkpath(sous)
                || !Fichiers::EcrireEntier(
                    fichier, [&](QIODevice* d) { return icone.save(d, "PNG"); }, erreur)) {
                erreurs << (erreur.isEmpty() ? fichier + QStringLiteral("\u202F: écriture impossible") : erreur)
                               .toStdString()
                        << "\n";
                return 1;
            }
        }
    } catch (const std::runtime_error& e) {
        erreurs << "catalogue refusé\u202F: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int Generer(const Dossiers& dossiers, std::ostream& erreurs, std::ostream* rapport)
{
    Calculs calculs;
    Catalogue catalogue;
    try {
        catalogue = LireDossier(dossiers.catalogue.toStdString());
        calculs = Calculer(catalogue);
    } catch (const ErreurCatalogue& e) {
        erreurs << "catalogue refusé\u202F: " << e.what() << "\n";
        return 1;
    }
    // Written before the proof, so the gaps can be read even for a catalogue that the proof then
    // rejects.
    if (rapport)
        EcrireTableEcarts(calculs, *rapport);
    const std::vector<Defaut> defauts = Prouver(calculs);
    if (!defauts.empty()) {
        // Every defect is listed before giving up, so that one run shows all there is to correct
        // in the catalogue.
        for (const Defaut& d : defauts)
            erreurs << d.message << "\n";
        erreurs << defauts.size() << " défaut(s)\u202F: les feuilles ne sont pas écrites\n";
        return 2;
    }
    try {
        // The first writer to throw skips those after it.
        EcrireImages(calculs, dossiers.images, dossiers.planches);
        EcrireVues(calculs, dossiers.images);
        EcrireErreurs(calculs, dossiers.images);
        EcrireBlocs(catalogue, calculs, dossiers.images);
        EcrireModeles(catalogue, dossiers.images, &calculs);
        // An empty path also saves measuring the difficulty.
        if (!dossiers.difficulte.isEmpty())
            EcrireFichierDifficulte(MesurerDifficulte(calculs), dossiers.difficulte);
    } catch (const std::runtime_error& e) {
        erreurs << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace Dessins
