// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The drawing exercise's engine on its own: the comparison of a pupil's drawing with
// the exact view, the file of the exact views, and the exercise's questions and marks
// on a fake window.
#include "Cotes.h"
#include "Dessin.h"
#include "Factices.h"
#include "FichierVues.h"
#include "MoteurDessin.h"

#include <QtTest>

#include <deque>
#include <set>
#include <sstream>

using Dessin::Differences;
using Dessins::Arc;
using Dessins::Segment;
using Dessins::Trace;
using Dessins::TypeTrait;

namespace {

using Outils::RecepteurFactice;

// A drawing written shortly: items separated by ';', each a letter and its numbers:
// C continuous line, H hidden line, A centre line (x1 y1 x2 y2), O continuous circle,
// Q hidden circle (cx cy r).
Trace F(const QString& texte)
{
    // Trace keeps its items in one list per line type, so items of the same type stay in the order
    // written, and a test can rely on pop_back taking the last one. An empty text gives an empty
    // Trace, which is how a row describes a pupil who drew nothing.
    Trace f;
    // SkipEmptyParts lets a text end with ';', as Cadre does, so more items can be appended to it
    // directly.
    for (const QString& element : texte.split(';', Qt::SkipEmptyParts)) {
        const QStringList mots = element.split(' ', Qt::SkipEmptyParts);
        std::vector<double> v;
        for (int i = 1; i < mots.size(); ++i)
            v.push_back(mots[i].toDouble());
        // Each item must hold at least its letter: one made of spaces alone would leave mots empty
        // and this index out of range. The number count is not checked either: a line needs four
        // values and a circle three.
        const QChar lettre = mots[0][0];
        // Only 'O' and 'Q' make circles. Of the other letters, 'C' and 'H' are tested by name and
        // whatever remains becomes an axis, so a mistyped letter yields an axis and not an error.
        if (lettre == 'O' || lettre == 'Q')
            f.Arcs(lettre == 'O' ? TypeTrait::Continu : TypeTrait::Cache).push_back(Arc::Cercle(v[0], v[1], v[2]));
        else
            f.Segments(lettre == 'C'   ? TypeTrait::Continu
                       : lettre == 'H' ? TypeTrait::Cache
                                       : TypeTrait::Axe)
                .push_back({v[0], v[1], v[2], v[3]});
    }
    return f;
}

// A rectangle of 20 x 10 mm drawn as a closed path: bottom, right, top, left. The final ';' is
// needed, because the rows append their own items with a plain +.
const QString Cadre = "C 0 0 20 0; C 20 0 20 10; C 20 10 0 10; C 0 10 0 0;";

// Stands in for the window by keeping the last value the engine sent for each display, and
// counting the calls where their number matters: wipes, beeps and drawings of the solution. The
// level notices are kept as a list, so that their order and number can be checked.
class EcranFactice : public EcranDessin {
public:
    std::string titre, bilan, resume;
    Differences differences;
    // The part starts at -1 because the screen receives parts counted from 0, so 0 would look like
    // a real part already shown.
    int perspectiveSerie = 0, perspectivePiece = -1, niveau = 0, effacements = 0, bips = 0, solutions = 0;
    long long question = 0;
    // A mark of 0 is a real result, expected in fauxPuisBien, so the starting value has to differ
    // from it.
    double note = -1;
    bool continuer = false, solButton = false, verifier = false;
    std::vector<std::string> avis;

