#include "Application.h"

#include "CONTIN2C.h"
#if __has_include("CHNIV2C.h")
#include "CHNIV2C.h"
#include "OPTION2C.h"
#define ORTHON_DIALOGUES 1
#endif

Application::Application() : moteur_(etat_, form1_, alea_)
{
    form1_.DefinirMoteur(&moteur_);
    form1_.DefinirDialogues(this);
}

Application::~Application()
{
    delete form3_;
#ifdef ORTHON_DIALOGUES
    delete form4_.data();
    delete form5_.data();
#endif
}

#ifdef ORTHON_DIALOGUES
Form4* Application::form4() const { return form4_; }
Form5* Application::form5() const { return form5_; }
#else
Form4* Application::form4() const { return nullptr; }
Form5* Application::form5() const { return nullptr; }
#endif

int Application::Demarrer()
{
    if (!form1_.VerifierImages())
        return form1_.CodeArret();
    moteur_.PreparerQuestion();
    return form1_.CodeArret();
}

void Application::MontrerChoixNiveau()
{
#ifdef ORTHON_DIALOGUES
    // Destroyed by its close box, the level choice is made afresh at the next opening.
    if (!form4_)
        form4_ = new Form4(etat_, moteur_, &form1_);
    form4_->Ouvrir();
#endif
}

void Application::MontrerOptions()
{
#ifdef ORTHON_DIALOGUES
    if (!form5_)
        form5_ = new Form5(etat_);
    form5_->Ouvrir();
#endif
}

Form3& Application::Scores()
{
    if (!form3_)
        form3_ = new Form3(etat_, moteur_, &form1_);
    return *form3_;
}

void Application::AfficherScores() { Scores().AfficherScores(); }
void Application::PreparerEnregistrement() { Scores().PreparerEnregistrement(); }
