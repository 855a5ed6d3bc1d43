// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Cahier.h"

#include "Atelier.h"
#include "DossierDeClasse.h"
#include "EcritureCatalogue.h"
#include "EcritureFeuilles.h"
#include "EcritureModeles.h"
#include "EcritureVues.h"
#include "FichierEntier.h"
#include "Grammaire.h"
#include "Hasard.h"
#include "Modeles3D.h"
#include "Parallele.h"
#include "Plateforme.h"
#include "TablesNiveaux.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Dessins {

namespace {

// Seconds since the last call, for the steps of a book.
class Chrono {
public:
    double tour()
    {
        const auto maintenant = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(maintenant - debut_).count();
        debut_ = maintenant;
        return s;
    }

private:
    std::chrono::steady_clock::time_point debut_ = std::chrono::steady_clock::now();
};

std::string Origine(std::uint32_t numero, int serie, const std::string& quoi)
{
    return "cahier " + std::to_string(numero) + ", série " + std::to_string(serie + 1) + ", " + quoi;
}

// A twin refused this many times in a row has its source drawn again.
constexpr int EchecsAvantSource = 5;

// What a series asks of its parts' hidden edges.
enum class Cachees { Libres, Aucune, Toujours };

struct RegleDeSerie {
    Cachees cachees;
    const char* refus; // why a part that breaks the rule is drawn again
};

// The books' rules of each series, one row a series, series 1 first.
const std::vector<RegleDeSerie>& ReglesDesSeries()
{
    static const std::vector<RegleDeSerie> regles = {
        {Cachees::Aucune, "une arête cachée dans la série des arêtes vues"},
        {Cachees::Libres, ""},
        {Cachees::Libres, ""},
        {Cachees::Toujours, "aucune arête cachée dans la série des détails cachés"},
        {Cachees::Libres, ""},
        {Cachees::Libres, ""},
    };
    return regles;
}

// One series being drawn: its source, its candidates and what is left to draw.
struct Serie {
    int s = 0;
    std::uint32_t numero = 0;
    Hasard hasard{0};
    std::vector<Jumeau> jumeaux;
    std::array<int, Orthon::PiecesParSerie> bases{}; // the part each neighbour is made from, -1 for none
    std::array<Piece, Orthon::PiecesParSerie> pieces;
    std::array<std::uint64_t, Orthon::PiecesParSerie> volumes{}; // digests of the parts' volumes
    std::array<PieceCalculee, Orthon::PiecesParSerie> calculs;
    std::array<bool, Orthon::PiecesParSerie> aTirer{}, aCalculer{};
    std::array<int, Orthon::PiecesParSerie> echecs{};
    std::map<std::pair<int, int>, Piece> leurres; // (level, cell)
    std::map<std::pair<int, int>, Trace> vuesLeurres;
    std::set<std::pair<int, int>> leurresATirer, leurresACalculer;
    std::map<std::pair<int, int>, int> echecsLeurres; // decoys drawn for the same part
    std::vector<std::string> refus;
    bool aProuver = true;                               // something of the series computed since its last proof
    std::array<Garde, Orthon::PiecesParSerie> gardes{}; // where each part's solid is kept
    Etapes etapes;                                      // this series' own steps

    const Jumeau* jumeauDe(int p) const
    {
        for (const Jumeau& j : jumeaux)
            if (j.piece == p)
                return &j;
        return nullptr;
    }

    // The part a twin or a neighbour is made from, -1 for a part drawn on its own.
    int sourceDe(int p) const
    {
        const Jumeau* j = jumeauDe(p);
        return j ? j->source : bases[size_t(p)];
    }

    // A twin or a neighbour refused too often in a row gets its source drawn again
    // (see tirer).
    void refuser(int p, const std::string& pourquoi)
    {
        if (sourceDe(p) >= 0)
            ++echecs[size_t(p)];
        refus.push_back(Origine(numero, s, "pièce " + std::to_string(p)) + "\u202F: " + pourquoi);
        aTirer[size_t(p)] = true;
    }

    void refuserLeurre(const std::pair<int, int>& cle, const std::string& pourquoi)
    {
        refus.push_back(
            Origine(numero, s, "leurre du niveau " + std::to_string(cle.first) + ", case " + std::to_string(cle.second))
            + "\u202F: " + pourquoi);
        leurresATirer.insert(cle);
    }