    void AfficherTitre(const std::string& t) override { titre = t; }
    std::vector<Cote> cotes;
    void AfficherPerspective(int s, int p, const std::vector<Cote>& c, const std::array<double, 4>&) override
    {
        perspectiveSerie = s;
        perspectivePiece = p;
        cotes = c;
    }
    void EffacerPlanche() override { ++effacements; }
    void AfficherBilan(const std::string& t) override { bilan = t; }
    void MontrerDifferences(const Differences& d, const std::string& r) override
    {
        differences = d;
        resume = r;
    }
    void MontrerSolution(const VueExacte&) override { ++solutions; }
    void AfficherNote(double n) override { note = n; }
    void AfficherNiveau(int n) override { niveau = n; }
    void AfficherQuestion(long long n) override { question = n; }
    void MontrerContinuer(bool v) override { continuer = v; }
    void MontrerSolButton(bool v) override { solButton = v; }
    void ActiverVerifier(bool a) override { verifier = a; }
    void AvisNiveau(const std::string& t) override { avis.push_back(t); }
    void Bip() override { ++bips; }
};

// Replaces chance by a queue of draws that the test fills beforehand. Each call to Suivant uses
// one up, and once the queue is empty the draw is 0.0, so a test that sets nothing still runs the
// same way each time.
class SourceFixe : public SourceAleatoire {
public:
    std::deque<double> suite;
    // Seeding does nothing, so the engine may ask for it at any moment without disturbing the
    // prepared draws.
    void Semer() override {}
    double Suivant() override
    {
        if (suite.empty())
            return 0.0;
        const double x = suite.front();
        suite.pop_front();
        return x;
    }
};

// Views of the six series: part p's view is a frame (p + 1) * 5 mm wide, on the grid
// for every part but those named off it, which are 1 mm wider.
std::vector<VueExacte> Vues(const std::set<std::tuple<int, int, int>>& horsGrille = {})
{
    // The result holds 6 x 15 x 3 = 270 views. Each triple in horsGrille is series, part,
    // direction, all counted from 1, in the same order as the loops.
    std::vector<VueExacte> vues;
    for (int s = 1; s <= 6; ++s)
        for (int p = 1; p <= 15; ++p)
            for (int d = 1; d <= 3; ++d) {
                VueExacte v;
                v.serie = s;
                v.piece = p;
                v.direction = d;
                // The grid accepts multiples of 2.5 mm, so 5p lies on it and 5p + 1 does not: part
                // 3 is 15 mm wide, or 16 mm when it is named off the grid. The widths also differ
                // from part to part, so the right drawing for one part is wrong for another.
                const double l = 5.0 * p + (horsGrille.count({s, p, d}) ? 1 : 0);
                // arg replaces each %1 in the text, so one call sets both right-hand corners. The
                // sides come in the same order as in Cadre, with the left side last, which
                // fauxPuisBien relies on.
                v.trace = F(QString("C 0 0 %1 0; C %1 0 %1 10; C %1 10 0 10; C 0 10 0 0").arg(l));
                vues.push_back(v);
            }
    return vues;
}

// Everything one exercise needs, built afresh by each test so that no score or level passes from
// one to the next. Members are built in the order declared, so the state, the screen and the draws
// exist before the engine that receives them, and are destroyed after it.
struct Banc {
    EtatDessin etat;
    EcranFactice ecran;
    SourceFixe alea;
    RecepteurFactice recepteur;
    MoteurDessin moteur;
    long long maintenant = 1000;
    explicit Banc(std::vector<VueExacte> vues = Vues()) : moteur(etat, ecran, alea, std::move(vues))
    {
        moteur.DefinirRecepteur(&recepteur);
        // The clock reads maintenant at each call, so a test makes time pass by adding to it. The
        // lambda holds this, so a Banc must stay where it was built: a copy's engine would read
        // the time of the first one.
        moteur.DefinirHorloge([this] { return maintenant; });
    }
    // The exact view's own lines, used as the pupil's perfect drawing. VueAttendue is null when
    // there is no question, so PreparerQuestion must have found one first. The copy returned can
    // be altered without touching the engine's view.
    Trace Juste() const { return moteur.VueAttendue()->trace; }
};

// The answers reported, a word each: B right, F wrong, S solution, then the attempt.
QString Rapport(const std::vector<Reponse>& reponses)
{
    // A wrong check followed by a right one reads "F1 B2". Any result other than Bien or Faux is
    // written S.
    QStringList mots;
    for (const Reponse& r : reponses)
        mots << QStringLiteral("%1%2")
                    .arg(r.resultat == Resultat::Bien   ? 'B'
                         : r.resultat == Resultat::Faux ? 'F'
                                                        : 'S')
                    .arg(r.essai);
    return mots.join(QLatin1Char(' '));
}

const char* const TexteCorrect = "# deux vues\n"
                                 "vue 3 7 face 20.000 10.000\n"
                                 "continu 0.000 0.000 20.000 0.000\n"
                                 "cache 10.000 0.000 10.000 10.000\n"
                                 "axe 5.000 -3.000 5.000 13.000\n"
                                 "cercle continu 5.000 5.000 2.500\n"
                                 "cercle cache 15.000 5.000 2.500\n"
                                 "fin\n"
                                 "\n"
                                 "vue 3 8 droite 40.000 20.000\n"
                                 "arc continu 0.000 10.000 10.000 4.712389 7.853982\n"
                                 "fin\n";

// A part's three views from their short forms (face, dessus, droite), each's box the
// extent of its lines.
std::array<VueExacte, 3> TroisVues(const QString& face, const QString& dessus, const QString& droite)
{
    // Index d holds direction d + 1, so face, dessus and droite become directions 1, 2 and 3, the
    // order in which CoterPiece is given them.
    std::array<VueExacte, 3> vues;
    const QString textes[3] = {face, dessus, droite};
    for (int d = 0; d < 3; ++d) {
        VueExacte& v = vues[std::size_t(d)];
        v.serie = 1;
        v.piece = 1;
        v.direction = d + 1;
        v.trace = F(textes[d]);
        // Axes are left out because they run past the outline and could enlarge the box. Circles
        // are left out too, so the outline must be made of lines.
        for (const auto* lignes : {&v.trace.vus, &v.trace.caches})
            for (const Dessins::Segment& t : *lignes) {
                // The size is the largest coordinate, not the largest minus the smallest, so each
                // view must start at 0 0. A front view with corners 0 0 and 60 30 gets width 60
                // and height 30.
                v.largeur = std::max({v.largeur, t.x1, t.x2});
                v.hauteur = std::max({v.hauteur, t.y1, t.y2});
            }
    }
    return vues;
}

// The dimensions shortly: per axis the chain's values, then "|" and the overall size;
// then the circles' values.
QString EnBref(const std::vector<Cote>& cotes)
{
    QStringList parties;
    // The axes are listed here in a fixed order, so the summary does not depend on the order in
    // which CoterPiece mixes the three kinds of length.
    const std::pair<Cote::Genre, const char*> axes[] = {
        {Cote::Genre::LongueurX, "X"}, {Cote::Genre::LongueurY, "Y"}, {Cote::Genre::LongueurZ, "Z"}};
    // Each axis gives its part even when it has no dimension. Rank 0 goes before the bar and any
    // other rank after it: a chain of 30 and 15 with an overall 60 reads "X 30 15 | 60".
    for (const auto& [genre, nom] : axes) {
        QStringList chaine, total;
        for (const Cote& c : cotes)
            if (c.genre == genre)
                (c.rang == 0 ? chaine : total) << QString::fromStdString(c.Texte());
        parties << QString("%1 %2 | %3").arg(nom, chaine.join(' '), total.join(' '));
    }
    // The circles' part is added even when empty, so the summary of a piece without circles ends
    // with "; ", and the expected texts must end the same way.
    QStringList cercles;
    for (const Cote& c : cotes)
        if (c.genre == Cote::Genre::Diametre || c.genre == Cote::Genre::Rayon)
            cercles << QString::fromStdString(c.Texte());
    parties << cercles.join(' ');
    return parties.join("; ");
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. A new pair has to keep that naming, or its rows are not found.
class TestDessin : public QObject {
    Q_OBJECT

private slots:
    void comparaison_data();
    void comparaison();
    void differencesALeurPlace();
    void memeDessinMemeReponse();
    void resume_data();
    void resume();
    void surLaGrille_data();
    void surLaGrille();
    void fichierLu();
    void fichierReecritALIdentique();
    void fichierRefuse_data();
    void fichierRefuse();
    void fichierQuiNEstPasUnFichier();
    void premiereQuestion();
    void bienDuPremierCoup();
    void fauxPuisBien();
    void uneQuestionMarqueUneFois_data();
    void uneQuestionMarqueUneFois();
    void solution();
    void piecesDessinablesSeulement();
    void aucunePieceDeuxFoisParNiveau();
    void niveauSansPieceSaute();
    void finDuNiveau18();
    void niveauChoisi();
    void cotes_data();
    void cotes();
};

// Each row gives the expected view, the pupil's drawing, then the number of missing, extra and
// wrong-type items. The values must follow the order of the columns. The counts are of pieces left
// after matching, not of lines as they were typed.
void TestDessin::comparaison_data()
{
    QTest::addColumn<QString>("attendue");
    QTest::addColumn<QString>("dessinee");
    QTest::addColumn<int>("manquants");
    QTest::addColumn<int>("enTrop");
    QTest::addColumn<int>("mauvaisType");

    // The frame with a hidden vertical line across its middle, shared by the rows that exchange
    // hidden and continuous lines.
    const QString cache = Cadre + "H 10 0 10 10";
    QTest::newRow("le cadre juste") << Cadre << Cadre << 0 << 0 << 0;
    QTest::newRow("un trait en deux morceaux")
        << Cadre << "C 0 0 7.5 0; C 7.5 0 20 0; C 20 0 20 10; C 20 10 0 10; C 0 10 0 0" << 0 << 0 << 0;
    QTest::newRow("un trait tracé deux fois, dans les deux sens")
        << Cadre << Cadre + "C 0 0 20 0; C 20 0 0 0" << 0 << 0 << 0;
    QTest::newRow("deux morceaux qui se chevauchent")
        << Cadre << "C 0 0 15 0; C 5 0 20 0; C 20 0 20 10; C 20 10 0 10; C 0 10 0 0" << 0 << 0 << 0;
    // The pieces leave a gap from 7.5 to 10 on the bottom side. That gap is the one missing item;
    // the two drawn pieces are right and are not counted as extra.
    QTest::newRow("deux morceaux qui ne se touchent pas")
        << Cadre << "C 0 0 7.5 0; C 10 0 20 0; C 20 0 20 10; C 20 10 0 10; C 0 10 0 0" << 1 << 0 << 0;
    QTest::newRow("un trait trop court") << Cadre << "C 0 0 15 0; C 20 0 20 10; C 20 10 0 10; C 0 10 0 0" << 1 << 0
                                         << 0;
    // Only the overshoot from 20 to 25 is extra. The first 20 mm still cover the bottom side, so
    // nothing is missing.
    QTest::newRow("un trait trop long") << Cadre << "C 0 0 25 0; C 20 0 20 10; C 20 10 0 10; C 0 10 0 0" << 0 << 1 << 0;
    // Where a hidden and a continuous line coincide, the continuous one wins. This row applies the
    // rule to the exact view and the next one to the pupil's drawing.
    QTest::newRow("un trait caché sous un continu n’est pas attendu") << Cadre + "H 0 0 20 0" << Cadre << 0 << 0 << 0;
    QTest::newRow("un trait caché tracé sous un continu ne compte pas") << Cadre << Cadre + "H 5 0 15 0" << 0 << 0 << 0;
    QTest::newRow("un trait caché juste") << cache << cache << 0 << 0 << 0;
    // A hidden line drawn continuous in the right place counts once, as a wrong type, and not as
    // one missing plus one extra.
    QTest::newRow("un trait caché tracé continu") << cache << Cadre + "C 10 0 10 10" << 0 << 0 << 1;
    QTest::newRow("un trait continu tracé caché")
        << cache << "C 0 0 20 0; C 20 0 20 10; C 20 10 0 10; H 0 10 0 0; H 10 0 10 10" << 0 << 0 << 1;
    // The lower half, 0 to 5, is continuous and wrong; the upper half, 5 to 10, is hidden and
    // right. Only the lower half is reported.
    QTest::newRow("un trait caché à moitié continu") << cache << Cadre + "C 10 0 10 5; H 10 5 10 10" << 0 << 0 << 1;
    QTest::newRow("un trait caché oublié") << cache << Cadre << 1 << 0 << 0;
    // An axis is judged by the line it lies on, not by its ends: -5 to 15 is accepted for -3 to
    // 13.
    QTest::newRow("un axe juste, d’une autre longueur")
        << Cadre + "A 10 -3 10 13" << Cadre + "A 10 -5 10 15" << 0 << 0 << 0;
    // The hole between 0 and 10 is accepted here, while the same kind of hole in a continuous line
    // counts as missing.
    QTest::newRow("un axe en deux morceaux")
        << Cadre + "A 10 -3 10 13" << Cadre + "A 10 -5 10 0; A 10 10 10 15" << 0 << 0 << 0;
    QTest::newRow("un axe manquant") << Cadre + "A 10 -3 10 13" << Cadre << 1 << 0 << 0;
    QTest::newRow("un axe déplacé") << Cadre + "A 10 -3 10 13" << Cadre + "A 12.5 -5 12.5 15" << 1 << 1 << 0;
    // An axis is not interchangeable with the other types: drawn continuous, it is one axis
    // missing and one line extra, where a hidden line would have been a wrong type.
    QTest::newRow("un axe tracé continu") << Cadre + "A 10 -3 10 13" << Cadre + "C 10 -5 10 15" << 1 << 1 << 0;
    QTest::newRow("un cercle juste, tracé deux fois")
        << Cadre + "O 10 5 2.5" << Cadre + "O 10 5 2.5; O 10 5 2.5" << 0 << 0 << 0;
    QTest::newRow("un cercle d'un autre rayon") << Cadre + "O 10 5 2.5" << Cadre + "O 10 5 5" << 1 << 1 << 0;
    QTest::newRow("un cercle déplacé") << Cadre + "O 10 5 2.5" << Cadre + "O 12.5 5 2.5" << 1 << 1 << 0;
    QTest::newRow("un cercle caché tracé continu") << Cadre + "Q 10 5 2.5" << Cadre + "O 10 5 2.5" << 0 << 0 << 1;
    QTest::newRow("un cercle caché sous un continu ne compte pas")
        << Cadre + "O 10 5 2.5" << Cadre + "O 10 5 2.5; Q 10 5 2.5" << 0 << 0 << 0;
    // The radius 3.5355339 is 2.5 times the square root of 2, so its circle passes through a
    // corner of a half-square. It is compared as it is, not rounded to the nearest grid value.
    QTest::newRow("un cercle d'un rayon hors de la grille")
        << Cadre + "O 10 5 5" << Cadre + "O 10 5 3.5355339" << 1 << 1 << 0;
    // The slope is written from top to bottom and the rows below draw it from bottom to top, so
    // the direction of a slanted line must not matter either.
    const QString pente = "C 0 0 20 0; C 20 0 20 10; C 20 10 0 0";
    QTest::newRow("une pente en deux morceaux")
        << pente << "C 0 0 20 0; C 20 0 20 10; C 0 0 10 5; C 10 5 20 10" << 0 << 0 << 0;
    // Both slopes start at 0 0 but rise 10 and 7.5 over 20, so they share a single point and no
    // length: one is missing in full and the other is extra in full.
    QTest::newRow("une pente d’une autre inclinaison")
        << pente << "C 0 0 20 0; C 20 0 20 10; C 0 0 20 7.5" << 1 << 1 << 0;
    // The piece from 0 0 to 10 5 covers half the slope, leaving 10 5 to 20 10 missing. The piece
    // ending at 20 7.5 is extra, and the last one lies on the right side of the frame, so it costs
    // nothing.
    QTest::newRow("une pente et ses morceaux qui ne sont pas alignés")
        << pente << "C 0 0 20 0; C 20 0 20 10; C 0 0 10 5; C 10 5 20 7.5; C 20 7.5 20 10" << 1 << 1 << 0;
    // Seven items are missing: the four sides, the hidden line, the axis and the circle. An empty
    // drawing has nothing to place the view on, and must still give the full count.
    QTest::newRow("le dessin vide") << Cadre + "H 10 0 10 10; A 5 -3 5 13; O 15 5 2.5"
                                    << "" << 7 << 0 << 0;
    // The whole drawing is moved by 30 and 20, and the axis at 10 becomes 40. Where the pupil
    // draws on the sheet has no effect on the result.
    QTest::newRow("le cadre ailleurs sur la planche")
        << Cadre + "A 10 -3 10 13"
        << "C 30 20 50 20; C 50 20 50 30; C 50 30 30 30; C 30 30 30 20; A 40 15 40 35" << 0 << 0 << 0;
    QTest::newRow("la vue d’une autre pièce") << cache << Cadre + "C 0 5 20 5" << 1 << 1 << 0;
    // A segment whose two ends are the same has no length, so it must not be reported as extra.
    QTest::newRow("un point seul ne compte pas") << Cadre << Cadre + "C 5 5 5 5" << 0 << 0 << 0;
}

void TestDessin::comparaison()
{
    QFETCH(QString, attendue);
    QFETCH(QString, dessinee);
    QFETCH(int, manquants);
    QFETCH(int, enTrop);
    QFETCH(int, mauvaisType);
    // The exact view comes first and the pupil's drawing second. Exchanging them would turn
    // missing items into extra ones.
    const Differences d = Dessin::Comparer(F(attendue), F(dessinee));
    QCOMPARE(d.manquants.Nombre(), manquants);
    QCOMPARE(d.enTrop.Nombre(), enTrop);
    QCOMPARE(d.mauvaisType.Nombre(), mauvaisType);
}

// The differences are given where the pupil drew: the exact view is placed over his
// drawing, and a wrong-type piece bears the type that was expected.
void TestDessin::differencesALeurPlace()
{
    // The drawing is the view moved by 30 and 20, without its top side or its axis, and with the
    // lower half of the hidden line drawn continuous.
    const Trace attendue = F(Cadre + "H 10 0 10 10; A 5 -3 5 13");
    const Trace dessinee = F("C 30 20 50 20; C 50 20 50 30; C 30 30 30 20; C 40 20 40 25; H 40 25 40 30");
    const Differences d = Dessin::Comparer(attendue, dessinee);
    QCOMPARE(d.manquants.Nombre(), 2);
    // The top side runs from 20 10 to 0 10 in Cadre and comes back as 30 30 to 50 30: moved to the
    // drawing's place and with its smaller x first.
    QCOMPARE(d.manquants.vus, (std::vector<Segment>{{30, 30, 50, 30}}));
    // The axis at 5 moves to 35. Its ends are not the exact view's -3 and 13 moved by 20, which
    // would be 17 and 33: they stand 2.5 mm outside the view, which covers 20 to 30 there.
    QCOMPARE(d.manquants.axes, (std::vector<Segment>{{35, 17.5, 35, 32.5}}));
    QCOMPARE(d.mauvaisType.Nombre(), 1);
    // The piece was drawn continuous but is listed among the hidden lines. Only the wrong half, 20
    // to 25, is given.
    QCOMPARE(d.mauvaisType.caches, (std::vector<Segment>{{40, 20, 40, 25}}));
    QCOMPARE(d.enTrop.Nombre(), 0);
}

// The placement search sees the items in no order of their own: the same drawing
// given in another order, and the same view, gives the same differences.
void TestDessin::memeDessinMemeReponse()
{
    const Trace attendue = F(Cadre + "H 10 0 10 10; O 5 5 2.5");
    // The lines agree with the frame where it stands, but the 2.5 mm circle is 10 mm to the right
    // of its place. Lines and circle therefore favour different placements, a case where the order
    // of the items could change the choice.
    Trace dessinee = F("C 0 0 20 0; C 20 0 20 10; O 15 5 2.5; C 0 5 20 5; A 0 0 0 10; O 5 5 5");
    const Differences une = Dessin::Comparer(attendue, dessinee);
    // Each line type has its own list, so the lines and the circles are reversed separately. The
    // single axis has no order to change.
    std::reverse(dessinee.vus.begin(), dessinee.vus.end());
    std::reverse(dessinee.arcsVus.begin(), dessinee.arcsVus.end());
    QCOMPARE(Dessin::Comparer(attendue, dessinee), une);
    // Without this check, two empty results would also be equal and the test would prove nothing.
    QVERIFY(!une.Aucune());
}

// The rows are compared with one fixed view, the frame and its hidden middle line. They cover the
// empty text when nothing differs, the singular and the plural, and the leaving out of kinds whose
// count is zero.
void TestDessin::resume_data()
{
    QTest::addColumn<QString>("dessinee");
    QTest::addColumn<QString>("texte");
    QTest::newRow("juste") << Cadre + "H 10 0 10 10"
                           << "";
    QTest::newRow("un manquant") << "C 0 0 20 0; C 20 0 20 10; C 20 10 0 10; H 10 0 10 10"
                                 << "1 trait manquant";
    // The top and left sides are missing, the horizontal line at 5 is extra, and the hidden line
    // at 10 was drawn continuous.
    QTest::newRow("de tout") << "C 0 0 20 0; C 20 0 20 10; C 10 0 10 10; C 0 5 20 5"
                             << "2 traits manquants, 1 trait en trop, 1 trait du mauvais type";
    QTest::newRow("des cercles en trop") << Cadre + "H 10 0 10 10; O 5 5 2.5; Q 15 5 2.5"
                                         << "2 traits en trop";
}

void TestDessin::resume()
{
    QFETCH(QString, dessinee);
    QFETCH(QString, texte);
    const Differences d = Dessin::Comparer(F(Cadre + "H 10 0 10 10"), F(dessinee));
    QCOMPARE(QString::fromStdString(Dessin::Resume(d)), texte);
}

// Ends, centres and radii of lines and circles must be multiples of 2.5 mm, half a square. The
// coordinates are measured from 0 0, with no search for a better placement.
void TestDessin::surLaGrille_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<bool>("surGrille");
    QTest::newRow("cadre") << Cadre << true;
    QTest::newRow("demi-carreaux") << "C 2.5 0 7.5 12.5; H 0 2.5 2.5 2.5" << true;
    QTest::newRow("une fin à 22 mm") << "C 0 0 22 0" << false;
    QTest::newRow("un rayon de 8 mm") << "O 30 20 8" << false;
    QTest::newRow("un centre à 31 mm") << "Q 31 20 5" << false;
    // For an axis only the position across it counts, here x = 30 and y = 20. The ends at -3, 23
    // and 63 are off the grid and accepted.
    QTest::newRow("un axe qui dépasse de 3 mm") << "A 30 -3 30 23; A -3 20 63 20" << true;
    QTest::newRow("un axe hors de la grille") << "A 31 -3 31 23" << false;
    // Both ends are on the grid, so it is the slant alone that has this axis refused.
    QTest::newRow("un axe penché") << "A 0 0 10 10" << false;
    // The file keeps three decimals, so a coordinate may be off by a rounding error. A deviation
    // of 0.0004 mm must not make a view undrawable.
    QTest::newRow("au micromètre près") << "C 0.0004 0 20.0004 0" << true;
}

void TestDessin::surLaGrille()
{
    QFETCH(QString, figure);
    QFETCH(bool, surGrille);
    QCOMPARE(Dessins::SurLaGrille(F(figure)), surGrille);
}

void TestDessin::fichierLu()
{
    std::istringstream texte(TexteCorrect);
    std::vector<VueExacte> vues;
    std::string erreur;
    QVERIFY2(LireVues(texte, vues, erreur), erreur.c_str());
    QCOMPARE(vues.size(), size_t(2));
    const VueExacte& v = vues[0];
    // The word "face" is read as direction 1.
    QCOMPARE(std::make_tuple(v.serie, v.piece, v.direction, v.largeur, v.hauteur),
             std::make_tuple(3, 7, 1, 20.0, 10.0));
    QCOMPARE(v.trace.vus, (std::vector<Segment>{{0, 0, 20, 0}}));
    QCOMPARE(v.trace.caches, (std::vector<Segment>{{10, 0, 10, 10}}));
    QCOMPARE(v.trace.axes, (std::vector<Segment>{{5, -3, 5, 13}}));
    QCOMPARE(v.trace.arcsVus, (std::vector<Arc>{Arc::Cercle(5, 5, 2.5)}));
    QCOMPARE(v.trace.arcsCaches, (std::vector<Arc>{Arc::Cercle(15, 5, 2.5)}));
    // The first view has only lines and whole circles on the grid, so a pupil can be asked to draw
    // it. The second has an arc which is not a full circle, and is refused although its centre and
    // radius are multiples of 2.5.
    QVERIFY(v.Dessinable());
    QCOMPARE(vues[1].trace.Nombre(), 1);
    QCOMPARE(vues[1].trace.arcsVus.size(), size_t(1));
    QVERIFY(!vues[1].trace.arcsVus[0].Entier());
    QVERIFY(!vues[1].Dessinable());
}

// The writer's form read back gives the same bytes: one number form, whatever the
// regional settings.
void TestDessin::fichierReecritALIdentique()
{
    const std::string attendu = std::string(TexteCorrect);
    std::istringstream texte(attendu);
    std::vector<VueExacte> vues;
    std::string erreur;
    QVERIFY(LireVues(texte, vues, erreur));
    std::string sansCommentaireNiVide;
    std::istringstream lignes(attendu);
    // Builds what the writer should give, by dropping the lines the reader skips. Each line gets
    // back the end that getline removed.
    for (std::string l; std::getline(lignes, l);)
        if (!l.empty() && l[0] != '#')
            sansCommentaireNiVide += l + "\n";
    const std::string ecrit = TexteVues(vues);
    // The writer puts one line of its own at the top. It is cut off at the first line end, so only
    // the views are compared.
    QCOMPARE(QString::fromStdString(ecrit.substr(ecrit.find('\n') + 1)), QString::fromStdString(sansCommentaireNiVide));
    // Rounded to three decimals, this value could come out as "-0.000". The sign has to go, and no
    // other line of the text starts its numbers with "continu 0.000 0.000", so the search cannot
    // succeed elsewhere.
    vues[0].trace.vus[0].x1 = -0.0001;
    QVERIFY(TexteVues(vues).find("continu 0.000 0.000") != std::string::npos);
}

// Each row breaks one rule of the format. The second column is only the beginning of the message,
// enough to fix the line number and the kind of error while leaving the rest of the wording free.
void TestDessin::fichierRefuse_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("erreur");
    QTest::newRow("série 7") << "vue 7 1 face 1 1\nfin\n"
                             << "ligne 1 : « vue SERIE PIECE";
    QTest::newRow("pièce 0") << "vue 1 0 face 1 1\nfin\n"
                             << "ligne 1 : « vue SERIE PIECE";
    QTest::newRow("vue inconnue") << "vue 1 1 gauche 1 1\nfin\n"
                                  << "ligne 1 : « vue SERIE PIECE";
    QTest::newRow("trois nombres") << "vue 1 1 face 1 1\ncontinu 1 2 3\nfin\n"
                                   << "ligne 2 : « continu » attend";
    // A comma is refused even where the regional settings use it, since the file has a single
    // number form.
    QTest::newRow("virgule décimale") << "vue 1 1 face 1 1\ncache 1,5 2 3 4\nfin\n"
                                      << "ligne 2 : « cache » attend";
    // "nan" and 1e300 in the next row can both be read as doubles by common parsers, so the reader
    // has to check the value as well as the spelling.
    QTest::newRow("pas un nombre") << "vue 1 1 face 1 1\naxe nan 2 3 4\nfin\n"
                                   << "ligne 2 : « axe » attend";
    QTest::newRow("immense") << "vue 1 1 face 1 1\naxe 1e300 2 3 4\nfin\n"
                             << "ligne 2 : « axe » attend";
    QTest::newRow("rayon nul") << "vue 1 1 face 1 1\ncercle continu 1 2 0\nfin\n"
                               << "ligne 2 : « cercle » attend";
    QTest::newRow("cercle plein") << "vue 1 1 face 1 1\ncercle plein 1 2 3\nfin\n"
                                  << "ligne 2 : « cercle » attend";
    QTest::newRow("arc à rebours") << "vue 1 1 face 1 1\narc cache 1 2 3 2 1\nfin\n"
                                   << "ligne 2 : « arc » attend";
    QTest::newRow("mot inconnu") << "vue 1 1 face 1 1\ntrait 1 2 3 4\nfin\n"
                                 << "ligne 2 : « trait » n’est pas un élément";
    QTest::newRow("vue dans une vue") << "vue 1 1 face 1 1\nvue 1 2 face 1 1\nfin\n"
                                      << "ligne 2 : « fin » manque";
    // This error shows only when the text ends, so its message carries no line number.
    QTest::newRow("sans fin") << "vue 1 1 face 1 1\ncontinu 0 0 1 1\n"
                              << "la dernière vue n’a pas de « fin »";
    QTest::newRow("élément hors d’une vue") << "continu 0 0 1 1\n"
                                            << "ligne 1 : « vue SERIE PIECE";
}

