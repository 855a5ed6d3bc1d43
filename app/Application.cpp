// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Application.h"

#include "Aide.h"
#include "Compagnon.h"
#include "Constantes.h"
#include "DialogueNiveau.h"
#include "DialogueOptions.h"
#include "DialogueScores.h"
#include "FenetreConstruire.h"
#include "FenetreDessiner.h"
#include "FenetrePiece3D.h"
#include "FenetreRetrouver.h"
#include "FichiersPieces.h"
#include "Journal.h"
#include "ModelePiece.h"
#include "PorteImages.h"
#include "TablesNiveaux.h"
#include "VueTracee.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QTimer>

#include <algorithm>

Application::Application() : moteur_(etat_, principale_, alea_)
{
    principale_.DefinirMoteur(&moteur_);
    principale_.DefinirDialogues(this);
    if (JournalActive()) {
        journal_ = std::make_unique<Journal>(ContexteJournal::DuSysteme(), Journal::Horloge(),
                                             [this](const QString& raison) { AvertirJournal(raison); });
    }
    moteur_.DefinirRecepteur(&Recepteur());
    moteur_.RamenerErreurs(AideActive());
}

RecepteurReponses& Application::Recepteur()
{
    if (journal_)
        return *journal_;
    return personne_;
}

void Application::AvertirJournal(const QString& raison)
{
    // Told once in the run (the journal tells no later failure), over the main window:
    // the verdict stays on screen, and the drill goes on as soon as the box is answered.
    messageJournal_ = new QMessageBox(QMessageBox::Warning, QString::fromLatin1(Orthon::Titre),
                                      QStringLiteral("Les réponses ne peuvent pas être notées dans le journal."),
                                      QMessageBox::Ok, &principale_);
    messageJournal_->setTextFormat(Qt::PlainText);
    messageJournal_->setInformativeText(raison + QStringLiteral("\n\nL'exercice continue."));
    messageJournal_->setAttribute(Qt::WA_DeleteOnClose);
    messageJournal_->setWindowModality(Qt::ApplicationModal);
    messageJournal_->open();
}

Application::~Application()
{
    moteur_.DefinirRecepteur(nullptr);
    delete retrouver_; // before the journal it reports to
    delete dessiner_;
    delete construire_;
    delete scores_;
    delete choixNiveau_.data();
    delete options_.data();
    delete piece3d_;
}

DialogueNiveau* Application::ChoixNiveau() const { return choixNiveau_; }
DialogueOptions* Application::Options() const { return options_; }

int Application::Demarrer()
{
    // The sheets are checked once the main window is on screen, before the intro.
    moteur_.PreparerQuestion();
    return principale_.CodeArret();
}

void Application::MontrerChoixNiveau()
{
    // Destroyed by its close box, the level choice is made afresh at the next opening.
    if (!choixNiveau_) {
        choixNiveau_ = new DialogueNiveau(moteur_, &principale_);
        // The level taken reaches "Dessiner la vue" when it is the exercise on screen.
        QObject::connect(choixNiveau_, &DialogueNiveau::NiveauPris, &principale_, [this](int niveau) {
            if (dessiner_ && dessiner_->isVisible())
                dessiner_->PrendreNiveau(niveau);
        });
    }
    choixNiveau_->Ouvrir();
}

void Application::MontrerOptions()
{
    if (!options_)
        options_ = new DialogueOptions(etat_, moteur_);
    options_->Ouvrir();
}

DialogueScores& Application::ScoresAuBesoin()
{
    if (!scores_)
        scores_ = new DialogueScores(etat_, moteur_, &principale_);
    return *scores_;
}

void Application::AfficherScores() { ScoresAuBesoin().AfficherScores(); }
void Application::PreparerEnregistrement() { ScoresAuBesoin().PreparerEnregistrement(); }

void Application::EnregistrerAvantArret()
{
    // The score dialog in record mode, alone answering the pupil, until it is left by
    // any of its buttons; the drill then stops.
    DialogueScores& scores = ScoresAuBesoin();
    QEventLoop attente;
    scores.DefinirQuitter([&attente] { attente.quit(); });
    scores.setWindowModality(Qt::ApplicationModal);
    scores.PreparerEnregistrement();
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, &attente, [&] {
        if (!scores.isVisible())
            attente.quit();
    });
    guet.start(20);
    attente.exec();
    const int code = principale_.CodeArret();
    scores.DefinirQuitter([code] { QCoreApplication::exit(code); });
    scores.hide();
}