    // Draws every part marked, in order, then the decoys: a twin after its source,
    // and again whenever its source is drawn again.
    void tirer()
    {
        for (int p = 0; p < Orthon::PiecesParSerie; ++p) {
            if (!aTirer[size_t(p)])
                continue;
            const Jumeau* j = jumeauDe(p);
            const int source = sourceDe(p);
            if (source >= 0 && echecs[size_t(p)] >= EchecsAvantSource) {
                // The source leaves its twin or neighbour nothing that works: draw the
                // source again.
                echecs[size_t(p)] = 0;
                refuser(source, "la pièce " + std::to_string(p) + " n’en fait pas " + (j ? "un jumeau" : "une voisine")
                                    + " valable");
                p = source - 1;
                continue;
            }
            if (!tirerPiece(p, j)) {
                refuser(source, "rien à déplacer pour en faire la pièce " + std::to_string(p));
                p = source - 1;
                continue;
            }
            aTirer[size_t(p)] = false;
            aCalculer[size_t(p)] = true;
            for (int autre = p + 1; autre < Orthon::PiecesParSerie; ++autre)
                if (sourceDe(autre) == p)
                    aTirer[size_t(autre)] = true, echecs[size_t(autre)] = 0;
            for (const Jumeau& autre : jumeaux)
                if (autre.piece == p)
                    leurresATirer.insert({autre.niveau, p}), echecsLeurres[{autre.niveau, p}] = 0;
        }
        std::set<std::pair<int, int>> sansLeurre;
        for (const auto& cle : leurresATirer) {
            Piece leurre;
            bool trouve = false;
            for (int essai = 0; essai < 20 && !trouve; ++essai) {
                leurre = TirerLeurre(pieces[size_t(cle.second)], Niveaux::Direction(cle.first), hasard);
                std::uint64_t volume = 0;
                if (!HorsBornes(leurre, EnveloppeCahier, &volume).empty())
                    continue;
                // A mirror of a symmetric part is the part itself: not a decoy.
                trouve = std::find(volumes.begin(), volumes.end(), volume) == volumes.end();
            }
            if (!trouve || ++echecsLeurres[cle] > EchecsAvantSource) {
                // No error on this part makes a decoy that works: the part goes.
                echecsLeurres[cle] = 0;
                sansLeurre.insert(cle);
                continue;
            }
            leurre.origine = Origine(numero, s,
                                     "leurre " + std::to_string(cle.first) + " " + std::to_string(cle.second));
            leurres[cle] = leurre;
            leurresACalculer.insert(cle);
        }
        leurresATirer.clear();
        for (const auto& cle : sansLeurre) {
            refuser(cle.second, "aucune erreur sur cette pièce ne fait un leurre valable");
            leurres.erase(cle);
            vuesLeurres.erase(cle);
        }
    }

    bool tirerPiece(int p, const Jumeau* j)
    {
        for (;;) {
            Piece candidat;
            if (j) {
                if (!TirerJumeau(pieces[size_t(j->source)], j->axe, hasard, candidat))
                    return false;
                candidat.nom = "la pièce " + std::to_string(j->source) + " avec d'autres cotes (même vue de "
                               + Orthon::NomsDuRegard(int(j->axe)).mot + ")";
            } else if (bases[size_t(p)] >= 0) {
                candidat = TirerVoisin(pieces[size_t(bases[size_t(p)])], s + 1, hasard);
            } else {
                candidat = TirerPiece(s + 1, hasard);
            }
            std::uint64_t volume = 0;
            std::string raison = HorsBornes(candidat, EnveloppeCahier, &volume);
            // A volume that another part already has would be drawn alike: refused
            // here, before it costs a drawing.
            for (int autre = 0; autre < Orthon::PiecesParSerie && raison.empty(); ++autre)
                if (autre != p && !aTirer[size_t(autre)] && volumes[size_t(autre)] == volume)
                    raison = "même volume que la pièce " + std::to_string(autre);
            // A plain block or slab, a solid alone, at most once a book: only series 1
            // makes one (any other solid changes a part, HorsBornes sees to that).
            for (int autre = 0; autre < Orthon::PiecesParSerie && raison.empty() && candidat.solides.size() == 1;
                 ++autre)
                if (autre != p && !aTirer[size_t(autre)] && pieces[size_t(autre)].solides.size() == 1)
                    raison = "un deuxième bloc plein, après la pièce " + std::to_string(autre);
            if (raison.empty()) {
                volumes[size_t(p)] = volume;
                candidat.definie = true;
                candidat.origine = Origine(numero, s, "pièce " + std::to_string(p));
                for (Solide& solide : candidat.solides)
                    solide.origine = candidat.origine;
                pieces[size_t(p)] = candidat;
                return true;
            }
            refuser(p, raison);
            if (sourceDe(p) >= 0 && echecs[size_t(p)] >= EchecsAvantSource)
                return false;
        }
    }

    // The checks of the series itself; true when nothing had to be drawn again.
    bool verifier()
    {
        bool bon = true;
        for (const Jumeau& j : jumeaux) {
            const int d = Niveaux::Direction(j.niveau) - 1;
            if (calculs[size_t(j.piece)].vues[size_t(d)] != calculs[size_t(j.source)].vues[size_t(d)]) {
                refuser(j.piece, "sa vue ne reste pas celle de la pièce " + std::to_string(j.source));
                bon = false;
            }
        }
        const RegleDeSerie& regle = ReglesDesSeries().at(size_t(s));
        for (int p = 0; p < Orthon::PiecesParSerie; ++p) {
            const auto& vues = calculs[size_t(p)].vues;
            const bool cachees = vues[0].ACachees() || vues[1].ACachees() || vues[2].ACachees();
            if ((regle.cachees == Cachees::Aucune && cachees) || (regle.cachees == Cachees::Toujours && !cachees))
                refuser(p, regle.refus), bon = false;
        }
        std::array<ClePerspective, Orthon::PiecesParSerie> cles;
        for (int p = 0; p < Orthon::PiecesParSerie; ++p)
            cles[size_t(p)] = CleDePerspective(calculs[size_t(p)].perspective);
        for (int b = 1; b < Orthon::PiecesParSerie; ++b)
            for (int a = 0; a < b; ++a)
                if (cles[size_t(a)] == cles[size_t(b)]) {
                    refuser(b, "même perspective que la pièce " + std::to_string(a));
                    bon = false;
                    break;
                }
        return bon;
    }

