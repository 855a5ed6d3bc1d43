// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// A long random run of a pupil on the real windows, offscreen: clicks and double
// clicks on the sheet, the main window's buttons and menu entries, every button of
// the three dialogs, their close boxes, the options arrows, typing in the name box
// and recording; and the window of « Retrouver la pièce » over it: clicks and double
// clicks on its parts, its buttons, the keys on its grid, the recording of its mark.
// After each action the drill's state, its windows and the day's score file, the
// exercise's state, its window and the answer journal are checked against what that
// action should have made of them. In both exercises a question scores once: its
// first right answer +10, each wrong answer before it -5, the solution -5 once; after
// the right answer nothing on the question is marked, nor written to the journal.
//
// The seed is printed at the start; ORTHON_GRAINE=<n> replays a run exactly and
// ORTHON_ACTIONS=<n> makes it longer.
#include "Application.h"
#include "Bouton3D.h"
#include "BoutonFleches.h"
#include "BoutonOption3D.h"
#include "DialogueEnregistrement.h"
#include "DialogueNiveau.h"
#include "DialogueOptions.h"
#include "DialogueScores.h"
#include "FenetreAccueil.h"
#include "FenetreRetrouver.h"
#include "GrilleImages.h"
#include "Journal.h"
#include "Outils.h"
#include "Panneau3D.h"
#include "TexteNote.h"

#include <QAction>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

namespace {

constexpr int ActionsParDefaut = 20000;
constexpr quint64 GraineParDefaut = 20240309;
const QDate Jour(2024, 3, 9);
const QString FichierDuJour = QStringLiteral("030924.sco");

// The views sheet of each level, by its code; the parts sheet serves three levels.
const std::array<const char*, 18> CodesVues = {"11", "13", "15", "12", "14", "16", "21", "23", "25",
                                               "22", "24", "26", "31", "33", "35", "32", "34", "36"};
const std::array<const char*, 3> Directions = {"FACE", "DESSUS", "DROITE"};

QString FichierModelesDe(int niveau) { return QStringLiteral("modeles%1.bmp").arg((niveau - 1) / 3 + 1); }
QString FichierVuesDe(int niveau) { return QStringLiteral("vues%1.bmp").arg(CodesVues[niveau - 1]); }

// ---- sheets whose every cell tells its file and its place ----------------------

// Each cell of each sheet carries, under the bars that count its place, the number
// of its file in five bits, so that any cell on screen can be traced to its file.
constexpr int BitsFichier = 5;

bool Noir(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

QImage MarquerCellules(const QImage& planche, int numero)
{
    QImage image = planche.convertToFormat(QImage::Format_RGB32);
    const int largeur = image.width() / 5, hauteur = image.height() / 3;
    QPainter p(&image);
    for (int k = 0; k < 15; ++k)
        for (int b = 0; b < BitsFichier; ++b)
            if (numero >> b & 1)
                p.fillRect((k % 5) * largeur + 4 + 7 * b, (k / 5) * hauteur + hauteur - 9, 5, 5, Qt::black);
    p.end();
    return image.convertToFormat(QImage::Format_Mono);
}

// Writes the 18 sheets; returns the number given to each file.
QHash<QString, int> EcrirePlanchesNumerotees(const QString& dossier)
{
    QHash<QString, int> numeros;
    auto ecrire = [&](const QImage& planche, const QString& nom) {
        const int numero = numeros.size() + 1;
        numeros.insert(nom, numero);
        if (!MarquerCellules(planche, numero).save(QDir(dossier).filePath(nom), "BMP"))
            numeros.clear();
    };
    for (int s = 1; s <= Orthon::NombreSeries; ++s)
        ecrire(Outils::PlancheModeles(), QStringLiteral("modeles%1.bmp").arg(s));
    for (const char* code : CodesVues)
        ecrire(Outils::PlancheVues(), QStringLiteral("vues%1.bmp").arg(code));
    return numeros;
}

struct Origine {
    int fichier = 0;  // number of the file the cell comes from, 0 when unreadable
    int cellule = -1; // its place on the sheet, 0..14
    bool operator==(const Origine& o) const { return fichier == o.fichier && cellule == o.cellule; }
};

Origine OrigineDe(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    Origine o;
    if (image.width() < 80 || image.height() < 70)
        return o;
    for (int b = 0; b < BitsFichier; ++b)
        if (Noir(image, 6 + 7 * b, image.height() - 7))
            o.fichier |= 1 << b;
    int barres = 0;
    while (barres < 15 && Noir(image, 5 + 5 * barres, 10))
        ++barres;
    o.cellule = barres - 1;
    return o;
}

QString Texte(const Origine& o) { return QStringLiteral("fichier %1 case %2").arg(o.fichier).arg(o.cellule); }

// ---- the name box -----------------------------------------------------------------

// What a key gives, and whether the score file can hold it as typed.
struct Touche {
    QString texte;
    bool acceptee;
};

const QList<Touche>& Touches()
{
    // clang-format off
    static const QList<Touche> touches = {
        {"a", true}, {"Z", true}, {"7", true}, {" ", true}, {",", true}, {"'", true}, {"-", true},
        {"é", true}, {"è", true}, {"à", true}, {"ç", true}, {"ô", true}, {"ñ", true}, {"ß", true},
        {"ÿ", true}, {"Æ", true}, {"\u00A0", true}, {"€", true}, {"Œ", true}, {"œ", true}, {"’", true},
        {"…", true}, {"Š", true}, {"ž", true}, {"Ÿ", true}, {"“", true}, {"”", true}, {"™", true},
        // Refused: the field's closing quote, characters without a Windows-1252 byte,
        // the C1 controls, and a character beyond the basic plane.
        {"\"", false}, {"ő", false}, {"Ł", false}, {"α", false}, {"漢", false}, {"\u0081", false},
        {"\u009D", false}, {QString::fromUcs4(U"\U0001F600"), false},
    };
    // clang-format on
    return touches;
}

// Windows-1252 bytes of a name, from the code page's own table, so that the file is
// checked against the characters and not against the program's converter.
QByteArray En1252(const QString& texte, bool* ok)
{
    // clang-format off
    static const QHash<char16_t, char> Hauts = {
        {u'€', '\x80'}, {u'‚', '\x82'}, {u'ƒ', '\x83'}, {u'„', '\x84'}, {u'…', '\x85'}, {u'†', '\x86'},
        {u'‡', '\x87'}, {u'ˆ', '\x88'}, {u'‰', '\x89'}, {u'Š', '\x8A'}, {u'‹', '\x8B'}, {u'Œ', '\x8C'},
        {u'Ž', '\x8E'}, {u'‘', '\x91'}, {u'’', '\x92'}, {u'“', '\x93'}, {u'”', '\x94'}, {u'•', '\x95'},
        {u'–', '\x96'}, {u'—', '\x97'}, {u'˜', '\x98'}, {u'™', '\x99'}, {u'š', '\x9A'}, {u'›', '\x9B'},
        {u'œ', '\x9C'}, {u'ž', '\x9E'}, {u'Ÿ', '\x9F'},
    };
    // clang-format on
    QByteArray octets;
    *ok = true;
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            octets += static_cast<char>(u);
        else if (Hauts.contains(u))
            octets += Hauts.value(u);
        else
            *ok = false;
    }
    return octets;
}

// ---- the pupil's actions ------------------------------------------------------

enum Action {
    ClicSurLaPlanche,
    DoubleClicSurLaPlanche,
    Continuer,
    Solution,
    Arreter,
    MenuNiveau,
    MenuAfficherScores,
    MenuEnregistrerScores,
    MenuNombreQuestions,
    NiveauClic,
    NiveauDoubleClic,
    NiveauOK,
    NiveauAnnuler,
    NiveauFermer,
    FlecheHaut,
    FlecheBas,
    OptionsOK,
    OptionsAnnuler,
    OptionsFermer,
    ScoresEnregistrerOuOK,
    ScoresAnnuler,
    TaperNom,
    EffacerNom,
    MenuRetrouver,
    RetrouverClic,
    RetrouverDoubleClic,
    RetrouverTouche,
    RetrouverContinuer,
    RetrouverSolution,
    RetrouverArreter,
    RetrouverEnregistrer,
    RetrouverTaperNom,
    RetrouverEffacerNom,
    RetrouverEntree,
    RetrouverEnregistrerOuOK,
    RetrouverEchap,
    NombreActions
};

struct GenreAction {
    const char* nom;
    int poids;
};

// Weights: the sheet most, the rest often enough that every path is taken many times.
constexpr std::array<GenreAction, NombreActions> Genres = {{
    {"clic sur la planche", 30},
    {"double clic sur la planche", 12},
    {"&Continuer", 16},
    {"&Solution", 4},
    {"&Arrêter", 2},
    {"menu &Niveau", 3},
    {"menu &Afficher les scores", 2},
    {"menu &Enregistrer les scores", 2},
    {"menu &Nombre de questions", 2},
    {"choix: clic sur un niveau", 4},
    {"choix: double clic sur un niveau", 2},
    {"choix: OK", 2},
    {"choix: Annuler", 2},
    {"choix: case de fermeture", 1},
    {"options: flèche haut", 3},
    {"options: flèche bas", 3},
    {"options: OK", 1},
    {"options: Annuler", 1},
    {"options: case de fermeture", 1},
    {"scores: Enregistrer ou OK", 4},
    {"scores: Annuler", 2},
    {"scores: frappe du nom", 6},
    {"scores: effacement du nom", 2},
    {"menu &Retrouver la pièce", 2},
    {"retrouver: clic sur les pièces", 20},
    {"retrouver: double clic sur les pièces", 8},
    {"retrouver: touche sur les pièces", 8},
    {"retrouver: &Continuer", 10},
    {"retrouver: &Solution", 3},
    {"retrouver: &Arrêter", 1},
    {"retrouver: &Enregistrer", 2},
    {"retrouver: frappe du nom", 4},
    {"retrouver: effacement du nom", 1},
    {"retrouver: Entrée dans le nom", 3},
    {"retrouver: Enregistrer ou OK", 1},
    {"retrouver: Échap", 1},
}};

bool Utilisable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// Answers the modal windows as they open (the level notices, the intro if it shows
// again), noting what each showed; a 0 ms timer fires inside their own event loop.
class Repondeur : public QObject {
public:
    explicit Repondeur(quint64 graine) : graine_(graine)
    {
        minuterie_.setInterval(0);
        connect(&minuterie_, &QTimer::timeout, this, &Repondeur::Repondre);
        minuterie_.start();
    }
    void Suivre(Application* app) { app_ = app; }

