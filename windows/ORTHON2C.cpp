#include "ORTHON2C.h"

#include "Bouton3D.h"
#include "Dialogues.h"
#include "GrilleImages.h"
#include "INTRO2C.h"
#include "Images.h"
#include "Moteur.h"
#include "Panneau3D.h"
#include "PointeurSouris.h"
#include "Polices.h"
#include "PorteImages.h"
#include "TexteNote.h"
#include "TablesNiveaux.h"
#include "Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSet>

namespace {

const QColor RougeFonce(192, 0, 0);

// Where each Solution panel lies, over the top strip of its grid cell.
constexpr std::array<std::array<int, 2>, 15> PlacesSolutions = {{
    {1935, 735}, {3435, 735}, {4905, 735}, {6405, 735}, {7890, 735},
    {1935, 2340}, {3450, 2340}, {4935, 2340}, {6390, 2340}, {7875, 2340},
    {1935, 3900}, {3435, 3900}, {4905, 3900}, {6420, 3900}, {7890, 3900},
}};

QLabel* Etiquette(QWidget* parent, const QRect& place, const QString& texte, const QFont& police)
{
    auto* l = new QLabel(texte, parent);
    l->setGeometry(place);
    l->setFont(police);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A label that grows to fit its text, from its left edge, never shrinking below
// its place in the layout.
void AjusterLargeur(QLabel* l, int largeurMin)
{
    l->resize(std::max(largeurMin, l->sizeHint().width()), l->height());
}

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Orthon 2.0c Pour Windows"));
    // Title bar and task bar sizes; launchers take the installed icon files.
    QIcon icone;
    for (int taille : {16, 32, 48})
        icone.addPixmap(IconeOrthon(taille));
    setWindowIcon(icone);
    // A sizeable frame without maximise: nothing inside follows the frame.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ConstruireMenus();
    ConstruireControles();
    Charger();
}

Form1::~Form1()
{
    delete PicClip1;
    delete PicClip2;
}

void Form1::ConstruireMenus()
{
    QMenuBar* barre = menuBar();
    ChoixNiveau = barre->addAction(QStringLiteral("&Niveau"));
    QMenu* scores = barre->addMenu(QStringLiteral("&Scores"));
    AffScores = scores->addAction(QStringLiteral("&Afficher les scores"));
    EnrScores = scores->addAction(QStringLiteral("&Enregistrer les scores"));
    QMenu* options = barre->addMenu(QStringLiteral("&Options"));
    NQ = options->addAction(QStringLiteral("&Nombre de questions"));

    connect(ChoixNiveau, &QAction::triggered, this, [this] {
        moteur_->etat().Interrompu = 1;
        if (dialogues_)
            dialogues_->MontrerChoixNiveau();
        moteur_->AbandonnerQuestion();
    });
    connect(AffScores, &QAction::triggered, this, [this] {
        moteur_->etat().Interrompu = 1;
        if (dialogues_)
            dialogues_->AfficherScores();
    });
    connect(EnrScores, &QAction::triggered, this, [this] {
        moteur_->etat().Interrompu = 1;
        if (dialogues_)
            dialogues_->PreparerEnregistrement();
    });
    connect(NQ, &QAction::triggered, this, [this] {
        if (dialogues_)
            dialogues_->MontrerOptions();
    });
}

void Form1::ConstruireControles()
{
    auto* client = new QWidget(this);
    client->setFixedSize(Px(9450), Px(6150));
    PeindreFondGris(client);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Image1 = new QLabel(client);
    Image1->setGeometry(RectTwips(120, 120, 1695, 1815));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setFocusPolicy(Qt::StrongFocus);
    Image1->setAccessibleName(QStringLiteral("Pièce en perspective"));

    Titre = new Panneau3D(client, Style3D::Legende, QStringLiteral("VUE DE FACE"));
    Titre->setGeometry(RectTwips(4080, 120, 3375, 495));
    Titre->setFont(Police(QStringLiteral("Arial"), 18, true));

    Panel3D1 = new Panneau3D(client, Style3D::Cadre);
    Panel3D1->setGeometry(RectTwips(105, 2160, 1725, 3375));
    Panel3D2 = new Panneau3D(Panel3D1, Style3D::Legende, QStringLiteral("Niveau"));
    Panel3D2->setGeometry(RectTwips(315, 165, 1095, 375));
    Panel3D3 = new Panneau3D(Panel3D1, Style3D::CadreCreux);
    Panel3D3->setGeometry(RectTwips(555, 585, 615, 555));
    Niveau = Etiquette(Panel3D3, RectTwips(135, 60, 360, 390), QStringLiteral("1  "),
                       Police(QStringLiteral("Times New Roman"), 18));
    Panel3D5 = new Panneau3D(Panel3D1, Style3D::Legende, QStringLiteral("Pièce"));
    Panel3D5->setGeometry(RectTwips(405, 1185, 915, 345));
    Panel3D4 = new Panneau3D(Panel3D1, Style3D::CadreCreux);
    Panel3D4->setGeometry(RectTwips(570, 1575, 585, 465));
    Piece = Etiquette(Panel3D4, RectTwips(135, 60, 300, 315), QStringLiteral(" 1 "),
                      Police(QStringLiteral("Arial"), 13.5));
    Panel3D6 = new Panneau3D(Panel3D1, Style3D::Legende, QStringLiteral("Note"));
    Panel3D6->setGeometry(RectTwips(480, 2160, 765, 330));
    Panel3D7 = new Panneau3D(Panel3D1, Style3D::CadreCreux);
    Panel3D7->setGeometry(RectTwips(180, 2535, 1350, 600));
    NoteEleve = new QLineEdit(Panel3D7);
    NoteEleve->setGeometry(RectTwips(165, 165, 1005, 360));
    NoteEleve->setFrame(false);
    NoteEleve->setFont(Police(QStringLiteral("MS Sans Serif"), 9.75));
    QPalette palNote = NoteEleve->palette();
    palNote.setColor(QPalette::Base, Panneau3D::GrisClair());
    palNote.setColor(QPalette::Text, RougeFonce);
    NoteEleve->setPalette(palNote);
    NoteEleve->setAccessibleName(QStringLiteral("Note"));
    for (QLabel* l : {Niveau, Piece}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Panneau3D::GrisClair());
        l->setPalette(p);
    }

