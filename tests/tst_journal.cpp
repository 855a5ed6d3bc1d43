// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The answer journal: the lines it writes for an answer and for a name, a run's answers
// written as they happen (through the engine, and through the real windows), the name
// tied at recording, two writers on one journal, the hostile working folders of the
// score file, what the running drill tells of a failure, and the switch that turns the
// journal off. A class folder: the journal's folder and files the class's whatever the
// umask, and another account's told with its owner.
#include "Application.h"
#include "Attente.h"
#include "AutreCompte.h"
#include "BancScores.h"
#include "Bouton3D.h"
#include "DialogueScores.h"
#include "DisqueMemoire.h"
#include "DossierLectureSeule.h"
#include "FenetreChoisirVue.h"
#include "FichierScores.h"
#include "GrilleImages.h"
#include "Journal.h"
#include "Moteur.h"
#include "OutilsApplication.h"
#include "TablesNiveaux.h"
#include "TexteNote.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimeZone>
#include <QtTest>

#include <cstdlib>
#include <deque>
#include <memory>
#include <set>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDate Jour(2026, 12, 24);
const QString FichierDuJour = QStringLiteral("journal/2026-12-24.csv");
// Written out here rather than taken from the code: a changed header breaks the readers.
const QByteArray EnTete = "heure;machine;compte;partie;cahier;exercice;niveau;serie;piece;vue;attendue;reponse;"
                          "resultat;essai;duree_ms;nom;note\n";

QDateTime Moment(int decalageSecondes = 3600) { return QDateTime(Jour, QTime(9, 15, 3), QTimeZone(decalageSecondes)); }

ContexteJournal Contexte()
{
    ContexteJournal c;
    c.machine = QStringLiteral("poste-12");
    c.compte = QStringLiteral("eleve");
    c.partie = QStringLiteral("0123456789abcdef");
    c.cahier = 17;
    return c;
}

// The records of a journal's file, each split into its fields as a reader of the format
// splits them (double quotes around a field, a doubled one inside, a line end inside
// quotes kept); the last record must end with its LF.
QList<QStringList> Enregistrements(const QByteArray& contenu)
{
    QList<QStringList> lignes;
    QStringList champs;
    QByteArray champ;
    bool cite = false;
    for (qsizetype i = 0; i < contenu.size(); ++i) {
        const char c = contenu.at(i);
        if (cite) {
            if (c != '"')
                champ += c;
            else if (i + 1 < contenu.size() && contenu.at(i + 1) == '"')
                champ += contenu.at(++i);
            else
                cite = false;
        } else if (c == '"' && champ.isEmpty()) {
            cite = true;
        } else if (c == ';' || c == '\n') {
            champs << QString::fromUtf8(champ);
            champ.clear();
            if (c == '\n') {
                lignes << champs;
                champs.clear();
            }
        } else {
            champ += c;
        }
    }
    if (!champs.isEmpty() || !champ.isEmpty())
        lignes << (champs << QString::fromUtf8(champ) << QStringLiteral("<ligne sans fin>"));
    return lignes;
}

// The answer and name lines of today's journal, after its header, checked: the header
// first, 17 fields on every line.
QList<QStringList> Lignes(const QString& chemin = FichierDuJour)
{
    const QByteArray contenu = Outils::Contenu(chemin);
    if (contenu.isEmpty())
        return {};
    if (!contenu.startsWith(EnTete)) {
        qWarning("the journal does not open with its header: %s", contenu.left(200).constData());
        return {{QStringLiteral("<en-tête manquant>")}};
    }
    QList<QStringList> lignes = Enregistrements(contenu.mid(EnTete.size()));
    for (const QStringList& l : lignes) {
        if (l.size() != 17)
            qWarning("a line of %lld fields: %s", static_cast<long long>(l.size()), qPrintable(l.join('|')));
    }
    return lignes;
}

// Fields 7 to 15 of an answer line: what the answer was about and what became of it.
QString Verdict(const QStringList& ligne) { return ligne.mid(6, 9).join(';'); }

// Each line after the header as the format's reader reads it, its bytes handed over in
// pieces of `morceau`: an answer as "day|machine|compte|partie|cahier|exercice|resultat|
// niveau|serie|piece|vue|attendue|reponse|essai|duree", the view as its word and the
// cells 0 where none; a name as "day|machine|compte|partie|cahier|exercice|note|nom|
// note"; "-" for a line it skips; "<sans en-tête>" when the first line is not the header.
QStringList Relues(const QByteArray& contenu, qsizetype morceau = 1 << 16)
{
    QStringList relues;
    LecteurJournal lecteur([&relues](const std::optional<LigneJournalLue>& l) {
        if (!l) {
            relues << QStringLiteral("-");
            return true;
        }
        QStringList champs{l->jour.toString(Qt::ISODate),
                           l->machine,
                           l->compte,
                           QString::fromUtf8(l->partie),
                           QString::number(l->cahier),
                           l->exercice,
                           QString::fromLatin1(MotVerdict(l->verdict))};
        if (l->verdict == VerdictJournal::Note)
            champs << l->nom << l->note;
        else
            champs << QString::number(l->niveau) << QString::number(l->serie) << QString::number(l->piece)
                   << (l->vue < Orthon::NombreDirections ? Orthon::Directions[size_t(l->vue)].mot : "")
                   << QString::number(l->attendue) << QString::number(l->reponse) << QString::number(l->essai)
                   << QString::number(l->dureeMs);
        relues << champs.join('|');
        return true;
    });
    for (qsizetype debut = 0; debut < contenu.size(); debut += morceau)
        lecteur.Ajouter(contenu.constData() + debut, std::min(morceau, contenu.size() - debut));
    lecteur.Terminer();
    if (!lecteur.AvecEnTete())
        relues << QStringLiteral("<sans en-tête>");
    return relues;
}

// What the reader must give (as Relues) for a line split by the test's own reader.
QString CommeLue(const QStringList& c)
{
    if (c.value(12) == QLatin1String("note"))
        return QStringList{c[0].left(10), c[1], c[2], c[3], c[4], c[5], c[12], c[15], c[16]}.join('|');
    auto caseOuZero = [](const QString& champ) { return champ.isEmpty() ? QStringLiteral("0") : champ; };
    return QStringList{
        c[0].left(10),     c[1],  c[2], c[3], c[4], c[5], c[12], c[6], c[7], c[8], c[9], caseOuZero(c[10]),
        caseOuZero(c[11]), c[13], c[14]}
        .join('|');
}

// An engine's screen that shows nothing and keeps the verdicts; its intro and its
// notices take time on the clock, as a pupil reading them does.
class EcranMuet : public Ecran {
public:
    explicit EcranMuet(long long& horloge) : horloge_(horloge) {}
    QStringList bilans;

    void AfficherTitre(const std::string&) override {}
    void AfficherBilan(const std::string& t) override
    {
        if (t != "  ?  ")
            bilans << QString::fromStdString(t);
    }
    void AfficherPiece(const std::string&) override {}
    void AfficherNiveau(const std::string&) override {}
    void AfficherNote(double) override {}
    void MontrerContinuer(bool) override {}
    void MontrerSolButton(bool) override {}
    void CacherSolutions() override {}
    void MontrerSolution(int) override {}
    void ActiverAffScores(bool) override {}
    bool ChargerImages(const std::string&, const std::string&) override { return true; }
    void AfficherImagePiece(int) override {}
    void PlacerCase(int, int, int) override {}
    void RafraichirFenetre() override {}
    void AvisNiveau(const std::string&) override { horloge_ += 3000; }
    void Bip() override {}
    void MontrerFenetre() override {}
    void MontrerIntro() override { horloge_ += 5000; }
    void PreparerEnregistrement() override {}

private:
    long long& horloge_;
};

