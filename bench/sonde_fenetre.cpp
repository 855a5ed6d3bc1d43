// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
/* The probe that checks attendre_fenetre: a bare X window named "Sonde", its
 * background left to the program, mapped and then either never drawn ("jamais") or
 * drawn MS milliseconds after its mapping. It then waits to be ended.
 * usage: sonde_fenetre jamais|MS */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        fprintf(stderr, "usage: sonde_fenetre jamais|MS\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d)
        return 2;
    XSetWindowAttributes attributs;
    attributs.background_pixmap = None;
    attributs.event_mask = StructureNotifyMask;
    const Window w = XCreateWindow(d, DefaultRootWindow(d), 10, 10, 200, 100, 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWBackPixmap | CWEventMask, &attributs);
    XStoreName(d, w, "Sonde");
    XMapWindow(d, w);
    XEvent e;
    do
        XNextEvent(d, &e);
    while (e.type != MapNotify);
    if (strcmp(argv[1], "jamais") != 0) {
        const long ms = atol(argv[1]);
        const struct timespec attente = {ms / 1000, (ms % 1000) * 1000000L};
        nanosleep(&attente, NULL);
        const GC gc = XCreateGC(d, w, 0, NULL);
        XSetForeground(d, gc, BlackPixel(d, DefaultScreen(d)));
        XFillRectangle(d, w, gc, 0, 0, 200, 100);
        XFlush(d);
    }
    for (;;)
        pause();
}
