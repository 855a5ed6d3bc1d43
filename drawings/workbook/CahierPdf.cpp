#include "CahierPdf.h"

#include "FichierEntier.h"
#include "Hasard.h"
#include "Peinture.h"
#include "TablesNiveaux.h"

#include <QDate>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace Dessins {

namespace {

// The bounding box of a perspective's faces, in its own millimetres.
struct Etendue {
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    double largeur() const { return xmax - xmin; }
    double hauteur() const { return ymax - ymin; }
};

Etendue EtendueDe(const Perspective& v)
{
    Etendue e;
    for (const auto& triangle : v.triangles)
        for (const Point2& q : triangle) {
            e.xmin = std::min(e.xmin, q.first), e.xmax = std::max(e.xmax, q.first);
            e.ymin = std::min(e.ymin, q.second), e.ymax = std::max(e.ymax, q.second);
        }
    return e;
}

constexpr int NombrePages = 1 + Niveaux::NombreNiveaux + 1; // cover, levels, answer key
constexpr double Resolution = 1200;                         // device units per inch
constexpr double LargeurPage = 210, HauteurPage = 297;      // A4, mm
constexpr double Marge = 15;
constexpr double LargeurUtile = LargeurPage - 2 * Marge;
constexpr double LargeurColonne = LargeurUtile / 5;
constexpr double TraitVu = 0.35; // mm on paper; hidden edges half

// Device units of `mm` millimetres on paper.
double Mm(double mm) { return mm * Resolution / 25.4; }
QRectF RectMm(double x, double y, double l, double h) { return {Mm(x), Mm(y), Mm(l), Mm(h)}; }

QFont Police(double points, bool gras = false)
{
    QFont police(QStringLiteral("Liberation Sans"));
    police.setPointSizeF(points);
    police.setBold(gras);
    return police;
}

void Texte(QPainter& p, const QRectF& rect, int alignement, const QString& texte, const QFont& police)
{
    p.setFont(police);
    p.setPen(Qt::black);
    p.drawText(rect, alignement | Qt::TextWordWrap, texte);
}

QString DirectionEnMots(int niveau)
{
    static const char* const mots[] = {"Vue de face", "Vue de dessus", "Vue de droite"};
    return QString::fromUtf8(mots[Niveaux::Direction(niveau) - 1]);
}

QString Lettre(int k) { return QString(QChar('A' + k)); }

// One scale for every perspective and one for every view of the book, each fitted to
// the largest drawing, as on the sheets.
struct Echelles {
    double perspective = 1, vue = 1;
};

Echelles EchellesDu(const Calculs& calculs, double largeurCadre, double hauteurCadreP, double hauteurCadreV)
{
    double lp = 1, hp = 1, lv = 1, hv = 1;
    for (const auto& serie : calculs.pieces)
        for (const PieceCalculee& piece : serie) {
            const Etendue e = EtendueDe(piece.perspective);
            if (e.largeur() > 0)
                lp = std::max(lp, e.largeur()), hp = std::max(hp, e.hauteur());
            for (const Trace& vue : piece.vues)
                lv = std::max(lv, vue.largeur), hv = std::max(hv, vue.hauteur);
        }
    for (const auto& leurre : calculs.leurres)
        lv = std::max(lv, leurre.second.largeur), hv = std::max(hv, leurre.second.hauteur);
    return {std::min(Mm(largeurCadre) / lp, Mm(hauteurCadreP) / hp),
            std::min(Mm(largeurCadre) / lv, Mm(hauteurCadreV) / hv)};
}

class MiseEnPage {
public:
    MiseEnPage(QPainter& p, const Calculs& calculs, std::uint32_t numero)
        : p_(p), calculs_(calculs), numero_(numero), echelles_(EchellesDu(calculs, LargeurColonne - 4, 30, 27))
    {}

