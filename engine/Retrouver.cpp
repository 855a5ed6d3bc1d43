// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Retrouver.h"

#include "TablesNiveaux.h"

#include <algorithm>

namespace {

// The first of a series' three levels (serie 1..6); its front, top and right views
// are that level and the two after it.
int PremierNiveauDeLaSerie(int serie) { return Orthon::NombreDirections * (serie - 1) + 1; }

} // namespace

VuesDeLaPiece VuesDe(int serie, int piece)
{
    VuesDeLaPiece vues;
    for (int d = 0; d < Orthon::NombreDirections; ++d) {
        // Series 2 with d = 1 gives level 5: there part 2 is shown by cell 1 of vues14.bmp,
        // because it shares that view with part 1.
        const int niveau = PremierNiveauDeLaSerie(serie) + d;
        vues.cellules[d] = Niveaux::VueAttenduePour(niveau, piece);
        vues.fichiers[d] = Niveaux::FichierVues(niveau);
    }
    return vues;
}

MoteurRetrouver::MoteurRetrouver(EcranRetrouver& ecran, SourceAleatoire& alea, std::function<int()> questionsParNiveau,
                                 RecepteurReponses& recepteur)
    : MoteurRetrouver(ecran, alea, std::move(questionsParNiveau))
{
    partie_.DefinirRecepteur(&recepteur);
}

MoteurRetrouver::MoteurRetrouver(EcranRetrouver& ecran, SourceAleatoire& alea, std::function<int()> questionsParNiveau)
    : ecran_(ecran), questionsParNiveau_(std::move(questionsParNiveau)),
      partie_(Exercice::RetrouverLaPiece, {etat_.Points, etat_.CompteQuestions, etat_.NoteSur20, etat_.EnCours}, alea,
              Parcours::Maniere::Redessiner)
{}

void MoteurRetrouver::DefinirHorloge(Parcours::HorlogeMs horloge) { partie_.DefinirHorloge(std::move(horloge)); }

void MoteurRetrouver::DefinirChoix(Parcours::ChoixQuestions* choix) { partie_.DefinirChoix(choix); }

int MoteurRetrouver::QuestionsParNiveau() const
{
    const int q = questionsParNiveau_ ? questionsParNiveau_() : 0;
    // The cap keeps a level from asking for more questions than its series has parts: 20 becomes
    // 15, while 0 or a negative number gives 6.
    return q >= 1 ? std::min(q, Orthon::PiecesParSerie) : 6; // the drill's 6 until its options are set
}

void MoteurRetrouver::PreparerQuestion()
{
    EtatRetrouver& e = etat_;
    ecran_.MontrerContinuer(false);
    ecran_.MontrerSolButton(false);
    ecran_.MontrerSolution(-1);
    ecran_.AfficherBilan("  ?  ");
    AvancerNiveau();
    ++e.QuestionDuNiveau;
    ++e.CompteQuestions;
    TirerPiece();
    partie_.Remplacer();

    if (!ecran_.ChargerFeuilles(Niveaux::FichierModeles(PremierNiveauDeLaSerie(e.Niveau)), e.Vues.fichiers))
        return;
    ecran_.AfficherVues(e.Vues.cellules);
    ecran_.AfficherQuestion(std::to_string(e.CompteQuestions));
    ecran_.AfficherNiveau(std::to_string(e.Niveau));
    ecran_.AfficherNote(e.NoteSur20);
    Reponse question;
    question.niveau = e.Niveau;
    question.serie = e.Niveau;
    question.piece = e.PieceTiree;
    question.attendue = e.PieceTiree + 1;
    partie_.Montrer(question);
}

