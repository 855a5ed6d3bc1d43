// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The exercise books: the random source, the grammar's bounds, many books each proved
// with their shared cells and decoys built as they should be, the same bytes for the
// same number, the catalogue written and read back, the difficulty that rises from
// series to series, every wrong cell named, and the program's command line.
#include "Attente.h"
#include "Cahier.h"
#include "Constantes.h"
#include "DossierDeTravail.h"
#include "EcritureCatalogue.h"
#include "EcritureVues.h"
#include "Erreurs.h"
#include "Familles.h"
#include "FichierErreurs.h"
#include "Generateur.h"
#include "Grammaire.h"
#include "Hasard.h"
#include "Modeles3D.h"
#include "Parois.h"
#include "Peinture.h"
#include "Preuve.h"
#include "TablesNiveaux.h"
#include "Voxels.h"
#include "Vues.h"
#include "VuesAuRayon.h"
#include "VuesBlocs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <QElapsedTimer>
#include <QThread>

#include <array>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using namespace Dessins;
using Outils::Contenu;

#ifndef ORTHON_CAHIERS_NOMBRE
#define ORTHON_CAHIERS_NOMBRE 50
#endif
#ifndef ORTHON_BORNES_ENVELOPPES
#define ORTHON_BORNES_ENVELOPPES 3
#endif

namespace {

// The books that livres() proves and difficulteMonte() measures: 1 to
// ORTHON_CAHIERS_NOMBRE, or the range ORTHON_CAHIERS="FIRST-LAST", so that several
// runs of the program share the books out over the cores.
std::vector<std::uint32_t> LivresDuPassage()
{
    std::uint32_t premier = 1, dernier = ORTHON_CAHIERS_NOMBRE;
    const QString tranche = qEnvironmentVariable("ORTHON_CAHIERS");
    if (!tranche.isEmpty()) {
        const QStringList bornes = tranche.split('-');
        bool bonPremier = false, bonDernier = false;
        if (bornes.size() == 2) {
            premier = bornes[0].toUInt(&bonPremier);
            dernier = bornes[1].toUInt(&bonDernier);
        }
        if (!bonPremier || !bonDernier || premier < 1 || dernier < premier)
            qFatal("ORTHON_CAHIERS=%s : une tranche « premier-dernier » est attendue", qPrintable(tranche));
    }
    std::vector<std::uint32_t> livres;
    for (std::uint32_t numero = premier; numero <= dernier; ++numero)
        livres.push_back(numero);
    return livres;
}

const QString Programme = QStringLiteral(ORTHON_CAHIER_PROGRAMME);
const QString DossierCatalogue = QStringLiteral(ORTHON_SOURCE_DIR "/drawings/catalogue");

// The digest of book 7's files (its parts' views and models among them), the same on every machine and every build.
const QByteArray EmpreinteCahier7 = "e94a03efdaf1ccf133f8a91774329cb171f9e3fdc1558b6347b2287759f19cb2";

// One part read from catalogue lines in a wide envelope, so that a solid beyond the
// books' envelope reaches the bounds' check instead of the reader's.
Piece PieceDe(const QString& solides)
{
    Catalogue catalogue;
    LireTexte("enveloppe 200 200 200\nserie 1\npiece 0\n" + solides.toStdString(), "essai.txt", catalogue);
    return catalogue.series[0][0];
}

// The whole of a folder, hidden files and links, folders and the kind of each entry
// included, so that "nothing was touched" can be checked.
QStringList Instantane(const QString& dossier)
{
    QStringList entrees;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QFileInfo infos(chemin);
        entrees << QDir(dossier).relativeFilePath(chemin)
                       + (infos.isSymLink() ? " -> " + infos.symLinkTarget()
                          : infos.isDir()   ? "/"
                          : infos.isFile()  ? " " + Contenu(chemin).toHex()
                                            : " (autre)");
    }
    entrees.sort();
    return entrees;
}

// Whether `dossier` holds a whole book: its marker names book `numero` and every file
// it lists has the digest it gives, the 24 sheets among them.
bool CahierIntact(const QString& dossier, std::uint32_t numero)
{
    const QList<QByteArray> lignes = Contenu(dossier + "/.orthon-cahier").split('\n');
    if (lignes.isEmpty() || lignes.front() != "cahier " + QByteArray::number(numero))
        return false;
    int feuilles = 0;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        if (lignes[i].isEmpty())
            continue;
        const QString nom = QString::fromUtf8(lignes[i].mid(66));
        const QByteArray octets = Contenu(dossier + "/" + nom);
        if (octets.isEmpty()
            || QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex() != lignes[i].left(64))
            return false;
        feuilles += nom.contains(QRegularExpression("^(vues|modeles)[0-9]+\\.bmp$"));
    }
    return feuilles == 24;
}

// Every file under a folder, by relative path.
std::map<QString, QByteArray> Fichiers(const QString& dossier)
{
    std::map<QString, QByteArray> fichiers;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        fichiers[QDir(dossier).relativeFilePath(chemin)] = Contenu(chemin);
    }
    return fichiers;
}

QByteArray Empreinte(const std::map<QString, QByteArray>& fichiers)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const auto& [nom, octets] : fichiers) {
        h.addData(nom.toUtf8());
        h.addData(octets);
    }
    return h.result().toHex();
}

bool MemesSolides(const Piece& a, const Piece& b)
{
    if (a.nom != b.nom || a.solides.size() != b.solides.size())
        return false;
    for (size_t i = 0; i < a.solides.size(); ++i) {
        const Solide& s = a.solides[i];
        const Solide& t = b.solides[i];
        if (s.ajoute != t.ajoute || s.forme != t.forme)
            return false;
        if (s.forme == Forme::Boite ? s.boite != t.boite
                                    : (s.axe != t.axe || s.debut != t.debut || s.fin != t.fin || s.contour != t.contour
                                       || s.centre != t.centre || s.rayon != t.rayon))
            return false;
    }
    return true;
}

bool MemesCatalogues(const Catalogue& a, const Catalogue& b)
{
    if (a.enveloppe != b.enveloppe || a.leurres.size() != b.leurres.size())
        return false;
    for (int s = 0; s < 6; ++s)
        for (int p = 0; p < 15; ++p)
            if (!MemesSolides(a.series[s][p], b.series[s][p]))
                return false;
    for (const Leurre& l : a.leurres) {
        const auto autre = std::find_if(b.leurres.begin(), b.leurres.end(), [&](const Leurre& m) {
            return m.niveau == l.niveau && m.cellule == l.cellule;
        });
        if (autre == b.leurres.end() || !MemesSolides(l.piece, autre->piece))
            return false;
    }
    return true;
}

Catalogue Relire(const Catalogue& catalogue)
{
    Catalogue relu;
    for (int s = 1; s <= 6; ++s)
        LireTexte(TexteSerie(catalogue, s, "essai"), "serie" + std::to_string(s) + ".txt", relu);
    VerifierComplet(relu);
    return relu;
}

// The coordinates of a part that do not lie along `axe`, in order: a twin made by a
// change along that axis only keeps them all.
std::vector<int> CotesHors(const Piece& piece, Axe axe)
{
    std::vector<int> cotes;
    const int a = int(axe);
    for (const Solide& s : piece.solides) {
        cotes.push_back(s.ajoute);
        if (s.forme == Forme::Boite) {
            for (int k = 0; k < 3; ++k)
                if (k != a)
                    cotes.insert(cotes.end(), {s.boite[size_t(k)], s.boite[size_t(k + 3)]});
            continue;
        }
        const int u = int(s.axe) == 0 ? 1 : 0, w = int(s.axe) == 2 ? 1 : 2;
        if (int(s.axe) != a)
            cotes.insert(cotes.end(), {s.debut, s.fin});
        cotes.push_back(s.rayon);
        for (const auto& p : s.forme == Forme::Prisme ? s.contour : std::vector<std::pair<int, int>>{s.centre}) {
            if (u != a)
                cotes.push_back(p.first);
            if (w != a)
                cotes.push_back(p.second);
        }
    }
    return cotes;
}

// The bounds of the 15 parts of a series, checked side by side.
// Moves `s` by `d` mm along axis `a`.
void Decaler(Solide& s, int a, int d)
{
    if (s.forme == Forme::Boite) {
        s.boite[size_t(a)] += d;
        return;
    }
    if (int(s.axe) == a) {
        s.debut += d, s.fin += d;
        return;
    }
    const bool premier = a == (int(s.axe) == 0 ? 1 : 0);
    for (auto& p : s.contour)
        (premier ? p.first : p.second) += d;
    (premier ? s.centre.first : s.centre.second) += d;
}

std::vector<std::string> HorsBornesDe(const std::array<Piece, 15>& pieces)
{
    std::vector<std::string> raisons(15);
    std::vector<std::thread> fils;
    for (int k = 0; k < 3; ++k)
        fils.emplace_back([&, k] {
            for (size_t p = size_t(k); p < 15; p += 3)
                raisons[p] = HorsBornes(pieces[p]);
        });
    for (auto& f : fils)
        f.join();
    return raisons;
}

// The visible and hidden edges of a perspective, rounded to a hundredth of a mm.
std::set<std::vector<long>> AretesPerspective(const Perspective& p)
{
    std::set<std::vector<long>> aretes;
    for (const auto* lignes : {&p.aretes, &p.aretesCachees})
        for (const auto& ligne : *lignes) {
            std::vector<long> l{lignes == &p.aretes ? 0L : 1L};
            for (const auto& [x, y] : ligne)
                l.insert(l.end(), {std::lround(x * 100), std::lround(y * 100)});
            aretes.insert(l);
        }
    return aretes;
}

// The books this process made: the last one whole, for the tests that look at the
// same book (made once under the sanitizers too), and every one's figures, so that
// the difficulty's test uses the books already proved or makes those it lacks.
const Cahier& Livre(std::uint32_t numero)
{
    static std::unique_ptr<Cahier> dernier;
    if (!dernier || dernier->numero != numero)
        dernier = std::make_unique<Cahier>(FaireCahier(numero));
    return *dernier;
}

std::map<std::uint32_t, Difficultes>& DifficultesFaites()
{
    static std::map<std::uint32_t, Difficultes> faites;
    return faites;
}

Difficultes DifficulteDuLivre(std::uint32_t numero)
{
    auto& faites = DifficultesFaites();
    const auto trouvee = faites.find(numero);
    if (trouvee != faites.end())
        return trouvee->second;
    return faites[numero] = MesurerDifficulte(Livre(numero).calculs);
}

struct Sortie {
    int code = -1;
    QString erreurs, texte; // the error and the standard output
};

// The program run with HOME at `maison` (when given), in the folder `ici` (when given),
// `avant` called in the child before the program starts (a limit to set).
Sortie Lancer(const QStringList& arguments, const QString& maison = {}, const QString& ici = {},
              const std::function<void()>& avant = {})
{
    QProcess p;
    if (!maison.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", maison);
        p.setProcessEnvironment(env);
    }
    if (!ici.isEmpty())
        p.setWorkingDirectory(ici);
    if (avant)
        p.setChildProcessModifier(avant);
    p.start(Programme, arguments);
    if (!p.waitForFinished(300000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError()),
            QString::fromUtf8(p.readAllStandardOutput())};
}

} // namespace

// Where a line of a view lies on a visible line, drawn under it: a centre line or a
// hidden line along a visible segment, a hidden arc on a visible arc of its circle,
// in words; empty when a visible line stands alone wherever it runs.
QString SousUnTraitVu(const Trace& t)
{
    constexpr double Tol = 0.01, Recouvrement = 0.05; // mm
    auto surLaDroite = [&](const Segment& s, const Segment& v) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l = std::hypot(dx, dy);
        if (l <= 0)
            return false;
        auto ecart = [&](double x, double y) { return std::abs((x - s.x1) * dy - (y - s.y1) * dx) / l; };
        if (ecart(v.x1, v.y1) > Tol || ecart(v.x2, v.y2) > Tol)
            return false;
        const double a = ((v.x1 - s.x1) * dx + (v.y1 - s.y1) * dy) / l,
                     b = ((v.x2 - s.x1) * dx + (v.y2 - s.y1) * dy) / l;
        return std::min(l, std::max(a, b)) - std::max(0.0, std::min(a, b)) > Recouvrement;
    };
    for (const Segment& v : t.vus) {
        for (const Segment& a : t.axes)
            if (surLaDroite(a, v))
                return QString("un axe sur un trait vu en (%1, %2)").arg(v.x1).arg(v.y1);
        for (const Segment& c : t.caches)
            if (surLaDroite(c, v))
                return QString("un trait caché sous un trait vu en (%1, %2)").arg(v.x1).arg(v.y1);
    }
    for (const Arc& v : t.arcsVus)
        for (const Arc& c : t.arcsCaches) {
            if (std::abs(v.cx - c.cx) > Tol || std::abs(v.cy - c.cy) > Tol || std::abs(v.r - c.r) > Tol)
                continue;
            // The angles of each, turned to start after the visible arc's start.
            for (const double tour : {-2 * M_PI, 0.0, 2 * M_PI}) {
                const double debut = std::max(v.debut, c.debut + tour), fin = std::min(v.fin, c.fin + tour);
                if ((fin - debut) * v.r > Recouvrement)
                    return QString("un arc caché sous un arc vu de centre (%1, %2), de rayon %3")
                        .arg(v.cx)
                        .arg(v.cy)
                        .arg(v.r);
            }
        }
    return {};
}