// Draws the parts given, in turn (each as the draw value that makes TirerQuestion take
// it), then part 0.
class PiecesDonnees : public SourceAleatoire {
public:
    std::deque<int> pieces;
    void Semer() override {}
    double Suivant() override
    {
        const int p = pieces.empty() ? 0 : pieces.front();
        if (!pieces.empty())
            pieces.pop_front();
        return (p + 0.5) / 15.0;
    }
};

// Passes every answer on to the journal, and checks that its line is in the file as soon
// as the call returns: the journal keeps nothing back.
class Temoin : public RecepteurReponses {
public:
    explicit Temoin(RecepteurReponses& journal) : journal_(journal) {}
    int lignes = 0;
    void Repondre(const Reponse& reponse) override
    {
        journal_.Repondre(reponse);
        ++lignes;
        const QList<QStringList> ecrites = Lignes();
        QCOMPARE(ecrites.size(), lignes);
        QCOMPARE(ecrites.last().at(14), QString::number(reponse.dureeMs));
    }
    ResultatEnregistrement Enregistrer(const NoteEnregistree& note) override
    {
        const ResultatEnregistrement resultat = journal_.Enregistrer(note);
        ++lignes;
        [&] { QCOMPARE(Lignes().size(), lignes); }();
        return resultat;
    }

private:
    RecepteurReponses& journal_;
};

// The drill's engine on a silent screen, a clock moved by hand, and a journal that must
// not fail (or that counts its failures, with `avertis`).
struct BancMoteur {
    long long maintenant = 0;
    EtatQuiz etat;
    EcranMuet ecran{maintenant};
    PiecesDonnees alea;
    Moteur moteur{etat, ecran, alea};
    QStringList avertis;
    Journal journal{Contexte(), [] { return Moment(); }, [this](const QString& raison) { avertis << raison; }};

    explicit BancMoteur(RecepteurReponses* recepteur = nullptr)
    {
        moteur.DefinirHorloge([this] { return maintenant; });
        moteur.DefinirRecepteur(recepteur ? recepteur : &journal);
    }
    void Cliquer(int case1a15) { moteur.CliquerCase((case1a15 - 1) / 5, (case1a15 - 1) % 5); }
    // A level taken in the level dialog, as its "OK" does.
    void ChoisirNiveau(int niveau)
    {
        etat.Interrompu = 1;
        moteur.AbandonnerQuestion();
        etat.NiveauActuel = niveau;
        etat.NiveauChoisi = 1;
        moteur.PreparerQuestion();
    }
    // Runs the actions, separated by blanks: "+N" N ms go by, "cK" a click on cell K,
    // "s" the solution, "d" a double click, "nK" level K chosen, "aK" level K clicked in
    // the level dialog then "Annuler", "i" a menu dialog interrupts, "r" it is left.
    void Jouer(const QString& actions)
    {
        for (const QString& a : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int n = a.mid(1).toInt();
            switch (a.at(0).toLatin1()) {
            case '+':
                maintenant += n;
                break;
            case 'c':
                Cliquer(n);
                break;
            case 's':
                moteur.DemanderSolution();
                break;
            case 'd':
                moteur.DoubleCliquerCase();
                break;
            case 'n':
                ChoisirNiveau(n);
                break;
            case 'a':
                etat.Interrompu = 1;
                moteur.AbandonnerQuestion();
                etat.NiveauActuel = n;
                moteur.RendreQuestion();
                break;
            case 'i':
                etat.Interrompu = 1;
                break;
            case 'r':
                etat.Interrompu = 0;
                break;
            default:
                QFAIL(qPrintable("unknown action " + a));
            }
        }
    }
};

// A click on cell k (1..15) of the main window's sheet.
void CliquerCase(FenetreChoisirVue& f, int k)
{
    QTest::mouseClick(f.GrilleVues->viewport(), Qt::LeftButton, {},
                      f.GrilleVues->RectCellule((k - 1) / 5, (k - 1) % 5).center());
}

// A name typed key by key into the name box, through its filter.
void Taper(QLineEdit* boite, const QString& texte)
{
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, boite, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(boite->text(), texte);
}

// The account's user name as the system gives it (empty for an account it does not name).
QString CompteDuSysteme()
{
    const passwd* p = ::getpwuid(::geteuid());
    return p ? QString::fromLocal8Bit(p->pw_name) : QString();
}

// A variable of the environment set (or, with a null value, removed) for the life of
// the guard.
class Variable {
public:
    Variable(const char* nom, const QByteArray& valeur)
        : nom_(nom), avant_(qgetenv(nom)), existait_(qEnvironmentVariableIsSet(nom))
    {
        valeur.isNull() ? qunsetenv(nom) : qputenv(nom, valeur);
    }
    ~Variable() { existait_ ? qputenv(nom_, avant_) : qunsetenv(nom_); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* nom_;
    QByteArray avant_;
    bool existait_;
};

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

    std::unique_ptr<Outils::DossierDeTravail> dossier_;

private slots:
    void init();
    void cleanup();

    void ligneReponse_data();
    void ligneReponse();
    void ligneNom_data();
    void ligneNom();
    void relecture_data();
    void relecture();
    void enTeteRelu_data();
    void enTeteRelu();
    void partieDuMoteur_data();
    void partieDuMoteur();
    void fenetresReelles();
    void nomSeulementSiEnregistre();
    void contexteDuSysteme_data();
    void contexteDuSysteme();
    void interrupteur_data();
    void interrupteur();
    void deuxEcrivains();
    void dossierHostile_data();
    void dossierHostile();
    void messageUneFois();
    void dossierDeClasse_data();
    void dossierDeClasse();
    void journalDunAutreCompte_data();
    void journalDunAutreCompte();
};

void TestJournal::init()
{
    dossier_ = Outils::DossierAvecPlanches();
    QVERIFY(dossier_);
    QLocale::setDefault(QLocale(QLocale::French));
}

void TestJournal::cleanup()
{
    QLocale::setDefault(QLocale::c());
    dossier_.reset();
}