void MoteurRetrouver::AvancerNiveau()
{
    EtatRetrouver& e = etat_;
    if (e.Niveau == 0) {
        e.Niveau = 1;
        return;
    }
    // The questions of parts brought back are not among the level's; it ends once they
    // have come.
    if (!Parcours::NiveauFini(e.QuestionDuNiveau - e.RetoursDuNiveau, QuestionsParNiveau()))
        return;
    if (partie_.RetourEnAttente(e.Niveau)) {
        finDuNiveau_ = true;
        return;
    }
    const int passe = e.Niveau;
    const Parcours::Suivant suivant = Parcours::NiveauSuivant(passe, EtatRetrouver::NombreNiveaux);
    e.Niveau = suivant.niveau;
    e.QuestionDuNiveau = 0;
    e.RetoursDuNiveau = 0;
    Parcours::Partie::NouveauTour(e.PieceUtilisee);
    // After the last level, as after the drill's last: no notice, the recording of the
    // mark proposed over the first question of level 1.
    if (suivant.tourFini) {
        ecran_.ProposerEnregistrement();
        ecran_.Bip();
        return;
    }
    ecran_.Bip();
    ecran_.AvisNiveau("Vous avez passé le Niveau  " + std::to_string(passe));
    ecran_.Bip();
}

void MoteurRetrouver::TirerPiece()
{
    // A part not yet asked in the level; after fifteen questions in it, the round of
    // parts starts again.
    EtatRetrouver& e = etat_;
    e.PieceTiree = partie_.Tirer(e.Niveau, e.Niveau, Parcours::ToutesLesPieces(), e.PieceUtilisee, finDuNiveau_);
    finDuNiveau_ = false;
    if (partie_.Revenue())
        ++e.RetoursDuNiveau;
    e.Vues = VuesDe(e.Niveau, e.PieceTiree);
}

void MoteurRetrouver::CliquerPiece(int cellule)
{
    EtatRetrouver& e = etat_;
    if (e.CompteQuestions == 0 || e.EnCours.SolutionMontree() || cellule < 0 || cellule >= Orthon::CasesGrille)
        return;
    const bool juste = cellule == e.PieceTiree;
    const Parcours::Verdict verdict = partie_.Repondre(juste);
    if (!verdict.marque)
        return; // the part is found: "BIEN" stays
    partie_.CalculerNote();
    if (juste) {
        ecran_.AfficherBilan("BIEN");
        ecran_.MontrerSolButton(false);
    } else {
        ecran_.Bip();
        ecran_.AfficherBilan("FAUX");
        ecran_.MontrerSolButton(true);
    }
    ecran_.MontrerContinuer(true);
    ecran_.AfficherNote(e.NoteSur20);
    if (!juste)
        ecran_.ExpliquerErreur(cellule);
    partie_.Signaler(verdict, juste ? Resultat::Bien : Resultat::Faux, cellule + 1,
                     juste ? std::string() : CodeErreur(e.Niveau, e.PieceTiree, cellule));
}

void MoteurRetrouver::DoubleCliquerPiece(int cellule)
{
    if (etat_.CompteQuestions > 0 && etat_.Terminee() && cellule == etat_.PieceTiree)
        PreparerQuestion();
}

void MoteurRetrouver::DemanderSolution()
{
    EtatRetrouver& e = etat_;
    // Offered after a wrong part, as in the drill, while the part is not found.
    if (e.CompteQuestions == 0 || e.EnCours.Essais() == 0 || e.EnCours.Reussie())
        return;
    ecran_.MontrerSolution(e.PieceTiree);
    const Parcours::Verdict verdict = partie_.Solution();
    if (!verdict.marque)
        return; // framed again, for nothing
    partie_.CalculerNote();
    ecran_.MontrerSolButton(false);
    ecran_.MontrerContinuer(true);
    ecran_.AfficherNote(e.NoteSur20);
    partie_.Signaler(verdict, Resultat::Solution, 0);
}

std::string MoteurRetrouver::CodeErreur(int serie, int demandee, int cliquee)
{
    const VuesDeLaPiece vraies = VuesDe(serie, demandee), prises = VuesDe(serie, cliquee);
    std::string premier;
    for (int d = 0; d < Orthon::NombreDirections; ++d) {
        if (prises.cellules[d] == vraies.cellules[d])
            continue; // a view the two parts share
        const std::string code = codes_.Code(PremierNiveauDeLaSerie(serie) + d, demandee + 1, prises.cellules[d] + 1);
        if (!code.empty() && code != "autre-piece" && code != "autre")
            return code;
        if (premier.empty())
            premier = code;
    }
    return premier;
}

ResultatEnregistrement MoteurRetrouver::SignalerEnregistrement(const std::string& nom)
{
    return partie_.Enregistrer(nom, etat_.NoteSur20);
}
