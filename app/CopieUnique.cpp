#include "CopieUnique.h"

#include <QDir>
#include <QStandardPaths>

bool CopieUnique::Prendre()
{
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dossier.isEmpty())
        dossier = QDir::tempPath();
    verrou_ = std::make_unique<QLockFile>(QDir(dossier).filePath(QStringLiteral("orthon.lock")));
    // The holder is alive for as long as the drill runs: no age makes the lock stale,
    // only the death of its process (checked by QLockFile).
    verrou_->setStaleLockTime(0);
    return verrou_->tryLock(0);
}
