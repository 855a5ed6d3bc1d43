// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Application.h"

#include "Constantes.h"
#include "DialogueNiveau.h"
#include "DialogueOptions.h"
#include "DialogueScores.h"
#include "FenetreDessiner.h"
#include "FenetrePiece3D.h"
#include "FenetreRetrouver.h"
#include "FichiersPieces.h"
#include "Journal.h"
#include "ModelePiece.h"
#include "TablesNiveaux.h"

#include <QCoreApplication>
#include <QEventLoop>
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
    // One exercise window at a time; the drill's own is the main window.
    if (retrouver_ && exercice != Exercice::RetrouverLaPiece)
        retrouver_->close();
    if (dessiner_ && exercice != Exercice::DessinerLaVue)
        dessiner_->close();
    if (exercice == Exercice::RetrouverLaPiece)
        OuvrirRetrouver();
    else if (exercice == Exercice::DessinerLaVue)
        OuvrirDessiner();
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

QString Application::MontrerPiece3D()
{
    ModelePiece modele;
    const QString raison = LireModele(FichierPiece3D(), modele);
    if (!raison.isEmpty())
        return QStringLiteral("Pièce en 3D indisponible : ") + raison;
    if (!piece3d_) {
        // A display without OpenGL (Qt's offscreen platform, a server without GLX)
        // could not show the window: it is told instead.
        QOpenGLContext essai;
        if (!essai.create())
            return QStringLiteral("Pièce en 3D indisponible : OpenGL n’est pas disponible sur cet affichage");
        piece3d_ = new FenetrePiece3D(&principale_);
    }
    piece3d_->Ouvrir(modele, Niveaux::Direction(std::max(etat_.NiveauActuel, 1)), &principale_);
    return {};
}

void Application::FermerPiece3D()
{
    if (piece3d_)
        piece3d_->hide();
}
