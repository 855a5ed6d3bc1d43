// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FenetreRetrouver.h"

#include "Aide.h"
#include "Bouton3D.h"
#include "Constantes.h"
#include "DialogueEnregistrement.h"
#include "Disposition.h"
#include "GrilleImages.h"
#include "Panneau3D.h"
#include "PorteImages.h"
#include "TexteNote.h"
#include "Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace {

const QColor RougeFonce(192, 0, 0);

} // namespace

FenetreRetrouver::FenetreRetrouver(SourceAleatoire& alea, std::function<int()> questionsParNiveau,
                                   RecepteurReponses& recepteur, QWidget* parent)
    : QWidget(parent, Qt::Window), moteur_(*this, alea, std::move(questionsParNiveau), recepteur),
      modeles_(new PorteImages), vues_{new PorteImages(1), new PorteImages(1), new PorteImages(1)}
{
    setWindowTitle(QString::fromLatin1(Orthon::Titre) + QStringLiteral(" - Retrouver la pièce"));
    moteur_.RamenerErreurs(AideActive());
    ConstruireControles();
}

FenetreRetrouver::~FenetreRetrouver()
{
    delete modeles_;
    for (PorteImages* p : vues_)
        delete p;
}

void FenetreRetrouver::ConstruireControles()
{
    const ControlesConstruits c = ConstruireDialogue(this, DispositionRetrouver(), true);
    c.Lier({{"Titre", Titre},
            {"VueFace", VueFace},
            {"VueDessus", VueDessus},
            {"VueDroite", VueDroite},
            {"NomFace", NomFace},
            {"NomDessus", NomDessus},
            {"NomDroite", NomDroite},
            {"Niveau", Niveau},
            {"Question", Question},
            {"NoteEleve", NoteEleve},
            {"GrillePieces", GrillePieces},
            {"Arret", Arret},
            {"Enregistrer", Enregistrer},
            {"Continuer", Continuer},
            {"BoutonSolution", BoutonSolution},
            {"Bilan", Bilan}});

    // Each view from its cell's top-left corner, as the sheet holds it, so that the
    // drawings line up as projections.
    for (QLabel* vue : {VueFace, VueDessus, VueDroite}) {
        vue->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        vue->setAutoFillBackground(true);
        QPalette p = vue->palette();
        p.setColor(QPalette::Window, Qt::white);
        vue->setPalette(p);
    }
    VueFace->setAccessibleName(QStringLiteral("Vue de face"));
    VueDessus->setAccessibleName(QStringLiteral("Vue de dessus"));
    VueDroite->setAccessibleName(QStringLiteral("Vue de droite"));
    for (QLabel* nom : {NomFace, NomDessus, NomDroite})
        nom->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (QLabel* l : {Niveau, Question}) {
        l->setAlignment(Qt::AlignCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Panneau3D::GrisClair());
        l->setPalette(p);
    }
    NoteEleve->setFrame(false);
    NoteEleve->setReadOnly(true);
    NoteEleve->setFocusPolicy(Qt::NoFocus);
    QPalette palNote = NoteEleve->palette();
    palNote.setColor(QPalette::Base, Panneau3D::GrisClair());
    palNote.setColor(QPalette::Text, RougeFonce);
    NoteEleve->setPalette(palNote);
    NoteEleve->setAccessibleName(QStringLiteral("Note"));

    Bilan->setAlignment(Qt::AlignCenter);
    Bilan->setFrameShape(QFrame::Box);
    Bilan->setAutoFillBackground(true);
    QPalette palBilan = Bilan->palette();
    palBilan.setColor(QPalette::Window, Qt::white);
    palBilan.setColor(QPalette::WindowText, RougeFonce);
    Bilan->setPalette(palBilan);
    Bilan->setAccessibleName(QStringLiteral("Bilan"));

    // The parts sheet's cells, at their size.
    for (int l = 0; l < GrilleImages::Lignes; ++l)
        GrillePieces->DefinirHauteurLigne(l, Feuilles::CaseModeles.height() * 15);
    for (int col = 0; col < GrilleImages::Colonnes; ++col)
        GrillePieces->DefinirLargeurColonne(col, Feuilles::CaseModeles.width() * 15);
    GrillePieces->setAccessibleName(QStringLiteral("Pièces en perspective"));
    GrillePieces->DefinirNomCellules(QStringLiteral("Pièce"));
    CadreSolution = new QFrame(GrillePieces->viewport());
    CadreSolution->setObjectName(QStringLiteral("CadreSolution"));
    CadreSolution->setFrameStyle(QFrame::Box | QFrame::Plain);
    CadreSolution->setLineWidth(3);
    CadreSolution->setForegroundRole(QPalette::WindowText); // not the viewport's text colour
    QPalette palCadre = CadreSolution->palette();
    palCadre.setColor(QPalette::WindowText, QColor(255, 0, 0));
    CadreSolution->setPalette(palCadre);
    CadreSolution->setAttribute(Qt::WA_TransparentForMouseEvents);
    CadreSolution->hide();

    connect(GrillePieces, &GrilleImages::Clic, this,
            [this](int ligne, int colonne) { moteur_.CliquerPiece(ligne * GrilleImages::Colonnes + colonne); });
    connect(GrillePieces, &GrilleImages::DoubleClic, this,
            [this](int ligne, int colonne) { moteur_.DoubleCliquerPiece(ligne * GrilleImages::Colonnes + colonne); });
    connect(Arret, &QPushButton::clicked, this, &QWidget::close);
    connect(Enregistrer, &QPushButton::clicked, this, &FenetreRetrouver::ProposerEnregistrement);
    connect(Continuer, &QPushButton::clicked, this, [this] { moteur_.PreparerQuestion(); });
    connect(BoutonSolution, &QPushButton::clicked, this, [this] { moteur_.DemanderSolution(); });
    Continuer->hide();
    BoutonSolution->hide();
}

