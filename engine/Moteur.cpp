// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Moteur.h"

#include "TablesNiveaux.h"

#include <algorithm>

Moteur::Moteur(EtatQuiz& etat, Ecran& ecran, SourceAleatoire& alea)
    : etat_(etat), ecran_(ecran), alea_(alea), tirage_(etat, alea),
      partie_(Exercice::ChoisirLaVue, {etat.Points, etat.CompteQuestions, etat.NoteSur20, enCours_}, tirage_,
              Parcours::Maniere::Redessiner)
{}

void Moteur::DefinirRecepteur(RecepteurReponses* recepteur) { partie_.DefinirRecepteur(recepteur); }

void Moteur::DefinirHorloge(HorlogeMs horloge) { partie_.DefinirHorloge(std::move(horloge)); }

void Moteur::DefinirChoix(Parcours::ChoixQuestions* choix) { partie_.DefinirChoix(choix); }

double Moteur::SourceDuTirage::Suivant()
{
    if (premier_) {
        premier_ = false;
        return etat_.Tirage;
    }
    etat_.Tirage = alea_.Suivant();
    return etat_.Tirage;
}

void Moteur::PreparerQuestion()
{
    EtatQuiz& e = etat_;
    // A second running copy is refused by the application before the first question.
    if (e.NQChoisi != 1)
        e.QuestionsParNiveau = 6;
    ecran_.ActiverAffScores(e.ScoresEnregistres == 1);
    ecran_.MontrerContinuer(false);
    ecran_.MontrerSolButton(false);
    ecran_.AfficherBilan("  ?  ");
    ecran_.CacherSolutions();
    ++e.CompteQuestions;
    // The question on screen is replaced: whatever abandoned it is over, and the new
    // one has scored nothing.
    partie_.Remplacer();
    e.QuestionAbandonnee = 0;
    e.AbandonABaisse = 0;

    if (e.CompteQuestions <= 1 && e.Interrompu != 1) {
        e.NouveauNiveau = 1;
        e.NiveauActuel = 1;
        ecran_.MontrerFenetre();
        LancerIntro();
    }

    e.Tirage = alea_.Suivant();
    if (e.NiveauChoisi == 1)
        e.NiveauChoisi = 0; // a level chosen by hand is taken as chosen
    else
        AvancerNiveau();
    if (e.Interrompu == 0 && e.NouveauNiveau == 1)
        DonnerAvisNiveau();
    TirerQuestion();
    e.Interrompu = 0;

    const int n = e.NiveauActuel;
    if (!ecran_.ChargerImages(Niveaux::FichierModeles(n), Niveaux::FichierVues(n)))
        return;
    ecran_.AfficherImagePiece(e.PieceTiree);
    for (int k = 1; k <= Niveaux::NombreCases; ++k) {
        ecran_.PlacerCase((k - 1) / Orthon::ColonnesGrille, (k - 1) % Orthon::ColonnesGrille, k - 1);
        if (k == e.VueAttendue + 1)
            e.CaseAttendue = k;
    }
    ecran_.AfficherTitre("VUE DE " + Niveaux::NomVueDe(n));
    ecran_.AfficherPiece(std::to_string(e.CompteQuestions));
    ecran_.AfficherNiveau(std::to_string(n));
    ecran_.AfficherNote(e.NoteSur20);
    MontrerQuestion();
}

// The question as it is shown: a level chosen meanwhile in the level dialog and
// cancelled does not change what its answers are about.
void Moteur::MontrerQuestion()
{
    const EtatQuiz& e = etat_;
    Reponse question;
    question.niveau = e.NiveauActuel;
    question.serie = Niveaux::NumeroSerie(e.NiveauActuel);
    question.piece = e.PieceTiree;
    question.vue = Orthon::NomsDe(Niveaux::Direction(e.NiveauActuel)).mot;
    question.attendue = e.CaseAttendue;
    partie_.Montrer(question);
}

void Moteur::SignalerEnregistrement(const std::string& nom, double noteSur20)
{
    etat_.ScoresEnregistres = 1;
    // The day's score file is the drill's record: a journal that fails has told it once.
    partie_.Enregistrer(nom, noteSur20);
}

void Moteur::LancerIntro()
{
    alea_.Semer();
    ecran_.MontrerIntro();
}

void Moteur::TirerQuestion()
{
    EtatQuiz& e = etat_;
    tirage_.Reprendre();
    e.PieceTiree = partie_.Tirer(e.NiveauActuel, Niveaux::NumeroSerie(e.NiveauActuel), Parcours::ToutesLesPieces(),
                                 e.PieceUtilisee, finDuNiveau_);
    finDuNiveau_ = false;
    if (partie_.Revenue())
        ++e.Retours;
    e.VueAttendue = Niveaux::VueAttenduePour(e.NiveauActuel, e.PieceTiree);
}

void Moteur::VerifierReponse()
{
    EtatQuiz& e = etat_;
    if (e.CompteQuestions == 0 || e.Interrompu == 1)
        return;
    const bool juste = e.CaseCliquee == e.CaseAttendue;
    const Parcours::Verdict verdict = partie_.Repondre(juste);
    if (!verdict.marque)
        return; // the question has its right answer: "BIEN" stays
    partie_.CalculerNote();
    if (juste) {
        ecran_.AfficherBilan("BIEN");
        ecran_.MontrerContinuer(true);
        partie_.Signaler(verdict, Resultat::Bien, e.CaseCliquee);
    } else {
        ecran_.Bip();
        ecran_.AfficherBilan("FAUX");
        ecran_.MontrerContinuer(true);
        ecran_.MontrerSolButton(true);
        ecran_.ExpliquerErreur(e.NiveauActuel, e.PieceTiree, e.CaseCliquee);
        partie_.Signaler(verdict, Resultat::Faux, e.CaseCliquee,
                         codes_.Code(e.NiveauActuel, e.PieceTiree + 1, e.CaseCliquee));
    }
}