    bool complete() const
    {
        return std::none_of(aTirer.begin(), aTirer.end(), [](bool b) { return b; }) && leurresATirer.empty();
    }
};

Axe AxeDeVisee(int niveau) { return Axe(Orthon::NomsDe(Niveaux::Direction(niveau)).regard); }

// The series' marked parts and decoys drawn in the workshop, beside the other series'
// (see Atelier); how many. A part's solid is kept for its finishing, the one it
// replaces forgotten.
int Calculer(Serie& serie, Atelier& atelier, bool entieres)
{
    std::vector<Travail> travaux;
    std::vector<int> parts;
    std::vector<std::pair<int, int>> leurres;
    for (int p = 0; p < Orthon::PiecesParSerie; ++p)
        if (serie.aCalculer[size_t(p)])
            travaux.push_back({&serie.pieces[size_t(p)], 0, TitreModele(serie.s, p)}), parts.push_back(p);
    for (const auto& cle : serie.leurresACalculer)
        travaux.push_back({&serie.leurres[cle], Niveaux::Direction(cle.first), {}}), leurres.push_back(cle);
    if (travaux.empty())
        return 0;
    std::vector<Garde> gardes;
    // The series that has gone round the most is the one the book waits for.
    const std::vector<Calcul> resultats = atelier.Esquisser(travaux, gardes, entieres, serie.etapes.tours);
    serie.aProuver = true;
    for (size_t i = 0; i < resultats.size(); ++i) {
        const Calcul& r = resultats[i];
        if (i < parts.size()) {
            const int p = parts[i];
            serie.aCalculer[size_t(p)] = false;
            atelier.Oublier(std::exchange(serie.gardes[size_t(p)], gardes[i]));
            if (!r.erreur.empty())
                serie.refuser(p, r.erreur);
            else
                serie.calculs[size_t(p)] = r.piece;
        } else {
            const auto& cle = leurres[i - parts.size()];
            serie.leurresACalculer.erase(cle);
            if (!r.erreur.empty())
                serie.refuserLeurre(cle, r.erreur);
            else
                serie.vuesLeurres[cle] = r.piece.vues[size_t(Niveaux::Direction(cle.first) - 1)];
        }
    }
    return int(resultats.size());
}

// What the proof of one series reads: its parts and decoys alone.
void AjouterSerie(const Serie& serie, Calculs& calculs)
{
    calculs.enveloppe = EnveloppeCahier;
    calculs.pieces[size_t(serie.s)] = serie.calculs;
    for (const auto& [cle, vue] : serie.vuesLeurres)
        calculs.leurres[cle] = vue;
}

Calculs CalculsDe(const Serie& serie)
{
    Calculs calculs;
    AjouterSerie(serie, calculs);
    return calculs;
}

Calculs Assembler(const std::array<Serie, Orthon::NombreSeries>& series)
{
    Calculs calculs;
    for (const Serie& serie : series)
        AjouterSerie(serie, calculs);
    return calculs;
}

// Who gives way for a fault of the proof: the highest cell it names, that is the
// decoy standing there or the part whose view it shows.
void Attribuer(const Defaut& d, Serie& serie)
{
    if (Niveaux::NumeroSerie(d.niveau) != serie.s + 1)
        throw std::runtime_error(d.message);
    // A fault of one part's own drawing (its perspective, or its view that is not its
    // cell's): that part gives way.
    const bool dUnePiece = d.piece >= 0
                           && (d.perspective || std::find(d.cases.begin(), d.cases.end(), d.piece) == d.cases.end());
    if (dUnePiece) {
        serie.refuser(d.piece, d.message);
        return;
    }
    int cellule = d.piece;
    for (int c : d.cases)
        cellule = std::max(cellule, c);
    if (cellule < 0)
        throw std::runtime_error(d.message);
    if (Niveaux::VueAttenduePour(d.niveau, cellule) != cellule && serie.leurres.count({d.niveau, cellule}))
        serie.refuserLeurre({d.niveau, cellule}, d.message);
    else
        serie.refuser(cellule, d.message);
}

Catalogue CatalogueDe(const std::array<Serie, Orthon::NombreSeries>& series)
{
    Catalogue catalogue;
    catalogue.enveloppe = EnveloppeCahier;
    for (const Serie& serie : series) {
        catalogue.series[size_t(serie.s)] = serie.pieces;
        for (const auto& [cle, piece] : serie.leurres)
            catalogue.leurres.push_back({cle.first, cle.second, piece});
    }
    return catalogue;
}

// Whether each level of the series has VoisinsMinimum questions or more with a
// typical error among their candidates. Where one has fewer, each of its questions
// without one has its neighbour drawn again (the part itself when it is the neighbour
// or has none).
bool VoisinsSuffisants(const Calculs& calculs, Serie& serie)
{
    // The levels are counted side by side (they only read the drawings); the parts
    // are then drawn again level after level, as before.
    constexpr int ParSerie = Orthon::NombreDirections;
    const int premier = ParSerie * serie.s + 1;
    std::array<int, ParSerie> avec{};
    std::array<std::vector<int>, ParSerie> sans;
    EnFils(ParSerie, [&](int i) {
        avec[size_t(i)] = QuestionsAvecVoisin(calculs, premier + i);
        if (avec[size_t(i)] < VoisinsMinimum)
            sans[size_t(i)] = QuestionsSansVoisin(calculs, premier + i);
    });
    bool assez = true;
    for (int i = 0; i < ParSerie; ++i) {
        const int n = avec[size_t(i)];
        if (n >= VoisinsMinimum)
            continue;
        assez = false;
        const std::string pourquoi = "le niveau " + std::to_string(premier + i) + " n’a que " + std::to_string(n)
                                     + " questions sur 15 avec une erreur typique parmi les cases";
        for (int p : sans[size_t(i)]) {
            int cible = p;
            for (int q = 0; q < Orthon::PiecesParSerie && serie.bases[size_t(p)] < 0; ++q)
                if (serie.bases[size_t(q)] == p)
                    cible = q;
            if (!serie.aTirer[size_t(cible)])
                serie.refuser(cible, pourquoi);
        }
    }
    return assez;
}

size_t RefusDe(const std::array<Serie, Orthon::NombreSeries>& series)
{
    size_t n = 0;
    for (const Serie& serie : series)
        n += serie.refus.size();
    return n;
}

} // namespace

