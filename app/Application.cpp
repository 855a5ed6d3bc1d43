#include "Application.h"

#include "CHNIV2C.h"
#include "CONTIN2C.h"
#include "OPTION2C.h"
#include "RETROU2C.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

Application::Application() : moteur_(etat_, form1_, alea_)
{
    form1_.DefinirMoteur(&moteur_);
    form1_.DefinirDialogues(this);
}

Application::~Application()
{
    delete form3_;
    delete form4_.data();
    delete form5_.data();
}

Form4* Application::ChoixNiveau() const { return form4_; }
Form5* Application::Options() const { return form5_; }

int Application::Demarrer()
{
    // The sheets are checked once the main window is on screen, before the intro.
    moteur_.PreparerQuestion();
    return form1_.CodeArret();
}

void Application::MontrerChoixNiveau()
{
    // Destroyed by its close box, the level choice is made afresh at the next opening.
    if (!form4_)
        form4_ = new Form4(etat_, moteur_, &form1_);
    form4_->Ouvrir();
}

void Application::MontrerOptions()
{
    if (!form5_)
        form5_ = new Form5(etat_);
    form5_->Ouvrir();
}

Form3& Application::ScoresAuBesoin()
{
    if (!form3_)
        form3_ = new Form3(etat_, moteur_, &form1_);
    return *form3_;
}

void Application::AfficherScores() { ScoresAuBesoin().AfficherScores(); }
void Application::PreparerEnregistrement() { ScoresAuBesoin().PreparerEnregistrement(); }

void Application::EnregistrerAvantArret()
{
    // The score dialog in record mode, alone answering the pupil, until it is left by
    // any of its buttons; the drill then stops.
    Form3& scores = ScoresAuBesoin();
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
    const int code = form1_.CodeArret();
    scores.DefinirQuitter([code] { QCoreApplication::exit(code); });
    scores.hide();
}

void Application::ChoisirExercice(Exercice exercice)
{
    if (exercice == Exercice::ChoisirLaVue) {
        if (retrouver_)
            retrouver_->close();
        return;
    }
    if (!retrouver_) {
        // The drill's number of questions a level, as its options set it.
        retrouver_ = new FormRetrouver(
            alea_, [this] { return etat_.QuestionsParNiveau; }, *recepteur_, &form1_);
        QObject::connect(retrouver_, &FormRetrouver::Ferme, &form1_,
                         [this] { form1_.MarquerExercice(Exercice::ChoisirLaVue); });
    }
    retrouver_->Ouvrir();
}
