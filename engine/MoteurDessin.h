// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The exercise "Dessiner la vue": the pupil draws the view asked of a part on squared
// paper and has it checked against the exact view. The drill's rules (Parcours.h):
// "BIEN" +10 at the first check that finds the drawing right, "FAUX" -5 with the beep
// at each wrong check before it, "Solution" -5 (it ends the question), a question
// scoring once, the mark out of 20 over the questions asked; its 18 levels (6 series,
// three directions), each on the parts whose view can be drawn on the board's grid,
// none asked twice in a level. The points, the mark, the draw, the clock and the
// report of each answer are the exercises' shared core (Parcours.h). The engine
// reaches its window through EcranDessin and reports each verdict to its
// RecepteurReponses. Standard C++ only.
#pragma once

#include "Constantes.h"
#include "Cotes.h"
#include "Dessin.h"
#include "FichierVues.h"
#include "Parcours.h"
#include "Reponses.h"
#include "SourceAleatoire.h"

#include <array>
#include <string>
#include <vector>

class EcranDessin {
public:
    virtual ~EcranDessin() = default;
    virtual void AfficherTitre(const std::string& texte) = 0; // "DESSINEZ LA VUE DE FACE"...
    // Series 1..6, its cell 0..14, with its dimensions and its extent in the drawing
    // plane (Cotes.h); no dimensions when its views are not all there.
    virtual void AfficherPerspective(int serie, int piece, const std::vector<Cote>& cotes,
                                     const std::array<double, 4>& etendue)
        = 0;
    virtual void EffacerPlanche() = 0;                        // an empty board for a new question
    virtual void AfficherBilan(const std::string& texte) = 0; // "BIEN", "FAUX", "  ?  "
    // After a wrong check: what differs and its count, "" once it is over.
    virtual void MontrerDifferences(const Dessin::Differences& differences, const std::string& resume) = 0;
    virtual void MontrerSolution(const VueExacte& vue) = 0; // the view in grey over the board
    virtual void AfficherNote(double noteSur20) = 0;
    virtual void AfficherNiveau(int niveau) = 0;
    virtual void AfficherQuestion(long long numero) = 0;
    virtual void MontrerContinuer(bool visible) = 0;
    virtual void MontrerSolButton(bool visible) = 0;
    virtual void ActiverVerifier(bool actif) = 0;
    virtual void AvisNiveau(const std::string& texte) = 0;
    virtual void Bip() = 0;
};

struct EtatDessin {
    int niveau = 0;                // 1..18 (0 before the first question)
    long long compteQuestions = 0; // questions asked in this run
    int questionsParNiveau = 6;    // at most; fewer on a level with fewer parts to draw
    int questionsDuNiveau = 0;     // asked on the current level
    int retoursDuNiveau = 0;       // ... of them, of a part brought back (missed before)
    long long points = 0;          // +10, -5; may go below 0
    double noteSur20 = 0;
    int piece = 0;              // the part asked, 0..14
    Parcours::Question enCours; // what the question on screen has scored
    Parcours::PiecesUtilisees pieceUtilisee{};
};

class MoteurDessin {
public:
    using HorlogeMs = Parcours::HorlogeMs;

    // `vues`: the exact views of the six series, as the files hold them.
    MoteurDessin(EtatDessin& etat, EcranDessin& ecran, SourceAleatoire& alea, std::vector<VueExacte> vues);

    // Who hears of the answers (null: nobody), the clock of their time taken (empty:
    // the system's steady clock), and who chooses each question's part (null: the
    // uniform draw from the random source).
    void DefinirRecepteur(RecepteurReponses* recepteur);
    void DefinirHorloge(HorlogeMs horloge);
    void DefinirChoix(Parcours::ChoixQuestions* choix);
    // Whether a part missed comes back once later in its level (Parcours.h); not by
    // default.
    void RamenerErreurs(bool oui) { partie_.RamenerErreurs(oui); }
    bool ErreursRamenees() const { return partie_.RamenerErreurs(); }
    // The most questions a level asks (at least 1), from the next level's end on.
    void DefinirQuestionsParNiveau(int questions);

    // The parts of a level whose view can be drawn on the board, 0..14.
    std::vector<int> PiecesDuNiveau(int niveau) const;
    // No level has a part to draw: the exercise cannot be given.
    bool Vide() const;

    void PreparerQuestion(); // the first question and each "Continuer"
    // The level chosen by the pupil: a question on it at once, under the number of the
    // question on screen when that one has had no verdict. False for a level without a
    // part to draw.
    bool ChoisirNiveau(int niveau);
    void Verifier(const Dessins::Trace& dessin); // "Vérifier"
    void DemanderSolution();                     // "Solution"

    const VueExacte* VueAttendue() const; // the view asked, null before the first question
    // The dimensions shown with the part asked (empty before the first question).
    const std::vector<Cote>& CotesMontrees() const { return cotes_; }

    // The kind of a wrong drawing, in the codes of the drill's wrong cells: lines
    // missing only (`trait-manquant`), too many only (`trait-en-trop`), both
    // (`detail-deplace`), or lines of the wrong type only (`cache-en-continu`,
    // `continu-en-cache`, `types-echanges`, `axes`); empty for any other mixture.
    static std::string CodeErreur(const Dessin::Differences& differences);

private:
    void AvancerNiveau();
    void TirerPiece();
    void Poser(); // the part drawn on the current level, shown
    void AfficherNote();

    EtatDessin& etat_;
    EcranDessin& ecran_;
    SourceAleatoire& alea_;
    std::vector<VueExacte> vues_;
    Parcours::Partie partie_;
    bool finDuNiveau_ = false; // the level has asked its new parts, a part missed is still to come back
    std::vector<Cote> cotes_;
};
