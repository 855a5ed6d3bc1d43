// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "CopieUnique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Guillemets(const QString& texte) { return QStringLiteral("« %1 »").arg(texte); }

QString TexteErreur(int erreur) { return QString::fromLocal8Bit(std::strerror(erreur)); }

// Opens the lock file without following a link and without waiting on a pipe; read and
// write, made if missing, or read only when it exists but cannot be written (an flock
// needs no more).
int Ouvrir(const QByteArray& chemin)
{
    constexpr auto Drapeaux = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(chemin.constData(), O_RDWR | O_CREAT | Drapeaux, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        const int erreur = errno;
        fd = ::open(chemin.constData(), O_RDONLY | Drapeaux);
        if (fd < 0)
            errno = erreur;
    }
    return fd;
}

} // namespace

CopieUnique::~CopieUnique()
{
    if (descripteur_ >= 0)
        ::close(descripteur_); // the lock goes with its last descriptor
}

QString CopieUnique::CheminVerrou()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(QStringLiteral("orthon.lock"));
    // The temporary folder is shared by every account: the name holds this one's number.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("orthon-%1.lock").arg(::geteuid()));
}

CopieUnique::Issue CopieUnique::Echouer(const QString& pourquoi)
{
    raison_ = QStringLiteral("Le verrou %1 ne peut pas servir : %2")
                  .arg(Guillemets(QDir::toNativeSeparators(chemin_)), pourquoi);
    if (descripteur_ >= 0)
        ::close(descripteur_);
    descripteur_ = -1;
    return Issue::Echec;
}

CopieUnique::Issue CopieUnique::Prendre()
{
    chemin_ = CheminVerrou();
    const QFileInfo info(chemin_);
    descripteur_ = Ouvrir(QFile::encodeName(chemin_));
    // A runtime folder not made yet by the session: made private, as the session would.
    if (descripteur_ < 0 && errno == ENOENT && !info.dir().exists()
        && ::mkdir(QFile::encodeName(info.absolutePath()).constData(), 0700) == 0)
        descripteur_ = Ouvrir(QFile::encodeName(chemin_));
    if (descripteur_ < 0) {
        const int erreur = errno;
        const QString dossier = Guillemets(QDir::toNativeSeparators(info.absolutePath()));
        if (info.isSymLink())
            return Echouer(QStringLiteral("c'est un lien, qui n'est pas suivi. Supprimez-le, puis relancez Orthon."));
        if (info.isDir())
            return Echouer(QStringLiteral("un dossier porte son nom. Supprimez-le, puis relancez Orthon."));
        if (erreur == ENOENT || erreur == ENOTDIR)
            return Echouer(QStringLiteral("le dossier %1 n'existe pas.").arg(dossier));
        if (!info.exists() && (erreur == EACCES || erreur == EROFS || erreur == EPERM))
            return Echouer(QStringLiteral("le dossier %1 n'accepte pas l'écriture.").arg(dossier));
        return Echouer(TexteErreur(erreur) + QLatin1Char('.'));
    }
    struct stat etat {};
    if (::fstat(descripteur_, &etat) != 0)
        return Echouer(TexteErreur(errno) + QLatin1Char('.'));
    if (!S_ISREG(etat.st_mode))
        return Echouer(QStringLiteral("ce n'est pas un fichier ordinaire. Supprimez-le, puis relancez Orthon."));
    // In a shared folder, another account's file could be held by that account for ever.
    if (etat.st_uid != ::geteuid())
        return Echouer(QStringLiteral("il appartient à un autre compte."));

    int resultat = 0;
    do
        resultat = ::flock(descripteur_, LOCK_EX | LOCK_NB);
    while (resultat != 0 && errno == EINTR);
    if (resultat == 0)
        return Issue::Prise;
    if (errno == EWOULDBLOCK) {
        ::close(descripteur_);
        descripteur_ = -1;
        return Issue::AutreCopie;
    }
    return Echouer(QStringLiteral("le système de fichiers refuse les verrous (%1).").arg(TexteErreur(errno)));
}