// The distance from a point to a polyline.
double DistanceA(const Point& p, const Polyligne& l)
{
    double d = std::numeric_limits<double>::infinity();
    for (size_t i = 1; i < l.size(); ++i) {
        const double vx = l[i].first - l[i - 1].first, vy = l[i].second - l[i - 1].second, l2 = vx * vx + vy * vy;
        const double t = l2 > 0 ? std::clamp(((p.first - l[i - 1].first) * vx + (p.second - l[i - 1].second) * vy) / l2,
                                             0.0, 1.0)
                                : 0.0;
        d = std::min(d, std::hypot(p.first - l[i - 1].first - t * vx, p.second - l[i - 1].second - t * vy));
    }
    return d;
}

// Whether a polyline crosses the disc of centre `p` and radius `r` at more than 3
// degrees to the direction (ux, uy): running across it, not along it.
bool Traverse(const Point& p, double r, double ux, double uy, const Polyligne& l)
{
    for (size_t i = 1; i < l.size(); ++i) {
        const double vx = l[i].first - l[i - 1].first, vy = l[i].second - l[i - 1].second, l2 = vx * vx + vy * vy;
        if (l2 <= 0)
            continue;
        const double t = std::clamp(((p.first - l[i - 1].first) * vx + (p.second - l[i - 1].second) * vy) / l2, 0.0,
                                    1.0);
        if (std::hypot(p.first - l[i - 1].first - t * vx, p.second - l[i - 1].second - t * vy) <= r
            && std::abs(ux * vy - uy * vx) / std::sqrt(l2) > std::sin(3 * M_PI / 180))
            return true;
    }
    return false;
}

// How many hidden pieces, as painted, show no gap of their own: none of their gaps
// (from a dash's end to the next dash's start) lies clear of the other lines of the
// drawing that cross it, that is, has no line across it within half its length of
// its middle (one and a half thin widths at most). A piece's own hidden line is the
// one that holds both its ends. In a perspective, the pieces as its sheet paints
// them: a gap of their own 1.5 thin widths long at least, the pieces left out not
// painted (`reduites` and `omises` count those dashed smaller and those left out).
struct Reductions {
    int reduites = 0, omises = 0;
};
int SansBlancPropre(const std::vector<Polyligne>& vues, const std::vector<Polyligne>& cachees,
                    const std::vector<Polyligne>& axes, double trait, QString& ou, Reductions* perspective = nullptr)
{
    int sans = 0;
    // Lines at 45 degrees as painted, on the pixel centres.
    const std::vector<Polyligne> centrees = SurLesCentres(cachees), axesCentres = SurLesCentres(axes);
    for (const LigneCachee& morceau : perspective ? DecouperCacheesEnPerspective(cachees, vues, trait, axes)
                                                  : DecouperCachees(cachees, vues, trait, axes)) {
        if (perspective && morceau.echelle == 0) {
            ++perspective->omises;
            continue;
        }
        if (perspective)
            perspective->reduites += morceau.echelle < 1;
        if (morceau.ligne.size() > 2)
            continue; // a curve: its gaps' chords stray from it
        std::vector<Polyligne> autres = SurLesCentres(vues);
        autres.insert(autres.end(), axesCentres.begin(), axesCentres.end());
        for (const Polyligne& c : centrees)
            if (DistanceA(morceau.ligne.front(), c) > 0.01 || DistanceA(morceau.ligne.back(), c) > 0.01)
                autres.push_back(c);
        bool propre = false;
        for (size_t i = 1; i < morceau.tirets.size() && !propre; ++i) {
            const Point a = morceau.tirets[i - 1].back(), b = morceau.tirets[i].front();
            const Point milieu{(a.first + b.first) / 2, (a.second + b.second) / 2};
            const double longueur = std::hypot(b.first - a.first, b.second - a.second);
            propre = longueur > (perspective ? 0.75 * trait - 1e-6 : 0)
                     && std::none_of(autres.begin(), autres.end(), [&](const Polyligne& o) {
                            return Traverse(milieu, std::min(longueur / 2, 0.75 * trait),
                                            (b.first - a.first) / longueur, (b.second - a.second) / longueur, o);
                        });
        }
        if (!propre && !sans++)
            ou = QString("(%1, %2)").arg(morceau.ligne.front().first).arg(morceau.ligne.front().second);
    }
    return sans;
}

// Polylines in millimetres at the scale of a sheet at its normal resolution.
std::vector<Polyligne> AEchelle(const std::vector<Polyligne>& lignes, double echelle)
{
    std::vector<Polyligne> r;
    for (Polyligne l : lignes) {
        for (Point& q : l)
            q = {q.first * echelle, q.second * echelle};
        r.push_back(l);
    }
    return r;
}

// How the wrong cells of some books are named: every wrong cell of every level for
// every part asked, the decoys that stand for a typical error of the view they share
// (named as such, never as another part), and the other parts' views.
// A view's lines as the sheets hold them, to the micrometre: type, ends.
using LignesDUneVue = std::multiset<std::array<long long, 5>>;
LignesDUneVue LignesDe(const Dessins::Trace& f)
{
    LignesDUneVue l;
    auto um = [](double mm) { return std::llround(mm * 1000); };
    for (const auto type : {Dessins::TypeTrait::Continu, Dessins::TypeTrait::Cache, Dessins::TypeTrait::Axe})
        for (const Dessins::Segment& t : f.Segments(type))
            l.insert({(long long)(type), um(t.x1), um(t.y1), um(t.x2), um(t.y2)});
    return l;
}

// The parts of a drawn catalogue made of 5 mm blocks: the blocks file names each, with
// its blocks, and the others as not made of blocks; each one's three views drawn from
// its blocks are its exact views, line for line as the views files hold them, and the
// drawing check finds no difference. `parSerie` receives their count on each series.
void VerifierBlocs(const Catalogue& catalogue, const Calculs& calculs, const QString& quoi,
                   std::array<int, 6>& parSerie)
{
    parSerie.fill(0);
    const std::vector<BlocsDeLaPiece> fichier = BlocsDuCatalogue(catalogue, calculs);
    QCOMPARE(int(fichier.size()), 90);
    for (int s = 0; s < 6; ++s) {
        const std::vector<VueExacte> vues = VuesDeLaSerie(calculs, s);
        for (int p = 0; p < 15; ++p) {
            const QString ou = QString("%1, série %2, pièce %3").arg(quoi).arg(s + 1).arg(p + 1);
            const BlocsDeLaPiece& b = fichier[size_t(s * 15 + p)];
            QCOMPARE(b.serie, s + 1);
            QCOMPARE(b.piece, p + 1);
            std::vector<char> cases;
            const bool enBlocs = EnBlocs(catalogue.series[size_t(s)][size_t(p)], catalogue.enveloppe, cases);
            QVERIFY2(b.enBlocs == enBlocs, qPrintable(ou));
            if (!enBlocs)
                continue;
            ++parSerie[size_t(s)];
            QVERIFY2(b.cases == cases, qPrintable(ou));
            SolideBlocs solide(b.nx, b.ny, b.nz);
            QVERIFY(solide.Definir(b.nx, b.ny, b.nz, b.cases, {0, 0, 0}));
            for (int d = 0; d < 3; ++d) {
                const VueExacte& exacte = vues[size_t(p * 3 + d)];
                QCOMPARE(exacte.direction, d + 1);
                QVERIFY2(exacte.trace.arcsVus.empty() && exacte.trace.arcsCaches.empty(), qPrintable(ou));
                const Dessins::Trace deBlocs = VueDesBlocs(solide, d + 1);
                QVERIFY2(LignesDe(deBlocs) == LignesDe(exacte.trace), qPrintable(ou + QString(", vue %1").arg(d + 1)));
                QVERIFY2(Dessin::Comparer(exacte.trace, deBlocs).Aucune(), qPrintable(ou));
            }
        }
    }
}

QString ComptesBlocs(const std::array<int, 6>& parSerie)
{
    QString t;
    for (const int n : parSerie)
        t += QString(" %1").arg(n, 2);
    return t;
}

struct CasesNommees {
    int cases = 0, typiques = 0, autresPieces = 0, autres = 0, sansNom = 0;
    int leurres = 0, leurresNommes = 0, leurresAutrePiece = 0;
    std::map<std::string, int> parGenre;
    QStringList nonNommes; // decoys of the view asked left unnamed

    void Ajouter(const Calculs& calculs, const QString& livre)
    {
        for (int niveau = 1; niveau <= 18; ++niveau) {
            const ErreursDuNiveau erreurs = NommerErreursDuNiveau(calculs, niveau);
            for (int p = 0; p < 15; ++p) {
                const int attendue = Niveaux::VueAttenduePour(niveau, p);
                for (int c = 0; c < 15; ++c) {
                    if (c == attendue)
                        continue;
                    const ErreurNommee& e = erreurs[size_t(p)][size_t(c)];
                    ++cases;
                    ++parGenre[e.code];
                    sansNom += e.code.empty() || e.phrase.empty();
                    typiques += ErreurTypiqueNommee(e.code);
                    autresPieces += e.code == "autre-piece";
                    autres += e.code == "autre";
                    if (!EstCaseDeLeurre(niveau, c))
                        continue;
                    leurresAutrePiece += e.code == "autre-piece";
                    if (Niveaux::VueAttenduePour(niveau, c) != attendue)
                        continue;
                    ++leurres;
                    if (ErreurTypiqueNommee(e.code))
                        ++leurresNommes;
                    else
                        nonNommes << QString("%1, niveau %2, pièce %3, case %4 : %5")
                                         .arg(livre)
                                         .arg(niveau)
                                         .arg(p)
                                         .arg(c)
                                         .arg(QString::fromStdString(e.phrase));
                }
            }
        }
    }

    static QString Part(int n, int sur) { return QString::number(100.0 * n / std::max(1, sur), 'f', 1) + " %"; }

    QString Texte() const
    {
        QString t = QString(
                        "%1 cases fausses : %2 d'erreurs typiques nommées, %3 d'autres pièces, %4 d'autres dessins ; "
                        "leurres de la vue demandée nommés : %5 sur %6\n")
                        .arg(cases)
                        .arg(Part(typiques, cases), Part(autresPieces, cases), Part(autres, cases))
                        .arg(leurresNommes)
                        .arg(leurres);
        for (const auto& [code, n] : parGenre)
            t += QString("  %1 %2\n").arg(QString::fromStdString(code), -20).arg(n);
        return t;
    }
};

// The figures of readability over many books.
struct Lecture {
    int livres = 0, vues = 0;
    double espacement = std::numeric_limits<double>::infinity(); // the smallest, mm
    QString ouEspacement;
    int illisibles = 0;                           // parts with a feature or an edge not read
    int cachees = 0, tirets = 0;                  // hidden pieces painted, and their dashes
    int cacheesSansTirets = 0;                    // pieces with fewer than two dashes
    int sousUnVu = 0;                             // views with a line under a visible one (see SousUnTraitVu)
    int sansBlanc = 0, sansBlancPerspectives = 0; // hidden pieces without a gap of their own (SansBlancPropre)
    Reductions reductions;                        // the perspectives' pieces dashed smaller, or left out
    QString ouSansBlanc, ouSansBlancPerspectives;
    double marge = std::numeric_limits<double>::infinity(); // the smallest margin at the sheet's scale, mm
    QString ouMarge;
    QString ouSousUnVu;
    std::array<int, 18> voisinsMin{}, voisins{}, grilleMin{}, grille{};
    std::array<std::set<std::string>, 6> solides;       // distinct parts by series, over the books
    std::array<std::map<std::string, int>, 6> familles; // parts of each family by series
    CasesNommees cases;                                 // the books' wrong cells
    std::array<int, 6> blocsMin{};                      // parts made of blocks, the fewest by series
    QString blocs;                                      // and their counts, book by book

    Lecture()
    {
        voisinsMin.fill(15);
        grilleMin.fill(15);
        blocsMin.fill(15);
    }

