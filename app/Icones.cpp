// Writes the program's icon at the sizes a desktop looks for, as PNG files named
// SIZExSIZE.png in the folder given, for the launcher entry.
#include "Images.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orthon_icones FOLDER\n");
        return 1;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    if (!dossier.mkpath(QStringLiteral(".")))
        return 1;
    for (int taille : {16, 22, 32, 48, 64, 128, 256}) {
        if (!IconeOrthon(taille).save(dossier.filePath(QStringLiteral("%1x%1.png").arg(taille)), "PNG")) {
            std::fprintf(stderr, "cannot write the %d pixel icon\n", taille);
            return 1;
        }
    }
    return 0;
}