    QStringList avis;          // texts of the level notices answered
    QStringList avisRetrouver; // those of « Retrouver la pièce »
    QStringList titresPendant; // the main window's title while each was open
    int intros = 0;
    QStringList inattendues; // anything else that came up modal

private:
    void Repondre()
    {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || !modale->isVisible() || !app_)
            return;
        if (modale == app_->FenetrePrincipale().Intro) {
            // The intro seeds the draw from the clock; the run reseeds it, so that
            // a seed replays the whole run.
            app_->Alea().SemerAvec(graine_ + static_cast<quint64>(intros++));
            modale->findChild<QPushButton*>()->click();
            return;
        }
        auto* boite = qobject_cast<QMessageBox*>(modale);
        if (boite && app_->Retrouver() && boite->parentWidget() == app_->Retrouver()) {
            avisRetrouver << boite->text();
            boite->button(QMessageBox::Ok)->click();
            return;
        }
        if (boite && !(app_->Scores() && boite == app_->Scores()->MessageEchec())) {
            avis << boite->text();
            titresPendant << app_->FenetrePrincipale().Titre->Legende();
            boite->button(QMessageBox::Ok)->click();
            return;
        }
        inattendues << (boite ? boite->text() + " " + boite->informativeText() : modale->metaObject()->className());
        modale->close();
    }

    quint64 graine_;
    Application* app_ = nullptr;
    QTimer minuterie_;
};

// The offscreen platform says, at each window brought to the front, that it cannot
// do it; over a long run that would bury the report.
QtMessageHandler suivant = nullptr;

void FiltrerMessages(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    suivant(type, contexte, message);
}

quint64 LireNombre(const char* variable, quint64 defaut)
{
    bool ok = false;
    const quint64 n = qEnvironmentVariable(variable).toULongLong(&ok);
    return ok ? n : defaut;
}

} // namespace

class TestLonguePartie : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void partieLongue();

private:
    // What the test knows of the drill, kept from the actions it made.
    struct Modele {
        long long points = 0;
        double note = 0.0;
        bool bien = false;           // the question on screen has had its right answer
        bool solution = false;       // ... its solution has been paid for
        int pieces = 0;              // parts asked since the marks were last cleared, one bit each
        bool choixEnAttente = false; // a level clicked in the level choice, no question since
        QList<QByteArray> lignes;    // the records written, as bytes
        QList<QStringList> records;  // the same, as name and mark
        QString nom;                 // what the name box should hold
    };
    // What the test knows of « Retrouver la pièce ».
    struct ModeleRetrouver {
        long long points = 0, compte = 0;
        double note = 0.0;
        bool bien = false, solution = false; // the question on screen: found, its solution paid for
        int niveau = 0, questionDuNiveau = 0;
        int pieces = 0; // parts asked in the level, one bit each
        QString nom;    // what its name box should hold
        int notes = 0;  // marks recorded under a name
    };
    // What an action is to do to the next question, if it prepares one.
    struct Preparation {
        bool attendue = false;
        int interrompu = 0;        // Interrompu as the preparation finds it
        int niveau = 0;            // the level before the level's end is decided
        bool niveauChoisi = false; // the level choice: the level is taken as chosen
        bool fermeScores = false;  // the score dialog's button, which hides it first
    };
    // What the checks after an action compare with.
    struct Avant {
        EtatQuiz etat;
        bool form5Visible;
        int avis;
        int intros;
    };

    FenetreChoisirVue& F1() { return app_->FenetrePrincipale(); }
    EtatQuiz& Etat() { return app_->Etat(); }

    QList<Action> Possibles() const;
    Action Choisir();
    QString Faire(Action action, const Avant& avant, Preparation& preparation);
    int CliquerPlanche(bool doubleClic, const Avant& avant, QString& detail);
    void Taper(QLineEdit* boite, QString& nom, QString& detail);
    void Effacer(QLineEdit* boite, QString& nom, QString& detail);
    QString FaireRetrouver(Action action);
    // `verdictAffiche`: the verdict is still on screen (no double click went on since).
    void ClicRetrouver(const EtatRetrouver& avant, int cellule, bool verdictAffiche = true);
    void VerifierQuestionRetrouver(const EtatRetrouver& avant, int avisAvant);
    void VerifierRetrouver();
    void Enregistrer();
    void SuivreScores();

    void Exiger(bool condition, const QString& quoi);
    // `bips`, `bilan`, `journal`: the beeps, the verdict and the journal's size before the click.
    void VerifierClic(const Avant& avant, int caseCliquee, int bips, const QString& bilan, qint64 journal);
    void VerifierPreparation(const Avant& avant, const Preparation& p);
    void VerifierSansPreparation(const Avant& avant);
    void VerifierToujours();
    void VerifierEcran();
    void VerifierScores();
    void VerifierLignes(const QString& ou);

    std::unique_ptr<Outils::DossierDeTravail> dossier_;
    QHash<QString, int> numeros_;
    std::unique_ptr<Repondeur> repondeur_;
    std::unique_ptr<Application> app_;
    std::mt19937_64 hasard_;
    Modele m_;
    ModeleRetrouver r_;
    QStringList echecs_;
    bool form3Suivi_ = false;
    int quitter_ = 0;
    std::array<int, NombreActions> faites_{};
    int questions_ = 0, finsDeNiveau_ = 0, retoursAuNiveau1_ = 0, tiragesRepris_ = 0;
    int clicsNotes_ = 0, clicsApresBien_ = 0, clicsHorsCase_ = 0, refus_ = 0, solutionsGratuites_ = 0;
    int questionsRetrouver_ = 0, finsRetrouver_ = 0, nomsVidesRefuses_ = 0;
};

void TestLonguePartie::initTestCase()
{
    // The model is the bare drill of a graded test (aide=non): a part missed does not
    // come back in its level. The parts brought back are tested on the engines.
    qputenv("ORTHON_AIDE", "non");
    dossier_ = std::make_unique<Outils::DossierDeTravail>();
    QVERIFY(dossier_->EstValide());
    numeros_ = EcrirePlanchesNumerotees(dossier_->Chemin());
    QCOMPARE(numeros_.size(), 24);
    QLocale::setDefault(QLocale(QLocale::French));
    suivant = qInstallMessageHandler(FiltrerMessages);
}

void TestLonguePartie::cleanupTestCase()
{
    app_.reset();
    repondeur_.reset();
    dossier_.reset();
    qInstallMessageHandler(suivant);
}

// ---- choosing an action ------------------------------------------------------

