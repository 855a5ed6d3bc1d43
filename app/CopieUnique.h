// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Only one copy of the drill runs at a time: an flock on a file in the user's runtime
// folder. The kernel lets the lock go when its holder dies, however it dies, so a
// copy that was killed never blocks the next start and nothing has to be judged stale.
#pragma once

#include <QString>

class CopieUnique {
public:
    enum class Issue {
        Prise,      // this process now holds the lock
        AutreCopie, // a live copy holds it: end at once, silently
        Echec,      // the lock cannot be used: tell why (Raison) and end with a failure
    };

    CopieUnique() = default;
    ~CopieUnique();
    CopieUnique(const CopieUnique&) = delete;
    CopieUnique& operator=(const CopieUnique&) = delete;

    Issue Prendre();
    // $XDG_RUNTIME_DIR/orthon.lock, or a file of this account in the temporary folder.
    static QString CheminVerrou();
    // Why the lock could not be used, a French sentence naming the lock file.
    QString Raison() const { return raison_; }

private:
    Issue Echouer(const QString& pourquoi);

    int descripteur_ = -1;
    QString chemin_;
    QString raison_;
};
