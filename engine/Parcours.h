// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The core that every exercise shares: how a question scores, the points and the mark
// out of 20, the draw of a level's parts without repetition through a chooser that can
// be replaced, the level's end, and the clock and report of each answer. Standard C++
// only; an exercise keeps one Parcours::Partie and its own rules of what it shows.
//
// A question scores once. The mark is the share of the best possible total, 10 points
// a question; if every answer were marked, the double click that goes on after a
// right click would give 20 for one question, a check pressed again after "BIEN"
// another 10, and a pupil wrong four times out of five could still show 20/20. So:
// - the question's first right answer gives +10 and "BIEN";
// - each wrong answer before it costs 5, with "FAUX" and the beep;
// - once it has its right answer, nothing more on it is marked: no points, no beep,
//   the verdict on screen stays, no journal line (the double click still goes on);
// - the solution costs 5 once a question; shown again, or after the right answer,
//   it costs nothing and is not reported.
// Whether a question still takes answers once its solution is shown is each
// exercise's own choice: the drill's sheet stays live, and its right cell then scores
// as the question's first right answer (+10, once); "Retrouver la pièce" and "Dessiner
// la vue" end the question with the solution.
//
// The draw: a level asks each of its parts once before any comes back; which of the
// parts left comes next is the chooser's choice (ChoixQuestions). The one every
// exercise is given by default draws uniformly from the exercise's random source, in
// the manner that exercise has always drawn, so that a seed draws the same parts.
//
// Mistakes brought back (ChoixAvecRetours, Partie::RamenerErreurs): a part answered
// wrong, or whose solution was shown, is asked once more later in the same level,
// after at least one other question when the level has one left, and before the
// level ends. It is a question of its own over the same part: it is counted among the
// questions asked and scores as any (+10, -5, the solution -5), but not among the
// level's questions of new parts, so a level still asks what it asked. A part brought
// back and missed again does not come back a second time. With nothing missed, the
// parts drawn are those of the uniform draw, number for number.
#pragma once

#include "Constantes.h"
#include "Reponses.h"
#include "SourceAleatoire.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Parcours {

constexpr int PointsBien = 10;     // the question's right answer, the best a question gives
constexpr int PointsFaux = -5;     // each wrong answer before it
constexpr int PointsSolution = -5; // the solution, once a question

// What one action of the pupil on the question comes to.
struct Verdict {
    int points = 0;      // to add to the run's points
    bool marque = false; // marked: its verdict shown (the beep when wrong) and reported
    int essai = 0;       // a marked verdict's number on this question, from 1
};

// The scoring state of the question on screen.
class Question {
public:
    void Commencer(); // a new question: nothing answered, nothing paid

    Verdict Juste();    // a right answer
    Verdict Faux();     // a wrong answer
    Verdict Solution(); // the solution asked

    bool Reussie() const { return reussie_; }          // it has had its right answer
    bool SolutionMontree() const { return solution_; } // its solution has been paid for
    int Essais() const { return essais_; }             // its marked verdicts so far

private:
    Verdict Marquer(int points);

    bool reussie_ = false;
    bool solution_ = false;
    int essais_ = 0;
};

// The mark out of 20: the points over the best total of the questions asked (10 a
// question), kept within 0..20.
double Note(long long points, long long questions);

// The parts asked in the current round of a level: a flag a part, its cell 0..14.
using PiecesUtilisees = std::array<int, Orthon::PiecesParSerie>;

// The 15 parts of a series, 0..14: what every level asks in the drill and in
// "Retrouver la pièce".
const std::vector<int>& ToutesLesPieces();

// What a chooser is asked: the part of the next question.
struct Demande {
    Exercice exercice;
    int niveau;                       // the level the question is on
    int serie;                        // its series, 1..6
    const std::vector<int>& pieces;   // the parts the level asks, ascending, 0..14
    const PiecesUtilisees& utilisees; // those its round has asked; at least one of `pieces` has not been
    // The level has asked its questions of new parts: only a part brought back may
    // still come (ChoixQuestions::Ramener), whatever has come between.
    bool finDuNiveau = false;
};

// Chooses the part of each question. A chooser may keep what it needs; it must give
// one of the level's parts that its round has not asked yet. It may also bring a part
// back: Ramener is asked first at each draw, and a part of the level it gives there is
// asked again, its round left as it is.
class ChoixQuestions {
public:
    virtual ~ChoixQuestions() = default;
    virtual int Choisir(const Demande& demande) = 0;
    // A part of `demande.pieces` to ask again now, or -1 (then Choisir is asked).
    virtual int Ramener(const Demande&) { return -1; }
    // Each marked verdict, as it is reported (its exercise, level, part, result).
    virtual void Entendre(const Reponse&) {}
    // Whether a part of level `niveau` waits to come back: the level does not end before.
    virtual bool RetourEnAttente(int) const { return false; }
};

// How the uniform chooser spends its random numbers; both are uniform over the parts
// not yet asked.
enum class Maniere {
    Redessiner,       // a number picks one of the level's parts, drawn again while it picks one
                      // already asked (the drill, "Retrouver la pièce")
    ParmiLesRestantes // one number picks among the parts not yet asked ("Dessiner la vue")
};

// The chooser by default: uniform, from a random source.
class ChoixUniforme : public ChoixQuestions {
public:
    ChoixUniforme(SourceAleatoire& alea, Maniere maniere) : alea_(alea), maniere_(maniere) {}
    int Choisir(const Demande& demande) override;

private:
    SourceAleatoire& alea_;
    Maniere maniere_;
};

