// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Bouton3D.h"

#include "Panneau3D.h"

#include <QKeyEvent>
#include <QPainter>

Bouton3D::Bouton3D(const QString& legende, QWidget* parent) : QPushButton(legende, parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Bouton3D::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool enfonce = isDown() || isChecked();
    p.fillRect(rect(), Panneau3D::GrisClair());

    // A black outline, doubled on the button that Enter presses.
    QRect face = rect();
    const int contour = isDefault() || (autoDefault() && hasFocus()) ? 2 : 1;
    for (int i = 0; i < contour; ++i) {
        p.setPen(Qt::black);
        p.drawRect(face.adjusted(0, 0, -1, -1));
        face.adjust(1, 1, -1, -1);
    }

    // Raised, the face has two rings of light and shadow; pressed, a thin shadow
    // on top and left, and the caption moves one pixel down and right.
    if (enfonce) {
        p.fillRect(QRect(face.left(), face.top(), face.width(), 1), QColor(128, 128, 128));
        p.fillRect(QRect(face.left(), face.top(), 1, face.height()), QColor(128, 128, 128));
        face.adjust(1, 1, -1, -1);
    } else {
        face = DessinerBiseau(p, face, 2, true);
    }
    QRect zoneTexte = face;
    if (enfonce)
        zoneTexte.translate(1, 1);

    p.setFont(font());
    p.setPen(isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128));
    p.drawText(zoneTexte, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        // The dotted focus frame around the caption, as on every classic button.
        QRect cadre = p.boundingRect(zoneTexte, Qt::AlignCenter | Qt::TextShowMnemonic, text());
        cadre = cadre.adjusted(-3, -1, 2, 1).intersected(face.adjusted(1, 1, -1, -1));
        QPen pointille(Qt::black, 1, Qt::DotLine);
        p.setPen(pointille);
        p.drawRect(cadre.adjusted(0, 0, -1, -1));
    }
}

void Bouton3D::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Held down, the key presses once: a held Return must not record twice or
        // skip questions.
        if (!event->isAutoRepeat() && isEnabled())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

namespace {

// The key's watcher, owned by the widget it watches.
class RetourVersBouton : public QObject {
public:
    RetourVersBouton(QWidget* source, QAbstractButton* bouton) : QObject(source), bouton_(bouton)
    {
        source->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(objet, event);
        auto* touche = static_cast<QKeyEvent*>(event);
        if ((touche->key() != Qt::Key_Return && touche->key() != Qt::Key_Enter) || !bouton_->isVisible()
            || !bouton_->isEnabled())
            return false;
        if (!touche->isAutoRepeat())
            bouton_->click();
        return true;
    }

private:
    QAbstractButton* bouton_;
};

} // namespace

void PresserParRetour(QWidget* source, QAbstractButton* bouton) { new RetourVersBouton(source, bouton); }

bool AnnulerParEchap(QKeyEvent* event, QAbstractButton* annuler)
{
    if (event->key() != Qt::Key_Escape || !annuler->isVisible() || !annuler->isEnabled())
        return false;
    annuler->click();
    return true;
}