QList<Action> TestLonguePartie::Possibles() const
{
    FenetreChoisirVue& f1 = app_->FenetrePrincipale();
    const DialogueScores* f3 = app_->Scores();
    const DialogueNiveau* f4 = app_->ChoixNiveau();
    const DialogueOptions* f5 = app_->Options();
    QList<Action> possibles;
    auto si = [&](bool condition, Action a) {
        if (condition)
            possibles << a;
    };
    // The main window takes input only while it is on screen; "&Quitter" and the
    // main window's close box end the run, so they are left out.
    const bool principale = f1.isVisible();
    si(principale, ClicSurLaPlanche);
    si(principale, DoubleClicSurLaPlanche);
    si(principale && Utilisable(f1.Continuer), Continuer);
    si(principale && Utilisable(f1.BoutonSolution), Solution);
    si(principale && Utilisable(f1.Arret), Arreter);
    si(principale, MenuNiveau);
    si(principale && f1.MenuAfficherScores->isEnabled(), MenuAfficherScores);
    si(principale, MenuEnregistrerScores);
    si(principale, MenuNombreQuestions);
    const bool choix = f4 && f4->isVisible();
    for (Action a : {NiveauClic, NiveauDoubleClic})
        si(choix, a);
    si(choix && Utilisable(f4->BoutonOK), NiveauOK);
    si(choix && Utilisable(f4->BoutonAnnuler), NiveauAnnuler);
    si(choix, NiveauFermer);
    const bool options = f5 && f5->isVisible();
    si(options && Utilisable(f5->FlechesCompte), FlecheHaut);
    si(options && Utilisable(f5->FlechesCompte), FlecheBas);
    si(options && Utilisable(f5->BoutonOK), OptionsOK);
    si(options && Utilisable(f5->BoutonAnnuler), OptionsAnnuler);
    si(options, OptionsFermer);
    si(f3 && Utilisable(f3->BoutonEnregistrer), ScoresEnregistrerOuOK);
    si(f3 && Utilisable(f3->BoutonAnnuler), ScoresAnnuler);
    si(f3 && Utilisable(f3->NomEleve), TaperNom);
    si(f3 && Utilisable(f3->NomEleve), EffacerNom);
    const FenetreRetrouver* fr = app_->Retrouver();
    const bool retrouver = fr && fr->isVisible();
    si(principale && !retrouver, MenuRetrouver);
    for (Action a : {RetrouverClic, RetrouverDoubleClic, RetrouverTouche, RetrouverEnregistrer, RetrouverArreter})
        si(retrouver, a);
    si(retrouver && Utilisable(fr->Continuer), RetrouverContinuer);
    si(retrouver && Utilisable(fr->BoutonSolution), RetrouverSolution);
    const DialogueEnregistrement* fe = fr ? fr->Enregistrement() : nullptr;
    const bool enregistrement = fe && fe->isVisible();
    for (Action a : {RetrouverTaperNom, RetrouverEffacerNom, RetrouverEntree, RetrouverEnregistrerOuOK})
        si(enregistrement, a);
    si(enregistrement && Utilisable(fe->BoutonAnnuler), RetrouverEchap);
    return possibles;
}

Action TestLonguePartie::Choisir()
{
    const QList<Action> possibles = Possibles();
    int total = 0;
    for (Action a : possibles)
        total += Genres[a].poids;
    int tire = static_cast<int>(hasard_() % static_cast<quint64>(std::max(1, total)));
    for (Action a : possibles) {
        tire -= Genres[a].poids;
        if (tire < 0)
            return a;
    }
    return NombreActions; // nothing on screen takes input
}

// ---- doing it -------------------------------------------------------------------

// Returns the cell clicked, 0 when the click fell on no cell.
int TestLonguePartie::CliquerPlanche(bool doubleClic, const Avant& avant, QString& detail)
{
    GrilleImages* grille = F1().GrilleVues;
    // Mostly aimed at a cell (the right one half of the time, anywhere in it); now
    // and then anywhere on the sheet, lines and margins included.
    QPoint pos;
    const quint64 visee = hasard_() % 20;
    if (visee == 0) {
        const QRect tout = grille->viewport()->rect();
        pos = QPoint(static_cast<int>(hasard_() % tout.width()), static_cast<int>(hasard_() % tout.height()));
    } else {
        const int k = visee < 10 ? avant.etat.CaseAttendue : static_cast<int>(hasard_() % 15) + 1;
        const QRect r = grille->RectCellule((k - 1) / 5, (k - 1) % 5);
        pos = r.topLeft() + QPoint(static_cast<int>(hasard_() % r.width()), static_cast<int>(hasard_() % r.height()));
    }
    if (pos.isNull())
        pos.setY(1); // QTest takes (0, 0) for the widget's centre
    int caseVisee = 0;
    for (int k = 1; k <= 15 && caseVisee == 0; ++k)
        if (grille->RectCellule((k - 1) / 5, (k - 1) % 5).contains(pos))
            caseVisee = k;
    detail = QStringLiteral(" en (%1, %2), case %3, attendue %4")
                 .arg(pos.x())
                 .arg(pos.y())
                 .arg(caseVisee)
                 .arg(avant.etat.CaseAttendue);

    // A double click arrives as a click, marked at once, then the double click.
    const int bips = F1().NombreBips();
    const QString bilan = F1().Bilan->text();
    const qint64 journal = QFileInfo(NomFichierJournal(QDate::currentDate())).size();
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, pos);
    VerifierClic(avant, caseVisee, bips, bilan, journal);
    if (doubleClic)
        QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, pos);
    return caseVisee;
}

void TestLonguePartie::Taper(QLineEdit* nom, QString& modele, QString& detail)
{
    if (modele.size() > 24) {
        Effacer(nom, modele, detail);
        return;
    }
    QTest::keyClick(nom, Qt::Key_End);
    const int n = 1 + static_cast<int>(hasard_() % 6);
    for (int i = 0; i < n; ++i) {
        const Touche& t = Touches().at(static_cast<int>(hasard_() % Touches().size()));
        // A name cannot open with a sign that a spreadsheet takes for a formula.
        const bool acceptee = t.acceptee && !(modele.isEmpty() && QStringLiteral("=+-@").contains(t.texte));
        detail += QStringLiteral(" «%1»%2").arg(t.texte, acceptee ? "" : "(refusé)");
        // ASCII as QTest types it; a Latin-1 letter with its own key and text, as a
        // French keyboard gives é; anything else as the text an input method delivers.
        const char16_t u = t.texte.at(0).unicode();
        if (u < 0x80)
            QTest::keyClicks(nom, t.texte);
        else if (t.texte.size() == 1 && u <= 0xFF)
            QTest::sendKeyEvent(QTest::Click, nom, static_cast<Qt::Key>(t.texte.toUpper().at(0).unicode()), t.texte,
                                Qt::NoModifier);
        else
            QTest::sendKeyEvent(QTest::Click, nom, Qt::Key_unknown, t.texte, Qt::NoModifier);
        if (acceptee)
            modele += t.texte;
        else
            ++refus_;
    }
}

