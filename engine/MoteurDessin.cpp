// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "MoteurDessin.h"

#include "TablesNiveaux.h"

#include <algorithm>

// The engine keeps its own list of views. VueAttendue returns pointers into it, so the list must
// not be changed while one is in use.
MoteurDessin::MoteurDessin(EtatDessin& etat, EcranDessin& ecran, SourceAleatoire& alea, std::vector<VueExacte> vues)
    : etat_(etat), ecran_(ecran), alea_(alea), vues_(std::move(vues)),
      partie_(Exercice::DessinerLaVue, {etat.points, etat.compteQuestions, etat.noteSur20, etat.enCours}, alea,
              Parcours::Maniere::ParmiLesRestantes)
{}

void MoteurDessin::DefinirRecepteur(RecepteurReponses* recepteur) { partie_.DefinirRecepteur(recepteur); }

void MoteurDessin::DefinirHorloge(HorlogeMs horloge) { partie_.DefinirHorloge(std::move(horloge)); }

void MoteurDessin::DefinirChoix(Parcours::ChoixQuestions* choix) { partie_.DefinirChoix(choix); }

// A count of 0 or less becomes 1, so a level that has parts asks at least one question.
void MoteurDessin::DefinirQuestionsParNiveau(int questions) { etat_.questionsParNiveau = std::max(1, questions); }

// Gives the parts that can be asked, numbered from 0 while the views count from 1, without those
// the board can't draw. Duplicates must go because AvancerNiveau takes the size of this list as a
// limit, and unique only removes neighbours, hence the sort: views of parts 3, 1, 3 give 2, 0, 2,
// then 0, 2.
std::vector<int> MoteurDessin::PiecesDuNiveau(int niveau) const
{
    const int serie = Niveaux::NumeroSerie(niveau), direction = Niveaux::Direction(niveau);
    std::vector<int> pieces;
    for (const VueExacte& v : vues_)
        if (v.serie == serie && v.direction == direction && v.Dessinable())
            pieces.push_back(v.piece - 1);
    std::sort(pieces.begin(), pieces.end());
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    return pieces;
}

// PreparerQuestion relies on this before it advances: with no part to draw on any level, the
// search for the next level in AvancerNiveau would never end.
bool MoteurDessin::Vide() const
{
    for (int n = 1; n <= Niveaux::NombreNiveaux; ++n)
        if (!PiecesDuNiveau(n).empty())
            return false;
    return true;
}

// Null before the first question, when the level is still 0, or when no view matches.
// `etat_.piece` counts from 0, hence the + 1.
const VueExacte* MoteurDessin::VueAttendue() const
{
    if (etat_.niveau == 0)
        return nullptr;
    const int serie = Niveaux::NumeroSerie(etat_.niveau), direction = Niveaux::Direction(etat_.niveau);
    for (const VueExacte& v : vues_)
        if (v.serie == serie && v.direction == direction && v.piece == etat_.piece + 1)
            return &v;
    return nullptr;
}

// A level ends when its questions are asked or its parts used up; levels without a
// part to draw are passed over; after level 18 comes level 1 again.
void MoteurDessin::AvancerNiveau()
{
    EtatDessin& e = etat_;
    // With 6 questions a level but only 4 parts to draw, the level ends after 4. At level 0
    // nothing has been asked yet, and the two tests below let it through to the first level.
    const int limite = e.niveau == 0 ? 0 : std::min<int>(e.questionsParNiveau, int(PiecesDuNiveau(e.niveau).size()));
    // The questions of parts brought back are not among the level's; it ends once they
    // have come.
    if (e.niveau != 0 && !Parcours::NiveauFini(e.questionsDuNiveau - e.retoursDuNiveau, limite))
        return;
    // The level stays current with its counters untouched. The flag tells TirerPiece that the new
    // parts are used up and only a missed one is due.
    if (e.niveau != 0 && partie_.RetourEnAttente(e.niveau)) {
        finDuNiveau_ = true;
        return;
    }
    const int passe = e.niveau;
    // Moves on at least once, then until a level has a part to draw. If only one level has any,
    // the search comes round to that same level.
    do
        e.niveau = Parcours::NiveauSuivant(e.niveau, Niveaux::NombreNiveaux).niveau;
    while (PiecesDuNiveau(e.niveau).empty());
    e.questionsDuNiveau = 0;
    e.retoursDuNiveau = 0;
    Parcours::Partie::NouveauTour(e.pieceUtilisee);
    // The first question of a run comes from level 0 and gives no notice. The notice names the
    // level just left, not those passed over.
    if (passe != 0) {
        ecran_.Bip();
        ecran_.AvisNiveau("Vous avez passé le Niveau  " + std::to_string(passe));
    }
}