    void Mesurer(const Cahier& cahier)
    {
        ++livres;
        const double echelle = EchelleVues(EnveloppeCahier);
        for (int s = 0; s < 6; ++s)
            for (int p = 0; p < 15; ++p) {
                const PieceCalculee& piece = cahier.calculs.pieces[size_t(s)][size_t(p)];
                illisibles += !piece.illisible.empty();
                std::ostringstream texte;
                for (const Solide& solide : cahier.catalogue.series[size_t(s)][size_t(p)].solides) {
                    texte << solide.ajoute << ' ' << int(solide.forme) << ' ' << int(solide.axe) << ' ' << solide.debut
                          << ' ' << solide.fin << ' ' << solide.rayon << ' ' << solide.centre.first << ' '
                          << solide.centre.second;
                    for (int v : solide.boite)
                        texte << ' ' << v;
                    for (const auto& [u, v] : solide.contour)
                        texte << ' ' << u << ',' << v;
                    texte << ';';
                }
                solides[size_t(s)].insert(texte.str());
                if (const std::string f = FamilleDe(cahier.catalogue.series[size_t(s)][size_t(p)]); !f.empty())
                    ++familles[size_t(s)][f];
                for (const Trace& vue : piece.vues)
                    MesurerVue(vue, echelle,
                               QString("cahier %1, série %2, pièce %3").arg(cahier.numero).arg(s + 1).arg(p));
                // The perspective's hidden edges as its sheet paints them.
                const double e = EchellePerspectives(EnveloppeCahier);
                QString ou;
                if (const int n = SansBlancPropre(AEchelle(piece.perspective.aretes, e),
                                                  AEchelle(Joindre(piece.perspective.aretesCachees), e),
                                                  AEchelle(piece.perspective.axes, e), 2, ou, &reductions)) {
                    if (sansBlancPerspectives == 0)
                        ouSansBlancPerspectives = QString("cahier %1, série %2, pièce %3, perspective ")
                                                      .arg(cahier.numero)
                                                      .arg(s + 1)
                                                      .arg(p)
                                                  + ou;
                    sansBlancPerspectives += n;
                }
            }
        for (int niveau = 1; niveau <= 18; ++niveau) {
            if (const PlusProches m = MoinsDistinctesDuNiveau(cahier.calculs, niveau); m.ecart < marge) {
                marge = m.ecart;
                ouMarge
                    = QString("cahier %1, niveau %2, cases %3 et %4").arg(cahier.numero).arg(niveau).arg(m.a).arg(m.b);
            }
            const int n = QuestionsAvecVoisin(cahier.calculs, niveau);
            voisins[size_t(niveau - 1)] += n;
            voisinsMin[size_t(niveau - 1)] = std::min(voisinsMin[size_t(niveau - 1)], n);
            int surGrille = 0;
            const int serie = (niveau - 1) / 3, d = Niveaux::Direction(niveau) - 1;
            for (int p = 0; p < 15; ++p)
                surGrille += SurLaGrille(cahier.calculs.pieces[size_t(serie)][size_t(p)].vues[size_t(d)]);
            grille[size_t(niveau - 1)] += surGrille;
            grilleMin[size_t(niveau - 1)] = std::min(grilleMin[size_t(niveau - 1)], surGrille);
        }
    }

    void MesurerVue(const Trace& vue, double echelle, const QString& quoi)
    {
        ++vues;
        if (const QString sous = SousUnTraitVu(vue); !sous.isEmpty() && !sousUnVu++)
            ouSousUnVu = quoi + " : " + sous;
        const Espacement e = PlusPetitEspacement(vue);
        if (e.distance < espacement) {
            espacement = e.distance;
            ouEspacement = quoi;
        }
        constexpr double Trait = 2, Pas = 0.5;
        const auto traitsCaches = AEchelle(Chainer(vue.caches, vue.arcsCaches, Pas / echelle), echelle);
        const auto vus = AEchelle(Chainer(vue.vus, vue.arcsVus, Pas / echelle), echelle);
        const auto axes = AEchelle(Chainer(vue.axes, {}, Pas / echelle), echelle);
        const auto lignes = DecouperCachees(traitsCaches, vus, Trait, axes);
        QString ou;
        if (const int n = SansBlancPropre(vus, traitsCaches, axes, Trait, ou)) {
            if (sansBlanc == 0)
                ouSansBlanc = quoi + " " + ou;
            sansBlanc += n;
        }
        for (const LigneCachee& l : lignes) {
            ++cachees;
            tirets += int(l.tirets.size());
            cacheesSansTirets += l.tirets.size() < 2;
        }
    }

    QString Texte() const
    {
        QString t = QString("%1 cahiers, %2 vues : écart le plus petit entre deux traits sans lien %3 mm (%4) ; "
                            "%5 pièces avec une arête ou un solide qui ne se lit pas ; %6 traits cachés peints, "
                            "%7 tirets, %8 sans deux tirets au moins")
                        .arg(livres)
                        .arg(vues)
                        .arg(espacement, 0, 'f', 2)
                        .arg(ouEspacement)
                        .arg(illisibles)
                        .arg(cachees)
                        .arg(tirets)
                        .arg(cacheesSansTirets);
        t += QString("\nplus petite marge à l'écran entre deux cases %1 mm (%2)").arg(marge, 0, 'f', 2).arg(ouMarge);
        t += QString("\ntraits cachés droits sans un blanc à eux, loin des croisements : %1 dans les vues, %2 dans les "
                     "perspectives%3")
                 .arg(sansBlanc)
                 .arg(QString("%1 (%2 aux tirets réduits, %3 omis)")
                          .arg(sansBlancPerspectives)
                          .arg(reductions.reduites)
                          .arg(reductions.omises))
                 .arg((sansBlanc ? " (" + ouSansBlanc + ")" : QString())
                      + (sansBlancPerspectives ? " (le premier en perspective : " + ouSansBlancPerspectives + ")"
                                               : QString()));
        t += QString("\n%1 vues avec un trait sous un trait vu%2")
                 .arg(sousUnVu)
                 .arg(sousUnVu ? " (" + ouSousUnVu + ")" : "");
        t += "\nniveau : questions avec une erreur typique parmi les cases (moyenne, plus petit) ; "
             "pièces sur la grille de 2,5 mm (moyenne, plus petit)";
        for (int n = 0; n < 18; ++n)
            t += QString("\n  %1 : %2, %3 ; %4, %5")
                     .arg(n + 1, 2)
                     .arg(double(voisins[size_t(n)]) / std::max(1, livres), 0, 'f', 1)
                     .arg(voisinsMin[size_t(n)])
                     .arg(double(grille[size_t(n)]) / std::max(1, livres), 0, 'f', 1)
                     .arg(grilleMin[size_t(n)]);
        t += "\npièces différentes par série :";
        for (int s = 0; s < 6; ++s)
            t += QString(" %1").arg(solides[size_t(s)].size());
        for (int s = 4; s < 6; ++s) {
            t += QString("\npièces de la série %1 par famille :").arg(s + 1);
            for (const auto& [famille, n] : familles[size_t(s)])
                t += QString(" %1 %2").arg(QString::fromStdString(famille)).arg(n);
        }
        return t;
    }
};

class TestCahiers : public QObject {
    Q_OBJECT

    Lecture lecture_;

private slots:
    // SplitMix64's published first outputs for the seed 0: the source is the same on
    // every machine. Then the mapping to a range: inside it, every value reached.
    void sourceAuHasard()
    {
        Hasard h(0);
        QCOMPARE(h.suivant(), Q_UINT64_C(0xE220A8397B1DCDAF));
        QCOMPARE(h.suivant(), Q_UINT64_C(0x6E789E6AA1B965F4));
        QCOMPARE(h.suivant(), Q_UINT64_C(0x06C45D188009454F));
        Hasard g(42);
        std::set<int> vus;
        for (int i = 0; i < 2000; ++i) {
            const int v = g.entre(-3, 3);
            QVERIFY(v >= -3 && v <= 3);
            vus.insert(v);
        }
        QCOMPARE(int(vus.size()), 7);
        QCOMPARE(g.entre(5, 5), 5);
        for (int i = 0; i < 100; ++i) {
            const int v = g.entre(INT_MIN, INT_MAX);
            QVERIFY(v >= INT_MIN && v <= INT_MAX);
        }
        QVERIFY(GraineSerie(1, 0) != GraineSerie(1, 1));
        QVERIFY(GraineSerie(1, 0) != GraineSerie(2, 0));
    }

    void bornes_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<QString>("raison"); // a piece of the reason, empty when the part keeps the bounds

