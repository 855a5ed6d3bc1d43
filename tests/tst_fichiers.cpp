// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The shared writer of whole files: what it replaces and what it refuses, the
// permission bits kept, the standard output, and every failure told in French with
// the old file kept (a full memory file system when the test may mount one, a file
// size limit in any case).
#include "FichierEntier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Fichiers;

namespace {

QByteArray Lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

void Ecrire(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

mode_t Mode(const QString& chemin)
{
    struct stat s {};
    return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

// Files beside the target other than itself: none is left after a write, good or bad.
QStringList Restes(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

} // namespace

class TestFichiers : public QObject {
    Q_OBJECT

private slots:
    void cibles_data();
    void cibles();
    void modeGarde();
    void disquePlein();
    void tailleLimitee();
    void sortieStandard_data();
    void sortieStandard();
    void textes_data();
    void textes();
};

// What each kind of path becomes: written (and what the name then is), or refused with
// its reason, nothing written through it.
void TestFichiers::cibles_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("ecrit");
    QTest::addColumn<QString>("raison");
    QTest::newRow("absent") << "absent" << true << "";
    QTest::newRow("fichier") << "fichier" << true << "";
    QTest::newRow("lien vers un fichier") << "lien-fichier" << true << "";
    QTest::newRow("lien cassé") << "lien-casse" << true << "";
    QTest::newRow("périphérique") << "null" << false << "c'est un périphérique";
    QTest::newRow("lien vers un périphérique") << "lien-null" << false << "lien vers autre chose";
    QTest::newRow("lien /proc/self/fd/1") << "/proc/self/fd/1" << false << "lien vers autre chose";
    QTest::newRow("tube nommé") << "tube" << false << "c'est un tube nommé";
    QTest::newRow("dossier") << "dossier" << false << "c'est un dossier";
    QTest::newRow("dossier absent") << "pas-la/x" << false << "le dossier n'existe pas";
    QTest::newRow("nom vide") << "vide" << false << "le nom du fichier est vide";
}

void TestFichiers::cibles()
{
    QFETCH(QString, cas);
    QFETCH(bool, ecrit);
    QFETCH(QString, raison);
    QTemporaryDir racine;
    const QString d = racine.filePath("d"), ailleurs = racine.filePath("ailleurs.txt");
    QVERIFY(QDir().mkpath(d + "/dossier"));
    Ecrire(ailleurs, "ailleurs");
    Ecrire(d + "/fichier", "ancien");
    QVERIFY(QFile::link(ailleurs, d + "/lien-fichier"));
    QVERIFY(QFile::link(racine.filePath("personne"), d + "/lien-casse"));
    QVERIFY(QFile::link("/dev/null", d + "/lien-null"));
    // The super-user's device is a copy of /dev/null of the test's own, so that a writer
    // that replaces devices cannot take the machine's; others get a link to it.
    if (::mknod(QFile::encodeName(d + "/null").constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QVERIFY(QFile::link("/dev/null", d + "/null"));
    QCOMPARE(::mkfifo(QFile::encodeName(d + "/tube").constData(), 0644), 0);
    if (cas == "/proc/self/fd/1" && QFileInfo(cas).isFile())
        QSKIP("la sortie standard de ce test est un fichier ordinaire");
    const QString chemin = cas == "vide" ? QString() : cas.startsWith('/') ? cas : d + "/" + cas;
    const QStringList avant = Restes(d);

    QString erreur;
    QCOMPARE(EcrireEntier(chemin, "nouveau", erreur), ecrit);
    if (ecrit) {
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
        QVERIFY(!QFileInfo(chemin).isSymLink());
        QCOMPARE(Lire(chemin), QByteArray("nouveau"));
    } else {
        QVERIFY2(erreur.contains(raison), qPrintable(erreur));
    }
    QCOMPARE(Lire(ailleurs), QByteArray("ailleurs")); // never written through a link
    QStringList apres = Restes(d);
    if (cas == "absent")
        apres.removeOne("absent");
    QCOMPARE(apres, avant);
}

// A replaced file keeps its permission bits; a new one has the umask's.
void TestFichiers::modeGarde()
{
    QTemporaryDir racine;
    const QString chemin = racine.filePath("cahier.pdf");
    Ecrire(chemin, "ancien");
    QVERIFY(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QString erreur;
    QVERIFY2(EcrireEntier(chemin, "nouveau", erreur), qPrintable(erreur));
    QCOMPARE(Mode(chemin), mode_t(0640));
    const mode_t masque = ::umask(027);
    QVERIFY2(EcrireEntier(racine.filePath("neuf"), "neuf", erreur), qPrintable(erreur));
    ::umask(masque);
    QCOMPARE(Mode(racine.filePath("neuf")), mode_t(0640));
}

// A small memory file system filled: the message says so, the old file stays whole and
// nothing is left beside it.
void TestFichiers::disquePlein()
{
    QTemporaryDir racine;
    const QString d = racine.path();
    if (::geteuid() != 0 || ::mount("tmpfs", QFile::encodeName(d).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("un système de fichiers en mémoire ne peut pas être monté ici (il faut être root)");
    const QString chemin = d + "/cahier.pdf";
    Ecrire(chemin, "ancien");
    QString erreur;
    const bool ecrit = EcrireEntier(chemin, QByteArray(200 * 1024, 'x'), erreur);
    const QByteArray reste = Lire(chemin);
    const QStringList restes = Restes(d);
    ::umount2(QFile::encodeName(d).constData(), MNT_DETACH);
    QVERIFY(!ecrit);
    QVERIFY2(erreur.endsWith("le disque est plein"), qPrintable(erreur));
    QCOMPARE(reste, QByteArray("ancien"));
    QCOMPARE(restes, QStringList{"cahier.pdf"});
}

// The same failure on any machine: a file size limit makes the write fail.
void TestFichiers::tailleLimitee()
{
    QTemporaryDir racine;
    const QString chemin = racine.filePath("cahier.pdf");
    Ecrire(chemin, "ancien");
    struct rlimit avant {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &avant), 0);
    const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = avant;
    limite.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString erreur;
    const bool ecrit = EcrireEntier(chemin, QByteArray(100 * 1024, 'x'), erreur);
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, signalAvant);
    QVERIFY(!ecrit);
    QVERIFY2(erreur == chemin + " : le fichier dépasse la taille permise sur ce disque", qPrintable(erreur));
    QCOMPARE(Lire(chemin), QByteArray("ancien"));
    QCOMPARE(Restes(racine.path()), QStringList{"cahier.pdf"});
}

// "-" writes to the standard output itself, never to a file named "-".
void TestFichiers::sortieStandard_data()
{
    QTest::addColumn<QString>("sortie");
    QTest::addColumn<QString>("raison");
    QTest::newRow("fichier") << "fichier"
                             << "";
    QTest::newRow("/dev/full") << "/dev/full"
                               << "sortie standard : le disque est plein";
}

void TestFichiers::sortieStandard()
{
    QFETCH(QString, sortie);
    QFETCH(QString, raison);
    QTemporaryDir racine;
    const QString chemin = sortie.startsWith('/') ? sortie : racine.filePath(sortie);
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    std::fflush(stdout);
    const int ancienne = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    QString erreur;
    const bool ecrit = EcrireEntier("-", "sur la sortie", erreur);
    ::dup2(ancienne, STDOUT_FILENO);
    ::close(ancienne);
    QCOMPARE(ecrit, raison.isEmpty());
    QCOMPARE(erreur, raison);
    QVERIFY(!QFileInfo::exists("-"));
    if (raison.isEmpty())
        QCOMPARE(Lire(chemin), QByteArray("sur la sortie"));
}

void TestFichiers::textes_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("texte");
    QTest::newRow("ENOSPC") << ENOSPC << "le disque est plein";
    QTest::newRow("EDQUOT") << EDQUOT << "le quota du disque est atteint";
    QTest::newRow("EROFS") << EROFS << "le disque n'accepte que la lecture";
    QTest::newRow("EACCES") << EACCES << "l'accès est refusé";
    QTest::newRow("EIO") << EIO << "erreur de lecture ou d'écriture sur le disque";
}

void TestFichiers::textes()
{
    QFETCH(int, numero);
    QFETCH(QString, texte);
    QCOMPARE(TexteErreur(numero), texte);
    QVERIFY(!TexteErreur(ENOTTY).contains("Unknown error"));
}

QTEST_GUILESS_MAIN(TestFichiers)
#include "tst_fichiers.moc"
