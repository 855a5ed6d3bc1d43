// Small helpers shared by the test programs: a working folder with sheets, the
// answering of modal boxes, clicks on the sheet.
#pragma once

#include "Application.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace Outils {

// A sheet of 3 x 5 cells, each cell a different pattern (its number in bars), so
// that a cell shown can be told from another.
inline QImage Planche(int largeurCellule, int hauteurCellule)
{
    QImage image(5 * largeurCellule, 3 * hauteurCellule, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int k = 0; k < 15; ++k) {
        const QRect cellule((k % 5) * largeurCellule, (k / 5) * hauteurCellule, largeurCellule, hauteurCellule);
        for (int b = 0; b <= k; ++b)
            p.fillRect(cellule.left() + 4 + 5 * b, cellule.top() + 4, 3, hauteurCellule / 2, Qt::black);
    }
    p.end();
    return image.convertToFormat(QImage::Format_Mono);
}

inline void EcrirePlanchesDans(const QString& dossier, int ratio)
{
    const QImage modeles = Planche(113 * ratio, 121 * ratio), vues = Planche(98 * ratio, 105 * ratio);
    for (int s = 1; s <= 6; ++s)
        QVERIFY(modeles.save(QDir(dossier).filePath(QStringLiteral("modeles%1.bmp").arg(s)), "BMP"));
    for (int a : {1, 2, 3})
        for (int b = 1; b <= 6; ++b)
            QVERIFY(vues.save(QDir(dossier).filePath(QStringLiteral("vues%1%2.bmp").arg(a).arg(b)), "BMP"));
}

// Writes the 18 sheets of the drill (small test drawings) into `dossier`; with
// `ratio` 2, the sheets drawn at twice the resolution, into its folder "2x".
inline void EcrirePlanches(const QString& dossier, int ratio = 1)
{
    if (ratio != 1) {
        QVERIFY(QDir(dossier).mkpath(QStringLiteral("2x")));
        EcrirePlanchesDans(QDir(dossier).filePath(QStringLiteral("2x")), ratio);
        return;
    }
    EcrirePlanchesDans(dossier, 1);
}

// Runs `action` while answering every modal window that opens (message boxes,
// the intro) with its first button; `avant` may look at each before it is answered.
inline void RepondreAuxModales(const std::function<void()>& action,
                               const std::function<void(QWidget*)>& avant = {})
{
    QTimer minuterie;
    minuterie.setInterval(5);
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || !modale->isVisible())
            return;
        if (avant)
            avant(modale);
        if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            boite->button(QMessageBox::Ok) ? boite->button(QMessageBox::Ok)->click() : boite->accept();
            return;
        }
        const auto boutons = modale->findChildren<QPushButton*>();
        if (!boutons.isEmpty())
            boutons.first()->click();
        else if (auto* d = qobject_cast<QDialog*>(modale))
            d->accept();
    });
    minuterie.start();
    action();
    minuterie.stop();
}

// The bytes of a file (empty when it cannot be read), and a file written whole.
inline QByteArray Contenu(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Ecrire(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(octets), octets.size());
}

// A temporary working folder, the process's current folder for the life of the
// object, as the drill's working folder is for the drill.
class DossierDeTravail {
public:
    DossierDeTravail() : ancien_(QDir::currentPath()) { QDir::setCurrent(dossier_.path()); }
    ~DossierDeTravail() { QDir::setCurrent(ancien_); }
    DossierDeTravail(const DossierDeTravail&) = delete;
    DossierDeTravail& operator=(const DossierDeTravail&) = delete;
    bool isValid() const { return dossier_.isValid(); }
    QString path() const { return dossier_.path(); }

private:
    QTemporaryDir dossier_;
    QString ancien_;
};

// A folder of its own for the running test case, named after the test function and
// its data row inside `racine`, made the current folder with the 18 sheets in it.
inline QString EntrerDossierDuCas(const QTemporaryDir& racine)
{
    const QString sous = racine.filePath(QString::fromLatin1(QTest::currentTestFunction()) + "_"
                                         + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    if (!QDir().mkpath(sous) || !QDir::setCurrent(sous))
        qWarning("cannot enter %s", qPrintable(sous));
    EcrirePlanches(sous);
    return sous;
}

// The real drill started in the current folder, its intro answered: the first
// question is on screen.
inline std::unique_ptr<Application> Demarrer()
{
    auto app = std::make_unique<Application>();
    int code = -1;
    RepondreAuxModales([&] { code = app->Demarrer(); });
    if (code != 0)
        qWarning("the drill did not start: status %d", code);
    return code == 0 ? std::move(app) : nullptr;
}

} // namespace Outils