void TestDessin::fichierRefuse()
{
    QFETCH(QString, texte);
    QFETCH(QString, erreur);
    std::istringstream flux(texte.toStdString());
    // The vector starts with one view, not empty, so that the last check can tell a reader that
    // leaves it alone from one that clears it or adds the views read before the error.
    std::vector<VueExacte> vues(1);
    std::string message;
    QVERIFY(!LireVues(flux, vues, message));
    QVERIFY2(QString::fromStdString(message).startsWith(erreur), message.c_str());
    QCOMPARE(vues.size(), size_t(1)); // left as it was
}

void TestDessin::fichierQuiNEstPasUnFichier()
{
    QTemporaryDir dossier;
    const QString vrai = dossier.filePath("serie1.txt"), lien = dossier.filePath("lien.txt");
    QFile f(vrai);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(TexteCorrect);
    // The file is closed before it is read by its path, so that the buffered bytes are on the
    // disk.
    f.close();
    QVERIFY(QFile::link(vrai, lien));
    std::vector<VueExacte> vues;
    std::string erreur;
    QVERIFY2(LireFichierVues(vrai.toStdString(), vues, erreur), erreur.c_str());
    // The link leads to the very file accepted just above, so it is refused for being a link and
    // not for its contents. Each message must begin with the path that was given.
    for (const QString& refuse : {lien, dossier.path(), dossier.filePath("absent.txt")}) {
        QVERIFY(!LireFichierVues(refuse.toStdString(), vues, erreur));
        QVERIFY(QString::fromStdString(erreur).startsWith(refuse));
    }
    // 5 << 20 is 5,242,880 bytes. The file keeps its valid beginning and is only lengthened, and
    // the message must name the size as the cause.
    QVERIFY(f.resize(5 << 20));
    QVERIFY(!LireFichierVues(vrai.toStdString(), vues, erreur));
    QVERIFY(QString::fromStdString(erreur).contains("trop grand"));
}

