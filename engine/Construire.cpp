// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Construire.h"

#include <algorithm>

const char* const PhraseSolideVide = "Construisez la pièce avant de la vérifier.";
const char* const PhraseSolideFlottant = "Votre pièce doit reposer sur le plateau.";

MoteurConstruire::MoteurConstruire(EcranConstruire& ecran, SourceAleatoire& alea, std::vector<BlocsDeLaPiece> pieces,
                                   std::function<int()> questionsParNiveau)
    : ecran_(ecran), alea_(alea), pieces_(std::move(pieces)), questionsParNiveau_(std::move(questionsParNiveau)),
      partie_(Exercice::ConstruireLaPiece, {etat_.points, etat_.compteQuestions, etat_.noteSur20, etat_.enCours}, alea,
              Parcours::Maniere::ParmiLesRestantes)
{}

void MoteurConstruire::DefinirRecepteur(RecepteurReponses* recepteur) { partie_.DefinirRecepteur(recepteur); }
void MoteurConstruire::DefinirHorloge(Parcours::HorlogeMs horloge) { partie_.DefinirHorloge(std::move(horloge)); }
void MoteurConstruire::DefinirChoix(Parcours::ChoixQuestions* choix) { partie_.DefinirChoix(choix); }

const BlocsDeLaPiece* MoteurConstruire::BlocsDe(int serie, int piece) const
{
    const BlocsDeLaPiece* b = TrouverBlocs(pieces_, serie, piece + 1);
    // A part made of blocks that would not fit the building's envelope is not asked.
    if (!b || !b->enBlocs || b->nx > Dessins::EnveloppeBlocs[0] || b->ny > Dessins::EnveloppeBlocs[1]
        || b->nz > Dessins::EnveloppeBlocs[2] || b->NombreBlocs() == 0)
        return nullptr;
    return b;
}

std::vector<int> MoteurConstruire::PiecesDuNiveau(int niveau) const
{
    std::vector<int> pieces;
    if (niveau < 1 || niveau > EtatConstruire::NombreNiveaux)
        return pieces;
    for (int p = 0; p < Orthon::PiecesParSerie; ++p)
        if (BlocsDe(niveau, p))
            pieces.push_back(p);
    return pieces;
}

bool MoteurConstruire::Vide() const
{
    for (int n = 1; n <= EtatConstruire::NombreNiveaux; ++n)
        if (!PiecesDuNiveau(n).empty())
            return false;
    return true;
}

int MoteurConstruire::QuestionsDuNiveau(int niveau) const
{
    const int q = questionsParNiveau_ ? questionsParNiveau_() : 0;
    const int voulues = q >= 1 ? std::min(q, Orthon::PiecesParSerie) : 6; // the drill's 6 until its options are set
    return std::min(voulues, int(PiecesDuNiveau(niveau).size()));
}

const QuestionConstruire* MoteurConstruire::Question() const { return montree_ ? &question_ : nullptr; }

// A level ends when its questions are asked; levels without a part made of blocks are
// passed over; after the last, the first again, and the recording of the mark proposed.
void MoteurConstruire::AvancerNiveau()
{
    EtatConstruire& e = etat_;
    if (e.niveau != 0 && !Parcours::NiveauFini(e.questionsDuNiveau, QuestionsDuNiveau(e.niveau)))
        return;
    const int passe = e.niveau;
    bool tourFini = false;
    do {
        const Parcours::Suivant s = Parcours::NiveauSuivant(e.niveau, EtatConstruire::NombreNiveaux);
        e.niveau = s.niveau;
        tourFini = tourFini || (passe != 0 && s.tourFini);
    } while (PiecesDuNiveau(e.niveau).empty());
    e.questionsDuNiveau = 0;
    Parcours::Partie::NouveauTour(e.pieceUtilisee);
    if (passe == 0)
        return;
    if (tourFini) {
        ecran_.ProposerEnregistrement();
        ecran_.Bip();
        return;
    }
    ecran_.Bip();
    ecran_.AvisNiveau("Vous avez passé le Niveau  " + std::to_string(passe));
    ecran_.Bip();
}

void MoteurConstruire::TirerPiece()
{
    EtatConstruire& e = etat_;
    e.piece = partie_.Tirer(e.niveau, e.niveau, PiecesDuNiveau(e.niveau), e.pieceUtilisee);
    const BlocsDeLaPiece& b = *BlocsDe(e.niveau, e.piece);
    question_.serie = e.niveau;
    question_.piece = e.piece;
    question_.cellules = VuesDe(e.niveau, e.piece);
    question_.solide = Dessins::SolideBlocs();
    question_.solide.Definir(b.nx, b.ny, b.nz, b.cases, {Dessins::MargeBlocs, Dessins::MargeBlocs, 0});
    question_.vues = VuesDesBlocs(question_.solide);
}

