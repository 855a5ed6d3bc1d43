#include "PorteImages.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <cstdlib>

namespace {

// What the headers of a Windows bitmap tell before any pixel is read.
struct EnteteBmp {
    qint64 debutPixels = 0;
    qint64 largeur = 0;
    qint64 hauteur = 0;
    int bitsParPixel = 0;
    quint32 compression = 0;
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
    entete->hauteur = std::llabs(qint32(Lire32(octets, 22))); // negative: rows top down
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
        return QStringLiteral("annonce une image trop grande (%1 × %2 pixels)")
            .arg(e.largeur).arg(e.hauteur);
    if (e.largeur < PorteImages::Colonnes || e.hauteur < PorteImages::Lignes)
        return QStringLiteral("contient une image trop petite pour être découpée en %1 × %2 cases "
                              "(%3 × %4 pixels)")
            .arg(PorteImages::Lignes).arg(PorteImages::Colonnes).arg(e.largeur).arg(e.hauteur);
    if (e.debutPixels >= tailleFichier || e.debutPixels + TaillePixels(e) > tailleFichier)
        return QStringLiteral("est incomplet : l'image est coupée");
    return QString();
}

} // namespace

namespace {

// Opens `fichier` and checks all that can be told before decoding: that it is there,
// readable, a Windows bitmap whose header announces a usable size and whose pixels
// are all in the file. Returns the reason for a refusal, or an empty string.
QString Examiner(const QString& fichier, QFile& entree, QImageReader& lecteur)
{
    if (!QFileInfo::exists(fichier))
        return QStringLiteral("est introuvable");
    if (QFileInfo(fichier).isDir())
        return QStringLiteral("est un dossier, pas une image");
    if (!entree.open(QIODevice::ReadOnly))
        return QStringLiteral("ne peut pas être lu (%1)").arg(entree.errorString());
    const qint64 taille = entree.size();
    if (taille == 0)
        return QStringLiteral("est vide");
    EnteteBmp entete;
    if (!LireEntete(entree.peek(64), &entete))
        return QStringLiteral("n'est pas une image BMP");
    const QString raison = RaisonDeRefus(entete, taille);
    if (!raison.isEmpty())
        return raison;
    lecteur.setDevice(&entree);
    lecteur.setDecideFormatFromContent(true);
    if (lecteur.format() != "bmp")
        return QStringLiteral("n'est pas une image BMP");
    const QSize taillelue = lecteur.size();
    if (!taillelue.isValid())
        return QStringLiteral("ne peut pas être lu comme image BMP (%1)").arg(lecteur.errorString());
    if (taillelue != QSize(int(entete.largeur), int(entete.hauteur)))
        return QStringLiteral("n'a pas la taille que son en-tête annonce");
    return QString();
}

} // namespace

bool PorteImages::Verifier(const QString& fichier, QString* erreur)
{
    QFile entree(fichier);
    QImageReader lecteur;
    const QString raison = Examiner(fichier, entree, lecteur);
    if (!raison.isEmpty() && erreur)
        *erreur = Phrase(fichier, raison);
    return raison.isEmpty();
}

bool PorteImages::Charger(const QString& fichier, QString* erreur, qreal ratio)
{
    auto refuser = [&](const QString& raison) {
        if (erreur)
            *erreur = Phrase(fichier, raison);
        return false;
    };

    QFile entree(fichier);
    QImageReader lecteur;
    const QString raison = Examiner(fichier, entree, lecteur);
    if (!raison.isEmpty())
        return refuser(raison);
    const QSize annoncee = lecteur.size();
    QImage image = lecteur.read();
    if (image.isNull())
        return refuser(QStringLiteral("ne peut pas être lu comme image BMP (%1)")
                           .arg(lecteur.errorString()));
    if (image.size() != annoncee)
        return refuser(QStringLiteral("n'a pas la taille que son en-tête annonce"));

    // Held as decoded (one bit a pixel for the drill's sheets): only the cells
    // handed out take the screen's format.
    image_ = std::move(image);
    ratio_ = ratio;
    cellules_.fill(QPixmap());
    return true;
}

QSize PorteImages::TailleCellule() const
{
    return QSize(image_.width() / Colonnes, image_.height() / Lignes);
}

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
    return cellule;
}