        const QString bloc = "+ boite 0 0 0  60 40 40\n";
        QTest::newRow("bloc plein") << bloc << "";
        QTest::newRow("gradin") << "+ boite 0 0 0  60 40 20\n+ boite 0 20 20  60 20 20"
                                << "";
        QTest::newRow("paroi de 5 mm") << "+ boite 0 0 0  60 40 10\n+ boite 0 0 10  5 40 30"
                                       << "";
        QTest::newRow("paroi de 3 mm") << "+ boite 0 0 0  60 40 10\n+ boite 0 0 10  3 40 30"
                                       << "paroi";
        QTest::newRow("plaque de 4 mm") << "+ boite 0 0 0  60 40 4"
                                        << "paroi";
        QTest::newRow("deux morceaux") << "+ boite 0 0 0  20 40 40\n+ boite 40 0 0  20 40 40"
                                       << "morceaux";
        QTest::newRow("blocs liés par une arête") << "+ boite 0 0 0  30 20 40\n+ boite 30 20 0  30 20 40"
                                                  << "morceaux";
        QTest::newRow("bloc coupé en deux") << bloc + "- boite 20 0 0  20 40 40"
                                            << "morceaux";
        QTest::newRow("rien ne reste") << bloc + "- boite 0 0 0  60 40 40"
                                       << "rien";
        QTest::newRow("hors de l'enveloppe en X") << "+ boite 50 0 0  20 40 40"
                                                  << "enveloppe en X";
        QTest::newRow("retrait hors de l'enveloppe en Z") << bloc + "- boite 0 0 30  60 10 20"
                                                          << "enveloppe en Z";
        QTest::newRow("cylindre hors de l'enveloppe en Y") << bloc + "- cylindre z 0 40  30,38 5"
                                                           << "enveloppe en Y";
        QTest::newRow("fente de 3 mm") << bloc + "- boite 20 0 20  3 40 20"
                                       << "fente";
        QTest::newRow("rainure de 10 mm") << bloc + "- boite 20 0 30  10 40 10"
                                          << "";
        QTest::newRow("trou de 4 mm") << bloc + "- cylindre z 0 40  30,20 2"
                                      << "trou";
        QTest::newRow("trou de 10 mm") << bloc + "- cylindre z 0 40  30,20 5"
                                       << "";
        QTest::newRow("paroi de 2 mm devant un trou") << bloc + "- cylindre z 0 40  30,8 6"
                                                      << "paroi";
        QTest::newRow("bossage percé, 6 mm autour")
            << "+ boite 0 0 0  60 40 10\n+ cylindre z 10 30  30,20 10\n- cylindre z 0 30  30,20 4"
            << "";
        QTest::newRow("trous qui se croisent") << bloc + "- cylindre z 0 40  30,20 6\n- cylindre x 0 60  20,20 6"
                                               << "se rencontrent";
        QTest::newRow("trou qui débouche sous un bossage")
            << "+ boite 0 0 0  60 40 10\n+ cylindre z 10 30  30,20 10\n- cylindre z 0 10  40,20 5"
            << "se rencontrent";
        QTest::newRow("trou dans une pente") << bloc + "- prisme x 0 60  0,20 0,40 20,40\n- cylindre z 0 40  30,10 5"
                                             << "pente";
        QTest::newRow("chanfrein") << bloc + "- prisme x 0 60  0,30 0,40 10,40"
                                   << "";
        // A hole of radius 5 whose top grazes a groove's floor: a wall of no thickness.
        QTest::newRow("trou tangent au fond d'une rainure")
            << bloc + "- boite 0 10 20  60 20 20\n- cylindre x 0 60  20,15 5"
            << "tangent";
        QTest::newRow("trou à 8 mm du fond d'une rainure")
            << bloc + "- boite 0 10 25  60 20 15\n- cylindre x 0 60  20,12 5"
            << "";
        QTest::newRow("retrait au-dessus de la pièce") << "+ boite 0 0 0  60 40 20\n- boite 0 0 30  60 40 10"
                                                       << "ne change pas";
        QTest::newRow("trou dans un trou plus large")
            << bloc + "- cylindre z 0 40  30,20 10\n- cylindre z 0 40  30,20 5"
            << "ne change pas";
        QTest::newRow("commence par un retrait") << "- boite 0 0 0  10 10 10\n" + bloc << "ne commence pas";
    }

    void bornes()
    {
        QFETCH(QString, solides);
        QFETCH(QString, raison);
        const QString trouvee = QString::fromStdString(HorsBornes(PieceDe(solides)));
        if (raison.isEmpty())
            QCOMPARE(trouvee, QString());
        else
            QVERIFY2(trouvee.contains(raison), qPrintable(trouvee));
    }

    // The walls and gaps round holes and bosses, measured from the solids: the whole
    // message, with its measure, for what the sampling by the millimetre misses or
    // mismeasures; a wall of exactly the minimum kept.
    void paroisDesRonds_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<QString>("raison"); // the whole reason, empty when the part keeps the bound

        const QString bloc = "+ boite 0 0 0  60 40 40\n";
        const QString plaque = "+ boite 0 0 0  60 40 10\n";
        QTest::newRow("trou tangent au fond d'une rainure")
            << bloc + "- boite 0 10 20  60 20 20\n- cylindre x 0 60  20,15 5"
            << "un trou tangent à une face plane";
        QTest::newRow("trou tangent à une face de la pièce") << bloc + "- cylindre z 0 40  30,5 5"
                                                             << "un trou tangent à une face plane";
        QTest::newRow("paroi de 4 mm entre un trou et une face")
            << bloc + "- cylindre z 0 40  30,9 5"
            << "une paroi de 4 mm entre un trou et une face plane (moins de 5 mm)";
        QTest::newRow("paroi de 5 mm entre un trou et une face") << bloc + "- cylindre z 0 40  30,10 5"
                                                                 << "";
        QTest::newRow("paroi de 3 mm sous le fond d'une rainure")
            << bloc + "- boite 0 10 20  60 20 20\n- cylindre x 0 60  20,12 5"
            << "une paroi de 3 mm entre un trou et une face plane (moins de 5 mm)";
        QTest::newRow("rainure qui passe loin du trou, le long de lui")
            << bloc + "- boite 0 10 30  20 20 10\n- cylindre x 30 60  20,22 5"
            << "";
        QTest::newRow("bossage à 3 mm d'un gradin")
            << plaque + "+ boite 0 30 10  60 10 20\n+ cylindre z 10 20  30,17 10"
            << "un écart de 3 mm entre un bossage et une face plane (moins de 5 mm)";
        QTest::newRow("bossage posé sur la plaque") << plaque + "+ cylindre z 10 20  30,20 10"
                                                    << "";
        QTest::newRow("paroi courbe de 4 mm, trou décentré")
            << plaque + "+ cylindre z 10 30  30,20 10\n- cylindre z 0 30  32,20 4"
            << "une paroi courbe de 4 mm entre un trou et son bossage (moins de 5 mm)";
        QTest::newRow("paroi courbe de 3,8 mm, en biais")
            << plaque + "+ cylindre z 10 30  30,20 10\n- cylindre z 0 30  32,21 4"
            << "une paroi courbe de 3,8 mm entre un trou et son bossage (moins de 5 mm)";
        QTest::newRow("anneau de 4 mm") << plaque + "+ cylindre z 10 30  30,20 10\n- cylindre z 0 30  30,20 6"
                                        << "une paroi courbe de 4 mm entre un trou et son bossage (moins de 5 mm)";
        QTest::newRow("anneau de 10 mm") << plaque + "+ cylindre z 10 30  30,20 15\n- cylindre z 0 30  30,20 5"
                                         << "";
        QTest::newRow("trou tangent à son bossage")
            << plaque + "+ cylindre z 10 30  30,20 10\n- cylindre z 0 30  35,20 5"
            << "un trou tangent à son bossage";
        QTest::newRow("deux trous à 3 mm") << bloc + "- cylindre z 0 40  20,20 5\n- cylindre z 0 40  33,20 5"
                                           << "une paroi de 3 mm entre un trou et un autre trou (moins de 5 mm)";
        QTest::newRow("deux trous tangents") << bloc + "- cylindre z 0 40  20,20 5\n- cylindre z 0 40  30,20 5"
                                             << "deux trous tangents";
        QTest::newRow("deux trous à 5 mm") << bloc + "- cylindre z 0 40  20,20 5\n- cylindre z 0 40  35,20 5"
                                           << "";
        QTest::newRow("deux trous l'un au-dessus de l'autre")
            << bloc + "- cylindre z 0 10  20,20 5\n- cylindre z 20 40  23,20 5"
            << "";
        QTest::newRow("dessus arrondi, un demi-cylindre sur un bloc")
            << "+ boite 0 0 0  60 40 20\n+ cylindre x 0 60  20,20 20"
            << "";
        QTest::newRow("bossage couché tangent au dessus d'une plaque") << plaque + "+ cylindre y 0 40  30,25 15"
                                                                       << "un bossage tangent à une face plane";
        QTest::newRow("lamage") << bloc + "- cylindre z 0 40  30,20 5\n- cylindre z 30 40  30,20 10"
                                << "";
    }

    void paroisDesRonds()
    {
        QFETCH(QString, solides);
        QFETCH(QString, raison);
        const Piece piece = PieceDe(solides);
        QCOMPARE(QString::fromStdString(ParoisDesRonds(piece)), raison);
        // The bounds refuse the part for that very reason (the walls first).
        const QString bornes = QString::fromStdString(HorsBornes(piece));
        if (!raison.isEmpty())
            QCOMPARE(bornes, raison);
    }

    // Parts that books drew before their cut-outs were checked for contact: two
    // hollows that meet along an edge, or a hole's rim that grazes a pillar's edge at
    // one point, leave a wall of 0 mm. Each check refuses them on its own: the bounds
    // from the cells, the proof from the solid (what it reads as not readable), and
    // the 3-D model, whose surface is no 2-manifold there. The same parts with the
    // cut-out 5 mm away keep all three.
    void solidesSansParoi_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<QString>("raison"); // a piece of the bounds' reason, empty when the part keeps them

        const QString rainureEtPoche = "+ boite 0 0 0  60 40 30\n- boite 30 0 10  10 40 20\n";
        QTest::newRow("cahier 7, série 4, pièce 15 : une rainure et la poche sous elle")
            << rainureEtPoche + "- boite 40 10 0  20 10 10"
            << "deux creux qui se touchent le long d'une arête en (40, 10, 10) : une paroi de 0 mm";
        QTest::newRow("la même, la poche à 5 mm") << rainureEtPoche + "- boite 45 10 0  15 10 10"
                                                  << "";
        QTest::newRow("cahier 123456, série 4, pièce 1 : une entaille d'un coin et un tunnel")
            << "+ boite 0 0 0  60 40 40\n- boite 0 30 20  10 10 20\n- boite 0 10 10  60 20 10"
            << "deux creux qui se touchent le long d'une arête en (0, 30, 20) : une paroi de 0 mm";
        QTest::newRow("cahier 123456, série 4, pièce 2 : la même retournée")
            << "+ boite 0 0 0  60 40 40\n- boite 0 30 0  10 10 20\n- boite 0 10 20  60 20 10"
            << "deux creux qui se touchent le long d'une arête en (0, 30, 20) : une paroi de 0 mm";
        const QString palier = "+ boite 0 0 0  60 40 5\n+ boite 30 10 5  30 20 20\n+ cylindre y 10 30  45,25 15\n"
                               "- cylindre y 10 30  45,25 5\n- cylindre z 0 5  20,30 5\n+ cylindre z 5 25  15,10 5\n";
        QTest::newRow("cahier 7, série 5, pièce 15 : un trou sous le pilier, tangent à sa face")
            << palier + "- cylindre z 0 5  45,15 5"
            << "deux creux qui se touchent le long d'une arête";
        QTest::newRow("le même, le trou à 5 mm de la face") << palier + "- cylindre z 0 5  45,20 5"
                                                            << "";
        QTest::newRow("cahier 123456, série 5, pièce 1 : un trou sous une joue de la chape")
            << "+ boite 0 0 0  60 40 10\n+ boite 10 0 10  10 40 20\n+ boite 30 0 10  10 40 20\n"
               "- cylindre x 10 40  20,20 5\n- cylindre z 0 10  30,25 10"
            << "deux creux qui se touchent le long d'une arête";
        QTest::newRow("cahier 123456, série 6, pièce 5 : un trou du palier tangent au pilier")
            << "+ boite 0 0 0  60 40 5\n+ boite 0 0 5  30 40 20\n+ cylindre y 0 40  15,25 15\n"
               "- cylindre y 0 40  15,25 5\n- cylindre z 0 5  40,20 5\n- cylindre z 0 5  25,15 5"
            << "deux creux qui se touchent le long d'une arête";
    }

    void solidesSansParoi()
    {
        QFETCH(QString, solides);
        QFETCH(QString, raison);
        const Piece piece = PieceDe(solides);
        const QString bornes = QString::fromStdString(HorsBornes(piece));
        QVERIFY2(raison.isEmpty() ? bornes.isEmpty() : bornes.contains(raison), qPrintable(bornes));
        const PieceCalculee calcul = CalculerPiece(piece);
        std::string illisible;
        for (const std::string& r : calcul.illisible)
            illisible += r + "\n";
        QVERIFY2(raison.isEmpty() ? illisible.empty() : illisible.find("une paroi de 0 mm") != std::string::npos,
                 illisible.c_str());
        if (raison.isEmpty()) {
            QCOMPARE(QString::fromStdString(DefautDeSurface(ModeleObj(piece, "essai"))), QString());
            return;
        }
        try {
            ModeleObj(piece, "essai");
            QFAIL("un modèle 3D écrit");
        } catch (const ErreurCatalogue& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("ne borne pas un solide"), e.what());
        }
    }

    // A visible line wins, in views that books drew: nothing lies under a visible
    // line, and the visible line is there. The bearing block's hole, whose back rim
    // the removal gives hidden exactly under its front rim; the fork whose boss is
    // seen through the cheeks' hole from the right, its top edge on the hole's
    // horizontal centre line.
    void visibleGagneDansLesLivres_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QList<double>>("vu"); // a visible segment or circle (x, y, x, y or cx, cy, r) that is drawn

        QTest::newRow("cahier 7, série 6, pièce 15, de face : le trou du palier")
            << "+ boite 0 0 0  60 40 5\n+ boite 20 0 5  30 30 20\n+ cylindre y 0 30  35,25 15\n"
               "- cylindre y 0 30  35,25 5\n- cylindre z 0 5  10,25 5"
            << int(Face) << QList<double>{35, 25, 5};
        QTest::newRow("cahier 31337, série 5, pièce 7, de droite : le bossage vu par le trou")
            << "+ boite 0 0 0  60 40 15\n+ boite 25 0 15  10 40 25\n+ boite 45 0 15  10 40 25\n"
               "- cylindre x 25 55  10,25 5\n+ cylindre z 15 25  10,10 5"
            << int(Droite) << QList<double>{5, 25, 15, 25};
    }

    void visibleGagneDansLesLivres()
    {
        QFETCH(QString, solides);
        QFETCH(int, direction);
        QFETCH(QList<double>, vu);
        const Trace t = CalculerVue(PieceDe(solides), direction);
        QCOMPARE(SousUnTraitVu(t), QString());
        if (vu.size() == 3)
            QVERIFY(std::any_of(t.arcsVus.begin(), t.arcsVus.end(), [&](const Arc& a) {
                return a.cx == vu[0] && a.cy == vu[1] && a.r == vu[2] && a.fin - a.debut > 6.28;
            }));
        else
            QVERIFY(std::find(t.vus.begin(), t.vus.end(), Segment{vu[0], vu[1], vu[2], vu[3]}) != t.vus.end());
    }

    // Every line of the views the type that rays from the solid give it, a check made
    // apart from the hidden-line removal (VuesAuRayon.h): a visible line on an edge
    // seen from its point, a hidden one on an edge seen from none of its, no line on
    // no edge and no edge without its line. The fork of book 31337 whose right view
    // the removal drew with the whole rim of its hole hidden, the half above the boss
    // before it included; and the built-in book.
    void vuesAuRayon_data()
    {
        QTest::addColumn<QString>("solides"); // empty: the built-in book's series `serie`
        QTest::addColumn<int>("serie");
        QTest::newRow("cahier 31337, série 5, pièce 8 : le bord du trou au-dessus du bossage")
            << "+ boite 0 0 0  60 40 15\n+ boite 25 0 15  10 40 25\n+ boite 5 0 15  10 40 25\n"
               "- cylindre x 5 35  10,25 5\n+ cylindre z 15 25  50,10 5"
            << 0;
        // Under the sanitizers, many times slower, the series with holes and bosses only.
        for (int s = ORTHON_CAHIERS_NOMBRE < 10 ? 5 : 1; s <= Orthon::NombreSeries; ++s)
            QTest::addRow("le cahier intégré, série %d", s) << QString() << s;
    }

    void vuesAuRayon()
    {
        QFETCH(QString, solides);
        QFETCH(int, serie);
        std::vector<Piece> pieces;
        if (solides.isEmpty()) {
            const Catalogue catalogue = LireDossier(DossierCatalogue.toStdString());
            pieces.assign(catalogue.series[size_t(serie - 1)].begin(), catalogue.series[size_t(serie - 1)].end());
        } else {
            pieces.push_back(PieceDe(solides));
        }
        for (const Piece& piece : pieces)
            for (int d = Face; d <= Droite; ++d) {
                const std::vector<std::string> fautes = AuRayon::FautesDeLaVue(piece, d);
                if (!fautes.empty())
                    QFAIL(qPrintable(
                        QString::fromStdString(piece.origine + ", vue " + std::to_string(d) + " : " + fautes.front())));
            }
        if (!solides.isEmpty()) {
            // The rim above the boss drawn visible, the half behind it hidden.
            const Trace t = CalculerVue(pieces[0], Droite);
            auto couvre = [](const std::vector<Arc>& arcs, double angle) {
                return std::any_of(arcs.begin(), arcs.end(), [&](const Arc& a) {
                    return a.cx == 10 && a.cy == 25 && a.r == 5
                           && ((a.debut <= angle && angle <= a.fin)
                               || (a.debut <= angle + 2 * M_PI && angle + 2 * M_PI <= a.fin));
                });
            };
            QVERIFY(couvre(t.arcsVus, M_PI / 2) && !couvre(t.arcsCaches, M_PI / 2));
            QVERIFY(couvre(t.arcsCaches, -M_PI / 2) && !couvre(t.arcsVus, -M_PI / 2));
        }
    }

    // Two right views that book 1 showed side by side on level 18, proved apart by the
    // line type of a 5 mm stub (a chamfer's edge seen, or hidden when the chamfer is on
    // the other side): at the sheet's scale the hidden stub is a thick one thinned
    // with a gap of 1.2 mm, too little to be seen; the proof refuses them as neighbours.
    void margeDesCandidats()
    {
        const QString palier = "+ boite 0 0 0  60 40 5\n+ boite 15 0 5  30 40 20\n+ cylindre y 0 40  30,25 15\n"
                               "- cylindre y 0 40  30,25 5\n";
        const Trace a = CalculerVue(PieceDe(palier + "- prisme z 0 5  40,0 60,0 60,10"), Droite);
        const Trace b = CalculerVue(PieceDe(palier + "- prisme z 0 5  0,10 0,0 20,0"), Droite);
        QVERIFY(a != b);
        QVERIFY(Ecart(a, b) >= EcartLisible);
        const double echelle = EchelleVues(EnveloppeCahier), marge = MargeALEcran(a, b, echelle);
        QVERIFY2(marge < MargeLisible, qPrintable(QString::number(marge)));
        // On a level they stand in cells 0 and 1, among plain blocks of other sizes: the
        // proof names both, the later gives way.
        Calculs calculs;
        calculs.enveloppe = EnveloppeCahier;
        for (int p = 2; p < 15; ++p)
            calculs.pieces[5][size_t(p)].vues[Droite - 1] = CalculerVue(
                PieceDe(QString("+ boite 0 0 0  %1 %2 %3").arg(60).arg(10 + 2 * p).arg(8 + 2 * p)), Droite);
        calculs.pieces[5][0].vues[Droite - 1] = a;
        calculs.pieces[5][1].vues[Droite - 1] = b;
        std::array<bool, Orthon::NombreSeries> serie6{};
        serie6[5] = true;
        const std::vector<Defaut> defauts = Prouver(calculs, serie6);
        const auto refus = std::find_if(defauts.begin(), defauts.end(), [](const Defaut& d) {
            return d.niveau == 18 && d.cases == std::vector<int>{0, 1}
                   && d.message.find("ne se distinguent sur la feuille") != std::string::npos;
        });
        QVERIFY(refus != defauts.end());
        QCOMPARE(refus->piece, 1);
    }

    // Parts whose views book 7 drew with short hidden lines whose gaps fell where other
    // lines cross them (a chamfer's hidden edge across the hidden sides of a hole):
    // laid plainly, a piece of one of their views shows no gap clear of the lines that
    // cross it; as painted now, every piece of every view does. The third part's long
    // hidden floor line, crossed by a centre line and met by two hidden edges, keeps a
    // clear gap either way.
    void blancsDesLivres_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<bool>("fautif"); // laid plainly, a piece without a gap of its own
        const QString palier = "+ boite 0 0 0  60 40 5\n+ boite 30 0 5  30 20 20\n+ cylindre y 0 20  45,25 15\n"
                               "- cylindre y 0 20  45,25 5\n";
        QTest::newRow("cahier 7, série 6, pièce 1") << palier + "- prisme z 0 5  40,0 60,0 60,10" << true;
        QTest::newRow("cahier 7, série 6, pièce 2")
            << "+ boite 0 0 0  60 40 5\n+ boite 0 0 5  30 20 20\n+ cylindre y 0 20  15,25 15\n"
               "- cylindre y 0 20  15,25 5\n- prisme z 0 5  0,10 0,0 20,0"
            << true;
        QTest::newRow("cahier 7, série 6, pièce 4") << "+ boite 0 0 20  60 40 20\n- boite 0 15 20  60 10 10\n"
                                                       "- boite 40 0 20  20 40 10\n- cylindre z 20 30  30,15 5"
                                                    << false;
    }

    void blancsDesLivres()
    {
        QFETCH(QString, solides);
        QFETCH(bool, fautif);
        const PieceCalculee piece = CalculerPiece(PieceDe(solides));
        const double echelle = EchelleVues(EnveloppeCahier);
        int simples = 0;
        for (const Trace& vue : piece.vues) {
            const auto cachees = AEchelle(Chainer(vue.caches, vue.arcsCaches, 0.5 / echelle), echelle);
            const auto vus = AEchelle(Chainer(vue.vus, vue.arcsVus, 0.5 / echelle), echelle);
            const auto axes = AEchelle(Chainer(vue.axes, {}, 0.5 / echelle), echelle);
            QString ou;
            QCOMPARE(SansBlancPropre(vus, cachees, axes, 2, ou), 0);
            for (const LigneCachee& l : DecouperCachees(cachees, vus, 2, axes))
                QVERIFY(l.blancPropre);
            // The same pieces with their dashes laid plainly.
            std::vector<Polyligne> simplesAxes = axes;
            for (const LigneCachee& l : DecouperCachees(cachees, vus, 2, {})) {
                if (l.ligne.size() > 2)
                    continue;
                const std::vector<Polyligne> tirets = Tirets(l.ligne, 12, 3);
                bool libre = false;
                for (size_t i = 1; i < tirets.size() && !libre; ++i) {
                    const Point a = tirets[i - 1].back(), b = tirets[i].front();
                    const Point m{(a.first + b.first) / 2, (a.second + b.second) / 2};
                    const double longueur = std::hypot(b.first - a.first, b.second - a.second);
                    libre = std::none_of(
                                cachees.begin(), cachees.end(),
                                [&](const Polyligne& c) {
                                    return (DistanceA(l.ligne.front(), c) > 0.01 || DistanceA(l.ligne.back(), c) > 0.01)
                                           && Traverse(m, std::min(longueur / 2, 1.5), (b.first - a.first) / longueur,
                                                       (b.second - a.second) / longueur, c);
                                })
                            && std::none_of(axes.begin(), axes.end(), [&](const Polyligne& c) {
                                   return Traverse(m, std::min(longueur / 2, 1.5), (b.first - a.first) / longueur,
                                                   (b.second - a.second) / longueur, c);
                               });
                }
                simples += !libre;
            }
        }
        QCOMPARE(simples > 0, fautif);
    }

    // Each family of real parts, drawn many times: every part keeps the bounds as it
    // comes (its parameters are sound), is named after its family, and the family
    // gives parts of several shapes.
    void familles_data()
    {
        QTest::addColumn<int>("famille");
        for (size_t f = 0; f < FamillesDePieces().size(); ++f)
            QTest::newRow(FamillesDePieces()[f].nom) << int(f);
    }

    void familles()
    {
        QFETCH(int, famille);
        const FamilleDePieces& f = FamillesDePieces()[size_t(famille)];
        Hasard h(GraineSerie(7, famille));
        std::set<std::uint64_t> formes;
        for (int i = 0; i < 300; ++i) {
            const PieceDeFamille tiree = f.tirer(h);
            std::uint64_t volume = 0;
            const std::string raison = HorsBornes(tiree.piece, EnveloppeCahier, &volume);
            QVERIFY2(raison.empty(), (tiree.piece.nom + " (tirage " + std::to_string(i) + ") : " + raison).c_str());
            QCOMPARE(QString::fromStdString(FamilleDe(tiree.piece)), QString::fromUtf8(f.nom));
            QVERIFY(tiree.hauteur >= EpaisseurMinimale && tiree.hauteur <= EnveloppeCahier[2]);
            QVERIFY(tiree.piece.solides.size() >= 2);
            formes.insert(volume);
        }
        QVERIFY2(formes.size() >= 4, qPrintable(QString("%1 formes").arg(formes.size())));
    }

    // Every series has its grammar; a series without one is refused, not drawn from
    // another's.
    void grammaireDesSeries_data()
    {
        QTest::addColumn<int>("serie");
        QTest::addColumn<bool>("connue");
        for (int s = 1; s <= Orthon::NombreSeries; ++s)
            QTest::newRow(qPrintable(QString("série %1").arg(s))) << s << true;
        QTest::newRow("série 0") << 0 << false;
        QTest::newRow("la série après la dernière") << Orthon::NombreSeries + 1 << false;
        QTest::newRow("série -1") << -1 << false;
    }

    void grammaireDesSeries()
    {
        QFETCH(int, serie);
        QFETCH(bool, connue);
        Hasard h(GraineSerie(3, serie));
        try {
            const Piece piece = TirerPiece(serie, h);
            QVERIFY(connue);
            QVERIFY(!piece.solides.empty() && !piece.nom.empty());
            // Series 5 and 6 are made of the families' parts.
            QCOMPARE(!FamilleDe(piece).empty(), serie >= 5);
        } catch (const std::runtime_error& e) {
            QVERIFY2(!connue, e.what());
            QCOMPARE(QString::fromUtf8(e.what()), QString("aucune grammaire pour la série %1").arg(serie));
        }
    }

    // The quick bounds and the whole grid's agree on many candidates of every series,
    // as a book draws them (parts, their neighbours, twins, decoys) and with features
    // moved by a few mm: the same verdict, reason and volume, in the books' envelope
    // and in wider ones whose rows of cells fill two words of 64 exactly, or spill into
    // a third. One row a series and an envelope (the books' only under the sanitizers).
    void bornesRapides_data()
    {
        QTest::addColumn<int>("serie");
        QTest::addColumn<int>("largeur");
        for (int s = 1; s <= Orthon::NombreSeries; ++s)
            for (size_t e = 0; e < ORTHON_BORNES_ENVELOPPES; ++e) {
                const int largeur = std::array<int, 3>{EnveloppeCahier[0], 118, 130}[e];
                QTest::newRow(qPrintable(QString("série %1, %2 mm").arg(s).arg(largeur))) << s << largeur;
            }
    }

    void bornesRapides()
    {
        QFETCH(int, serie);
        QFETCH(int, largeur);
        const std::array<int, 3> enveloppe{largeur, EnveloppeCahier[1], EnveloppeCahier[2]};
        Hasard h(GraineSerie(11, serie));
        std::map<std::string, int> raisons;
        auto comparer = [&](const Piece& candidat) {
            std::uint64_t rapide = 0, entier = 0;
            const std::string r = HorsBornes(candidat, enveloppe, &rapide);
            QCOMPARE(QString::fromStdString(r),
                     QString::fromStdString(HorsBornesEnEntier(candidat, enveloppe, &entier)));
            QCOMPARE(rapide, entier);
            ++raisons[r.substr(0, r.find(" ("))];
        };
        for (int i = 0; i < 40; ++i) {
            const Piece piece = TirerPiece(serie, h);
            comparer(piece);
            comparer(TirerVoisin(piece, serie, h));
            comparer(TirerLeurre(piece, h.entre(1, 3), h));
            for (int a = 0; a < 3; ++a) {
                Piece jumeau;
                if (TirerJumeau(piece, Axe(a), h, jumeau))
                    comparer(jumeau);
            }
            // Features moved by 1 to 4 mm: walls and slots thinner than the minimum.
            for (int k = 0; k < 3 && piece.solides.size() >= 2; ++k) {
                Piece decalee = piece;
                Decaler(decalee.solides[size_t(h.entre(1, int(piece.solides.size()) - 1))], h.entre(0, 2),
                        h.entre(1, 4) * (h.uneFoisSur(2) ? 1 : -1));
                comparer(decalee);
            }
            if (QTest::currentTestFailed())
                return;
        }
        QString texte;
        for (const auto& [raison, n] : raisons)
            texte += QString("%1 × « %2 »\n").arg(n).arg(QString::fromStdString(raison));
        qInfo("%s", qPrintable(texte));
        // Kept candidates were compared, and some refused for a thin wall or slot.
        const auto mince = [&](const char* debut) {
            const auto r = raisons.lower_bound(debut);
            return r != raisons.end() && r->first.rfind(debut, 0) == 0;
        };
        QVERIFY2(raisons.count("") && (mince("une paroi") || mince("une fente")), qPrintable(texte));
    }

    // Many books, each proved and built as it should be; one row a book.
    void livres_data()
    {
        QTest::addColumn<uint>("numero");
        for (const uint numero : LivresDuPassage())
            QTest::newRow(qPrintable(QString("cahier %1").arg(numero))) << numero;
    }

    void livres()
    {
        QFETCH(uint, numero);
        const Cahier& cahier = Livre(numero);
        VerifierLivre(cahier);
        std::array<int, 6> enBlocs{};
        VerifierBlocs(cahier.catalogue, cahier.calculs, QString("cahier %1").arg(numero), enBlocs);
        for (size_t s = 0; s < 6; ++s)
            lecture_.blocsMin[s] = std::min(lecture_.blocsMin[s], enBlocs[s]);
        lecture_.blocs += QString("cahier %1 :%2\n").arg(numero, 2).arg(ComptesBlocs(enBlocs));
        DifficulteDuLivre(numero);
        lecture_.Mesurer(cahier);
        lecture_.cases.Ajouter(cahier.calculs, QString("cahier %1").arg(numero));
    }

    // Over the books made above, what a teacher who prints them sees, measured again
    // from the drawings: every wrong cell named, unrelated lines of a view 2 mm apart at least, no edge drawn
    // that is none of the solid, every hidden line dashed (each piece between the
    // visible lines that cut it two dashes at least, at the sheet's scale), most
    // questions of a level with a typical error among the candidates, and parts whose
    // views lie on the 2.5 mm grid.
    void lectureDesLivres()
    {
        if (size_t(lecture_.livres) != LivresDuPassage().size())
            QSKIP("les livres n'ont pas tous été faits dans ce passage");
        const QString texte = lecture_.Texte();
        qInfo("%s", qPrintable(texte));
        qInfo("%s", qPrintable(lecture_.cases.Texte()));
        qInfo("pièces faites de blocs de 5 mm, séries 1 à 6 :\n%sau moins :%s", qPrintable(lecture_.blocs),
              qPrintable(ComptesBlocs(lecture_.blocsMin)));
        // Each decoy of the view asked named as a typical error on it, never as
        // another part, and every wrong cell named.
        QVERIFY2(lecture_.cases.nonNommes.isEmpty(), qPrintable(lecture_.cases.nonNommes.join('\n')));
        QCOMPARE(lecture_.cases.leurresAutrePiece, 0);
        QCOMPARE(lecture_.cases.sansNom, 0);
        QVERIFY2(lecture_.espacement >= EspacementLisible - 1e-6, qPrintable(texte));
        QCOMPARE(lecture_.illisibles, 0);
        QCOMPARE(lecture_.cacheesSansTirets, 0);
        QVERIFY2(lecture_.sousUnVu == 0, qPrintable(texte));
        QVERIFY2(lecture_.marge >= MargeLisible - 1e-6, qPrintable(texte));
        QVERIFY2(lecture_.sansBlanc == 0, qPrintable(texte));
        QVERIFY2(lecture_.sansBlancPerspectives == 0, qPrintable(texte));
        QVERIFY(lecture_.cachees > 0);
        for (int niveau = 1; niveau <= 18; ++niveau) {
            QVERIFY2(lecture_.grilleMin[size_t(niveau - 1)] >= 6, qPrintable(texte));
            QVERIFY2(lecture_.voisinsMin[size_t(niveau - 1)] >= VoisinsMinimum, qPrintable(texte));
        }
        // Neighbours are parts of their own: a series of a book holds 15 different
        // parts, and books rarely repeat one (series 1 has the fewest shapes).
        for (int s = 0; s < 6; ++s)
            QVERIFY2(int(lecture_.solides[size_t(s)].size()) >= 10 * lecture_.livres, qPrintable(texte));
    }

    // The parts of a series pair off as base and neighbour: a neighbour comes after
    // its base, is no twin (its views are made by a twin's rule otherwise), is a
    // neighbour once, and a base has one neighbour; at most one part is left alone.
    void voisinesDesSeries()
    {
        for (int s = 0; s < 6; ++s) {
            std::set<int> jumeaux, prises;
            for (const Jumeau& j : JumeauxDeLaSerie(s))
                jumeaux.insert(j.piece);
            for (const Voisine& v : VoisinesDeLaSerie(s)) {
                QVERIFY(v.base < v.piece);
                QVERIFY(!jumeaux.count(v.piece));
                QVERIFY(prises.insert(v.piece).second);
                QVERIFY(prises.insert(v.base).second);
            }
            QVERIFY2(prises.size() >= 14, qPrintable(QString("série %1").arg(s + 1)));
        }
    }

    // Over the books of livres(), the lines a view shows, visible and hidden, rise
    // from each series to the next; in every range of books the program is given
    // too (the books livres() made in this process are not made again).
    void difficulteMonte()
    {
        const std::vector<std::uint32_t> livres = LivresDuPassage();
        Difficultes moyenne{};
        for (const std::uint32_t numero : livres) {
            const Difficultes d = DifficulteDuLivre(numero);
            for (size_t s = 0; s < 6; ++s) {
                moyenne[s].vues += d[s].vues / double(livres.size());
                moyenne[s].cachees += d[s].cachees / double(livres.size());
            }
        }
        QString table = QString("lignes par vue, moyenne des cahiers %1 à %2 :").arg(livres.front()).arg(livres.back());
        for (size_t s = 0; s < 6; ++s)
            table += QString("\nsérie %1 : %2 / %3")
                         .arg(s + 1)
                         .arg(moyenne[s].vues, 0, 'f', 2)
                         .arg(moyenne[s].cachees, 0, 'f', 2);
        qInfo("%s", qPrintable(table));
        for (size_t s = 1; s < 6; ++s)
            QVERIFY2(moyenne[s].Indice() > moyenne[s - 1].Indice(), qPrintable(table));
    }

    // A line a pupil reads as one counts once, as drawn by the engine: a hole's circle
    // is one line, its sides two hidden ones; centre lines are not counted.
    void lignesDUneVue_data()
    {
        QTest::addColumn<QString>("solides");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("vues");
        QTest::addColumn<int>("cachees");
        const QString perce = "+ boite 0 0 0  60 40 40\n- cylindre z 0 40  30,20 10";
        const QString bossage = "+ boite 0 0 0  60 40 10\n+ cylindre z 10 30  30,20 10";
        QTest::newRow("bloc, de face") << "+ boite 0 0 0  60 40 40" << int(Face) << 4 << 0;
        QTest::newRow("bloc percé, de dessus : ses 4 arêtes et le cercle") << perce << int(Dessus) << 5 << 0;
        QTest::newRow("bloc percé, de face : les côtés du trou cachés") << perce << int(Face) << 4 << 2;
        QTest::newRow("bloc percé, de droite") << perce << int(Droite) << 4 << 2;
        QTest::newRow("plaque à bossage, de dessus") << bossage << int(Dessus) << 5 << 0;
        QTest::newRow("plaque à bossage, de face") << bossage << int(Face) << 7 << 0;
    }

    void lignesDUneVue()
    {
        QFETCH(QString, solides);
        QFETCH(int, direction);
        QFETCH(int, vues);
        QFETCH(int, cachees);
        const Trace vue = CalculerVue(PieceDe(solides), direction);
        QVERIFY(!vue.axes.empty() || !solides.contains("cylindre"));
        const Lignes lignes = CompterLignes(vue);
        QCOMPARE(lignes.vues, vues);
        QCOMPARE(lignes.cachees, cachees);
    }

    // Lines as they may come to the count: a circle in arcs, a curve sampled into
    // short segments (the engine's curves other than lines and circles), pieces that
    // meet at a corner, and the same hidden.
    void lignesDUnTrace_data()
    {
        QTest::addColumn<QString>("forme");
        QTest::addColumn<bool>("cache");
        QTest::addColumn<int>("lignes");
        for (bool cache : {false, true}) {
            const char* genre = cache ? ", caché" : "";
            QTest::newRow(qPrintable(QString("cercle en deux arcs") + genre)) << "arcs" << cache << 1;
            QTest::newRow(qPrintable(QString("cercle en 48 segments") + genre)) << "polygone" << cache << 1;
            QTest::newRow(qPrintable(QString("carré") + genre)) << "carré" << cache << 4;
            QTest::newRow(qPrintable(QString("carré et cercle") + genre)) << "carré et cercle" << cache << 5;
        }
    }

    void lignesDUnTrace()
    {
        QFETCH(QString, forme);
        QFETCH(bool, cache);
        QFETCH(int, lignes);
        Trace brut;
        std::vector<Segment>& segments = cache ? brut.caches : brut.vus;
        std::vector<Arc>& arcs = cache ? brut.arcsCaches : brut.arcsVus;
        const double pi = std::acos(-1.0);
        if (forme == "arcs")
            arcs = {{30, 20, 10, 0, pi}, {30, 20, 10, pi, 2 * pi}};
        if (forme == "polygone")
            for (int i = 0; i < 48; ++i) {
                const double a = 2 * pi * i / 48, b = 2 * pi * (i + 1) / 48;
                segments.push_back(
                    {30 + 10 * std::cos(a), 20 + 10 * std::sin(a), 30 + 10 * std::cos(b), 20 + 10 * std::sin(b)});
            }
        if (forme.startsWith("carré"))
            segments = {{0, 0, 60, 0}, {60, 0, 60, 40}, {60, 40, 0, 40}, {0, 40, 0, 0}};
        if (forme.endsWith("cercle"))
            arcs = {{30, 20, 10, 0, 2 * pi}};
        brut.axes = {{15, 20, 45, 20}, {30, 5, 30, 35}};
        const Lignes compte = CompterLignes(Normaliser(brut));
        QCOMPARE(compte.vues, cache ? 0 : lignes);
        QCOMPARE(compte.cachees, cache ? lignes : 0);
    }

    // The figures the build writes for the built-in catalogue, read back as the
    // program reads them; a file missing, cut short or damaged is no figures.
    void fichierDifficulte()
    {
        Difficultes origine{};
        QVERIFY(LireDifficulte(QStringLiteral(ORTHON_DIFFICULTE_FICHIER), origine));
        const Difficultes mesure = MesurerDifficulte(Calculer(LireDossier(DossierCatalogue.toStdString())));
        for (size_t s = 0; s < 6; ++s) {
            QVERIFY(std::abs(origine[s].vues - mesure[s].vues) < 1e-3);
            QVERIFY(std::abs(origine[s].cachees - mesure[s].cachees) < 1e-3);
        }
        std::ostringstream texte;
        EcrireDifficulte(mesure, texte);
        const QString bon = QString::fromStdString(texte.str());
        const QStringList lignes = bon.split('\n', Qt::SkipEmptyParts);
        const Outils::DossierDeTravail d;
        QVERIFY(d.EstValide());
        const std::vector<std::pair<QString, QString>> cas = {
            {"bon", bon},
            {"une série de moins", QStringList(lignes.mid(0, lignes.size() - 1)).join('\n')},
            {"un nombre illisible", QString(bon).replace(lignes[3].section(' ', 1, 1), "x")},
            {"un nombre négatif", QString(bon).replace(lignes[3].section(' ', 2, 2), "-1")},
            {"une série 7", bon + "7 1.0 1.0\n"},
            {"vide", ""},
        };
        for (const auto& [nom, contenu] : cas) {
            Outils::Ecrire(nom + ".txt", contenu.toUtf8());
            Difficultes lues{};
            QCOMPARE(LireDifficulte(nom + ".txt", lues), nom == "bon");
        }
        Difficultes lues{};
        QVERIFY(!LireDifficulte("absent.txt", lues));
        QVERIFY(LireDifficulte("bon.txt", lues));
        QCOMPARE(TableDifficulte(3, lues, &lues), TableDifficulte(3, mesure, &mesure));
        QVERIFY(!QString::fromStdString(TableDifficulte(3, lues, nullptr)).contains("origine"));
    }

    // A book whose candidates were refused and replaced is the same when made again,
    // refusals included; a book that is not the same number differs.
    void remplacementsReproductibles()
    {
        const Cahier a = FaireCahier(11), b = FaireCahier(11), c = FaireCahier(12);
        QVERIFY(!a.refus.empty());
        QCOMPARE(a.refus, b.refus);
        QVERIFY(MemesCatalogues(a.catalogue, b.catalogue));
        QVERIFY(!MemesCatalogues(a.catalogue, c.catalogue));
        QCOMPARE(TexteSerie(a.catalogue, 3, "x"), TexteSerie(b.catalogue, 3, "x"));
    }

    // Book 7 written twice, then by the program: the same bytes each time. The digest
    // is that of every build (the sanitizers' build runs this test too): a change of
    // the grammar or of the drawing changes it, and the books with it.
    void memesOctets()
    {
        QTemporaryDir d;
        std::ostringstream erreurs;
        const Cahier& cahier = Livre(7);
        QVERIFY(EcrireCahier(cahier.catalogue, cahier.calculs, 7, d.filePath("a"), erreurs));
        QVERIFY(EcrireCahier(cahier.catalogue, cahier.calculs, 7, d.filePath("b"), erreurs));
        const Sortie sortie = Lancer({"7", d.filePath("c")});
        QCOMPARE(sortie.erreurs, QString());
        QCOMPARE(sortie.code, 0);
        // Then its lines per view, series by series, beside the built-in catalogue's.
        Difficultes origine{};
        QVERIFY(LireDifficulte(QStringLiteral(ORTHON_DIFFICULTE_FICHIER), origine));
        QCOMPARE(sortie.texte.toStdString(),
                 TableDifficulte(7, MesurerDifficulte(cahier.calculs), &origine) + TableVoisins(cahier.calculs));
        QVERIFY2(sortie.texte.contains(QRegularExpression("niveaux 13 à 18 :( \\d+){6}\n")), qPrintable(sortie.texte));
        QVERIFY2(sortie.texte.contains(QRegularExpression(
                     QStringLiteral("série 3   cahier 7\u202F: \\d+\\.\\d / \\d+\\.\\d   cahier d’origine\u202F: "
                                    "\\d+\\.\\d / \\d+\\.\\d\n"))),
                 qPrintable(sortie.texte));
        auto a = Fichiers(d.filePath("a"));
        QVERIFY(CahierIntact(d.filePath("a"), 7));
        QVERIFY(a == Fichiers(d.filePath("b")));
        const auto c = Fichiers(d.filePath("c"));
        QCOMPARE(a.size(), c.size());
        for (const auto& [nom, octets] : a)
            QVERIFY2(c.count(nom) && c.at(nom) == octets, qPrintable(nom));
        // The wrong cells as the drill reads them: each level's, for each part.
        std::vector<ErreurDeCase> erreursLues;
        std::string raison;
        QVERIFY2(LireFichierErreurs(d.filePath("a/vues/erreurs.txt").toStdString(), erreursLues, raison),
                 raison.c_str());
        QCOMPARE(int(erreursLues.size()), 18 * 15 * 14);
        a.erase(".orthon-cahier"); // the book's own files make its digest
        // Sheets, 2x, contact sheets, catalogue, views, wrong cells and blocks, models.
        QCOMPARE(int(a.size()), 24 + 24 + 6 + 6 + 6 + 1 + 1 + 90);
        qInfo("empreinte du cahier 7 : %s", Empreinte(a).constData());
        QCOMPARE(Empreinte(a), EmpreinteCahier7);
    }

    // Every wrong cell named, on the built-in sheets and three books: each decoy of the
    // view asked as a typical error, never as another part, and each cell with a kind
    // and a sentence; the shares printed.
    void erreursNommees()
    {
        CasesNommees toutes;
        const std::pair<QString, Calculs> livres[] = {
            {"cahier 0", Calculer(LireDossier(DossierCatalogue.toStdString()))},
            {"cahier 7", Livre(7).calculs},
            {"cahier 1", FaireCahier(1).calculs},
            {"cahier 2", FaireCahier(2).calculs}};
        for (const auto& [nom, calculs] : livres) {
            CasesNommees une;
            une.Ajouter(calculs, nom);
            qInfo("%s : %s", qPrintable(nom), qPrintable(une.Texte()));
            toutes.Ajouter(calculs, nom);
        }
        qInfo("en tout : %s", qPrintable(toutes.Texte()));
        QCOMPARE(toutes.cases, 4 * 18 * 15 * 14);
        QCOMPARE(toutes.sansNom, 0);
        QVERIFY(toutes.leurres >= 4 * 18);
        QVERIFY2(toutes.nonNommes.isEmpty(), qPrintable(toutes.nonNommes.join('\n')));
        QCOMPARE(toutes.leurresAutrePiece, 0);
        QVERIFY2(toutes.typiques > toutes.cases / 10, qPrintable(toutes.Texte()));
    }

    // The built-in catalogue's parts made of blocks: their views drawn from the blocks
    // are the sheets', and the build wrote their file as the book maker does.
    void blocsDuCatalogueIntegre()
    {
        const Catalogue catalogue = LireDossier(DossierCatalogue.toStdString());
        const Calculs calculs = Calculer(catalogue);
        std::array<int, 6> parSerie{};
        VerifierBlocs(catalogue, calculs, "cahier 0", parSerie);
        qInfo("pièces faites de blocs de 5 mm, séries 1 à 6 :%s", qPrintable(ComptesBlocs(parSerie)));
        QVERIFY(parSerie[0] >= 6 && parSerie[1] >= 6);
        std::vector<BlocsDeLaPiece> lues;
        std::string erreur;
        const std::string chemin = ORTHON_BINARY_DIR "/images/vues/blocs.txt";
        QVERIFY2(LireFichierBlocs(chemin, lues, erreur), erreur.c_str());
        QVERIFY(lues == BlocsDuCatalogue(catalogue, calculs));
        QCOMPARE(Contenu(QString::fromStdString(chemin)), QByteArray::fromStdString(TexteBlocs(lues)));
    }

    // Book 7 with every part finished in its round, as a book whose kept part cannot be
    // finished is made again: the same files, byte for byte, as the parts finished at
    // the end from the solids kept.
    void finiAussitot()
    {
        QTemporaryDir d;
        std::ostringstream erreurs;
        const Cahier cahier = FaireCahier(7, Finition::Aussitot);
        QVERIFY(EcrireCahier(cahier.catalogue, cahier.calculs, 7, d.filePath("a"), erreurs));
        QCOMPARE(cahier.refus, Livre(7).refus);
        auto a = Fichiers(d.filePath("a"));
        a.erase(".orthon-cahier");
        QCOMPARE(Empreinte(a), EmpreinteCahier7);
    }

    // The catalogue writer's text reads back to the same catalogue: the built-in one,
    // and a book's, whose sheets the generator then draws again byte for byte.
    void catalogueEcritEtRelu()
    {
        const Catalogue origine = LireDossier(DossierCatalogue.toStdString());
        QVERIFY(MemesCatalogues(origine, Relire(origine)));

        QTemporaryDir d;
        std::ostringstream erreurs;
        const Cahier& cahier = Livre(7);
        QVERIFY(EcrireCahier(cahier.catalogue, cahier.calculs, 7, d.filePath("cahier"), erreurs));
        QVERIFY(MemesCatalogues(cahier.catalogue, LireDossier(d.filePath("cahier/catalogue").toStdString())));
        QCOMPARE(Generer({d.filePath("cahier/catalogue"), d.filePath("images"), d.filePath("planches")}, erreurs), 0);
        for (const auto& [nom, octets] : Fichiers(d.filePath("images")))
            QVERIFY2(octets == Contenu(d.filePath("cahier/" + nom)), qPrintable(nom));
        for (const auto& [nom, octets] : Fichiers(d.filePath("planches")))
            QVERIFY2(octets == Contenu(d.filePath("cahier/planches/" + nom)), qPrintable(nom));
    }

    void ligneDeCommandeRefusee_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("rien") << QStringList{}
                              << "orthon-cahier\u202F: le numéro du cahier manque\nUsage\u202F: orthon-cahier N";
        QTest::newRow("pas un nombre") << QStringList{"douze"} << "n’est pas un numéro";
        QTest::newRow("négatif") << QStringList{"-3"} << "orthon-cahier\u202F: «\u202F-3\u202F» n’est pas un numéro";
        QTest::newRow("moins un") << QStringList{"-1"} << "«\u202F-1\u202F» n’est pas un numéro de cahier";
        QTest::newRow("option") << QStringList{"--vite"} << "orthon-cahier\u202F: option inconnue «\u202F--vite\u202F»";
        QTest::newRow("option inconnue") << QStringList{"3", "--planches"}
                                         << "option inconnue «\u202F--planches\u202F»";
        QTest::newRow("au-delà de 2^31 - 1") << QStringList{"2147483648"} << "n’est pas un numéro";
        QTest::newRow("signe plus") << QStringList{"+4"} << "n’est pas un numéro";
        QTest::newRow("trop d’arguments") << QStringList{"3", "a", "b"} << "trop d’arguments";
        QTest::newRow("pdf sans fichier") << QStringList{"3", "--pdf"} << "«\u202F--pdf\u202F» attend une valeur";
        QTest::newRow("pdf et dossier") << QStringList{"3", "a", "--pdf", "x.pdf"} << "trop d’arguments";
        QTest::newRow("pdf deux fois") << QStringList{"3", "--pdf", "x.pdf", "--pdf", "y.pdf"} << "deux fois";
    }

    void ligneDeCommandeRefusee()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Outils::DossierDeTravail d;
        QVERIFY(d.EstValide());
        const Sortie sortie = Lancer(arguments, d.Chemin());
        QCOMPARE(sortie.code, 64);
        QVERIFY2(sortie.erreurs.contains(message), qPrintable(sortie.erreurs));
        QVERIFY2(sortie.erreurs.contains("Usage\u202F: orthon-cahier N [DOSSIER]\n"), qPrintable(sortie.erreurs));
        QCOMPARE(sortie.texte, QString());
        QVERIFY(QDir(d.Chemin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    // Help and version on standard output, status 0, nothing written; help wins over
    // the rest of the line.
    void aideEtVersion_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("texte");
        QTest::newRow("--help") << QStringList{"--help"} << "Usage\u202F: orthon-cahier N [DOSSIER]\n";
        QTest::newRow("-h") << QStringList{"-h"} << "        orthon-cahier [N] --pdf FICHIER\n";
        QTest::newRow("--help et un numéro") << QStringList{"4", "--help"} << "--pdf FICHIER   écrit le cahier";
        QTest::newRow("--version") << QStringList{"--version"} << "orthon-cahier 2.0\n";
    }

    void aideEtVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, texte);
        const Outils::DossierDeTravail d;
        QVERIFY(d.EstValide());
        const Sortie sortie = Lancer(arguments, d.Chemin());
        QCOMPARE(sortie.code, 0);
        QVERIFY2(sortie.texte.contains(texte), qPrintable(sortie.texte));
        QCOMPARE(sortie.erreurs, QString());
        QVERIFY(QDir(d.Chemin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    // The program writes a whole book into ~/Orthon/cahiers/N by default, replaces a
    // book already there, and leaves alone a folder that holds something else.
    void programmeEcritUnCahier()
    {
        QTemporaryDir maison;
        QCOMPARE(Lancer({"4"}, maison.path()).code, 0);
        const QString dossier = maison.filePath("Orthon/cahiers/4");
        QCOMPARE(QDir(dossier).entryList({"*.bmp"}, QDir::Files).size(), 24);
        QCOMPARE(QDir(dossier + "/2x").entryList({"*.bmp"}, QDir::Files).size(), 24);
        QCOMPARE(QDir(dossier + "/planches").entryList({"planche*.png"}, QDir::Files).size(), 6);
        QCOMPARE(QDir(dossier + "/catalogue").entryList({"serie*.txt"}, QDir::Files).size(), 6);
        const auto premier = Fichiers(dossier);
        QCOMPARE(Lancer({"4"}, maison.path()).code, 0);
        QVERIFY(Fichiers(dossier) == premier);
        QCOMPARE(
            QDir(maison.filePath("Orthon/cahiers")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"4"});

        const QString autre = maison.filePath("notes");
        QDir().mkpath(autre);
        Outils::Ecrire(autre + "/a-garder.txt", "notes du professeur");
        const Sortie sortie = Lancer({"4", autre});
        QCOMPARE(sortie.code, 1);
        QVERIFY2(sortie.erreurs.contains("n’est pas un dossier de cahier"), qPrintable(sortie.erreurs));
        QCOMPARE(QDir(autre).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"a-garder.txt"});
        QCOMPARE(Contenu(autre + "/a-garder.txt"), QByteArray("notes du professeur"));
    }

    // A folder the book maker did not make is never replaced, however it is named: the
    // pupils' working folder given as the book's folder (score files and sheets in it),
    // as ".", with a trailing slash; a marker that lists a file outside the folder.
    // Nothing in it or beside it is touched, and the status says so.
    void dossierEtranger_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("marque");
        QTest::addColumn<bool>("scores");
        QTest::newRow("dossier de travail") << "Orthon" << false << true;
        QTest::newRow("point") << "." << false << true;
        QTest::newRow("barre finale") << "Orthon/" << false << true;
        QTest::newRow("chemin absolu") << "" << false << true;
        QTest::newRow("marque qui sort du dossier") << "Orthon" << true << true;
        QTest::newRow("feuilles seules, marque qui sort") << "Orthon" << true << false;
    }

    void dossierEtranger()
    {
        QFETCH(QString, argument);
        QFETCH(bool, marque);
        QFETCH(bool, scores);
        QTemporaryDir maison;
        const QString orthon = maison.filePath("Orthon");
        QVERIFY(QDir().mkpath(orthon + "/2x"));
        if (scores)
            Outils::Ecrire(orthon + "/122126.sco", "\"Martin\",\"12,50 /20\"\r\n");
        Outils::Ecrire(orthon + "/vues11.bmp", "BM une planche");
        Outils::Ecrire(orthon + "/2x/vues11.bmp", "BM une planche");
        Outils::Ecrire(maison.filePath("a-garder.txt"), "notes du professeur");
        if (marque)
            Outils::Ecrire(orthon + "/.orthon-cahier", "cahier 4\n" + QByteArray(64, '0') + "  ../a-garder.txt\n");
        const QStringList avant = Instantane(maison.path());
        const Sortie sortie = Lancer({"4", argument.isEmpty() ? orthon : argument}, maison.path(),
                                     argument == "." ? orthon : maison.path());
        QVERIFY(sortie.code != 0);
        QVERIFY2(sortie.erreurs.contains("n’est pas un dossier de cahier")
                     && sortie.erreurs.contains("rien n’y est touché"),
                 qPrintable(sortie.erreurs));
        QCOMPARE(Instantane(maison.path()), avant);
    }

    // What the book maker may fill: a new folder named with a trailing slash, an empty
    // current folder as ".", and a book it made, where only the files its marker lists
    // are replaced (a teacher's notes stay) and nothing is left beside it.
    void dossierDeCahier_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::newRow("nouveau, barre finale") << "neuf/";
        QTest::newRow("vide, point") << ".";
        QTest::newRow("cahier remplacé") << "livre/";
        QTest::newRow("cahier d'avant la marque") << "ancien/";
    }

    void dossierDeCahier()
    {
        QFETCH(QString, cas);
        QTemporaryDir maison;
        const QString dossier = maison.filePath(cas == "." ? "vide" : cas.chopped(1));
        if (cas == ".")
            QVERIFY(QDir().mkdir(dossier));
        if (cas == "livre/") {
            QCOMPARE(Lancer({"4", dossier}, maison.path()).code, 0);
            Outils::Ecrire(dossier + "/notes.txt", "notes");
            Outils::Ecrire(dossier + "/2x/notes.txt", "notes 2x");
            Outils::Ecrire(dossier + "/vues12.bmp", "abîmée");
        }
        if (cas == "ancien/") {
            // As books were written before they had a marker.
            QCOMPARE(Lancer({"4", dossier}, maison.path()).code, 0);
            QVERIFY(QFile::remove(dossier + "/.orthon-cahier"));
        }
        const Sortie sortie = Lancer({"5", cas}, maison.path(), cas == "." ? dossier : maison.path());
        QCOMPARE(sortie.erreurs, QString());
        QCOMPARE(sortie.code, 0);
        QVERIFY(CahierIntact(dossier, 5));
        QCOMPARE(QDir(maison.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(dossier).fileName()});
        if (cas == "livre/") {
            QCOMPARE(Contenu(dossier + "/notes.txt"), QByteArray("notes"));
            QCOMPARE(Contenu(dossier + "/2x/notes.txt"), QByteArray("notes 2x"));
        }
    }

    // The check the program makes before the book: the folders EcrireCahier fills are
    // accepted, those it refuses refused with the same reason, and nothing is written
    // in any of them, not even a missing folder made.
    void dossierPourCahier_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("raison"); // empty when the folder is accepted
        QTest::newRow("absent") << "absent"
                                << "";
        QTest::newRow("absent, barre finale") << "absent/"
                                              << "";
        QTest::newRow("vide") << "vide"
                              << "";
        QTest::newRow("cahier marqué") << "marque"
                                       << "";
        QTest::newRow("dossier de travail") << "travail"
                                            << "n’est pas un dossier de cahier";
        QTest::newRow("marque qui sort du dossier") << "sortie"
                                                    << "n’est pas un dossier de cahier";
        QTest::newRow("fichier") << "fichier"
                                 << "n’est pas un dossier\u202F: rien n’est écrit";
        QTest::newRow("lien vers un dossier vide") << "lien"
                                                   << "n’est pas un dossier\u202F: rien n’est écrit";
    }

    void dossierPourCahier()
    {
        QFETCH(QString, cas);
        QFETCH(QString, raison);
        QTemporaryDir maison;
        QVERIFY(QDir().mkpath(maison.filePath("vide")));
        QVERIFY(QDir().mkpath(maison.filePath("marque/2x")));
        Outils::Ecrire(maison.filePath("marque/.orthon-cahier"), "cahier 4\n" + QByteArray(64, '0') + "  vues11.bmp\n");
        QVERIFY(QDir().mkpath(maison.filePath("travail")));
        Outils::Ecrire(maison.filePath("travail/122126.sco"), "\"Martin\",\"12,50 /20\"\r\n");
        QVERIFY(QDir().mkpath(maison.filePath("sortie")));
        Outils::Ecrire(maison.filePath("sortie/.orthon-cahier"), "cahier 4\n" + QByteArray(64, '0') + "  ../notes\n");
        Outils::Ecrire(maison.filePath("fichier"), "notes du professeur");
        QVERIFY(QFile::link(maison.filePath("vide"), maison.filePath("lien")));
        const QStringList avant = Instantane(maison.path());
        std::ostringstream erreurs;
        const bool accepte = DossierPourCahier(maison.filePath(cas), erreurs);
        const QString dit = QString::fromStdString(erreurs.str());
        QCOMPARE(accepte, raison.isEmpty());
        QVERIFY2(raison.isEmpty() ? dit.isEmpty() : dit.contains(raison), qPrintable(dit));
        QCOMPARE(Instantane(maison.path()), avant);
    }

    // A maker killed while it writes leaves its folder beside the book; the next run
    // takes it away and makes the book.
    void makerTue()
    {
        QTemporaryDir maison;
        const QString livre = maison.filePath("livre");
        QProcess p;
        p.start(Programme, {"6", livre});
        QVERIFY(p.waitForStarted(Outils::Attente));
        QElapsedTimer attente;
        attente.start();
        auto restes = [&] {
            return QDir(maison.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        // Until it starts writing, however slow the machine (a book takes a minute under
        // the sanitizers when other tests run beside), or until it has ended.
        while (restes().isEmpty() && attente.elapsed() < 300000 && !p.waitForFinished(2)) {
        }
        QThread::msleep(100);                   // some files written
        const pid_t pid = pid_t(p.processId()); // 0 once it has ended: no process to kill then
        if (pid > 0)
            ::kill(pid, SIGKILL);
        p.waitForFinished();
        if (QFileInfo::exists(livre))
            QSKIP("le programme a fini avant d'être arrêté");
        QCOMPARE(restes().size(), 1);
        const Sortie sortie = Lancer({"6", livre});
        QCOMPARE(sortie.code, 0);
        QCOMPARE(restes(), QStringList{"livre"});
        QVERIFY(CahierIntact(livre, 6));
    }

    // What the workbook may not replace: a device, a link to one (the standard output
    // of this very process), a named pipe. Each is refused with its reason, and stays.
    // "-" is the standard output itself; a replaced PDF keeps its permission bits.
    void pdfSorties_data()
    {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<QString>("raison");
        QTest::newRow("périphérique") << "null"
                                      << "c'est un périphérique";
        QTest::newRow("lien vers la sortie") << "/proc/self/fd/1"
                                             << "c'est un lien vers autre chose";
        QTest::newRow("lien vers un périphérique") << "lien"
                                                   << "lien : c'est un lien vers autre chose";
        QTest::newRow("tube nommé") << "tube"
                                    << "tube : c'est un tube nommé";
        QTest::newRow("dossier") << "dossier"
                                 << "dossier : c'est un dossier";
        QTest::newRow("sortie standard") << "-"
                                         << "";
        QTest::newRow("fichier, mode gardé") << "cahier.pdf"
                                             << "";
    }

    void pdfSorties()
    {
        QFETCH(QString, cible);
        QFETCH(QString, raison);
        QTemporaryDir d;
        QVERIFY(QFile::link("/dev/null", d.filePath("lien")));
        // The super-user's device is a copy of /dev/null of the test's own, so that a
        // writer that replaces devices cannot take the machine's.
        if (::mknod(QFile::encodeName(d.filePath("null")).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QVERIFY(QFile::link("/dev/null", d.filePath("null")));
        QCOMPARE(::mkfifo(QFile::encodeName(d.filePath("tube")).constData(), 0644), 0);
        QVERIFY(QDir().mkdir(d.filePath("dossier")));
        Outils::Ecrire(d.filePath("cahier.pdf"), "ancien");
        QVERIFY(
            QFile::setPermissions(d.filePath("cahier.pdf"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QStringList avant = Instantane(d.path());
        const Sortie sortie = Lancer({"--pdf", cible}, {}, d.path());
        if (!raison.isEmpty()) {
            QCOMPARE(sortie.code, 1);
            QVERIFY2(sortie.erreurs.contains(raison), qPrintable(sortie.erreurs));
            QCOMPARE(Instantane(d.path()), avant);
        } else if (cible == "-") {
            QCOMPARE(sortie.code, 0);
            QVERIFY(sortie.texte.startsWith("%PDF-"));
            QCOMPARE(Instantane(d.path()), avant); // no file named "-"
        } else {
            QCOMPARE(sortie.code, 0);
            QCOMPARE(Contenu(d.filePath(cible)).left(5), QByteArray("%PDF-"));
            struct stat etat {};
            QCOMPARE(::stat(QFile::encodeName(d.filePath(cible)).constData(), &etat), 0);
            QCOMPARE(etat.st_mode & 07777, mode_t(0640));
        }
    }

    // A PDF that cannot be written whole (a full memory file system, a file size limit)
    // is told with its reason and status 1; the previous PDF stays as it was, and no new
    // file is left beside it.
    void pdfDisquePlein_data()
    {
        QTest::addColumn<bool>("monte");
        QTest::addColumn<QString>("raison");
        QTest::newRow("disque plein") << true << "cahier.pdf : le disque est plein\u202F: le PDF n’est pas écrit";
        QTest::newRow("taille limitée")
            << false << "cahier.pdf : le fichier dépasse la taille permise sur ce disque\u202F: le PDF n’est pas écrit";
    }

    void pdfDisquePlein()
    {
        QFETCH(bool, monte);
        QFETCH(QString, raison);
        QTemporaryDir d;
        if (monte
            && (::geteuid() != 0
                || ::mount("tmpfs", QFile::encodeName(d.path()).constData(), "tmpfs", 0, "size=128k") != 0))
            QSKIP("un système de fichiers en mémoire ne peut pas être monté ici (il faut être root)");
        const QByteArray ancien = "%PDF-1.4 l'ancien cahier";
        Outils::Ecrire(d.filePath("cahier.pdf"), ancien);
        const Sortie sortie = Lancer(
            {"--pdf", d.filePath("cahier.pdf")}, {}, {}, monte ? std::function<void()>() : [] {
                std::signal(SIGXFSZ, SIG_IGN);
                const struct rlimit limite {
                    64 * 1024, 64 * 1024
                };
                ::setrlimit(RLIMIT_FSIZE, &limite);
            });
        const QByteArray reste = Contenu(d.filePath("cahier.pdf"));
        const QStringList restes = QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (monte)
            ::umount2(QFile::encodeName(d.path()).constData(), MNT_DETACH);
        QCOMPARE(sortie.code, 1);
        QVERIFY2(sortie.erreurs.contains(raison), qPrintable(sortie.erreurs));
        QCOMPARE(reste, ancien);
        QCOMPARE(restes, QStringList{"cahier.pdf"});
    }

    // The workbook goes through the PDF writer: a PDF when it succeeds, its reason
    // on the error output when it does not, never a silent success.
    void cahierPdf()
    {
        QTemporaryDir d;
        const QString pdf = d.filePath("cahier.pdf");
        const Sortie sortie = Lancer({"2", "--pdf", pdf});
        if (sortie.code == 0)
            QCOMPARE(Contenu(pdf).left(5), QByteArray("%PDF-"));
        else
            QVERIFY(!sortie.erreurs.isEmpty());
    }

private:
    void VerifierLivre(const Cahier& cahier)
    {
        const std::vector<Defaut> defauts = Prouver(cahier.calculs);
        QVERIFY2(defauts.empty(), defauts.empty() ? "" : defauts.front().message.c_str());
        QVERIFY(MemesCatalogues(cahier.catalogue, Relire(cahier.catalogue)));
        for (int s = 0; s < 6; ++s) {
            const auto& pieces = cahier.catalogue.series[size_t(s)];
            const auto& calculs = cahier.calculs.pieces[size_t(s)];
            std::set<std::set<std::vector<long>>> perspectives;
            const std::vector<std::string> horsBornes = HorsBornesDe(pieces);
            for (int p = 0; p < 15; ++p) {
                QCOMPARE(QString::fromStdString(horsBornes[size_t(p)]), QString());
                // Its 3-D model bounds a solid: a closed 2-manifold.
                const std::string& modele = calculs[size_t(p)].modele;
                QVERIFY(!modele.empty());
                QCOMPARE(QString::fromStdString(DefautDeSurface(modele)), QString());
                perspectives.insert(AretesPerspective(calculs[size_t(p)].perspective));
                const auto& v = calculs[size_t(p)].vues;
                if (s == 0)
                    QVERIFY(!v[0].ACachees() && !v[1].ACachees() && !v[2].ACachees());
                if (s == 3)
                    QVERIFY(v[0].ACachees() || v[1].ACachees() || v[2].ACachees());
            }
            QCOMPARE(int(perspectives.size()), 15);
            for (const Jumeau& j : JumeauxDeLaSerie(s)) {
                // Made from its source by a change along the line of sight only: the
                // same view that way, other views in the two other directions.
                QCOMPARE(CotesHors(pieces[size_t(j.piece)], j.axe), CotesHors(pieces[size_t(j.source)], j.axe));
                const int d = Niveaux::Direction(j.niveau) - 1;
                for (int k = 0; k < 3; ++k)
                    QCOMPARE(calculs[size_t(j.piece)].vues[size_t(k)] == calculs[size_t(j.source)].vues[size_t(k)],
                             k == d);
                // The freed cell: a pupil's error on the twin, the view of no part.
                const auto leurre = std::find_if(
                    cahier.catalogue.leurres.begin(), cahier.catalogue.leurres.end(),
                    [&](const Leurre& l) { return l.niveau == j.niveau && l.cellule == j.piece; });
                QVERIFY(leurre != cahier.catalogue.leurres.end());
                static const std::set<std::string> erreurs = {"vue dans un miroir",
                                                              "vue de derrière, arêtes cachées et vues échangées",
                                                              "vue de dessous, arêtes cachées et vues échangées",
                                                              "vue de gauche, arêtes cachées et vues échangées",
                                                              "vue à l'envers, haut et bas échangés",
                                                              "un détail déplacé"};
                QVERIFY2(erreurs.count(leurre->piece.nom), leurre->piece.nom.c_str());
                QCOMPARE(QString::fromStdString(HorsBornes(leurre->piece)), QString());
                const Trace& vueLeurre = cahier.calculs.leurres.at({j.niveau, j.piece});
                for (int p = 0; p < 15; ++p)
                    QVERIFY(vueLeurre != calculs[size_t(p)].vues[size_t(d)]);
            }
        }
        QCOMPARE(int(cahier.catalogue.leurres.size()), 9);
        // Series 5 and 6 are parts made for a job, of several families in each.
        for (int s = 4; s < 6; ++s) {
            std::set<std::string> familles;
            for (const Piece& piece : cahier.catalogue.series[size_t(s)]) {
                QVERIFY2(!FamilleDe(piece).empty(), piece.nom.c_str());
                familles.insert(FamilleDe(piece));
            }
            QVERIFY2(
                familles.size() >= 3,
                qPrintable(
                    QString("cahier %1, série %2 : %3 familles").arg(cahier.numero).arg(s + 1).arg(familles.size())));
        }
        // The plain block or slab, a solid alone, at most once a book.
        int pleins = 0;
        for (const auto& serie : cahier.catalogue.series)
            for (const Piece& piece : serie)
                pleins += piece.solides.size() == 1;
        QVERIFY2(pleins <= 1, qPrintable(QString("cahier %1 : %2 blocs pleins").arg(cahier.numero).arg(pleins)));
    }
};

QTEST_GUILESS_MAIN(TestCahiers)
#include "tst_cahiers.moc"
