// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FenetrePiece3D.h"

#include "Bouton3D.h"
#include "Panneau3D.h"
#include "VuePiece3D.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QSurfaceFormat>
#include <QVBoxLayout>

FenetrePiece3D::FenetrePiece3D(QWidget* parent, bool lisse) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Pièce en 3D"));
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Panneau3D::GrisClair());
    setPalette(fond);
    setAutoFillBackground(true);

    Vue = new VuePiece3D(this);
    QSurfaceFormat format = Vue->format();
    format.setDepthBufferSize(24);
    format.setSamples(lisse ? 4 : 0);
    Vue->setFormat(format);
    Vue->setAccessibleName(QStringLiteral("Pièce en 3D"));

    auto* boutons = new QHBoxLayout;
    auto bouton = [&](const QString& legende, int direction) {
        auto* b = new Bouton3D(legende, this);
        b->setMinimumSize(88, 26);
        connect(b, &QPushButton::clicked, this, [this, direction] {
            tour_.stop(); // the pupil's choice comes first
            Vue->Aller(VuePiece3D::CameraDe(direction));
        });
        boutons->addWidget(b);
        return b;
    };
    BoutonFace = bouton(QStringLiteral("&Face"), 1);
    BoutonDessus = bouton(QStringLiteral("&Dessus"), 2);
    BoutonDroite = bouton(QStringLiteral("D&roite"), 3);
    BoutonPerspective = bouton(QStringLiteral("&Perspective"), VuePiece3D::Perspective);
    Transparence = new QCheckBox(QStringLiteral("&Transparence"), this);
    connect(Transparence, &QCheckBox::toggled, Vue, &VuePiece3D::DefinirTransparence);
    boutons->addSpacing(8);
    boutons->addWidget(Transparence);
    boutons->addStretch();

    tour_.setSingleShot(true);
    tour_.setInterval(300);
    connect(&tour_, &QTimer::timeout, this, [this] { Vue->Aller(VuePiece3D::CameraDe(direction_), 900); });

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Vue, 1);
    colonne->addLayout(boutons);
    resize(560, 520);
}

void FenetrePiece3D::Ouvrir(const ModelePiece& modele, int direction, QWidget* voisine)
{
    Vue->DefinirModele(modele, direction);
    Vue->DefinirEchelle(0);
    Vue->Aller(VuePiece3D::CameraDe(VuePiece3D::Perspective), 0);
    if (!isVisible())
        Placer(voisine);
    show();
    raise();
    activateWindow();
    Vue->setFocus();
    direction_ = direction;
    tour_.start();
}

// On the right of the main window when the screen has room, else on its left, else
// over its right edge.
void FenetrePiece3D::Placer(QWidget* voisine)
{
    if (!voisine)
        return;
    const QRect v = voisine->frameGeometry();
    const QRect ecran = voisine->screen() ? voisine->screen()->availableGeometry() : QRect(0, 0, 4096, 4096);
    const int largeur = frameGeometry().width();
    int x = v.right() + 8;
    if (x + largeur > ecran.right())
        x = v.left() - 8 - largeur >= ecran.left() ? v.left() - 8 - largeur : ecran.right() - largeur;
    move(std::max(x, ecran.left()), std::max(v.top(), ecran.top()));
}

void FenetrePiece3D::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
