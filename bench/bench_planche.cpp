// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The drawing board of "Dessiner la vue" over a long drawing: lines drawn one by one
// with the mouse, each a change that "Annuler" can take back, then "Tout effacer",
// then every change undone. Prints the resident memory in MiB at 0, 1,000, 2,000,
// 4,000 and 10,000 lines (or up to the count given), after "Tout effacer", after
// the last undo, and the peak; and the time a line and an undo take, in microseconds.
// usage: bench_planche [LINES]
#include "Memoire.h"
#include "PlancheDessin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

void Souris(PlancheDessin& planche, QEvent::Type type, const QPoint& pixel)
{
    QMouseEvent e(type, QPointF(pixel), QPointF(planche.mapToGlobal(pixel)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&planche, &e);
}

double Mio(long kio) { return double(kio) / 1024; }

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int total = argc > 1 ? std::atoi(argv[1]) : 10000;
    PlancheDessin planche;
    planche.resize(planche.sizeHint());
    std::mt19937 alea(7);
    std::uniform_int_distribution<int> x(0, 32), y(0, 24); // grid points, 2.5 mm apart
    std::printf("lines drawn, resident MiB:");
    std::printf(" 0: %.1f", Mio(MemoireActuelle()));
    QElapsedTimer chrono;
    chrono.start();
    for (int n = 1; n <= total; ++n) {
        QPoint a, b;
        do {
            a = planche.EnPixels(x(alea) * 2.5, y(alea) * 2.5);
            b = planche.EnPixels(x(alea) * 2.5, y(alea) * 2.5);
        } while (a == b);
        Souris(planche, QEvent::MouseButtonPress, a);
        Souris(planche, QEvent::MouseButtonRelease, b);
        if (n == 1000 || n == 2000 || n == 4000 || n == total)
            std::printf("  %d: %.1f", n, Mio(MemoireActuelle()));
    }
    const double parTrait = double(chrono.nsecsElapsed()) / 1000 / std::max(total, 1);
    planche.ToutEffacer();
    std::printf("\nafter Tout effacer: %.1f MiB", Mio(MemoireActuelle()));
    chrono.restart();
    int annulations = 0;
    for (; annulations <= total; ++annulations)
        planche.Annuler();
    const double parAnnulation = double(chrono.nsecsElapsed()) / 1000 / annulations;
    std::printf("; every change undone (%s): %.1f MiB; peak %.1f MiB\n",
                planche.Figure().Nombre() == 0 ? "empty" : "NOT EMPTY", Mio(MemoireActuelle()), Mio(MemoirePic()));
    std::printf("a line drawn: %.2f us, an undo: %.2f us\n", parTrait, parAnnulation);
    return 0;
}
