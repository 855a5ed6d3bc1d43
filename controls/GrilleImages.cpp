// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "GrilleImages.h"

#include "Twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Shows a fixed grid of pictures with one current cell, and turns mouse and keyboard input into
// click and double-click signals carrying a row and a column. Painting, hit testing, the size hint
// and the screen reader's rectangles all take their geometry from RectCellule, so they agree.
// Pictures and accessible cells share one flat numbering, row * Colonnes + column. Moves of the
// current cell go through DefinirCelluleCourante, which checks the bounds and repaints the two
// cells concerned. A press remembers its cell, and the release clicks only if it falls on that
// same cell.
const QColor CouleurTraits(192, 192, 192);

// One cell of the grid as a screen reader sees it.
class CaseAccessible : public QAccessibleInterface {
public:
    CaseAccessible(GrilleImages* grille, int indice) : grille_(grille), indice_(indice) {}
    bool isValid() const override { return grille_ != nullptr; }
    // A cell is painted, not a widget, so it has no QObject. Its lifetime therefore cannot follow
    // an object's and is managed by GrilleAccessible.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grille_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grille_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? grille_->NomCellule(indice_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // Division gives the row and the remainder the column: if Colonnes were 5, index 7 would
        // be row 1, column 2.
        const QRect r = grille_->RectCellule(indice_ / GrilleImages::Colonnes, indice_ % GrilleImages::Colonnes);
        // RectCellule works in viewport coordinates, inside the frame, so the viewport and not the
        // grid does the mapping to the screen.
        return QRect(grille_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State etat;
        etat.focusable = true;
        etat.selectable = true;
        // The current cell stays selected when the grid loses the keyboard focus; only its focused
        // state is withdrawn, just below.
        etat.focused = etat.selected = grille_->LigneCourante() * GrilleImages::Colonnes + grille_->ColonneCourante()
                                       == indice_;
        etat.focused = etat.focused && grille_->hasFocus();
        return etat;
    }

private:
    GrilleImages* grille_;
    int indice_;
};

// The grid as a table of 15 named cells.
class GrilleAccessible : public QAccessibleWidget {
public:
    explicit GrilleAccessible(GrilleImages* grille) : QAccessibleWidget(grille, QAccessible::Table)
    {
        for (int i = 0; i < GrilleImages::Lignes * GrilleImages::Colonnes; ++i) {
            auto* c = new CaseAccessible(grille, i);
            // Registering hands the interface to Qt's accessibility cache, which owns it from then
            // on; only its id is kept here.
            QAccessible::registerAccessibleInterface(c);
            cases_.push_back(QAccessible::uniqueId(c));
        }
    }
    ~GrilleAccessible() override
    {
        // With no QObject behind them, the cells would stay in the cache, holding a pointer to the
        // grid, if they were not deleted here.
        for (QAccessible::Id id : cases_)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return int(cases_.size()); }
    QAccessibleInterface* child(int i) const override
    {
        return i >= 0 && i < childCount() ? QAccessible::accessibleInterface(cases_[i]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i) == enfant)
                return i;
        return -1;
    }

private:
    std::vector<QAccessible::Id> cases_;
};

QAccessibleInterface* FabriqueAccessible(const QString& classe, QObject* objet)
{
    // Qt asks a factory about class names of many kinds; a null answer lets it try another factory
    // or class.
    if (classe == QLatin1String("GrilleImages"))
        if (auto* grille = qobject_cast<GrilleImages*>(objet))
            return new GrilleAccessible(grille);
    return nullptr;
}

} // namespace

GrilleImages::GrilleImages(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Sizes are stored in pixels, converted once from twips.
    hauteurs_.fill(Px(1582));
    largeurs_.fill(Px(1475));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent must cover the whole viewport itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Feuille des vues"));
    // A function's static is initialised once, so the factory is installed a single time however
    // many grids are built.
    static const bool fabrique = (QAccessible::installFactory(FabriqueAccessible), true);
    Q_UNUSED(fabrique);
}

void GrilleImages::DefinirLigneCourante(int ligne) { DefinirCelluleCourante(ligne, colonne_); }

void GrilleImages::DefinirColonneCourante(int colonne) { DefinirCelluleCourante(ligne_, colonne); }

void GrilleImages::DefinirCelluleCourante(int ligne, int colonne)
{
    // A move outside the grid is ignored, which is what stops the arrow keys at the edges: Left in
    // column 0 asks for column -1 and nothing changes.
    if (ligne < 0 || ligne >= Lignes || colonne < 0 || colonne >= Colonnes)
        return;
    if (ligne == ligne_ && colonne == colonne_)
        return;
    // The old cell must be marked for repainting before the members change, or its dotted frame
    // would stay on screen.
    RedessinerCellule(ligne_, colonne_);
    ligne_ = ligne;
    colonne_ = colonne;
    RedessinerCellule(ligne_, colonne_);
}

void GrilleImages::DefinirHauteurLigne(int ligne, int twips)
{
    // The comparison is made in pixels, so a change in twips too small to alter the pixel size
    // causes no repaint.
    if (ligne < 0 || ligne >= Lignes || twips < 0 || hauteurs_[ligne] == Px(twips))
        return;
    hauteurs_[ligne] = Px(twips);
    // The rows below move too, so the whole viewport is repainted, not one cell.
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
    // The picture goes to the current cell, so the caller chooses the cell first. A null pixmap
    // leaves it blank.
    images_[ligne_ * Colonnes + colonne_] = image;
    RedessinerCellule(ligne_, colonne_);
}