void Application::ChoisirExercice(Exercice exercice)
{
    // One exercise window at a time; the drill's own is the main window, whose
    // companion goes with it.
    if (piece3d_ && exercice != Exercice::ChoisirLaVue)
        piece3d_->hide();
    if (retrouver_ && exercice != Exercice::RetrouverLaPiece)
        retrouver_->close();
    if (dessiner_ && exercice != Exercice::DessinerLaVue)
        dessiner_->close();
    if (construire_ && exercice != Exercice::ConstruireLaPiece)
        construire_->close();
    if (exercice == Exercice::RetrouverLaPiece)
        OuvrirRetrouver();
    else if (exercice == Exercice::DessinerLaVue)
        OuvrirDessiner();
    else if (exercice == Exercice::ConstruireLaPiece)
        OuvrirConstruire();
}

void Application::OuvrirRetrouver()
{
    if (!retrouver_) {
        // The drill's number of questions a level, as its options set it.
        retrouver_ = new FenetreRetrouver(
            alea_, [this] { return etat_.QuestionsParNiveau; }, Recepteur(), &principale_);
        QObject::connect(retrouver_, &FenetreRetrouver::Ferme, &principale_,
                         [this] { principale_.MarquerExercice(Exercice::ChoisirLaVue); });
    }
    retrouver_->Ouvrir();
    principale_.MarquerExercice(Exercice::RetrouverLaPiece); // the other window, closed, checked the drill
}

void Application::OuvrirDessiner()
{
    if (!dessiner_) {
        dessiner_ = new FenetreDessiner(
            alea_, [this] { return etat_.QuestionsParNiveau; }, Recepteur(), &principale_);
        QObject::connect(dessiner_, &FenetreDessiner::Ferme, &principale_,
                         [this] { principale_.MarquerExercice(Exercice::ChoisirLaVue); });
    }
    // Views that cannot be read have been told: the drill stays the exercise.
    principale_.MarquerExercice(dessiner_->Ouvrir() ? Exercice::DessinerLaVue : Exercice::ChoisirLaVue);
}

void Application::OuvrirConstruire()
{
    if (!construire_) {
        // A display without OpenGL could not show the building area: it is told instead.
        QOpenGLContext essai;
        if (!essai.create()) {
            QMessageBox::warning(&principale_, QString::fromLatin1(Orthon::Titre),
                                 QStringLiteral("« Construire la pièce » n’est pas disponible\u202F: OpenGL n’est pas "
                                                "disponible sur cet affichage."));
            principale_.MarquerExercice(Exercice::ChoisirLaVue);
            return;
        }
        construire_ = new FenetreConstruire(
            alea_, [this] { return etat_.QuestionsParNiveau; }, Recepteur(), &principale_);
        QObject::connect(construire_, &FenetreConstruire::Ferme, &principale_,
                         [this] { principale_.MarquerExercice(Exercice::ChoisirLaVue); });
    }
    // A blocks file that cannot be read, or a book without a part of blocks, has been
    // told: the drill stays the exercise.
    principale_.MarquerExercice(construire_->Ouvrir() ? Exercice::ConstruireLaPiece : Exercice::ChoisirLaVue);
}

QString Application::FichierPiece3D() const
{
    const int serie = Niveaux::NumeroSerie(std::max(etat_.NiveauActuel, 1));
    return QString::fromStdString(Niveaux::FichierPiece3D(serie, etat_.PieceTiree));
}

QString Application::Piece3DIndisponible()
{
    const QString raison = VerifierFichierModele(FichierPiece3D());
    return raison.isEmpty() ? raison : QStringLiteral("Pièce en 3D indisponible : ") + raison;
}

FenetrePiece3D& Application::Piece3DAuBesoin()
{
    if (!piece3d_)
        piece3d_ = new FenetrePiece3D(&principale_);
    return *piece3d_;
}

