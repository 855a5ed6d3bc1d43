/*
 * Reads the catalogue into one set of calculations, proves it, and only then paints and writes the
 * picture files, the models and an optional difficulty file. Generer drives the run and turns
 * failures into return codes, while the helpers above it throw runtime errors that it catches. The
 * painting works read the same calculations side by side and write to different paths. The gap
 * table can also be produced without any drawing.
 */
#include "Generateur.h"

#include "Cahier.h"
#include "Catalogue.h"
#include "Modeles3D.h"
#include "Parallele.h"
#include "Peinture.h"
#include "Preuve.h"
#include "TablesNiveaux.h"

#include <QDir>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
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
    // mkpath also succeeds when the folder already exists, so a second run into the same place
    // goes through.
    if (!QDir().mkpath(dossier))
        throw std::runtime_error(dossier.toStdString() + ": impossible de créer le dossier");
}

void EcrireFichierDifficulte(const Difficultes& difficultes, const QString& chemin)
{
    std::ostringstream texte;
    EcrireDifficulte(difficultes, texte);
    QSaveFile f(chemin);
    const QByteArray octets = QByteArray::fromStdString(texte.str());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open or short write leaves an earlier file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size() || !f.commit())
        throw std::runtime_error(chemin.toStdString() + ": impossible d'écrire ce fichier");
}

// The 48 sheets and 6 contact sheets, each painted and written by a work of its own,
// side by side.
void EcrireTout(const Calculs& calculs, const QString& images, const QString& planches)
{
    const QString double_ = QDir(images).filePath("2x");
    CreerDossier(images);
    CreerDossier(double_);
    if (!planches.isEmpty())
        CreerDossier(planches);
    // Both scales come from the envelope of all the calculations, so every sheet of a kind is
    // drawn to one scale, whatever its level or series.
    const double echelleVues = EchelleVues(calculs.enveloppe);
    const double echelleModeles = EchellePerspectives(calculs.enveloppe);
    std::vector<std::function<void()>> travaux;
    for (int facteur : {1, 2}) {
        const QString dossier = facteur == 1 ? images : double_;
        // Loop values are captured by copy because the works run after the loops have moved on;
        // `calculs` is captured by reference and must outlive them.
        for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau)
            travaux.push_back([&calculs, dossier, facteur, niveau, echelleVues] {
                EcrireBmp(PeindreFeuilleVues(CellulesDuNiveau(calculs, niveau), echelleVues, facteur),
                          Chemin(dossier, Niveaux::FichierVues(niveau)));
            });
        for (int serie = 0; serie < 6; ++serie)
            travaux.push_back([&calculs, dossier, facteur, serie, echelleModeles] {
                CellulesModeles pieces;
                for (int p = 0; p < 15; ++p)
                    pieces[p] = &calculs.pieces[serie][p].perspective;
                // Series 0 to 5 take the names of levels 1, 4, 7, 10, 13 and 16.
                EcrireBmp(PeindreFeuilleModeles(pieces, echelleModeles, facteur),
                          Chemin(dossier, Niveaux::FichierModeles(3 * serie + 1)));
            });
    }
    for (int serie = 0; serie < 6 && !planches.isEmpty(); ++serie)
        travaux.push_back([&calculs, planches, serie] {
            std::array<const PieceCalculee*, 15> pieces;
            for (int p = 0; p < 15; ++p)
                pieces[p] = &calculs.pieces[serie][p];
            const QString chemin = Chemin(planches, "planche" + std::to_string(serie + 1) + ".png");
            // A resolution of its own (96 dpi): Qt's default depends on the screen or
            // the lack of one, and would change the file's bytes with the machine.
            QImage planche = PeindrePlancheContact(pieces, calculs.enveloppe);
            planche.setDotsPerMeterX(3780);
            planche.setDotsPerMeterY(3780);
            if (!planche.save(chemin, "PNG"))
                throw std::runtime_error(chemin.toStdString() + ": écriture impossible");
        });
    // A work's product is its file, so it returns an empty string; the first error found in the
    // results, in list order, is then thrown.
    const auto resultats = EnParallele(int(travaux.size()), [&](int i) {
        travaux[size_t(i)]();
        return std::string();
    });
    for (const auto& r : resultats)
        if (!r.erreur.empty())
            throw std::runtime_error(r.erreur);
}

std::string Colonne(const std::string& texte, size_t largeur)
{
    // The sizes are unsigned, so the comparison keeps a long text from wrapping to a huge count.
    // "12" in 8 gets six spaces; a longer text stays whole.
    return texte + std::string(largeur > texte.size() ? largeur - texte.size() : 0, ' ');
}

} // namespace

void EcrireImages(const Calculs& calculs, const QString& images, const QString& planches)
{
    EcrireTout(calculs, images, planches);
}

void EcrireTableEcarts(const Calculs& calculs, std::ostream& sortie)
{
    const double echelle = EchelleVues(calculs.enveloppe);
    sortie << "plus petit écart entre deux cases de chaque feuille de vues\n"
           << "niveau  feuille     cases    écart (mm)  écart (px)\n";
    for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau) {
        const PlusProches p = PlusProchesDuNiveau(calculs, niveau);
        char mesure[64];
        // An infinite gap has no measure to print, so both columns say "type". Otherwise the pixel
        // figure is the gap times the scale at ordinary resolution, without the doubling of "2x".
        if (std::isinf(p.ecart))
            std::snprintf(mesure, sizeof mesure, "%-11s %s", "type", "type");
        else
            std::snprintf(mesure, sizeof mesure, "%-11.1f %.1f", p.ecart, p.ecart * echelle);
        sortie << Colonne(std::to_string(niveau), 8) << Colonne(Niveaux::FichierVues(niveau), 12)
               << Colonne(std::to_string(p.a) + " et " + std::to_string(p.b), 9) << mesure << "\n";
    }
}

int Generer(const Dossiers& dossiers, std::ostream& erreurs, std::ostream* rapport)
{
    Calculs calculs;
    Catalogue catalogue;
    try {
        catalogue = LireDossier(dossiers.catalogue.toStdString());
        calculs = Calculer(catalogue);
    } catch (const ErreurCatalogue& e) {
        erreurs << "catalogue refusé : " << e.what() << "\n";
        return 1;
    }
    // Written before the proof, so the table is there to consult even when the sheets are refused.
    if (rapport)
        EcrireTableEcarts(calculs, *rapport);
    const std::vector<Defaut> defauts = Prouver(calculs);
    // Every defect is listed before giving up, and no folder has been created yet at this point.
    if (!defauts.empty()) {
        for (const Defaut& d : defauts)
            erreurs << d.message << "\n";
        erreurs << defauts.size() << " défaut(s) : les feuilles ne sont pas écrites\n";
        return 2;
    }
    try {
        // The images come first because this call creates the folder that EcrireModeles is then
        // given.
        EcrireImages(calculs, dossiers.images, dossiers.planches);
        EcrireModeles(catalogue, dossiers.images);
        if (!dossiers.difficulte.isEmpty())
            EcrireFichierDifficulte(MesurerDifficulte(calculs), dossiers.difficulte);
    } catch (const std::runtime_error& e) {
        erreurs << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace Dessins
