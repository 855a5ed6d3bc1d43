#include "Generateur.h"

#include "Catalogue.h"
#include "Peinture.h"
#include "Preuve.h"
#include "TablesNiveaux.h"

#include <QDir>

#include <stdexcept>

namespace Dessins {

namespace {

QString Chemin(const QString& dossier, const std::string& nom)
{
    return QDir(dossier).filePath(QString::fromStdString(nom));
}

void CreerDossier(const QString& dossier)
{
    if (!QDir().mkpath(dossier))
        throw std::runtime_error(dossier.toStdString() + ": impossible de créer le dossier");
}

void EcrireFeuilles(const Calculs& calculs, const QString& dossier, int facteur)
{
    CreerDossier(dossier);
    for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau)
        EcrireBmp(PeindreFeuilleVues(CellulesDuNiveau(calculs, niveau), facteur),
                  Chemin(dossier, Niveaux::FichierVues(niveau)));
    for (int serie = 0; serie < 6; ++serie) {
        CellulesModeles pieces;
        for (int p = 0; p < 15; ++p) pieces[p] = &calculs.pieces[serie][p].perspective;
        EcrireBmp(PeindreFeuilleModeles(pieces, facteur), Chemin(dossier, Niveaux::FichierModeles(3 * serie + 1)));
    }
}

void EcrirePlanches(const Calculs& calculs, const QString& dossier)
{
    CreerDossier(dossier);
    for (int serie = 0; serie < 6; ++serie) {
        std::array<const PieceCalculee*, 15> pieces;
        for (int p = 0; p < 15; ++p) pieces[p] = &calculs.pieces[serie][p];
        const QString chemin = Chemin(dossier, "planche" + std::to_string(serie + 1) + ".png");
        if (!PeindrePlancheContact(pieces).save(chemin, "PNG"))
            throw std::runtime_error(chemin.toStdString() + ": écriture impossible");
    }
}

} // namespace

int Generer(const Dossiers& dossiers, std::ostream& erreurs)
{
    Calculs calculs;
    try {
        calculs = Calculer(LireDossier(dossiers.catalogue.toStdString()));
    } catch (const ErreurCatalogue& e) {
        erreurs << "catalogue refusé : " << e.what() << "\n";
        return 1;
    }
    const std::vector<Defaut> defauts = Prouver(calculs);
    if (!defauts.empty()) {
        for (const Defaut& d : defauts)
            erreurs << d.message << "\n";
        erreurs << defauts.size() << " défaut(s) : les feuilles ne sont pas écrites\n";
        return 2;
    }
    try {
        EcrireFeuilles(calculs, dossiers.images, 1);
        EcrireFeuilles(calculs, QDir(dossiers.images).filePath("2x"), 2);
        if (!dossiers.planches.isEmpty())
            EcrirePlanches(calculs, dossiers.planches);
    } catch (const std::runtime_error& e) {
        erreurs << e.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace Dessins
