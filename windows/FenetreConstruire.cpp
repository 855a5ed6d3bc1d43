// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FenetreConstruire.h"

#include "Bouton3D.h"
#include "Constantes.h"
#include "DialogueEnregistrement.h"
#include "Disposition.h"
#include "Panneau3D.h"
#include "TexteNote.h"
#include "VueAEchelle.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QShortcut>

#include <algorithm>

namespace {

// Runs the exercise in which the pupil builds a solid from blocks until its three projections
// match the ones given. Ouvrir reads the parts, creates the engine and asks it for the first
// question; the engine then drives the window through the Afficher, Montrer and Activer methods.
// In the other direction, boxes drawn in Zone and button clicks become engine calls. The engine
// exists only after a successful Ouvrir, so the handlers that need it test moteur_ first. Undo and
// redo depend on two states kept here: whether building is active and what the engine last said of
// its history.
const QColor RougeFonce(192, 0, 0);

// Window and WindowText colour a label, Base and Text a line edit; setting both pairs lets one
// helper serve both kinds of widget. A label would not paint its background without the auto-fill.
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

// The views of the part at one scale, so that they line up as projections: 3 pixels a
// millimetre, less when one would not fit its place.
constexpr double EchelleVues = 3;

// Takes the smallest scale that any of the three views needs, with 12 pixels kept free in each
// direction. A box 100 mm wide in a view 240 pixels wide gives (240 - 12) / 100 = 2.28, so all
// three views are drawn at 2.28 instead of 3. Call it after the views have received their
// drawings, since it reads their boxes.
double EchelleCommune(const std::array<VueAEchelle*, 3>& vues)
{
    double echelle = EchelleVues;
    for (const VueAEchelle* v : vues) {
        const QRectF b = v->Boite();
        // An empty drawing has a box without width or height; it is skipped, which avoids a
        // division by zero and leaves the scale to the other views.
        if (b.width() > 0)
            echelle = std::min(echelle, (v->width() - 12) / b.width());
        if (b.height() > 0)
            echelle = std::min(echelle, (v->height() - 12) / b.height());
    }
    // The floor keeps the scale positive even for a view smaller than its 12-pixel margin, where
    // the quotient would be negative.
    return std::max(echelle, 0.5);
}

// A line is not broken before ":", ";", "!" or "?": the space before them is made a
// no-break one, which looks the same.
QString SansCoupureAvantPonctuation(QString texte)
{
    // The lookahead keeps the punctuation mark out of the match, so only the space is replaced.
    // The expression is static to be compiled once.
    static const QRegularExpression espace(QStringLiteral(" (?=[:;!?])"));
    return texte.replace(espace, QStringLiteral("\u00A0"));
}

// Indexed like Vues and VosVues: 0 face, 1 dessus, 2 droite. The strings serve as accessible names
// and as the start of the captions that say right or wrong.
const char* const NomsDesVues[3] = {"Votre vue de face", "Votre vue de dessus", "Votre vue de droite"};

} // namespace

// No engine is made here: moteur_ stays null until Ouvrir has parts to give it, so building the
// window reads no file.
FenetreConstruire::FenetreConstruire(SourceAleatoire& alea, std::function<int()> questionsParNiveau,
                                     RecepteurReponses& recepteur, QWidget* parent)
    : QWidget(parent, Qt::Window), alea_(alea), questionsParNiveau_(std::move(questionsParNiveau)),
      recepteur_(recepteur)
{
    setWindowTitle(QString::fromLatin1(Orthon::Titre) + QStringLiteral(" - Construire la pièce"));
    ConstruireControles();
}

FenetreConstruire::~FenetreConstruire() = default;

