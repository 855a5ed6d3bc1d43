// Orthon: a drill in reading orthographic views.
#include "Application.h"
#include "CopieUnique.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orthon"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setQuitOnLastWindowClosed(false);

    // A second copy ends at once, silently.
    CopieUnique copie;
    if (!copie.Prendre())
        return 0;

    Application drill;
    if (const int code = drill.Demarrer(); code != 0)
        return code;
    return QApplication::exec();
}