void TestDessin::premiereQuestion()
{
    Banc b;
    // A draw of 0.99 falls on the last of the fifteen parts: 0.99 x 15 = 14.85, index 14.
    b.alea.suite = {0.99};
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.niveau, 1);
    QCOMPARE(b.ecran.titre, std::string("DESSINEZ LA VUE DE FACE"));
    QCOMPARE(b.ecran.bilan, std::string("  ?  "));
    QCOMPARE(b.ecran.perspectiveSerie, 1);
    // The screen is given the part's index from 0, while the view two lines down numbers the same
    // part from 1: 14 and 15 are the same part.
    QCOMPARE(b.ecran.perspectivePiece, 14);
    QCOMPARE(b.moteur.VueAttendue()->piece, 15);
    QCOMPARE(b.ecran.effacements, 1);
    // "Solution" is offered before the first check.
    QVERIFY(b.ecran.verifier && !b.ecran.continuer && b.ecran.solButton);
    QCOMPARE(b.ecran.question, 1LL);
}

void TestDessin::bienDuPremierCoup()
{
    Banc b;
    b.moteur.PreparerQuestion();
    // The question was put at 1000 and is answered at 5200, which gives the 4200 ms expected in
    // the report.
    b.maintenant += 4200;
    b.moteur.Verifier(b.Juste());
    QCOMPARE(b.ecran.bilan, std::string("BIEN"));
    QCOMPARE(b.etat.points, 10LL);
    // One question answered at once gives 10 points and the full mark of 20.
    QCOMPARE(b.ecran.note, 20.0);
    QVERIFY(b.ecran.continuer && !b.ecran.verifier);
    QCOMPARE(b.ecran.bips, 0);
    QCOMPARE(b.recepteur.reponses.size(), size_t(1));
    const Reponse& r = b.recepteur.reponses[0];
    QCOMPARE(r.exercice, Exercice::DessinerLaVue);
    QCOMPARE(std::make_tuple(r.niveau, r.serie, r.piece, r.vue, r.attendue, r.donnee),
             std::make_tuple(1, 1, b.etat.piece, std::string("face"), 0, 0));
    QCOMPARE(r.resultat, Resultat::Bien);
    QCOMPARE(r.essai, 1);
    QCOMPARE(r.dureeMs, 4200LL);
    b.moteur.Verifier(b.Juste()); // answered: another check changes nothing
    b.moteur.DemanderSolution();
    QCOMPARE(b.etat.points, 10LL);
    QCOMPARE(b.recepteur.reponses.size(), size_t(1));
}

