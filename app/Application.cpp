#include "Application.h"

#include "CHNIV2C.h"
#include "CONTIN2C.h"
#include "OPTION2C.h"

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

Form4* Application::form4() const { return form4_; }
Form5* Application::form5() const { return form5_; }

int Application::Demarrer()
{
    if (!form1_.VerifierImages())
        return form1_.CodeArret();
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

Form3& Application::Scores()
{
    if (!form3_)
        form3_ = new Form3(etat_, moteur_, &form1_);
    return *form3_;
}

void Application::AfficherScores() { Scores().AfficherScores(); }
void Application::PreparerEnregistrement() { Scores().PreparerEnregistrement(); }
