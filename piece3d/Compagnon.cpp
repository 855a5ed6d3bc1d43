// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Compagnon.h"

#include "TablesNiveaux.h"

namespace Compagnon {

int DirectionDuCode(const std::string& code)
{
    const char* const codes[] = {"vue-face", "vue-dessus", "vue-droite", "vue-derriere", "vue-dessous", "vue-gauche"};
    for (int i = 0; i < 6; ++i)
        if (code == codes[i])
            return i + 1;
    return 0;
}

const VueExacte* TrouverVue(const std::vector<VueExacte>& vues, int serie, int piece, int direction)
{
    for (const VueExacte& v : vues)
        if (v.serie == serie && v.piece == piece && v.direction == direction)
            return &v;
    return nullptr;
}

const VueExacte* VueDeLaCase(const std::vector<VueExacte>& vues, int niveau, int cellule)
{
    if (niveau < 1 || niveau > Niveaux::NombreNiveaux || cellule < 1 || cellule > Niveaux::NombreCases)
        return nullptr;
    // A cell whose part answers by a lower cell holds a decoy: no part's view.
    if (Niveaux::VueAttenduePour(niveau, cellule - 1) != cellule - 1)
        return nullptr;
    return TrouverVue(vues, Niveaux::NumeroSerie(niveau), cellule, Niveaux::Direction(niveau));
}

Dessin::Differences DifferencesMontrees(const VueExacte& choisie, const VueExacte& bonne, bool verdict)
{
    Dessin::Differences d = Dessin::Comparer(bonne.figure, choisie.figure);
    if (!verdict)
        d.manquants = {};
    return d;
}

} // namespace Compagnon