// Lier fills the member pointers from the names in the layout, so it must come before everything
// else here. The window starts with the pupil's views, Continuer and the solution button hidden,
// until the engine shows them.
void FenetreConstruire::ConstruireControles()
{
    const ControlesConstruits c = ConstruireDialogue(this, DispositionConstruire(), true);
    QLabel *nomVosFace = nullptr, *nomVosDessus = nullptr, *nomVosDroite = nullptr;
    c.Lier({{"Titre", Titre},
            {"VueFace", Vues[0]},
            {"VueDessus", Vues[1]},
            {"VueDroite", Vues[2]},
            {"VosFace", VosVues[0]},
            {"VosDessus", VosVues[1]},
            {"VosDroite", VosVues[2]},
            {"NomVosFace", nomVosFace},
            {"NomVosDessus", nomVosDessus},
            {"NomVosDroite", nomVosDroite},
            {"TitreVosVues", TitreVosVues},
            {"Legende", Legende},
            {"Niveau", Niveau},
            {"Question", Question},
            {"NoteEleve", NoteEleve},
            {"Zone", Zone},
            {"Bilan", Bilan},
            {"Message", Message},
            {"Aide", Aide},
            {"Ajouter", Ajouter},
            {"Creuser", Creuser},
            {"Annuler", Annuler},
            {"Refaire", Refaire},
            {"ToutEffacer", ToutEffacer},
            {"Verifier", Verifier},
            {"BoutonSolution", BoutonSolution},
            {"Continuer", Continuer},
            {"CameraFace", CameraFace},
            {"CameraDessus", CameraDessus},
            {"CameraDroite", CameraDroite},
            {"CameraPerspective", CameraPerspective},
            {"Enregistrer", Enregistrer},
            {"Arret", Arret}});
    // Must be set before MontrerVosVues below, which goes through these three captions.
    NomsVosVues = {nomVosFace, nomVosDessus, nomVosDroite};
    const char* const noms[3] = {"Vue de face", "Vue de dessus", "Vue de droite"};
    for (int d = 0; d < 3; ++d) {
        Vues[size_t(d)]->setAccessibleName(QString::fromUtf8(noms[d]));
        VosVues[size_t(d)]->setAccessibleName(QString::fromUtf8(NomsDesVues[d]));
    }
    // The captions are found by the prefix of their object name, which also reaches those that
    // have no member pointer.
    for (QLabel* nom : findChildren<QLabel*>())
        if (nom->objectName().startsWith(QLatin1String("Nom")))
            nom->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (QLabel* l : {Niveau, Question}) {
        l->setAlignment(Qt::AlignCenter);
        PeindreFond(l, Panneau3D::GrisClair());
    }
    NoteEleve->setFrame(false);
    // The mark is for display only: it cannot be edited, and the next line keeps the keyboard
    // focus from stopping on it.
    NoteEleve->setReadOnly(true);
    NoteEleve->setFocusPolicy(Qt::NoFocus);
    PeindreFond(NoteEleve, Panneau3D::GrisClair(), RougeFonce);
    NoteEleve->setAccessibleName(QStringLiteral("Note"));
    Bilan->setAlignment(Qt::AlignCenter);
    Bilan->setFrameShape(QFrame::Box);
    PeindreFond(Bilan, Qt::white, RougeFonce);
    Bilan->setAccessibleName(QStringLiteral("Bilan"));
    for (QLabel* l : {Message, Aide, Legende}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    Message->setAccessibleName(QStringLiteral("Message"));
    Aide->setAccessibleName(QStringLiteral("Aide"));
    QPalette palAide = Aide->palette();
    palAide.setColor(QPalette::WindowText, QColor(40, 40, 90));
    Aide->setPalette(palAide);
    LierOutils();
    MettreAJourAide();
    MontrerVosVues(false);
    Continuer->hide();
    BoutonSolution->hide();
}

void FenetreConstruire::LierOutils()
{
    using Outil = ZoneConstruction::Outil;
    // Exclusive, so pressing one tool releases the other and exactly one stays checked.
    auto* groupe = new QButtonGroup(this);
    groupe->setExclusive(true);
    for (const auto& [bouton, outil] : {std::pair{Ajouter, Outil::Ajouter}, std::pair{Creuser, Outil::Creuser}}) {
        // The tool in hand stays pressed in.
        bouton->setCheckable(true);
        groupe->addButton(bouton);
        // The focus goes back to the zone so that the keyboard acts on the building again, and the
        // help is rewritten for the new tool.
        connect(bouton, &QPushButton::clicked, this, [this, outil = outil] {
            Zone->ChoisirOutil(outil);
            Zone->setFocus();
            MettreAJourAide();
        });
    }
    // setChecked does not emit clicked, so the zone is not told of this choice: the button checked
    // here has to agree with the tool the zone starts with.
    Ajouter->setChecked(true);
    // The zone only proposes a box; the engine decides. Its false result means that nothing
    // changed, and the pupil gets a message in place of a new solid.
    connect(Zone, &ZoneConstruction::Construire, this,
            [this](ZoneConstruction::Outil outil, const Dessins::BoiteBlocs& b) {
                if (!moteur_)
                    return;
                // A box that changes nothing (dug in the air, or all beyond the area) is told.
                if (outil == ZoneConstruction::Outil::Ajouter) {
                    if (!moteur_->Ajouter(b))
                        Message->setText(QStringLiteral("Il n’y a plus de place ici dans la zone de construction."));
                } else if (!moteur_->Creuser(b)) {
                    Message->setText(QStringLiteral("Il n’y a rien à creuser ici."));
                }
            });
    connect(Zone, &ZoneConstruction::EtapeChangee, this, &FenetreConstruire::MettreAJourAide);
    // Makes a click handler from an engine method. The engine is looked up at each click, not when
    // connecting, because it does not exist yet at this point.
    auto surMoteur = [this](auto action) {
        return [this, action] {
            if (moteur_)
                (moteur_.get()->*action)();
        };
    };
    connect(Annuler, &QPushButton::clicked, this, surMoteur(&MoteurConstruire::Annuler));
    connect(Refaire, &QPushButton::clicked, this, surMoteur(&MoteurConstruire::Refaire));
    connect(ToutEffacer, &QPushButton::clicked, this, surMoteur(&MoteurConstruire::ToutEffacer));
    connect(Verifier, &QPushButton::clicked, this, surMoteur(&MoteurConstruire::Verifier));
    connect(BoutonSolution, &QPushButton::clicked, this, surMoteur(&MoteurConstruire::DemanderSolution));
    // Not made with surMoteur because the focus must also return to the zone for the new question.
    connect(Continuer, &QPushButton::clicked, this, [this] {
        if (moteur_)
            moteur_->PreparerQuestion();
        Zone->setFocus();
    });
    // Ctrl+Z and Ctrl+Y (or Ctrl+Maj+Z) wherever the focus is in the window.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, Annuler, &QPushButton::click);
    // The shortcuts go through click(), which does nothing on a disabled button, so the keyboard
    // obeys the same limits as the mouse.
    connect(new QShortcut(QKeySequence::Redo, this), &QShortcut::activated, Refaire, &QPushButton::click);
    // Ctrl+Y as well where the platform's redo is another key (twice the same key would
    // make both shortcuts ambiguous, and neither would work).
    if (!QKeySequence::keyBindings(QKeySequence::Redo).contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this), &QShortcut::activated, Refaire,
                &QPushButton::click);
    const std::pair<Bouton3D*, int> cameras[] = {
        {CameraFace, 1}, {CameraDessus, 2}, {CameraDroite, 3}, {CameraPerspective, VuePiece3D::Perspective}};
    // The camera buttons do not touch the engine, and ActiverConstruction leaves them alone: the
    // solid can still be turned when building is off.
    for (const auto& [bouton, direction] : cameras)
        connect(bouton, &QPushButton::clicked, this, [this, direction = direction] {
            Zone->Aller(VuePiece3D::CameraDe(direction));
            Zone->setFocus();
        });
    connect(Enregistrer, &QPushButton::clicked, this, &FenetreConstruire::ProposerEnregistrement);
    // Goes through closeEvent, as the frame's own close button does.
    connect(Arret, &QPushButton::clicked, this, &QWidget::close);
}

