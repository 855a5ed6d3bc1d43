// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Parcours.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <numeric>

namespace Parcours {

void Question::Commencer() { *this = Question{}; }

Verdict Question::Marquer(int points) { return Verdict{points, true, ++essais_}; }

Verdict Question::Juste()
{
    if (reussie_)
        return {};
    reussie_ = true;
    return Marquer(PointsBien);
}

Verdict Question::Faux()
{
    if (reussie_)
        return {};
    return Marquer(PointsFaux);
}

Verdict Question::Solution()
{
    if (reussie_ || solution_)
        return {};
    solution_ = true;
    return Marquer(PointsSolution);
}

double Note(long long points, long long questions)
{
    const double meilleur = static_cast<double>(PointsBien) * static_cast<double>(questions);
    const double note = static_cast<double>(points) / meilleur * 20.0;
    return std::clamp(note, 0.0, 20.0);
}

const std::vector<int>& ToutesLesPieces()
{
    static const std::vector<int> toutes = [] {
        std::vector<int> pieces(Orthon::PiecesParSerie);
        std::iota(pieces.begin(), pieces.end(), 0);
        return pieces;
    }();
    return toutes;
}

namespace {

// Part `p` is one of the series' and its round has not asked it.
bool Libre(const PiecesUtilisees& utilisees, int p)
{
    return p >= 0 && p < Orthon::PiecesParSerie && utilisees[std::size_t(p)] == 0;
}

} // namespace

int ChoixUniforme::Choisir(const Demande& demande)
{
    // One number picks one of `parmi` (not empty), as every exercise has picked it.
    const auto piocher = [this](const std::vector<int>& parmi) {
        const int n = static_cast<int>(parmi.size());
        return parmi[std::size_t(std::clamp(static_cast<int>(alea_.Suivant() * n), 0, n - 1))];
    };
    if (maniere_ == Maniere::Redessiner) {
        for (;;) {
            const int p = piocher(demande.pieces);
            if (Libre(demande.utilisees, p))
                return p;
        }
    }
    std::vector<int> restantes;
    for (const int p : demande.pieces)
        if (Libre(demande.utilisees, p))
            restantes.push_back(p);
    return piocher(restantes);
}

void ChoixAvecRetours::Suivre(const Demande& demande)
{
    // A level begins with its round empty (a level passed, chosen, or come round again).
    const bool debut = !demande.finDuNiveau
                       && std::none_of(demande.pieces.begin(), demande.pieces.end(),
                                       [&demande](int p) { return !Libre(demande.utilisees, p); });
    if (demande.niveau == niveau_ && !debut)
        return;
    niveau_ = demande.niveau;
    attente_.clear();
    revenues_.clear();
}

void ChoixAvecRetours::Compter()
{
    for (Attente& a : attente_)
        ++a.autres;
}

int ChoixAvecRetours::Ramener(const Demande& demande)
{
    Suivre(demande);
    enCours_ = -1;
    enCoursRevenue_ = false;
    // The first missed that has waited a question, or at the level's end the first.
    const auto pret = std::find_if(attente_.begin(), attente_.end(),
                                   [&demande](const Attente& a) { return demande.finDuNiveau || a.autres >= 1; });
    if (pret == attente_.end())
        return -1;
    const int p = pret->piece;
    attente_.erase(pret);
    Compter();
    revenues_.push_back(p);
    enCours_ = p;
    enCoursRevenue_ = true;
    return p;
}

// Asked after Ramener, which has followed the level: the round may have started again
// in between (more questions than parts), which begins no level.
int ChoixAvecRetours::Choisir(const Demande& demande)
{
    const int p = nouvelles_->Choisir(demande);
    Compter();
    enCours_ = p;
    enCoursRevenue_ = false;
    return p;
}

void ChoixAvecRetours::Entendre(const Reponse& reponse)
{
    if (reponse.resultat == Resultat::Bien || reponse.niveau != niveau_ || reponse.piece != enCours_ || enCoursRevenue_)
        return;
    const auto meme = [&reponse](const Attente& a) { return a.piece == reponse.piece; };
    if (std::none_of(attente_.begin(), attente_.end(), meme)
        && std::find(revenues_.begin(), revenues_.end(), reponse.piece) == revenues_.end())
        attente_.push_back({reponse.piece, 0});
}

bool ChoixAvecRetours::RetourEnAttente(int niveau) const { return niveau == niveau_ && !attente_.empty(); }

Suivant NiveauSuivant(int niveau, int nombre)
{
    if (niveau >= nombre)
        return {1, true};
    return {niveau + 1, false};
}

long long MaintenantMs()
{
    using namespace std::chrono;
    return static_cast<long long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

Partie::Partie(Exercice exercice, Comptes comptes, SourceAleatoire& alea, Maniere maniere)
    : exercice_(exercice), comptes_(comptes), uniforme_(alea, maniere)
{
    DefinirHorloge({});
}

void Partie::DefinirRecepteur(RecepteurReponses* recepteur) { recepteur_ = recepteur ? recepteur : &personne_; }

void Partie::DefinirHorloge(HorlogeMs horloge) { horloge_ = horloge ? std::move(horloge) : HorlogeMs(MaintenantMs); }

void Partie::DefinirChoix(ChoixQuestions* choix)
{
    choix_ = choix ? choix : &uniforme_;
    retours_.DefinirNouvelles(*choix_);
}

void Partie::RamenerErreurs(bool oui) { ramener_ = oui; }

int Partie::Tirer(int niveau, int serie, const std::vector<int>& pieces, PiecesUtilisees& utilisees, bool finDuNiveau)
{
    const auto libre = [&utilisees](int p) { return Libre(utilisees, p); };
    const auto duNiveau = [&pieces](int p) { return std::find(pieces.begin(), pieces.end(), p) != pieces.end(); };
    ChoixQuestions& choix = Actif();
    revenue_ = false;
    // A part brought back is asked again before the round is looked at: its round stays.
    {
        const Demande demande{exercice_, niveau, serie, pieces, utilisees, finDuNiveau};
        const int p = choix.Ramener(demande);
        if (p >= 0 && duNiveau(p)) {
            revenue_ = true;
            return p;
        }
    }
    // More questions in one level than parts (abandoned questions can bring it about
    // in the drill): the level starts its round of parts again.
    if (std::none_of(pieces.begin(), pieces.end(), libre))
        NouveauTour(utilisees);
    const Demande demande{exercice_, niveau, serie, pieces, utilisees, false};
    int p = choix.Choisir(demande);
    // A chooser that gives a part the level does not ask, or one already asked, is
    // not followed: the question is drawn as by default.
    if (&choix != &uniforme_ && (!libre(p) || !duNiveau(p)))
        p = uniforme_.Choisir(demande);
    utilisees[std::size_t(p)] = 1;
    return p;
}

void Partie::Remplacer()
{
    comptes_.question.Commencer();
    montree_ = false;
}

void Partie::Montrer(const Reponse& question)
{
    question_ = question;
    question_.exercice = exercice_;
    montree_ = true;
    montreeA_ = horloge_();
}

Verdict Partie::Repondre(bool juste)
{
    const Verdict verdict = juste ? comptes_.question.Juste() : comptes_.question.Faux();
    comptes_.points += verdict.points;
    return verdict;
}

Verdict Partie::Solution()
{
    const Verdict verdict = comptes_.question.Solution();
    comptes_.points += verdict.points;
    return verdict;
}

double Partie::CalculerNote()
{
    comptes_.noteSur20 = Note(comptes_.points, comptes_.questions);
    return comptes_.noteSur20;
}

void Partie::Signaler(const Verdict& verdict, Resultat resultat, int donnee, const std::string& erreur)
{
    if (!montree_ || !verdict.marque)
        return;
    Reponse reponse = question_;
    reponse.resultat = resultat;
    reponse.donnee = donnee;
    reponse.essai = verdict.essai;
    reponse.dureeMs = std::max(0LL, horloge_() - montreeA_);
    reponse.erreur = resultat == Resultat::Faux ? erreur : std::string();
    Actif().Entendre(reponse);
    recepteur_->Repondre(reponse);
}

ResultatEnregistrement Partie::Enregistrer(const std::string& nom, double noteSur20)
{
    NoteEnregistree note;
    note.exercice = exercice_;
    note.nom = nom;
    note.noteSur20 = noteSur20;
    return recepteur_->Enregistrer(note);
}

} // namespace Parcours