void TestJournal::ligneReponse_data()
{
    QTest::addColumn<int>("exercice");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("serie");
    QTest::addColumn<int>("piece");
    QTest::addColumn<QString>("vue");
    QTest::addColumn<int>("attendue");
    QTest::addColumn<int>("donnee");
    QTest::addColumn<int>("resultat");
    QTest::addColumn<int>("essai");
    QTest::addColumn<qint64>("duree");
    QTest::addColumn<int>("decalage");
    QTest::addColumn<QByteArray>("ligne");
    const int choisir = int(Exercice::ChoisirLaVue), retrouver = int(Exercice::RetrouverLaPiece),
              dessiner = int(Exercice::DessinerLaVue), construire = int(Exercice::ConstruireLaPiece);
    const int bien = int(Resultat::Bien), faux = int(Resultat::Faux), solution = int(Resultat::Solution);
    const QByteArray debut = "2026-12-24T09:15:03+01:00;poste-12;eleve;0123456789abcdef;17;";
    QTest::newRow("bien") << choisir << 4 << 2 << 6 << "face" << 7 << 7 << bien << 1 << 1234LL << 3600
                          << debut + "choisir-la-vue;4;2;7;face;7;7;bien;1;1234;;\n";
    QTest::newRow("faux, deuxième essai") << choisir << 18 << 6 << 14 << "droite" << 15 << 3 << faux << 2 << 0LL << 3600
                                          << debut + "choisir-la-vue;18;6;15;droite;15;3;faux;2;0;;\n";
    QTest::newRow("solution : pas de case donnée")
        << choisir << 2 << 1 << 0 << "dessus" << 3 << 0 << solution << 3 << 98765LL << 3600
        << debut + "choisir-la-vue;2;1;1;dessus;3;;solution;3;98765;;\n";
    QTest::newRow("retrouver la pièce, sans vue") << retrouver << 6 << 6 << 9 << "" << 12 << 4 << faux << 1 << 7LL
                                                  << 3600 << debut + "retrouver-la-piece;6;6;10;;12;4;faux;1;7;;\n";
    QTest::newRow("dessin, sans case") << dessiner << 9 << 3 << 2 << "droite" << 0 << 0 << bien << 1 << 60000LL << 3600
                                       << debut + "dessiner-la-vue;9;3;3;droite;;;bien;1;60000;;\n";
    QTest::newRow("construire la pièce, sans vue ni case")
        << construire << 2 << 2 << 6 << "" << 0 << 0 << faux << 2 << 41000LL << 3600
        << debut + "construire-la-piece;2;2;7;;;;faux;2;41000;;\n";
    QTest::newRow("heure d'été") << choisir << 1 << 1 << 0 << "face" << 1 << 1 << bien << 1 << 5LL << 7200
                                 << QByteArray("2026-12-24T09:15:03+02:00;poste-12;eleve;0123456789abcdef;17;"
                                               "choisir-la-vue;1;1;1;face;1;1;bien;1;5;;\n");
    QTest::newRow("à l'ouest, heure ronde")
        << choisir << 1 << 1 << 0 << "face" << 1 << 1 << bien << 1 << 5LL << -5 * 3600 - 1800
        << QByteArray("2026-12-24T09:15:03-05:30;poste-12;eleve;0123456789abcdef;17;"
                      "choisir-la-vue;1;1;1;face;1;1;bien;1;5;;\n");
    QTest::newRow("temps universel") << choisir << 1 << 1 << 0 << "face" << 1 << 1 << bien << 1 << 5LL << 0
                                     << QByteArray("2026-12-24T09:15:03+00:00;poste-12;eleve;0123456789abcdef;17;"
                                                   "choisir-la-vue;1;1;1;face;1;1;bien;1;5;;\n");
}

// One answer, one line, field by field.
void TestJournal::ligneReponse()
{
    QFETCH(int, exercice);
    QFETCH(int, niveau);
    QFETCH(int, serie);
    QFETCH(int, piece);
    QFETCH(QString, vue);
    QFETCH(int, attendue);
    QFETCH(int, donnee);
    QFETCH(int, resultat);
    QFETCH(int, essai);
    QFETCH(qint64, duree);
    QFETCH(int, decalage);
    QFETCH(QByteArray, ligne);
    Reponse r;
    r.exercice = Exercice(exercice);
    r.niveau = niveau;
    r.serie = serie;
    r.piece = piece;
    r.vue = vue.toStdString();
    r.attendue = attendue;
    r.donnee = donnee;
    r.resultat = Resultat(resultat);
    r.essai = essai;
    r.dureeMs = duree;
    Journal journal(
        Contexte(), [decalage] { return Moment(decalage); }, [](const QString& raison) { QFAIL(qPrintable(raison)); });
    journal.Repondre(r);
    QCOMPARE(Outils::Contenu(FichierDuJour), EnTete + ligne);
    QCOMPARE(Lignes().size(), 1);
    QCOMPARE(Lignes().first().size(), 17);
    // The format's reader reads back what its writer wrote, field by field.
    QCOMPARE(Relues(Outils::Contenu(FichierDuJour)), QStringList{CommeLue(Lignes().first())});
}

void TestJournal::ligneNom_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<double>("note");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QByteArray>("ligne");
    const QByteArray debut
        = "2026-12-24T09:15:03+01:00;poste-12;eleve;0123456789abcdef;17;choisir-la-vue;;;;;;;note;;;";
    QTest::newRow("nom simple") << "Zoé Martin" << 12.5 << "poste-12" << debut + "Zoé Martin;12.50\n";
    QTest::newRow("note arrondie comme dans les scores") << "Léo" << 12.345 << "poste-12" << debut + "Léo;12.35\n";
    QTest::newRow("vingt sur vingt") << "Léo" << 20.0 << "poste-12" << debut + "Léo;20.00\n";
    QTest::newRow("zéro") << "Léo" << 0.0 << "poste-12" << debut + "Léo;0.00\n";
    QTest::newRow("point-virgule") << "Martin; Zoé" << 8.0 << "poste-12" << debut + "\"Martin; Zoé\";8.00\n";
    QTest::newRow("guillemets") << "Jean \"Jo\" Dupont" << 8.0 << "poste-12"
                                << debut + "\"Jean \"\"Jo\"\" Dupont\";8.00\n";
    QTest::newRow("retour à la ligne") << "Zoé\nMartin" << 8.0 << "poste-12" << debut + "\"Zoé\nMartin\";8.00\n";
    QTest::newRow("retour chariot") << "Zoé\rMartin" << 8.0 << "poste-12" << debut + "\"Zoé\rMartin\";8.00\n";
    QTest::newRow("nom vide") << "" << 8.0 << "poste-12" << debut + ";8.00\n";
    QTest::newRow("machine au nom piégé")
        << "Léo" << 8.0 << "salle;\"B\""
        << QByteArray("2026-12-24T09:15:03+01:00;\"salle;\"\"B\"\"\";eleve;0123456789abcdef;17;choisir-la-vue;;;;;;;"
                      "note;;;Léo;8.00\n");
}

// A name line: the run tied to the name as typed, quoted where it must be, read back the
// same by a reader of the format.
void TestJournal::ligneNom()
{
    QFETCH(QString, nom);
    QFETCH(double, note);
    QFETCH(QString, machine);
    QFETCH(QByteArray, ligne);
    ContexteJournal contexte = Contexte();
    contexte.machine = machine;
    Journal journal(
        contexte, [] { return Moment(); }, [](const QString& raison) { QFAIL(qPrintable(raison)); });
    NoteEnregistree n;
    n.nom = nom.toStdString();
    n.noteSur20 = note;
    journal.Enregistrer(n);
    QCOMPARE(Outils::Contenu(FichierDuJour), EnTete + ligne);
    const QList<QStringList> lignes = Lignes();
    QCOMPARE(lignes.size(), 1);
    QCOMPARE(lignes.first().size(), 17);
    QCOMPARE(lignes.first().at(1), machine);
    QCOMPARE(lignes.first().at(12), QStringLiteral("note"));
    QCOMPARE(lignes.first().at(15), nom);
}

