// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Compagnon.h"

#include "TablesNiveaux.h"

namespace Compagnon {

const std::vector<VueExacte>* VuesLues::Serie(int serie, std::string& raison)
{
    if (!vues_.count(serie) && !raisons_.count(serie)) {
        std::vector<VueExacte> lues;
        std::string erreur;
        if (LireFichierVues("vues/serie" + std::to_string(serie) + ".txt", lues, erreur))
            vues_[serie] = std::move(lues);
        else
            raisons_[serie] = erreur;
    }
    if (raisons_.count(serie)) {
        raison = raisons_[serie];
        return nullptr;
    }
    return &vues_[serie];
}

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
    Dessin::Differences d = Dessin::Comparer(bonne.trace, choisie.trace);
    if (!verdict)
        d.manquants = {};
    return d;
}

VuesDifferentes ComparerPieces(int serie, int demandee, int cliquee)
{
    static const char* const noms[] = {"la vue de face", "la vue de dessus", "la vue de droite"};
    VuesDifferentes v;
    std::vector<int> lesquelles;
    const int premier = (serie - 1) * 3 + 1; // the series' levels: front, top, right
    for (int d = 0; d < 3; ++d) {
        v.differe[size_t(d)] = Niveaux::VueAttenduePour(premier + d, demandee)
                               != Niveaux::VueAttenduePour(premier + d, cliquee);
        if (v.differe[size_t(d)])
            lesquelles.push_back(d);
    }
    auto majuscule = [](std::string t) { return t.empty() ? t : std::string(1, char(t[0] - 'a' + 'A')) + t.substr(1); };
    if (lesquelles.empty())
        v.phrase = "Les trois vues de cette pièce sont celles données, mais ce n’est pas la pièce demandée.";
    else if (lesquelles.size() == 1)
        v.phrase = majuscule(noms[lesquelles[0]]) + " n’est pas la même.";
    else if (lesquelles.size() == 2)
        v.phrase = majuscule(noms[lesquelles[0]]) + " et " + noms[lesquelles[1]] + " ne sont pas les mêmes.";
    else
        v.phrase = "Aucune des trois vues n’est la même.";
    return v;
}

} // namespace Compagnon
