#include "OPTION2C.h"

#include "Bouton3D.h"
#include "BoutonFleches.h"
#include "EtatQuiz.h"
#include "Panneau3D.h"
#include "Polices.h"
#include "Twips.h"

#include <QLabel>

Form5::Form5(EtatQuiz& etat, QWidget* parent) : QWidget(parent, Qt::Window), etat_(etat)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Options"));
    ConstruireControles();
    // A sizeable frame whose contents stay where the layout puts them.
    resize(Px(4305), Px(2250));
    move(Px(2175), Px(2160));
}

Form5::~Form5() = default;

void Form5::ConstruireControles()
{
    PeindreFondGris(this);

    Panel3D1 = new Panneau3D(this, Style3D::Legende, QStringLiteral("Nombre de questions par niveau :"));
    Panel3D1->setGeometry(RectTwips(120, 360, 3255, 375));

    Panel3D2 = new Panneau3D(this, Style3D::CadreCreux);
    Panel3D2->setGeometry(RectTwips(3420, 255, 825, 600));
    // The count: large italic figures on the window background of the system.
    Label1 = new QLabel(Panel3D2);
    Label1->setGeometry(RectTwips(60, 75, 480, 450));
    Label1->setFont(Police(QStringLiteral("Times New Roman"), 18, false, true));
    Label1->setAlignment(Qt::AlignCenter);
    QPalette palCompte = Label1->palette();
    palCompte.setColor(QPalette::Window, palCompte.color(QPalette::Base));
    palCompte.setColor(QPalette::WindowText, palCompte.color(QPalette::Text));
    Label1->setPalette(palCompte);
    Label1->setAutoFillBackground(true);
    Label1->setAccessibleName(QStringLiteral("Nombre de questions par niveau"));
    Spin1 = new BoutonFleches(Panel3D2);
    Spin1->setGeometry(RectTwips(540, 60, 210, 480));

    Panel3D3 = new Panneau3D(this, Style3D::CadreBoutons);
    Panel3D3->setGeometry(RectTwips(2895, 960, 1320, 1065));
    Commande2 = new Bouton3D(QStringLiteral("Annuler"), Panel3D3);
    Commande2->setGeometry(RectTwips(120, 570, 1095, 375));
    Commande1 = new Bouton3D(QStringLiteral("OK"), Panel3D3);
    Commande1->setGeometry(RectTwips(120, 120, 1095, 375));
    setTabOrder(Commande2, Commande1);

    connect(Spin1, &BoutonFleches::Haut, this, &Form5::Monter);
    connect(Spin1, &BoutonFleches::Bas, this, &Form5::Descendre);
    connect(Commande1, &QPushButton::clicked, this, &Form5::CliquerOK);
    connect(Commande2, &QPushButton::clicked, this, &Form5::CliquerAnnuler);
}

void Form5::Ramener()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void Form5::Ouvrir()
{
    if (isVisible()) {
        Ramener();
        return;
    }
    // Opening: from now on the count is the pupil's, and "Annuler" goes back to it.
    etat_.NQChoisi = 1;
    AfficherCompte();
    nqSauve_ = etat_.QuestionsParNiveau;
    show();
    Ramener();
    Commande2->setFocus();
}

void Form5::AfficherCompte()
{
    Label1->setText(QString::number(etat_.QuestionsParNiveau));
}

void Form5::Monter()
{
    if (etat_.QuestionsParNiveau >= MaximumQuestions)
        return;
    ++etat_.QuestionsParNiveau;
    AfficherCompte();
}

void Form5::Descendre()
{
    if (etat_.QuestionsParNiveau <= MinimumQuestions)
        return;
    --etat_.QuestionsParNiveau;
    AfficherCompte();
}

void Form5::CliquerOK()
{
    hide();
}

void Form5::CliquerAnnuler()
{
    etat_.QuestionsParNiveau = nqSauve_;
    hide();
}