// Draws among the drawable parts only. The flag set by AvancerNiveau serves for one draw and is
// then cleared. A part brought back is counted apart, so that AvancerNiveau can subtract it: 7
// questions with 1 return count as 6.
void MoteurDessin::TirerPiece()
{
    etat_.piece = partie_.Tirer(etat_.niveau, Niveaux::NumeroSerie(etat_.niveau), PiecesDuNiveau(etat_.niveau),
                                etat_.pieceUtilisee, finDuNiveau_);
    finDuNiveau_ = false;
    if (partie_.Revenue())
        ++etat_.retoursDuNiveau;
}

void MoteurDessin::PreparerQuestion()
{
    if (Vide())
        return;
    EtatDessin& e = etat_;
    // Seeds only while no question has been counted, and before Poser makes the draw.
    if (e.compteQuestions == 0)
        alea_.Semer();
    AvancerNiveau();
    Poser();
}

// A level out of range or without a part to draw is refused before anything changes, so Poser has
// a part to draw from.
bool MoteurDessin::ChoisirNiveau(int niveau)
{
    if (niveau < 1 || niveau > Niveaux::NombreNiveaux || PiecesDuNiveau(niveau).empty())
        return false;
    EtatDessin& e = etat_;
    // If question 5 is left without an attempt, the count falls to 4 and Poser raises it to 5
    // again; after an attempt it goes on to 6.
    if (e.compteQuestions == 0)
        alea_.Semer();
    else if (e.enCours.Essais() == 0)
        --e.compteQuestions; // the question left without a verdict gives its number
    e.niveau = niveau;
    e.questionsDuNiveau = 0;
    Parcours::Partie::NouveauTour(e.pieceUtilisee);
    Poser();
    return true;
}

// Both ways to a new question end here, with the level already set. The part is drawn first
// because the dimensions, the perspective and the report all depend on it. The question is handed
// to `partie_` last, once the screen is ready.
void MoteurDessin::Poser()
{
    EtatDessin& e = etat_;
    TirerPiece();
    ++e.compteQuestions;
    ++e.questionsDuNiveau;
    partie_.Remplacer();
    ecran_.EffacerPlanche();
    ecran_.MontrerDifferences({}, "");
    ecran_.AfficherTitre("DESSINEZ LA VUE DE " + Niveaux::NomVueDe(e.niveau));
    const int serie = Niveaux::NumeroSerie(e.niveau);
    cotes_ = CoterPiece(vues_, serie, e.piece + 1);
    std::array<double, 4> etendue{};
    const VueExacte *dessus = nullptr, *droite = nullptr;
    for (const VueExacte& v : vues_)
        if (v.serie == serie && v.piece == e.piece + 1) {
            if (v.direction == 2)
                dessus = &v;
            else if (v.direction == 3)
                droite = &v;
        }
    // The extent needs both the top view and the right view of the part; if either is absent, the
    // four zeros are passed on.
    if (dessus && droite)
        etendue = EtendueEnPerspective(*dessus, *droite);
    ecran_.AfficherPerspective(serie, e.piece, cotes_, etendue);
    ecran_.AfficherBilan("  ?  ");
    ecran_.AfficherNiveau(e.niveau);
    ecran_.AfficherQuestion(e.compteQuestions);
    ecran_.MontrerContinuer(false);
    ecran_.MontrerSolButton(true); // before the first check too
    ecran_.ActiverVerifier(true);
    ecran_.AfficherNote(e.noteSur20);
    Reponse question;
    question.niveau = e.niveau;
    question.serie = Niveaux::NumeroSerie(e.niveau);
    question.piece = e.piece;
    question.vue = MotDirection(Niveaux::Direction(e.niveau));
    partie_.Montrer(question);
}

