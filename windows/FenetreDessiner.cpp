// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FenetreDessiner.h"

#include "Aide.h"
#include "Bouton3D.h"
#include "Constantes.h"
#include "Disposition.h"
#include "Panneau3D.h"
#include "PerspectiveMesuree.h"
#include "PlancheDessin.h"
#include "PorteImages.h"
#include "TablesNiveaux.h"
#include "TexteNote.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace {

const QColor RougeFonce(192, 0, 0);

void PeindreFond(QWidget* w, const QColor& fond, const QColor& texte = Qt::black)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::Base, fond);
    p.setColor(QPalette::WindowText, texte);
    p.setColor(QPalette::Text, texte);
    w->setPalette(p);
}

} // namespace

FenetreDessiner::FenetreDessiner(SourceAleatoire& alea, std::function<int()> questionsParNiveau,
                                 RecepteurReponses& recepteur, QWidget* parent)
    : QWidget(parent, Qt::Window), alea_(alea), questionsParNiveau_(std::move(questionsParNiveau)),
      recepteur_(recepteur), modeles_(std::make_unique<PorteImages>(1))
{
    setWindowTitle(QString::fromLatin1(Orthon::Titre) + QStringLiteral(" - Dessiner la vue"));
    ConstruireControles();
}

FenetreDessiner::~FenetreDessiner() = default;

void FenetreDessiner::ConstruireControles()
{
    PeindreFondGris(this);
    const ControlesConstruits c = Construire(this, DispositionDessiner(),
                                             [](const Controle& controle, QWidget* parent) -> QWidget* {
                                                 if (QString::fromLatin1(controle.nom) == QLatin1String("Perspective"))
                                                     return new PerspectiveMesuree(parent);
                                                 return nullptr;
                                             });
    PlacerFenetre(this, DispositionDessiner(), true);
    c.Lier({{"Titre", Titre},
            {"Perspective", Perspective},
            {"Niveau", Niveau},
            {"Question", Question},
            {"NoteEleve", NoteEleve},
            {"Planche", Planche},
            {"TraitContinu", TraitContinu},
            {"TraitCache", TraitCache},
            {"Cercle", Cercle},
            {"Axe", Axe},
            {"Gomme", Gomme},
            {"Annuler", Annuler},
            {"ToutEffacer", ToutEffacer},
            {"Verifier", Verifier},
            {"BoutonSolution", BoutonSolution},
            {"Continuer", Continuer},
            {"Arret", Arret},
            {"Bilan", Bilan},
            {"Resume", Resume}});
    for (QLabel* l : {Niveau, Question}) {
        l->setAlignment(Qt::AlignCenter);
        PeindreFond(l, Panneau3D::GrisClair());
    }
    NoteEleve->setFrame(false);
    NoteEleve->setReadOnly(true);
    NoteEleve->setFocusPolicy(Qt::NoFocus);
    PeindreFond(NoteEleve, Panneau3D::GrisClair(), RougeFonce);
    NoteEleve->setAccessibleName(QStringLiteral("Note"));
    Bilan->setAlignment(Qt::AlignCenter);
    Bilan->setFrameShape(QFrame::Box);
    PeindreFond(Bilan, Qt::white, RougeFonce);
    Bilan->setAccessibleName(QStringLiteral("Bilan"));
    Resume->setAccessibleName(QStringLiteral("Différences"));
    Perspective->setAccessibleName(QStringLiteral("Pièce en perspective"));
    if (auto* legende = findChild<QLabel*>(QStringLiteral("Legende")))
        legende->setWordWrap(true);
    LierOutils();
    Continuer->hide();
    BoutonSolution->hide();
}

