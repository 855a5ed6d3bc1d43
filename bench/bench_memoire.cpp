// Memory of the drill over a long session: the real application runs 1,000
// questions (level notices answered, the recording dialog opened at each end of
// level 18), and prints the resident memory at question 100 and 1,000 and the peak,
// in KiB: "100 RSS", "1000 RSS", "peak".
#include "Application.h"
#include "Memoire.h"
#include "ORTHON2C.h"
#include "Bouton3D.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString images = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ORTHON_IMAGES_DIR);
    if (!QDir::setCurrent(images))
        return 1;
    // Modal windows (the intro, the level notices) are answered as a pupil would.
    QTimer repondre;
    QObject::connect(&repondre, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            if (auto* b = qobject_cast<QMessageBox*>(m))
                b->accept();
            else if (auto* d = qobject_cast<QDialog*>(m))
                d->findChildren<QPushButton*>().value(0) ? d->findChildren<QPushButton*>().first()->click() : d->accept();
        }
    });
    repondre.start(1);
    Application drill;
    if (drill.Demarrer() != 0)
        return 1;
    long a100 = 0;
    for (int q = 1; q < 1000; ++q) {
        drill.form1().Continuer->click();
        QCoreApplication::processEvents();
        if (q + 1 == 100)
            a100 = MemoireActuelle();
    }
    std::printf("%ld %ld %ld\n", a100, MemoireActuelle(), MemoirePic());
    return 0;
}
