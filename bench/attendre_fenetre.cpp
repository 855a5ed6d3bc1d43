// Start-up time of a windowed program: from the moment it is started to the moment
// its window named NAME is mapped on the X display, and to the moment its first
// frame is drawn in it (the first damage the X server reports on the window).
// Prints both, in milliseconds: "MAPPED DRAWN".
// usage: attendre_fenetre NAME PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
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

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: attendre_fenetre NAME PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    int evenementDamage = 0, erreurDamage = 0;
    if (!d || !XDamageQueryExtension(d, &evenementDamage, &erreurDamage)) {
        std::fprintf(stderr, "no X display with the DAMAGE extension\n");
        return 2;
    }
    const Window racine = DefaultRootWindow(d);
    XSelectInput(d, racine, SubstructureNotifyMask);
    XSync(d, False);

    const auto debut = std::chrono::steady_clock::now();
    const pid_t enfant = fork();
    if (enfant == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double carte = -1;
    Window fenetre = 0;
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && fenetre == 0 && Nom(d, e.xmap.window) == argv[1]) {
            carte = Depuis(debut);
            fenetre = e.xmap.window;
            XDamageCreate(d, fenetre, XDamageReportNonEmpty);
            XFlush(d);
        } else if (e.type == evenementDamage + XDamageNotify && fenetre != 0
                   && reinterpret_cast<XDamageNotifyEvent*>(&e)->drawable == fenetre) {
            std::printf("%.2f %.2f\n", carte, Depuis(debut));
            break;
        }
    }
    kill(enfant, SIGKILL);
    waitpid(enfant, nullptr, 0);
    XCloseDisplay(d);
    return 0;
}