void TestDessin::fauxPuisBien()
{
    Banc b;
    b.moteur.PreparerQuestion();
    // An empty drawing is a wrong answer like any other: it costs 5 points, beeps, and reports the
    // four sides as missing.
    b.moteur.Verifier(Trace{});
    QCOMPARE(b.ecran.bilan, std::string("FAUX"));
    QCOMPARE(b.ecran.bips, 1);
    QCOMPARE(b.ecran.resume, std::string("4 traits manquants"));
    QVERIFY(b.ecran.solButton && b.ecran.verifier && b.ecran.continuer);
    // The left side is taken off the continuous lines and put back as a hidden one, written in the
    // other direction. The result is a single wrong-type item.
    Trace presque = b.Juste();
    presque.vus.pop_back();
    presque.caches.push_back({0, 0, 0, 10});
    b.moteur.Verifier(presque);
    QCOMPARE(b.ecran.bips, 2);
    QCOMPARE(b.ecran.resume, std::string("1 trait du mauvais type"));
    QCOMPARE(b.etat.points, -10LL);
    b.moteur.Verifier(b.Juste());
    QCOMPARE(b.ecran.bilan, std::string("BIEN"));
    // A right check must clear the list of mistakes left by the wrong one before it.
    QCOMPARE(b.ecran.resume, std::string());
    QCOMPARE(b.etat.points, 0LL); // right at the third check: -5, -5, +10
    QCOMPARE(b.ecran.note, 0.0);
    QCOMPARE(b.recepteur.reponses.size(), size_t(3));
    QCOMPARE(b.recepteur.reponses[0].resultat, Resultat::Faux);
    QCOMPARE(b.recepteur.reponses[2].resultat, Resultat::Bien);
    QCOMPARE(b.recepteur.reponses[2].essai, 3);
    // The next question: right at once, the mark over two questions.
    b.moteur.PreparerQuestion();
    QCOMPARE(b.ecran.bilan, std::string("  ?  "));
    b.moteur.Verifier(b.Juste());
    QCOMPARE(b.etat.points, 10LL);
    // Two questions could have brought 20 points. The 10 points obtained are half of that, so the
    // mark is 10 out of 20.
    QCOMPARE(b.ecran.note, 10.0);
    // The attempt number starts again at 1 with each question, after the 3 reached on the one
    // before.
    QCOMPARE(b.recepteur.reponses.back().essai, 1);
}