// The format's reader on journals that other programs may have touched: each row a
// journal's body after its header, and its lines as the reader gives them (Relues),
// whatever the pieces the bytes come in.
void TestJournal::relecture_data()
{
    QTest::addColumn<QByteArray>("corps");
    QTest::addColumn<QStringList>("relues");
    const QByteArray debut = "2026-12-24T09:15:03+01:00;poste-12;eleve;0123456789abcdef;17;";
    const QByteArray reponse = debut + "choisir-la-vue;4;2;7;face;7;7;bien;1;1234;;";
    const QString lue = "2026-12-24|poste-12|eleve|0123456789abcdef|17|choisir-la-vue|bien|4|2|7|face|7|7|1|1234";
    const QString nommee = "2026-12-24|poste-12|eleve|0123456789abcdef|17|choisir-la-vue|note|%1|8.00";
    const QString remplacement = QString(QChar::ReplacementCharacter);
    auto nom = [](const std::string& texte) {
        return LigneJournal(Contexte(), Moment(), NoteEnregistree{Exercice::ChoisirLaVue, texte, 8.0});
    };
    auto changee = [&reponse](const char* avant, const char* apres) {
        return QByteArray(reponse).replace(avant, apres) + "\n";
    };
    QTest::newRow("réponse") << reponse + "\n" << QStringList{lue};
    QTest::newRow("réponse sans case ni vue")
        << debut + "dessiner-la-vue;9;3;3;;;;solution;2;60000;;\n"
        << QStringList{"2026-12-24|poste-12|eleve|0123456789abcdef|17|dessiner-la-vue|solution|9|3|3||0|0|2|60000"};
    QTest::newRow("nom de l'écrivain, point-virgule et guillemets")
        << nom("Martin; \"Zoé\"") << QStringList{nommee.arg("Martin; \"Zoé\"")};
    QTest::newRow("fins de ligne CR LF") << reponse + "\r\n" + nom("Léo").replace("\n", "\r\n")
                                         << QStringList{lue, nommee.arg("Léo")};
    QTest::newRow("dernière ligne sans sa fin") << reponse << QStringList{lue};
    QTest::newRow("guillemet jamais fermé : sa ligne seule") << "\"perdu;" + reponse + "\n" + reponse + "\n"
                                                             << QStringList{"-", lue};
    QTest::newRow("retour à la ligne entre guillemets : deux lignes perdues") << nom("Zoé\nMartin") + reponse + "\n"
                                                                              << QStringList{"-", "-", lue};
    QTest::newRow("retour chariot entre guillemets")
        << nom("Zoé\rMartin") << QStringList{nommee.arg("Zoé" + remplacement + "Martin")};
    QTest::newRow("caractères de contrôle") << nom(std::string("Zo\0\x1B\x7F\xC2\x85z", 8))
                                            << QStringList{nommee.arg("Zo" + remplacement.repeated(4) + "z")};
    QTest::newRow("plus de 4 Kio") << QByteArray(5000, 'x') + "\n"
                                          + changee("poste-12", QByteArray(4100, 'p').constData()) + reponse + "\n"
                                   << QStringList{"-", "-", lue};
    // 4096 bytes a line at most, its LF included.
    const QByteArray machine = "poste-12" + QByteArray(4095 - reponse.size(), 'p');
    QTest::newRow("4 Kio tout juste, et un octet de plus")
        << changee("poste-12", machine.constData()) + changee("poste-12", (machine + "p").constData())
        << QStringList{QString(lue).replace("poste-12", machine), "-"};
    QTest::newRow("hors du format") << changee(";;", ";") + reponse + ";\n" + changee(";2;7;", ";7;7;")
                                           + changee("face", "gauche") + changee("bien", "bon")
                                           + changee(";1;1234", ";0;1234") + changee("1234", "-5")
                                           + changee("0123456789abcdef", "") + changee("2026-12-24", "2026-13-24")
                                           + changee(";4;", ";19;") + changee(";17;", ";x;")
                                    << QStringList{"-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("exercice inconnu, gardé tel quel")
        << changee("choisir-la-vue", "plus-tard") << QStringList{QString(lue).replace("choisir-la-vue", "plus-tard")};
    QTest::newRow("cases qui n'en sont pas : 0")
        << changee(";7;7;bien", ";x;16;bien") << QStringList{QString(lue).replace("|7|7|1|", "|0|0|1|")};
    QTest::newRow("vide") << QByteArray() << QStringList{};
}

void TestJournal::relecture()
{
    QFETCH(QByteArray, corps);
    QFETCH(QStringList, relues);
    QCOMPARE(Relues(EnTete + corps), relues);
    QCOMPARE(Relues(EnTete + corps, 1), relues);
    QCOMPARE(Relues(EnTete + corps, 7), relues);
}

// A journal is read only under its header: as the drill writes it, or saved again by a
// spreadsheet as "CSV UTF-8" (a BOM, CR LF); with any other first line, not a line of it.
void TestJournal::enTeteRelu_data()
{
    QTest::addColumn<QByteArray>("enTete");
    QTest::addColumn<bool>("lu");
    QTest::newRow("celui du journal") << EnTete << true;
    QTest::newRow("avec BOM") << "\xEF\xBB\xBF" + EnTete << true;
    QTest::newRow("CR LF") << QByteArray(EnTete).replace("\n", "\r\n") << true;
    QTest::newRow("BOM ailleurs") << "heure;\xEF\xBB\xBF" + EnTete.mid(6) << false;
    QTest::newRow("un champ de moins") << QByteArray(EnTete).replace(";note", "") << false;
    QTest::newRow("un nom changé") << QByteArray(EnTete).replace("duree_ms", "duree") << false;
    QTest::newRow("autre ordre") << QByteArray(EnTete).replace("nom;note", "note;nom") << false;
    QTest::newRow("une ligne de réponse") << QByteArray("2026-12-24T09:15:03+01:00;poste-12;eleve;0123456789abcdef;17;"
                                                        "choisir-la-vue;4;2;7;face;7;7;bien;1;1234;;\n")
                                          << false;
    QTest::newRow("vide") << QByteArray() << false;
}

void TestJournal::enTeteRelu()
{
    QFETCH(QByteArray, enTete);
    QFETCH(bool, lu);
    const QByteArray reponse = "2026-12-24T09:15:03+01:00;poste-12;eleve;0123456789abcdef;17;choisir-la-vue;4;2;7;"
                               "face;7;7;bien;1;1234;;\n";
    const QString lue = "2026-12-24|poste-12|eleve|0123456789abcdef|17|choisir-la-vue|bien|4|2|7|face|7|7|1|1234";
    const QStringList relues = lu ? QStringList{lue, lue} : QStringList{"<sans en-tête>"};
    QCOMPARE(Relues(enTete + reponse + reponse), relues);
}

void TestJournal::partieDuMoteur_data()
{
    QTest::addColumn<QList<int>>("pieces");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QStringList>("verdicts"); // niveau;serie;piece;vue;attendue;reponse;resultat;essai;duree_ms
    QTest::newRow("bien du premier coup, le temps compté après l'intro")
        << QList<int>{0} << "+1500 c1" << QStringList{"1;1;1;face;1;1;bien;1;1500"};
    QTest::newRow("faux puis bien") << QList<int>{6} << "+800 c2 +700 c7"
                                    << QStringList{"1;1;7;face;7;2;faux;1;800", "1;1;7;face;7;7;bien;2;1500"};
    QTest::newRow("faux puis la solution") << QList<int>{5} << "+300 c1 +200 s"
                                           << QStringList{"1;1;6;face;6;1;faux;1;300", "1;1;6;face;6;;solution;2;500"};
    QTest::newRow("la solution deux fois : une ligne")
        << QList<int>{0} << "+10 c2 +10 s +10 s"
        << QStringList{"1;1;1;face;1;2;faux;1;10", "1;1;1;face;1;;solution;2;20"};
    QTest::newRow("la case juste après la solution")
        << QList<int>{0} << "+10 c2 +10 s +10 c1"
        << QStringList{"1;1;1;face;1;2;faux;1;10", "1;1;1;face;1;;solution;2;20", "1;1;1;face;1;1;bien;3;30"};
    // A question scores once: after its right answer no click is marked, nor written.
    QTest::newRow("bien, puis des clics : aucune ligne de plus")
        << QList<int>{0} << "+100 c1 +100 c1 c2 c1" << QStringList{"1;1;1;face;1;1;bien;1;100"};
    QTest::newRow("la solution après bien : aucune ligne")
        << QList<int>{0} << "+10 c2 +10 c1 +10 s"
        << QStringList{"1;1;1;face;1;2;faux;1;10", "1;1;1;face;1;1;bien;2;20"};
    QTest::newRow("bien puis le double clic : la question suivante")
        << QList<int>{0, 1} << "+100 c1 +50 c1 d +20 c2"
        << QStringList{"1;1;1;face;1;1;bien;1;100", "1;1;2;face;2;2;bien;1;20"};
    QTest::newRow("une vue partagée : la case du haut")
        << QList<int>{3} << "+100 c2" << QStringList{"1;1;4;face;2;2;bien;1;100"};
    QTest::newRow("question suivante : essai et temps repartent")
        << QList<int>{0, 1} << "+100 c5 +100 c1 +4000 d +250 c2"
        << QStringList{"1;1;1;face;1;5;faux;1;100", "1;1;1;face;1;1;bien;2;200", "1;1;2;face;2;2;bien;1;250"};
    QTest::newRow("clics ignorés pendant un dialogue")
        << QList<int>{0} << "i +50 c1 c3 r +50 c1" << QStringList{"1;1;1;face;1;1;bien;1;100"};
    QTest::newRow("niveau cliqué puis annulé : la question montrée")
        << QList<int>{0} << "+20 a5 +20 c1" << QStringList{"1;1;1;face;1;1;bien;1;40"};
    QTest::newRow("niveau 8, vue de dessus, série 3")
        << QList<int>{0, 4} << "+999 n8 +100 c5" << QStringList{"8;3;5;dessus;5;5;bien;1;100"};
    QTest::newRow("niveau 18, vue de droite, série 6")
        << QList<int>{0, 2} << "n18 +42 c4 +1 c3"
        << QStringList{"18;6;3;droite;3;4;faux;1;42", "18;6;3;droite;3;3;bien;2;43"};
    QTest::newRow("aucun verdict, aucune ligne") << QList<int>{0} << "+100" << QStringList{};
}

// A run's answers through the drill's engine: each verdict is a line, in the file when
// the verdict is given, with the question's level, series, part, view and cell, the
// attempt and the time since the question was shown.
void TestJournal::partieDuMoteur()
{
    QFETCH(QList<int>, pieces);
    QFETCH(QString, actions);
    QFETCH(QStringList, verdicts);
    Journal journal(
        Contexte(), [] { return Moment(); }, [](const QString& raison) { QFAIL(qPrintable(raison)); });
    Temoin temoin(journal);
    BancMoteur b(&temoin);
    b.alea.pieces.assign(pieces.begin(), pieces.end());
    b.moteur.PreparerQuestion();
    b.Jouer(actions);
    const QList<QStringList> lignes = Lignes();
    QStringList obtenus;
    for (const QStringList& l : lignes) {
        QCOMPARE(l.mid(0, 6), (QStringList{"2026-12-24T09:15:03+01:00", "poste-12", "eleve", "0123456789abcdef", "17",
                                           "choisir-la-vue"}));
        QCOMPARE(l.mid(15), (QStringList{"", ""}));
        obtenus << Verdict(l);
    }
    QCOMPARE(obtenus, verdicts);
    QCOMPARE(QFileInfo::exists(FichierDuJour), !verdicts.isEmpty());
}

// The same through the real main window and score dialog: a wrong cell clicked, the
// solution (twice, one line), "Continuer", the right cell (then two clicks, no line),
// then the mark recorded under a name holding a ';': the name line comes last, for the
// same run, and the score file has its record.
void TestJournal::fenetresReelles()
{
    BancScores b(Jour);
    Journal journal(
        Contexte(), [] { return Moment(); }, [](const QString& raison) { QFAIL(qPrintable(raison)); });
    long long maintenant = 0;
    b.moteur.DefinirHorloge([&maintenant] { return maintenant; });
    b.moteur.DefinirRecepteur(&journal);
    b.Demarrer();
    auto cliquer = [&](int k) { CliquerCase(b.principale, k); };
    auto verdict = [&](int attendue, const QString& reste) {
        const int niveau = b.etat.NiveauActuel;
        return QStringLiteral("%1;%2;%3;%4;%5;")
                   .arg(niveau)
                   .arg((niveau - 1) / 3 + 1)
                   .arg(b.etat.PieceTiree + 1)
                   .arg(QString::fromStdString(Niveaux::NomVueDe(niveau)).toLower())
                   .arg(attendue)
               + reste;
    };
    QStringList attendus;
    const int juste = b.etat.CaseAttendue, fausse = juste % 15 + 1;
    maintenant += 700;
    cliquer(fausse);
    attendus << verdict(juste, QStringLiteral("%1;faux;1;700").arg(fausse));
    maintenant += 300;
    QTest::mouseClick(b.principale.BoutonSolution, Qt::LeftButton);
    attendus << verdict(juste, QStringLiteral(";solution;2;1000"));
    QTest::mouseClick(b.principale.BoutonSolution, Qt::LeftButton); // shown again, for nothing
    QCOMPARE(Lignes().size(), 2);
    QTest::mouseClick(b.principale.Continuer, Qt::LeftButton);
    maintenant += 450;
    cliquer(b.etat.CaseAttendue);
    attendus << verdict(b.etat.CaseAttendue, QStringLiteral("%1;bien;1;450").arg(b.etat.CaseAttendue));
    QCOMPARE(b.principale.Bilan->text(), QStringLiteral("BIEN"));
    // The question has its right answer: the clicks after it are not marked, nor written.
    cliquer(b.etat.CaseAttendue);
    cliquer(b.etat.CaseAttendue % 15 + 1);
    QCOMPARE(b.principale.Bilan->text(), QStringLiteral("BIEN"));
    QCOMPARE(Lignes().size(), 3);

    b.principale.MenuEnregistrerScores->trigger();
    QVERIFY(b.scores.NomEleve->isVisible());
    Taper(b.scores.NomEleve, QStringLiteral("Martin; Zoé"));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    QVERIFY(!b.scores.MessageEchec());
    QCOMPARE(b.etat.ScoresEnregistres, 1);

    const QList<QStringList> lignes = Lignes();
    QCOMPARE(lignes.size(), 4);
    QStringList obtenus;
    for (int i = 0; i < 3; ++i)
        obtenus << Verdict(lignes.at(i));
    QCOMPARE(obtenus, attendus);
    const QString note = NombreDeuxDecimales(b.etat.NoteSur20, QLocale::c());
    QCOMPARE(lignes.at(3),
             (QStringList{"2026-12-24T09:15:03+01:00", "poste-12", "eleve", "0123456789abcdef", "17", "choisir-la-vue",
                          "", "", "", "", "", "", "note", "", "", "Martin; Zoé", note}));
    QVERIFY(Outils::Contenu(FichierDuJour).endsWith(";\"Martin; Zoé\";" + note.toUtf8() + "\n"));
    QCOMPARE(Outils::Contenu(NomFichierScores(Jour)),
             ("\"Martin; Zoé\",\"" + TexteNote(b.etat.NoteSur20) + "\"\r\n").toLatin1());
}

// A mark the score file refused is not tied to the name: no name line until the pupil
// records it for good.
void TestJournal::nomSeulementSiEnregistre()
{
    BancScores b(Jour);
    Journal journal(
        Contexte(), [] { return Moment(); }, [](const QString& raison) { QFAIL(qPrintable(raison)); });
    b.moteur.DefinirRecepteur(&journal);
    b.Demarrer();
    QVERIFY(QDir().mkdir(NomFichierScores(Jour))); // a folder in the score file's place
    b.etat.NoteSur20 = 12.5;
    b.principale.MenuEnregistrerScores->trigger();
    Taper(b.scores.NomEleve, QStringLiteral("Zoé"));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    QVERIFY(b.scores.MessageEchec());
    b.scores.MessageEchec()->button(QMessageBox::Ok)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!b.scores.MessageEchec(), Outils::Attente);
    QVERIFY(!QFileInfo::exists(FichierDuJour));

    QVERIFY(QDir().rmdir(NomFichierScores(Jour)));
    QTest::mouseClick(b.scores.BoutonEnregistrer, Qt::LeftButton);
    QVERIFY(!b.scores.MessageEchec());
    const QList<QStringList> lignes = Lignes();
    QCOMPARE(lignes.size(), 1);
    QCOMPARE(lignes.first().mid(12), (QStringList{"note", "", "", "Zoé", "12.50"}));
}