void TestLonguePartie::Effacer(QLineEdit* nom, QString& modele, QString& detail)
{
    if (hasard_() % 3 == 0) {
        detail += QStringLiteral(" tout");
        QTest::keyClick(nom, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(nom, Qt::Key_Delete);
        modele.clear();
        return;
    }
    QTest::keyClick(nom, Qt::Key_End);
    const int n = 1 + static_cast<int>(hasard_() % 3);
    detail += QStringLiteral(" %1 caractère(s)").arg(n);
    for (int i = 0; i < n; ++i) {
        QTest::keyClick(nom, Qt::Key_Backspace);
        modele.chop(1);
    }
}

// "Enregistrer": the line the file must now end with, from the name and the mark of
// the moment of the click.
void TestLonguePartie::Enregistrer()
{
    const QString nom = QString::fromStdString(Etat().NomSaisi);
    const QString note = TexteNote(Etat().NoteSur20);
    bool ok = false;
    const QByteArray octets = En1252(nom, &ok);
    Exiger(ok, QStringLiteral("le nom «%1» a un caractère que le fichier ne tient pas").arg(nom));
    QTest::mouseClick(app_->Scores()->BoutonEnregistrer, Qt::LeftButton);
    m_.lignes << "\"" + octets + "\",\"" + note.toLatin1() + "\"\r\n";
    m_.records << QStringList{nom, note};
}

QString TestLonguePartie::Faire(Action action, const Avant& avant, Preparation& p)
{
    DialogueNiveau* f4 = app_->ChoixNiveau();
    DialogueOptions* f5 = app_->Options();
    DialogueScores* f3 = app_->Scores();
    auto preparer = [&](int interrompu, int niveau, bool choisi = false, bool scores = false) {
        p = {true, interrompu, niveau, choisi, scores};
    };
    const EtatQuiz& e = avant.etat;
    QString detail;
    switch (action) {
    case ClicSurLaPlanche:
    case DoubleClicSurLaPlanche: {
        const bool doubleClic = action == DoubleClicSurLaPlanche;
        const int k = CliquerPlanche(doubleClic, avant, detail);
        // A double click on the right cell goes on, even while the drill is interrupted.
        if (doubleClic && k != 0 && k == e.CaseAttendue)
            preparer(e.Interrompu, e.NiveauActuel);
        break;
    }
    case Continuer:
        preparer(e.Interrompu, e.NiveauActuel);
        QTest::mouseClick(F1().Continuer, Qt::LeftButton);
        break;
    case Solution: {
        // Paid for once, and not after the right answer; shown each time.
        const qint64 journal = QFileInfo(NomFichierJournal(QDate::currentDate())).size();
        QTest::mouseClick(F1().BoutonSolution, Qt::LeftButton);
        const bool payee = !m_.bien && !m_.solution;
        detail = payee ? QStringLiteral(" (payée)") : QStringLiteral(" (gratuite)");
        if (payee)
            m_.points -= 5;
        else
            ++solutionsGratuites_;
        m_.solution = true;
        Exiger(F1().Solution[e.CaseAttendue - 1]->isVisible(), "le panneau Solution de la bonne case est caché");
        Exiger((QFileInfo(NomFichierJournal(QDate::currentDate())).size() != journal) == payee,
               payee ? "la solution payée n'est pas au journal" : "la solution montrée à nouveau est au journal");
        break;
    }
    case Arreter:
        QTest::mouseClick(F1().Arret, Qt::LeftButton);
        Exiger(app_->Scores() && app_->Scores()->isVisible()
                   && app_->Scores()->BoutonEnregistrer->text() == QStringLiteral("Enregistrer"),
               "«&Arrêter» n'a pas ouvert l'enregistrement");
        Exiger(Etat().Interrompu == e.Interrompu, "«&Arrêter» a changé Interrompu");
        break;
    case MenuNiveau:
        F1().MenuNiveau->trigger();
        Exiger(app_->ChoixNiveau() && app_->ChoixNiveau()->isVisible(), "le choix du niveau n'est pas ouvert");
        Exiger(Etat().Interrompu == 1, "le menu Niveau n'a pas interrompu la question");
        Exiger(e.CompteQuestions - Etat().CompteQuestions == (e.CompteQuestions > 0 && !e.QuestionAbandonnee),
               "la question ouverte n'est pas abandonnée une fois");
        break;
    case MenuAfficherScores:
        F1().MenuAfficherScores->trigger();
        Exiger(Etat().Interrompu == 1, "la liste n'a pas interrompu la question");
        Exiger(!F1().isVisible(), "la fenêtre principale reste visible sous la liste");
        Exiger(app_->Scores() && app_->Scores()->windowTitle() == QStringLiteral("Affichage des scores"),
               "la liste n'est pas affichée");
        SuivreScores();
        VerifierLignes(QStringLiteral("liste"));
        Exiger(app_->Scores()->NoteEleve->text() == TexteNoteSur(m_.note), "la liste ne montre pas la note");
        break;
    case MenuEnregistrerScores:
        F1().MenuEnregistrerScores->trigger();
        Exiger(Etat().Interrompu == 1, "l'enregistrement par le menu n'a pas interrompu la question");
        SuivreScores();
        Exiger(app_->Scores()->isVisible()
                   && app_->Scores()->BoutonEnregistrer->text() == QStringLiteral("Enregistrer"),
               "le menu n'a pas ouvert l'enregistrement");
        Exiger(app_->Scores()->NoteEleve->text() == TexteNote(m_.note), "l'enregistrement ne montre pas la note");
        break;
    case MenuNombreQuestions:
        F1().MenuNombreQuestions->trigger();
        Exiger(app_->Options() && app_->Options()->isVisible(), "les options ne sont pas ouvertes");
        Exiger(Etat().NQChoisi == 1, "NQChoisi n'est pas levé");
        if (!avant.form5Visible)
            Exiger(app_->Options()->Compte->text() == QString::number(Etat().QuestionsParNiveau),
                   "les options ne montrent pas le compte en vigueur");
        break;
    case NiveauClic: {
        const int i = static_cast<int>(hasard_() % DialogueNiveau::NombreOptions);
        detail = QStringLiteral(" «Niveau %1»").arg(i + 1);
        QTest::mouseClick(f4->BoutonsNiveau[i], Qt::LeftButton);
        Exiger(Etat().NiveauActuel == i + 1, "le niveau cliqué n'est pas pris");
        Exiger(f4->isVisible(), "un clic sur un niveau a fermé le choix");
        m_.choixEnAttente = true;
        break;
    }
    case NiveauDoubleClic: {
        const int i = static_cast<int>(hasard_() % DialogueNiveau::NombreOptions);
        detail = QStringLiteral(" «Niveau %1»").arg(i + 1);
        preparer(1, i + 1, true);
        QTest::mouseClick(f4->BoutonsNiveau[i], Qt::LeftButton);
        QTest::mouseDClick(f4->BoutonsNiveau[i], Qt::LeftButton);
        Exiger(!f4->isVisible(), "le double clic n'a pas fermé le choix");
        break;
    }
    case NiveauOK:
        preparer(1, e.NiveauActuel, true);
        QTest::mouseClick(f4->BoutonOK, Qt::LeftButton);
        Exiger(!f4->isVisible(), "«OK» n'a pas fermé le choix");
        break;
    case NiveauAnnuler:
    case NiveauFermer:
        if (action == NiveauAnnuler) {
            QTest::mouseClick(f4->BoutonAnnuler, Qt::LeftButton);
            Exiger(!f4->isVisible(), "«Annuler» n'a pas fermé le choix");
        } else {
            f4->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Exiger(!app_->ChoixNiveau(), "la case de fermeture n'a pas détruit le choix");
        }
        Exiger(F1().isVisible() || (app_->Scores() && app_->Scores()->isVisible()), "plus aucune fenêtre du drill");
        // The abandoned question comes back, if it is still the one on screen.
        Exiger(Etat().CompteQuestions - e.CompteQuestions == (e.QuestionAbandonnee && e.AbandonABaisse),
               "la question abandonnée n'est pas rendue une fois");
        if (e.QuestionAbandonnee)
            Exiger(Etat().Interrompu == 0, "la question rendue ignore encore les clics");
        break;
    case FlecheHaut:
    case FlecheBas: {
        const bool haut = action == FlecheHaut;
        QTest::mouseClick(f5->FlechesCompte, Qt::LeftButton, {},
                          (haut ? f5->FlechesCompte->RectHaut() : f5->FlechesCompte->RectBas()).center());
        const int attendu = std::clamp(e.QuestionsParNiveau + (haut ? 1 : -1), 1, 15);
        Exiger(Etat().QuestionsParNiveau == attendu,
               QStringLiteral("la flèche donne %1 au lieu de %2").arg(Etat().QuestionsParNiveau).arg(attendu));
        Exiger(f5->Compte->text() == QString::number(attendu), "les options ne montrent pas le nouveau compte");
        break;
    }
    case OptionsOK:
        QTest::mouseClick(f5->BoutonOK, Qt::LeftButton);
        Exiger(!f5->isVisible(), "«OK» n'a pas fermé les options");
        Exiger(Etat().QuestionsParNiveau == e.QuestionsParNiveau, "«OK» a changé le compte");
        break;
    case OptionsAnnuler:
        QTest::mouseClick(f5->BoutonAnnuler, Qt::LeftButton);
        Exiger(!f5->isVisible(), "«Annuler» n'a pas fermé les options");
        Exiger(Etat().QuestionsParNiveau == f5->NQSauve(), "«Annuler» n'a pas remis le compte de l'ouverture");
        break;
    case OptionsFermer:
        f5->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Exiger(!app_->Options(), "la case de fermeture n'a pas détruit les options");
        Exiger(Etat().QuestionsParNiveau == e.QuestionsParNiveau, "la case de fermeture a changé le compte");
        break;
    case ScoresEnregistrerOuOK:
        if (f3->BoutonEnregistrer->text() == QStringLiteral("Enregistrer")
            && QString::fromStdString(e.NomSaisi).trimmed().isEmpty()) {
            // A blank name is refused with a message; nothing is recorded.
            detail = QStringLiteral(" (Enregistrer «%1», refusé)").arg(QString::fromStdString(e.NomSaisi));
            QTest::mouseClick(f3->BoutonEnregistrer, Qt::LeftButton);
            QMessageBox* refus = f3->MessageEchec();
            Exiger(refus && refus->informativeText().startsWith(QStringLiteral("Le nom est vide")),
                   "un nom vide n'est pas refusé par un message");
            if (refus)
                refus->button(QMessageBox::Ok)->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Exiger(Etat().ScoresEnregistres == e.ScoresEnregistres, "un nom vide a levé ScoresEnregistres");
            Exiger(f3->BoutonEnregistrer->text() == QStringLiteral("Enregistrer"),
                   "après un nom vide le dialogue a changé");
            VerifierLignes(QStringLiteral("après un nom vide refusé"));
        } else if (f3->BoutonEnregistrer->text() == QStringLiteral("Enregistrer")) {
            detail = QStringLiteral(" (Enregistrer «%1»)").arg(QString::fromStdString(e.NomSaisi));
            Enregistrer();
            Exiger(Etat().ScoresEnregistres == 1, "ScoresEnregistres n'est pas levé");
            Exiger(f3->BoutonEnregistrer->text() == QStringLiteral("OK") && !f3->BoutonAnnuler->isVisible(),
                   "après l'enregistrement le dialogue n'est pas passé à «OK»");
            Exiger(f3->NoteEleve->text() == TexteNoteSur(m_.note), "après l'enregistrement la note n'est pas «Sur 20»");
            Exiger(Etat().CompteQuestions == e.CompteQuestions, "l'enregistrement a changé le compte");
            VerifierLignes(QStringLiteral("après l'enregistrement"));
        } else {
            detail = QStringLiteral(" (OK)");
            preparer(1, e.NiveauActuel, false, true);
            QTest::mouseClick(f3->BoutonEnregistrer, Qt::LeftButton);
            Exiger(F1().isVisible(), "«OK» n'a pas ramené la fenêtre principale");
        }
        break;
    case ScoresAnnuler:
        preparer(e.Interrompu, e.NiveauActuel >= 18 ? 1 : e.NiveauActuel, false, true);
        QTest::mouseClick(f3->BoutonAnnuler, Qt::LeftButton);
        break;
    case TaperNom:
        Taper(f3->NomEleve, m_.nom, detail);
        break;
    case EffacerNom:
        Effacer(f3->NomEleve, m_.nom, detail);
        break;
    case NombreActions:
        break;
    default:
        detail = FaireRetrouver(action);
        break;
    }
    return detail;
}

// DialogueScores is made on first use: from then on it writes with the test's clock, and
// "&Quitter" only counts.
void TestLonguePartie::SuivreScores()
{
    if (form3Suivi_ || !app_->Scores())
        return;
    app_->Scores()->Fichier().DefinirHorloge([] { return Jour; });
    app_->Scores()->DefinirQuitter([this] { ++quitter_; });
    form3Suivi_ = true;
}

// ---- « Retrouver la pièce » ---------------------------------------------------------

double NoteAttendue(long long points, long long compte)
{
    return std::clamp(static_cast<double>(points) / (10.0 * static_cast<double>(compte)) * 20.0, 0.0, 20.0);
}

// A click on part `cellule` of the exercise (-1: on no part), marked against the
// question's model: ignored once the part is found or its solution shown.
void TestLonguePartie::ClicRetrouver(const EtatRetrouver& avant, int cellule, bool verdictAffiche)
{
    FenetreRetrouver* fr = app_->Retrouver();
    if (cellule < 0 || r_.compte == 0 || r_.bien || r_.solution)
        return; // ignored: the checks after the action see nothing changed
    const bool juste = cellule == avant.PieceTiree;
    r_.points += juste ? 10 : -5;
    r_.bien = juste;
    r_.note = NoteAttendue(r_.points, r_.compte);
    if (!verdictAffiche)
        return; // the next question is already on screen
    Exiger(fr->Bilan->text() == (juste ? QStringLiteral("BIEN") : QStringLiteral("FAUX")),
           "retrouver: mauvais verdict");
    Exiger(fr->Continuer->isVisible(), "retrouver: «&Continuer» caché après une réponse");
    Exiger(fr->BoutonSolution->isVisible() == !juste, "retrouver: «&Solution» ne suit pas le verdict");
}

QString TestLonguePartie::FaireRetrouver(Action action)
{
    FenetreRetrouver* fr = app_->Retrouver();
    const EtatRetrouver avant = fr ? fr->Moteur().Etat() : EtatRetrouver{};
    const qsizetype avisAvant = repondeur_->avisRetrouver.size();
    DialogueEnregistrement* fe = fr ? fr->Enregistrement() : nullptr;
    QString detail;
    bool question = false; // the action must prepare the exercise's next question
    switch (action) {
    case MenuRetrouver:
        for (QAction* a : F1().Exercices->actions())
            if (a->data().toInt() == int(Exercice::RetrouverLaPiece))
                a->trigger();
        fr = app_->Retrouver();
        Exiger(fr && fr->isVisible(), "le menu n'a pas ouvert « Retrouver la pièce »");
        question = r_.compte == 0; // its first question, at its first opening only
        break;
    case RetrouverClic:
    case RetrouverDoubleClic: {
        GrilleImages* g = fr->GrillePieces;
        QPoint pos;
        const quint64 visee = hasard_() % 20;
        if (visee == 0) {
            const QRect tout = g->viewport()->rect();
            pos = QPoint(static_cast<int>(hasard_() % tout.width()), static_cast<int>(hasard_() % tout.height()));
        } else {
            const int k = visee < 10 ? avant.PieceTiree : static_cast<int>(hasard_() % 15);
            const QRect r = g->RectCellule(k / 5, k % 5);
            pos = r.topLeft()
                  + QPoint(static_cast<int>(hasard_() % r.width()), static_cast<int>(hasard_() % r.height()));
        }
        if (pos.isNull())
            pos.setY(1); // QTest takes (0, 0) for the widget's centre
        int cellule = -1;
        for (int k = 0; k < 15 && cellule < 0; ++k)
            if (g->RectCellule(k / 5, k % 5).contains(pos))
                cellule = k;
        detail = QStringLiteral(" en (%1, %2), pièce %3, attendue %4")
                     .arg(pos.x())
                     .arg(pos.y())
                     .arg(cellule)
                     .arg(avant.PieceTiree);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, pos);
        ClicRetrouver(avant, cellule);
        if (action == RetrouverDoubleClic) {
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, pos);
            question = avant.CompteQuestions > 0 && cellule == avant.PieceTiree;
        }
        break;
    }
    case RetrouverTouche: {
        static const std::array<Qt::Key, 7> Touches = {Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,    Qt::Key_Down,
                                                       Qt::Key_Space, Qt::Key_Enter, Qt::Key_Return};
        const Qt::Key touche = Touches[hasard_() % Touches.size()];
        GrilleImages* g = fr->GrillePieces;
        const int courante = g->LigneCourante() * 5 + g->ColonneCourante();
        detail = QStringLiteral(" %1 sur la pièce %2").arg(QKeySequence(touche).toString()).arg(courante);
        QTest::keyClick(g, touche);
        // Enter is a click, then a double click that goes on from the right part.
        const bool entree = touche == Qt::Key_Enter || touche == Qt::Key_Return;
        if (entree)
            question = avant.CompteQuestions > 0 && courante == avant.PieceTiree;
        if (entree || touche == Qt::Key_Space)
            ClicRetrouver(avant, courante, !question);
        break;
    }
    case RetrouverContinuer:
        QTest::mouseClick(fr->Continuer, Qt::LeftButton);
        question = true;
        break;
    case RetrouverSolution:
        QTest::mouseClick(fr->BoutonSolution, Qt::LeftButton);
        if (!r_.bien && !r_.solution)
            r_.points -= 5;
        r_.solution = true;
        r_.note = NoteAttendue(r_.points, r_.compte);
        Exiger(fr->CadreSolution->isVisible()
                   && fr->CadreSolution->geometry()
                          == fr->GrillePieces->RectCellule(avant.PieceTiree / 5, avant.PieceTiree % 5),
               "retrouver: la solution n'encadre pas la pièce");
        break;
    case RetrouverArreter:
        QTest::mouseClick(fr->Arret, Qt::LeftButton);
        Exiger(!fr->isVisible() && !(fe && fe->isVisible()), "«&Arrêter» n'a pas fermé « Retrouver la pièce »");
        Exiger(F1().Exercices->checkedAction()->data().toInt() == int(Exercice::ChoisirLaVue),
               "le menu ne marque pas « Choisir la vue » après l'arrêt");
        break;
    case RetrouverEnregistrer:
        QTest::mouseClick(fr->Enregistrer, Qt::LeftButton);
        fe = fr->Enregistrement();
        Exiger(fe && fe->isVisible() && fe->BoutonEnregistrer->text() == QStringLiteral("Enregistrer"),
               "«&Enregistrer» n'a pas ouvert l'enregistrement de la note");
        if (fe)
            Exiger(fe->NoteEleve->text() == TexteNote(r_.note), "l'enregistrement ne montre pas la note");
        break;
    case RetrouverTaperNom:
        Taper(fe->NomEleve, r_.nom, detail);
        break;
    case RetrouverEffacerNom:
        Effacer(fe->NomEleve, r_.nom, detail);
        break;
    case RetrouverEntree:
    case RetrouverEnregistrerOuOK: {
        const bool enregistrer = fe->BoutonEnregistrer->text() == QStringLiteral("Enregistrer");
        const QString fichier = NomFichierJournal(QDate::currentDate());
        const qint64 taille = QFileInfo(fichier).size();
        detail = enregistrer ? QStringLiteral(" (Enregistrer «%1»)").arg(r_.nom) : QStringLiteral(" (OK)");
        if (action == RetrouverEntree)
            QTest::keyClick(fe->NomEleve, Qt::Key_Return);
        else
            QTest::mouseClick(fe->BoutonEnregistrer, Qt::LeftButton);
        if (!enregistrer) {
            Exiger(!fe->isVisible(), "«OK» n'a pas fermé l'enregistrement de la note");
            break;
        }
        if (r_.nom.trimmed().isEmpty()) {
            ++nomsVidesRefuses_;
            QMessageBox* message = fe->MessageNomVide();
            Exiger(message && message->isVisible(), "un nom vide n'est pas refusé");
            if (message)
                message->button(QMessageBox::Ok)->click();
            Exiger(QFileInfo(fichier).size() == taille, "un nom vide a écrit au journal");
            break;
        }
        // The journal ends with the name line of this exercise.
        ++r_.notes;
        QFile journal(fichier);
        QByteArray contenu;
        if (journal.open(QIODevice::ReadOnly)) {
            journal.seek(taille);
            contenu = journal.readAll();
        }
        const QString attendu = QStringLiteral(";retrouver-la-piece;;;;;;;note;;;%1;%2;\n")
                                    .arg(r_.nom.contains(QLatin1Char(';'))
                                             ? QLatin1Char('"') + r_.nom + QLatin1Char('"')
                                             : r_.nom)
                                    .arg(NombreDeuxDecimales(r_.note, QLocale::c()));
        Exiger(contenu.count('\n') == 1 && QString::fromUtf8(contenu).endsWith(attendu),
               QStringLiteral("le journal n'a pas la ligne du nom: «%1»").arg(QString::fromUtf8(contenu)));
        Exiger(fe->BoutonEnregistrer->text() == QStringLiteral("OK") && !fe->BoutonAnnuler->isVisible(),
               "après l'enregistrement de la note le dialogue n'est pas passé à «OK»");
        Exiger(fe->NoteEleve->text() == TexteNoteSur(r_.note), "après l'enregistrement la note n'est pas «Sur 20»");
        break;
    }
    case RetrouverEchap: {
        const qint64 taille = QFileInfo(NomFichierJournal(QDate::currentDate())).size();
        QTest::keyClick(fe->NomEleve, Qt::Key_Escape);
        Exiger(!fe->isVisible(), "Échap n'a pas fermé l'enregistrement de la note");
        Exiger(QFileInfo(NomFichierJournal(QDate::currentDate())).size() == taille, "Échap a écrit au journal");
        break;
    }
    default:
        break;
    }
    fr = app_->Retrouver();
    const bool preparee = fr && fr->Moteur().Etat().CompteQuestions != avant.CompteQuestions;
    Exiger(preparee == question, preparee ? QStringLiteral("retrouver: une question a été préparée")
                                          : QStringLiteral("retrouver: aucune question préparée"));
    if (preparee)
        VerifierQuestionRetrouver(avant, static_cast<int>(avisAvant));
    else
        Exiger(repondeur_->avisRetrouver.size() == avisAvant, "retrouver: un avis de niveau sans nouvelle question");
    return detail;
}

