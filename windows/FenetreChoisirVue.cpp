// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FenetreChoisirVue.h"

#include "Aide.h"
#include "Bouton3D.h"
#include "Constantes.h"
#include "Dialogues.h"
#include "Disposition.h"
#include "FenetreAccueil.h"
#include "GrilleImages.h"
#include "Images.h"
#include "Moteur.h"
#include "Panneau3D.h"
#include "PointeurSouris.h"
#include "PorteImages.h"
#include "TablesNiveaux.h"
#include "TexteNote.h"
#include "Twips.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>

namespace {

const QColor RougeFonce(192, 0, 0);

// A label that grows to fit its text, from its left edge, never narrower than the
// width it was placed with.
void AjusterLargeur(QLabel* l, int largeurMin) { l->resize(std::max(largeurMin, l->sizeHint().width()), l->height()); }

// The same for a number in a sunken frame, `police` its face as laid out: once it
// would run past the frame's well (from question 100 on), it fills the well, centred,
// in a face made smaller until it fits.
void GarderDansLePuits(QLabel* l, const QRect& place, const QRect& puits, const QFont& police)
{
    l->setFont(police);
    const int largeur = std::max(place.width(), l->sizeHint().width());
    if (place.x() + largeur <= puits.right() + 1) {
        l->setGeometry(place.x(), l->y(), largeur, l->height());
        return;
    }
    QFont petite = police;
    while (QFontMetrics(petite).horizontalAdvance(l->text()) > puits.width() && petite.pointSizeF() > 6)
        petite.setPointSizeF(petite.pointSizeF() - 0.5);
    l->setFont(petite);
    l->setGeometry(puits.left(), l->y(), puits.width(), l->height());
}

// The main window's table with its hidden "Solution" panels (`solutions`) or without
// them: the first frame does not show them, so they are built after it.
Disposition PartieChoisirVue(bool solutions)
{
    Disposition partie = DispositionChoisirVue();
    auto& c = partie.controles;
    c.erase(std::remove_if(c.begin(), c.end(),
                           [solutions](const Controle& k) { return (qstrcmp(k.nom, "Solution") == 0) != solutions; }),
            c.end());
    if (solutions)
        partie.ordreFocus.clear();
    return partie;
}

} // namespace

FenetreChoisirVue::FenetreChoisirVue(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QString::fromLatin1(Orthon::Titre) + QStringLiteral(" Pour Windows"));
    // A sizeable frame without maximise: nothing inside follows the frame.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    ConstruireMenus();
    ConstruireControles();
    Charger();
}

FenetreChoisirVue::~FenetreChoisirVue()
{
    delete FeuilleVues;
    delete FeuilleModeles;
}

void FenetreChoisirVue::ConstruireMenus()
{
    QMenuBar* barre = menuBar();
    MenuNiveau = barre->addAction(QStringLiteral("&Niveau"));
    QMenu* scores = barre->addMenu(QStringLiteral("&Scores"));
    MenuAfficherScores = scores->addAction(QStringLiteral("&Afficher les scores"));
    MenuEnregistrerScores = scores->addAction(QStringLiteral("&Enregistrer les scores"));
    QMenu* options = barre->addMenu(QStringLiteral("&Options"));
    MenuNombreQuestions = options->addAction(QStringLiteral("&Nombre de questions"));

    connect(MenuNiveau, &QAction::triggered, this, [this] {
        moteur_->Interrompre();
        if (dialogues_)
            dialogues_->MontrerChoixNiveau();
        moteur_->AbandonnerQuestion();
    });
    connect(MenuAfficherScores, &QAction::triggered, this, [this] {
        moteur_->Interrompre();
        if (dialogues_)
            dialogues_->AfficherScores();
    });
    connect(MenuEnregistrerScores, &QAction::triggered, this, [this] {
        moteur_->Interrompre();
        if (dialogues_)
            dialogues_->PreparerEnregistrement();
    });
    connect(MenuNombreQuestions, &QAction::triggered, this, [this] {
        if (dialogues_)
            dialogues_->MontrerOptions();
    });
    ConstruireMenuExercice();
}

