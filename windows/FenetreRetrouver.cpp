// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FenetreRetrouver.h"

#include "Aide.h"
#include "Bouton3D.h"
#include "Constantes.h"
#include "DialogueEnregistrement.h"
#include "Disposition.h"
#include "FenetrePiece3D.h"
#include "FichiersPieces.h"
#include "GrilleImages.h"
#include "Panneau3D.h"
#include "PorteImages.h"
#include "TexteNote.h"
#include "TroisVues.h"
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
    ConstruireVerdict();
    ConstruireGrille();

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

// The mark and the verdict, in dark red on their light boxes.
void FenetreRetrouver::ConstruireVerdict()
{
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
}

// The parts sheet's cells at their size, and the frame "Solution" draws over the right one.
void FenetreRetrouver::ConstruireGrille()
{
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

void FenetreRetrouver::AfficherBilan(const std::string& texte)
{
    Bilan->setText(QString::fromStdString(texte));
    if (texte == "BIEN")
        MontrerPiecesEn3D(true); // the right part beside the one chosen
}
void FenetreRetrouver::AfficherQuestion(const std::string& texte) { Question->setText(QString::fromStdString(texte)); }
void FenetreRetrouver::AfficherNiveau(const std::string& texte) { Niveau->setText(QString::fromStdString(texte)); }
void FenetreRetrouver::AfficherNote(double noteSur20) { NoteEleve->setText(TexteNote(noteSur20)); }
void FenetreRetrouver::MontrerContinuer(bool visible) { Continuer->setVisible(visible); }
void FenetreRetrouver::MontrerSolButton(bool visible) { BoutonSolution->setVisible(visible); }

void FenetreRetrouver::MontrerSolution(int cellule)
{
    if (cellule < 0 || cellule >= Orthon::CasesGrille) {
        CadreSolution->hide();
        // The next question: the last one's wrong part is no longer on screen.
        cliquee_ = -1;
        if (Pourquoi)
            Pourquoi->hide();
        return;
    }
    MontrerPiecesEn3D(true);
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

void FenetreRetrouver::ExpliquerErreur(int cellule)
{
    if (AideActive()) // a graded test: the verdict alone
        OuvrirCompagnon(cellule);
}

// The one place the companion opens from: the sentence that names the views not the
// same, the three views of both parts side by side (lines from the views file, or the
// sheets' pictures when it cannot be read), the part chosen in 3-D.
void FenetreRetrouver::OuvrirCompagnon(int cellule)
{
    const EtatRetrouver& e = moteur_.Etat();
    cliquee_ = cellule;
    const Compagnon::VuesDifferentes differentes = Compagnon::ComparerPieces(e.Niveau, e.PieceTiree, cellule);
    std::string raison;
    const std::vector<VueExacte>* vues = vuesExactes_.Serie(e.Niveau, raison);
    const VuesDeLaPiece cellulesChoisies = VuesDe(e.Niveau, cellule);
    TroisVues::Jeu donnees, choisies;
    for (int d = 0; d < Orthon::NombreDirections; ++d) {
        const VueExacte* donnee = vues ? Compagnon::TrouverVue(*vues, e.Niveau, e.PieceTiree + 1, d + 1) : nullptr;
        const VueExacte* choisie = vues ? Compagnon::TrouverVue(*vues, e.Niveau, cellule + 1, d + 1) : nullptr;
        auto remplir = [&](TroisVues::Vue& v, const VueExacte* exacte, int celluleFeuille) {
            if (exacte && donnee && choisie) {
                v.lignes = true;
                v.trace = exacte->trace;
                v.largeur = exacte->largeur;
                v.hauteur = exacte->hauteur;
            } else {
                v.image = vues_[size_t(d)]->Cellule(celluleFeuille);
            }
        };
        remplir(donnees[size_t(d)], donnee, e.Vues.cellules[size_t(d)]);
        remplir(choisies[size_t(d)], choisie, cellulesChoisies.cellules[size_t(d)]);
        choisies[size_t(d)].differe = differentes.differe[size_t(d)];
        if (differentes.differe[size_t(d)] && choisies[size_t(d)].lignes)
            choisies[size_t(d)].differences = Dessin::Comparer(donnee->trace, choisie->trace);
    }
    if (!Pourquoi)
        Pourquoi = new FenetrePiece3D(this);
    Pourquoi->Comparaison->Definir(donnees, choisies);
    QString phrase = QString::fromStdString(differentes.phrase);
    if (!vues)
        phrase += QStringLiteral("\n(Les traits des vues ne sont pas disponibles\u202F: %1.)")
                      .arg(QString::fromStdString(raison));
    Pourquoi->Comparer(phrase, true, this);
    MontrerPiecesEn3D(moteur_.Etat().Terminee());
}

// The part chosen in 3-D; once the question has its answer, the right one too.
void FenetreRetrouver::MontrerPiecesEn3D(bool resolue)
{
    if (!Pourquoi || cliquee_ < 0 || !Pourquoi->isVisible())
        return;
    const EtatRetrouver& e = moteur_.Etat();
    ModelePiece choisie, bonne;
    const QString raisonChoisie = LireModele(QString::fromStdString(Niveaux::FichierPiece3D(e.Niveau, cliquee_)),
                                             choisie);
    const QString raisonBonne = resolue ? LireModele(
                                    QString::fromStdString(Niveaux::FichierPiece3D(e.Niveau, e.PieceTiree)), bonne)
                                        : QString();
    const QString raison = !raisonChoisie.isEmpty() ? raisonChoisie : raisonBonne;
    Pourquoi->DefinirPieces(
        raisonChoisie.isEmpty() ? &choisie : nullptr, resolue && raisonBonne.isEmpty() ? &bonne : nullptr,
        raison.isEmpty() ? QString() : QStringLiteral("La pièce en 3D n’est pas disponible\u202F: ") + raison);
}

void FenetreRetrouver::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (enregistrement_)
        enregistrement_->hide();
    if (Pourquoi)
        Pourquoi->hide();
    emit Ferme();
}