    void Peindre(const std::function<bool()>& pageSuivante)
    {
        Couverture();
        for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau) {
            pageSuivante();
            PageDuNiveau(niveau);
        }
        pageSuivante();
        Corrige();
    }

private:
    QString NomDuCahier() const
    {
        return numero_ == 0 ? QStringLiteral("Cahier n° 0 (le cahier livré avec le programme)")
                            : QStringLiteral("Cahier n° %1").arg(numero_);
    }

    void PiedDePage()
    {
        ++page_;
        Texte(p_, RectMm(Marge, HauteurPage - 12, LargeurUtile, 6), Qt::AlignRight | Qt::AlignVCenter,
              QStringLiteral("Page %1 sur %2").arg(page_).arg(NombrePages), Police(9));
        Texte(p_, RectMm(Marge, HauteurPage - 12, LargeurUtile, 6), Qt::AlignLeft | Qt::AlignVCenter,
              QStringLiteral("Orthon — %1").arg(numero_ == 0 ? QStringLiteral("cahier n° 0") : NomDuCahier().toLower()),
              Police(9));
    }

    void Couverture()
    {
        Texte(p_, RectMm(Marge, 40, LargeurUtile, 20), Qt::AlignHCenter, QStringLiteral("Orthon"), Police(40, true));
        Texte(p_, RectMm(Marge, 62, LargeurUtile, 10), Qt::AlignHCenter,
              QStringLiteral("Cahier d'exercices de lecture des vues"), Police(18));
        Texte(p_, RectMm(Marge, 80, LargeurUtile, 10), Qt::AlignHCenter, NomDuCahier(), Police(16, true));
        const QString date = QLocale(QLocale::French, QLocale::France)
                                 .toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
        Texte(p_, RectMm(Marge, 92, LargeurUtile, 8), Qt::AlignHCenter, QStringLiteral("Imprimé le %1").arg(date),
              Police(12));
        Texte(p_, RectMm(Marge, 115, LargeurUtile, 10), Qt::AlignLeft, QStringLiteral("Mode d'emploi"),
              Police(14, true));
        const QString emploi = QStringLiteral(
            "• Chaque page est un niveau. Elle demande une vue : la vue de face, la vue de dessus ou la vue de "
            "droite.\n"
            "• En haut de la page, 15 pièces dessinées en perspective cavalière (la face avant en vraie grandeur, "
            "les fuyantes à 45° réduites de moitié), repérées par les lettres A à O.\n"
            "• En bas de la page, 15 vues numérotées de 1 à 15.\n"
            "• Pour chaque pièce, chercher parmi les 15 vues celle qui est demandée et écrire son numéro dans la "
            "case sous la pièce.\n"
            "• Une même vue peut convenir à deux pièces ; certaines vues ne conviennent à aucune.\n"
            "• Traits forts continus : arêtes vues. Traits fins interrompus : arêtes cachées. Traits fins mixtes : "
            "axes.\n"
            "• Le corrigé est à la dernière page : la détacher avant de distribuer le cahier.");
        Texte(p_, RectMm(Marge, 127, LargeurUtile, 110), Qt::AlignLeft, emploi, Police(12));
        Legende();
        PiedDePage();
    }

    // The two line types, painted as the views are, beside their names.
    void Legende()
    {
        Trace vue, cachee, axe;
        vue.vus = cachee.caches = axe.axes = {{0, 0, 24, 0}};
        vue.largeur = cachee.largeur = axe.largeur = 24;
        const std::pair<const Trace*, QString> lignes[] = {
            {&vue, QStringLiteral("arête vue")},
            {&cachee, QStringLiteral("arête cachée")},
            {&axe, QStringLiteral("axe d'un trou, d'un bossage ou d'un arrondi")}};
        for (int i = 0; i < 3; ++i) {
            const double y = 188 + i * 8.0;
            PeindreTrace(p_, *lignes[i].first, RectMm(Marge + 5, y, 30, 6), Mm(1), Mm(TraitVu));
            Texte(p_, RectMm(Marge + 40, y, 80, 6), Qt::AlignLeft | Qt::AlignVCenter, lignes[i].second, Police(11));
        }
    }

