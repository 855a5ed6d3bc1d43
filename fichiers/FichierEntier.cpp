// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FichierEntier.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace Fichiers {

QString TexteErreur(int numero)
{
    switch (numero) {
    case ENOSPC:
        return QStringLiteral("le disque est plein");
    case EDQUOT:
        return QStringLiteral("le quota du disque est atteint");
    case EFBIG:
        return QStringLiteral("le fichier dépasse la taille permise sur ce disque");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès est refusé");
    case EROFS:
        return QStringLiteral("le disque n'accepte que la lecture");
    case ENOENT:
        return QStringLiteral("le dossier n'existe pas");
    case ENOTDIR:
        return QStringLiteral("une partie du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case EIO:
        return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
    case ELOOP:
        return QStringLiteral("trop de liens à suivre");
    case ENAMETOOLONG:
        return QStringLiteral("le nom est trop long");
    case EXDEV:
        return QStringLiteral("le fichier ne peut pas être déplacé vers un autre disque");
    case EPIPE:
    case EBADF:
        return QStringLiteral("la sortie a été fermée");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("trop de fichiers ouverts");
    case ENOMEM:
        return QStringLiteral("la mémoire manque");
    case ENOTEMPTY:
        return QStringLiteral("le dossier n'est pas vide");
    case EBUSY:
        return QStringLiteral("le fichier est occupé");
    default:
        return QStringLiteral("erreur système %1 (%2)").arg(numero).arg(QString::fromLocal8Bit(std::strerror(numero)));
    }
}

namespace {

QString Nature(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("c'est un dossier");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("c'est un périphérique");
    if (S_ISFIFO(mode))
        return QStringLiteral("c'est un tube nommé");
    if (S_ISSOCK(mode))
        return QStringLiteral("c'est une prise de communication (socket)");
    return QStringLiteral("ce n'est pas un fichier ordinaire");
}

bool EstSortieStandard(const QString& chemin) { return chemin == QLatin1String("-"); }

} // namespace

QString RefusRemplacement(const QString& chemin)
{
    if (EstSortieStandard(chemin))
        return {};
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat lien {
    }, cible{};
    if (::lstat(nom.constData(), &lien) != 0)
        return errno == ENOENT ? QString() : TexteErreur(errno);
    if (S_ISREG(lien.st_mode))
        return {};
    if (!S_ISLNK(lien.st_mode))
        return Nature(lien.st_mode);
    if (::stat(nom.constData(), &cible) != 0 || S_ISREG(cible.st_mode))
        return {}; // a broken link or a link to a regular file: the link is replaced
    return QStringLiteral("c'est un lien vers autre chose qu'un fichier ordinaire (%1)").arg(Nature(cible.st_mode));
}

// Writes to a descriptor, every byte or the first error kept.
class FichierEntier::Appareil : public QIODevice {
public:
    explicit Appareil(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    int erreur = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* donnees, qint64 taille) override
    {
        if (erreur != 0)
            return -1;
        qint64 ecrits = 0;
        while (ecrits < taille) {
            const ssize_t n = ::write(fd_, donnees + ecrits, size_t(taille - ecrits));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                erreur = n < 0 ? errno : EIO;
                return -1;
            }
            ecrits += n;
        }
        return ecrits;
    }

private:
    int fd_;
};

FichierEntier::FichierEntier(const QString& chemin) : chemin_(chemin) {}

FichierEntier::~FichierEntier()
{
    if (!valide_)
        abandonner();
}

bool FichierEntier::echouer(const QString& raison)
{
    if (erreur_.isEmpty()) {
        raison_ = raison;
        erreur_ = (sortieStandard_ ? QStringLiteral("sortie standard") : chemin_) + QStringLiteral(" : ") + raison;
    }
    abandonner();
    return false;
}

void FichierEntier::abandonner()
{
    appareil_.reset();
    tampon_.clear();
    if (fd_ >= 0 && !sortieStandard_)
        ::close(fd_);
    fd_ = -1;
    if (!provisoire_.isEmpty())
        ::unlink(QFile::encodeName(provisoire_).constData());
    provisoire_.clear();
}

