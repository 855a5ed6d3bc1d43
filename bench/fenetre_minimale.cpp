// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The yardsticks of the start-up and memory figures: Qt's hello world (a label with a
// line of text, so that it loads the fonts every program with text loads), and with
// --menu a minimal QMainWindow with a menu bar, the kind of window the drill shows.
// With --memoire it prints its peak resident memory in KiB once the window is shown.
#include "Memoire.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bool menu = false, memoire = false;
    for (int i = 1; i < argc; ++i) {
        menu = menu || std::strcmp(argv[i], "--menu") == 0;
        memoire = memoire || std::strcmp(argv[i], "--memoire") == 0;
    }
    std::unique_ptr<QWidget> fenetre;
    if (menu) {
        auto principale = std::make_unique<QMainWindow>();
        principale->setWindowTitle(QStringLiteral("Fenetre avec menu"));
        QMenu* fichier = principale->menuBar()->addMenu(QStringLiteral("&Fichier"));
        fichier->addAction(QStringLiteral("&Quitter"), &app, &QCoreApplication::quit);
        principale->setCentralWidget(new QLabel(QStringLiteral("Bonjour")));
        fenetre = std::move(principale);
    } else {
        fenetre = std::make_unique<QLabel>(QStringLiteral("Bonjour"));
        fenetre->setWindowTitle(QStringLiteral("Fenetre minimale"));
    }
    fenetre->resize(630, 430);
    fenetre->show();
    if (memoire) {
        QTimer::singleShot(200, [] {
            std::printf("%ld\n", MemoirePic());
            QCoreApplication::quit();
        });
    }
    return QApplication::exec();
}