// The mark at each verdict, over the questions asked so far.
void MoteurDessin::AfficherNote() { ecran_.AfficherNote(partie_.CalculerNote()); }

void MoteurDessin::Verifier(const Dessins::Trace& dessin)
{
    EtatDessin& e = etat_;
    // Without an expected view there is nothing to compare with, and once the solution has been
    // shown a check no longer counts.
    const VueExacte* vue = VueAttendue();
    if (!vue || e.enCours.SolutionMontree())
        return;
    const Dessin::Differences differences = Dessin::Comparer(vue->trace, dessin);
    const bool juste = differences.Aucune();
    const Parcours::Verdict verdict = partie_.Repondre(juste);
    if (!verdict.marque)
        return; // checked again after "BIEN": nothing more
    // A right answer closes the checking and the solution. After a wrong one the check stays
    // available, so the pupil can correct the drawing and try again.
    if (juste) {
        ecran_.MontrerDifferences({}, "");
        ecran_.AfficherBilan("BIEN");
        ecran_.ActiverVerifier(false);
        ecran_.MontrerSolButton(false);
        partie_.Signaler(verdict, Resultat::Bien, 0);
    } else {
        ecran_.Bip();
        ecran_.AfficherBilan("FAUX");
        ecran_.MontrerDifferences(differences, Dessin::Resume(differences));
        ecran_.MontrerSolButton(true);
        partie_.Signaler(verdict, Resultat::Faux, 0, CodeErreur(differences));
    }
    ecran_.MontrerContinuer(true);
    AfficherNote();
}

void MoteurDessin::DemanderSolution()
{
    EtatDessin& e = etat_;
    const VueExacte* vue = VueAttendue();
    if (!vue || e.enCours.Reussie())
        return;
    // The solution is drawn before the verdict is asked for, so a repeated request still shows it,
    // though it is neither reported nor marked again.
    ecran_.MontrerSolution(*vue);
    const Parcours::Verdict verdict = partie_.Solution();
    if (!verdict.marque)
        return; // drawn again, for nothing
    ecran_.ActiverVerifier(false);
    ecran_.MontrerSolButton(false);
    ecran_.MontrerContinuer(true);
    partie_.Signaler(verdict, Resultat::Solution, 0);
    AfficherNote();
}

// Reduces the differences to one code for the journal. One item missing and one too many give
// "detail-deplace"; two missing alone give "trait-manquant". When wrong types are mixed with
// missing or extra items no single code fits, and the result is empty, as it is when there is no
// difference.
std::string MoteurDessin::CodeErreur(const Dessin::Differences& d)
{
    const auto nombre = [](const Dessins::Trace& f) { return std::size_t(f.Nombre()); };
    const std::size_t manquants = nombre(d.manquants), enTrop = nombre(d.enTrop), types = nombre(d.mauvaisType);
    if (types == 0) {
        if (manquants > 0 && enTrop > 0)
            return "detail-deplace";
        if (manquants > 0)
            return "trait-manquant";
        return enTrop > 0 ? "trait-en-trop" : std::string();
    }
    if (manquants > 0 || enTrop > 0)
        return {};
    // A wrong-type item carries the type expected.
    const Dessins::Trace& m = d.mauvaisType;
    // `types` is above 0 here, so an empty group can't match it by accident. Three items all
    // expected hidden give "cache-en-continu"; two hidden and one visible match no group and give
    // "types-echanges".
    const std::size_t caches = m.caches.size() + m.arcsCaches.size(), continus = m.vus.size() + m.arcsVus.size(),
                      axes = m.axes.size();
    if (axes == types)
        return "axes";
    if (caches == types)
        return "cache-en-continu";
    if (continus == types)
        return "continu-en-cache";
    return "types-echanges";
}
