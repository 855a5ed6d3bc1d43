// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Small helpers shared by the test programs of the windows: the sheets of a working
// folder, the answering of modal boxes, double clicks as platforms send them; with the
// working folder and the file helpers.
#pragma once

#include "Constantes.h"
#include "DossierDeTravail.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace Outils {

// A sheet of 3 x 5 cells, each cell a different pattern (its number in bars), so
// that a cell shown can be told from another; at `ratio` 2, the same drawing at twice
// the resolution.
inline QImage Planche(int largeurCellule, int hauteurCellule, int ratio = 1)
{
    QImage image(5 * largeurCellule * ratio, 3 * hauteurCellule * ratio, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(ratio, ratio);
    for (int k = 0; k < 15; ++k) {
        const QRect cellule((k % 5) * largeurCellule, (k / 5) * hauteurCellule, largeurCellule, hauteurCellule);
        for (int b = 0; b <= k; ++b)
            p.fillRect(cellule.left() + 4 + 5 * b, cellule.top() + 4, 3, hauteurCellule / 2, Qt::black);
    }
    p.end();
    return image.convertToFormat(QImage::Format_Mono);
}

// A test sheet of views, or of parts, of the drill's size at `ratio`.
inline QImage PlancheVues(int ratio = 1) { return Planche(Orthon::LargeurCaseVues, Orthon::HauteurCaseVues, ratio); }
inline QImage PlancheModeles(int ratio = 1)
{
    return Planche(Orthon::LargeurCaseModeles, Orthon::HauteurCaseModeles, ratio);
}

inline void EcrirePlanchesDans(const QString& dossier, int ratio)
{
    const QImage modeles = PlancheModeles(ratio), vues = PlancheVues(ratio);
    for (int s = 1; s <= Orthon::NombreSeries; ++s)
        QVERIFY(modeles.save(QDir(dossier).filePath(QStringLiteral("modeles%1.bmp").arg(s)), "BMP"));
    for (int a : {1, 2, 3})
        for (int b = 1; b <= 6; ++b)
            QVERIFY(vues.save(QDir(dossier).filePath(QStringLiteral("vues%1%2.bmp").arg(a).arg(b)), "BMP"));
}

// Writes the 18 sheets of the drill (small test drawings) into `dossier`; with
// `ratio` 2, the sheets drawn at twice the resolution, into its folder "2x".
inline void EcrirePlanches(const QString& dossier, int ratio = 1)
{
    if (ratio != 1) {
        QVERIFY(QDir(dossier).mkpath(QStringLiteral("2x")));
        EcrirePlanchesDans(QDir(dossier).filePath(QStringLiteral("2x")), ratio);
        return;
    }
    EcrirePlanchesDans(dossier, 1);
}

// Types `texte` key by key, characters beyond ASCII as the keyboard's text.
inline void Taper(QWidget* w, const QString& texte)
{
    for (char32_t c : texte.toUcs4()) {
        if (c < 0x80)
            QTest::keyClick(w, static_cast<char>(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

// A working folder of its own for the test case, current, with the 18 test sheets in
// it; none when the folder could not be made.
inline std::unique_ptr<DossierDeTravail> DossierAvecPlanches()
{
    auto dossier = std::make_unique<DossierDeTravail>();
    if (!dossier->EstValide())
        return nullptr;
    EcrirePlanches(dossier->Chemin()); // a sheet that cannot be written fails the case
    return dossier;
}

// Runs `action` while answering every modal window that opens (message boxes,
// the intro) with its first button; `avant` may look at each before it is answered.
inline void RepondreAuxModales(const std::function<void()>& action, const std::function<void(QWidget*)>& avant = {})
{
    QTimer minuterie;
    minuterie.setInterval(5);
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || !modale->isVisible())
            return;
        if (avant)
            avant(modale);
        if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            boite->button(QMessageBox::Ok) ? boite->button(QMessageBox::Ok)->click() : boite->accept();
            return;
        }
        const auto boutons = modale->findChildren<QPushButton*>();
        if (!boutons.isEmpty())
            boutons.first()->click();
        else if (auto* d = qobject_cast<QDialog*>(modale))
            d->accept();
    });
    minuterie.start();
    action();
    minuterie.stop();
}

// One mouse event of the left button on `w`, straight to the widget.
inline void EnvoyerSouris(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons tenus)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, tenus, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A double click on `w`, delivered in one of the orders platforms use.
inline void DoubleCliquer(QWidget* w, const QString& suite, QPoint pos = QPoint())
{
    if (pos.isNull())
        pos = w->rect().center();
    if (suite == "QTest") {
        QTest::mouseClick(w, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
        return;
    }
    EnvoyerSouris(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    EnvoyerSouris(w, QEvent::MouseButtonRelease, pos, Qt::NoButton);
    if (suite != "double sans second appui")
        EnvoyerSouris(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    EnvoyerSouris(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
    if (suite == "bouge pendant le double clic")
        EnvoyerSouris(w, QEvent::MouseMove, pos + QPoint(1, 0), Qt::LeftButton);
    EnvoyerSouris(w, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

} // namespace Outils
