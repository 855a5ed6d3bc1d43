/*
 * Draws a fixed grid of pictures with one current cell and turns mouse presses into cell signals.
 * Setters store sizes, pictures or the current cell and only ask for a repaint; paintEvent later
 * draws everything from that stored state. RectCellule is the one source of geometry, shared by
 * painting, hit testing and the size hint, so they cannot disagree. DefinirImage writes to the
 * current cell, so a caller moves there first. A click needs press and release in the same cell.
 */
#include "GrilleImages.h"

#include "Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor CouleurTraits(192, 192, 192);
}

GrilleImages::GrilleImages(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Form1::PlacerCase asks for these same sizes, so its calls change nothing and cost no full
    // repaint.
    hauteurs_.fill(Px(1582));
    largeurs_.fill(Px(1475));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background first, so paintEvent has to cover every pixel of the
    // region it is given.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void GrilleImages::DefinirLigneCourante(int ligne)
{
    DefinirCelluleCourante(ligne, colonne_);
}

void GrilleImages::DefinirColonneCourante(int colonne)
{
    DefinirCelluleCourante(ligne_, colonne);
}

void GrilleImages::DefinirCelluleCourante(int ligne, int colonne)
{
    // A pair outside the grid is dropped whole; DefinirImage indexes with the current cell
    // unchecked and relies on this.
    if (ligne < 0 || ligne >= Lignes || colonne < 0 || colonne >= Colonnes)
        return;
    if (ligne == ligne_ && colonne == colonne_)
        return;
    // The cell being left is queued too, or its dotted frame would stay on screen.
    RedessinerCellule(ligne_, colonne_);
    ligne_ = ligne;
    colonne_ = colonne;
    RedessinerCellule(ligne_, colonne_);
}

void GrilleImages::DefinirHauteurLigne(int ligne, int twips)
{
    if (ligne < 0 || ligne >= Lignes || twips < 0 || hauteurs_[ligne] == Px(twips))
        return;
    hauteurs_[ligne] = Px(twips);
    // Every row below moves with the new height, so one cell's repaint would not be enough.
    viewport()->update();
}

void GrilleImages::DefinirLargeurColonne(int colonne, int twips)
{
    if (colonne < 0 || colonne >= Colonnes || twips < 0 || largeurs_[colonne] == Px(twips))
        return;
    largeurs_[colonne] = Px(twips);
    viewport()->update();
}

void GrilleImages::DefinirImage(const QPixmap& image)
{
    images_[ligne_ * Colonnes + colonne_] = image;
    RedessinerCellule(ligne_, colonne_);
}

QPixmap GrilleImages::Image(int ligne, int colonne) const
{
    // A null pixmap comes back both for a position outside the grid and for a cell without a
    // picture.
    if (ligne < 0 || ligne >= Lignes || colonne < 0 || colonne >= Colonnes)
        return QPixmap();
    return images_[ligne * Colonnes + colonne];
}

void GrilleImages::Vider()
{
    // Sizes and the current cell are kept.
    images_.fill(QPixmap());
    viewport()->update();
}

QRect GrilleImages::RectCellule(int ligne, int colonne) const
{
    if (ligne < 0 || ligne >= Lignes || colonne < 0 || colonne >= Colonnes)
        return QRect();
    // No line precedes the first column: column 2 starts at the widths of columns 0 and 1 plus
    // twice Trait.
    int x = 0;
    for (int c = 0; c < colonne; ++c)
        x += largeurs_[c] + Trait;
    int y = 0;
    for (int l = 0; l < ligne; ++l)
        y += hauteurs_[l] + Trait;
    return QRect(x, y, largeurs_[colonne], hauteurs_[ligne]);
}

QSize GrilleImages::sizeHint() const
{
    const QRect dernier = RectCellule(Lignes - 1, Colonnes - 1);
    const int cadre = 2 * frameWidth();
    // QRect::right() is the last pixel inside: a column 100 wide at 0 gives 99, hence the + 1.
    return QSize(dernier.right() + 1 + Trait + cadre, dernier.bottom() + 1 + Trait + cadre);
}

bool GrilleImages::CelluleEn(const QPoint& pos, int* ligne, int* colonne) const
{
    for (int l = 0; l < Lignes; ++l)
        for (int c = 0; c < Colonnes; ++c)
            if (RectCellule(l, c).contains(pos)) {
                *ligne = l;
                *colonne = c;
                return true;
            }
    // On a line or beyond the last cell, the outputs stay unset; callers must test the result
    // first.
    return false;
}

void GrilleImages::RedessinerCellule(int ligne, int colonne)
{
    viewport()->update(RectCellule(ligne, colonne));
}

void GrilleImages::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    p.setClipRegion(event->region());
    // The lines between cells are the background showing through; beyond the last
    // row and column the grid is as white as its cells.
    p.fillRect(viewport()->rect(), Qt::white);
    const QRect dernier = RectCellule(Lignes - 1, Colonnes - 1);
    p.fillRect(QRect(0, 0, dernier.right() + 1 + Trait, dernier.bottom() + 1 + Trait),
               CouleurTraits);
    for (int l = 0; l < Lignes; ++l)
        for (int c = 0; c < Colonnes; ++c) {
            const QRect cellule = RectCellule(l, c);
            if (!event->region().intersects(cellule))
                continue;
            p.fillRect(cellule, Qt::white);
            const QPixmap& image = images_[l * Colonnes + c];
            if (!image.isNull()) {
                p.save();
                // Cuts a picture larger than its cell, while keeping the clip to the event's
                // region.
                p.setClipRect(cellule, Qt::IntersectClip);
                p.drawPixmap(cellule.topLeft(), image);
                p.restore();
            }
        }

    // The current cell: a dotted frame along its edge, over the drawing's margin.
    const QRect courante = RectCellule(ligne_, colonne_).adjusted(0, 0, -1, -1);
    p.setPen(QPen(hasFocus() ? QColor(Qt::black) : QColor(128, 128, 128), 1, Qt::DotLine));
    // drawRect with a one-pixel pen reaches one pixel past the width and height; the shrunken
    // rectangle keeps the frame inside the cell, where RedessinerCellule can erase it.
    p.drawRect(courante);
}

