// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// A working folder that refuses writing, also when the tests run as the super-user
// (who writes through read-only permissions): while the guard lives, the process
// takes an unprivileged identity and keeps the right to come back.
#pragma once

#include <QDir>
#include <QFile>

#include <sys/types.h>
#include <unistd.h>

class DossierLectureSeule {
public:
    explicit DossierLectureSeule(const QString& dossier = QDir::currentPath()) : dossier_(dossier)
    {
        QFile::setPermissions(dossier_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        if (geteuid() == 0)
            change_ = setresuid(65534, 65534, 0) == 0; // "nobody", saved identity kept
    }
    ~DossierLectureSeule()
    {
        if (change_)
            (void)setresuid(0, 0, 0);
        QFile::setPermissions(dossier_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    DossierLectureSeule(const DossierLectureSeule&) = delete;
    DossierLectureSeule& operator=(const DossierLectureSeule&) = delete;

    // False when the folder could still be written (super-user that could not drop).
    bool Efficace() const { return geteuid() != 0; }

private:
    QString dossier_;
    bool change_ = false;
};
