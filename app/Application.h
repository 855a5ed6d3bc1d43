// The drill as a whole: the one EtatQuiz, the random source, the main window, the
// engine, and the three modeless dialogs, each made on first use.
#pragma once

#include "Dialogues.h"
#include "EtatQuiz.h"
#include "Moteur.h"
#include "ORTHON2C.h"
#include "SourceAleatoire.h"

#include <QPointer>

class FenetrePiece3D;
class Form3;
class Form4;
class Form5;

class Application : public Dialogues {
public:
    Application();
    ~Application() override;

    // Runs the first question (the main window, the intro over it, then the sheet).
    // Returns 0 when the drill is on screen, otherwise the code to end with.
    int Demarrer();

    void MontrerChoixNiveau() override;
    void MontrerOptions() override;
    void AfficherScores() override;
    void PreparerEnregistrement() override;
    void EnregistrerAvantArret() override;
    QString Piece3DIndisponible() override;
    QString MontrerPiece3D() override;
    void FermerPiece3D() override;

    EtatQuiz& Etat() { return etat_; }
    Form1& FenetrePrincipale() { return form1_; }
    Moteur& MoteurQuiz() { return moteur_; }
    SourceHorloge& Alea() { return alea_; }
    Form3* Scores() const { return form3_; }
    Form4* ChoixNiveau() const;
    Form5* Options() const;
    FenetrePiece3D* Piece3D() const { return piece3d_; }
    // The model of the question on screen, in the working folder as the sheets are.
    QString FichierPiece3D() const;

private:
    Form3& ScoresAuBesoin(); // made on first use

    EtatQuiz etat_;
    SourceHorloge alea_;
    Form1 form1_;
    Moteur moteur_;
    Form3* form3_ = nullptr;
    QPointer<Form4> form4_;
    QPointer<Form5> form5_;
    FenetrePiece3D* piece3d_ = nullptr; // made on first opening: OpenGL is touched then
};