// Brings back the parts missed in a level (see the top of this file); the new parts
// come from `nouvelles`.
class ChoixAvecRetours : public ChoixQuestions {
public:
    explicit ChoixAvecRetours(ChoixQuestions& nouvelles) : nouvelles_(&nouvelles) {}
    void DefinirNouvelles(ChoixQuestions& nouvelles) { nouvelles_ = &nouvelles; }

    int Choisir(const Demande& demande) override;
    int Ramener(const Demande& demande) override;
    void Entendre(const Reponse& reponse) override;
    bool RetourEnAttente(int niveau) const override;

private:
    struct Attente {
        int piece;
        int autres; // questions asked since it was missed
    };
    void Suivre(const Demande& demande); // a new level, or the level begun again: nothing waits
    void Compter();                      // one more question asked: those waiting have waited it

    ChoixQuestions* nouvelles_;
    int niveau_ = 0;
    std::vector<Attente> attente_;
    std::vector<int> revenues_; // the parts brought back in this level
    int enCours_ = -1;          // the part of the question on screen
    bool enCoursRevenue_ = false;
};

// The level's end, when a question is prepared: `posees` of its `parNiveau` questions
// have been asked.
constexpr bool NiveauFini(long long posees, long long parNiveau) { return posees >= parNiveau; }

// The level after `niveau` among `nombre` levels 1..nombre: the next, or after the last
// the first again, the exercise's round of levels then over (the drill and "Retrouver
// la pièce" propose to record the mark).
struct Suivant {
    int niveau;
    bool tourFini;
};
Suivant NiveauSuivant(int niveau, int nombre);

// Milliseconds of a clock that never goes back; tests give one they move by hand.
using HorlogeMs = std::function<long long()>;
long long MaintenantMs(); // the system's steady clock

// The figures of a run, where the exercise keeps them for its window to show, and the
// scoring of its question on screen.
struct Comptes {
    long long& points;    // +10, -5, ...; may go below 0
    long long& questions; // the questions asked, over which the mark is taken
    double& noteSur20;
    Question& question;
};

// One run of an exercise: it scores the answers into the exercise's figures, draws the
// parts, and reports each marked answer, with its time taken, to the receiver.
class Partie {
public:
    // `alea` and `maniere`: the uniform chooser's numbers and their manner.
    Partie(Exercice exercice, Comptes comptes, SourceAleatoire& alea, Maniere maniere);
    Partie(const Partie&) = delete;
    Partie& operator=(const Partie&) = delete;

    void DefinirRecepteur(RecepteurReponses* recepteur); // null: nobody
    RecepteurReponses& Recepteur() const { return *recepteur_; }
    void DefinirHorloge(HorlogeMs horloge);   // empty: the system's steady clock
    void DefinirChoix(ChoixQuestions* choix); // null: the uniform draw
    // Whether the parts missed come back (ChoixAvecRetours over the chooser); not by
    // default.
    void RamenerErreurs(bool oui);
    bool RamenerErreurs() const { return ramener_; }

    // The next question's part, among the level's `pieces`, marked asked in the round
    // `utilisees`; once every one of them has been asked the round starts again. A part
    // brought back may come first; `finDuNiveau`: the level has asked its new parts.
    int Tirer(int niveau, int serie, const std::vector<int>& pieces, PiecesUtilisees& utilisees,
              bool finDuNiveau = false);
    // The last part drawn was one brought back, not counted among the level's new parts.
    bool Revenue() const { return revenue_; }
    // A part of `niveau` waits to come back: the level is not over.
    bool RetourEnAttente(int niveau) const { return Actif().RetourEnAttente(niveau); }
    // A level has ended: its round of parts starts afresh.
    static void NouveauTour(PiecesUtilisees& utilisees) { utilisees.fill(0); }

    // A new question is being prepared: it has scored nothing, and no answer is
    // reported until it is shown.
    void Remplacer();
    // It is on screen: what its answers are about (the exercise, level, part, ...);
    // the clock of their time taken starts.
    void Montrer(const Reponse& question);

    // An answer, right or wrong, and the solution asked: what it comes to; a marked
    // verdict's points are added to the run's.
    Verdict Repondre(bool juste);
    Verdict Solution();
    // The mark over the questions asked, into the exercise's figure.
    double CalculerNote();
    // Reports a marked verdict on the question shown: `donnee` the cell answered, 0 none;
    // `erreur` the kind of a wrong answer, empty when unknown.
    void Signaler(const Verdict& verdict, Resultat resultat, int donnee, const std::string& erreur = {});
    // The pupil records `noteSur20` under `nom` (UTF-8): the receiver ties the run's
    // answers to the name, and says whether the mark is kept.
    ResultatEnregistrement Enregistrer(const std::string& nom, double noteSur20);

private:
    ChoixQuestions& Actif() const { return ramener_ ? static_cast<ChoixQuestions&>(retours_) : *choix_; }

    Exercice exercice_;
    Comptes comptes_;
    ChoixUniforme uniforme_;
    ChoixQuestions* choix_ = &uniforme_;
    mutable ChoixAvecRetours retours_{uniforme_};
    bool ramener_ = false;
    bool revenue_ = false;
    AucunRecepteur personne_;
    RecepteurReponses* recepteur_ = &personne_;
    HorlogeMs horloge_;
    Reponse question_; // the question on screen as it was shown
    bool montree_ = false;
    long long montreeA_ = 0;
};

} // namespace Parcours
