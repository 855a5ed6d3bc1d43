// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Peinture.h"

#include "FichierEntier.h"

#include <QDataStream>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Dessins {

namespace {

constexpr double TraitVues = TraitVuALEcran; // visible lines, pixels at the normal resolution
constexpr double TraitModeles = 2;
// The sheets are painted a quarter pixel off the grid: the edge of a line then never
// passes through the centres of a row of pixels, which would make its width a matter
// of rounding.
constexpr double DecalageGrille = 0.25;

// Where a drawing of a given size lands in its frame: scale and origin, y up.
struct Placement {
    double echelle, x0, y0;
    QPointF operator()(double x, double y) const { return {x0 + x * echelle, y0 - y * echelle}; }
    QPointF operator()(const Point& q) const { return (*this)(q.first, q.second); }
};

Placement Centrer(const QRectF& cadre, double largeur, double hauteur, double echelle)
{
    // Whole device units from the frame's corner, so that equal drawings land on equal pixels.
    const double x0 = cadre.x() + std::round((cadre.width() - largeur * echelle) / 2);
    const double y0 = cadre.y() + std::round((cadre.height() + hauteur * echelle) / 2);
    return {echelle, x0, y0};
}

QRectF Cellule(int k, int largeur, int hauteur)
{
    return QRectF((k % Colonnes) * largeur, (k / Colonnes) * hauteur, largeur, hauteur)
        .translated(DecalageGrille, DecalageGrille);
}

void Ajouter(QPainterPath& chemin, const Polyligne& ligne)
{
    if (ligne.empty())
        return;
    chemin.moveTo(ligne.front().first, ligne.front().second);
    for (size_t i = 1; i < ligne.size(); ++i)
        chemin.lineTo(ligne[i].first, ligne[i].second);
}

// On a vector device (a PDF) the lines are kept as lines, stroked by whoever prints
// them: outlines and fine sampling would only make the file large.
bool Vectoriel(QPainter& p) { return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf; }

// All the strokes of a type are one outline, filled once without antialiasing: a
// pixel is black when its centre lies inside, so that a line is as wide across at
// every slope, and where two lines overlap, at a corner, no pixel is added. Visible
// lines get square caps, thin ones flat.
void PeindreTraits(QPainter& p, const std::vector<Polyligne>& traits, double largeur, bool vu)
{
    QPainterPath chemin;
    for (const Polyligne& t : traits)
        Ajouter(chemin, t);
    if (Vectoriel(p)) {
        // On whole device units (a 600th of an inch on the workbook's page), which the
        // file writes as short whole numbers.
        for (int i = 0; i < chemin.elementCount(); ++i) {
            const QPainterPath::Element e = chemin.elementAt(i);
            chemin.setElementPositionAt(i, std::round(e.x), std::round(e.y));
        }
        p.strokePath(chemin, QPen(Qt::black, largeur, Qt::SolidLine, vu ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin));
        return;
    }
    QPainterPathStroker contour;
    contour.setWidth(largeur);
    contour.setCapStyle(vu ? Qt::SquareCap : Qt::FlatCap);
    contour.setJoinStyle(Qt::MiterJoin);
    QPainterPath surface = contour.createStroke(chemin);
    surface.setFillRule(Qt::WindingFill);
    p.fillPath(surface, Qt::black);
}

// Visible lines continuous, hidden ones dashed piece by piece between the visible
// lines that cross them, a gap of each clear of the lines that cross it, centre lines
// chain, each pattern laid along the whole line. In a perspective, a short hidden
// piece's dashes are scaled down, or the piece left out, so that each one painted
// shows a gap of its own.
void PeindreLignes(QPainter& p, const std::vector<Polyligne>& vues, const std::vector<Polyligne>& cachees,
                   const std::vector<Polyligne>& axes, double trait, bool perspective = false)
{
    const double fin = trait / 2;
    std::vector<Polyligne> tirets;
    for (const LigneCachee& l : perspective ? DecouperCacheesEnPerspective(cachees, vues, trait, axes)
                                            : DecouperCachees(cachees, vues, trait, axes))
        tirets.insert(tirets.end(), l.tirets.begin(), l.tirets.end());
    PeindreTraits(p, tirets, fin, false);
    PeindreTraits(p, MixtesDesAxes(axes, trait), fin, false);
    PeindreTraits(p, SurLesCentres(vues), trait, true);
}

// Polylines in millimetres to device units.
std::vector<Polyligne> Placer(const std::vector<Polyligne>& lignes, const Placement& place)
{
    std::vector<Polyligne> r;
    for (const Polyligne& ligne : lignes) {
        Polyligne l;
        for (const Point& q : ligne) {
            const QPointF d = place(q);
            l.push_back({d.x(), d.y()});
        }
        r.push_back(l);
    }
    return r;
}

// Two colours exactly: index 0 black, index 1 white, whatever was painted. The bits
// are set row by row, the first pixel in the high bit as Format_Mono keeps them.
QImage EnDeuxCouleurs(const QImage& image)
{
    QImage mono(image.size(), QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* bits = mono.scanLine(y);
        std::fill_n(bits, mono.bytesPerLine(), uchar(0));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(ligne[x]) >= 128)
                bits[x >> 3] |= uchar(0x80u >> (x & 7));
    }
    return mono;
}

