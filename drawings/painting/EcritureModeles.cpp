#include "EcritureModeles.h"

#include "FichiersPieces.h"
#include "Modeles3D.h"

#include <QDir>
#include <QSaveFile>

#include <stdexcept>

namespace Dessins {

void EcrireModeles(const Catalogue& catalogue, const QString& dossier)
{
    const QDir racine(dossier);
    if (!racine.mkpath(QString::fromLatin1(Niveaux::DossierPieces)))
        throw std::runtime_error(racine.filePath(Niveaux::DossierPieces).toStdString()
                                 + ": impossible de créer le dossier");
    const std::vector<std::string> modeles = ModelesDuCatalogue(catalogue);
    for (int i = 0; i < int(modeles.size()); ++i) {
        const QString chemin = racine.filePath(QString::fromStdString(Niveaux::FichierPiece3D(i / 15 + 1, i % 15)));
        QSaveFile f(chemin);
        const QByteArray octets = QByteArray::fromStdString(modeles[size_t(i)]);
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size() || !f.commit())
            throw std::runtime_error(chemin.toStdString() + ": impossible d'écrire ce fichier");
    }
}

} // namespace Dessins
