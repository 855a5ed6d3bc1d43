// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The test programs' working folder and their file helpers: QtCore only, so that a
// test of the score file needs no window library.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

namespace Outils {

// A temporary working folder, the process's current folder for the life of the
// object, as the drill's working folder is for the drill. Made in init() and dropped
// in cleanup(), it gives each test case a folder of its own, so that the files of one
// case never reach the next; made in initTestCase(), one folder for the whole program.
class DossierDeTravail {
public:
    DossierDeTravail() : ancien_(QDir::currentPath())
    {
        entre_ = dossier_.isValid() && QDir::setCurrent(dossier_.path());
        if (!entre_)
            qWarning("cannot enter a temporary working folder: %s", qPrintable(dossier_.errorString()));
    }
    ~DossierDeTravail() { QDir::setCurrent(ancien_); }
    DossierDeTravail(const DossierDeTravail&) = delete;
    DossierDeTravail& operator=(const DossierDeTravail&) = delete;

    bool EstValide() const { return entre_; } // made, and the current folder
    QString Chemin() const { return dossier_.path(); }

private:
    QTemporaryDir dossier_;
    QString ancien_;
    bool entre_ = false;
};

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

} // namespace Outils
