// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "DialogueNiveau.h"

#include "Bouton3D.h"
#include "BoutonOption3D.h"
#include "Disposition.h"
#include "Moteur.h"
#include "Panneau3D.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

DialogueNiveau::DialogueNiveau(Moteur& moteur, QWidget* fenetrePrincipale, QWidget* parent)
    : QWidget(parent, Qt::Window), moteur_(moteur), fenetrePrincipale_(fenetrePrincipale)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Choix du niveau"));
    ConstruireControles();
    // The focus starts on the first option, so that Space on a fresh dialog picks
    // "Niveau 1" instead of confirming the level on screen.
    BoutonsNiveau[0]->setFocus();
}

DialogueNiveau::~DialogueNiveau() = default;

void DialogueNiveau::ConstruireControles()
{
    const ControlesConstruits c = ConstruireDialogue(this, DispositionNiveau(), false);
    c.Lier({{"CadreOK", CadreOK},
            {"BoutonOK", BoutonOK},
            {"CadreAnnuler", CadreAnnuler},
            {"BoutonAnnuler", BoutonAnnuler},
            {"CadreNiveaux", CadreNiveaux}});
    // Neither button answers Enter or Esc for the dialog; Return presses the one that
    // has the focus, as on the 3-D buttons.
    for (QPushButton* bouton : {BoutonOK, BoutonAnnuler}) {
        bouton->setAutoDefault(false);
        bouton->setDefault(false);
        PresserParRetour(bouton, bouton);
    }
    GroupeNiveaux = new GroupeOptions3D(this);
    for (int i = 0; i < NombreOptions; ++i) {
        BoutonsNiveau[i] = c.Prendre<BoutonOption3D>("BoutonsNiveau", i);
        GroupeNiveaux->Ajouter(BoutonsNiveau[i]);
    }

    connect(GroupeNiveaux, &GroupeOptions3D::Clic, this, &DialogueNiveau::CliquerOption);
    connect(GroupeNiveaux, &GroupeOptions3D::DoubleClic, this, &DialogueNiveau::DoubleCliquerOption);
    connect(BoutonOK, &QPushButton::clicked, this, &DialogueNiveau::CliquerOK);
    connect(BoutonAnnuler, &QPushButton::clicked, this, &DialogueNiveau::CliquerAnnuler);
}

void DialogueNiveau::Ouvrir()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void DialogueNiveau::CliquerOption(int indice) { moteur_.ChoisirNiveau(indice + 1); }

void DialogueNiveau::DoubleCliquerOption(int indice)
{
    moteur_.ChoisirNiveau(indice + 1);
    PrendreNiveau();
}

void DialogueNiveau::CliquerOK() { PrendreNiveau(); }

void DialogueNiveau::PrendreNiveau()
{
    hide();
    // The question on screen is replaced by one on the level chosen, under the same
    // number, even where that number ends a level.
    moteur_.PrendreNiveau();
    emit NiveauPris(moteur_.Etat().NiveauActuel);
}

void DialogueNiveau::RendreQuestion()
{
    // The abandoned question goes back to the pupil, its number raised again; one
    // already replaced by another path is left as it is.
    moteur_.RendreQuestion();
    if (fenetrePrincipale_) {
        fenetrePrincipale_->show();
        fenetrePrincipale_->raise();
        fenetrePrincipale_->activateWindow();
    }
}

void DialogueNiveau::CliquerAnnuler()
{
    hide();
    RendreQuestion();
}

void DialogueNiveau::closeEvent(QCloseEvent* event)
{
    // The close box cancels as "Annuler" does; the window is then destroyed.
    if (isVisible())
        RendreQuestion();
    event->accept();
}
