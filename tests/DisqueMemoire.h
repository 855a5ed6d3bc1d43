// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// A small memory file system that can be filled, for the tests of a full disk: mounted
// on a folder for the life of the guard. Needs the super-user.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

// Mounted on `dossier` while the guard lives; `raison` says why it could not be made.
class DisqueMemoire {
public:
    DisqueMemoire(const QString& dossier, int kio) : dossier_(dossier.toLocal8Bit())
    {
        if (geteuid() != 0) {
            raison_ = QStringLiteral("mounting a small disk needs the super-user");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kio) + "k";
        if (::mount("tmpfs", dossier_.constData(), "tmpfs", 0, options.constData()) != 0)
            raison_ = QStringLiteral("cannot mount a small disk here: ") + QString::fromLocal8Bit(std::strerror(errno));
        else
            monte_ = true;
    }
    ~DisqueMemoire()
    {
        if (monte_)
            ::umount2(dossier_.constData(), MNT_DETACH);
    }
    DisqueMemoire(const DisqueMemoire&) = delete;
    DisqueMemoire& operator=(const DisqueMemoire&) = delete;

    bool Monte() const { return monte_; }
    QString Raison() const { return raison_; }

private:
    QByteArray dossier_;
    bool monte_ = false;
    QString raison_;
};

// Writes into `chemin` until the disk refuses a byte more.
inline qint64 Remplir(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return -1;
    const QByteArray bloc(4096, 'x');
    qint64 total = 0;
    for (qint64 n; (n = f.write(bloc)) > 0;)
        total += n;
    for (qint64 n; (n = f.write("x", 1)) > 0;)
        total += n;
    return total;
}