// The Windows bitmap of a two-colour image, written here rather than by Qt so that
// every byte, row padding included, is fixed: two runs give the same file.
QByteArray Bmp1Bit(const QImage& mono)
{
    const int l = mono.width(), h = mono.height();
    const int octetsLigne = (l + 31) / 32 * 4; // rows padded to 32 bits
    const int octetsPixels = (l + 7) / 8;
    const quint32 debutPixels = 14 + 40 + 2 * 4;
    QByteArray octets;
    QDataStream flux(&octets, QIODevice::WriteOnly);
    flux.setByteOrder(QDataStream::LittleEndian);
    flux.writeRawData("BM", 2);
    flux << quint32(debutPixels + octetsLigne * h) << quint16(0) << quint16(0) << debutPixels;
    flux << quint32(40) << qint32(l) << qint32(h) << quint16(1) << quint16(1) << quint32(0) << quint32(octetsLigne * h)
         << qint32(3780) << qint32(3780) << quint32(2) << quint32(2);
    for (int i = 0; i < 2; ++i) {
        const QRgb c = mono.color(i);
        flux << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    }
    const quint8 masqueDernier = quint8(0xFF << ((8 - l % 8) % 8));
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

void PeindreTrace(QPainter& p, const Trace& t, const QRectF& cadre, double echelle, double trait)
{
    const Placement place = Centrer(cadre, t.largeur, t.hauteur, echelle);
    // Arcs sampled every half pixel; on paper every 0.3 mm of the part, which strays
    // from a 5 mm hole by less than a hundredth of a millimetre.
    const double pas = Vectoriel(p) ? 0.3 : 0.5 / echelle;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    PeindreLignes(p, Placer(Chainer(t.vus, t.arcsVus, pas), place), Placer(Chainer(t.caches, t.arcsCaches, pas), place),
                  Placer(Chainer(t.axes, {}, pas), place), trait);
    p.restore();
}

void PeindrePerspective(QPainter& p, const Perspective& v, const QRectF& cadre, double echelle, double trait,
                        bool faces)
{
    const Etendue e = EtendueDe(v);
    const Placement centre = Centrer(cadre, e.largeur(), e.hauteur(), echelle);
    const Placement place{echelle, centre.x0 - e.xmin * echelle, centre.y0 + e.ymin * echelle};
    p.save();
    // Every face is white: the triangles fill the part's outline, in any order.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::white, trait / 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    for (const auto& t : v.triangles)
        if (faces)
            p.drawPolygon(QPolygonF({place(t[0]), place(t[1]), place(t[2])}));
    // Hidden edges first: where one lies under a visible edge, the visible one covers it.
    PeindreLignes(p, Placer(v.aretes, place), Placer(Joindre(v.aretesCachees), place), Placer(v.axes, place), trait,
                  true);
    p.restore();
}

QImage PeindreFeuilleVues(const CellulesVues& cellules, double echelle, int facteur)
{
    const int l = LargeurCaseVues * facteur, h = HauteurCaseVues * facteur;
    QImage image = Toile(Colonnes * l, Rangees * h, Qt::white);
    QPainter p(&image);
    for (int k = 0; k < Orthon::CasesGrille; ++k)
        PeindreTrace(p, *cellules[k], Cellule(k, l, h), echelle * facteur, TraitVues * facteur);
    p.end();
    return EnDeuxCouleurs(image);
}

QImage PeindreFeuilleModeles(const CellulesModeles& pieces, double echelle, int facteur)
{
    const int l = LargeurCaseModeles * facteur, h = HauteurCaseModeles * facteur;
    QImage image = Toile(Colonnes * l, Rangees * h, Qt::black);
    QPainter p(&image);
    for (int k = 0; k < Orthon::CasesGrille; ++k)
        PeindrePerspective(p, *pieces[k], Cellule(k, l, h), echelle * facteur, TraitModeles * facteur);
    p.end();
    return EnDeuxCouleurs(image);
}

QImage PeindrePlancheContact(const std::array<const PieceCalculee*, Orthon::PiecesParSerie>& pieces,
                             const Enveloppe& enveloppe)
{
    constexpr int f = 2, Separation = 2;
    const int lm = LargeurCaseModeles * f, hm = HauteurCaseModeles * f;
    const int lv = LargeurCaseVues * f;
    QImage image = Toile(lm + 3 * (lv + Separation), Orthon::PiecesParSerie * (hm + Separation), Qt::gray);
    const double echelleVues = EchelleVues(enveloppe) * f, echelleModeles = EchellePerspectives(enveloppe) * f;
    QPainter p(&image);
    for (int k = 0; k < Orthon::CasesGrille; ++k) {
        const int y = k * (hm + Separation);
        p.fillRect(0, y, lm, hm, Qt::black);
        PeindrePerspective(p, pieces[k]->perspective, QRectF(0, y, lm, hm).translated(DecalageGrille, DecalageGrille),
                           echelleModeles, TraitModeles * f);
        for (int d = 0; d < 3; ++d) {
            const QRect cadre(lm + Separation + d * (lv + Separation), y, lv, hm);
            p.fillRect(cadre, Qt::white);
            PeindreTrace(p, pieces[k]->vues[d], QRectF(cadre).translated(DecalageGrille, DecalageGrille), echelleVues,
                         TraitVues * f);
        }
    }
    p.end();
    return image;
}

QImage PeindreIcone(const PieceCalculee& piece, const Enveloppe& enveloppe, int taille)
{
    QImage image(taille, taille, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const double t = taille, trait = std::max(1.0, std::round(t / 40));
    // The sheet, its edge one line wide.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(QRectF(0, 0, t, t));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(trait, trait, t - 2 * trait, t - 2 * trait));
    // The part at the top left; its views, at one smaller scale, along the bottom, the
    // front view under the empty corner that the receding edges leave.
    const double bord = 2 * trait, cote = std::round(t * 0.4);
    const QRectF cadreP(bord, bord, std::round(t * 0.7), std::round(t * 0.5));
    const double echelleP = EchellePerspectives(enveloppe) * cadreP.width() / LargeurCaseModeles;
    // Under 48 pixels the hidden edges would only blur the part.
    Perspective perspective = piece.perspective;
    if (taille < 48)
        perspective.aretesCachees.clear();
    PeindrePerspective(p, perspective, cadreP, echelleP, trait);
    const double echelleV = EchelleVues(enveloppe) * cote / LargeurCaseVues;
    Trace face = piece.vues[Face - 1];
    if (taille < 48)
        face.caches.clear(), face.arcsCaches.clear();
    PeindreTrace(p, face, QRectF(t - bord - cote, t - bord - cote, cote, cote), echelleV, trait);
    if (taille >= 48)
        PeindreTrace(p, piece.vues[Dessus - 1], QRectF(bord, t - bord - cote, cote, cote), echelleV, trait);
    p.end();
    return image;
}

QImage EnCouleursIndexees(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage indexee(rgb.size(), QImage::Format_Indexed8);
    QVector<QRgb> couleurs;
    QRgb derniere = 0;
    int indice = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* ligne = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* sortie = indexee.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = ligne[x] | 0xFF000000u;
            if (indice < 0 || c != derniere) {
                // Runs of one colour are the rule: the table is searched at a change only.
                indice = int(couleurs.indexOf(c));
                if (indice < 0) {
                    if (couleurs.size() == 256)
                        return rgb;
                    indice = int(couleurs.size());
                    couleurs.push_back(c);
                }
                derniere = c;
            }
            sortie[x] = uchar(indice);
        }
    }
    indexee.setColorTable(couleurs);
    indexee.setDotsPerMeterX(rgb.dotsPerMeterX());
    indexee.setDotsPerMeterY(rgb.dotsPerMeterY());
    return indexee;
}

void EcrireBmp(const QImage& image, const QString& chemin)
{
    QString erreur;
    if (!Fichiers::EcrireEntier(chemin, Bmp1Bit(image.convertToFormat(QImage::Format_Mono)), erreur))
        throw std::runtime_error(erreur.toStdString());
}

} // namespace Dessins
