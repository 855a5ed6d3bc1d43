// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// « Construire la pièce »: the three views of a part are shown as on a drawing, and
// the pupil builds the part with 5 mm blocks (boxes added and dug, each change
// undoable) and has it checked: the three views of the solid built against the part's.
// Six levels, one a series, each on the series' parts made of blocks (a level without
// one is passed over), none asked twice in a level. The drill's rules (Parcours.h):
// "BIEN" +10 at the first check that finds the three views right, "FAUX" -5 with the
// beep at each wrong check before it, "Solution" -5 once (it ends the question), a
// question scoring once, the mark out of 20 over the questions asked. A solid with the
// part's three views that is another solid is right too: the window says so and shows
// both. The end of the sixth level proposes to record the mark under a name and starts
// again at the first. The engine owns the pupil's solid; it reaches its window only
// through EcranConstruire and reports every verdict to a RecepteurReponses. Standard
// C++ only.
#pragma once

#include "Constantes.h"
#include "Dessin.h"
#include "FichierBlocs.h"
#include "Parcours.h"
#include "Reponses.h"
#include "Retrouver.h"
#include "SourceAleatoire.h"
#include "Voxels.h"
#include "VuesBlocs.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// The part a question asks.
struct QuestionConstruire {
    int serie = 0; // 1..6 (the level)
    int piece = 0; // 0..14, its cell on the parts sheet
    // Its views as the sheets show them (their cells and files, as in « Retrouver la
    // pièce »), and as drawings (front, top, right, in mm).
    VuesDeLaPiece cellules;
    std::array<Dessin::Figure, Orthon::NombreDirections> vues;
    // The part's solid, standing where the envelope stands in the building area.
    Dessins::SolideBlocs solide;
};

// What the engine asks of its window. Texts are UTF-8.
class EcranConstruire {
public:
    virtual ~EcranConstruire() = default;

    // A new question: its part's three views, an empty solid to build on.
    virtual void AfficherQuestion(const QuestionConstruire& question) = 0;
    // The pupil's solid has changed (or is new): draw it again. `peutAnnuler` and
    // `peutRefaire` tell whether "Annuler" and "Refaire" have something to do.
    virtual void AfficherSolide(const Dessins::SolideBlocs& solide, bool peutAnnuler, bool peutRefaire) = 0;
    virtual void AfficherBilan(const std::string& texte) = 0; // "BIEN", "FAUX", "  ?  "
    // A short message beside the verdict ("" hides it): why a check was not made.
    virtual void AfficherMessage(const std::string& texte) = 0;
    // After a wrong check: each view that differs with its wrong lines (the result's
    // differences, in the pupil's views), until the next check or question; a result
    // without differences hides them.
    virtual void MontrerDifferences(const ResultatConstruction& resultat) = 0;
    // The pupil's solid has the part's three views but is another: the sentence and
    // the part to show beside it; `phrase` empty hides both.
    virtual void MontrerMemesVues(const std::string& phrase, const Dessins::SolideBlocs& piece) = 0;
    // The part in transparency over the pupil's solid; null hides it.
    virtual void MontrerSolution(const Dessins::SolideBlocs* piece) = 0;
    // Whether the building tools and "Vérifier" take input (off once the question is over).
    virtual void ActiverConstruction(bool actif) = 0;
    virtual void AfficherNote(double noteSur20) = 0;
    virtual void AfficherNiveau(int niveau) = 0;         // 1..6
    virtual void AfficherNumero(long long question) = 0; // the questions asked, from 1
    virtual void MontrerContinuer(bool visible) = 0;
    virtual void MontrerSolButton(bool visible) = 0;
    virtual void AvisNiveau(const std::string& texte) = 0; // a modal message box
    // Opens the recording of the mark under a name, without waiting for it.
    virtual void ProposerEnregistrement() = 0;
    virtual void Bip() = 0;
};

struct EtatConstruire {
    static constexpr int NombreNiveaux = Orthon::NombreSeries;

