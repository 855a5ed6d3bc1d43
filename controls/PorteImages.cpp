// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "PorteImages.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the headers of a Windows bitmap tell before any pixel is read.
struct EnteteBmp {
    qint64 debutPixels = 0;
    qint64 largeur = 0;
    qint64 hauteur = 0;
    int bitsParPixel = 0;
    quint32 compression = 0;
    bool basEnHaut = true; // rows stored from the bottom up, as usual
};

enum Compression : quint32 { SansCompression = 0, Rle8 = 1, Rle4 = 2, Masques = 3 };

quint16 Lire16(const QByteArray& octets, int position)
{
    return qFromLittleEndian<quint16>(octets.constData() + position);
}

quint32 Lire32(const QByteArray& octets, int position)
{
    return qFromLittleEndian<quint32>(octets.constData() + position);
}

// Reads the file header and the start of the bitmap header; false if these are
// not those of a Windows bitmap.
bool LireEntete(const QByteArray& octets, EnteteBmp* entete)
{
    if (octets.size() < 26 || octets[0] != 'B' || octets[1] != 'M')
        return false;
    entete->debutPixels = Lire32(octets, 10);
    const quint32 tailleEntete = Lire32(octets, 14);
    if (tailleEntete == 12) { // the old OS/2 header: 16-bit sizes
        entete->largeur = Lire16(octets, 18);
        entete->hauteur = Lire16(octets, 20);
        entete->bitsParPixel = Lire16(octets, 24);
        return true;
    }
    if (tailleEntete < 40 || tailleEntete > 124 || octets.size() < 34)
        return false;
    entete->largeur = qint32(Lire32(octets, 18));
    const qint32 hauteur = qint32(Lire32(octets, 22));
    entete->hauteur = std::llabs(hauteur); // negative: rows top down
    entete->basEnHaut = hauteur > 0;
    entete->bitsParPixel = Lire16(octets, 28);
    entete->compression = Lire32(octets, 30);
    return true;
}

// Bytes of pixels the header promises, when they do not depend on compression.
qint64 TaillePixels(const EnteteBmp& e)
{
    if (e.compression != SansCompression && e.compression != Masques)
        return 0;
    const qint64 octetsParLigne = (e.largeur * e.bitsParPixel + 31) / 32 * 4;
    return octetsParLigne * e.hauteur;
}

QString Phrase(const QString& fichier, const QString& raison)
{
    return QStringLiteral("Le fichier « %1 » %2.").arg(fichier, raison);
}

// Checks the header against what the holder can use; returns the reason for a
// refusal, or an empty string.
QString RaisonDeRefus(const EnteteBmp& e, qint64 tailleFichier)
{
    if (e.largeur <= 0 || e.hauteur <= 0)
        return QStringLiteral("annonce une image sans largeur ou sans hauteur");
    if (e.largeur > PorteImages::CoteMaximal || e.hauteur > PorteImages::CoteMaximal
        || e.largeur * e.hauteur > PorteImages::PixelsMaximum)
        return QStringLiteral("annonce une image trop grande (%1 × %2 pixels)").arg(e.largeur).arg(e.hauteur);
    if (e.largeur < PorteImages::Colonnes || e.hauteur < PorteImages::Lignes)
        return QStringLiteral("contient une image trop petite pour être découpée en %1 × %2 cases "
                              "(%3 × %4 pixels)")
            .arg(PorteImages::Lignes)
            .arg(PorteImages::Colonnes)
            .arg(e.largeur)
            .arg(e.hauteur);
    if (e.debutPixels >= tailleFichier || e.debutPixels + TaillePixels(e) > tailleFichier)
        return QStringLiteral("est incomplet : l'image est coupée");
    return QString();
}