    Grid1 = new GrilleImages(client);
    Grid1->setGeometry(RectTwips(1920, 720, 7455, 4815));
    connect(Grid1, &GrilleImages::Clic, this, [this](int ligne, int colonne) {
        moteur_->CliquerCase(ligne, colonne);
    });
    connect(Grid1, &GrilleImages::DoubleClic, this, [this](int, int) { moteur_->DoubleCliquerCase(); });

    for (int i = 0; i < 15; ++i) {
        Solution[i] = new Panneau3D(client, Style3D::Legende, QStringLiteral("Solution"));
        Solution[i]->setGeometry(RectTwips(PlacesSolutions[i][0], PlacesSolutions[i][1], 1489, 330));
        Solution[i]->setFont(Police(QStringLiteral("Arial"), 9.75, true));
        Solution[i]->hide();
    }

    Arret = new Bouton3D(QStringLiteral("&Arrêter"), client);
    Arret->setGeometry(RectTwips(120, 5640, 1695, 375));
    Continuer = new Bouton3D(QStringLiteral("&Continuer"), client);
    Continuer->setGeometry(RectTwips(2640, 5640, 1695, 375));
    SolButton = new Bouton3D(QStringLiteral("&Solution"), client);
    SolButton->setGeometry(RectTwips(7080, 5640, 1695, 375));
    connect(Arret, &QPushButton::clicked, this, [this] { moteur_->ProposerEnregistrement(); });
    connect(Continuer, &QPushButton::clicked, this, [this] { moteur_->PreparerQuestion(); });
    connect(SolButton, &QPushButton::clicked, this, [this] { moteur_->DemanderSolution(); });

    Bilan = new QLabel(QStringLiteral("?"), client);
    Bilan->setGeometry(RectTwips(5040, 5655, 1335, 375));
    Bilan->setFont(Police(QStringLiteral("MS Sans Serif"), 13.5, true));
    Bilan->setAlignment(Qt::AlignCenter);
    Bilan->setFrameShape(QFrame::Box);
    Bilan->setLineWidth(1);
    Bilan->setAutoFillBackground(true);
    QPalette palBilan = Bilan->palette();
    palBilan.setColor(QPalette::Window, Qt::white);
    palBilan.setColor(QPalette::WindowText, RougeFonce);
    Bilan->setPalette(palBilan);
    Bilan->setAccessibleName(QStringLiteral("Bilan"));

    PicClip1 = new PorteImages;
    PicClip2 = new PorteImages;
    MCursor1 = new PointeurSouris(Grid1, ImagePointeur(), this, PointeImagePointeur());

    setTabOrder(Image1, NoteEleve);
    setTabOrder(NoteEleve, Grid1);
    setTabOrder(Grid1, Arret);
    setTabOrder(Arret, Continuer);
    setTabOrder(Continuer, SolButton);

    move(Px(60), Px(660));
}

void Form1::Charger()
{
    MCursor1->Activer(true);
}

void Form1::AfficherTitre(const std::string& texte) { Titre->DefinirLegende(QString::fromStdString(texte)); }
void Form1::AfficherBilan(const std::string& texte) { Bilan->setText(QString::fromStdString(texte)); }