void GrilleImages::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    lignePressee_ = colonnePressee_ = -1;
    int ligne, colonne;
    if (CelluleEn(event->position().toPoint(), &ligne, &colonne)) {
        DefinirCelluleCourante(ligne, colonne);
        lignePressee_ = ligne;
        colonnePressee_ = colonne;
    }
}

void GrilleImages::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const int lignePressee = lignePressee_;
    const int colonnePressee = colonnePressee_;
    // Cleared before the signal, so a slot that runs its own event loop starts with no pressed
    // cell.
    lignePressee_ = colonnePressee_ = -1;
    int ligne, colonne;
    // A press in (0, 1) released in (0, 2) emits nothing.
    if (lignePressee >= 0 && CelluleEn(event->position().toPoint(), &ligne, &colonne)
        && ligne == lignePressee && colonne == colonnePressee)
        emit Clic(ligne, colonne);
}

void GrilleImages::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // The release that ends a double click is no click.
    lignePressee_ = colonnePressee_ = -1;
    int ligne, colonne;
    if (CelluleEn(event->position().toPoint(), &ligne, &colonne)) {
        DefinirCelluleCourante(ligne, colonne);
        // The first press and release have already emitted Clic, so a listener gets Clic, then
        // DoubleClic.
        emit DoubleClic(ligne, colonne);
    }
}

void GrilleImages::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The frame is black with focus and grey without, so each focus change repaints it.
    RedessinerCellule(ligne_, colonne_);
}

void GrilleImages::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    RedessinerCellule(ligne_, colonne_);
}