void TestDessin::uneQuestionMarqueUneFois_data()
{
    // A letter an action on the question: B "Vérifier" on the right drawing, F on a
    // wrong one, S "Solution", C "Continuer".
    QTest::addColumn<QString>("partie");
    QTest::addColumn<long long>("points");
    QTest::addColumn<QString>("bilan");
    QTest::addColumn<int>("bips");
    QTest::addColumn<QString>("rapport"); // the answers reported: result and attempt
    QTest::addColumn<int>("solutions");   // times the view was drawn in grey on this question
    QTest::newRow("right") << "B" << 10LL << "BIEN" << 0 << "B1" << 0;
    QTest::newRow("Vérifier after BIEN") << "BB" << 10LL << "BIEN" << 0 << "B1" << 0;
    QTest::newRow("a wrong drawing checked after BIEN") << "BF" << 10LL << "BIEN" << 0 << "B1" << 0;
    QTest::newRow("right, wrong, right") << "BFB" << 10LL << "BIEN" << 0 << "B1" << 0;
    QTest::newRow("wrong then right") << "FB" << 5LL << "BIEN" << 1 << "F1 B2" << 0;
    QTest::newRow("wrong twice then right") << "FFB" << 0LL << "BIEN" << 2 << "F1 F2 B3" << 0;
    // The wrong check and the first "Solution" cost 5 points each. The second request draws the
    // view again but costs and reports nothing.
    QTest::newRow("solution twice") << "FSS" << -10LL << "FAUX" << 1 << "F1 S2" << 2;
    QTest::newRow("solution after BIEN: not offered") << "FBS" << 5LL << "BIEN" << 1 << "F1 B2" << 0;
    // The solution, drawn in grey, ends the question: a copy of it is not checked.
    QTest::newRow("right drawing after the solution") << "FSB" << -10LL << "FAUX" << 1 << "F1 S2" << 1;
    // The two questions bring 10 points each, and the second check of each adds nothing. The
    // report restarts at B1 because the question changed.
    QTest::newRow("each question scores once") << "BBCBB" << 20LL << "BIEN" << 0 << "B1 B1" << 0;
}

