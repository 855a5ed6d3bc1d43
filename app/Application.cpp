#include "Application.h"

#include "CHNIV2C.h"
#include "CONTIN2C.h"
#include "FenetrePiece3D.h"
#include "FichiersPieces.h"
#include "ModelePiece.h"
#include "OPTION2C.h"
#include "TablesNiveaux.h"

#include <QCoreApplication>

#include <QEventLoop>
#include <QOpenGLContext>
#include <QTimer>
#include <algorithm>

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
    delete piece3d_;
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

QString Application::FichierPiece3D() const
{
    const int serie = (std::max(etat_.NiveauActuel, 1) - 1) / 3 + 1;
    return QString::fromStdString(Niveaux::FichierPiece3D(serie, etat_.PieceTiree));
}

QString Application::Piece3DIndisponible()
{
    const QString raison = VerifierFichierModele(FichierPiece3D());
    return raison.isEmpty() ? raison : QStringLiteral("Pièce en 3D indisponible : ") + raison;
}

QString Application::MontrerPiece3D()
{
    ModelePiece modele;
    const QString raison = LireModele(FichierPiece3D(), modele);
    if (!raison.isEmpty())
        return QStringLiteral("Pièce en 3D indisponible : ") + raison;
    if (!piece3d_) {
        // A display without OpenGL (Qt's offscreen platform, a server without GLX)
        // could not show the window: it is told instead.
        QOpenGLContext essai;
        if (!essai.create())
            return QStringLiteral("Pièce en 3D indisponible : OpenGL n'est pas disponible sur cet affichage");
        piece3d_ = new FenetrePiece3D(&form1_);
    }
    piece3d_->Ouvrir(modele, Niveaux::Direction(std::max(etat_.NiveauActuel, 1)), &form1_);
    return {};
}

void Application::FermerPiece3D()
{
    if (piece3d_)
        piece3d_->hide();
}
