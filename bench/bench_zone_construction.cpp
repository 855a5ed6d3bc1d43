// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The building area of « Construire la pièce » on the renderer at hand (Mesa's
// software one under LIBGL_ALWAYS_SOFTWARE=1), at the window's size: a block added to
// (or dug from) the solid and the area drawn again, from the change to the frame on
// screen, over and over. The solid is the built-in book's part of the most blocks (or
// the full envelope without a blocks file), the camera in perspective. Prints: blocks,
// the median and the slowest of the changes, in ms.
// usage: bench_zone_construction [IMAGES]
#include "FichierBlocs.h"
#include "Voxels.h"
#include "ZoneConstruction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifndef ORTHON_IMAGES_DIR
#define ORTHON_IMAGES_DIR "."
#endif

namespace {

Dessins::SolideBlocs PlusGrossePiece(const std::string& dossier)
{
    Dessins::SolideBlocs solide;
    std::vector<BlocsDeLaPiece> pieces;
    std::string erreur;
    const BlocsDeLaPiece* choisie = nullptr;
    if (LireFichierBlocs(dossier + "/vues/blocs.txt", pieces, erreur))
        for (const BlocsDeLaPiece& p : pieces)
            if (p.enBlocs && (!choisie || p.NombreBlocs() > choisie->NombreBlocs()))
                choisie = &p;
    if (choisie)
        solide.Definir(choisie->nx, choisie->ny, choisie->nz, choisie->cases,
                       {Dessins::MargeBlocs, Dessins::MargeBlocs, 0});
    else
        solide.Ajouter(Dessins::BoiteBlocs{Dessins::MargeBlocs, Dessins::MargeBlocs, 0, Dessins::EnveloppeBlocs[0],
                                           Dessins::EnveloppeBlocs[1], Dessins::EnveloppeBlocs[2]});
    return solide;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string dossier = argc > 1 ? argv[1] : ORTHON_IMAGES_DIR;
    Dessins::SolideBlocs solide = PlusGrossePiece(dossier);
    ZoneConstruction zone;
    zone.resize(600, 460); // the window's building area
    zone.DefinirSolide(solide);
    QEventLoop attente;
    QObject::connect(&zone, &QOpenGLWidget::frameSwapped, &attente, &QEventLoop::quit);
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, &attente, &QEventLoop::quit);
    garde.start(10000);
    zone.show();
    attente.exec();

    // A block on the plate's free corner, added then dug, each a change redrawn.
    std::vector<double> ms;
    const Dessins::Bloc coin{0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        if (i % 2 == 0)
            solide.Ajouter(coin);
        else
            solide.Creuser(coin);
        zone.DefinirSolide(solide);
        garde.start(10000);
        attente.exec();
        ms.push_back(double(chrono.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%d blocks, area %dx%d: a block added and redrawn in %.2f ms (median), %.2f ms at worst\n",
                solide.NombreBlocs(), zone.width(), zone.height(), ms[ms.size() / 2], ms.back());
    return 0;
}
