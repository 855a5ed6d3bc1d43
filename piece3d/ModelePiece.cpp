// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "ModelePiece.h"

#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Vertices beyond a metre are a damaged file's, not a part's; a part smaller than a
// micrometre has no extent to show.
constexpr float CoordonneeMax = 1000;
constexpr float EtendueMin = 0.001f;

QString Nom(const QString& chemin) { return QStringLiteral("« %1 »").arg(chemin); }

// Shared by the check on the path and the check on the open file. The link test comes first
// because a link is not a regular file either and would otherwise get the vaguer message.
QString RaisonSelonEtat(const QString& chemin, const struct stat& etat)
{
    if (S_ISLNK(etat.st_mode))
        return QStringLiteral("le modèle %1 est un lien, qui n’est pas suivi").arg(Nom(chemin));
    if (!S_ISREG(etat.st_mode))
        return QStringLiteral("le modèle %1 n’est pas un fichier ordinaire").arg(Nom(chemin));
    if (etat.st_size == 0)
        return QStringLiteral("le modèle %1 est vide").arg(Nom(chemin));
    // Exactly 8 MiB still passes; 9,000,000 bytes are refused and shown as 8.6.
    if (etat.st_size > TailleMaxModele)
        return QStringLiteral("le modèle %1 est trop gros (%2 Mo, au plus %3)")
            .arg(Nom(chemin))
            .arg(double(etat.st_size) / (1024 * 1024), 0, 'f', 1)
            .arg(TailleMaxModele / (1024 * 1024));
    return {};
}

// An index of an `f` or `l` line (the part before any '/'), from 1, as an index from 0.
bool Indice(const QByteArray& mot, int nombre, int& indice)
{
    bool ok = false;
    // With 20 vertices, "12/4/7" is cut to 12 and gives 11. Zero and the negative, relative
    // indices of OBJ are refused, and `indice` is then left as it was.
    const int i = mot.left(mot.indexOf('/') < 0 ? mot.size() : mot.indexOf('/')).toInt(&ok);
    if (!ok || i < 1 || i > nombre)
        return false;
    indice = i - 1;
    return true;
}

QString Endommage(const QString& nom, int ligne, const QString& quoi)
{
    return QStringLiteral("le modèle %1 est endommagé (ligne %2 : %3)").arg(nom).arg(ligne).arg(quoi);
}

} // namespace

QString VerifierFichierModele(const QString& chemin)
{
    struct stat etat {};
    // lstat looks at the link itself, where stat would describe its target. The file may change
    // after this answer, so LireModele checks again on what it opened.
    if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return QStringLiteral("le modèle %1 est introuvable").arg(Nom(chemin));
    return RaisonSelonEtat(chemin, etat);
}

QString LireModele(const QString& chemin, ModelePiece& modele)
{
    // Opened without following a link and without waiting on a pipe, then checked
    // as opened, so that what is read is what was checked.
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Copied at once, since the calls that build the message may change errno.
        const int erreur = errno;
        // O_NOFOLLOW makes open fail this way when the last part of the path is a link.
        if (erreur == ELOOP)
            return QStringLiteral("le modèle %1 est un lien, qui n’est pas suivi").arg(Nom(chemin));
        return erreur == ENOENT ? QStringLiteral("le modèle %1 est introuvable").arg(Nom(chemin))
                                : QStringLiteral("le modèle %1 ne peut pas être lu").arg(Nom(chemin));
    }
    struct stat etat {};
    QString raison = ::fstat(fd, &etat) != 0 ? QStringLiteral("le modèle %1 ne peut pas être lu").arg(Nom(chemin))
                                             : RaisonSelonEtat(chemin, etat);
    QByteArray octets;
    if (raison.isEmpty()) {
        // The size is known here to lie between 1 byte and TailleMaxModele, which bounds the
        // allocation.
        octets.resize(qsizetype(etat.st_size));
        qsizetype lus = 0;
        // One read may return fewer bytes than asked, or be interrupted by a signal. An end
        // reached early, as when the file shrinks meanwhile, leaves `lus` short and the model is
        // refused; bytes added after fstat are not read.
        while (lus < octets.size()) {
            const ssize_t n = ::read(fd, octets.data() + lus, size_t(octets.size() - lus));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            lus += n;
        }
        if (lus != octets.size())
            raison = QStringLiteral("le modèle %1 ne peut pas être lu").arg(Nom(chemin));
    }
    ::close(fd);
    if (!raison.isEmpty())
        return raison;
    return LireModeleDepuis(octets, chemin, modele);
}

namespace {

// The counts a model announces in its first comment ("# 8 sommets, 12 triangles,
// 18 arêtes"), -1 where none is announced; any other comment is skipped.
void LireEntete(const QByteArray& ligne, long long annonces[3])
{
    static const QRegularExpression entete(QStringLiteral("^# (\\d+) sommets, (\\d+) triangles, (\\d+) arêtes$"));
    const auto trouve = entete.match(QString::fromUtf8(ligne));
    if (trouve.hasMatch())
        for (int k = 0; k < 3; ++k)
            annonces[k] = trouve.captured(k + 1).toLongLong();
}

// A model being read, line by line: what it holds so far and the points of its edges.
struct LectureModele {
    ModelePiece modele;
    long long annonces[3] = {-1, -1, -1};
    long long pointsDAretes = 0;