// The text depends on both the tool and the step, so this runs after a change of either one.
void FenetreConstruire::MettreAJourAide()
{
    Aide->setText(ZoneConstruction::TexteAide(Zone->OutilCourant(), Zone->EtapeCourante()));
}

// The file is read only while there is no engine. Later calls pass an empty list, which the other
// overload ignores. On a read error the pupil is warned and the window is not shown.
bool FenetreConstruire::Ouvrir()
{
    if (moteur_)
        return Ouvrir({});
    std::vector<BlocsDeLaPiece> pieces;
    std::string erreur;
    if (!LireFichierBlocs("vues/blocs.txt", pieces, erreur)) {
        QMessageBox::warning(this, QString::fromLatin1(Orthon::Titre),
                             QStringLiteral("Les pièces à construire ne peuvent pas être lues\u202F: %1")
                                 .arg(QString::fromStdString(erreur)));
        return false;
    }
    return Ouvrir(std::move(pieces));
}

// Creates the engine on the first successful call, then only brings the window forward. `pieces`
// is used only when there is no engine yet.
bool FenetreConstruire::Ouvrir(std::vector<BlocsDeLaPiece> pieces)
{
    if (!moteur_) {
        auto moteur = std::make_unique<MoteurConstruire>(*this, alea_, std::move(pieces), questionsParNiveau_);
        // The engine is still a local here: when it has no part to offer it is dropped, moteur_
        // stays null and a later call can try again.
        if (moteur->Vide()) {
            QMessageBox::warning(this, QString::fromLatin1(Orthon::Titre),
                                 QStringLiteral("Aucune pièce de ce cahier n’est faite de blocs de 5 mm\u202F: "
                                                "l’exercice « Construire la pièce » ne peut pas être proposé."));
            return false;
        }
        moteur->DefinirRecepteur(&recepteur_);
        moteur_ = std::move(moteur);
    }
    show();
    raise();
    activateWindow();
    // Only the first opening prepares a question; reopening the window finds the one left there.
    // The flag is set before the call, so coming back into Ouvrir during it cannot start a second
    // question.
    if (!commence_) {
        commence_ = true;
        moteur_->PreparerQuestion();
    }
    Zone->setFocus();
    return true;
}