// "Dessiner la vue" scores by the drill's rule: a question's first right check +10,
// each wrong one before it -5 with the beep, "Solution" -5 once; "Vérifier" after
// "BIEN" marks nothing.
void TestDessin::uneQuestionMarqueUneFois()
{
    QFETCH(QString, partie);
    QFETCH(long long, points);
    QFETCH(QString, bilan);
    QFETCH(int, bips);
    QFETCH(QString, rapport);
    QFETCH(int, solutions);
    Banc b;
    b.moteur.PreparerQuestion();
    for (QChar a : partie) {
        if (a == QLatin1Char('B'))
            b.moteur.Verifier(b.Juste());
        else if (a == QLatin1Char('F'))
            b.moteur.Verifier(Trace{});
        else if (a == QLatin1Char('S'))
            b.moteur.DemanderSolution();
        else if (a == QLatin1Char('C')) {
            b.moteur.PreparerQuestion();
            // The count restarts so that the last column concerns only the question in progress.
            b.ecran.solutions = 0;
        }
    }
    QCOMPARE(b.etat.points, points);
    QCOMPARE(QString::fromStdString(b.ecran.bilan), bilan);
    QCOMPARE(b.ecran.bips, bips);
    QCOMPARE(Rapport(b.recepteur.reponses), rapport);
    QCOMPARE(b.ecran.solutions, solutions);
    // The mark is calculated again from the row's points and the number of questions the engine
    // counted, so a question counted twice would show here even if the points were right.
    QCOMPARE(b.ecran.note, Parcours::Note(points, b.etat.compteQuestions));
}

void TestDessin::solution()
{
    Banc b;
    b.moteur.PreparerQuestion();
    // With no draw prepared, the engine takes 0.0 and asks the first part, 5 mm wide. The 20 mm
    // frame is therefore wrong; it would be right for part 4.
    b.moteur.Verifier(F(Cadre));
    b.moteur.DemanderSolution();
    QCOMPARE(b.ecran.solutions, 1);
    QCOMPARE(b.etat.points, -10LL);
    QVERIFY(!b.ecran.verifier && !b.ecran.solButton && b.ecran.continuer);
    QCOMPARE(b.recepteur.reponses.back().resultat, Resultat::Solution);
    QCOMPARE(b.recepteur.reponses.back().essai, 2);
    b.moteur.Verifier(b.Juste()); // copied from the solution: nothing
    QCOMPARE(b.etat.points, -10LL);
    QCOMPARE(b.recepteur.reponses.size(), size_t(2));
    b.moteur.DemanderSolution(); // drawn again, for nothing
    QCOMPARE(b.ecran.solutions, 2);
    QCOMPARE(b.etat.points, -10LL);
    QCOMPARE(b.recepteur.reponses.size(), size_t(2));
}

void TestDessin::piecesDessinablesSeulement()
{
    // Level 1 is the front view of series 1 and level 2 its view from above. Level 1 loses parts 3
    // and 4, leaving 13, level 2 loses part 3, leaving 14, and level 3 keeps its 15.
    Banc b(Vues({{1, 3, 1}, {1, 4, 1}, {1, 3, 2}}));
    const std::vector<int> niveau1 = b.moteur.PiecesDuNiveau(1);
    QCOMPARE(niveau1.size(), size_t(13));
    // PiecesDuNiveau gives indices from 0, so 2 and 3 are parts 3 and 4.
    QVERIFY(std::find(niveau1.begin(), niveau1.end(), 2) == niveau1.end());
    QVERIFY(std::find(niveau1.begin(), niveau1.end(), 3) == niveau1.end());
    QCOMPARE(b.moteur.PiecesDuNiveau(2).size(), size_t(14));
    QCOMPARE(b.moteur.PiecesDuNiveau(3).size(), size_t(15));
}

void TestDessin::aucunePieceDeuxFoisParNiveau()
{
    Banc b;
    std::set<int> vues;
    for (int q = 0; q < 6; ++q) {
        // The same draw is used six times. Different parts can only result if the engine chooses
        // among those not yet asked on this level.
        b.alea.suite = {0.0};
        b.moteur.PreparerQuestion();
        QCOMPARE(b.etat.niveau, 1);
        // insert gives false in second when the part is already in the set, which makes a repeated
        // part fail the test.
        QVERIFY(vues.insert(b.etat.piece).second);
    }
    // A level has six questions, so the seventh opens level 2 and announces that level 1 is
    // passed.
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.niveau, 2);
    QCOMPARE(b.ecran.titre, std::string("DESSINEZ LA VUE DE DESSUS"));
    QCOMPARE(b.ecran.avis, std::vector<std::string>{"Vous avez passé le Niveau  1"});
}

// A level with two parts to draw asks two; a level with none is passed over.
void TestDessin::niveauSansPieceSaute()
{
    // Series 1 keeps two front views, parts 1 and 2, and no view from above. Level 1 can ask two
    // questions, level 2 none, and level 3 all its parts.
    std::set<std::tuple<int, int, int>> horsGrille;
    for (int p = 1; p <= 15; ++p) {
        if (p > 2)
            horsGrille.insert({1, p, 1});
        horsGrille.insert({1, p, 2});
    }
    Banc b(Vues(horsGrille));
    b.moteur.PreparerQuestion();
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.niveau, 1);
    // After the two parts of level 1, the third question must land directly on level 3.
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.niveau, 3);
    QCOMPARE(b.ecran.titre, std::string("DESSINEZ LA VUE DE DROITE"));
    QVERIFY(!b.moteur.Vide());
    std::set<std::tuple<int, int, int>> tout;
    for (int s = 1; s <= 6; ++s)
        for (int p = 1; p <= 15; ++p)
            for (int d = 1; d <= 3; ++d)
                tout.insert({s, p, d});
    // With the 270 views off the grid, no level has a question to ask. PreparerQuestion must come
    // back without searching for ever, leaving the level at 0 and no expected view.
    Banc vide(Vues(tout));
    QVERIFY(vide.moteur.Vide());
    vide.moteur.PreparerQuestion();
    QCOMPARE(vide.etat.niveau, 0);
    QVERIFY(vide.moteur.VueAttendue() == nullptr);
    // There is no view to compare with here, so a check must do nothing at all, not even report a
    // wrong answer.
    vide.moteur.Verifier(Trace{});
    QVERIFY(vide.recepteur.reponses.empty());
}