    void PageDuNiveau(int niveau)
    {
        const int serie = (niveau - 1) / 3;
        Texte(p_, RectMm(Marge, 12, LargeurUtile, 10), Qt::AlignLeft | Qt::AlignVCenter,
              QStringLiteral("Niveau %1 — %2").arg(niveau).arg(DirectionEnMots(niveau)), Police(16, true));
        Texte(p_, RectMm(Marge, 12, LargeurUtile, 10), Qt::AlignRight | Qt::AlignVCenter,
              QStringLiteral("Série %1").arg(serie + 1), Police(11));
        Texte(p_, RectMm(Marge, 22, LargeurUtile, 8), Qt::AlignLeft | Qt::AlignVCenter,
              QStringLiteral("Sous chaque pièce, écrire le numéro de sa %1.").arg(DirectionEnMots(niveau).toLower()),
              Police(11));
        const std::array<int, 15> pieces = PiecesDuCahier(numero_, niveau);
        for (int k = 0; k < 15; ++k)
            CaseDePiece(k, calculs_.pieces[serie][pieces[k]].perspective, 32 + (k / 5) * 45.0,
                        Marge + (k % 5) * LargeurColonne);
        Texte(p_, RectMm(Marge, 168, LargeurUtile, 8), Qt::AlignLeft | Qt::AlignVCenter,
              QStringLiteral("Les 15 vues proposées"), Police(12, true));
        const auto cellules = CellulesDuNiveau(calculs_, niveau);
        for (int c = 0; c < 15; ++c)
            CaseDeVue(c, cellules[c], 177 + (c / 5) * 34.0, Marge + (c % 5) * LargeurColonne);
        PiedDePage();
    }

    // A part with its letter above and, under it, the box for the pupil's number.
    void CaseDePiece(int k, const Perspective& perspective, double y, double x)
    {
        Texte(p_, RectMm(x + 1, y, 8, 6), Qt::AlignLeft | Qt::AlignVCenter, Lettre(k), Police(13, true));
        PeindrePerspective(p_, perspective, RectMm(x + 2, y + 5, LargeurColonne - 4, 30), echelles_.perspective,
                           Mm(TraitVu));
        p_.setPen(QPen(Qt::black, Mm(0.3)));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(RectMm(x + (LargeurColonne - 14) / 2, y + 36, 14, 8));
    }

    // A candidate view in the drill's grid, its number in the corner.
    void CaseDeVue(int c, const Trace* vue, double y, double x)
    {
        p_.setPen(QPen(Qt::gray, Mm(0.2)));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(RectMm(x, y, LargeurColonne, 34));
        Texte(p_, RectMm(x + 1.5, y + 1, 8, 5), Qt::AlignLeft | Qt::AlignVCenter, QString::number(c + 1),
              Police(11, true));
        if (vue)
            PeindreTrace(p_, *vue, RectMm(x + 2, y + 5, LargeurColonne - 4, 27), echelles_.vue, Mm(TraitVu));
    }