// ---- the engine's screen -------------------------------------------------------------

void FenetreConstruire::AfficherQuestion(const QuestionConstruire& question)
{
    // All three drawings are set before the common scale is computed, because it depends on every
    // box.
    for (int d = 0; d < 3; ++d)
        Vues[size_t(d)]->Definir(question.vues[size_t(d)]);
    const double echelle = EchelleCommune(Vues);
    for (VueAEchelle* v : Vues)
        v->DefinirEchelle(echelle);
    Zone->Aller(VuePiece3D::CameraDe(VuePiece3D::Perspective), 0);
    Zone->DefinirEchelle(0);
}

// The two flags are remembered because the buttons also need actif_. If undo is possible while
// building is off, Annuler stays grey, and ActiverConstruction(true) enables it later without a
// new solid being sent.
void FenetreConstruire::AfficherSolide(const Dessins::SolideBlocs& solide, bool peutAnnuler, bool peutRefaire)
{
    Zone->DefinirSolide(solide);
    peutAnnuler_ = peutAnnuler;
    peutRefaire_ = peutRefaire;
    Annuler->setEnabled(actif_ && peutAnnuler_);
    Refaire->setEnabled(actif_ && peutRefaire_);
}

void FenetreConstruire::AfficherBilan(const std::string& texte) { Bilan->setText(QString::fromStdString(texte)); }
void FenetreConstruire::AfficherMessage(const std::string& texte)
{
    Message->setText(SansCoupureAvantPonctuation(QString::fromStdString(texte)));
}

void FenetreConstruire::MontrerVosVues(bool visible)
{
    TitreVosVues->setVisible(visible);
    Legende->setVisible(visible);
    for (int d = 0; d < 3; ++d) {
        VosVues[size_t(d)]->setVisible(visible);
        NomsVosVues[size_t(d)]->setVisible(visible);
    }
}