// A new question of the exercise: the level goes on or ends as its count says, the
// notice or, after level 6, the recording; never a part twice in a level.
void TestLonguePartie::VerifierQuestionRetrouver(const EtatRetrouver& avant, int avisAvant)
{
    FenetreRetrouver* fr = app_->Retrouver();
    const EtatRetrouver& e = fr->Moteur().Etat();
    ++questionsRetrouver_;
    Exiger(e.CompteQuestions == avant.CompteQuestions + 1, "retrouver: le compte n'a pas avancé d'une question");
    int passe = 0;
    if (r_.compte == 0) {
        r_.niveau = 1;
    } else if (r_.questionDuNiveau >= Etat().QuestionsParNiveau) {
        passe = r_.niveau;
        r_.niveau = passe % 6 + 1;
        r_.questionDuNiveau = 0;
        r_.pieces = 0;
    }
    ++r_.questionDuNiveau;
    ++r_.compte;
    r_.bien = r_.solution = false;
    const QStringList avis = repondeur_->avisRetrouver.mid(avisAvant);
    const QStringList avisAttendus = passe != 0 && passe != 6
                                         ? QStringList{QStringLiteral("Vous avez passé le Niveau  %1").arg(passe)}
                                         : QStringList{};
    Exiger(avis == avisAttendus,
           QStringLiteral("retrouver: avis «%1» au lieu de «%2»").arg(avis.join("|"), avisAttendus.join("|")));
    if (passe == 6) {
        ++finsRetrouver_;
        const DialogueEnregistrement* fe = fr->Enregistrement();
        Exiger(fe && fe->isVisible() && fe->BoutonEnregistrer->text() == QStringLiteral("Enregistrer"),
               "la fin du niveau 6 n'a pas proposé l'enregistrement");
    }
    if (r_.pieces == (1 << 15) - 1)
        r_.pieces = 0;
    Exiger(!(r_.pieces >> e.PieceTiree & 1),
           QStringLiteral("retrouver: la pièce %1 est posée deux fois au niveau %2").arg(e.PieceTiree).arg(e.Niveau));
    r_.pieces |= 1 << e.PieceTiree;
    Exiger(fr->Bilan->text() == QStringLiteral("  ?  ") && !fr->CadreSolution->isVisible()
               && !fr->Continuer->isVisible() && !fr->BoutonSolution->isVisible(),
           "retrouver: la question précédente reste à l'écran");
}