bool FichierEntier::ouvrir()
{
    sortieStandard_ = EstSortieStandard(chemin_);
    if (sortieStandard_) {
#ifdef _WIN32
        // No signal for a closed pipe there (the write fails); the bytes go out as they
        // are, without a CR added before each LF.
        _setmode(STDOUT_FILENO, _O_BINARY);
#else
        // A closed reader of a pipe is an error to tell, not a signal that ends the program.
        std::signal(SIGPIPE, SIG_IGN);
#endif
        fd_ = STDOUT_FILENO;
        appareil_ = std::make_unique<Appareil>(fd_);
        return true;
    }
    if (chemin_.isEmpty())
        return echouer(QStringLiteral("le nom du fichier est vide"));
    if (const QString refus = RefusRemplacement(chemin_); !refus.isEmpty())
        return echouer(refus);
    const QByteArray nom = QFile::encodeName(chemin_);
    const QFileInfo cible(chemin_);
    classe_ = LireDossierDeClasse(cible.absolutePath());
    struct stat actuel {};
    if (::stat(nom.constData(), &actuel) == 0 && S_ISREG(actuel.st_mode)) {
        mode_ = actuel.st_mode & 07777;
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        mode_ = 0666 & ~masque;
    }
    QByteArray modele = QFile::encodeName(cible.absolutePath() + QStringLiteral("/.") + cible.fileName()
                                          + QStringLiteral(".XXXXXX"));
    fd_ = ::mkostemp(modele.data(), O_CLOEXEC);
    if (fd_ < 0)
        return echouer(TexteErreur(errno));
    provisoire_ = QFile::decodeName(modele);
    appareil_ = std::make_unique<Appareil>(fd_);
    return true;
}

QIODevice* FichierEntier::appareil()
{
    vider();
    return appareil_.get();
}

bool FichierEntier::ecrire(const QByteArray& octets)
{
    if (!appareil_)
        return false;
    tampon_ += octets;
    return tampon_.size() < (1 << 16) || vider();
}

bool FichierEntier::vider()
{
    if (!appareil_ || tampon_.isEmpty())
        return appareil_ != nullptr;
    const QByteArray octets = std::exchange(tampon_, {});
    if (appareil_->write(octets) != octets.size())
        return echouer(TexteErreur(appareil_->erreur ? appareil_->erreur : EIO));
    return true;
}

bool FichierEntier::renoncer(const QString& raison)
{
    return echouer(appareil_ && appareil_->erreur != 0 ? TexteErreur(appareil_->erreur) : raison);
}

bool FichierEntier::valider()
{
    if (!appareil_)
        return echouer(erreur_.isEmpty() ? QStringLiteral("le fichier n'est pas ouvert") : erreur_);
    if (!vider())
        return false;
    if (appareil_->erreur != 0)
        return echouer(TexteErreur(appareil_->erreur));
    if (sortieStandard_) {
        // A pipe or a terminal cannot be synced; a file given as the output can.
        if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
            return echouer(TexteErreur(errno));
        appareil_.reset();
        valide_ = true;
        return true;
    }
    if (::fchmod(fd_, mode_t(mode_)) != 0)
        return echouer(TexteErreur(errno));
    DonnerALaClasse(fd_, classe_);
    if (::fsync(fd_) != 0)
        return echouer(TexteErreur(errno));
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return echouer(TexteErreur(errno));
    // Checked again at the last moment: what was put at the name meanwhile is not replaced.
    if (const QString refus = RefusRemplacement(chemin_); !refus.isEmpty())
        return echouer(refus);
#ifdef _WIN32
    // Windows's rename refuses a name in use: MoveFileEx replaces it in one step.
    if (PosixWin32::Rename(QFile::encodeName(provisoire_).constData(), QFile::encodeName(chemin_).constData()) != 0)
#else
    if (::rename(QFile::encodeName(provisoire_).constData(), QFile::encodeName(chemin_).constData()) != 0)
#endif
        return echouer(TexteErreur(errno));
    provisoire_.clear();
    appareil_.reset();
    valide_ = true;
    // The new name itself reaches the disk with its folder.
    const int dossier = ::open(QFile::encodeName(QFileInfo(chemin_).absolutePath()).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier >= 0) {
        ::fsync(dossier);
        ::close(dossier);
    }
    return true;
}

bool EcrireEntier(const QString& chemin, const QByteArray& octets, QString& erreur)
{
    FichierEntier fichier(chemin);
    if (fichier.ouvrir() && fichier.ecrire(octets) && fichier.valider())
        return true;
    erreur = fichier.erreur();
    return false;
}

bool EcrireEntier(const QString& chemin, const std::function<bool(QIODevice*)>& ecrire, QString& erreur)
{
    FichierEntier fichier(chemin);
    if (fichier.ouvrir()
        && (ecrire(fichier.appareil()) || fichier.renoncer(QStringLiteral("le contenu n'a pas pu être produit")))
        && fichier.valider())
        return true;
    erreur = fichier.erreur();
    return false;
}

} // namespace Fichiers