    void Corrige()
    {
        Texte(p_, RectMm(Marge, 14, LargeurUtile, 12), Qt::AlignLeft | Qt::AlignVCenter,
              QStringLiteral("Corrigé — %1").arg(NomDuCahier()), Police(16, true));
        Texte(p_, RectMm(Marge, 27, LargeurUtile, 12), Qt::AlignLeft,
              QStringLiteral("Pour chaque niveau, le numéro de la vue qui répond à chaque pièce. "
                             "Page à garder à part."),
              Police(11));
        constexpr double y0 = 45, h = 11, lNiveau = 18, lVue = 24;
        const double lLettre = (LargeurUtile - lNiveau - lVue) / 15;
        auto cellule = [&](double x, double y, double l, const QString& texte, bool gras) {
            p_.setPen(QPen(Qt::black, Mm(0.2)));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(RectMm(x, y, l, h));
            Texte(p_, RectMm(x, y, l, h), Qt::AlignCenter, texte, Police(11, gras));
        };
        cellule(Marge, y0, lNiveau, QStringLiteral("Niveau"), true);
        cellule(Marge + lNiveau, y0, lVue, QStringLiteral("Vue"), true);
        for (int k = 0; k < 15; ++k)
            cellule(Marge + lNiveau + lVue + k * lLettre, y0, lLettre, Lettre(k), true);
        for (int niveau = 1; niveau <= Niveaux::NombreNiveaux; ++niveau) {
            const double y = y0 + niveau * h;
            cellule(Marge, y, lNiveau, QString::number(niveau), true);
            cellule(Marge + lNiveau, y, lVue, DirectionEnMots(niveau).mid(4), false); // "de face"
            const std::array<int, 15> pieces = PiecesDuCahier(numero_, niveau);
            for (int k = 0; k < 15; ++k)
                cellule(Marge + lNiveau + lVue + k * lLettre, y, lLettre,
                        QString::number(Niveaux::VueAttenduePour(niveau, pieces[k]) + 1), false);
        }
        PiedDePage();
    }

    QPainter& p_;
    const Calculs& calculs_;
    std::uint32_t numero_;
    Echelles echelles_;
    int page_ = 0;
};

// Fonts and the PDF writer need a GUI application, which a command-line program may
// not have made: then one is made for the time of the writing, without a display.
std::unique_ptr<QGuiApplication> ApplicationGraphique()
{
    if (QCoreApplication::instance())
        return nullptr;
    static char nom[] = "orthon", option[] = "-platform", plateforme[] = "offscreen";
    static char* arguments[] = {nom, option, plateforme, nullptr};
    static int nombre = 3;
    return std::make_unique<QGuiApplication>(nombre, arguments);
}

} // namespace

std::array<int, 15> PiecesDuCahier(std::uint32_t numero, int niveau)
{
    // The books' own source, so that the same book shuffles the same on every machine.
    Hasard hasard((std::uint64_t(numero) << 8) | std::uint64_t(niveau));
    std::array<int, 15> pieces;
    for (;;) {
        for (int k = 0; k < 15; ++k)
            pieces[k] = k;
        for (int k = 14; k > 0; --k)
            std::swap(pieces[k], pieces[hasard.suivant() % std::uint64_t(k + 1)]);
        bool devinable = false;
        for (int k = 0; k < 15; ++k)
            devinable = devinable || Niveaux::VueAttenduePour(niveau, pieces[k]) == k;
        if (!devinable)
            return pieces;
    }
}

bool EcrireCahierPdf(const Calculs& calculs, std::uint32_t numero, const QString& fichier, std::ostream& erreurs)
{
    const auto application = ApplicationGraphique();
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        erreurs << fichier.toStdString() << " : le cahier PDF demande une application graphique (QGuiApplication)\n";
        return false;
    }
    // Written beside and renamed over the old file only when every byte reached the disk.
    Fichiers::FichierEntier sortie(fichier);
    if (!sortie.ouvrir()) {
        erreurs << sortie.erreur().toStdString() << "\n";
        return false;
    }
    {
        QPdfWriter pdf(sortie.appareil());
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(int(Resolution));
        pdf.setTitle(QStringLiteral("Orthon — cahier d'exercices n° %1").arg(numero));
        pdf.setCreator(QStringLiteral("Orthon"));
        QPainter p;
        if (!p.begin(&pdf)) {
            erreurs << fichier.toStdString() << " : le PDF ne peut pas être commencé\n";
            return false;
        }
        MiseEnPage(p, calculs, numero).Peindre([&] { return pdf.newPage(); });
        p.end();
    }
    if (!sortie.valider()) {
        erreurs << sortie.erreur().toStdString() << " : le PDF n'est pas écrit\n";
        return false;
    }
    return true;
}

} // namespace Dessins
