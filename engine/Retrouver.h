// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// "Retrouver la pièce": the three views of one part are shown as on a drawing, and the
// pupil finds the part among the 15 perspectives of its series. Six levels, one a
// series; the drill's rules (Parcours.h): +10 for the right part, -5 for a wrong one
// (with the beep) or for the solution, a question scoring once, a mark out of 20 over
// the questions asked; the solution, framed, ends the question. The end of the sixth
// level proposes to record the mark under a name and starts again at the first. The
// part's views are the cells of the level tables, so a view two parts share shows the
// shared cell. The points, the mark, the draw, the clock and the report of each answer
// are the exercises' shared core (Parcours.h). The engine reaches its window only
// through EcranRetrouver and reports every verdict to a RecepteurReponses.
#pragma once

#include "Constantes.h"
#include "FichierErreurs.h"
#include "Parcours.h"
#include "Reponses.h"
#include "SourceAleatoire.h"

#include <array>
#include <functional>
#include <string>

// The cells that show a part's views, one on each sheet of its series: front, top,
// right (the sheets of the series' levels, in that order).
struct VuesDeLaPiece {
    std::array<int, Orthon::NombreDirections> cellules{}; // 0..14
    std::array<std::string, Orthon::NombreDirections> fichiers;
};

// The part's views on its series' three sheets (serie 1..6, piece 0..14).
VuesDeLaPiece VuesDe(int serie, int piece);

// What the engine asks of its window. Texts are UTF-8.
class EcranRetrouver {
public:
    virtual ~EcranRetrouver() = default;

    // Loads the parts sheet and the three views sheets (front, top, right); on failure
    // the window has told the pupil and the drill stops: returns false.
    virtual bool ChargerFeuilles(const std::string& modeles,
                                 const std::array<std::string, Orthon::NombreDirections>& vues)
        = 0;
    // Shows the views: cell `cellules[d]` of views sheet d, d = front, top, right.
    virtual void AfficherVues(const std::array<int, Orthon::NombreDirections>& cellules) = 0;
    virtual void AfficherBilan(const std::string& texte) = 0;
    virtual void AfficherQuestion(const std::string& texte) = 0;
    virtual void AfficherNiveau(const std::string& texte) = 0;
    virtual void AfficherNote(double noteSur20) = 0;
    virtual void MontrerContinuer(bool visible) = 0;
    virtual void MontrerSolButton(bool visible) = 0;
    virtual void MontrerSolution(int cellule) = 0;         // frames the part's cell, 0..14; -1 hides the frame
    virtual void AvisNiveau(const std::string& texte) = 0; // a modal message box
    // Opens the recording of the mark under a name, without waiting for it.
    virtual void ProposerEnregistrement() = 0;
    virtual void Bip() = 0;
    // After "FAUX": the part clicked (0..14), for the window to show how it differs
    // from the part asked, until the next question. A screen that tells nothing of it
    // leaves it so.
    virtual void ExpliquerErreur(int cellule) { (void)cellule; }
};

struct EtatRetrouver {
    static constexpr int NombreNiveaux = Orthon::NombreSeries;

    int Niveau = 0;                            // 1..6, the series shown (0 before the first question)
    int QuestionDuNiveau = 0;                  // 1.. the questions a level, within the level
    int RetoursDuNiveau = 0;                   // ... of them, of a part brought back (missed before)
    long long CompteQuestions = 0;             // questions asked in this run, over all levels
    long long Points = 0;                      // +10 right, -5 wrong or solution shown; may go below 0
    double NoteSur20 = 0.0;                    // 0..20
    int PieceTiree = 0;                        // the part to find, 0..14
    VuesDeLaPiece Vues;                        // its views
    Parcours::Question EnCours;                // what the question on screen has scored
    Parcours::PiecesUtilisees PieceUtilisee{}; // parts already asked in the level

    // The part clicked or its solution shown: the question takes no more answers.
    bool Terminee() const { return EnCours.Reussie() || EnCours.SolutionMontree(); }
};

class MoteurRetrouver {
public:
    // `questionsParNiveau` gives the drill's number of questions a level (its options)
    // each time a question is prepared.
    MoteurRetrouver(EcranRetrouver& ecran, SourceAleatoire& alea, std::function<int()> questionsParNiveau,
                    RecepteurReponses& recepteur);
    MoteurRetrouver(EcranRetrouver& ecran, SourceAleatoire& alea, std::function<int()> questionsParNiveau);
    MoteurRetrouver(const MoteurRetrouver&) = delete;
    MoteurRetrouver& operator=(const MoteurRetrouver&) = delete;

    void PreparerQuestion();        // the first question, "Continuer", a double click on the part
    void CliquerPiece(int cellule); // a click on perspective `cellule`, 0..14
    void DoubleCliquerPiece(int cellule);
    void DemanderSolution(); // "Solution"
    // The pupil records the mark of this moment under `nom` (UTF-8, as typed): the
    // receiver ties the run's answers to the name, and says whether the mark is kept.
    ResultatEnregistrement SignalerEnregistrement(const std::string& nom);

    // The clock the time of each answer is taken from (the system's by default), and
    // who chooses each question's part (null: the uniform draw from the random source).
    void DefinirHorloge(Parcours::HorlogeMs horloge);
    void DefinirChoix(Parcours::ChoixQuestions* choix);
    // Whether a part missed comes back once later in its level (Parcours.h); not by
    // default. The journal's kind of each wrong part comes from the views sheets'
    // wrong cells, `chemin` ("vues/erreurs.txt" by default).
    void RamenerErreurs(bool oui) { partie_.RamenerErreurs(oui); }
    bool ErreursRamenees() const { return partie_.RamenerErreurs(); }
    void DefinirFichierErreurs(std::string chemin) { codes_.DefinirFichier(std::move(chemin)); }
    // The kind of part `cliquee` taken for `demandee` (0..14) in series `serie`: of the
    // views that differ (front, top, right), the first a typical error names, else the
    // first; empty when none is known.
    std::string CodeErreur(int serie, int demandee, int cliquee);

    const EtatRetrouver& Etat() const { return etat_; }
    int QuestionsParNiveau() const;

private:
    void AvancerNiveau();
    void TirerPiece();

    EcranRetrouver& ecran_;
    std::function<int()> questionsParNiveau_;
    EtatRetrouver etat_;
    Parcours::Partie partie_;
    CodesDesErreurs codes_;
    bool finDuNiveau_ = false; // the level has asked its new parts, a part missed is still to come back
};