void TestLonguePartie::VerifierRetrouver()
{
    FenetreRetrouver* fr = app_->Retrouver();
    if (!fr)
        return;
    const EtatRetrouver& e = fr->Moteur().Etat();
    Exiger(e.Points == r_.points, QStringLiteral("retrouver: Points %1 au lieu de %2").arg(e.Points).arg(r_.points));
    Exiger(e.EnCours.Reussie() == r_.bien && e.EnCours.SolutionMontree() == r_.solution,
           "retrouver: la question n'a pas son état de réponse");
    Exiger(e.CompteQuestions == r_.compte,
           QStringLiteral("retrouver: %1 questions au lieu de %2").arg(e.CompteQuestions).arg(r_.compte));
    Exiger(e.NoteSur20 == r_.note && e.NoteSur20 >= 0.0 && e.NoteSur20 <= 20.0,
           QStringLiteral("retrouver: note %1 au lieu de %2").arg(e.NoteSur20).arg(r_.note));
    Exiger(e.Niveau == r_.niveau && e.QuestionDuNiveau == r_.questionDuNiveau,
           QStringLiteral("retrouver: niveau %1 question %2 au lieu de %3 question %4")
               .arg(e.Niveau)
               .arg(e.QuestionDuNiveau)
               .arg(r_.niveau)
               .arg(r_.questionDuNiveau));
    if (const DialogueEnregistrement* fe = fr->Enregistrement())
        Exiger(
            fe->NomEleve->text() == r_.nom,
            QStringLiteral("retrouver: la case du nom tient «%1» au lieu de «%2»").arg(fe->NomEleve->text(), r_.nom));
    if (r_.compte == 0)
        return;
    Exiger(fr->Question->text() == QString::number(r_.compte) && fr->Niveau->text() == QString::number(r_.niveau)
               && fr->NoteEleve->text() == TexteNote(r_.note),
           "retrouver: les compteurs ne montrent pas l'état");
    for (int k = 0; k < 15; ++k)
        Exiger((e.PieceUtilisee[k] != 0) == (r_.pieces >> k & 1),
               QStringLiteral("retrouver: PieceUtilisee(%1) faux").arg(k));
    // The part's three views from its level's sheets, its series' parts in the grid.
    const VuesDeLaPiece vues = VuesDe(e.Niveau, e.PieceTiree);
    const std::array<QLabel*, 3> places{fr->VueFace, fr->VueDessus, fr->VueDroite};
    for (int d = 0; d < 3; ++d) {
        const Origine o = OrigineDe(places[d]->pixmap());
        const Origine attendue{numeros_.value(QString::fromStdString(vues.fichiers[d])), vues.cellules[d]};
        Exiger(
            o == attendue,
            QStringLiteral("retrouver: la vue %1 montre %2 au lieu de %3").arg(d + 1).arg(Texte(o), Texte(attendue)));
    }
    const Origine piece = OrigineDe(fr->GrillePieces->Image(0, 0));
    Exiger(piece == (Origine{numeros_.value(QStringLiteral("modeles%1.bmp").arg(e.Niveau)), 0}),
           QStringLiteral("retrouver: la première pièce montre %1 au niveau %2").arg(Texte(piece)).arg(e.Niveau));
}

// ---- checking -----------------------------------------------------------------

void TestLonguePartie::Exiger(bool condition, const QString& quoi)
{
    if (!condition)
        echecs_ << quoi;
}

// A click (also the first half of a double click) on cell `caseCliquee` (0 when it
// fell on no cell) is marked against the state before it.
void TestLonguePartie::VerifierClic(const Avant& avant, int caseCliquee, int bips, const QString& bilan, qint64 journal)
{
    const EtatQuiz& e = avant.etat;
    if (caseCliquee == 0) {
        ++clicsHorsCase_;
        Exiger(Etat().CaseCliquee == e.CaseCliquee, "un clic hors des cases a changé CaseCliquee");
        return;
    }
    Exiger(Etat().CaseCliquee == caseCliquee,
           QStringLiteral("CaseCliquee %1 au lieu de %2").arg(Etat().CaseCliquee).arg(caseCliquee));
    const qint64 journalApres = QFileInfo(NomFichierJournal(QDate::currentDate())).size();
    if (e.CompteQuestions == 0 || e.Interrompu == 1 || m_.bien) {
        // Ignored, or the question has its right answer: the points stay (as the check
        // after each action sees), and neither verdict, beep nor journal line comes.
        if (m_.bien)
            ++clicsApresBien_;
        Exiger(F1().Bilan->text() == bilan && F1().NombreBips() == bips && journalApres == journal,
               QStringLiteral("un clic non noté a donné «%1», %2 bip(s), %3 octet(s) de journal")
                   .arg(F1().Bilan->text())
                   .arg(F1().NombreBips() - bips)
                   .arg(journalApres - journal));
        return;
    }
    ++clicsNotes_;
    const bool juste = caseCliquee == e.CaseAttendue;
    m_.points += juste ? 10 : -5;
    m_.bien = juste;
    Exiger(F1().NombreBips() - bips == (juste ? 0 : 1), "le bip ne suit pas le verdict");
    Exiger(journalApres > journal, "un clic noté n'est pas au journal");
    const double note = NoteAttendue(m_.points, e.CompteQuestions);
    // Right after the marked click, before a double click may go on. From here the
    // mark must stay as it is until the next marked click.
    Exiger(qAbs(Etat().NoteSur20 - note) < 1e-9,
           QStringLiteral("NoteSur20 %1 au lieu de %2 (Points %3, CompteQuestions %4)")
               .arg(Etat().NoteSur20)
               .arg(note)
               .arg(Etat().Points)
               .arg(e.CompteQuestions));
    m_.note = Etat().NoteSur20;
    Exiger(F1().Bilan->text() == (juste ? QStringLiteral("BIEN") : QStringLiteral("FAUX")), "mauvais verdict");
    Exiger(F1().Continuer->isVisible(), "«&Continuer» caché après une réponse");
    if (!juste)
        Exiger(F1().BoutonSolution->isVisible(), "«&Solution» caché après une mauvaise réponse");
}

