/*
 * Computes every drawing of a catalogue, then checks level by level that the cells can be told
 * apart and answer the right parts. Calculer fills a Calculs, CellulesDuNiveau picks from it the
 * fifteen drawings of a level, and three checks append what they find to one shared list. An empty
 * list from Prouver means that no check found anything.
 */
#include "Preuve.h"

#include "TablesNiveaux.h"

namespace Dessins {

namespace {

std::string EnTete(int niveau)
{
    return "niveau " + std::to_string(niveau) + " (vue " + Niveaux::NomVueDe(niveau) + ", série "
           + Niveaux::SerieDe(niveau) + ", " + Niveaux::FichierVues(niveau) + ")";
}

// What a cell shows, in words.
std::string Contenu(int niveau, int cellule)
{
    if (Niveaux::VueAttenduePour(niveau, cellule) != cellule)
        return "le leurre";
    return "la vue de la pièce " + std::to_string(cellule);
}

// A cell normally shows the part of the same number. When that part is answered elsewhere, say
// part 4 by cell 9, cell 4 has no part of its own left to show and takes a decoy.
bool EstCaseDeLeurre(int niveau, int cellule)
{
    return Niveaux::VueAttenduePour(niveau, cellule) != cellule;
}

void VerifierLeurres(const Calculs& calculs, int niveau, std::vector<Defaut>& defauts)
{
    for (int c = 0; c < 15; ++c) {
        const bool present = calculs.leurres.count({niveau, c}) > 0;
        if (EstCaseDeLeurre(niveau, c) && !present)
            defauts.push_back({niveau, c, {c},
                               EnTete(niveau) + " : la case " + std::to_string(c) + " attend un leurre, car la pièce "
                                   + std::to_string(c) + " répond par la case "
                                   + std::to_string(Niveaux::VueAttenduePour(niveau, c))});
        if (!EstCaseDeLeurre(niveau, c) && present)
            defauts.push_back({niveau, c, {c},
                               EnTete(niveau) + " : le leurre de la case " + std::to_string(c)
                                   + " ne sert pas, cette case montre la vue de la pièce " + std::to_string(c)});
    }
}

void VerifierDifferents(const std::array<const Trace*, 15>& cellules, int niveau, std::vector<Defaut>& defauts)
{
    // Each pair is compared once, so three equal cells give three entries. Null cells are skipped
    // because VerifierLeurres has already reported them.
    for (int a = 0; a < 15; ++a)
        for (int b = a + 1; b < 15; ++b)
            if (cellules[a] && cellules[b] && *cellules[a] == *cellules[b])
                defauts.push_back({niveau, b, {a, b},
                                   EnTete(niveau) + " : les cases " + std::to_string(a) + " et " + std::to_string(b)
                                       + " montrent le même dessin (" + Contenu(niveau, a) + ", " + Contenu(niveau, b) + ")"});
}

void VerifierReponses(const Calculs& calculs, const std::array<const Trace*, 15>& cellules, int niveau,
                      std::vector<Defaut>& defauts)
{
    // Levels go by threes, one series for each three: levels 1 to 3 give 0, level 18 gives 5.
    const int serie = (niveau - 1) / 3;
    const int direction = Niveaux::Direction(niveau);
    for (int p = 0; p < 15; ++p) {
        const Trace& vue = calculs.pieces[serie][p].vues[direction - 1];
        const int attendue = Niveaux::VueAttenduePour(niveau, p);
        // For a part answered by its own cell this compares a view with itself; the test matters
        // for parts sent to another cell. A null cell is a missing decoy, already reported.
        if (!cellules[attendue] || *cellules[attendue] == vue)
            continue;   // any other equal cell is then a repeated drawing, reported as such
        Defaut defaut{niveau, p, {attendue},
                      EnTete(niveau) + " : la vue de la pièce " + std::to_string(p) + " n'est pas le dessin de la case "
                          + std::to_string(attendue) + " qui doit y répondre"};
        for (int c = 0; c < 15; ++c)
            if (c != attendue && cellules[c] && *cellules[c] == vue) {
                defaut.cases.push_back(c);
                defaut.message += ", mais celui de la case " + std::to_string(c) + " (" + Contenu(niveau, c) + ")";
            }
        defauts.push_back(defaut);
    }
}

} // namespace

Calculs Calculer(const Catalogue& catalogue)
{
    Calculs calculs;
    for (int s = 0; s < 6; ++s)
        for (int p = 0; p < 15; ++p)
            calculs.pieces[s][p] = CalculerPiece(catalogue.series[s][p]);
    // Only the direction of the decoy's level is computed. A second decoy for the same level and
    // cell replaces the first.
    for (const Leurre& leurre : catalogue.leurres)
        calculs.leurres[{leurre.niveau, leurre.cellule}] = CalculerVue(leurre.piece, Niveaux::Direction(leurre.niveau));
    return calculs;
}

// The pointers lead into calculs, which must outlive the result and keep its decoys in place.
std::array<const Trace*, 15> CellulesDuNiveau(const Calculs& calculs, int niveau)
{
    const int serie = (niveau - 1) / 3;
    const int direction = Niveaux::Direction(niveau);
    std::array<const Trace*, 15> cellules{};
    for (int c = 0; c < 15; ++c) {
        if (EstCaseDeLeurre(niveau, c)) {
            const auto leurre = calculs.leurres.find({niveau, c});
            cellules[c] = leurre == calculs.leurres.end() ? nullptr : &leurre->second;
        } else {
            cellules[c] = &calculs.pieces[serie][c].vues[direction - 1];
        }
    }
    return cellules;
}

std::vector<Defaut> Prouver(const Calculs& calculs)
{
    std::vector<Defaut> defauts;
    for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau) {
        const auto cellules = CellulesDuNiveau(calculs, niveau);
        // Run first, so that the missing decoys the next two checks pass over are already in the
        // list.
        VerifierLeurres(calculs, niveau, defauts);
        VerifierDifferents(cellules, niveau, defauts);
        VerifierReponses(calculs, cellules, niveau, defauts);
    }
    return defauts;
}

} // namespace Dessins
