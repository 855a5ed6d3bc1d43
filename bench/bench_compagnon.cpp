// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The companion after "FAUX" on the renderer at hand (Mesa's software one under
// LIBGL_ALWAYS_SOFTWARE=1): the real drill on the build's sheets, views and models; a
// wrong cell clicked, then the time until the companion's part has drawn its first
// frame on screen. The first opening makes the window and its OpenGL context; then
// each question's, the window already made and hidden since the question before. Prints: first opening ms, then the
// median and the slowest of the others. usage: bench_compagnon [IMAGES [QUESTIONS]]
#include "Application.h"
#include "Bouton3D.h"
#include "FenetreChoisirVue.h"
#include "FenetrePiece3D.h"
#include "StyleOrthon.h"
#include "VuePiece3D.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifndef ORTHON_IMAGES_DIR
#define ORTHON_IMAGES_DIR "."
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new StyleOrthon);
    const QString images = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ORTHON_IMAGES_DIR);
    const int questions = argc > 2 ? std::max(2, std::atoi(argv[2])) : 20;
    if (!QDir::setCurrent(images))
        return 1;
    // The intro and the level notices are answered as a pupil would.
    QTimer repondre;
    QObject::connect(&repondre, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            if (auto* b = qobject_cast<QMessageBox*>(m))
                b->accept();
            else if (auto* d = qobject_cast<QDialog*>(m))
                d->findChildren<QPushButton*>().value(0) ? d->findChildren<QPushButton*>().first()->click()
                                                         : d->accept();
        }
    });
    repondre.start(1);
    Application drill;
    if (drill.Demarrer() != 0)
        return 1;
    if (!FenetrePiece3D::OpenGLDisponible()) {
        std::fprintf(stderr, "no OpenGL on this display\n");
        return 1;
    }
    std::vector<double> temps;
    for (int q = 0; q < questions; ++q) {
        const int juste = drill.Etat().CaseAttendue;
        const int faux = juste == 1 ? 2 : 1;
        QEventLoop attente;
        QTimer::singleShot(10000, &attente, &QEventLoop::quit);
        QMetaObject::Connection image;
        QElapsedTimer chrono;
        chrono.start();
        if (drill.Piece3D())
            image = QObject::connect(drill.Piece3D()->Vue, &QOpenGLWidget::frameSwapped, &attente, &QEventLoop::quit);
        drill.MoteurQuiz().CliquerCase((faux - 1) / 5, (faux - 1) % 5);
        if (!image) // made by the click: its first frame
            image = QObject::connect(drill.Piece3D()->Vue, &QOpenGLWidget::frameSwapped, &attente, &QEventLoop::quit);
        attente.exec();
        temps.push_back(double(chrono.nsecsElapsed()) / 1e6);
        QObject::disconnect(image);
        // The right cell, then the next question: the companion goes, and comes back
        // at the next wrong answer.
        drill.MoteurQuiz().CliquerCase((juste - 1) / 5, (juste - 1) % 5);
        drill.FenetrePrincipale().Continuer->click();
        QCoreApplication::processEvents();
    }
    const double premiere = temps.front();
    std::vector<double> suite(temps.begin() + 1, temps.end());
    std::sort(suite.begin(), suite.end());
    std::printf("companion: first %.1f ms; then median %.1f ms, slowest %.1f ms over %zu questions\n", premiere,
                suite[suite.size() / 2], suite.back(), suite.size());
    return 0;
}