void Form1::AfficherPiece(const std::string& texte)
{
    Piece->setText(QString::fromStdString(texte));
    AjusterLargeur(Piece, Px(300));
}

void Form1::AfficherNiveau(const std::string& texte)
{
    Niveau->setText(QString::fromStdString(texte));
    AjusterLargeur(Niveau, Px(360));
}

void Form1::AfficherNote(double noteSur20) { NoteEleve->setText(TexteNote(noteSur20)); }
void Form1::MontrerContinuer(bool visible) { Continuer->setVisible(visible); }
void Form1::MontrerSolButton(bool visible) { SolButton->setVisible(visible); }

void Form1::CacherSolutions()
{
    for (Panneau3D* p : Solution)
        p->hide();
}

void Form1::MontrerSolution(int indice)
{
    if (indice >= 0 && indice < 15) {
        Solution[indice]->show();
        Solution[indice]->raise();
    }
}

void Form1::ActiverAffScores(bool actif) { AffScores->setEnabled(actif); }

bool Form1::ChargerImage(PorteImages& porte, QString& charge, const QString& fichier)
{
    // On a dense screen the sheets drawn at twice the resolution, when they are
    // there, keep the lines sharp; the plain sheet serves otherwise.
    const bool dense = devicePixelRatioF() >= 2.0 && QFileInfo::exists(QStringLiteral("2x/") + fichier);
    const QString cle = dense ? QStringLiteral("2x/") + fichier : fichier;
    // The sheets never change during a run: a level's file is decoded once.
    if (charge == cle)
        return true;
    QString raison;
    if (dense && porte.Charger(cle, nullptr, 2.0)) {
        charge = cle;
        return true;
    }
    if (!porte.Charger(fichier, &raison)) {
        charge.clear();
        Arreter(fichier, raison);
        return false;
    }
    charge = cle;
    return true;
}

bool Form1::ChargerImages(const std::string& modeles, const std::string& vues)
{
    if (codeArret_ != 0)
        return false;
    return ChargerImage(*PicClip2, modelesCharge_, QString::fromStdString(modeles))
        && ChargerImage(*PicClip1, vuesCharge_, QString::fromStdString(vues));
}

bool Form1::VerifierImages()
{
    QSet<QString> vus;
    for (int n = 1; n <= Niveaux::NombreNiveaux; ++n) {
        for (const std::string& nom : {Niveaux::FichierModeles(n), Niveaux::FichierVues(n)}) {
            const QString fichier = QString::fromStdString(nom);
            if (vus.contains(fichier))
                continue;
            vus.insert(fichier);
            QString raison;
            if (!PorteImages::Verifier(fichier, &raison)) {
                Arreter(fichier, raison);
                return false;
            }
        }
    }
    return true;
}

void Form1::Arreter(const QString& fichier, const QString& raison)
{
    codeArret_ = 2;
    QMessageBox::critical(
        this, QStringLiteral("Orthon 2.0c"),
        QStringLiteral("Impossible de lire l'image « %1 » dans le dossier « %2 » :\n%3\n\n"
                       "Orthon ne peut pas continuer sans ses images et va s'arrêter. "
                       "Les scores déjà enregistrés sont conservés.")
            .arg(fichier, QDir::toNativeSeparators(QDir::currentPath()), raison));
    QCoreApplication::exit(codeArret_);
}

void Form1::AfficherImagePiece(int cellule) { Image1->setPixmap(PicClip2->Cellule(cellule)); }

void Form1::PlacerCase(int ligne, int colonne, int cellule)
{
    Grid1->DefinirCelluleCourante(ligne, colonne);
    Grid1->DefinirHauteurLigne(ligne, 1582);
    Grid1->DefinirLargeurColonne(colonne, 1475);
    Grid1->DefinirImage(PicClip1->Cellule(cellule));
}

void Form1::RafraichirFenetre() { update(); }

void Form1::AvisNiveau(const std::string& texte)
{
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("Orthon 2.0c"), QString::fromStdString(texte),
                      QMessageBox::Ok, this);
    boite.exec();
}

void Form1::Bip()
{
    ++bips_;
    QApplication::beep();
}

void Form1::MontrerFenetre()
{
    show();
    raise();
    // The main window reaches the screen, painted, before the intro is built over
    // it; the pupil's input waits for the intro.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Form1::MontrerIntro()
{
    if (!Intro)
        Intro = new Form2(this);
    Intro->exec();
    // The pupil goes on in the main window, from the keyboard too.
    activateWindow();
}

void Form1::PreparerEnregistrement()
{
    if (dialogues_)
        dialogues_->PreparerEnregistrement();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The hidden windows would keep the program alive: closing the main window
    // ends the drill, as "Quitter" does.
    event->accept();
    QCoreApplication::quit();
}