// The drill counts its levels on the run's count of questions: a level ends at each
// multiple of QuestionsParNiveau, so the first level has one question fewer. The
// questions of parts brought back are not counted there: a level ends once they
// have come.
void Moteur::AvancerNiveau()
{
    EtatQuiz& e = etat_;
    const int q = std::max(1, e.QuestionsParNiveau);
    if (!Parcours::NiveauFini((e.CompteQuestions - e.Retours - 1) % q + 1, q))
        return;
    if (partie_.RetourEnAttente(e.NiveauActuel)) {
        finDuNiveau_ = true;
        return;
    }
    Parcours::Partie::NouveauTour(e.PieceUtilisee);
    const Parcours::Suivant suivant = Parcours::NiveauSuivant(e.NiveauActuel, Niveaux::NombreNiveaux);
    e.NiveauActuel = suivant.niveau;
    e.NouveauNiveau = 1;
    if (suivant.tourFini)
        ProposerEnregistrement();
}

void Moteur::DonnerAvisNiveau()
{
    EtatQuiz& e = etat_;
    ecran_.RafraichirFenetre();
    ecran_.AfficherTitre("ATTENTION !");
    // Level 1 has no level before it to announce, neither at the start nor after starting over.
    // The flag is cleared in both cases.
    if (e.NiveauActuel > 1) {
        ecran_.Bip();
        ecran_.AvisNiveau("Vous avez passé le Niveau  " + std::to_string(e.NiveauActuel - 1));
        ecran_.Bip();
    }
    e.NouveauNiveau = 0;
}

void Moteur::ProposerEnregistrement()
{
    ecran_.PreparerEnregistrement();
    ecran_.Bip();
}

void Moteur::CliquerCase(int ligne, int colonne)
{
    // Same numbering as CaseAttendue: row 1, column 2 gives 2 + 5 + 1 = 8.
    etat_.CaseCliquee = colonne + 5 * ligne + 1;
    VerifierReponse();
}

void Moteur::DoubleCliquerCase()
{
    // Relies on CliquerCase having stored the cell first; on a wrong cell nothing happens.
    if (etat_.CaseCliquee == etat_.CaseAttendue)
        PreparerQuestion();
}

// The mark is not recomputed here: the next answer marked takes the cost in.
void Moteur::DemanderSolution()
{
    ecran_.MontrerSolution(etat_.CaseAttendue - 1);
    const Parcours::Verdict verdict = partie_.Solution();
    if (!verdict.marque)
        return; // shown again, or after the right answer: for nothing
    partie_.Signaler(verdict, Resultat::Solution, 0);
}

void Moteur::Interrompre() { etat_.Interrompu = 1; }

void Moteur::AbandonnerQuestion()
{
    EtatQuiz& e = etat_;
    if (e.QuestionAbandonnee == 1)
        return;
    e.QuestionAbandonnee = 1;
    // Remembers whether the count was really lowered, so that RendreQuestion gives back exactly
    // what was taken. If question 7 is abandoned, the count drops to 6 and the next one prepared
    // is 7 again.
    e.AbandonABaisse = e.CompteQuestions > 0 ? 1 : 0;
    if (e.CompteQuestions > 0)
        --e.CompteQuestions;
}

void Moteur::RendreQuestion()
{
    EtatQuiz& e = etat_;
    // PreparerQuestion clears this flag, so a question that has been replaced can no longer be
    // given back.
    if (e.QuestionAbandonnee != 1)
        return;
    if (e.AbandonABaisse == 1)
        ++e.CompteQuestions;
    e.QuestionAbandonnee = 0;
    e.AbandonABaisse = 0;
    e.Interrompu = 0;
}

void Moteur::ChoisirNiveau(int niveau)
{
    if (niveau >= 1 && niveau <= Niveaux::NombreNiveaux)
        etat_.NiveauActuel = niveau;
}

// If another step has already replaced the abandoned question while the level choice
// was open, that newer question is abandoned in its stead, as the menu entry does, so
// that no number is skipped (abandoning twice lowers nothing).
void Moteur::PrendreNiveau()
{
    Interrompre();
    AbandonnerQuestion();
    etat_.NiveauChoisi = 1;
    PreparerQuestion();
}

void Moteur::OuvrirOptions() { etat_.NQChoisi = 1; }

bool Moteur::DefinirQuestionsParNiveau(int questions)
{
    if (questions < MinimumQuestions || questions > MaximumQuestions)
        return false;
    etat_.QuestionsParNiveau = questions;
    return true;
}

void Moteur::SaisirNom(const std::string& nom) { etat_.NomSaisi = nom; }

// The question on screen is abandoned once, whatever abandoned it before; the new
// question raises the count again, so the count ends as it was at the opening.
void Moteur::RemplacerQuestion()
{
    Interrompre();
    AbandonnerQuestion();
    PreparerQuestion();
}

void Moteur::AnnulerEnregistrement()
{
    if (etat_.NiveauActuel >= Niveaux::NombreNiveaux)
        etat_.NiveauActuel = 1;
    PreparerQuestion();
}
