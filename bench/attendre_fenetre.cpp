// Start-up time of a windowed program: from the moment it is started to the moment
// its window named NAME is mapped on the X display. Prints milliseconds.
// usage: attendre_fenetre NAME PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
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

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: attendre_fenetre NAME PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no X display\n");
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
    int code = 1;
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != MapNotify)
            continue;
        if (Nom(d, e.xmap.window) == argv[1]) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
            std::printf("%.2f\n", ms);
            code = 0;
            break;
        }
    }
    kill(enfant, SIGKILL);
    waitpid(enfant, nullptr, 0);
    XCloseDisplay(d);
    return code;
}
