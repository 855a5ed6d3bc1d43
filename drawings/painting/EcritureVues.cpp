// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "EcritureVues.h"

#include "Erreurs.h"
#include "FichierEntier.h"
#include "Voxels.h"
#include "VuesBlocs.h"

#include <QDir>

#include <stdexcept>

namespace Dessins {

namespace {

// Turns the calculated views into text files under `images`/vues: the exact views of each series,
// the typical errors and the parts expressible as blocks. VueDe converts a calculated trace to the
// form that is written, while TraceDe goes the other way, so that a drawing made from blocks can
// be compared with the calculated one. Each writer creates the folder itself, so they can be
// called in any order, and each throws std::runtime_error on failure.
constexpr double DeuxPi = 6.28318530717958647692;

Dessin::Trait TraitDe(const Segment& s, Dessin::TypeTrait type) { return {s.x1, s.y1, s.x2, s.y2, type}; }

void AjouterArcs(const std::vector<Arc>& arcs, Dessin::TypeTrait type, VueExacte& vue)
{
    for (const Arc& a : arcs) {
        // A full turn is stored as a circle, without angles; anything shorter stays an arc. The
        // tolerance lets a rounded sweep count as full: 6.2831 is below two pi but above the limit
        // of about 6.283085, whereas 6.28 remains an arc.
        if (a.fin - a.debut >= DeuxPi - 1e-4) // angles rounded with the rest
            vue.figure.cercles.push_back({a.cx, a.cy, a.r, type});
        else
            vue.arcs.push_back({a.cx, a.cy, a.r, a.debut, a.fin, type});
    }
}

// `serie` and `piece` count from 0 and are stored counting from 1; `direction` already counts from
// 1 and is stored as it is.
VueExacte VueDe(const Trace& trace, int serie, int piece, int direction)
{
    using Dessin::TypeTrait;
    VueExacte vue;
    vue.serie = serie + 1;
    vue.piece = piece + 1;
    vue.direction = direction;
    vue.largeur = trace.largeur;
    vue.hauteur = trace.hauteur;
    // Straight lines go in by kind, visible, hidden, then axes, so their order in the figure
    // follows that of the trace.
    for (const Segment& s : trace.vus)
        vue.figure.traits.push_back(TraitDe(s, TypeTrait::Continu));
    for (const Segment& s : trace.caches)
        vue.figure.traits.push_back(TraitDe(s, TypeTrait::Cache));
    for (const Segment& s : trace.axes)
        vue.figure.traits.push_back(TraitDe(s, TypeTrait::Axe));
    AjouterArcs(trace.arcsVus, TypeTrait::Continu, vue);
    AjouterArcs(trace.arcsCaches, TypeTrait::Cache, vue);
    return vue;
}

// A view drawn from blocks as the sheets hold a view.
Trace TraceDe(const Dessin::Figure& figure)
{
    Trace t;
    // Any line that is not continuous is filed as hidden, and no axes are filled in.
    for (const Dessin::Trait& s : figure.traits)
        (s.type == Dessin::TypeTrait::Continu ? t.vus : t.caches).push_back({s.x1, s.y1, s.x2, s.y2});
    // The result is compared with == to a calculated view, so it is put through Normaliser first.
    return Normaliser(t);
}

void Ecrire(const QString& images, const QString& nom, const std::string& texte)
{
    const QString dossier = QDir(images).filePath("vues");
    if (!QDir().mkpath(dossier))
        throw std::runtime_error(dossier.toStdString() + ": impossible de créer le dossier");
    QString erreur;
    if (!Fichiers::EcrireEntier(QDir(dossier).filePath(nom), QByteArray::fromStdString(texte), erreur))
        throw std::runtime_error(erreur.toStdString());
}

} // namespace

// Gives the views part by part, with the directions in order within each part; `serie` counts from
// 0. The view of part p in direction d, with p from 0 and d from 1, is at p * NombreDirections + d
// - 1.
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
    // The first file that fails ends the loop; the series already written keep their new files.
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

// Gives one entry for each part, in catalogue order, including those that blocks cannot represent.
// A part is marked as made of blocks only if EnBlocs accepts it and its block drawing equals the
// calculated view in every direction.
std::vector<BlocsDeLaPiece> BlocsDuCatalogue(const Catalogue& catalogue, const Calculs& calculs)
{
    std::vector<BlocsDeLaPiece> pieces;
    for (int s = 0; s < Orthon::NombreSeries; ++s)
        for (int p = 0; p < Orthon::PiecesParSerie; ++p) {
            BlocsDeLaPiece b;
            b.serie = s + 1;
            b.piece = p + 1;
            std::vector<char> cases;
            if (EnBlocs(catalogue.series[size_t(s)][size_t(p)], catalogue.enveloppe, cases)) {
                // The grid spans the whole envelope, its sides counted in blocks of CoteBloc, and
                // `cases` then fills it from the origin.
                SolideBlocs solide(catalogue.enveloppe[0] / CoteBloc, catalogue.enveloppe[1] / CoteBloc,
                                   catalogue.enveloppe[2] / CoteBloc);
                solide.Definir(solide.nx(), solide.ny(), solide.nz(), cases, {0, 0, 0});
                const PieceCalculee& calcul = calculs.pieces[size_t(s)][size_t(p)];
                bool memes = true;
                // Directions count from 1 for VueDesBlocs but from 0 in `vues`. After a first
                // mismatch, && avoids drawing the remaining directions.
                for (int d = 0; d < Orthon::NombreDirections; ++d)
                    memes = memes && TraceDe(VueDesBlocs(solide, d + 1)) == calcul.vues[size_t(d)];
                if (memes) {
                    b.enBlocs = true;
                    b.nx = solide.nx();
                    b.ny = solide.ny();
                    b.nz = solide.nz();
                    // `cases` can be moved out here because the solid has been compared already
                    // and the vector is made anew for each part.
                    b.cases = std::move(cases);
                }
            }
            // Added even without blocks, so that part p of series s stays at index s *
            // PiecesParSerie + p.
            pieces.push_back(std::move(b));
        }
    return pieces;
}

void EcrireBlocs(const Catalogue& catalogue, const Calculs& calculs, const QString& images)
{
    Ecrire(images, "blocs.txt", TexteBlocs(BlocsDuCatalogue(catalogue, calculs)));
}

} // namespace Dessins