std::vector<Jumeau> JumeauxDeLaSerie(int serie)
{
    std::vector<Jumeau> jumeaux;
    for (int niveau = 3 * serie + 1; niveau <= 3 * serie + 3; ++niveau)
        for (int p = 0; p < Orthon::PiecesParSerie; ++p) {
            const int source = Niveaux::VueAttenduePour(niveau, p);
            if (source != p)
                jumeaux.push_back({niveau, p, source, AxeDeVisee(niveau)});
        }
    return jumeaux;
}

std::vector<Voisine> VoisinesDeLaSerie(int serie)
{
    const std::vector<Jumeau> jumeaux = JumeauxDeLaSerie(serie);
    std::vector<Voisine> voisines;
    std::vector<int> seules;
    for (int p = 0; p < Orthon::PiecesParSerie; ++p) {
        // A twin is made by its own rule; its source stays a part drawn on its own,
        // so that a neighbour's change never leaves a twin nothing to keep.
        const bool lie = std::any_of(jumeaux.begin(), jumeaux.end(),
                                     [p](const Jumeau& j) { return j.piece == p || j.source == p; });
        if (lie || seules.empty()) {
            seules.push_back(p);
            continue;
        }
        voisines.push_back({p, seules.front()});
        seules.erase(seules.begin());
    }
    return voisines;
}

namespace {

constexpr int ToursAuPlus = 200;

enum class Fin { Faite, Abandonnee, TropDeTours, NonFinie };

// The series' parts finished, while the other series go on: the perspectives' faces
// and the 3-D models made from the solids kept.
Fin Finir(Serie& serie, Atelier& atelier)
{
    Chrono chrono;
    std::vector<Atelier::Finition> finitions;
    for (int p = 0; p < Orthon::PiecesParSerie; ++p)
        finitions.push_back(
            {&serie.pieces[size_t(p)], serie.gardes[size_t(p)], TitreModele(serie.s, p), &serie.calculs[size_t(p)]});
    const bool finie = atelier.Finir(finitions).empty();
    serie.etapes.finir += chrono.tour();
    return finie ? Fin::Faite : Fin::NonFinie;
}

// One series made to the end, round after round, beside the other series (they share
// nothing but the workshop, and the proof of a level reads its own series only): its
// marked candidates drawn and computed, the series' own checks, then the proof of its
// three levels and their count of typical errors. Stops at the start of a round once
// `abandon` is set (another series has failed).
Fin Mener(Serie& serie, Atelier& atelier, bool entieres, const std::atomic<bool>& abandon)
{
    Chrono chrono;
    Etapes& etapes = serie.etapes;
    for (int tour = 0; tour < ToursAuPlus; ++tour) {
        if (abandon)
            return Fin::Abandonnee;
        ++etapes.tours;
        serie.tirer();
        etapes.tirer += chrono.tour();
        etapes.calculs += Calculer(serie, atelier, entieres);
        etapes.calculer += chrono.tour();
        if (!serie.complete() || !serie.verifier()) {
            etapes.prouver += chrono.tour();
            continue;
        }
        // A series unchanged since its last proof was clean then and is still.
        // The faults only mark parts to draw again: the drawings read stay as they are.
        const Calculs calculs = CalculsDe(serie);
        bool propre = true;
        if (std::exchange(serie.aProuver, false)) {
            std::array<bool, Orthon::NombreSeries> laSerie{};
            laSerie[size_t(serie.s)] = true;
            const std::vector<Defaut> defauts = Prouver(calculs, laSerie);
            for (const Defaut& d : defauts)
                Attribuer(d, serie);
            propre = defauts.empty();
        }
        // Levels short of neighbours have theirs drawn again in the same round as the
        // faults of the proof.
        const bool voisins = VoisinsSuffisants(calculs, serie);
        etapes.prouver += chrono.tour();
        if (propre && voisins)
            return entieres ? Fin::Faite : Finir(serie, atelier);
    }
    return Fin::TropDeTours;
}

// The book made in a workshop of its own. The parts kept are finished at the end;
// with `entieres`, each part is drawn whole as soon as it is drawn, as a part that
// cannot be finished must be refused in its round. Empty when a part could not be
// finished.
std::optional<Cahier> Faire(std::uint32_t numero, bool entieres)
{
    Cahier cahier;
    cahier.numero = numero;
    std::array<Serie, Orthon::NombreSeries> series;
    for (int s = 0; s < Orthon::NombreSeries; ++s) {
        Serie& serie = series[size_t(s)];
        serie.s = s;
        serie.numero = numero;
        serie.hasard = Hasard(GraineSerie(numero, s));
        serie.jumeaux = JumeauxDeLaSerie(s);
        serie.bases.fill(-1);
        for (const Voisine& v : VoisinesDeLaSerie(s))
            serie.bases[size_t(v.piece)] = v.base;
        serie.aTirer.fill(true);
    }
    Atelier atelier(Plateforme::CoeursDisponibles());
    std::atomic<bool> abandon{false};
    std::array<Fin, Orthon::NombreSeries> fins{};
    std::array<std::exception_ptr, Orthon::NombreSeries> erreurs{};
    {
        std::vector<std::thread> fils;
        for (Serie& serie : series)
            fils.emplace_back([&, s = size_t(serie.s)] {
                try {
                    fins[s] = Mener(series[s], atelier, entieres, abandon);
                } catch (...) {
                    erreurs[s] = std::current_exception();
                    fins[s] = Fin::Abandonnee;
                }
                if (fins[s] != Fin::Faite)
                    abandon = true;
            });
        for (std::thread& f : fils)
            f.join();
    }
    for (const std::exception_ptr& e : erreurs)
        if (e)
            std::rethrow_exception(e);
    Etapes& etapes = cahier.etapes;
    for (const Serie& serie : series) {
        etapes.tirer += serie.etapes.tirer;
        etapes.calculer += serie.etapes.calculer;
        etapes.prouver += serie.etapes.prouver;
        etapes.finir += serie.etapes.finir;
        etapes.tours = std::max(etapes.tours, serie.etapes.tours);
        etapes.calculs += serie.etapes.calculs;
    }
    if (std::find(fins.begin(), fins.end(), Fin::NonFinie) != fins.end())
        return std::nullopt;
    for (const Serie& serie : series)
        if (fins[size_t(serie.s)] == Fin::TropDeTours)
            throw std::runtime_error("cahier " + std::to_string(numero) + "\u202F: pas de cahier prouvé après "
                                     + std::to_string(ToursAuPlus) + " tours (" + std::to_string(RefusDe(series))
                                     + " candidats refusés, le dernier\u202F: "
                                     + (serie.refus.empty() ? std::string() : serie.refus.back()) + ")");
    cahier.calculs = Assembler(series);
    cahier.catalogue = CatalogueDe(series);
    for (const Serie& serie : series)
        cahier.refus.insert(cahier.refus.end(), serie.refus.begin(), serie.refus.end());
    return cahier;
}

} // namespace