void FenetreChoisirVue::ConstruireMenuExercice()
{
    // One entry an exercise, the drill checked first; choosing one opens its window.
    const std::pair<const char*, Exercice> entrees[] = {
        {"&Choisir la vue", Exercice::ChoisirLaVue},
        {"&Retrouver la pièce", Exercice::RetrouverLaPiece},
        {"&Dessiner la vue", Exercice::DessinerLaVue},
        {"C&onstruire la pièce", Exercice::ConstruireLaPiece},
    };
    QMenu* menu = menuBar()->addMenu(QStringLiteral("E&xercice"));
    Exercices = new QActionGroup(this);
    for (const auto& [legende, exercice] : entrees) {
        QAction* entree = menu->addAction(QString::fromUtf8(legende));
        entree->setCheckable(true);
        entree->setData(int(exercice));
        Exercices->addAction(entree);
        connect(entree, &QAction::triggered, this, [this, exercice = exercice] {
            if (dialogues_)
                dialogues_->ChoisirExercice(exercice);
        });
    }
    MarquerExercice(Exercice::ChoisirLaVue);
    AjouterPiece3D(menu);
}

void FenetreChoisirVue::MarquerExercice(Exercice exercice)
{
    for (QAction* entree : Exercices->actions())
        if (entree->data().toInt() == int(exercice))
            entree->setChecked(true);
}

// Below the exercises, the part of the question on screen in 3-D.
void FenetreChoisirVue::AjouterPiece3D(QMenu* menu)
{
    menu->setToolTipsVisible(true); // why the part in 3-D cannot be seen yet
    menu->addSeparator();
    VoirPiece3D = menu->addAction(QStringLiteral("Voir la pièce en &3D"));
    VoirPiece3D->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    VoirPiece3D->setShortcutContext(Qt::ApplicationShortcut);
    connect(VoirPiece3D, &QAction::triggered, this, &FenetreChoisirVue::OuvrirPiece3D);
    DefinirVerdict(false);
}

void FenetreChoisirVue::DefinirVerdict(bool donne)
{
    verdict_ = donne;
    DefinirPiece3D();
}

// The part in 3-D may be turned once the question has its verdict or after a wrong
// answer, for nothing. Only the file's state is asked here; the model is read when
// the window opens.
void FenetreChoisirVue::DefinirPiece3D()
{
    const bool permise = verdict_ || faux_;
    const QString raison = !permise     ? QStringLiteral("Après une réponse : BIEN, FAUX, ou la solution montrée")
                           : dialogues_ ? dialogues_->Piece3DIndisponible()
                                        : QStringLiteral("la pièce en 3D n’est pas disponible");
    VoirPiece3D->setEnabled(raison.isEmpty());
    VoirPiece3D->setToolTip(raison.isEmpty() ? QStringLiteral("La pièce de cette question, en 3D") : raison);
}

void FenetreChoisirVue::OuvrirPiece3D()
{
    if (!(verdict_ || faux_) || !VoirPiece3D->isEnabled() || !dialogues_)
        return;
    const QString raison = dialogues_->MontrerPiece3D();
    if (!raison.isEmpty()) {
        VoirPiece3D->setEnabled(false);
        VoirPiece3D->setToolTip(raison);
    }
}

bool FenetreChoisirVue::eventFilter(QObject* objet, QEvent* event)
{
    if (objet == Perspective && event->type() == QEvent::MouseButtonDblClick)
        OuvrirPiece3D();
    return QMainWindow::eventFilter(objet, event);
}

void FenetreChoisirVue::ConstruireControles()
{
    const Disposition& disposition = DispositionChoisirVue();
    auto* client = new QWidget(this);
    client->setFixedSize(EnPixels(disposition.client));
    PeindreFondGris(client);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const ControlesConstruits c = Construire(client, PartieChoisirVue(false));
    c.Lier({{"Perspective", Perspective},
            {"Titre", Titre},
            {"CadreCompteurs", CadreCompteurs},
            {"LegendeNiveau", LegendeNiveau},
            {"PuitsNiveau", PuitsNiveau},
            {"Niveau", Niveau},
            {"LegendePiece", LegendePiece},
            {"PuitsPiece", PuitsPiece},
            {"Piece", Piece},
            {"LegendeNote", LegendeNote},
            {"PuitsNote", PuitsNote},
            {"NoteEleve", NoteEleve},
            {"GrilleVues", GrilleVues},
            {"Arret", Arret},
            {"Continuer", Continuer},
            {"BoutonSolution", BoutonSolution},
            {"Bilan", Bilan}});
    Perspective->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Perspective->setFocusPolicy(Qt::StrongFocus);
    Perspective->setAccessibleName(QStringLiteral("Pièce en perspective"));
    Perspective->installEventFilter(this);

    NoteEleve->setFrame(false);
    QPalette palNote = NoteEleve->palette();
    palNote.setColor(QPalette::Base, Panneau3D::GrisClair());
    palNote.setColor(QPalette::Text, RougeFonce);
    NoteEleve->setPalette(palNote);
    NoteEleve->setAccessibleName(QStringLiteral("Note"));
    policePiece_ = Piece->font();
    for (QLabel* l : {Niveau, Piece}) {
        l->setAlignment(Qt::AlignCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Panneau3D::GrisClair());
        l->setPalette(p);
    }

    connect(GrilleVues, &GrilleImages::Clic, this,
            [this](int ligne, int colonne) { moteur_->CliquerCase(ligne, colonne); });
    connect(GrilleVues, &GrilleImages::DoubleClic, this, [this](int, int) { moteur_->DoubleCliquerCase(); });

    connect(Arret, &QPushButton::clicked, this, [this] { moteur_->ProposerEnregistrement(); });
    connect(Continuer, &QPushButton::clicked, this, &FenetreChoisirVue::ContinuerQuestion);
    connect(BoutonSolution, &QPushButton::clicked, this, [this] { moteur_->DemanderSolution(); });

    Bilan->setAlignment(Qt::AlignCenter);
    Bilan->setFrameShape(QFrame::Box);
    Bilan->setLineWidth(1);
    Bilan->setAutoFillBackground(true);
    QPalette palBilan = Bilan->palette();
    palBilan.setColor(QPalette::Window, Qt::white);
    palBilan.setColor(QPalette::WindowText, RougeFonce);
    Bilan->setPalette(palBilan);
    Bilan->setAccessibleName(QStringLiteral("Bilan"));

    FeuilleVues = new PorteImages;
    FeuilleModeles = new PorteImages(1); // one part in perspective at a time
    // Its image is drawn once the window is on screen.
    Pointeur = new PointeurSouris(GrilleVues, QPixmap(), this);

    move(EnPixels(disposition.position));
}