// Each tool by its button, its access key (the button's "&") and a key of its own
// that works wherever the focus is in the window.
void FenetreDessiner::LierOutils()
{
    using Outil = PlancheDessin::Outil;
    auto* groupe = new QButtonGroup(this);
    groupe->setExclusive(true);
    const std::tuple<Bouton3D*, Outil, Qt::Key> outils[] = {{TraitContinu, Outil::TraitContinu, Qt::Key_T},
                                                            {TraitCache, Outil::TraitCache, Qt::Key_H},
                                                            {Cercle, Outil::Cercle, Qt::Key_E},
                                                            {Axe, Outil::Axe, Qt::Key_X},
                                                            {Gomme, Outil::Gomme, Qt::Key_G}};
    for (const auto& [bouton, outil, touche] : outils) {
        // The tool in hand stays pressed in.
        bouton->setCheckable(true);
        groupe->addButton(bouton);
        connect(bouton, &QPushButton::clicked, this, [this, outil = outil] { Planche->ChoisirOutil(outil); });
        auto* raccourci = new QShortcut(QKeySequence(touche), this);
        connect(raccourci, &QShortcut::activated, bouton, &QPushButton::click);
    }
    TraitContinu->click();
    connect(Annuler, &QPushButton::clicked, Planche, &PlancheDessin::Annuler);
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, Annuler, &QPushButton::click);
    connect(ToutEffacer, &QPushButton::clicked, Planche, &PlancheDessin::ToutEffacer);
    connect(Verifier, &QPushButton::clicked, this, [this] {
        if (moteur_)
            moteur_->Verifier(Planche->Figure());
    });
    connect(BoutonSolution, &QPushButton::clicked, this, [this] {
        if (moteur_)
            moteur_->DemanderSolution();
    });
    connect(Continuer, &QPushButton::clicked, this, [this] {
        if (!moteur_)
            return;
        // The options' number of questions a level, as it stands now.
        if (questionsParNiveau_)
            moteur_->DefinirQuestionsParNiveau(questionsParNiveau_());
        moteur_->PreparerQuestion();
        Planche->setFocus();
    });
    connect(Arret, &QPushButton::clicked, this, &QWidget::close);
}

bool FenetreDessiner::LireVues(std::vector<VueExacte>& vues)
{
    for (int serie = 1; serie <= Orthon::NombreSeries; ++serie) {
        std::vector<VueExacte> lues;
        std::string erreur;
        const std::string chemin = "vues/serie" + std::to_string(serie) + ".txt";
        if (!LireFichierVues(chemin, lues, erreur)) {
            QMessageBox::warning(this, QString::fromLatin1(Orthon::Titre),
                                 QStringLiteral("Les vues des pièces ne peuvent pas être lues : %1")
                                     .arg(QString::fromStdString(erreur)));
            return false;
        }
        vues.insert(vues.end(), lues.begin(), lues.end());
    }
    return true;
}

bool FenetreDessiner::Ouvrir()
{
    if (!moteur_) {
        std::vector<VueExacte> vues;
        if (!LireVues(vues))
            return false;
        moteur_ = std::make_unique<MoteurDessin>(etat_, *this, alea_, std::move(vues));
        moteur_->DefinirRecepteur(&recepteur_);
        moteur_->RamenerErreurs(AideActive());
        if (moteur_->Vide()) {
            moteur_.reset();
            QMessageBox::warning(this, QString::fromLatin1(Orthon::Titre),
                                 QStringLiteral("Aucune vue de ces pièces ne se dessine sur la grille de 2,5 mm."));
            return false;
        }
    }
    if (questionsParNiveau_)
        moteur_->DefinirQuestionsParNiveau(questionsParNiveau_());
    if (!placee_) {
        // Its first place moved in where the screen is small (1600 x 900 at scale 2):
        // the whole window on it, its title bar too.
        placee_ = true;
        if (const QScreen* ecran = screen()) {
            const QRect zone = ecran->availableGeometry();
            const int x = std::max(zone.left(), std::min(pos().x(), zone.right() + 1 - width() - 4));
            const int y = std::max(zone.top(), std::min(pos().y(), zone.bottom() + 1 - height() - 4));
            move(x, y);
        }
    }
    show();
    raise();
    activateWindow();
    if (etat_.compteQuestions == 0)
        moteur_->PreparerQuestion();
    Planche->setFocus();
    return true;
}