void TestJournal::contexteDuSysteme_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("cahier");
    QTest::newRow("cahier 17") << QByteArray("17") << "17";
    QTest::newRow("planches de base") << QByteArray("0") << "0";
    QTest::newRow("le plus grand cahier") << QByteArray("2147483647") << "2147483647";
    QTest::newRow("sans lanceur") << QByteArray() << "0";
    QTest::newRow("pas un nombre") << QByteArray("17a") << "0";
    QTest::newRow("négatif") << QByteArray("-3") << "0";
    QTest::newRow("trop grand") << QByteArray("2147483648") << "0";
}

// The real drill: machine and account from the system, the book from the launcher's
// variable, a run id of 16 hex digits drawn anew at each start, the local time with
// its offset, and today's file.
void TestJournal::contexteDuSysteme()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, cahier);
    const Variable numero("ORTHON_CAHIER_NUMERO", variable);
    const Variable actif("ORTHON_JOURNAL", QByteArray());
    QStringList parties;
    const QString fichier = NomFichierJournal(QDate::currentDate());
    for (int depart = 0; depart < 2; ++depart) {
        auto app = Outils::Demarrer();
        QVERIFY(app);
        QVERIFY(app->JournalDesReponses());
        app->MoteurQuiz().CliquerCase(0, 0);
        const QList<QStringList> lignes = Lignes(fichier);
        QCOMPARE(lignes.size(), depart + 1);
        const QStringList& l = lignes.last();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"))
                     .match(l.at(0))
                     .hasMatch(),
                 qPrintable(l.at(0)));
        QVERIFY(std::abs(QDateTime::fromString(l.at(0), Qt::ISODate).toSecsSinceEpoch()
                         - QDateTime::currentSecsSinceEpoch())
                < 60);
        QCOMPARE(l.at(1), QSysInfo::machineHostName());
        if (const QString compte = CompteDuSysteme(); !compte.isEmpty())
            QCOMPARE(l.at(2), compte);
        else // an account the system does not name: its variables or its number
            QVERIFY(!l.at(2).isEmpty());
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(l.at(3)).hasMatch(), qPrintable(l.at(3)));
        QCOMPARE(l.at(4), cahier);
        QCOMPARE(l.at(5), QStringLiteral("choisir-la-vue"));
        parties << l.at(3);
    }
    QVERIFY2(parties.at(0) != parties.at(1), "two starts share a run id");
}