void TestDessin::finDuNiveau18()
{
    Banc b;
    // 18 levels of 6 questions make 108 questions, and the last of them is still on level 18. The
    // next one goes back to level 1, and brings the eighteenth notice.
    for (int q = 0; q < 18 * 6; ++q)
        b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.niveau, 18);
    b.moteur.PreparerQuestion();
    QCOMPARE(b.etat.niveau, 1);
    QCOMPARE(b.ecran.avis.back(), std::string("Vous avez passé le Niveau  18"));
    QCOMPARE(b.ecran.avis.size(), size_t(18));
}

// The level chosen by the pupil: a question on it at once, under the number of a
// question left without a verdict; after a verdict, the next number. A level without a
// part to draw is refused.
void TestDessin::niveauChoisi()
{
    Banc b;
    b.moteur.PreparerQuestion();
    // Levels run through the three directions of a series before the next series: level 10 is (4 -
    // 1) x 3 + 1, the front view of series 4. Nothing was answered yet, so the question keeps
    // number 1.
    QVERIFY(b.moteur.ChoisirNiveau(10));
    QCOMPARE(b.etat.niveau, 10);
    QCOMPARE(b.ecran.niveau, 10);
    QCOMPARE(b.ecran.question, 1LL);
    QCOMPARE(b.ecran.titre, std::string("DESSINEZ LA VUE DE FACE"));
    QCOMPARE(b.ecran.perspectiveSerie, 4);
    // A wrong answer is a verdict too, so the level chosen next opens question 2.
    b.moteur.Verifier({});
    QCOMPARE(b.ecran.bilan, std::string("FAUX"));
    QVERIFY(b.moteur.ChoisirNiveau(14));
    QCOMPARE(b.ecran.question, 2LL);
    QCOMPARE(b.ecran.bilan, std::string("  ?  "));
    // Levels go from 1 to 18. A refused choice must leave the current level, 14, in place.
    QVERIFY(!b.moteur.ChoisirNiveau(0));
    QVERIFY(!b.moteur.ChoisirNiveau(19));
    QCOMPARE(b.etat.niveau, 14);
}

void TestDessin::cotes_data()
{
    // A row gives the three views, the dimensions as EnBref writes them, and the X positions they
    // lead to. The last link of a chain is left out when the overall size gives it: positions 0,
    // 30, 45 and 60 give 30 and 15, then 60 overall. A single length stands in the chain, with
    // nothing after the bar.
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("dessus");
    QTest::addColumn<QString>("droite");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("positionsX");

    // A block 60 x 40 x 10 with a block 30 x 40 x 20 on its left, and a hole of 10 mm
    // through the base at (45, 20): the hole's outline is not a position, its centre is.
    QTest::newRow("marche et trou") << "C 0 0 60 0; C 60 0 60 10; C 60 10 30 10; C 30 10 30 30; C 30 30 0 30; "
                                       "C 0 30 0 0; H 40 0 40 10; H 50 0 50 10; A 45 -3 45 13"
                                    << "C 0 0 60 0; C 60 0 60 40; C 60 40 0 40; C 0 40 0 0; C 30 0 30 40; "
                                       "O 45 20 5; A 37 20 53 20; A 45 12 45 28"
                                    << "C 0 0 40 0; C 40 0 40 30; C 40 30 0 30; C 0 30 0 0; C 0 10 40 10; "
                                       "H 15 0 15 10; H 25 0 25 10; A 20 -3 20 13"
                                    << QString::fromUtf8("X 30 15 | 60; Y 20 | 40; Z 10 | 30; \u230010")
                                    << "0 30 45 60";
    // A plain block: its three sizes, nothing twice.
    QTest::newRow("bloc") << "C 0 0 60 0; C 60 0 60 40; C 60 40 0 40; C 0 40 0 0"
                          << "C 0 0 60 0; C 60 0 60 40; C 60 40 0 40; C 0 40 0 0"
                          << "C 0 0 40 0; C 40 0 40 40; C 40 40 0 40; C 0 40 0 0"
                          << "X 60 | ; Y 40 | ; Z 40 | ; "
                          << "0 60";
    // A chamfer of 10 x 5 at the top right, seen from the front, and half-millimetre
    // sizes written with a comma.
    QTest::newRow("chanfrein") << "C 0 0 42.5 0; C 42.5 0 42.5 15; C 42.5 15 32.5 20; C 32.5 20 0 20; C 0 20 0 0"
                               << "C 0 0 42.5 0; C 42.5 0 42.5 20; C 42.5 20 0 20; C 0 20 0 0; C 32.5 0 32.5 20"
                               << "C 0 0 20 0; C 20 0 20 20; C 20 20 0 20; C 0 20 0 0; C 0 15 20 15"
                               << "X 32,5 | 42,5; Y 20 | ; Z 15 | 20; "
                               << "0 32.5 42.5";
}

// What a textbook gives: along each axis a chain and the overall size, each circle its
// diameter; the positions a reader finds from them are the part's.
void TestDessin::cotes()
{
    QFETCH(QString, face);
    QFETCH(QString, dessus);
    QFETCH(QString, droite);
    QFETCH(QString, attendu);
    QFETCH(QString, positionsX);
    const std::array<VueExacte, 3> v = TroisVues(face, dessus, droite);
    const std::vector<Cote> cotes = CoterPiece(v[0], v[1], v[2]);
    QCOMPARE(EnBref(cotes), attendu);
    QStringList lues;
    // Axis 0 is X. number writes a decimal point, so a position reads 32.5 here where the
    // dimension's own text reads 32,5.
    for (double p : PositionsLues(cotes, 0))
        lues << QString::number(p);
    QCOMPARE(lues.join(' '), positionsX);
    // Every length's ends lie on its axis, from one position to the next.
    for (const Cote& c : cotes)
        if (c.genre == Cote::Genre::LongueurX || c.genre == Cote::Genre::LongueurY
            || c.genre == Cote::Genre::LongueurZ) {
            // The kind of length is used as the index of its coordinate, so LongueurX, LongueurY
            // and LongueurZ must keep the values 0, 1 and 2.
            const int axe = int(c.genre);
            // The difference is signed, so a dimension must also start at its lower end.
            QCOMPARE(c.fin[std::size_t(axe)] - c.debut[std::size_t(axe)], c.valeur);
        }
    // Three views that are not all there: nothing.
    QVERIFY(CoterPiece({v[0], v[1]}, 1, 1).empty());
}

// The guiless form starts a core application only, so the tests run without a display; the window
// is played by EcranFactice. The moc file is included after it because the Q_OBJECT class is
// defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestDessin)
#include "tst_dessin.moc"