void MoteurConstruire::PreparerQuestion()
{
    if (Vide())
        return;
    EtatConstruire& e = etat_;
    if (e.compteQuestions == 0)
        alea_.Semer();
    ecran_.MontrerContinuer(false);
    ecran_.MontrerSolButton(false);
    ecran_.MontrerSolution(nullptr);
    ecran_.MontrerMemesVues("", question_.solide);
    ecran_.MontrerDifferences(ResultatConstruction{});
    ecran_.AfficherMessage("");
    ecran_.AfficherBilan("  ?  ");
    AvancerNiveau();
    TirerPiece();
    ++e.compteQuestions;
    ++e.questionsDuNiveau;
    partie_.Remplacer();
    solide_ = Dessins::SolideBlocs();
    resultat_ = ResultatConstruction{};
    verifie_ = false;
    montree_ = true;

    ecran_.AfficherQuestion(question_);
    ecran_.AfficherSolide(solide_, false, false);
    ecran_.MontrerSolButton(true); // before the first check too, as in the other exercises
    ecran_.ActiverConstruction(true);
    ecran_.AfficherNiveau(e.niveau);
    ecran_.AfficherNumero(e.compteQuestions);
    ecran_.AfficherNote(e.noteSur20);
    Reponse question;
    question.niveau = e.niveau;
    question.serie = e.niveau;
    question.piece = e.piece;
    partie_.Montrer(question);
}

bool MoteurConstruire::EnConstruction() const { return montree_ && !etat_.Terminee(); }

bool MoteurConstruire::Modifie(bool change)
{
    if (!change)
        return false;
    verifie_ = false;
    ecran_.AfficherMessage("");
    ecran_.AfficherSolide(solide_, solide_.PeutAnnuler(), solide_.PeutRefaire());
    return true;
}

bool MoteurConstruire::Ajouter(const Dessins::BoiteBlocs& boite)
{
    return EnConstruction() && Modifie(solide_.Ajouter(boite) > 0);
}

bool MoteurConstruire::Creuser(const Dessins::BoiteBlocs& boite)
{
    return EnConstruction() && Modifie(solide_.Creuser(boite) > 0);
}

bool MoteurConstruire::Annuler() { return EnConstruction() && Modifie(solide_.Annuler()); }
bool MoteurConstruire::Refaire() { return EnConstruction() && Modifie(solide_.Refaire()); }
bool MoteurConstruire::ToutEffacer() { return EnConstruction() && Modifie(solide_.ToutEffacer() > 0); }

void MoteurConstruire::Verifier()
{
    // A solid checked wrong and not changed since is not marked again.
    if (!EnConstruction() || verifie_)
        return;
    resultat_ = VerifierConstruction(solide_, question_.solide, question_.vues);
    if (resultat_.verdict == VerdictConstruction::Vide || resultat_.verdict == VerdictConstruction::Flottante) {
        ecran_.AfficherMessage(resultat_.verdict == VerdictConstruction::Vide ? PhraseSolideVide
                                                                              : PhraseSolideFlottant);
        return;
    }
    ecran_.AfficherMessage("");
    const bool juste = resultat_.Juste();
    const Parcours::Verdict verdict = partie_.Repondre(juste);
    if (!verdict.marque)
        return;
    if (juste) {
        ecran_.MontrerDifferences(ResultatConstruction{});
        ecran_.AfficherBilan("BIEN");
        if (resultat_.verdict == VerdictConstruction::MemesVues)
            ecran_.MontrerMemesVues(PhraseMemesVues, question_.solide);
        ecran_.ActiverConstruction(false);
        ecran_.MontrerSolButton(false);
        partie_.Signaler(verdict, Resultat::Bien, 0);
    } else {
        verifie_ = true;
        ecran_.Bip();
        ecran_.AfficherBilan("FAUX");
        ecran_.MontrerDifferences(resultat_);
        ecran_.MontrerSolButton(true);
        partie_.Signaler(verdict, Resultat::Faux, 0);
    }
    ecran_.MontrerContinuer(true);
    ecran_.AfficherNote(partie_.CalculerNote());
}

void MoteurConstruire::DemanderSolution()
{
    EtatConstruire& e = etat_;
    // Offered while the part is not built, before the first check too.
    if (!montree_ || e.enCours.Reussie())
        return;
    ecran_.MontrerSolution(&question_.solide);
    const Parcours::Verdict verdict = partie_.Solution();
    if (!verdict.marque)
        return; // shown again, for nothing
    ecran_.ActiverConstruction(false);
    ecran_.MontrerSolButton(false);
    ecran_.MontrerContinuer(true);
    partie_.Signaler(verdict, Resultat::Solution, 0);
    ecran_.AfficherNote(partie_.CalculerNote());
}

ResultatEnregistrement MoteurConstruire::SignalerEnregistrement(const std::string& nom)
{
    return partie_.Enregistrer(nom, etat_.noteSur20);
}