Cahier FaireCahier(std::uint32_t numero) { return FaireCahier(numero, Finition::AuBout); }

Cahier FaireCahier(std::uint32_t numero, Finition finition)
{
    if (finition == Finition::AuBout)
        if (std::optional<Cahier> cahier = Faire(numero, false))
            return std::move(*cahier);
    // A kept part's mesh failed: that part would have been refused in its round, so
    // the book is made again with every part drawn whole in its round.
    return std::move(*Faire(numero, true));
}

Difficultes MesurerDifficulte(const Calculs& calculs)
{
    Difficultes d{};
    for (int s = 0; s < Orthon::NombreSeries; ++s) {
        int vues = 0, cachees = 0, n = 0;
        for (const PieceCalculee& piece : calculs.pieces[size_t(s)])
            for (const Trace& t : piece.vues) {
                const Lignes l = CompterLignes(t);
                vues += l.vues;
                cachees += l.cachees;
                ++n;
            }
        d[size_t(s)] = {double(vues) / std::max(1, n), double(cachees) / std::max(1, n)};
    }
    return d;
}

void EcrireDifficulte(const Difficultes& difficultes, std::ostream& sortie)
{
    // QString::number writes a point whatever the locale, as toDouble reads it.
    sortie << "# lignes par vue\u202F: série, vues, cachées\n";
    for (int s = 0; s < Orthon::NombreSeries; ++s)
        sortie << s + 1 << " " << QString::number(difficultes[size_t(s)].vues, 'f', 3).toStdString() << " "
               << QString::number(difficultes[size_t(s)].cachees, 'f', 3).toStdString() << "\n";
}

bool LireDifficulte(const QString& chemin, Difficultes& difficultes)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    Difficultes lues{};
    std::array<bool, Orthon::NombreSeries> trouvees{};
    while (!f.atEnd()) {
        const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
        if (ligne.isEmpty() || ligne.startsWith('#'))
            continue;
        const QStringList champs = ligne.split(' ', Qt::SkipEmptyParts);
        bool bons[3] = {false, false, false};
        const int s = champs.size() == 3 ? champs[0].toInt(&bons[0]) : 0;
        const double vues = champs.size() == 3 ? champs[1].toDouble(&bons[1]) : 0;
        const double cachees = champs.size() == 3 ? champs[2].toDouble(&bons[2]) : 0;
        if (!bons[0] || !bons[1] || !bons[2] || s < 1 || s > Orthon::NombreSeries || vues < 0 || cachees < 0)
            return false;
        lues[size_t(s - 1)] = {vues, cachees};
        trouvees[size_t(s - 1)] = true;
    }
    if (std::find(trouvees.begin(), trouvees.end(), false) != trouvees.end())
        return false;
    difficultes = lues;
    return true;
}

std::string TableDifficulte(std::uint32_t numero, const Difficultes& livre, const Difficultes* origine)
{
    auto chiffres = [](const Difficulte& d) {
        return QString::number(d.vues, 'f', 1).toStdString() + " / " + QString::number(d.cachees, 'f', 1).toStdString();
    };
    const std::string nom = numero == 0 ? "cahier d’origine" : "cahier " + std::to_string(numero);
    std::string table = "lignes par vue (vues / cachées)\n";
    for (int s = 0; s < Orthon::NombreSeries; ++s) {
        table += "série " + std::to_string(s + 1) + "   " + nom + "\u202F: " + chiffres(livre[size_t(s)]);
        if (origine && numero != 0)
            table += "   cahier d’origine\u202F: " + chiffres((*origine)[size_t(s)]);
        table += "\n";
    }
    return table;
}

