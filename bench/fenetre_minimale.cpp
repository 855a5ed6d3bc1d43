// The yardstick of the start-up and memory figures: the smallest Qt Widgets program
// that shows one window, Qt's hello world (a label with a line of text, so that it
// loads the fonts every program with text loads). With --memoire it prints its peak resident memory in KiB
// once the window is shown.
#include "Memoire.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel fenetre(QStringLiteral("Bonjour"));
    fenetre.setWindowTitle(QStringLiteral("Fenetre minimale"));
    fenetre.resize(630, 430);
    fenetre.show();
    if (argc > 1 && std::strcmp(argv[1], "--memoire") == 0) {
        QTimer::singleShot(200, [] {
            std::printf("%ld\n", MemoirePic());
            QCoreApplication::quit();
        });
    }
    return QApplication::exec();
}