void TestJournal::interrupteur_data()
{
    QTest::addColumn<QByteArray>("valeur");
    QTest::addColumn<bool>("ecrit");
    QTest::newRow("non") << QByteArray("non") << false;
    QTest::newRow("NON") << QByteArray("NON") << false;
    QTest::newRow("non, avec des blancs") << QByteArray(" non ") << false;
    QTest::newRow("oui") << QByteArray("oui") << true;
    QTest::newRow("vide") << QByteArray("") << true;
    QTest::newRow("absente") << QByteArray() << true;
}

// ORTHON_JOURNAL=non: answers and a recorded mark leave no journal, not even its
// folder; the score file is written as ever.
void TestJournal::interrupteur()
{
    QFETCH(QByteArray, valeur);
    QFETCH(bool, ecrit);
    const Variable actif("ORTHON_JOURNAL", valeur);
    auto app = Outils::Demarrer();
    QVERIFY(app);
    QCOMPARE(app->JournalDesReponses() != nullptr, ecrit);
    const int faux = app->Etat().CaseAttendue % 15; // the cell after the right one
    app->MoteurQuiz().CliquerCase(faux / 5, faux % 5);
    app->MoteurQuiz().DemanderSolution();
    app->PreparerEnregistrement();
    Taper(app->Scores()->NomEleve, QStringLiteral("Zoé"));
    QTest::mouseClick(app->Scores()->BoutonEnregistrer, Qt::LeftButton);
    QCOMPARE(app->Etat().ScoresEnregistres, 1);
    QVERIFY(QFileInfo(NomFichierScores(QDate::currentDate())).size() > 0);
    QCOMPARE(QFileInfo::exists(QStringLiteral("journal")), ecrit);
    if (ecrit)
        QCOMPARE(Lignes(NomFichierJournal(QDate::currentDate())).size(), 3);
}

// Two machines of a class append to one journal in a shared folder at once. Long
// machine names make many lines straddle two pages of the file: every line stays
// whole, in each writer's order, and the header is written once, first.
void TestJournal::deuxEcrivains()
{
    constexpr int Chacun = 2000;
    const QStringList machines{QString(300, 'a') + 'A', QString(300, 'b') + 'B'};
    std::array<QProcess, 2> ecrivains;
    for (int e = 0; e < 2; ++e)
        ecrivains[e].start(QStringLiteral(ORTHON_ECRIVAIN_JOURNAL),
                           {QDir::currentPath(), machines[e], QString::number(Chacun)});
    for (auto& ecrivain : ecrivains)
        QVERIFY2(ecrivain.waitForReadyRead(20000), qPrintable(ecrivain.errorString()));
    for (auto& ecrivain : ecrivains)
        ecrivain.write("go\n");
    for (auto& ecrivain : ecrivains)
        QVERIFY(ecrivain.waitForBytesWritten(20000));
    for (auto& ecrivain : ecrivains) {
        QVERIFY(ecrivain.waitForFinished(120000));
        QVERIFY2(ecrivain.exitStatus() == QProcess::NormalExit && ecrivain.exitCode() == 0,
                 ecrivain.readAllStandardError().constData());
    }
    const QByteArray contenu = Outils::Contenu(FichierDuJour);
    QVERIFY(contenu.startsWith(EnTete));
    std::array<qint64, 2> suivant{0, 0};
    int dernier = -1, alternances = 0;
    const QByteArray debut = "2026-12-24T09:15:03+01:00;";
    for (QByteArrayView reste = QByteArrayView(contenu).sliced(EnTete.size()); !reste.isEmpty();) {
        const qsizetype fin = reste.indexOf('\n') + 1;
        QVERIFY2(fin > 0, "the last line has no line end");
        const QByteArrayView ligne = reste.first(fin);
        reste = reste.sliced(fin);
        int e = 0;
        while (e < 2
               && ligne
                      != debut + machines[e].toLatin1()
                             + ";eleve;0123456789abcdef;0;choisir-la-vue;1;1;1;face;1;1;bien;1;"
                             + QByteArray::number(suivant[e]) + ";;\n")
            ++e;
        QVERIFY2(e < 2, qPrintable("a line mixes two answers or is out of order: " + ligne.toByteArray().left(80)));
        ++suivant[e];
        alternances += dernier >= 0 && e != dernier;
        dernier = e;
    }
    QCOMPARE(suivant[0], Chacun);
    QCOMPARE(suivant[1], Chacun);
    qInfo("deux ecrivains : %d lignes, %d passages d'un ecrivain a l'autre, aucune ligne melee", 2 * Chacun,
          alternances);
}