std::string TableVoisins(const Calculs& calculs)
{
    std::string table = "questions avec une erreur typique parmi les cases (sur 15)\n";
    for (int premier = 1; premier <= Niveaux::NombreNiveaux; premier += 6) {
        table += "niveaux " + std::to_string(premier) + " à " + std::to_string(premier + 5) + " :";
        for (int niveau = premier; niveau < premier + 6; ++niveau)
            table += " " + std::to_string(QuestionsAvecVoisin(calculs, niveau));
        table += "\n";
    }
    return table;
}

namespace {

const QString NomMarque = QStringLiteral(".orthon-cahier");

// The names a book is written under, so that what a maker killed half-way left behind
// can be told from anything else: its folders, every file it writes, and the new files
// of the shared writer beside them (".vues11.bmp.AbC123").
const QStringList& SousDossiers()
{
    static const QStringList noms{"2x", "planches", "catalogue", "vues", "pieces"};
    return noms;
}

bool NomDuCahier(const QString& nom)
{
    static const QRegularExpression motif(QStringLiteral(
        R"(^(?:2x/)?(?:vues[1-3][1-6]|modeles[1-6])\.bmp$|^planches/planche[1-6]\.png$|^(?:catalogue|vues)/serie[1-6]\.txt$)"
        R"(|^vues/(?:erreurs|blocs)\.txt$)"
        R"(|^pieces/serie[1-6]-(?:0[1-9]|1[0-5])\.obj$)"));
    return nom == NomMarque || motif.match(nom).hasMatch();
}

bool NomProvisoire(const QString& nom)
{
    const int barre = int(nom.lastIndexOf('/')) + 1;
    const QString dossier = nom.left(barre), base = nom.mid(barre);
    return base.startsWith('.') && base.size() > 8 && base.at(base.size() - 7) == '.'
           && NomDuCahier(dossier + base.mid(1, base.size() - 8));
}

// A name the marker may list: relative, inside the book, without "." or "..".
bool NomSur(const QString& nom)
{
    if (nom.isEmpty() || nom.startsWith('/') || nom.contains('\\') || nom.contains('\n'))
        return false;
    for (const QString& partie : nom.split('/'))
        if (partie.isEmpty() || partie == "." || partie == "..")
            return false;
    return true;
}

struct Lstat {
    bool existe = false, dossier = false, ordinaire = false, lien = false;
};
Lstat Regarder(const QString& chemin)
{
    struct stat s {};
    Lstat l;
    if (::lstat(QFile::encodeName(chemin).constData(), &s) != 0)
        return l;
    l.existe = true;
    l.dossier = S_ISDIR(s.st_mode);
    l.ordinaire = S_ISREG(s.st_mode);
    l.lien = S_ISLNK(s.st_mode);
    return l;
}

// The file `nom` of `dossier` goes, when it is a file or a link reached through real
// folders only: a link planted for "2x" never leads the removal out of the book.
void RetirerFichier(const QString& dossier, const QString& nom)
{
    QString chemin = dossier;
    const QStringList parties = nom.split('/');
    for (int i = 0; i + 1 < parties.size(); ++i) {
        chemin += '/' + parties[i];
        const Lstat l = Regarder(chemin);
        if (!l.dossier || l.lien)
            return;
    }
    chemin += '/' + parties.back();
    const Lstat l = Regarder(chemin);
    if (l.ordinaire || l.lien)
        ::unlink(QFile::encodeName(chemin).constData());
}

// The marker's book number and files; false when it is missing or not a marker.
bool LireMarque(const QString& dossier, QMap<QString, QByteArray>& fichiers)
{
    const QString chemin = dossier + '/' + NomMarque;
    if (!Regarder(chemin).ordinaire)
        return false;
    QFile marque(chemin);
    if (!marque.open(QIODevice::ReadOnly) || marque.size() > 1 << 20)
        return false;
    const QList<QByteArray> lignes = marque.readAll().split('\n');
    static const QRegularExpression entete(QStringLiteral("^cahier [0-9]{1,10}$"));
    if (lignes.isEmpty() || !entete.match(QString::fromUtf8(lignes.front())).hasMatch())
        return false;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QString ligne = QString::fromUtf8(lignes[i]);
        if (ligne.isEmpty())
            continue;
        const QString nom = ligne.mid(66);
        if (ligne.size() < 67 || ligne.mid(64, 2) != "  " || !NomSur(nom))
            return false;
        fichiers.insert(nom, lignes[i].left(64));
    }
    return true;
}

// The book's files in `dossier` go (those its marker lists, or, in what a maker left
// unfinished, those a book writes), then its folders when nothing else is left in them.
void RetirerFichiersDuCahier(const QString& dossier, const QStringList& noms)
{
    for (const QString& nom : noms)
        RetirerFichier(dossier, nom);
    for (const QString& sous : SousDossiers())
        if (!Regarder(dossier + '/' + sous).lien)
            QDir().rmdir(dossier + '/' + sous);
}