// Walks the run-length-encoded pixels (4 or 8 bits a pixel) as a decoder would:
// every run, jump and literal block must stay inside the image and inside the data,
// and the data must end with its end-of-picture code. A cut or damaged stream
// otherwise decodes into a sheet left partly black, with no error.
bool RleValide(const QByteArray& d, const EnteteBmp& e)
{
    const bool quatreBits = e.compression == Rle4;
    qint64 x = 0, y = 0;
    qint64 i = 0;
    const qint64 n = d.size();
    auto octet = [&](qint64 k) { return quint8(d[k]); };
    while (i + 1 < n) {
        const int compte = octet(i), code = octet(i + 1);
        i += 2;
        if (compte > 0) { // a run of one value (two alternating ones in 4 bits)
            if (y >= e.hauteur || x + compte > e.largeur)
                return false;
            x += compte;
        } else if (code == 0) { // end of line
            x = 0;
            if (++y > e.hauteur)
                return false;
        } else if (code == 1) { // end of picture
            return true;
        } else if (code == 2) { // a jump right and up
            if (i + 1 >= n)
                return false;
            x += octet(i);
            y += octet(i + 1);
            i += 2;
            if (x > e.largeur || y > e.hauteur)
                return false;
        } else { // `code` pixels given one by one, padded to a 16-bit boundary
            const qint64 octets = quatreBits ? (code + 1) / 2 : code;
            if (y >= e.hauteur || x + code > e.largeur || i + octets > n)
                return false;
            x += code;
            i += (octets + 1) / 2 * 2;
        }
    }
    return false; // the data ends before its end-of-picture code
}

// The most bytes a run-length-encoded picture of this size can take: every pixel
// given one by one in the longest literal blocks, a line end for every row.
qint64 TailleRleMaximale(const EnteteBmp& e)
{
    const qint64 octetsParLigne = e.compression == Rle4 ? (e.largeur + 1) / 2 : e.largeur;
    const qint64 blocs = (e.largeur + 254) / 255;
    return (octetsParLigne + blocs * 4 + 4) * e.hauteur + 2;
}

QSize TailleLue(QImageReader& lecteur)
{
    const QSize taille = lecteur.size();
    return QSize(taille.width(), std::abs(taille.height()));
}

// Opens `chemin` for reading only if it is a regular file: the file is opened without
// waiting (a named pipe in its place would block a plain open for ever) and judged on
// what was opened, not on its name. Returns the reason for a refusal, or an empty string.
QString OuvrirFichierOrdinaire(const QString& chemin, QFile& entree)
{
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("ne peut pas être lu (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(fd);
        return QStringLiteral("n'est pas un fichier ordinaire");
    }
    if (!entree.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("ne peut pas être lu (%1)").arg(entree.errorString());
    }
    return QString();
}

// Opens `fichier` and checks all that can be told before decoding: that it is there,
// a regular file, readable, a Windows bitmap whose header announces a usable size
// (`attendue` when valid) and whose pixels are all in the file, their compressed
// codes sound. Returns the reason for a refusal, or an empty string.
QString Examiner(const QString& fichier, QFile& entree, QImageReader& lecteur, const QSize& attendue)
{
    const QFileInfo info(fichier);
    if (!info.exists())
        return QStringLiteral("est introuvable");
    if (info.isDir())
        return QStringLiteral("est un dossier, pas une image");
    if (const QString raison = OuvrirFichierOrdinaire(fichier, entree); !raison.isEmpty())
        return raison;
    const qint64 taille = entree.size();
    if (taille == 0)
        return QStringLiteral("est vide");
    EnteteBmp entete;
    if (!LireEntete(entree.peek(64), &entete))
        return QStringLiteral("n'est pas une image BMP");
    if (attendue.isValid() && (entete.largeur != attendue.width() || entete.hauteur != attendue.height()))
        return QStringLiteral("n'a pas la taille d'une feuille du drill (%1 × %2 pixels au lieu de %3 × %4)")
            .arg(entete.largeur)
            .arg(entete.hauteur)
            .arg(attendue.width())
            .arg(attendue.height());
    const QString raison = RaisonDeRefus(entete, taille);
    if (!raison.isEmpty())
        return raison;
    if (entete.compression == Rle8 || entete.compression == Rle4) {
        const int bits = entete.compression == Rle8 ? 8 : 4;
        if (entete.bitsParPixel != bits || !entete.basEnHaut || !entree.seek(entete.debutPixels))
            return QStringLiteral("est abîmé : ses données compressées sont invalides");
        const QByteArray donnees = entree.read(TailleRleMaximale(entete));
        if (!RleValide(donnees, entete))
            return QStringLiteral("est abîmé : ses données compressées sont coupées ou invalides");
        entree.seek(0);
    }
    // The header is a bitmap's: the toolkit's own reader takes it, without every
    // image plugin installed being loaded to be asked whether it knows the content.
    lecteur.setDevice(&entree);
    lecteur.setFormat("bmp");
    lecteur.setAutoDetectImageFormat(false);
    // This reader tells a picture stored top down with a negative height; it reads it
    // whole all the same.
    const QSize taillelue = TailleLue(lecteur);
    if (!taillelue.isValid())
        return QStringLiteral("ne peut pas être lu comme image BMP (%1)").arg(lecteur.errorString());
    if (taillelue != QSize(int(entete.largeur), int(entete.hauteur)))
        return QStringLiteral("n'a pas la taille que son en-tête annonce");
    return QString();
}

} // namespace

