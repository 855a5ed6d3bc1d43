#include "CONTIN2C.h"

#include "Bouton3D.h"
#include "EtatQuiz.h"
#include "Moteur.h"
#include "Panneau3D.h"
#include "Polices.h"
#include "TexteNote.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QValidator>

namespace {

const QString LegendeEnregistrer = QStringLiteral("Enregistrer");

// The name box takes only what the score file holds as typed: a keystroke or a paste
// that would bring in any other character is refused whole, so the name read back
// from the file is always the name on screen.
class FiltreNom : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override
    {
        return NomAcceptable(texte) ? Acceptable : Invalid;
    }
};

QLineEdit* BoiteLigne(QWidget* parent, const QRect& place)
{
    auto* boite = new QLineEdit(parent);
    boite->setGeometry(place);
    boite->setEnabled(false);
    return boite;
}

} // namespace

Form3::Form3(EtatQuiz& etat, Moteur& moteur, QWidget* fenetrePrincipale, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      etat_(etat),
      moteur_(moteur),
      fenetrePrincipale_(fenetrePrincipale),
      quitter_([] { QCoreApplication::exit(0); })
{
    setWindowTitle(QStringLiteral("Enregistrement du score"));
    ConstruireControles();
    move(Px(2040), Px(1680));
}

Form3::~Form3() = default;

void Form3::ConstruireControles()
{
    setFixedSize(Px(7410), Px(4965));
    PeindreFondGris(this);

    Panel3D2 = new Panneau3D(this, Style3D::Titre, QStringLiteral("SCORES REALISES"));
    Panel3D2->setGeometry(RectTwips(1920, 240, 4335, 615));
    Panel3D2->setFont(Police(QStringLiteral("Arial"), 18, true));

    Panel3D1 = new Panneau3D(this, Style3D::CadreBoutons);
    Panel3D1->setGeometry(RectTwips(5760, 2880, 1335, 1815));
    Command1 = new Bouton3D(QStringLiteral("&Quitter"), Panel3D1);
    Command1->setGeometry(RectTwips(120, 1320, 1095, 375));
    Commande2 = new Bouton3D(QStringLiteral("Annuler"), Panel3D1);
    Commande2->setGeometry(RectTwips(120, 720, 1095, 375));
    Commande1 = new Bouton3D(LegendeEnregistrer, Panel3D1);
    Commande1->setGeometry(RectTwips(120, 120, 1095, 375));

    // Five rows: number, name, mark. Row "2" has its mark box 15 twips further right,
    // as the layout always had it.
    constexpr std::array<int, 5> HautsLignes = {2880, 3240, 3600, 3960, 4320};
    constexpr std::array<int, 5> GauchesNotes = {4200, 4215, 4200, 4200, 4200};
    for (int i = 0; i < 5; ++i) {
        Texte2[i] = BoiteLigne(this, RectTwips(GauchesNotes[i], HautsLignes[i], 1335, 285));
        Texte1[i] = BoiteLigne(this, RectTwips(1920, HautsLignes[i], 2175, 285));
        Texte1[i]->setAccessibleName(QStringLiteral("Nom %1").arg(i + 1));
        Texte2[i]->setAccessibleName(QStringLiteral("Note %1").arg(i + 1));
    }

    NomEleve = new QLineEdit(this);
    NomEleve->setGeometry(RectTwips(2880, 1320, 3735, 615));
    NomEleve->setFont(Police(QStringLiteral("MS Sans Serif"), 13.5, true));
    NomEleve->setValidator(new FiltreNom(NomEleve));
    NomEleve->setAccessibleName(QStringLiteral("Nom de l'élève"));
    NomEleve->setText(QString::fromStdString(etat_.NomSaisi));

    for (int i = 0; i < 5; ++i) {
        Etiquette3[i] = new QLabel(QString::number(i + 1), this);
        Etiquette3[i]->setGeometry(RectTwips(1440, HautsLignes[i], 255, 255));
        Etiquette3[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // The mark: the system's window background (white), no border, centred, and the
    // label grows to fit its text from its left edge.
    NoteEleve = new QLabel(this);
    NoteEleve->setGeometry(RectTwips(3480, 2160, 1095, 435));
    NoteEleve->setFont(Police(QStringLiteral("MS Sans Serif"), 18, true));
    NoteEleve->setAlignment(Qt::AlignCenter);
    QPalette palNote = NoteEleve->palette();
    palNote.setColor(QPalette::Window, palNote.color(QPalette::Base));
    NoteEleve->setPalette(palNote);
    NoteEleve->setAutoFillBackground(true);
    DefinirNote(QStringLiteral("0"));

    Etiquette2 = new QLabel(QStringLiteral("Note obtenue par"), this);
    Etiquette2->setGeometry(RectTwips(480, 1440, 2175, 375));
    Etiquette2->setFont(Police(QStringLiteral("MS Sans Serif"), 12, true));
    Etiquette2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QWidget* ordre[] = {Texte1[0], Texte2[0], Texte1[1], Texte2[1], Texte1[2], Texte2[2], Texte1[3], Texte2[3],
                        Texte1[4], Texte2[4], NomEleve, Commande1, Commande2, Command1};
    for (size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    connect(NomEleve, &QLineEdit::textChanged, this,
            [this](const QString& texte) { etat_.NomSaisi = texte.toStdString(); });
    connect(Commande1, &QPushButton::clicked, this, &Form3::CliquerCommande1);
    connect(Commande2, &QPushButton::clicked, this, &Form3::Annuler);
    connect(Command1, &QPushButton::clicked, this, [this] { quitter_(); });
}

void Form3::DefinirQuitter(std::function<void()> quitter)
{
    quitter_ = std::move(quitter);
}

QMessageBox* Form3::MessageEchec() const
{
    return messageEchec_;
}

void Form3::DefinirNote(const QString& texte)
{
    NoteEleve->setText(texte);
    NoteEleve->resize(std::max(Px(1095), NoteEleve->sizeHint().width()), NoteEleve->height());
}

void Form3::DesactiverLignes()
{
    for (int i = 0; i < 5; ++i) {
        Texte1[i]->setEnabled(false);
        Texte2[i]->setEnabled(false);
    }
}

void Form3::AfficherListe()
{
    // Rows beyond the records read are blanked: after midnight, or once the file has
    // been removed, no row keeps a mark of another day.
    const QList<ScoresLus::Ligne> lignes = fichier_.LireScores().Selection();
    for (int i = 0; i < 5; ++i) {
        Texte1[i]->setText(i < lignes.size() ? lignes.at(i).nom : QString());
        Texte2[i]->setText(i < lignes.size() ? lignes.at(i).note : QString());
        Texte1[i]->setCursorPosition(0);
        Texte2[i]->setCursorPosition(0);
    }
}

void Form3::Montrer()
{
    show();
    raise();
    activateWindow();
}

void Form3::AfficherScores()
{
    if (fenetrePrincipale_)
        fenetrePrincipale_->hide();
    setWindowTitle(QStringLiteral("Affichage des scores"));
    Etiquette2->setText(QString());
    NomEleve->hide();
    Commande2->hide();
    Commande1->setText(QStringLiteral("OK"));
    Montrer();
    DefinirNote(TexteNoteSur(etat_.NoteSur20));
    AfficherListe();
    DesactiverLignes();
}

void Form3::PreparerEnregistrement()
{
    DesactiverLignes();
    setWindowTitle(QStringLiteral("Enregistrement des scores"));
    Etiquette2->setText(QStringLiteral("Note Obtenue par"));
    NomEleve->show();
    Commande1->setText(LegendeEnregistrer);
    Commande2->show();
    DefinirNote(TexteNote(etat_.NoteSur20));
    Montrer();
    NomEleve->setFocus();
}

void Form3::CliquerCommande1()
{
    // The button's caption tells the two actions apart.
    if (Commande1->text() == LegendeEnregistrer)
        Enregistrer();
    else
        FermerListe();
}

void Form3::Enregistrer()
{
    // Name and mark are those of the moment of the click: the drill may have gone on
    // behind the dialog.
    const ResultatEcriture resultat =
        fichier_.AjouterScore(QString::fromStdString(etat_.NomSaisi), TexteNote(etat_.NoteSur20));
    if (!resultat.reussi) {
        // Nothing is marked as recorded and the dialog stays in record mode, so the
        // pupil can try again once the cause is mended.
        if (messageEchec_)
            messageEchec_->close();
        messageEchec_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("Orthon 2.0c"),
                                        QStringLiteral("Le score n'a pas été enregistré."), QMessageBox::Ok, this);
        messageEchec_->setInformativeText(resultat.raison);
        messageEchec_->setAttribute(Qt::WA_DeleteOnClose);
        messageEchec_->setWindowModality(Qt::ApplicationModal);
        connect(messageEchec_, &QObject::destroyed, this, [this] { messageEchec_ = nullptr; });
        messageEchec_->open();
        return;
    }
    DefinirNote(TexteNoteSur(etat_.NoteSur20));
    AfficherListe();
    DesactiverLignes();
    etat_.ScoresEnregistres = 1;
    Commande2->hide();
    Commande1->setText(QStringLiteral("OK"));
}

void Form3::FermerListe()
{
    // The buttons are put back before the next question: a question that ends level 18
    // opens this dialog again for recording, and that must stay as it is.
    Commande2->hide();
    Commande1->setText(QStringLiteral("OK"));
    hide();
    etat_.Interrompu = 1;
    // The question on screen is abandoned once, whatever abandoned it before; the new
    // question raises the count again, so the count ends as it was at the opening.
    moteur_.AbandonnerQuestion();
    if (fenetrePrincipale_) {
        fenetrePrincipale_->show();
        fenetrePrincipale_->raise();
        fenetrePrincipale_->activateWindow();
    }
    moteur_.PreparerQuestion();
}

void Form3::Annuler()
{
    hide();
    if (etat_.NiveauActuel >= 18)
        etat_.NiveauActuel = 1;
    moteur_.PreparerQuestion();
}

void Form3::closeEvent(QCloseEvent* event)
{
    // No close box: a close asked by the window manager (a key of the system) is
    // refused; the pupil leaves through the buttons.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}
