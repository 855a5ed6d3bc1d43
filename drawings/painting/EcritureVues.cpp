// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "EcritureVues.h"

#include "Erreurs.h"
#include "FichierEntier.h"

#include <QDir>

#include <stdexcept>

namespace Dessins {

namespace {

VueExacte VueDe(const Trace& trace, int serie, int piece, int direction)
{
    VueExacte vue;
    vue.serie = serie + 1;
    vue.piece = piece + 1;
    vue.direction = direction;
    vue.largeur = trace.largeur;
    vue.hauteur = trace.hauteur;
    vue.trace = trace;
    return vue;
}

} // namespace

std::vector<VueExacte> VuesDeLaSerie(const Calculs& calculs, int serie)
{
    std::vector<VueExacte> vues;
    for (int p = 0; p < Orthon::PiecesParSerie; ++p)
        for (int direction = 1; direction <= Orthon::NombreDirections; ++direction)
            vues.push_back(VueDe(calculs.pieces[serie][p].vues[direction - 1], serie, p, direction));
    return vues;
}

// Each file appears whole: written beside, then renamed over an old copy.
void EcrireVues(const Calculs& calculs, const QString& images)
{
    const QString dossier = QDir(images).filePath("vues");
    if (!QDir().mkpath(dossier))
        throw std::runtime_error(dossier.toStdString() + ": impossible de créer le dossier");
    for (int serie = 0; serie < Orthon::NombreSeries; ++serie) {
        const QString chemin = QDir(dossier).filePath(QString("serie%1.txt").arg(serie + 1));
        const std::string texte = TexteVues(VuesDeLaSerie(calculs, serie));
        QString erreur;
        if (!Fichiers::EcrireEntier(chemin, QByteArray::fromStdString(texte), erreur))
            throw std::runtime_error(erreur.toStdString());
    }
}

void EcrireErreurs(const Calculs& calculs, const QString& images)
{
    const QString dossier = QDir(images).filePath("vues");
    if (!QDir().mkpath(dossier))
        throw std::runtime_error(dossier.toStdString() + ": impossible de créer le dossier");
    const std::string texte = TexteErreurs(ErreursDesNiveaux(calculs));
    QString erreur;
    if (!Fichiers::EcrireEntier(QDir(dossier).filePath("erreurs.txt"), QByteArray::fromStdString(texte), erreur))
        throw std::runtime_error(erreur.toStdString());
}

} // namespace Dessins