bool PorteImages::Lire(const QString& fichier, QImage* image, QString* erreur, const QSize& taille)
{
    auto refuser = [&](const QString& raison) {
        if (erreur)
            *erreur = Phrase(fichier, raison);
        return false;
    };
    QFile entree;
    QImageReader lecteur;
    const QString raison = Examiner(fichier, entree, lecteur, taille);
    if (!raison.isEmpty())
        return refuser(raison);
    const QSize annoncee = TailleLue(lecteur);
    QImage lue = lecteur.read();
    if (lue.isNull())
        return refuser(QStringLiteral("ne peut pas être lu comme image BMP (%1)").arg(lecteur.errorString()));
    if (lue.size() != annoncee)
        return refuser(QStringLiteral("n'a pas la taille que son en-tête annonce"));
    *image = std::move(lue);
    return true;
}

PorteImages::PorteImages(int cellulesGardees) : gardees_(std::clamp(cellulesGardees, 1, int(Cellules))) {}

bool PorteImages::Charger(const QString& fichier, QString* erreur, qreal ratio)
{
    QImage image;
    if (!Lire(fichier, &image, erreur))
        return false;
    Prendre(std::move(image), ratio);
    return true;
}

void PorteImages::Prendre(QImage image, qreal ratio)
{
    // Held as decoded (one bit a pixel for the drill's sheets): only the cells
    // handed out take the screen's format.
    image_ = std::move(image);
    ratio_ = ratio;
    cellules_.fill(QPixmap());
    nombreGardees_ = 0;
}

QSize PorteImages::TailleCellule() const { return QSize(image_.width() / Colonnes, image_.height() / Lignes); }

QPixmap PorteImages::Cellule(int k) const
{
    if (k < 0 || k >= Cellules || image_.isNull())
        return QPixmap();
    QPixmap& cellule = cellules_[k];
    if (cellule.isNull()) {
        const QSize taille = TailleCellule();
        const QPoint coin((k % Colonnes) * taille.width(), (k / Colonnes) * taille.height());
        cellule = QPixmap::fromImage(image_.copy(QRect(coin, taille)));
        cellule.setDevicePixelRatio(ratio_);
    }
    Garder(k);
    return cellule;
}

void PorteImages::Garder(int k) const
{
    // Cell k moves to the front of the kept ones; the one pushed past the limit is let go.
    auto fin = ordre_.begin() + nombreGardees_;
    auto place = std::find(ordre_.begin(), fin, k);
    if (place == fin) {
        if (nombreGardees_ == gardees_)
            cellules_[ordre_[--nombreGardees_]] = QPixmap();
        place = ordre_.begin() + nombreGardees_++;
    }
    std::rotate(ordre_.begin(), place, place + 1);
    ordre_[0] = k;
}