// The view's box in the middle of the board, on whole squares.
QPointF FenetreDessiner::Placement(const VueExacte& vue) const
{
    const double pas = 2 * Dessins::PasGrille;
    return {std::floor((PlancheDessin::LargeurMm - vue.largeur) / 2 / pas) * pas,
            std::floor((PlancheDessin::HauteurMm - vue.hauteur) / 2 / pas) * pas};
}

Dessins::Trace FenetreDessiner::VuePlacee(const VueExacte& vue) const
{
    const QPointF p = Placement(vue);
    return Dessins::Decalee(vue.trace, p.x(), p.y());
}

void FenetreDessiner::AfficherTitre(const std::string& texte) { Titre->DefinirLegende(QString::fromStdString(texte)); }

bool FenetreDessiner::PrendreNiveau(int niveau)
{
    if (!moteur_)
        return false;
    if (questionsParNiveau_)
        moteur_->DefinirQuestionsParNiveau(questionsParNiveau_());
    if (!moteur_->ChoisirNiveau(niveau))
        return false;
    Planche->setFocus();
    return true;
}

// The part drawn twice as large as on the sheet: from the sheet drawn at twice the
// resolution when the book has it, else the plain one.
void FenetreDessiner::AfficherPerspective(int serie, int piece, const std::vector<Cote>& cotes,
                                          const std::array<double, 4>& etendue)
{
    if (!feuilles_.Charger(*modeles_, modelesCharge_,
                           QString::fromStdString(Niveaux::FichierModeles(Orthon::NombreDirections * (serie - 1) + 1)),
                           true)) {
        Perspective->Effacer();
        return;
    }
    Perspective->Montrer(modeles_->Cellule(piece).toImage(), cotes, etendue);
}

void FenetreDessiner::EffacerPlanche() { Planche->Vider(); }
void FenetreDessiner::AfficherBilan(const std::string& texte) { Bilan->setText(QString::fromStdString(texte)); }

// Over an empty board the missing lines are shown where the solution would be drawn.
void FenetreDessiner::MontrerDifferences(const Dessin::Differences& differences, const std::string& resume)
{
    const VueExacte* vue = moteur_ ? moteur_->VueAttendue() : nullptr;
    if (vue && Planche->Figure().Nombre() == 0 && !differences.Aucune()) {
        const QPointF p = Placement(*vue);
        Dessin::Differences placees = differences;
        placees.manquants = Dessins::Decalee(differences.manquants, p.x(), p.y());
        Planche->MontrerDifferences(placees);
    } else {
        Planche->MontrerDifferences(differences);
    }
    Resume->setText(QString::fromStdString(resume));
}

// The marks of the last check stay beside the solution.
void FenetreDessiner::MontrerSolution(const VueExacte& vue) { Planche->MontrerSolution(VuePlacee(vue)); }
void FenetreDessiner::AfficherNote(double noteSur20) { NoteEleve->setText(TexteNote(noteSur20)); }
void FenetreDessiner::AfficherNiveau(int niveau) { Niveau->setText(QString::number(niveau)); }
void FenetreDessiner::AfficherQuestion(long long numero) { Question->setText(QString::number(numero)); }
void FenetreDessiner::MontrerContinuer(bool visible) { Continuer->setVisible(visible); }
void FenetreDessiner::MontrerSolButton(bool visible) { BoutonSolution->setVisible(visible); }
void FenetreDessiner::ActiverVerifier(bool actif) { Verifier->setEnabled(actif); }

void FenetreDessiner::AvisNiveau(const std::string& texte)
{
    QMessageBox boite(QMessageBox::NoIcon, QString::fromLatin1(Orthon::Titre), QString::fromStdString(texte),
                      QMessageBox::Ok, this);
    boite.exec();
}

void FenetreDessiner::Bip()
{
    ++bips_;
    QApplication::beep();
}

void FenetreDessiner::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit Ferme();
}
