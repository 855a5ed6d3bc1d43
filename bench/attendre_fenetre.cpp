// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Start-up time of a windowed program: from the moment it is started to the moment
// its window named NAME is mapped on the X display, and to the moment its first
// frame is drawn in it. Every top-level window is watched for damage from its
// creation (CreateNotify on the root), so a window mapped but not yet drawn is not
// taken for drawn: the server reports no damage for a window whose background is
// left to its program until the program draws in it. A watch set on a window already
// mapped (a program that maps at once) starts with the whole window as damage; that
// first report is told apart under a server grab and set aside.
// Prints both, in milliseconds: "MAPPED DRAWN"; with a window mapped and never drawn
// within the delay, "MAPPED -" and status 1.
// usage: attendre_fenetre [--delai MS] NAME PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string Nom(Display* d, Window w)
{
    char* nom = nullptr;
    std::string resultat;
    if (XFetchName(d, w, &nom) && nom) {
        resultat = nom;
        XFree(nom);
    }
    return resultat;
}

double Depuis(std::chrono::steady_clock::time_point debut)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

// A window may be gone by the time it is asked about: such errors are not fatal.
int IgnorerErreur(Display*, XErrorEvent*) { return 0; }

// Waits for the next event up to `restant` ms; false when none came.
bool Attendre(Display* d, double restant)
{
    if (XPending(d))
        return true;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    return restant > 0 && poll(&p, 1, int(restant) + 1) > 0;
}

} // namespace

int main(int argc, char* argv[])
{
    double delai = 10000;
    int a = 1;
    if (argc > 2 && std::strcmp(argv[1], "--delai") == 0) {
        delai = std::atof(argv[2]);
        a = 3;
    }
    if (argc - a < 2) {
        std::fprintf(stderr, "usage: attendre_fenetre [--delai MS] NAME PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string cible = argv[a];
    Display* d = XOpenDisplay(nullptr);
    int evenementDamage = 0, erreurDamage = 0;
    if (!d || !XDamageQueryExtension(d, &evenementDamage, &erreurDamage)) {
        std::fprintf(stderr, "no X display with the DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnorerErreur);
    const Window racine = DefaultRootWindow(d);
    XSelectInput(d, racine, SubstructureNotifyMask);
    XSync(d, False);

    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        execvp(argv[a + 1], argv + a + 1);
        _exit(127);
    }
    double carte = -1, dessin = -1;
    Window fenetre = 0;
    std::set<Window> dejaVisibles; // watched once mapped: their first report is not a frame
    while (dessin < 0 && Attendre(d, delai - Depuis(debut))) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == CreateNotify && e.xcreatewindow.parent == racine) {
            // Watched at once, before the program can draw in it; whether it is
            // already mapped is asked with the server held, so nothing comes between.
            const Window w = e.xcreatewindow.window;
            XGrabServer(d);
            XWindowAttributes attributs{};
            const bool visible = XGetWindowAttributes(d, w, &attributs) && attributs.map_state != IsUnmapped;
            XDamageCreate(d, w, XDamageReportNonEmpty);
            XUngrabServer(d);
            XFlush(d);
            if (visible)
                dejaVisibles.insert(w);
        } else if (e.type == MapNotify && fenetre == 0 && Nom(d, e.xmap.window) == cible) {
            carte = Depuis(debut);
            fenetre = e.xmap.window;
        } else if (e.type == evenementDamage + XDamageNotify) {
            const auto* dommage = reinterpret_cast<XDamageNotifyEvent*>(&e);
            if (dejaVisibles.erase(dommage->drawable)) {
                XDamageSubtract(d, dommage->damage, None, None);
                XFlush(d);
            } else if (fenetre != 0 && dommage->drawable == fenetre) {
                dessin = Depuis(debut);
            }
        }
    }
    kill(enfant, SIGKILL);
    waitpid(enfant, nullptr, 0);
    XCloseDisplay(d);
    if (dessin < 0) {
        std::printf("%.2f -\n", carte);
        return 1;
    }
    std::printf("%.2f %.2f\n", carte, dessin);
    return 0;
}