    int niveau = 0;                            // 1..6, the series asked (0 before the first question)
    int questionsDuNiveau = 0;                 // asked on the current level
    long long compteQuestions = 0;             // questions asked in this run, over all levels
    long long points = 0;                      // +10, -5; may go below 0
    double noteSur20 = 0.0;                    // 0..20
    int piece = 0;                             // the part asked, 0..14
    Parcours::Question enCours;                // what the question on screen has scored
    Parcours::PiecesUtilisees pieceUtilisee{}; // parts already asked in the level

    // Its right check or its solution: the question takes no more input.
    bool Terminee() const { return enCours.Reussie() || enCours.SolutionMontree(); }
};

class MoteurConstruire {
public:
    // `pieces`: which parts are made of blocks and their blocks (vues/blocs.txt);
    // `questionsParNiveau` gives the drill's number of questions a level (its options)
    // each time a level ends.
    MoteurConstruire(EcranConstruire& ecran, SourceAleatoire& alea, std::vector<BlocsDeLaPiece> pieces,
                     std::function<int()> questionsParNiveau);
    MoteurConstruire(const MoteurConstruire&) = delete;
    MoteurConstruire& operator=(const MoteurConstruire&) = delete;

    // Who hears of the answers (null: nobody), the clock of their time taken (empty:
    // the system's steady clock), and who chooses each question's part (null: the
    // uniform draw from the random source).
    void DefinirRecepteur(RecepteurReponses* recepteur);
    void DefinirHorloge(Parcours::HorlogeMs horloge);
    void DefinirChoix(Parcours::ChoixQuestions* choix);

    // The parts of a level (1..6) made of blocks, 0..14 ascending.
    std::vector<int> PiecesDuNiveau(int niveau) const;
    // No level has a part made of blocks: the exercise cannot be given.
    bool Vide() const;
    // The questions a level asks: the drill's number, at most the level's parts.
    int QuestionsDuNiveau(int niveau) const;

    void PreparerQuestion(); // the first question and each "Continuer"

    // The building tools, on the pupil's solid, while the question takes input; each
    // returns whether the solid changed (a box clipped to the building area).
    bool Ajouter(const Dessins::BoiteBlocs& boite); // "Ajouter"
    bool Creuser(const Dessins::BoiteBlocs& boite); // "Creuser"
    bool Annuler();                                 // "Annuler", Ctrl+Z
    bool Refaire();                                 // "Refaire"
    bool ToutEffacer();                             // "Tout effacer"

    // "Vérifier". An empty solid, or one that does not rest on the plate, is not
    // checked (a message says why, nothing is marked); a solid checked wrong and not
    // changed since is not marked again.
    void Verifier();
    void DemanderSolution(); // "Solution", offered after a wrong check

    // The pupil records the mark of this moment under `nom` (UTF-8, as typed).
    ResultatEnregistrement SignalerEnregistrement(const std::string& nom);

    const EtatConstruire& Etat() const { return etat_; }
    const Dessins::SolideBlocs& Solide() const { return solide_; }
    // The question on screen (its part's views and solid); null before the first.
    const QuestionConstruire* Question() const;
    // The last check's result (verdict Vide before any check of the question).
    const ResultatConstruction& DernierResultat() const { return resultat_; }

private:
    void AvancerNiveau();
    void TirerPiece();
    bool EnConstruction() const;
    bool Modifie(bool change);
    const BlocsDeLaPiece* BlocsDe(int serie, int piece) const;

    EcranConstruire& ecran_;
    SourceAleatoire& alea_;
    std::vector<BlocsDeLaPiece> pieces_;
    std::function<int()> questionsParNiveau_;
    EtatConstruire etat_;
    Parcours::Partie partie_;
    QuestionConstruire question_;
    Dessins::SolideBlocs solide_;
    ResultatConstruction resultat_;
    bool montree_ = false; // a question is on screen
    bool verifie_ = false; // its solid checked wrong, unchanged since
};

// The sentences of the checks that are not made.
extern const char* const PhraseSolideVide;
extern const char* const PhraseSolideFlottant;