void TestLonguePartie::VerifierPreparation(const Avant& avant, const Preparation& p)
{
    const EtatQuiz& e = Etat();
    const EtatQuiz& a = avant.etat;
    ++questions_;
    m_.choixEnAttente = false;
    m_.bien = m_.solution = false;
    Exiger(e.Interrompu == 0, "Interrompu reste levé après la nouvelle question");
    Exiger(F1().Bilan->text() == QStringLiteral("  ?  "), "le bilan n'est pas remis à «  ?  »");
    Exiger(!F1().Continuer->isVisible() && !F1().BoutonSolution->isVisible(), "un bouton de réponse reste visible");
    Exiger(std::none_of(F1().Solution.begin(), F1().Solution.end(), [](Panneau3D* s) { return s->isVisible(); }),
           "un panneau Solution reste visible");
    Exiger(F1().Piece->text() == QString::number(e.CompteQuestions), "le numéro de la question n'est pas affiché");
    Exiger(F1().MenuAfficherScores->isEnabled() == (e.ScoresEnregistres == 1), "«&Afficher les scores» mal activé");
    Exiger(e.NQChoisi == 1 || e.QuestionsParNiveau == 6, "le compte par niveau n'est pas 6 avant les options");

    // The level: the first question's set-up, then the level's end at each question
    // whose number is a multiple of the count, except for a level taken as chosen.
    const long long c = e.CompteQuestions;
    const bool miseEnPlace = c <= 1 && p.interrompu != 1;
    const int niveau = miseEnPlace ? 1 : p.niveau;
    const bool fin = !p.niveauChoisi && c >= 1 && c % e.QuestionsParNiveau == 0;
    const int attendu = fin ? niveau % 18 + 1 : niveau;
    Exiger(e.NiveauActuel == attendu, QStringLiteral("niveau %1 au lieu de %2 (question %3, %4 par niveau)")
                                          .arg(e.NiveauActuel)
                                          .arg(attendu)
                                          .arg(c)
                                          .arg(e.QuestionsParNiveau));
    Exiger(repondeur_->intros - avant.intros == (miseEnPlace ? 1 : 0), "l'intro n'a pas la fois attendue");
    if (fin)
        ++finsDeNiveau_;
    if (fin && niveau == 18) {
        // The recording opens, whichever button led to this question.
        ++retoursAuNiveau1_;
        Exiger(app_->Scores() && app_->Scores()->isVisible()
                   && app_->Scores()->BoutonEnregistrer->text() == QStringLiteral("Enregistrer"),
               "la fin du niveau 18 n'a pas ouvert l'enregistrement");
        SuivreScores();
    } else if (p.fermeScores) {
        Exiger(!app_->Scores()->isVisible(), "le dialogue des scores reste ouvert");
    }

    // The level notice: given when the drill is not interrupted and a level has begun.
    const bool aDonner = a.NouveauNiveau == 1 || fin || miseEnPlace;
    const bool avis = p.interrompu == 0 && aDonner;
    const int boites = avis && e.NiveauActuel > 1 ? 1 : 0;
    Exiger(repondeur_->avis.size() - avant.avis == boites,
           QStringLiteral("%1 avis de niveau au lieu de %2").arg(repondeur_->avis.size() - avant.avis).arg(boites));
    if (boites == 1 && repondeur_->avis.size() > avant.avis) {
        const QString texte = QStringLiteral("Vous avez passé le Niveau  %1").arg(e.NiveauActuel - 1);
        Exiger(repondeur_->avis.last() == texte,
               QStringLiteral("avis «%1» au lieu de «%2»").arg(repondeur_->avis.last(), texte));
        Exiger(repondeur_->titresPendant.last() == QStringLiteral("ATTENTION !"),
               "le titre n'est pas ATTENTION ! pendant l'avis");
    }
    Exiger(e.NouveauNiveau == (aDonner && !avis ? 1 : 0), "NouveauNiveau ne suit pas l'avis");

    // The part: never one asked since the marks were last cleared, which is at the
    // level's end and when all 15 have been asked.
    if (fin)
        m_.pieces = 0;
    if (m_.pieces == (1 << 15) - 1) {
        m_.pieces = 0;
        ++tiragesRepris_;
    }
    Exiger(!(m_.pieces >> e.PieceTiree & 1),
           QStringLiteral("la pièce %1 est posée deux fois au niveau %2").arg(e.PieceTiree).arg(e.NiveauActuel));
    m_.pieces |= 1 << e.PieceTiree;
    for (int k = 0; k < 15; ++k)
        Exiger((e.PieceUtilisee[k] != 0) == (m_.pieces >> k & 1), QStringLiteral("PieceUtilisee(%1) faux").arg(k));

    // The whole sheet is the new level's.
    const int vues = numeros_.value(FichierVuesDe(e.NiveauActuel));
    for (int k = 0; k < 15; ++k) {
        const Origine o = OrigineDe(F1().GrilleVues->Image(k / 5, k % 5));
        Exiger(o == Origine{vues, k}, QStringLiteral("la case %1 montre %2").arg(k + 1).arg(Texte(o)));
    }
}

void TestLonguePartie::VerifierSansPreparation(const Avant& avant)
{
    const EtatQuiz& e = Etat();
    const EtatQuiz& a = avant.etat;
    Exiger(e.PieceTiree == a.PieceTiree && e.VueAttendue == a.VueAttendue && e.CaseAttendue == a.CaseAttendue,
           "la question a changé sans nouvelle question");
    Exiger(e.PieceUtilisee == a.PieceUtilisee, "PieceUtilisee a changé sans nouvelle question");
    Exiger(repondeur_->avis.size() == avant.avis, "un avis de niveau sans nouvelle question");
    Exiger(repondeur_->intros == avant.intros, "l'intro sans nouvelle question");
}

void TestLonguePartie::VerifierEcran()
{
    const EtatQuiz& e = Etat();
    // The level shown is the level of the last question; a level clicked in the level
    // choice takes effect with the next one.
    const int affiche = F1().Niveau->text().toInt();
    if (!m_.choixEnAttente)
        Exiger(affiche == e.NiveauActuel, QStringLiteral("le niveau affiché %1 n'est pas NiveauActuel %2")
                                              .arg(F1().Niveau->text())
                                              .arg(e.NiveauActuel));
    if (affiche < 1 || affiche > 18) {
        Exiger(false, QStringLiteral("niveau affiché «%1»").arg(F1().Niveau->text()));
        return;
    }
    const QString titre = F1().Titre->Legende();
    static const QStringList Titres = {"VUE DE FACE", "VUE DE DESSUS", "VUE DE DROITE", "ATTENTION !"};
    Exiger(Titres.contains(titre), QStringLiteral("titre «%1»").arg(titre));
    Exiger(titre == QStringLiteral("VUE DE %1").arg(Directions[(affiche - 1) % 3]),
           QStringLiteral("titre «%1» au niveau %2").arg(titre).arg(affiche));
    const Origine vue = OrigineDe(F1().GrilleVues->Image(0, 0));
    const Origine piece = OrigineDe(F1().Perspective->pixmap());
    Exiger(vue == (Origine{numeros_.value(FichierVuesDe(affiche)), 0}),
           QStringLiteral("la case 1 montre %1 au niveau %2").arg(Texte(vue)).arg(affiche));
    Exiger(
        piece == (Origine{numeros_.value(FichierModelesDe(affiche)), e.PieceTiree}),
        QStringLiteral("la pièce montre %1 au niveau %2, pièce %3").arg(Texte(piece)).arg(affiche).arg(e.PieceTiree));
}

void TestLonguePartie::VerifierScores()
{
    DialogueScores* f3 = app_->Scores();
    if (!f3)
        return;
    Exiger(!f3->MessageEchec(), "un enregistrement a échoué");
    Exiger(QString::fromStdString(Etat().NomSaisi) == f3->NomEleve->text(), "NomSaisi n'est pas le texte de la case");
    Exiger(f3->NomEleve->text() == m_.nom,
           QStringLiteral("la case du nom tient «%1» au lieu de «%2»").arg(f3->NomEleve->text(), m_.nom));
    for (int i = 0; i < 5; ++i)
        Exiger(!f3->ListeNoms[i]->isEnabled() && !f3->ListeNotes[i]->isEnabled(),
               "une ligne de la liste est modifiable");
    Exiger(f3->BoutonAnnuler->isVisible()
               == (f3->isVisible() && f3->BoutonEnregistrer->text() == QStringLiteral("Enregistrer")),
           "«Annuler» ne suit pas le mode du dialogue");
    if (f3->isVisible()) {
        static const QStringList Titres = {"Affichage des scores", "Enregistrement des scores"};
        Exiger(Titres.contains(f3->windowTitle()), QStringLiteral("titre des scores «%1»").arg(f3->windowTitle()));
        Exiger(f3->NomEleve->isVisible() == (f3->windowTitle() == Titres.at(1)), "la case du nom ne suit pas le mode");
    }
}

// The rows show the last five records made, newest first; the file holds every
// record made, byte for byte.
void TestLonguePartie::VerifierLignes(const QString& ou)
{
    DialogueScores* f3 = app_->Scores();
    for (int i = 0; i < 5; ++i) {
        const int r = static_cast<int>(m_.records.size()) - 1 - i;
        const QStringList attendu = r >= 0 ? m_.records.at(r) : QStringList{QString(), QString()};
        const QStringList montre = {f3->ListeNoms[i]->text(), f3->ListeNotes[i]->text()};
        Exiger(montre == attendu, QStringLiteral("%1: ligne %2 montre «%3» au lieu de «%4»")
                                      .arg(ou)
                                      .arg(i + 1)
                                      .arg(montre.join("|"), attendu.join("|")));
    }
    QFile fichier(FichierDuJour);
    const QByteArray contenu = fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    Exiger(contenu == m_.lignes.join(),
           QStringLiteral("%1: le fichier des scores n'est pas les %2 lignes écrites").arg(ou).arg(m_.lignes.size()));
}

