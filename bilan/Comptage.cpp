// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Comptage.h"

#include <algorithm>

namespace Bilan {

namespace {

const QString FineEsp = QString(QChar(Fine));

// The last word is the surname, the rest the first name: "Zoé Martin".
void DecouperNom(const QString& nom, QString& nomFamille, QString& prenom)
{
    const QString cle = CleEleve(nom);
    const qsizetype blanc = cle.lastIndexOf(QLatin1Char(' '));
    nomFamille = blanc < 0 ? cle : cle.mid(blanc + 1);
    prenom = blanc < 0 ? QString() : cle.left(blanc);
}

// The keys are folded already: a plain comparison sorts them the same under any locale.
void Classer(QList<Eleve>& eleves)
{
    std::sort(eleves.begin(), eleves.end(), [](const Eleve& a, const Eleve& b) {
        if (a.cle.isEmpty() != b.cle.isEmpty())
            return b.cle.isEmpty(); // "sans nom" last
        if (const int c = a.nomFamille.compare(b.nomFamille); c != 0)
            return c < 0;
        if (const int c = a.prenom.compare(b.prenom); c != 0)
            return c < 0;
        return a.nom < b.nom;
    });
}

// The spelling used most often; on a tie, the one of the list or the latest.
void ChoisirNom(Eleve& e, const QString& recente)
{
    if (e.deLaListe)
        return;
    qint64 meilleur = -1;
    for (auto it = e.graphies.cbegin(); it != e.graphies.cend(); ++it)
        if (it.value() > meilleur || (it.value() == meilleur && it.key() == recente))
            meilleur = it.value(), e.nom = it.key();
}

// An answer in a cell of a grid: a question at its first verdict, a solution asked.
void Compter(Cellule& c, const LigneJournalLue& l)
{
    if (l.verdict == VerdictJournal::Solution)
        ++c.solutions;
    if (l.verdict == VerdictJournal::Faux && !l.erreur.isEmpty())
        ++c.erreurs[LibelleErreur(l.erreur, l.vue)];
    if (l.essai == 1) {
        ++c.questions;
        c.justes += l.verdict == VerdictJournal::Bien;
        c.temps.Ajouter(l.dureeMs);
    }
}

// A question to its part; a part not met yet is made only when there is `place` for
// it, else the question is counted in `enTrop`. Gives whether a part was made.
bool CompterPiece(Comptage::Pieces& pieces, const LigneJournalLue& l, bool place, qint64& enTrop)
{
    const auto cle = std::make_tuple(l.exercice, l.cahier, l.niveau, l.piece);
    auto it = pieces.find(cle);
    const bool nouvelle = it == pieces.end();
    if (nouvelle) {
        if (!place) {
            ++enTrop;
            return false;
        }
        it = pieces.emplace(cle, Piece{l.exercice, l.cahier, l.niveau, l.piece}).first;
    }
    ++it->second.questions;
    it->second.manquees += l.verdict != VerdictJournal::Bien;
    return nouvelle;
}

// The parts missed at least once, most often first.
QList<Piece> LesPlusManquees(const Comptage::Pieces& pieces)
{
    QList<Piece> manquees;
    for (const auto& [cle, p] : pieces)
        if (p.manquees > 0)
            manquees.append(p);
    std::sort(manquees.begin(), manquees.end(), [](const Piece& a, const Piece& b) {
        if (a.manquees != b.manquees)
            return a.manquees > b.manquees;
        if (a.questions != b.questions)
            return a.questions < b.questions;
        return std::tie(a.exercice, a.cahier, a.niveau, a.piece) < std::tie(b.exercice, b.cahier, b.niveau, b.piece);
    });
    return manquees;
}

} // namespace

// ---- The pupils.

Classe::Classe(const ListeClasse* liste)
{
    if (!liste)
        return;
    for (const Inscrit& inscrit : liste->inscrits) {
        Eleve e;
        e.deLaListe = true;
        e.nom = liste->nomDAbord ? inscrit.nom + QLatin1Char(' ') + inscrit.prenom
                                 : inscrit.prenom + QLatin1Char(' ') + inscrit.nom;
        e.cle = CleEleve(inscrit.prenom + QLatin1Char(' ') + inscrit.nom);
        e.nomFamille = CleEleve(inscrit.nom);
        e.prenom = CleEleve(inscrit.prenom);
        if (parCle_.contains(e.cle))
            continue;
        parCle_.insert(e.cle, eleves.size());
        parCle_.insert(CleEleve(inscrit.nom + QLatin1Char(' ') + inscrit.prenom), eleves.size());
        eleves.append(e);
    }
}

Eleve* Classe::Trouver(const QString& nom)
{
    const QString cle = Cle(nom);
    if (const auto it = parCle_.constFind(cle); it != parCle_.cend())
        return &eleves[*it];
    if (eleves.size() >= ElevesAuPlus) {
        ++enTrop;
        return nullptr;
    }
    Eleve e;
    e.cle = cle;
    DecouperNom(nom, e.nomFamille, e.prenom);
    parCle_.insert(cle, eleves.size());
    eleves.append(e);
    return &eleves.last();
}

QString Classe::Cle(const QString& nom)
{
    if (const auto it = cles_.constFind(nom); it != cles_.cend())
        return *it;
    const QString cle = CleEleve(nom);
    if (cles_.size() < ElevesAuPlus * GraphiesAuPlus)
        cles_.insert(nom, cle);
    return cle;
}

// ---- The counting.

Comptage::Comptage(const ListeClasse* liste, Resultat& resultat) : liste_(liste), r_(resultat), classe_(liste) {}

std::optional<QString> Comptage::CompterNote(const Note& note)
{
    if (!note.date.isValid())
        return std::nullopt;
    if (!r_.premier.isValid() || note.date < r_.premier)
        r_.premier = note.date;
    if (!r_.dernier.isValid() || note.date > r_.dernier)
        r_.dernier = note.date;
    Eleve* e = classe_.Trouver(note.nom);
    if (!e)
        return std::nullopt;
    e->AjouterNote(note.nom, note.date, note.valeur);
    ++e->exercices[note.exercice].notes;
    recentes_[e->cle] = note.nom;
    ++r_.notes;
    return classe_.Cle(note.nom);
}

void Comptage::Nommer(const QByteArray& partie, qint64 position, const QString& nom)
{
    parties_[partie].append({position, nom});
}

// The name a run recorded after the answer at `position`, else its last; none
// ("sans nom") for a run that recorded no name.
QString Comptage::NomDeLaPartie(const QByteArray& partie, qint64 position) const
{
    const auto it = parties_.constFind(partie);
    if (it == parties_.cend())
        return {};
    const auto suivant = std::upper_bound(it->cbegin(), it->cend(), position,
                                          [](qint64 p, const Nommage& n) { return p < n.position; });
    return (suivant == it->cend() ? it->last() : *suivant).nom;
}

void Comptage::CompterReponse(const LigneJournalLue& l, qint64 position)
{
    ++r_.reponses;
    Eleve* e = classe_.Trouver(NomDeLaPartie(l.partie, position));
    if (e) {
        ++e->reponses;
        Compter(e->grille[size_t(l.serie - 1)][size_t(l.vue)], l);
        Travail& t = e->exercices[l.exercice];
        t.solutions += l.verdict == VerdictJournal::Solution;
        if (l.essai == 1) {
            ++t.questions;
            t.justes += l.verdict == VerdictJournal::Bien;
        }
    }
    Compter(r_.classe[size_t(l.serie - 1)][size_t(l.vue)], l);
    if (l.essai == 1)
        CompterPieces(l, e);
}

// A question to its part among the class's, at most PiecesAuPlus, and among its
// pupil's, at most PiecesParEleve a pupil and PiecesAuPlus over them all.
void Comptage::CompterPieces(const LigneJournalLue& l, const Eleve* e)
{
    CompterPiece(pieces_, l, qsizetype(pieces_.size()) < PiecesAuPlus, piecesEnTrop_);
    if (!e)
        return;
    Pieces& siennes = piecesDe_[e->cle];
    const bool place = qsizetype(siennes.size()) < PiecesParEleve && piecesDesEleves_ < PiecesAuPlus;
    piecesDesEleves_ += CompterPiece(siennes, l, place, piecesEnTropDe_[e->cle]);
}

void Comptage::Conclure()
{
    DireBornes();
    r_.pieces = LesPlusManquees(pieces_).mid(0, 10);
    for (Eleve& e : classe_.eleves) {
        if (const auto it = piecesDe_.constFind(e.cle); it != piecesDe_.cend())
            e.manquees = LesPlusManquees(*it);
        ChoisirNom(e, recentes_.value(e.cle));
        if (e.cle.isEmpty())
            e.nom.clear();
        (liste_ && !e.deLaListe ? r_.horsListe : r_.eleves).append(e);
    }
    Classer(r_.eleves);
    Classer(r_.horsListe);
}

// What the bounds on the pupils and the parts left out.
void Comptage::DireBornes()
{
    if (classe_.enTrop > 0)
        r_.avertissements << QStringLiteral("%1 élèves au plus sont comptés, %2 note(s) ou réponse(s) d’autres "
                                            "noms laissées de côté")
                                 .arg(ElevesAuPlus)
                                 .arg(classe_.enTrop);
    if (piecesEnTrop_ > 0)
        r_.avertissements << QStringLiteral("%1 pièces au plus sont comptées, %2 réponse(s) laissées de côté")
                                 .arg(PiecesAuPlus)
                                 .arg(piecesEnTrop_);
    for (auto it = piecesEnTropDe_.cbegin(); it != piecesEnTropDe_.cend(); ++it)
        if (it.value() > 0)
            r_.avertissements << QStringLiteral("%1 pièces au plus sont comptées par élève et %2 pour tous, %3 "
                                                "réponse(s) de «%4%5%4» laissées de côté dans ses pièces manquées")
                                     .arg(PiecesParEleve)
                                     .arg(PiecesAuPlus)
                                     .arg(it.value())
                                     .arg(FineEsp, it.key().isEmpty() ? QStringLiteral("(sans nom)") : it.key());
}

} // namespace Bilan