QPixmap GrilleImages::Image(int ligne, int colonne) const
{
    if (ligne < 0 || ligne >= Lignes || colonne < 0 || colonne >= Colonnes)
        return QPixmap();
    return images_[ligne * Colonnes + colonne];
}

void GrilleImages::Vider()
{
    // The current cell and the row and column sizes are kept.
    images_.fill(QPixmap());
    viewport()->update();
}

QRect GrilleImages::RectCellule(int ligne, int colonne) const
{
    if (ligne < 0 || ligne >= Lignes || colonne < 0 || colonne >= Colonnes)
        return QRect();
    // One line follows each cell and none precedes the first. With columns 98 pixels wide and a
    // Trait of 1, column 2 would start at 2 * (98 + 1) = 198.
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
    // QRect::right() is the last pixel inside, left + width - 1, hence the + 1; Trait then adds
    // the closing line.
    return QSize(dernier.right() + 1 + Trait + cadre, dernier.bottom() + 1 + Trait + cadre);
}

bool GrilleImages::CelluleEn(const QPoint& pos, int* ligne, int* colonne) const
{
    // A point on a line between cells, or beyond the last one, belongs to no cell: the result is
    // false and the outputs are left unset.
    for (int l = 0; l < Lignes; ++l)
        for (int c = 0; c < Colonnes; ++c)
            if (RectCellule(l, c).contains(pos)) {
                *ligne = l;
                *colonne = c;
                return true;
            }
    return false;
}

void GrilleImages::RedessinerCellule(int ligne, int colonne) { viewport()->update(RectCellule(ligne, colonne)); }

void GrilleImages::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    p.setClipRegion(event->region());
    // The lines between cells are the background showing through; beyond the last
    // row and column the grid is as white as its cells.
    p.fillRect(viewport()->rect(), Qt::white);
    const QRect dernier = RectCellule(Lignes - 1, Colonnes - 1);
    p.fillRect(QRect(0, 0, dernier.right() + 1 + Trait, dernier.bottom() + 1 + Trait), CouleurTraits);
    for (int l = 0; l < Lignes; ++l)
        for (int c = 0; c < Colonnes; ++c) {
            const QRect cellule = RectCellule(l, c);
            if (!event->region().intersects(cellule))
                continue;
            p.fillRect(cellule, Qt::white);
            const QPixmap& image = images_[l * Colonnes + c];
            if (!image.isNull()) {
                p.save();
                // The picture is drawn at its own size from the top left corner, so a larger one
                // is cut at the cell's edge. IntersectClip keeps the event's region in force, and
                // restore() lifts the cell's clip before the next one.
                p.setClipRect(cellule, Qt::IntersectClip);
                p.drawPixmap(cellule.topLeft(), image);
                p.restore();
            }
        }

    // The current cell: a dotted frame along its edge, over the drawing's margin.
    const QRect courante = RectCellule(ligne_, colonne_).adjusted(0, 0, -1, -1);
    p.setPen(QPen(hasFocus() ? QColor(Qt::black) : QColor(128, 128, 128), 1, Qt::DotLine));
    p.drawRect(courante);
}

void GrilleImages::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // A press that misses the cells leaves -1, so the release that follows clicks nothing.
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
    // The pressed cell is copied and cleared before the signal, so a handler finds no press
    // pending.
    const int lignePressee = lignePressee_;
    const int colonnePressee = colonnePressee_;
    lignePressee_ = colonnePressee_ = -1;
    int ligne, colonne;
    // The order of the tests matters: ligne and colonne hold values only once CelluleEn has
    // returned true.
    if (lignePressee >= 0 && CelluleEn(event->position().toPoint(), &ligne, &colonne) && ligne == lignePressee
        && colonne == colonnePressee)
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
        // Delivered on the second press, without waiting for the release.
        emit DoubleClic(ligne, colonne);
    }
}

void GrilleImages::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The focus changes only the colour of the dotted frame, so repainting the current cell is
    // enough.
    RedessinerCellule(ligne_, colonne_);
}

void GrilleImages::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    RedessinerCellule(ligne_, colonne_);
}

void GrilleImages::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        DefinirCelluleCourante(ligne_, colonne_ - 1);
        break;
    case Qt::Key_Right:
        DefinirCelluleCourante(ligne_, colonne_ + 1);
        break;
    case Qt::Key_Up:
        DefinirCelluleCourante(ligne_ - 1, colonne_);
        break;
    case Qt::Key_Down:
        DefinirCelluleCourante(ligne_ + 1, colonne_);
        break;
    case Qt::Key_Space:
        // A held Space clicks once; its repeats are still accepted below.
        if (!event->isAutoRepeat())
            emit Clic(ligne_, colonne_);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As a double click of the mouse: a click, then the double click, so the cell
        // is marked before the drill may move on.
        if (!event->isAutoRepeat()) {
            emit Clic(ligne_, colonne_);
            emit DoubleClic(ligne_, colonne_);
        }
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Arrow keys are accepted even at an edge, so they do not pass on to the parent widget.
    event->accept();
}
