#include "CHNIV2C.h"

#include "BoutonOption3D.h"
#include "EtatQuiz.h"
#include "Moteur.h"
#include "Panneau3D.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPushButton>

Form4::Form4(EtatQuiz& etat, Moteur& moteur, QWidget* fenetrePrincipale, QWidget* parent)
    : QWidget(parent, Qt::Window), etat_(etat), moteur_(moteur), fenetrePrincipale_(fenetrePrincipale)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Choix du niveau"));
    ConstruireControles();
    // A sizeable frame whose contents stay where the layout puts them.
    resize(Px(4710), Px(3285));
    move(Px(2550), Px(2430));
}

Form4::~Form4() = default;

QPushButton* Form4::BoutonEncadre(Panneau3D*& cadre, int gauche, const QString& legende)
{
    cadre = new Panneau3D(this, Style3D::Cadre);
    cadre->setGeometry(RectTwips(gauche, 2760, 1230, 495));
    auto* bouton = new QPushButton(legende, cadre);
    bouton->setGeometry(RectTwips(75, 60, 1095, 375));
    // Neither button answers Enter or Esc for the dialog.
    bouton->setAutoDefault(false);
    bouton->setDefault(false);
    return bouton;
}

void Form4::ConstruireControles()
{
    PeindreFondGris(this);

    Commande1 = BoutonEncadre(Panel3D3, 3360, QStringLiteral("OK"));
    Annuler = BoutonEncadre(Panel3D2, 2040, QStringLiteral("Annuler"));

    Panel3D1 = new Panneau3D(this, Style3D::Cadre);
    Panel3D1->setGeometry(RectTwips(120, 120, 4455, 2535));
    Options = new GroupeOptions3D(this);
    // Three columns of six, numbered down each column.
    constexpr std::array<int, 3> Gauches = {120, 1560, 3000};
    for (int i = 0; i < NombreOptions; ++i) {
        Option3D1[i] = new BoutonOption3D(QStringLiteral("Niveau %1").arg(i + 1), Panel3D1);
        Option3D1[i]->setGeometry(RectTwips(Gauches[i / 6], 240 + 360 * (i % 6), 1335, 255));
        Options->Ajouter(Option3D1[i]);
    }

    for (int i = 1; i < NombreOptions; ++i)
        setTabOrder(Option3D1[i - 1], Option3D1[i]);
    setTabOrder(Option3D1[NombreOptions - 1], Annuler);
    setTabOrder(Annuler, Commande1);

    connect(Options, &GroupeOptions3D::Clic, this, &Form4::CliquerOption);
    connect(Options, &GroupeOptions3D::DoubleClic, this, &Form4::DoubleCliquerOption);
    connect(Commande1, &QPushButton::clicked, this, &Form4::CliquerOK);
    connect(Annuler, &QPushButton::clicked, this, &Form4::CliquerAnnuler);
}

void Form4::Ouvrir()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void Form4::CliquerOption(int indice)
{
    etat_.NiveauActuel = indice + 1;
}

void Form4::DoubleCliquerOption(int indice)
{
    etat_.NiveauActuel = indice + 1;
    PrendreNiveau();
}

void Form4::CliquerOK()
{
    PrendreNiveau();
}

void Form4::PrendreNiveau()
{
    hide();
    // The question on screen is replaced by one on the level chosen, under the same
    // number. If another step has already replaced the abandoned question while the
    // dialog was open, that newer question is abandoned in its stead, as the menu
    // entry does, so that no number is skipped (abandoning twice lowers nothing).
    etat_.Interrompu = 1;
    moteur_.AbandonnerQuestion();
    // The level is taken as chosen, even where the question's number ends a level.
    etat_.NiveauChoisi = 1;
    moteur_.PreparerQuestion();
}

void Form4::RendreQuestion()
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

void Form4::CliquerAnnuler()
{
    hide();
    RendreQuestion();
}

void Form4::closeEvent(QCloseEvent* event)
{
    // The close box cancels as "Annuler" does; the window is then destroyed.
    if (isVisible())
        RendreQuestion();
    event->accept();
}