void FenetreChoisirVue::Charger() { Pointeur->Activer(true); }

void FenetreChoisirVue::AfficherTitre(const std::string& texte)
{
    Titre->DefinirLegende(QString::fromStdString(texte));
}
void FenetreChoisirVue::AfficherBilan(const std::string& texte)
{
    Bilan->setText(QString::fromStdString(texte));
    if (texte == "BIEN" && !verdict_) {
        DefinirVerdict(true);
        if (faux_ && dialogues_)
            dialogues_->MontrerBonneVue(false);
    }
}

void FenetreChoisirVue::AfficherPiece(const std::string& texte)
{
    Piece->setText(QString::fromStdString(texte));
    GarderDansLePuits(Piece, EnPixels(Trouver(DispositionChoisirVue(), "Piece").twips), PuitsPiece->Interieur(),
                      policePiece_);
}

void FenetreChoisirVue::AfficherNiveau(const std::string& texte)
{
    Niveau->setText(QString::fromStdString(texte));
    AjusterLargeur(Niveau, Px(Trouver(DispositionChoisirVue(), "Niveau").twips.width()));
}

void FenetreChoisirVue::AfficherNote(double noteSur20) { NoteEleve->setText(TexteNote(noteSur20)); }
void FenetreChoisirVue::MontrerContinuer(bool visible) { Continuer->setVisible(visible); }
void FenetreChoisirVue::MontrerSolButton(bool visible) { BoutonSolution->setVisible(visible); }

void FenetreChoisirVue::ConstruireSolutions()
{
    if (Solution[0])
        return;
    const ControlesConstruits c = Construire(centralWidget(), PartieChoisirVue(true));
    for (int i = 0; i < Orthon::CasesGrille; ++i) {
        Solution[i] = c.Prendre<Panneau3D>("Solution", i);
        Solution[i]->hide();
    }
}

void FenetreChoisirVue::CacherSolutions()
{
    for (Panneau3D* p : Solution)
        if (p)
            p->hide();
    // The next question: the last one's wrong cell is no longer on screen, and the
    // part in 3-D would give its answer away; the right view of a question left
    // unsolved stays, told as the last one's.
    Bilan->setToolTip({});
    faux_ = false;
    DefinirVerdict(false);
    if (dialogues_ && !garderCompagnon_)
        dialogues_->FermerPiece3D();
}

void FenetreChoisirVue::MontrerSolution(int indice)
{
    if (indice >= 0 && indice < Orthon::CasesGrille) {
        ConstruireSolutions();
        Solution[indice]->show();
        Solution[indice]->raise();
        if (!verdict_) {
            DefinirVerdict(true);
            if (faux_ && dialogues_)
                dialogues_->MontrerBonneVue(false);
        }
    }
}

void FenetreChoisirVue::ActiverAffScores(bool actif) { MenuAfficherScores->setEnabled(actif); }

bool FenetreChoisirVue::ChargerImages(const std::string& modeles, const std::string& vues)
{
    const bool dense = devicePixelRatioF() >= 2.0;
    return feuilles_.Charger(*FeuilleModeles, modelesCharge_, QString::fromStdString(modeles), dense)
           && feuilles_.Charger(*FeuilleVues, vuesCharge_, QString::fromStdString(vues), dense);
}