void TestLonguePartie::VerifierToujours()
{
    const EtatQuiz& e = Etat();
    Exiger(e.NoteSur20 >= 0.0 && e.NoteSur20 <= 20.0, QStringLiteral("NoteSur20 %1").arg(e.NoteSur20));
    Exiger(e.NoteSur20 == m_.note,
           QStringLiteral("NoteSur20 %1 a changé hors d'un clic noté (%2)").arg(e.NoteSur20).arg(m_.note));
    Exiger(e.Points == m_.points, QStringLiteral("Points %1 au lieu de %2").arg(e.Points).arg(m_.points));
    Exiger(e.NiveauActuel >= 1 && e.NiveauActuel <= 18, QStringLiteral("NiveauActuel %1").arg(e.NiveauActuel));
    Exiger(e.CompteQuestions >= 0, QStringLiteral("CompteQuestions %1").arg(e.CompteQuestions));
    Exiger(e.QuestionsParNiveau >= 1 && e.QuestionsParNiveau <= 15,
           QStringLiteral("QuestionsParNiveau %1").arg(e.QuestionsParNiveau));
    Exiger(e.CaseAttendue == e.VueAttendue + 1,
           QStringLiteral("CaseAttendue %1, VueAttendue %2").arg(e.CaseAttendue).arg(e.VueAttendue));
    Exiger(e.PieceTiree >= 0 && e.PieceTiree < 15, QStringLiteral("PieceTiree %1").arg(e.PieceTiree));
    Exiger(F1().CodeArret() == 0, "le drill s'est arrêté sur une image");
    Exiger(quitter_ == 0, "«&Quitter» a été pressé");
    Exiger(repondeur_->inattendues.isEmpty(), "fenêtre modale inattendue: " + repondeur_->inattendues.join(", "));
    // With the main window hidden the score list is on screen, and leads back to it.
    if (!F1().isVisible())
        Exiger(app_->Scores() && app_->Scores()->isVisible()
                   && app_->Scores()->BoutonEnregistrer->text() == QStringLiteral("OK")
                   && app_->Scores()->windowTitle() == QStringLiteral("Affichage des scores"),
               "la fenêtre principale est cachée sans la liste des scores pour y revenir");
    VerifierEcran();
    VerifierScores();
    VerifierRetrouver();
}

// ---- the run ------------------------------------------------------------------

void TestLonguePartie::partieLongue()
{
    const quint64 graine = LireNombre("ORTHON_GRAINE", GraineParDefaut);
    const int nombre = static_cast<int>(LireNombre("ORTHON_ACTIONS", ActionsParDefaut));
    qInfo().noquote()
        << QStringLiteral("graine %1 (ORTHON_GRAINE=%1 pour rejouer), %2 actions").arg(graine).arg(nombre);
    hasard_.seed(graine);
    repondeur_ = std::make_unique<Repondeur>(graine);
    app_ = std::make_unique<Application>();
    repondeur_->Suivre(app_.get());
    QCOMPARE(app_->Demarrer(), 0);
    QCOMPARE(repondeur_->intros, 1);
    QCOMPARE(Etat().CompteQuestions, 1);
    QCOMPARE(Etat().NiveauActuel, 1);
    m_.pieces = 1 << Etat().PieceTiree;
    VerifierToujours();
    QVERIFY2(echecs_.isEmpty(), qPrintable(echecs_.join("; ")));

    QStringList derniers; // the last actions, told on a failure
    QElapsedTimer chrono;
    chrono.start();
    for (int i = 1; i <= nombre; ++i) {
        const Action action = Choisir();
        QVERIFY2(action != NombreActions, "aucune fenêtre du drill ne prend plus d'action");
        const Avant avant{Etat(), app_->Options() && app_->Options()->isVisible(),
                          static_cast<int>(repondeur_->avis.size()), repondeur_->intros};
        Preparation preparation;
        const QString detail = Faire(action, avant, preparation);
        ++faites_[action];
        SuivreScores();
        derniers << QStringLiteral("#%1 %2%3").arg(i).arg(Genres[action].nom, detail);
        if (derniers.size() > 12)
            derniers.removeFirst();

        const bool preparee = Etat().Tirage != avant.etat.Tirage;
        Exiger(preparee == preparation.attendue,
               preparee ? QStringLiteral("une question a été préparée") : QStringLiteral("aucune question préparée"));
        if (preparee && preparation.attendue)
            VerifierPreparation(avant, preparation);
        else if (!preparee)
            VerifierSansPreparation(avant);
        VerifierToujours();
        if (!echecs_.isEmpty())
            QFAIL(qPrintable(QStringLiteral("graine %1, action #%2: %3\nDernières actions:\n  %4")
                                 .arg(graine)
                                 .arg(i)
                                 .arg(echecs_.join("; "), derniers.join("\n  "))));
        // Let the windows paint now and then, as they would between a pupil's actions.
        if (i % 50 == 0)
            QCoreApplication::processEvents();
    }
    const double secondes = chrono.elapsed() / 1000.0;

    QStringList compte;
    for (int a = 0; a < NombreActions; ++a)
        compte << QStringLiteral("%1: %2").arg(Genres[a].nom).arg(faites_[a]);
    qInfo().noquote() << QStringLiteral("%1 actions en %2 s, %3 actions/s")
                             .arg(nombre)
                             .arg(secondes, 0, 'f', 1)
                             .arg(nombre / std::max(secondes, 1e-3), 0, 'f', 0);
    qInfo().noquote() << QStringLiteral("%1 questions, %2 fins de niveau, %3 retours au niveau 1, %4 avis, "
                                        "%5 tirages repris, %6 clics notés, %7 clics hors case, %8 touches refusées, "
                                        "%9 enregistrements, %10 intro(s)")
                             .arg(questions_)
                             .arg(finsDeNiveau_)
                             .arg(retoursAuNiveau1_)
                             .arg(repondeur_->avis.size())
                             .arg(tiragesRepris_)
                             .arg(clicsNotes_)
                             .arg(clicsHorsCase_)
                             .arg(refus_)
                             .arg(m_.lignes.size())
                             .arg(repondeur_->intros);
    qInfo().noquote() << QStringLiteral("%1 clics après BIEN non notés, %2 solutions montrées à nouveau sans frais")
                             .arg(clicsApresBien_)
                             .arg(solutionsGratuites_);
    qInfo().noquote() << QStringLiteral("retrouver: %1 questions, %2 fins du niveau 6, %3 notes enregistrées, "
                                        "%4 noms vides refusés, %5 avis")
                             .arg(questionsRetrouver_)
                             .arg(finsRetrouver_)
                             .arg(r_.notes)
                             .arg(nomsVidesRefuses_)
                             .arg(repondeur_->avisRetrouver.size());
    qInfo().noquote() << compte.join(", ");
    if (nombre >= ActionsParDefaut) {
        // Every kind of action was taken, and the paths that matter were reached.
        for (int a = 0; a < NombreActions; ++a)
            QVERIFY2(faites_[a] > 0, Genres[a].nom);
        QVERIFY(retoursAuNiveau1_ > 0);
        QVERIFY(finsRetrouver_ > 0);
        QVERIFY(r_.notes > 0);
        QVERIFY(nomsVidesRefuses_ > 0);
        QVERIFY(m_.lignes.size() > 0);
        QVERIFY(clicsHorsCase_ > 0);
        QVERIFY(clicsApresBien_ > 0);
        QVERIFY(solutionsGratuites_ > 0);
    }

    // The whole day's file reads back: every line a record, the last five as made.
    const ScoresLus lus = LireScoresDepuis(FichierDuJour);
    QCOMPARE(lus.NombreLus, static_cast<qint64>(m_.lignes.size()));
    QCOMPARE(lus.LignesIgnorees, qint64(0));
    const QList<ScoresLus::Ligne> selection = lus.Selection();
    for (int i = 0; i < selection.size(); ++i)
        QCOMPARE((QStringList{selection.at(i).nom, selection.at(i).note}), m_.records.at(m_.records.size() - 1 - i));

    // "&Quitter", once, at the end: it asks nothing, writes nothing and changes nothing.
    if (!app_->Scores() || !app_->Scores()->isVisible())
        F1().MenuEnregistrerScores->trigger();
    SuivreScores();
    const EtatQuiz etat = Etat();
    const long long points = etat.Points;
    QTest::mouseClick(app_->Scores()->BoutonQuitter, Qt::LeftButton);
    QCOMPARE(quitter_, 1);
    QCOMPARE(Etat().Points, points);
    QCOMPARE(Etat().CompteQuestions, etat.CompteQuestions);
    QFile fichier(FichierDuJour);
    QVERIFY(!fichier.exists() || fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.exists() ? fichier.readAll() : QByteArray(), m_.lignes.join());
}

QTEST_MAIN(TestLonguePartie)
#include "tst_longue_partie.moc"