    QString Ligne(const QByteArray& simple);

private:
    QString Limites(const QByteArray& cle, long long indices);
    QString Sommet(const QList<QByteArray>& mots);
    QString Indices(const QList<QByteArray>& mots, size_t minimum, const QString& incomplet, std::vector<int>& n) const;
};

// A face or an edge past the limits is refused from its count of words, before a
// list of them is made.
QString LectureModele::Limites(const QByteArray& cle, long long indices)
{
    if (cle == "f" && indices >= 3 && (long long)modele.triangles.size() + indices - 2 > TrianglesMaxModele)
        return QStringLiteral("trop de triangles");
    if (cle == "l" && indices >= 2) {
        if ((long long)modele.aretes.size() >= AretesMaxModele)
            return QStringLiteral("trop d’arêtes");
        if (pointsDAretes + indices > PointsDAretesMaxModele)
            return QStringLiteral("trop de points d’arêtes");
        pointsDAretes += indices;
    }
    return {};
}

QString LectureModele::Sommet(const QList<QByteArray>& mots)
{
    if (mots.size() < 4)
        return QStringLiteral("sommet incomplet");
    float c[3];
    for (int k = 0; k < 3; ++k) {
        bool ok = false;
        c[k] = mots[k + 1].toFloat(&ok); // always the C locale's form
        if (!ok || !std::isfinite(c[k]) || std::abs(c[k]) > CoordonneeMax)
            return QStringLiteral("coordonnée illisible");
    }
    if (int(modele.sommets.size()) >= SommetsMaxModele)
        return QStringLiteral("trop de sommets");
    modele.sommets.emplace_back(c[0], c[1], c[2]);
    return {};
}

// The vertices an `f` or `l` line names, at least `minimum` of them, each one read
// already.
QString LectureModele::Indices(const QList<QByteArray>& mots, size_t minimum, const QString& incomplet,
                               std::vector<int>& n) const
{
    n.assign(size_t(mots.size() - 1), 0);
    if (n.size() < minimum)
        return incomplet;
    for (size_t k = 0; k < n.size(); ++k)
        if (!Indice(mots[qsizetype(k + 1)], int(modele.sommets.size()), n[k]))
            return QStringLiteral("sommet inconnu");
    return {};
}

// One line, neither empty nor a comment, its spaces simplified: what is wrong with
// it, or empty.
QString LectureModele::Ligne(const QByteArray& simple)
{
    const QByteArray cle = simple.left(simple.indexOf(' ') < 0 ? simple.size() : simple.indexOf(' '));
    if (QString limite = Limites(cle, simple.count(' ')); !limite.isEmpty())
        return limite;
    const QList<QByteArray> mots = simple.split(' ');
    std::vector<int> n;
    if (cle == "v")
        return Sommet(mots);
    if (cle == "f") {
        if (QString faute = Indices(mots, 3, QStringLiteral("face incomplète"), n); !faute.isEmpty())
            return faute;
        for (size_t k = 2; k < n.size(); ++k) // a polygon as a fan of triangles
            modele.triangles.push_back({n[0], n[k - 1], n[k]});
        return {};
    }
    if (cle == "l") {
        if (QString faute = Indices(mots, 2, QStringLiteral("arête incomplète"), n); !faute.isEmpty())
            return faute;
        modele.aretes.push_back(std::move(n));
        return {};
    }
    if (cle != "o" && cle != "g" && cle != "s" && cle != "vn" && cle != "vt" && cle != "usemtl" && cle != "mtllib")
        return QStringLiteral("ligne inconnue");
    return {};
}

// What of a model read whole would not show: counts other than its header's, no
// face, no extent, or only faces of no area (an empty window); its box is set.
QString DefautDuModele(ModelePiece& m, const long long annonces[3], const QString& nom)
{
    const long long trouves[3] = {(long long)m.sommets.size(), (long long)m.triangles.size(),
                                  (long long)m.aretes.size()};
    for (int k = 0; k < 3; ++k)
        if (annonces[k] >= 0 && annonces[k] != trouves[k])
            return QStringLiteral(
                       "le modèle %1 est incomplet ou endommagé (ses comptes ne sont pas ceux de son en-tête)")
                .arg(nom);
    if (m.triangles.empty())
        return QStringLiteral("le modèle %1 ne contient aucune face").arg(nom);
    m.minimum = m.maximum = m.sommets.front();
    for (const QVector3D& s : m.sommets)
        for (int k = 0; k < 3; ++k) {
            m.minimum[k] = std::min(m.minimum[k], s[k]);
            m.maximum[k] = std::max(m.maximum[k], s[k]);
        }
    if ((m.maximum - m.minimum).length() < EtendueMin)
        return QStringLiteral("le modèle %1 n’a pas d’étendue (tous ses sommets sont en un même point)").arg(nom);
    const auto aire = [&m](const std::array<int, 3>& t) {
        const QVector3D& a = m.sommets[size_t(t[0])];
        return QVector3D::crossProduct(m.sommets[size_t(t[1])] - a, m.sommets[size_t(t[2])] - a).length() / 2;
    };
    if (std::none_of(m.triangles.begin(), m.triangles.end(), [&](const auto& t) { return aire(t) > 1e-6f; }))
        return QStringLiteral("le modèle %1 n’a que des faces d’aire nulle").arg(nom);
    return {};
}

} // namespace

QString LireModeleDepuis(const QByteArray& octets, const QString& chemin, ModelePiece& modele)
{
    const QString nom = Nom(chemin);
    LectureModele lecture;
    int numero = 0;
    for (const QByteArray& brute : octets.split('\n')) {
        ++numero;
        const QByteArray ligne = brute.trimmed();
        if (ligne.isEmpty())
            continue;
        if (ligne.startsWith('#')) {
            LireEntete(ligne, lecture.annonces);
            continue;
        }
        if (const QString faute = lecture.Ligne(ligne.simplified()); !faute.isEmpty())
            return Endommage(nom, numero, faute);
    }
    if (QString defaut = DefautDuModele(lecture.modele, lecture.annonces, nom); !defaut.isEmpty())
        return defaut;
    modele = std::move(lecture.modele);
    return {};
}