QString Application::MontrerPiece3D()
{
    ModelePiece modele;
    const QString raison = LireModele(FichierPiece3D(), modele);
    if (!raison.isEmpty())
        return QStringLiteral("Pièce en 3D indisponible : ") + raison;
    // A display without OpenGL (Qt's offscreen platform, a server without GLX)
    // could not show the part: it is told instead.
    if (piece3d_ ? !piece3d_->Vue : !FenetrePiece3D::OpenGLDisponible())
        return QStringLiteral("Pièce en 3D indisponible : OpenGL n’est pas disponible sur cet affichage");
    // After "FAUX" the companion keeps its side, and the part its arrow.
    const bool explique = questionExpliquee_ == etat_.CompteQuestions && piece3d_ && piece3d_->isVisible();
    Piece3DAuBesoin().Ouvrir(modele, Niveaux::Direction(std::max(etat_.NiveauActuel, 1)), &principale_, explique);
    return {};
}

void Application::FermerPiece3D()
{
    if (piece3d_)
        piece3d_->hide();
    questionExpliquee_ = -1;
}

const std::vector<VueExacte>* Application::VuesDeLaSerie(int serie, QString& raison)
{
    std::string erreur;
    const std::vector<VueExacte>* vues = vues_.Serie(serie, erreur);
    if (!vues)
        raison = QStringLiteral("La vue n’est pas disponible\u202F: ") + QString::fromStdString(erreur);
    return vues;
}

// The sentence, the view chosen (its lines from the views file when it is a part's
// own view, else the sheet's picture of it) with what makes it wrong, and the part
// turned to where that view is seen from. Nothing here may stop the drill: what
// cannot be read is told in grey where it would be.
void Application::MontrerCompagnon(const ErreurMontree& erreur)
{
    erreur_ = erreur;
    questionExpliquee_ = etat_.CompteQuestions;
    FenetrePiece3D& f = Piece3DAuBesoin();
    f.Phrase->setFont(QFont(principale_.Bilan->font().family(), 11));
    const int direction = Niveaux::Direction(std::max(erreur.niveau, 1));
    QString raisonVues;
    const std::vector<VueExacte>* vues = VuesDeLaSerie(Niveaux::NumeroSerie(erreur.niveau), raisonVues);
    const VueExacte* choisie = vues ? Compagnon::VueDeLaCase(*vues, erreur.niveau, erreur.cellule) : nullptr;
    const VueExacte* bonne = vues ? Compagnon::TrouverVue(*vues, Niveaux::NumeroSerie(erreur.niveau), erreur.piece + 1,
                                                          direction)
                                  : nullptr;
    if (choisie) {
        f.VueChoisie->DefinirLignes(choisie->trace);
        if (bonne)
            f.VueChoisie->DefinirDifferences(Compagnon::DifferencesMontrees(*choisie, *bonne, false));
    } else {
        f.VueChoisie->DefinirImage(principale_.FeuilleVues->Cellule(erreur.cellule - 1));
    }
    if (bonne)
        f.BonneVue->DefinirLignes(bonne->trace);
    else
        f.BonneVue->DefinirIndisponible(vues ? QStringLiteral("La vue n’est pas disponible.") : raisonVues);

    ModelePiece modele;
    QString raison3D = LireModele(FichierPiece3D(), modele);
    if (!raison3D.isEmpty())
        raison3D = QStringLiteral("La pièce en 3D n’est pas disponible : ") + raison3D;
    FenetrePiece3D::Explication e;
    e.phrase = erreur.phrase;
    e.disponible = erreur.disponible;
    e.directionDemandee = direction;
    e.directionVue = Compagnon::DirectionDuCode(erreur.code);
    f.Expliquer(e, raison3D.isEmpty() ? &modele : nullptr, raison3D, &principale_);
}

void Application::MontrerBonneVue(bool passee)
{
    if (!piece3d_ || questionExpliquee_ != etat_.CompteQuestions || !piece3d_->CoteVisible())
        return;
    QString raison;
    const std::vector<VueExacte>* vues = VuesDeLaSerie(Niveaux::NumeroSerie(erreur_.niveau), raison);
    const int direction = Niveaux::Direction(std::max(erreur_.niveau, 1));
    const VueExacte* choisie = vues ? Compagnon::VueDeLaCase(*vues, erreur_.niveau, erreur_.cellule) : nullptr;
    const VueExacte* bonne = vues ? Compagnon::TrouverVue(*vues, Niveaux::NumeroSerie(erreur_.niveau),
                                                          erreur_.piece + 1, direction)
                                  : nullptr;
    if (choisie && bonne)
        piece3d_->VueChoisie->DefinirDifferences(Compagnon::DifferencesMontrees(*choisie, *bonne, true));
    piece3d_->MontrerBonneVue(true, passee);
    piece3d_->show();
}
