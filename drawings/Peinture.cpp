/*
 * Turns drawings measured in millimetres into pixel sheets and writes them as bitmaps. A sheet
 * gets one scale from the largest of its fifteen drawings, a Placement centres each drawing in its
 * cell, and the RGB32 canvas is then reduced to two colours. The contact sheet reuses the same
 * cell painters but keeps its 32-bit colours. The view painter expects normalised traces, whose
 * bounding box starts at (0, 0).
 */
#include "Peinture.h"

#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Dessins {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int Marge = 8;           // pixels around the largest drawing of a sheet
constexpr double TraitVu = 2;      // pixels at the normal resolution
constexpr double TraitCache = 1;

// Where a drawing of a given size lands in its cell: scale and origin, y up.
struct Placement {
    // x0 and y0 are the pixel of the drawing's bottom left corner; y is subtracted because pixel
    // rows count downwards.
    double echelle, x0, y0;
    QPointF operator()(double x, double y) const { return {x0 + x * echelle, y0 - y * echelle}; }
};

Placement Centrer(const QRect& cellule, double largeur, double hauteur, double echelle)
{
    // Whole pixels for the origin, so that equal drawings land on equal pixels.
    const double x0 = std::round(cellule.x() + (cellule.width() - largeur * echelle) / 2);
    // The bottom edge, hence the plus sign: in a 105 pixel cell at y = 0, a drawing 50 pixels high
    // gets y0 = round(77.5) = 78.
    const double y0 = std::round(cellule.y() + (cellule.height() + hauteur * echelle) / 2);
    return {echelle, x0, y0};
}

// Pixels per millimetre at which the largest width and the largest height both fit inside the
// margins. A 98 x 105 cell at factor 1 leaves 82 x 89, so extents of 41 x 40 give min(2, 2.225) =
// 2. Extents below 1 count as 1, which avoids dividing by zero for empty drawings.
double EchelleCommune(double largeurMax, double hauteurMax, int largeurCase, int hauteurCase, int facteur)
{
    const double l = largeurCase * facteur - 2 * Marge * facteur;
    const double h = hauteurCase * facteur - 2 * Marge * facteur;
    return std::min(l / std::max(largeurMax, 1.0), h / std::max(hauteurMax, 1.0));
}

QRect Cellule(int k, int largeur, int hauteur)
{
    return {(k % Colonnes) * largeur, (k / Colonnes) * hauteur, largeur, hauteur};
}

void PeindreSegments(QPainter& p, const std::vector<Segment>& segments, const Placement& place)
{
    for (const Segment& s : segments)
        p.drawLine(place(s.x1, s.y1), place(s.x2, s.y2));
}

void PeindreArcs(QPainter& p, const std::vector<Arc>& arcs, const Placement& place)
{
    for (const Arc& a : arcs) {
        const QPointF c = place(a.cx, a.cy);
        const double r = a.r * place.echelle;
        const QRectF cadre(c.x() - r, c.y() - r, 2 * r, 2 * r);
        QPainterPath chemin;
        // Qt counts arc angles in degrees, counter-clockwise on screen, so they need no sign
        // change although y is flipped. Without arcMoveTo, arcTo would first draw a line from the
        // path's origin to the arc.
        chemin.arcMoveTo(cadre, a.debut * 180 / Pi);
        chemin.arcTo(cadre, a.debut * 180 / Pi, (a.fin - a.debut) * 180 / Pi);
        p.drawPath(chemin);
    }
}

