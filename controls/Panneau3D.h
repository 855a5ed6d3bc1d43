// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The 3-D panel: a light-grey bevelled rectangle that may show a caption centred in
// it, in its own font, and may hold other controls, which move and hide with it.
#pragma once

#include <QFrame>
#include <QString>

class QPainter;

// Each style is shared by one group of panels, so that a group always looks alike.
enum class Style3D {
    Legende,      // caption panels: a thin raised edge
    Cadre,        // a frame around other controls: a wider raised edge
    CadreCreux,   // a frame around a number: the raised edge with a sunken well inside
    Titre,        // a title band: a raised edge, a groove, a raised inner edge
    CadreBoutons, // a frame around a row of buttons: a sunken edge with a raised rim
};

class Panneau3D : public QFrame {
    Q_OBJECT
public:
    explicit Panneau3D(QWidget* parent = nullptr, Style3D style = Style3D::Legende, const QString& legende = QString());

    QString Legende() const { return legende_; }
    void DefinirLegende(const QString& legende);
    Style3D Style() const { return style_; }
    void DefinirStyle(Style3D style);

    static QColor GrisClair() { return QColor(192, 192, 192); }

    // What the edge leaves inside: where a number or a caption has room.
    QRect Interieur() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect DessinerBiseaux(QPainter& p) const;

    Style3D style_;
    QString legende_;
};

// Light grey with black text, the background of every window of the drill but the
// intro.
void PeindreFondGris(QWidget* fenetre);

// One bevel ring, drawn `largeur` pixels wide inside `cadre`: a raised ring is light
// on its top and left sides and dark on the others, a sunken one the reverse.
// Returns the rectangle left inside the ring. Shared with the 3-D button's face.
QRect DessinerBiseau(QPainter& p, const QRect& cadre, int largeur, bool enRelief);