void FenetreRetrouver::Ouvrir()
{
    show();
    raise();
    activateWindow();
    if (!commence_) {
        commence_ = true;
        GrillePieces->setFocus();
        moteur_.PreparerQuestion();
    }
}

bool FenetreRetrouver::ChargerFeuilles(const std::string& modeles,
                                       const std::array<std::string, Orthon::NombreDirections>& vues)
{
    const bool dense = devicePixelRatioF() >= 2.0;
    const QString avant = modelesCharge_;
    if (!feuilles_.Charger(*modeles_, modelesCharge_, QString::fromStdString(modeles), dense))
        return false;
    for (int d = 0; d < Orthon::NombreDirections; ++d)
        if (!feuilles_.Charger(*vues_[d], vuesChargees_[d], QString::fromStdString(vues[d]), dense))
            return false;
    if (modelesCharge_ != avant)
        AfficherPieces();
    return true;
}

void FenetreRetrouver::AfficherPieces()
{
    // The grid's current cell stays where the pupil left it.
    const int ligne = GrillePieces->LigneCourante(), colonne = GrillePieces->ColonneCourante();
    for (int k = 0; k < Orthon::CasesGrille; ++k) {
        GrillePieces->DefinirCelluleCourante(k / GrilleImages::Colonnes, k % GrilleImages::Colonnes);
        GrillePieces->DefinirImage(modeles_->Cellule(k));
    }
    GrillePieces->DefinirCelluleCourante(ligne, colonne);
}

void FenetreRetrouver::AfficherVues(const std::array<int, Orthon::NombreDirections>& cellules)
{
    const std::array<QLabel*, Orthon::NombreDirections> places{VueFace, VueDessus, VueDroite};
    for (int d = 0; d < Orthon::NombreDirections; ++d)
        places[d]->setPixmap(vues_[d]->Cellule(cellules[d]));
}

void FenetreRetrouver::AfficherBilan(const std::string& texte) { Bilan->setText(QString::fromStdString(texte)); }
void FenetreRetrouver::AfficherQuestion(const std::string& texte) { Question->setText(QString::fromStdString(texte)); }
void FenetreRetrouver::AfficherNiveau(const std::string& texte) { Niveau->setText(QString::fromStdString(texte)); }
void FenetreRetrouver::AfficherNote(double noteSur20) { NoteEleve->setText(TexteNote(noteSur20)); }
void FenetreRetrouver::MontrerContinuer(bool visible) { Continuer->setVisible(visible); }
void FenetreRetrouver::MontrerSolButton(bool visible) { BoutonSolution->setVisible(visible); }

void FenetreRetrouver::MontrerSolution(int cellule)
{
    if (cellule < 0 || cellule >= Orthon::CasesGrille) {
        CadreSolution->hide();
        return;
    }
    CadreSolution->setGeometry(
        GrillePieces->RectCellule(cellule / GrilleImages::Colonnes, cellule % GrilleImages::Colonnes));
    CadreSolution->show();
    CadreSolution->raise();
}

void FenetreRetrouver::AvisNiveau(const std::string& texte)
{
    if (CodeArret() != 0)
        return;
    QMessageBox boite(QMessageBox::NoIcon, QString::fromLatin1(Orthon::Titre), QString::fromStdString(texte),
                      QMessageBox::Ok, this);
    boite.exec();
}

void FenetreRetrouver::ProposerEnregistrement()
{
    if (!enregistrement_)
        enregistrement_ = new DialogueEnregistrement(
            [this] { return moteur_.Etat().NoteSur20; },
            [this](const std::string& nom) { return moteur_.SignalerEnregistrement(nom); }, this);
    enregistrement_->Proposer();
}

void FenetreRetrouver::Bip()
{
    ++bips_;
    QApplication::beep();
}

void FenetreRetrouver::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (enregistrement_)
        enregistrement_->hide();
    emit Ferme();
}
