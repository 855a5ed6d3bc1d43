// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// orthon_generateur [--catalogue DOSSIER] [--difficulte FICHIER] IMAGES [PLANCHES]
// orthon_generateur [--catalogue DOSSIER] --icones DOSSIER   the launcher's icons only
// Writes the 18 sheets into IMAGES (and IMAGES/2x), the contact sheets into PLANCHES,
// the catalogue's lines per view into FICHIER, after proving every level answerable;
// a non-zero status says why it did not. On standard output, the smallest difference
// between two cells of each sheet.
#include "Constantes.h"
#include "Generateur.h"
#include "LigneDeCommande.h"

#include <QCommandLineParser>

#include <iostream>

#ifndef ORTHON_CATALOGUE_DIR
#define ORTHON_CATALOGUE_DIR ""
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    PosixWin32::SortiesUtf8();
#endif
    const LigneDeCommande::Programme programme{
        "orthon_generateur",
        "orthon_generateur [--catalogue DOSSIER] [--difficulte FICHIER] IMAGES [PLANCHES]\n"
        "orthon_generateur [--catalogue DOSSIER] --icones DOSSIER",
        "  --catalogue DOSSIER   le catalogue des pièces (par défaut, celui des sources)\n"
        "  --difficulte FICHIER  écrit les lignes par vue du catalogue dans FICHIER\n"
        "  --icones DOSSIER      dessine les icônes du programme dans DOSSIER, sans les feuilles"};
    QCommandLineParser analyseur;
    const QCommandLineOption catalogue("catalogue", "le catalogue", "DOSSIER");
    const QCommandLineOption difficulte("difficulte", "les lignes par vue", "FICHIER");
    analyseur.addOption(catalogue);
    analyseur.addOption(difficulte);
    const QCommandLineOption icones("icones", "les icônes", "DOSSIER");
    analyseur.addOption(icones);
    if (const auto fin = LigneDeCommande::Lire(analyseur, LigneDeCommande::Arguments(argc, argv), programme))
        return *fin;
    const QStringList positionnels = analyseur.positionalArguments();
    Dessins::Dossiers dossiers{
        analyseur.isSet(catalogue) ? analyseur.value(catalogue) : QString::fromLocal8Bit(ORTHON_CATALOGUE_DIR), {}, {}};
    dossiers.difficulte = analyseur.value(difficulte);
    if (dossiers.catalogue.isEmpty())
        return LigneDeCommande::Refuser(programme, "aucun catalogue\u202F: donnez --catalogue DOSSIER");
    if (analyseur.isSet(icones)) {
        if (!positionnels.isEmpty())
            return LigneDeCommande::Refuser(programme, "--icones écrit les icônes seules\u202F: trop d’arguments");
        return Dessins::EcrireIcones(dossiers.catalogue, analyseur.value(icones),
                                     {Orthon::TaillesIcone.begin(), Orthon::TaillesIcone.end()}, std::cerr);
    }
    if (positionnels.isEmpty())
        return LigneDeCommande::Refuser(programme, "le dossier des feuilles manque");
    if (positionnels.size() > 2)
        return LigneDeCommande::Refuser(programme, "trop d’arguments");
    dossiers.images = positionnels[0];
    if (positionnels.size() > 1)
        dossiers.planches = positionnels[1];
    return Dessins::Generer(dossiers, std::cerr, &std::cout);
}