void TestJournal::dossierHostile_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("motDansRaison");
    QTest::newRow("le dossier du journal est un lien") << "dossier lien"
                                                       << "est un lien";
    QTest::newRow("un fichier à la place du dossier") << "dossier fichier"
                                                      << "n'est pas un dossier";
    QTest::newRow("le fichier du jour est un lien hors du dossier") << "fichier lien"
                                                                    << "est un lien";
    QTest::newRow("le fichier du jour est un lien vers /dev/null") << "fichier null"
                                                                   << "est un lien";
    QTest::newRow("un tube à la place du fichier") << "tube"
                                                   << "n'est pas un fichier ordinaire";
    QTest::newRow("un dossier à la place du fichier") << "dossier du jour"
                                                      << "Un dossier porte déjà le nom du journal";
    QTest::newRow("dossier de travail en lecture seule") << "lecture seule"
                                                         << "n'accepte pas l'écriture";
    QTest::newRow("dossier du journal en lecture seule") << "journal en lecture seule"
                                                         << "n'accepte pas l'écriture";
    QTest::newRow("disque plein") << "disque plein"
                                  << "plein";
}

// The hostile folders of the score file: the run's first failure is told once, with
// its reason; the drill goes on marking; nothing is written through a link or outside
// the folder; once the cause is mended, the next answer is written.
void TestJournal::dossierHostile()
{
    QFETCH(QString, cas);
    QFETCH(QString, motDansRaison);
    // As the super-user the read-only folder is made so by becoming another account:
    // the folder is then that other account's, and the reason names its owner.
    if ((cas == "lecture seule" || cas == "journal en lecture seule") && ::geteuid() == 0)
        motDansRaison = QStringLiteral("appartient au compte «\u202Froot\u202F»");
    const QString travail = QDir::currentPath();
    QVERIFY(QDir().mkpath(QStringLiteral("ailleurs")));
    Outils::Ecrire(QStringLiteral("ailleurs/devoir.txt"), "le devoir de l'élève\n");
    std::unique_ptr<DossierLectureSeule> lectureSeule;
    std::unique_ptr<DisqueMemoire> disque;
    if (cas == "dossier lien") {
        QVERIFY(QFile::link(QStringLiteral("ailleurs"), QStringLiteral("journal")));
    } else if (cas == "dossier fichier") {
        Outils::Ecrire(QStringLiteral("journal"), "une note\n");
    } else if (cas == "disque plein") {
        QVERIFY(QDir().mkpath(QStringLiteral("classe")));
        disque = std::make_unique<DisqueMemoire>(QStringLiteral("classe"), 64);
        if (!disque->Monte())
            QSKIP(qPrintable(disque->Raison()));
        QVERIFY(QDir::setCurrent(QStringLiteral("classe")));
        QVERIFY(QDir().mkdir(QStringLiteral("journal")));
        QVERIFY(Remplir(QStringLiteral("remplissage")) > 0);
    } else if (cas == "lecture seule") {
        lectureSeule = std::make_unique<DossierLectureSeule>();
        if (!lectureSeule->Efficace())
            QSKIP("this folder cannot be made read-only here");
    } else {
        QVERIFY(QDir().mkdir(QStringLiteral("journal")));
        if (cas == "fichier lien")
            QVERIFY(QFile::link(QStringLiteral("../ailleurs/devoir.txt"), FichierDuJour));
        else if (cas == "fichier null")
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), FichierDuJour));
        else if (cas == "tube")
            QCOMPARE(::mkfifo(QFile::encodeName(FichierDuJour).constData(), 0600), 0);
        else if (cas == "dossier du jour")
            QVERIFY(QDir().mkdir(FichierDuJour));
        else if (cas == "journal en lecture seule") {
            lectureSeule = std::make_unique<DossierLectureSeule>(QDir(travail).filePath(QStringLiteral("journal")));
            if (!lectureSeule->Efficace())
                QSKIP("this folder cannot be made read-only here");
        }
    }

    BancMoteur b;
    b.alea.pieces = {0, 1};
    b.moteur.PreparerQuestion();
    b.Jouer(QStringLiteral("+10 c2 +10 s +10 c1"));
    lectureSeule.reset();
    QCOMPARE(b.avertis.size(), 1);
    QVERIFY2(b.avertis.first().contains(motDansRaison), qPrintable(b.avertis.first()));
    QCOMPARE(b.ecran.bilans, (QStringList{"FAUX", "BIEN"}));
    QCOMPARE(b.etat.Points, 0LL);
    QCOMPARE(Outils::Contenu(QDir(travail).filePath(QStringLiteral("ailleurs/devoir.txt"))),
             QByteArray("le devoir de l'élève\n"));
    QCOMPARE(
        QDir(QDir(travail).filePath(QStringLiteral("ailleurs"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList{"devoir.txt"});

    // Mended: the next answer is written, and nothing more is told.
    if (cas == "dossier lien" || cas == "dossier fichier")
        QVERIFY(QFile::remove(QStringLiteral("journal")));
    else if (cas == "disque plein")
        QVERIFY(QFile::remove(QStringLiteral("remplissage")));
    else if (cas == "dossier du jour")
        QVERIFY(QDir().rmdir(FichierDuJour));
    else if (cas != "lecture seule" && cas != "journal en lecture seule")
        QVERIFY(QFile::remove(FichierDuJour));
    // (The question answered, the next one: its first answer.)
    b.Jouer(QStringLiteral("d +10 c2"));
    QCOMPARE(b.avertis.size(), 1);
    const QList<QStringList> lignes = Lignes();
    QVERIFY(!lignes.isEmpty());
    QCOMPARE(Verdict(lignes.last()), QStringLiteral("1;1;2;face;2;2;bien;1;10"));
    QVERIFY(QDir::setCurrent(travail)); // leave the small disk before it goes
}

// The running drill tells the journal's failure in a message box of its own, once: the
// verdict is on screen, and the drill goes on after "OK" without telling it again.
void TestJournal::messageUneFois()
{
    const Variable actif("ORTHON_JOURNAL", QByteArray());
    Outils::Ecrire(QStringLiteral("journal"), "une note\n");
    auto app = Outils::Demarrer();
    QVERIFY(app);
    FenetreChoisirVue& f = app->FenetrePrincipale();
    auto cliquer = [&](int k) { CliquerCase(f, k); };
    const int juste = app->Etat().CaseAttendue;
    cliquer(juste % 15 + 1);
    QCOMPARE(f.Bilan->text(), QStringLiteral("FAUX"));
    QTRY_VERIFY_WITH_TIMEOUT(app->MessageJournal() && app->MessageJournal()->isVisible(), Outils::Attente);
    QMessageBox* message = app->MessageJournal();
    QCOMPARE(message->windowTitle(), QStringLiteral("Orthon 2.0c"));
    QCOMPARE(message->text(), QStringLiteral("Les réponses ne peuvent pas être notées dans le journal."));
    QVERIFY2(message->informativeText().contains(QStringLiteral("n'est pas un dossier")),
             qPrintable(message->informativeText()));
    message->button(QMessageBox::Ok)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!app->MessageJournal(), Outils::Attente);

    QTest::mouseClick(f.BoutonSolution, Qt::LeftButton);
    cliquer(juste);
    QCOMPARE(f.Bilan->text(), QStringLiteral("BIEN"));
    QTest::qWait(50);
    QVERIFY(!app->MessageJournal());
    QCOMPARE(app->Etat().Points, 0LL);
    QCOMPARE(Outils::Contenu(QStringLiteral("journal")), QByteArray("une note\n"));
}

namespace {

// The accounts and the group of a class: numbers that name no account.
constexpr uid_t Eleve1 = 4271, Eleve2 = 4272;
constexpr gid_t Classe = 4270;

mode_t ModeDe(const QString& chemin, gid_t* groupe = nullptr)
{
    struct stat s {};
    if (::lstat(QFile::encodeName(chemin).constData(), &s) != 0)
        return 0;
    if (groupe)
        *groupe = s.st_gid;
    return s.st_mode & 07777;
}

bool Donner(const QString& chemin, uid_t compte, gid_t groupe, mode_t mode)
{
    const QByteArray nom = QFile::encodeName(chemin);
    return ::chown(nom.constData(), compte, groupe) == 0 && ::chmod(nom.constData(), mode) == 0;
}

Reponse UneReponse()
{
    Reponse r;
    r.niveau = 1;
    r.serie = 1;
    r.vue = "face";
    r.attendue = 1;
    r.donnee = 1;
    return r;
}

} // namespace

// In a class folder the folder `journal` and the day's file are the class's whatever
// the umask (a folder of this account's made before is mended); elsewhere as the umask
// says.
void TestJournal::dossierDeClasse_data()
{
    QTest::addColumn<int>("modeDossier");
    QTest::addColumn<int>("masque");
    QTest::addColumn<int>("journalAvant"); // mode of a folder `journal` made before, 0: none
    QTest::addColumn<int>("modeJournal");
    QTest::addColumn<int>("modeFichier");
    QTest::newRow("classe, umask 022") << 02770 << 022 << 0 << 02775 << 0664;
    QTest::newRow("classe, umask 077") << 02770 << 077 << 0 << 02770 << 0660;
    QTest::newRow("classe sans setgid") << 0770 << 022 << 0 << 0775 << 0664;
    QTest::newRow("classe, journal d'avant réparé") << 02770 << 022 << 0755 << 02775 << 0664;
    QTest::newRow("dossier personnel") << 0755 << 022 << 0 << 0755 << 0644;
    QTest::newRow("dossier personnel, journal d'avant gardé") << 0700 << 022 << 0700 << 0700 << 0644;
}

void TestJournal::dossierDeClasse()
{
    QFETCH(int, modeDossier);
    QFETCH(int, masque);
    QFETCH(int, journalAvant);
    QFETCH(int, modeJournal);
    QFETCH(int, modeFichier);
    const gid_t groupe = ::geteuid() == 0 ? Classe : ::getegid();
    QVERIFY(Donner(QDir::currentPath(), ::geteuid(), groupe, mode_t(modeDossier)));
    if (journalAvant != 0) {
        QVERIFY(QDir().mkdir(QStringLiteral("journal")));
        QVERIFY(::chmod("journal", mode_t(journalAvant)) == 0);
    }
    QStringList avertis;
    Journal journal(
        Contexte(), [] { return Moment(); }, [&avertis](const QString& raison) { avertis << raison; });
    const mode_t avant = ::umask(mode_t(masque));
    journal.Repondre(UneReponse());
    ::umask(avant);
    QVERIFY2(avertis.isEmpty(), qPrintable(avertis.join('\n')));
    QCOMPARE(Lignes().size(), 1);
    gid_t groupeJournal = 0, groupeFichier = 0;
    QCOMPARE(ModeDe(QStringLiteral("journal"), &groupeJournal), mode_t(modeJournal));
    QCOMPARE(ModeDe(FichierDuJour, &groupeFichier), mode_t(modeFichier));
    if (modeFichier & S_IWGRP) {
        QCOMPARE(groupeJournal, groupe);
        QCOMPARE(groupeFichier, groupe);
    }
}

// A folder `journal` or a day's file that another account of the class made without
// opening it to the class (as the drill did before): the reason names that account and
// the mend; once the teacher mends the folder as told, the next answer is written. As
// the super-user only, who can be another account for a while.
void TestJournal::journalDunAutreCompte_data()
{
    QTest::addColumn<bool>("dossierDuJournal"); // eleve1's is the folder, else the day's file
    QTest::addColumn<QString>("debut");
    QTest::newRow("le dossier du journal d'un autre")
        << true << QStringLiteral("Le dossier «\u202F%W/journal\u202F» appartient au compte «\u202F%C\u202F»");
    QTest::newRow("le fichier du jour d'un autre")
        << false
        << QStringLiteral("Le journal des réponses «\u202F2026-12-24.csv\u202F» appartient au compte «\u202F%C\u202F»");
}

void TestJournal::journalDunAutreCompte()
{
    QFETCH(bool, dossierDuJournal);
    QFETCH(QString, debut);
    if (::geteuid() != 0)
        QSKIP("another account's journal needs the super-user");
    const QString travail = QDir::currentPath();
    const passwd* p = ::getpwuid(Eleve1);
    const QString eleve1 = p ? QString::fromLocal8Bit(p->pw_name) : QString::number(Eleve1);
    QVERIFY(Donner(travail, 0, Classe, 02770));
    QVERIFY(QDir().mkdir(QStringLiteral("journal")));
    QVERIFY(Donner(QStringLiteral("journal"), Eleve1, Classe, dossierDuJournal ? 0755 : 02775));
    if (!dossierDuJournal) {
        Outils::Ecrire(FichierDuJour, EnTete);
        QVERIFY(Donner(FichierDuJour, Eleve1, Classe, 0644));
    }
    QStringList avertis;
    Journal journal(
        Contexte(), [] { return Moment(); }, [&avertis](const QString& raison) { avertis << raison; });
    {
        const AutreCompte eleve2(Eleve2, Classe);
        QVERIFY(eleve2.Efficace());
        journal.Repondre(UneReponse());
    }
    QCOMPARE(avertis.size(), 1);
    QVERIFY2(avertis.first().startsWith(debut.replace("%W", travail).replace("%C", eleve1)),
             qPrintable(avertis.first()));
    QVERIFY2(avertis.first().contains(QStringLiteral("«\u202Fchmod -R g+rwX %1\u202F»").arg(travail)),
             qPrintable(avertis.first()));
    // The teacher's mend, as the message gives it.
    QProcess mend;
    mend.start(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("g+rwX"), travail});
    QVERIFY(mend.waitForFinished(60000) && mend.exitCode() == 0);
    {
        const AutreCompte eleve2(Eleve2, Classe);
        journal.Repondre(UneReponse());
    }
    QCOMPARE(avertis.size(), 1);
    QCOMPARE(Lignes().size(), 1);
}

QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