void FenetreChoisirVue::AfficherImagePiece(int cellule) { Perspective->setPixmap(FeuilleModeles->Cellule(cellule)); }

void FenetreChoisirVue::PlacerCase(int ligne, int colonne, int cellule)
{
    GrilleVues->DefinirCelluleCourante(ligne, colonne);
    GrilleVues->DefinirHauteurLigne(ligne, 1582);
    GrilleVues->DefinirLargeurColonne(colonne, 1475);
    GrilleVues->DefinirImage(FeuilleVues->Cellule(cellule));
}

void FenetreChoisirVue::RafraichirFenetre() { update(); }

void FenetreChoisirVue::AvisNiveau(const std::string& texte)
{
    if (CodeArret() != 0)
        return;
    QMessageBox boite(QMessageBox::NoIcon, QString::fromLatin1(Orthon::Titre), QString::fromStdString(texte),
                      QMessageBox::Ok, this);
    boite.exec();
}

void FenetreChoisirVue::Bip()
{
    ++bips_;
    QApplication::beep();
}

void FenetreChoisirVue::MontrerFenetre()
{
    show();
    raise();
    AttendrePremiereImage();
    ApresPremiereImage();
}

void FenetreChoisirVue::AttendrePremiereImage()
{
    // The main window reaches the screen, painted, before anything it does not need
    // is done; the pupil's input waits for the intro. A window the system never
    // shows (a minimised start) is not waited for long.
    QElapsedTimer attente;
    attente.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && attente.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FenetreChoisirVue::ApresPremiereImage()
{
    ConstruireSolutions();
    Pointeur->DefinirImage(ImagePointeur(), PointeImagePointeur());
    // Launchers take the installed icon files.
    setWindowIcon(IconeFenetre());
    // Every sheet is read once now, before the intro can be answered, so that a
    // missing or damaged file is told before the pupil begins, not at the level that
    // needs it. From then on a sheet that fails offers the mark for recording first.
    if (feuilles_.VerifierTout(devicePixelRatioF() >= 2.0))
        feuilles_.DefinirAvantArret([this] {
            if (dialogues_)
                dialogues_->EnregistrerAvantArret();
        });
}

void FenetreChoisirVue::MontrerIntro()
{
    if (CodeArret() != 0)
        return;
    if (!Intro)
        Intro = new FenetreAccueil(this);
    Intro->exec();
    // The pupil goes on in the main window, from the keyboard too.
    activateWindow();
}

void FenetreChoisirVue::PreparerEnregistrement()
{
    if (dialogues_ && CodeArret() == 0)
        dialogues_->PreparerEnregistrement();
}

// The sentence goes into the verdict's tooltip and the companion beside this window:
// the main window's layout stays as it is.
void FenetreChoisirVue::ExpliquerErreur(int niveau, int piece, int cellule)
{
    if (!AideActive())
        return; // a graded test: the verdict alone
    CodesDesErreurs* codes = moteur_ ? &moteur_->ErreursDesCases() : nullptr;
    const ErreurDeCase* e = codes ? codes->Trouver(niveau, piece + 1, cellule) : nullptr;
    const QString raison = codes ? QString::fromStdString(codes->Raison()) : QString();
    const QString phrase = e                  ? QString::fromStdString(e->phrase)
                           : raison.isEmpty() ? QStringLiteral("L’explication de cette réponse n’est pas disponible.")
                                              : QStringLiteral("L’explication n’est pas disponible : ") + raison;
    Bilan->setToolTip(phrase);
    faux_ = true;
    DefinirPiece3D();
    OuvrirCompagnon({niveau, piece, cellule, e ? e->code : std::string(), phrase, e != nullptr});
}

// The one place the companion opens from.
void FenetreChoisirVue::OuvrirCompagnon(const Dialogues::ErreurMontree& erreur)
{
    if (dialogues_)
        dialogues_->MontrerCompagnon(erreur);
}

// "Continuer" on a question left unsolved shows its right view in the companion
// first, so that no question ends unexplained; it stays there beside the next one.
void FenetreChoisirVue::ContinuerQuestion()
{
    if (faux_ && !verdict_ && dialogues_) {
        dialogues_->MontrerBonneVue(true);
        garderCompagnon_ = true;
    }
    moteur_->PreparerQuestion();
    garderCompagnon_ = false;
}

void FenetreChoisirVue::closeEvent(QCloseEvent* event)
{
    // The hidden windows would keep the program alive: closing the main window
    // ends the drill, as "Quitter" does.
    event->accept();
    QCoreApplication::quit();
}