void PeindreVue(QPainter& p, const Trace& t, const QRect& cellule, double echelle, int facteur)
{
    const Placement place = Centrer(cellule, t.largeur, t.hauteur, echelle);
    p.setBrush(Qt::NoBrush);
    QPen cache(Qt::black, TraitCache * facteur, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths count in pen widths, so they grow with facteur: 3 pixels on and 2 off at factor
    // 1, 6 and 4 at factor 2.
    cache.setDashPattern({3, 2});
    p.setPen(cache);
    PeindreSegments(p, t.caches, place);
    PeindreArcs(p, t.arcsCaches, place);
    // The square cap runs half a pen width past each end, which closes the corners between
    // segments drawn one by one.
    p.setPen(QPen(Qt::black, TraitVu * facteur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    PeindreSegments(p, t.vus, place);
    PeindreArcs(p, t.arcsVus, place);
}

struct Etendue {
    // The limits start reversed so that the first point sets all four. With no point the width and
    // height are negative, and EchelleModeles ignores them because its maxima start at 0.
    double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
    void ajouter(const Point2& q)
    {
        xmin = std::min(xmin, q.first); xmax = std::max(xmax, q.first);
        ymin = std::min(ymin, q.second); ymax = std::max(ymax, q.second);
    }
    double largeur() const { return xmax - xmin; }
    double hauteur() const { return ymax - ymin; }
};

Etendue EtendueDe(const Perspective& perspective)
{
    Etendue e;
    for (const auto& t : perspective.triangles)
        for (const auto& q : t) e.ajouter(q);
    return e;
}

void PeindrePerspective(QPainter& p, const Perspective& perspective, const QRect& cellule, double echelle, int facteur)
{
    // Perspective coordinates are not moved to (0, 0) beforehand as traces are, so place subtracts
    // the minimum first. The extent comes from the triangles alone.
    const Etendue e = EtendueDe(perspective);
    const Placement centre = Centrer(cellule, e.largeur(), e.hauteur(), echelle);
    auto place = [&](const Point2& q) { return centre(q.first - e.xmin, q.second - e.ymin); };
    // Every face is white: the triangles fill the part's outline, in any order.
    p.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    for (const auto& t : perspective.triangles)
        p.drawPolygon(QPolygonF({place(t[0]), place(t[1]), place(t[2])}));
    p.setBrush(Qt::NoBrush);
    auto peindre = [&](const std::vector<std::vector<Point2>>& aretes) {
        for (const auto& arete : aretes) {
            // One polyline per edge lets the dashes run on through the sampled points of a curve;
            // separate lines would restart the pattern at each point.
            QPolygonF ligne;
            for (const auto& q : arete) ligne << place(q);
            p.drawPolyline(ligne);
        }
    };
    // Hidden edges first: where one lies under a visible edge, the visible one covers it.
    QPen cache(Qt::black, facteur, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    cache.setDashPattern({2, 2});
    p.setPen(cache);
    peindre(perspective.aretesCachees);
    p.setPen(QPen(Qt::black, facteur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    peindre(perspective.aretes);
}

// Every pointer is dereferenced, here and in PeindreVue, so a level with a missing decoy, which
// CellulesDuNiveau marks by a null cell, must not be painted.
double EchelleVues(const CellulesVues& cellules, int facteur)
{
    double l = 0, h = 0;
    for (const Trace* t : cellules) {
        l = std::max(l, t->largeur);
        h = std::max(h, t->hauteur);
    }
    return EchelleCommune(l, h, LargeurCaseVues, HauteurCaseVues, facteur);
}

double EchelleModeles(const CellulesModeles& pieces, int facteur)
{
    double l = 0, h = 0;
    for (const Perspective* p : pieces) {
        const Etendue e = EtendueDe(*p);
        l = std::max(l, e.largeur());
        h = std::max(h, e.hauteur());
    }
    return EchelleCommune(l, h, LargeurCaseModeles, HauteurCaseModeles, facteur);
}

// Two colours exactly: index 0 black, index 1 white, whatever was painted.
QImage EnDeuxCouleurs(const QImage& image)
{
    QImage mono(image.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs a 32-bit image, which Toile provides.
        const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            mono.setPixel(x, y, qGray(ligne[x]) >= 128 ? 1 : 0);
    }
    return mono;
}

// The Windows bitmap of a two-colour image, written here rather than by Qt so that
// every byte, row padding included, is fixed: two runs give the same file.
QByteArray Bmp1Bit(const QImage& mono)
{
    const int l = mono.width(), h = mono.height();
    const int octetsLigne = (l + 31) / 32 * 4;   // rows padded to 32 bits
    const int octetsPixels = (l + 7) / 8;
    const quint32 debutPixels = 14 + 40 + 2 * 4;
    QByteArray octets;
    QDataStream flux(&octets, QIODevice::WriteOnly);
    flux.setByteOrder(QDataStream::LittleEndian);
    flux.writeRawData("BM", 2);
    flux << quint32(debutPixels + octetsLigne * h) << quint16(0) << quint16(0) << debutPixels;
    flux << quint32(40) << qint32(l) << qint32(h) << quint16(1) << quint16(1) << quint32(0)
         << quint32(octetsLigne * h) << qint32(3780) << qint32(3780) << quint32(2) << quint32(2);
    for (int i = 0; i < 2; ++i) {
        const QRgb c = mono.color(i);
        flux << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    }
    // Keeps just the bits of the last byte that are pixels, the leftmost pixel being the highest
    // bit: for 490 pixels, 490 % 8 = 2 gives a shift of 6 and the mask 0xC0. The width must be at
    // least 1 for that byte to exist.
    const quint8 masqueDernier = quint8(0xFF << ((8 - l % 8) % 8));
    // A positive height in the header means that the bottom row comes first.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray ligne(octetsLigne, '\0');
        std::copy_n(mono.constScanLine(y), octetsPixels, ligne.data());
        ligne[octetsPixels - 1] = char(quint8(ligne[octetsPixels - 1]) & masqueDernier);
        flux.writeRawData(ligne.constData(), octetsLigne);
    }
    return octets;
}

QImage Toile(int largeur, int hauteur, Qt::GlobalColor fond)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(fond);
    return image;
}

} // namespace

QImage PeindreFeuilleVues(const CellulesVues& cellules, int facteur)
{
    const int l = LargeurCaseVues * facteur, h = HauteurCaseVues * facteur;
    QImage image = Toile(Colonnes * l, Rangees * h, Qt::white);
    const double echelle = EchelleVues(cellules, facteur);
    QPainter p(&image);
    for (int k = 0; k < 15; ++k)
        PeindreVue(p, *cellules[k], Cellule(k, l, h), echelle, facteur);
    p.end();
    return EnDeuxCouleurs(image);
}

QImage PeindreFeuilleModeles(const CellulesModeles& pieces, int facteur)
{
    const int l = LargeurCaseModeles * facteur, h = HauteurCaseModeles * facteur;
    QImage image = Toile(Colonnes * l, Rangees * h, Qt::black);
    const double echelle = EchelleModeles(pieces, facteur);
    QPainter p(&image);
    for (int k = 0; k < 15; ++k)
        PeindrePerspective(p, *pieces[k], Cellule(k, l, h), echelle, facteur);
    p.end();
    return EnDeuxCouleurs(image);
}

// The gray background shows through as rules two pixels wide. One scale serves the fifteen
// perspectives and each of the three view columns has its own, so sizes compare down a column but
// not across.
QImage PeindrePlancheContact(const std::array<const PieceCalculee*, 15>& pieces)
{
    constexpr int f = 2, Trait = 2;
    const int lm = LargeurCaseModeles * f, hm = HauteurCaseModeles * f;
    const int lv = LargeurCaseVues * f;
    QImage image = Toile(lm + 3 * (lv + Trait), 15 * (hm + Trait), Qt::gray);

    CellulesModeles perspectives;
    std::array<CellulesVues, 3> vues;
    for (int k = 0; k < 15; ++k) {
        perspectives[k] = &pieces[k]->perspective;
        for (int d = 0; d < 3; ++d) vues[d][k] = &pieces[k]->vues[d];
    }
    const double echelleModeles = EchelleModeles(perspectives, f);
    QPainter p(&image);
    for (int k = 0; k < 15; ++k) {
        const int y = k * (hm + Trait);
        p.fillRect(0, y, lm, hm, Qt::black);
        PeindrePerspective(p, *perspectives[k], QRect(0, y, lm, hm), echelleModeles, f);
        for (int d = 0; d < 3; ++d) {
            const QRect cadre(lm + Trait + d * (lv + Trait), y, lv, hm);
            p.fillRect(cadre, Qt::white);
            PeindreVue(p, *vues[d][k], cadre, EchelleVues(vues[d], f), f);
        }
    }
    p.end();
    return image;
}

void EcrireBmp(const QImage& image, const QString& chemin)
{
    QFile fichier(chemin);
    const QByteArray octets = Bmp1Bit(image.convertToFormat(QImage::Format_Mono));
    // A failed open stops the test before write is tried, and a short write counts as a failure
    // too.
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) || fichier.write(octets) != octets.size())
        throw std::runtime_error(chemin.toStdString() + ": écriture impossible (" + fichier.errorString().toStdString() + ")");
}

} // namespace Dessins
