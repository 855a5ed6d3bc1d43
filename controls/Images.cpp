// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Images.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Contour(0, 0, 0);
const QColor JauneClair(255, 240, 110);
const QColor Jaune(255, 210, 0);
const QColor JauneSombre(205, 150, 0);
const QColor Rouge(220, 0, 0);
const QColor RougeSombre(150, 0, 0);
const QColor Bois(240, 200, 140);
const QColor Mine(60, 60, 60);
const QColor Metal(190, 190, 190);
const QColor Trace(128, 128, 128);

// A blank picture of `taille` pixels and a painter that draws on it in the
// 32 × 32 design square, with lines one design unit wide.
QPixmap Toile(int taille, qreal ratio)
{
    QPixmap toile(qRound(taille * ratio), qRound(taille * ratio));
    toile.setDevicePixelRatio(ratio);
    toile.fill(Qt::transparent);
    return toile;
}

void Preparer(QPainter& p, int taille)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(taille / 32.0, taille / 32.0);
    p.setPen(QPen(Contour, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A pencil lying along the direction `angle` (degrees, clockwise from the right)
// from its tip: sharpened wood and lead, a yellow hexagonal body, a metal band
// and a red end. `longueur` runs from the tip to the end, `demiLargeur` across.
void DessinerCrayon(QPainter& p, QPointF pointe, qreal angle, qreal longueur, qreal demiLargeur)
{
    p.save();
    p.translate(pointe);
    p.rotate(angle);
    const qreal w = demiLargeur;
    const qreal cone = 2.2 * w;
    const qreal bout = 1.6 * w;
    const qreal bague = 0.8 * w;
    const qreal corps = longueur - cone - bout - bague;
    const QPen trait = p.pen();
    p.setPen(Qt::NoPen);

    // The body's three visible faces, light to dark.
    p.setBrush(JauneClair);
    p.drawRect(QRectF(cone, -w, corps, 2 * w / 3));
    p.setBrush(Jaune);
    p.drawRect(QRectF(cone, -w / 3, corps, 2 * w / 3));
    p.setBrush(JauneSombre);
    p.drawRect(QRectF(cone, w / 3, corps, 2 * w / 3));
    p.setBrush(Metal);
    p.drawRect(QRectF(cone + corps, -w, bague, 2 * w));
    QPainterPath gomme;
    gomme.addRoundedRect(QRectF(cone + corps + bague - 1, -w, bout + 1, 2 * w), w / 2, w / 2);
    p.setBrush(Rouge);
    p.drawPath(gomme);
    p.setBrush(RougeSombre);
    p.drawRect(QRectF(cone + corps + bague, w / 3, bout - w / 2, 2 * w / 3));

    // The sharpened end: bare wood, then the lead.
    p.setBrush(Bois);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(cone, -w), QPointF(cone, w)}));
    p.setBrush(Mine);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(cone * 0.4, -w * 0.4), QPointF(cone * 0.4, w * 0.4)}));

    // Black outlines over it all.
    p.setPen(trait);
    p.setBrush(Qt::NoBrush);
    QPainterPath contour;
    contour.moveTo(0, 0);
    contour.lineTo(cone, -w);
    contour.lineTo(longueur - w / 2, -w);
    contour.quadTo(longueur, -w, longueur, 0);
    contour.quadTo(longueur, w, longueur - w / 2, w);
    contour.lineTo(cone, w);
    contour.closeSubpath();
    p.drawPath(contour);
    QPen fin = trait;
    fin.setWidthF(trait.widthF() * 0.6);
    p.setPen(fin);
    p.drawLine(QPointF(cone, -w), QPointF(cone, w));
    p.drawLine(QPointF(cone + corps, -w), QPointF(cone + corps, w));
    p.drawLine(QPointF(cone + corps + bague, -w), QPointF(cone + corps + bague, w));
    p.restore();
}

} // namespace

QPixmap IconeOrthon(int taille, qreal ratio)
{
    QPixmap icone = Toile(taille, ratio);
    QPainter p(&icone);
    Preparer(p, taille);

    // The pad: a white sheet with its binding rings along the top.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 11.5, 27, 18));
    for (qreal x = 6; x < 28; x += 4) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(x - 1, 9.5, 2, 4));
    }

    // The line the pencil has just drawn, ending at its tip.
    const QPointF pointe(14, 25);
    QPainterPath ligne;
    ligne.moveTo(5, 26.5);
    ligne.cubicTo(QPointF(8, 21), QPointF(10, 28), pointe);
    p.save();
    p.setPen(QPen(Trace, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(ligne);
    p.restore();

    DessinerCrayon(p, pointe, -60, 27, 3);
    return icone;
}

QIcon IconeFenetre()
{
    QIcon icone;
    for (int taille : TaillesIconeFenetre)
        icone.addPixmap(IconeOrthon(taille));
    return icone;
}

QPoint PointeImagePointeur() { return QPoint(1, 1); }

QPixmap ImagePointeur(qreal ratio)
{
    QPixmap image = Toile(32, ratio);
    QPainter p(&image);
    Preparer(p, 32);

    // The grey dotted stroke the pencil leaves behind its tip.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Trace);
    for (const QPointF& point : {QPointF(4.5, 1.6), QPointF(7.5, 2.0), QPointF(10.5, 2.6), QPointF(13.5, 3.4)})
        p.drawEllipse(point, 1.0, 1.0);
    p.restore();

    const QPointF pointe(PointeImagePointeur());
    DessinerCrayon(p, pointe, 45, 36, 2.3);

    // The hand, drawn along the pencil: u runs from the tip up the pencil, v across
    // it (towards the lower left). The fingers bent under the pencil, the back of
    // the hand going off to the lower right, the thumb along the near side and the
    // index finger lying on the pencil, its tip short of the wood.
    p.translate(pointe);
    p.rotate(45);
    p.translate(5, 0);
    p.setBrush(Qt::white);
    QPainterPath plies;
    plies.addEllipse(QPointF(20.5, 7.2), 3.2, 2.8);
    plies.addEllipse(QPointF(25.5, 8.2), 3.2, 3.0);
    p.drawPath(plies.simplified());
    QPainterPath dos;
    dos.moveTo(19, -3);
    dos.cubicTo(QPointF(22, -9), QPointF(30, -10), QPointF(34, -8));
    dos.lineTo(46, -8);
    dos.lineTo(46, 9);
    dos.lineTo(31, 9);
    dos.cubicTo(QPointF(26, 9), QPointF(22, 6), QPointF(19, 3));
    dos.closeSubpath();
    p.drawPath(dos);
    QPainterPath pouce;
    pouce.addRoundedRect(QRectF(12, 1.3, 12, 4.2), 2.1, 2.1);
    p.drawPath(pouce);
    QPainterPath index;
    index.addRoundedRect(QRectF(10, -3.4, 15, 4.2), 2.1, 2.1);
    p.drawPath(index);
    // The knuckle line and the cuff.
    QPen fin = p.pen();
    fin.setWidthF(0.7);
    p.setPen(fin);
    p.drawLine(QPointF(35, -8), QPointF(35, 9));
    return image;
}