// Every entry of `dossier` whose name a book writes, to the depth of its folders.
QStringList EntreesDuCahier(const QString& dossier)
{
    QStringList noms;
    QStringList dossiers{QString()};
    for (const QString& sous : SousDossiers())
        if (const Lstat l = Regarder(dossier + '/' + sous); l.dossier && !l.lien)
            dossiers << sous + '/';
    for (const QString& prefixe : dossiers)
        for (const QString& nom : QDir(dossier + '/' + prefixe).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (NomDuCahier(prefixe + nom) || NomProvisoire(prefixe + nom))
                noms << prefixe + nom;
    return noms;
}

// The folders of `nom` inside `dossier`, made as real folders: a link or a file found
// in their place in a book's folder is taken away, never followed.
bool FaireDossiers(const QString& dossier, const QString& nom)
{
    QString chemin = dossier;
    const QStringList parties = nom.split('/');
    for (int i = 0; i + 1 < parties.size(); ++i) {
        chemin += '/' + parties[i];
        const Lstat l = Regarder(chemin);
        if (l.dossier)
            continue;
        if (l.existe && ::unlink(QFile::encodeName(chemin).constData()) != 0)
            return false;
        if (!QDir().mkdir(chemin))
            return false;
        Fichiers::DonnerALaClasse(chemin, Fichiers::LireDossierDeClasse(QFileInfo(chemin).path()));
    }
    return true;
}

// The new book, made whole in `provisoire`, moves into `dossier`, a folder that holds an
// old book or nothing, which stays where it is (it may be the current folder). While
// the files move, the marker lists those of both books with the new digests: a stop
// half-way leaves a book that a check finds wrong and that this program replaces.
bool MettreEnPlace(const QString& provisoire, const QString& dossier, const QMap<QString, QByteArray>& ancienne,
                   std::ostream& erreurs)
{
    QMap<QString, QByteArray> nouvelle;
    QFile marque(provisoire + '/' + NomMarque);
    if (!LireMarque(provisoire, nouvelle) || !marque.open(QIODevice::ReadOnly)) {
        erreurs << "«\u202F" << marque.fileName().toStdString() << "\u202F»\u202F: relecture impossible\n";
        return false;
    }
    QByteArray transition = marque.readAll();
    QStringList anciens;
    for (const QString& nom : ancienne.keys())
        if (!nouvelle.contains(nom)) {
            anciens << nom;
            transition += QByteArray(64, '0') + "  " + nom.toUtf8() + "\n";
        }
    QString erreur;
    if (!Fichiers::EcrireEntier(dossier + '/' + NomMarque, transition, erreur)) {
        erreurs << erreur.toStdString() << "\n";
        return false;
    }
    for (const QString& nom : anciens)
        RetirerFichier(dossier, nom);
    QStringList noms = nouvelle.keys();
    noms << NomMarque; // last: the book is whole when its marker says so
    for (const QString& nom : noms) {
        const QString de = provisoire + '/' + nom, vers = dossier + '/' + nom;
#ifdef _WIN32
        const auto renommer = PosixWin32::Rename; // replaces a file in use, as rename does elsewhere
#else
        const auto renommer = ::rename;
#endif
        if (!FaireDossiers(dossier, nom)
            || renommer(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()) != 0) {
            erreurs << "«\u202F" << vers.toStdString() << "\u202F»\u202F: impossible d’y mettre le nouveau cahier ("
                    << Fichiers::TexteErreur(errno).toStdString() << ")\n";
            return false;
        }
    }
    for (const QString& sous : SousDossiers())
        QDir().rmdir(provisoire + '/' + sous);
    return QDir().rmdir(provisoire);
}

// A book made before books had a marker: the sheets, and nothing but what a book
// writes (its files, its three folders). Its files are then those the marker would list.
bool CahierSansMarque(const QString& dossier, QMap<QString, QByteArray>& fichiers)
{
    if (!Regarder(dossier + "/vues11.bmp").ordinaire)
        return false;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QMap<QString, QByteArray> trouves;
    while (it.hasNext()) {
        const QString nom = QDir(dossier).relativeFilePath(it.next());
        const Lstat l = Regarder(dossier + '/' + nom);
        if (l.dossier && SousDossiers().contains(nom))
            continue;
        if (l.dossier || nom == NomMarque || !NomDuCahier(nom))
            return false;
        trouves.insert(nom, {});
    }
    fichiers = trouves;
    return true;
}

// The folders a maker makes beside the book: ".NOM.orthon-cahier-PID-XXXXXX".
QString PrefixeProvisoire(const QString& nom) { return '.' + nom + QStringLiteral(".orthon-cahier-"); }

// What makers killed half-way left beside the book: their folders, once their process
// is gone, lose every file a book writes, then go when nothing else is left.
void NettoyerRestes(const QDir& parent, const QString& nom)
{
    const QString prefixe = PrefixeProvisoire(nom);
    for (const QString& reste : parent.entryList({prefixe + "*"}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks)) {
        bool ok = false;
        const long pid = reste.mid(prefixe.size()).section('-', 0, 0).toLong(&ok);
        if (!ok || pid <= 0 || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue; // its maker is still at work
        const QString chemin = parent.filePath(reste);
        QMap<QString, QByteArray> liste;
        QStringList noms = EntreesDuCahier(chemin);
        if (LireMarque(chemin, liste))
            noms << liste.keys();
        RetirerFichiersDuCahier(chemin, noms);
        QDir().rmdir(chemin);
    }
}

// The marker, written last: the book's number, then each file it wrote with its
// SHA-256 digest, in the layout of sha256sum, so that a launcher can check the book.
bool EcrireMarque(const QString& dossier, std::uint32_t numero, std::ostream& erreurs)
{
    QByteArray texte = "cahier " + QByteArray::number(numero) + "\n";
    QStringList noms;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        noms << QDir(dossier).relativeFilePath(it.next());
    noms.sort();
    for (const QString& nom : noms) {
        QFile f(dossier + '/' + nom);
        QCryptographicHash empreinte(QCryptographicHash::Sha256);
        if (!f.open(QIODevice::ReadOnly) || !empreinte.addData(&f)) {
            erreurs << f.fileName().toStdString() << "\u202F: relecture impossible\n";
            return false;
        }
        texte += empreinte.result().toHex() + "  " + nom.toUtf8() + "\n";
    }
    QString erreur;
    if (!Fichiers::EcrireEntier(dossier + '/' + NomMarque, texte, erreur)) {
        erreurs << erreur.toStdString() << "\n";
        return false;
    }
    return true;
}

// "." and "nouveau/" name the folder as "$PWD" and "nouveau" do.
QString Absolu(const QString& dossier) { return QDir::cleanPath(QFileInfo(dossier).absoluteFilePath()); }

// Whether a book may go into `dossier` (at `absolu`): what is there, and the files of
// the book already there. False, with the reason on `erreurs`, for anything else.
bool DossierAccepte(const QString& dossier, const QString& absolu, Lstat& cible, QMap<QString, QByteArray>& ancienne,
                    std::ostream& erreurs)
{
    const std::string nomDit = "«\u202F" + dossier.toStdString() + "\u202F»";
    cible = Regarder(absolu);
    if (cible.lien || (cible.existe && !cible.dossier)) {
        erreurs << nomDit << " n’est pas un dossier\u202F: rien n’est écrit\n";
        return false;
    }
    const bool vide = !cible.existe
                      || QDir(absolu).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (!vide && !LireMarque(absolu, ancienne) && !CahierSansMarque(absolu, ancienne)) {
        erreurs << nomDit << " n’est pas un dossier de cahier (il n’a pas de fichier " << NomMarque.toStdString()
                << " fait par orthon-cahier) et n’est pas vide\u202F: rien n’y est touché, donnez un dossier vide ou "
                   "nouveau\n";
        return false;
    }
    return true;
}

} // namespace

bool DossierPourCahier(const QString& dossier, std::ostream& erreurs)
{
    Lstat cible;
    QMap<QString, QByteArray> ancienne;
    return DossierAccepte(dossier, Absolu(dossier), cible, ancienne, erreurs);
}

bool EcrireCahier(const Catalogue& catalogue, const Calculs& calculs, std::uint32_t numero, const QString& dossier,
                  std::ostream& erreurs, Etapes* etapes)
{
    Chrono chrono;
    Etapes ignorees;
    Etapes& temps = etapes ? *etapes : ignorees;
    const QString absolu = Absolu(dossier);
    const std::string nomDit = "«\u202F" + dossier.toStdString() + "\u202F»";
    Lstat cible;
    QMap<QString, QByteArray> ancienne;
    if (!DossierAccepte(dossier, absolu, cible, ancienne, erreurs))
        return false;
    const QFileInfo infos(absolu);
    const QDir parent = infos.absoluteDir();
    if (!Fichiers::FaireDossiers(parent.absolutePath())) {
        erreurs << "«\u202F" << parent.absolutePath().toStdString()
                << "\u202F»\u202F: impossible de créer le dossier\n";
        return false;
    }
    NettoyerRestes(parent, infos.fileName());
    QTemporaryDir provisoire(
        parent.filePath(PrefixeProvisoire(infos.fileName()) + QString::number(::getpid()) + "-XXXXXX"));
    if (!provisoire.isValid()) {
        erreurs << "«\u202F" << parent.absolutePath().toStdString() << "\u202F»\u202F: impossible d’y écrire ("
                << provisoire.errorString().toStdString() << ")\n";
        return false;
    }
    try {
        temps.fichiers += chrono.tour();
        EcrireImages(calculs, provisoire.path(), QDir(provisoire.path()).filePath("planches"));
        temps.feuilles += chrono.tour();
        EcrireVues(calculs, provisoire.path());
        EcrireErreurs(calculs, provisoire.path());
        EcrireBlocs(catalogue, calculs, provisoire.path());
        temps.fichiers += chrono.tour();
        EcrireModeles(catalogue, provisoire.path(), &calculs);
        temps.modeles += chrono.tour();
        EcrireCatalogue(catalogue, QDir(provisoire.path()).filePath("catalogue"), "cahier " + std::to_string(numero));
    } catch (const std::runtime_error& e) {
        erreurs << e.what() << "\n";
        return false;
    }
    // The rest, the book's files moved into place, counts when the book is there.
    struct Fin {
        Chrono& chrono;
        double& fichiers;
        ~Fin() { fichiers += chrono.tour(); }
    } fin{chrono, temps.fichiers};
    if (!EcrireMarque(provisoire.path(), numero, erreurs))
        return false;
    QFile::setPermissions(provisoire.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                 | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // In a class folder (`cahiers/` of a folder its group may write) the book is the
    // class's, so that any account of the class can make it again.
    Fichiers::DonnerALaClasse(provisoire.path(), Fichiers::LireDossierDeClasse(parent.absolutePath()), true);
    if (!cible.existe) {
        if (::rename(QFile::encodeName(provisoire.path()).constData(), QFile::encodeName(absolu).constData()) == 0) {
            provisoire.setAutoRemove(false);
            return true;
        }
        // Another maker put a book there meanwhile: this one replaces it as any book.
        const int erreur = errno;
        if ((erreur == ENOTEMPTY || erreur == EEXIST) && LireMarque(absolu, ancienne))
            return MettreEnPlace(provisoire.path(), absolu, ancienne, erreurs);
        erreurs << nomDit << "\u202F: impossible de mettre le cahier en place ("
                << Fichiers::TexteErreur(erreur).toStdString() << ")\n";
        return false;
    }
    return MettreEnPlace(provisoire.path(), absolu, ancienne, erreurs);
}

} // namespace Dessins
