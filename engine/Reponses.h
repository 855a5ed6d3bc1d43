// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// One answer of a pupil, in any exercise, and the one call that reports it. The
// exercises' engines fill a Reponse at each verdict (a click marked, a solution
// shown, a drawing checked) and hand it to the RecepteurReponses they were given;
// the answer journal is one such receiver, tests use a fake. Standard C++ only.
#pragma once

#include <string>

// The four exercises, by the words the journal writes.
enum class Exercice { ChoisirLaVue, RetrouverLaPiece, DessinerLaVue, ConstruireLaPiece };

// What became of an answer: right, wrong, or the solution shown instead.
enum class Resultat { Bien, Faux, Solution };

struct Reponse {
    Exercice exercice = Exercice::ChoisirLaVue;
    int niveau = 0;   // 1..18 for the drill and the drawing, 1..6 for "Retrouver" and "Construire la pièce"
    int serie = 0;    // 1..6
    int piece = 0;    // part asked about, 0..14 (its cell on the parts sheet)
    std::string vue;  // direction asked: "face", "dessus", "droite"; empty when none
    int attendue = 0; // expected cell, 1..15; 0 when the exercise has none (a drawing)
    int donnee = 0;   // cell answered, 1..15; 0 for a solution or a drawing
    Resultat resultat = Resultat::Bien;
    int essai = 1;         // 1 for the first verdict on this question, then 2, 3, ...
    long long dureeMs = 0; // from the question shown to this verdict
    // The kind of a wrong answer ("vue-gauche", "miroir", "trait-manquant", ...; the
    // codes of the wrong cells' file, FichierErreurs.h); empty when right or unknown.
    std::string erreur;
};

// A mark recorded under a name: ties the run's answers to the pupil.
struct NoteEnregistree {
    Exercice exercice = Exercice::ChoisirLaVue;
    std::string nom; // as typed (UTF-8)
    double noteSur20 = 0.0;
};

// What became of a mark recorded under a name: kept, or why not (French, for the
// pupil), so that an exercise whose only record is the receiver never says "recorded"
// for a mark that was lost.
struct ResultatEnregistrement {
    bool garde = true;
    std::string raison;
};

class RecepteurReponses {
public:
    virtual ~RecepteurReponses() = default;
    virtual void Repondre(const Reponse& reponse) = 0;
    virtual ResultatEnregistrement Enregistrer(const NoteEnregistree& note) = 0;
};

// The receiver of an engine that reports to nobody (the default, and the journal
// switched off): answers go nowhere, and a mark is not kept.
class AucunRecepteur : public RecepteurReponses {
public:
    void Repondre(const Reponse&) override {}
    ResultatEnregistrement Enregistrer(const NoteEnregistree&) override
    {
        return {false, "le journal des réponses est désactivé sur cet ordinateur."};
    }
};