// The pupil's three views at one scale; each that differs with its wrong lines marked,
// and named right or wrong.
void FenetreConstruire::MontrerDifferences(const ResultatConstruction& resultat)
{
    // Stays true only if all three views are right; there is then nothing to mark, and the pupil's
    // views are emptied and hidden.
    bool aucune = true;
    for (int d = 0; d < 3; ++d)
        aucune = aucune && resultat.VueJuste(d);
    if (aucune) {
        for (VueAEchelle* v : VosVues)
            v->Vider();
        MontrerVosVues(false);
        return;
    }
    // One wrong view is enough to show all three. With only the top view wrong, the captions read
    // "juste" for face and droite and "fausse" for dessus.
    for (int d = 0; d < 3; ++d) {
        const bool juste = resultat.VueJuste(d);
        VosVues[size_t(d)]->Definir(resultat.vues[size_t(d)], resultat.differences[size_t(d)]);
        NomsVosVues[size_t(d)]->setText(QString::fromUtf8(NomsDesVues[d])
                                        + (juste ? QStringLiteral("\u202F: juste") : QStringLiteral("\u202F: fausse")));
    }
    // Computed from the pupil's own views, so it can differ from the scale of the given ones when
    // the solid built is larger or smaller than the part.
    const double echelle = EchelleCommune(VosVues);
    for (VueAEchelle* v : VosVues)
        v->DefinirEchelle(echelle);
    MontrerVosVues(true);
}

// For a solid that differs from the part yet has the same views. An empty phrase takes the
// neighbouring solid away and leaves the message as it is.
void FenetreConstruire::MontrerMemesVues(const std::string& phrase, const Dessins::SolideBlocs& piece)
{
    if (phrase.empty()) {
        Zone->DefinirVoisin(nullptr);
        return;
    }
    // Both solids in sight, side by side.
    Zone->DefinirVoisin(&piece);
    Zone->DefinirEchelle(0);
    Zone->Aller(VuePiece3D::CameraDe(VuePiece3D::Perspective));
    Message->setText(SansCoupureAvantPonctuation(QString::fromStdString(phrase)));
}

void FenetreConstruire::MontrerSolution(const Dessins::SolideBlocs* piece) { Zone->DefinirSolution(piece); }

// Annuler and Refaire are kept out of the loop because they also need something to undo or redo.
void FenetreConstruire::ActiverConstruction(bool actif)
{
    actif_ = actif;
    Zone->DefinirConstructionActive(actif);
    for (Bouton3D* b : {Ajouter, Creuser, ToutEffacer, Verifier})
        b->setEnabled(actif);
    Annuler->setEnabled(actif && peutAnnuler_);
    Refaire->setEnabled(actif && peutRefaire_);
}

void FenetreConstruire::AfficherNote(double noteSur20) { NoteEleve->setText(TexteNote(noteSur20)); }
void FenetreConstruire::AfficherNiveau(int niveau) { Niveau->setText(QString::number(niveau)); }
void FenetreConstruire::AfficherNumero(long long question) { Question->setText(QString::number(question)); }
void FenetreConstruire::MontrerContinuer(bool visible) { Continuer->setVisible(visible); }
void FenetreConstruire::MontrerSolButton(bool visible) { BoutonSolution->setVisible(visible); }

// exec() blocks until the pupil closes the box, so the caller goes on only after the notice has
// been read.
void FenetreConstruire::AvisNiveau(const std::string& texte)
{
    QMessageBox boite(QMessageBox::NoIcon, QString::fromLatin1(Orthon::Titre), QString::fromStdString(texte),
                      QMessageBox::Ok, this);
    boite.exec();
}

// The dialog is created at the first request, then reused. It receives functions, not values, so
// it can ask the engine for the mark as it stands at that moment.
void FenetreConstruire::ProposerEnregistrement()
{
    if (!moteur_)
        return;
    if (!enregistrement_)
        enregistrement_ = new DialogueEnregistrement(
            [this] { return moteur_->Etat().noteSur20; },
            [this](const std::string& nom) { return moteur_->SignalerEnregistrement(nom); }, this);
    enregistrement_->Proposer();
}

void FenetreConstruire::Bip()
{
    ++bips_;
    QApplication::beep();
}

// Unlike the main window, closing this one does not quit the program. Neither moteur_ nor
// commence_ is reset, so Ouvrir comes back to the same question. The recording dialog is hidden
// too, so that it does not outlive the window on screen, and Ferme is emitted last.
void FenetreConstruire::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (enregistrement_)
        enregistrement_->hide();
    emit Ferme();
}
