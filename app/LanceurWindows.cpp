// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// orthon-lanceur.exe: the launcher of the Windows edition, as orthon-lanceur does on
// Linux. It starts the drill in the pupil's working folder (Documents\Orthon, or the
// one of the settings), made on first use, with the sheets, the parts' views and
// models put in it when they are not the right ones already; with a book number, the
// book's sheets, made once by orthon-cahier.exe into DOSSIER\cahiers\N and checked
// against the digests of its marker at each start.
//   orthon-lanceur [--cahier N] [--dossier CHEMIN] [--echelle 1|2] [--journal oui|non]
// Settings: %ProgramData%\Orthon\orthon.conf, then %APPDATA%\Orthon\orthon.conf, then
// ORTHON_CAHIER, ORTHON_DOSSIER, ORTHON_ECHELLE and ORTHON_JOURNAL, then the options.
// Any failure is told in the drill's own message window.
#include "FichierEntier.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct Reglages {
    QString cahier = QStringLiteral("0");
    QString dossier;
    QString echelle;
    QString journal;
};

QString Cite(const QString& texte) { return QStringLiteral("« %1 »").arg(QDir::toNativeSeparators(texte)); }

QString Dossier() { return QCoreApplication::applicationDirPath(); }

QString Programme()
{
    const QString donne = qEnvironmentVariable("ORTHON_PROGRAMME");
    return donne.isEmpty() ? Dossier() + QStringLiteral("/orthon.exe") : donne;
}

QString ProgrammeCahiers()
{
    const QString donne = qEnvironmentVariable("ORTHON_CAHIER_PROGRAMME");
    return donne.isEmpty() ? Dossier() + QStringLiteral("/orthon-cahier.exe") : donne;
}

// Tells why the drill cannot start, on the error output and in the drill's window, then ends.
[[noreturn]] void Echec(const QString& raison)
{
    std::fprintf(stderr, "orthon-lanceur : %s\n", raison.toUtf8().constData());
    if (QFileInfo(Programme()).isFile())
        QProcess::execute(Programme(), {QStringLiteral("--erreur-lancement"), raison});
    std::exit(1);
}

void Signaler(const QString& raison) { std::fprintf(stderr, "orthon-lanceur : %s\n", raison.toUtf8().constData()); }

QString ErreurReglage(const QString& cle, const QString& valeur)
{
    if (cle == QLatin1String("cahier")) {
        bool ok = false;
        const qlonglong n = valeur.toLongLong(&ok);
        const bool chiffres = !valeur.isEmpty() && valeur.size() <= 10
                              && std::all_of(valeur.begin(), valeur.end(), [](QChar c) { return c.isDigit(); })
                              && (valeur == QLatin1String("0") || valeur.front() != QLatin1Char('0'));
        if (!chiffres || !ok || n > 2147483647)
            return QStringLiteral("le numéro de cahier « %1 » n’est pas un nombre de 1 à 2147483647.").arg(valeur);
    } else if (cle == QLatin1String("dossier")) {
        if (valeur.isEmpty())
            return QStringLiteral("le dossier de travail est vide.");
    } else if (cle == QLatin1String("echelle")) {
        if (valeur != QLatin1String("1") && valeur != QLatin1String("2"))
            return QStringLiteral("l’échelle « %1 » n’est ni 1 ni 2.").arg(valeur);
    } else if (cle == QLatin1String("journal")) {
        if (valeur != QLatin1String("oui") && valeur != QLatin1String("non"))
            return QStringLiteral("le journal « %1 » n’est ni oui ni non.").arg(valeur);
    }
    return {};
}

void Regler(Reglages& r, const QString& cle, const QString& valeur, const QString& ou)
{
    if (const QString raison = ErreurReglage(cle, valeur); !raison.isEmpty())
        Echec(ou + raison);
    if (cle == QLatin1String("cahier"))
        r.cahier = valeur;
    else if (cle == QLatin1String("dossier"))
        r.dossier = valeur;
    else if (cle == QLatin1String("echelle"))
        r.echelle = valeur;
    else
        r.journal = valeur;
}

// One file of settings, cle=valeur a line; # starts a comment. A missing file is no setting.
void LireReglages(Reglages& r, const QString& chemin)
{
    QFile fichier(chemin);
    if (!QFileInfo(chemin).isFile() || !fichier.open(QIODevice::ReadOnly))
        return;
    int numero = 0;
    for (const QByteArray& brute : fichier.readAll().split('\n')) {
        ++numero;
        const QString ligne = QString::fromUtf8(brute).trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#')))
            continue;
        const QString ou = QStringLiteral("%1, ligne %2 : ").arg(QDir::toNativeSeparators(chemin)).arg(numero);
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        if (egal < 0)
            Echec(ou + QStringLiteral("« %1 » n’est pas un réglage de la forme cle=valeur.").arg(ligne));
        const QString cle = ligne.left(egal).trimmed();
        QString valeur = ligne.mid(egal + 1).trimmed();
        if (valeur.size() >= 2 && valeur.startsWith(QLatin1Char('"')) && valeur.endsWith(QLatin1Char('"')))
            valeur = valeur.mid(1, valeur.size() - 2);
        if (cle == QLatin1String("cahier") || cle == QLatin1String("dossier") || cle == QLatin1String("echelle")
            || cle == QLatin1String("journal"))
            Regler(r, cle, valeur, ou);
        else
            Signaler(ou
                     + QStringLiteral("réglage inconnu « %1 » (cahier, dossier, echelle ou journal) : la ligne est "
                                      "laissée de côté.")
                           .arg(cle));
    }
}

Reglages LireTousLesReglages(const QStringList& options)
{
    Reglages r;
    QString systeme = qEnvironmentVariable("ORTHON_CONF_SYSTEME");
    if (systeme.isEmpty() && !qEnvironmentVariable("ProgramData").isEmpty())
        systeme = QDir::fromNativeSeparators(qEnvironmentVariable("ProgramData"))
                  + QStringLiteral("/Orthon/orthon.conf");
    if (!systeme.isEmpty())
        LireReglages(r, systeme);
    if (const QString compte = qEnvironmentVariable("APPDATA"); !compte.isEmpty())
        LireReglages(r, QDir::fromNativeSeparators(compte) + QStringLiteral("/Orthon/orthon.conf"));
    for (const char* cle : {"cahier", "dossier", "echelle", "journal"}) {
        const QByteArray variable = "ORTHON_" + QByteArray(cle).toUpper();
        if (const QString valeur = qEnvironmentVariable(variable.constData()); !valeur.isEmpty())
            Regler(r, QString::fromLatin1(cle), valeur, QString::fromLatin1(variable) + QStringLiteral(" : "));
    }
    for (qsizetype i = 0; i < options.size(); i += 2) {
        const QString& option = options[i];
        if (option == QLatin1String("--cahier") || option == QLatin1String("--dossier")
            || option == QLatin1String("--echelle") || option == QLatin1String("--journal")) {
            if (i + 1 >= options.size())
                Echec(QStringLiteral("l’option %1 attend une valeur.").arg(option));
            Regler(r, option.mid(2), options[i + 1], QStringLiteral("option %1 : ").arg(option));
        } else {
            Echec(QStringLiteral("option inconnue « %1 » (options : --cahier N, --dossier CHEMIN, --echelle 1|2, "
                                 "--journal oui|non).")
                      .arg(option));
        }
    }
    return r;
}

bool FichierOrdinaire(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.isFile() && !info.isSymLink();
}

QByteArray Contenu(const QString& chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Puts the file `source` at `cible`, unless a regular file with the same bytes is
// there already (so a folder that cannot be written, holding the right sheets, starts).
// A new copy is written beside and put over the old one in one step.
bool MettreEnPlace(const QString& source, const QString& cible)
{
    const QByteArray octets = Contenu(source);
    if (FichierOrdinaire(cible) && Contenu(cible) == octets)
        return true;
    if (QFileInfo(cible).isDir() && !QFileInfo(cible).isSymLink())
        Echec(QStringLiteral("%1 est un dossier : il devrait être un fichier de l’exercice.").arg(Cite(cible)));
    QString erreur;
    return Fichiers::EcrireEntier(cible, octets, erreur);
}

// The files `noms` of folder `source` into folder `cible`; one missing from `source` is
// taken away from `cible`, so that the drill names it rather than showing another book's.
bool MettreFichiers(const QString& source, const QString& cible, const QStringList& noms)
{
    for (const QString& nom : noms) {
        const QString de = source + QLatin1Char('/') + nom, vers = cible + QLatin1Char('/') + nom;
        if (FichierOrdinaire(de)) {
            if (!MettreEnPlace(de, vers))
                return false;
        } else if (QFileInfo::exists(vers) || QFileInfo(vers).isSymLink()) {
            if (!QFile::remove(vers))
                return false;
        }
    }
    return true;
}

QStringList Planches()
{
    QStringList noms;
    for (int s = 1; s <= 6; ++s)
        noms << QStringLiteral("modeles%1.bmp").arg(s);
    for (int n = 1; n <= 3; ++n)
        for (int d = 1; d <= 6; ++d)
            noms << QStringLiteral("vues%1%2.bmp").arg(n).arg(d);
    return noms;
}

QStringList Vues()
{
    QStringList noms;
    for (int s = 1; s <= 6; ++s)
        noms << QStringLiteral("serie%1.txt").arg(s);
    return noms << QStringLiteral("erreurs.txt");
}

QStringList Modeles()
{
    QStringList noms;
    for (int s = 1; s <= 6; ++s)
        for (int p = 1; p <= 15; ++p)
            noms << QStringLiteral("serie%1-%2.obj").arg(s).arg(p, 2, 10, QLatin1Char('0'));
    return noms;
}

void FaireDossier(const QString& chemin)
{
    if (QFileInfo(chemin).isSymLink() && !QFile::remove(chemin))
        Echec(QStringLiteral("%1 est un lien qui ne peut pas être retiré.").arg(Cite(chemin)));
    if (QFileInfo::exists(chemin) && !QFileInfo(chemin).isDir())
        Echec(QStringLiteral("%1 n’est pas un dossier.").arg(Cite(chemin)));
    if (!QDir().mkpath(chemin))
        Echec(QStringLiteral("le dossier %1 ne peut pas être créé.").arg(Cite(chemin)));
}

// Whether `livre` holds book `numero` whole, as orthon-cahier made it: its marker names
// the book and gives the SHA-256 digest of the 24 sheets, their 24 dense copies, the 6
// views files and the wrong cells' file, each a regular file, not empty, with that digest.
bool CahierIntact(const QString& livre, const QString& numero)
{
    const QString marque = livre + QStringLiteral("/.orthon-cahier");
    if (!FichierOrdinaire(marque))
        return false;
    const QList<QByteArray> lignes = Contenu(marque).split('\n');
    if (lignes.isEmpty() || lignes.front() != "cahier " + numero.toLatin1())
        return false;
    static const QRegularExpression forme(QStringLiteral(
        "^([0-9a-f]{64})  ((2x/)?(vues[1-3][1-6]|modeles[1-6])\\.bmp|vues/(serie[1-6]|erreurs)\\.txt)$"));
    int feuilles = 0;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QRegularExpressionMatch m = forme.match(QString::fromLatin1(lignes[i]));
        if (!m.hasMatch())
            continue;
        const QString chemin = livre + QLatin1Char('/') + m.captured(2);
        const QByteArray octets = FichierOrdinaire(chemin) ? Contenu(chemin) : QByteArray();
        if (octets.isEmpty()
            || QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex() != m.captured(1).toLatin1())
            return false;
        ++feuilles;
    }
    return feuilles == 55;
}

// Book `numero` in `livre`, made again when it is not whole. One launcher makes it at a
// time: the others wait on a lock of the books' folder, then find it whole.
void CahierPret(const QString& numero, const QString& livre)
{
    if (CahierIntact(livre, numero))
        return;
    if (!QFileInfo(ProgrammeCahiers()).isFile())
        Echec(QStringLiteral("le programme des cahiers %1 est introuvable.").arg(Cite(ProgrammeCahiers())));
    const QString cahiers = QFileInfo(livre).path();
    FaireDossier(cahiers);
    const int verrou = ::open(QFile::encodeName(cahiers + QStringLiteral("/.verrou")).constData(),
                              O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (verrou >= 0)
        ::flock(verrou, LOCK_EX);
    QString raison;
    if (!CahierIntact(livre, numero)) {
        QProcess fabrique;
        fabrique.setProcessChannelMode(QProcess::SeparateChannels);
        fabrique.start(ProgrammeCahiers(), {numero, QDir::toNativeSeparators(livre)});
        const bool fini = fabrique.waitForFinished(-1);
        const QString erreurs = QString::fromLocal8Bit(fabrique.readAllStandardError()).trimmed();
        if (!fini || fabrique.exitStatus() != QProcess::NormalExit || fabrique.exitCode() != 0)
            raison = QStringLiteral("le cahier %1 n’a pas pu être fait : %2")
                         .arg(numero,
                              erreurs.isEmpty() ? QStringLiteral("le programme des cahiers a échoué.") : erreurs);
        else if (!CahierIntact(livre, numero))
            raison = QStringLiteral("le cahier %1 n’a pas pu être fait : %2 n’est pas entier une fois écrit.")
                         .arg(numero, Cite(livre));
    }
    if (verrou >= 0)
        ::close(verrou); // the lock goes before any message window, which would hold the others
    if (!raison.isEmpty())
        Echec(raison);
}

QString DossierParDefaut()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        Echec(QStringLiteral("le dossier Documents est inconnu : le dossier de travail Documents\\Orthon ne peut "
                             "pas être trouvé (ORTHON_DOSSIER peut le donner)."));
    return documents + QStringLiteral("/Orthon");
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef _WIN32
    PosixWin32::SortiesUtf8();
#endif
    QCoreApplication application(argc, argv);
    QStringList options = QCoreApplication::arguments();
    options.removeFirst();
    const Reglages r = LireTousLesReglages(options);

    const QString dossier = QDir::cleanPath(
        QDir::fromNativeSeparators(r.dossier.isEmpty() ? DossierParDefaut() : QDir(r.dossier).absolutePath()));
    if (QFileInfo::exists(dossier) && !QFileInfo(dossier).isDir())
        Echec(QStringLiteral("%1 n’est pas un dossier : il ne peut pas servir de dossier de travail.")
                  .arg(Cite(dossier)));
    if (!QDir().mkpath(dossier))
        Echec(QStringLiteral("le dossier de travail %1 ne peut pas être créé.").arg(Cite(dossier)));

    QString images = qEnvironmentVariable("ORTHON_IMAGES");
    if (images.isEmpty())
        images = QDir::cleanPath(Dossier() + QStringLiteral("/../share/orthon/images"));
    if (r.cahier != QLatin1String("0")) {
        const QString livre = dossier + QStringLiteral("/cahiers/") + r.cahier;
        if (QFileInfo::exists(livre) && !QFileInfo(livre).isDir())
            Echec(QStringLiteral("%1 n’est pas un dossier : le cahier %2 ne peut pas y être fait.")
                      .arg(Cite(livre), r.cahier));
        CahierPret(r.cahier, livre);
        images = livre;
    }

    if (QDir(images).entryList({QStringLiteral("*.bmp")}, QDir::Files).isEmpty())
        Echec(QStringLiteral("aucune planche dans %1 : l’installation est incomplète.").arg(Cite(images)));
    if (!MettreFichiers(images, dossier, Planches()))
        Echec(QStringLiteral("les planches de %1 ne sont pas les bonnes, et ce dossier n’accepte pas l’écriture.")
                  .arg(Cite(dossier)));
    if (QFileInfo(images + QStringLiteral("/2x")).isDir() || QFileInfo(dossier + QStringLiteral("/2x")).isDir()) {
        FaireDossier(dossier + QStringLiteral("/2x"));
        if (!MettreFichiers(images + QStringLiteral("/2x"), dossier + QStringLiteral("/2x"), Planches()))
            Echec(QStringLiteral("les planches de %1 ne sont pas les bonnes, et ce dossier n’accepte pas l’écriture.")
                      .arg(Cite(dossier + QStringLiteral("/2x"))));
    }
    if (QFileInfo(images + QStringLiteral("/vues")).isDir() || QFileInfo::exists(dossier + QStringLiteral("/vues"))) {
        FaireDossier(dossier + QStringLiteral("/vues"));
        if (!MettreFichiers(images + QStringLiteral("/vues"), dossier + QStringLiteral("/vues"), Vues()))
            Echec(QStringLiteral("les vues des pièces de %1 ne sont pas les bonnes, et ce dossier n’accepte pas "
                                 "l’écriture.")
                      .arg(Cite(dossier + QStringLiteral("/vues"))));
    }
    // A model that cannot be put in place does not stop the drill: "Pièce en 3D" says why.
    if (QFileInfo(images + QStringLiteral("/pieces")).isDir()
        || QFileInfo(dossier + QStringLiteral("/pieces")).isDir()) {
        FaireDossier(dossier + QStringLiteral("/pieces"));
        if (!MettreFichiers(images + QStringLiteral("/pieces"), dossier + QStringLiteral("/pieces"), Modeles()))
            Signaler(QStringLiteral("les pièces en 3D de %1 ne peuvent pas être mises en place.")
                         .arg(Cite(dossier + QStringLiteral("/pieces"))));
    }

    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    if (r.echelle == QLatin1String("2"))
        environnement.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    if (!r.journal.isEmpty())
        environnement.insert(QStringLiteral("ORTHON_JOURNAL"), r.journal);
    environnement.insert(QStringLiteral("ORTHON_CAHIER_NUMERO"), r.cahier);
    QProcess exercice;
    exercice.setProcessEnvironment(environnement);
    exercice.setWorkingDirectory(dossier);
    exercice.setProcessChannelMode(QProcess::ForwardedChannels);
    exercice.start(Programme(), {});
    if (!exercice.waitForStarted(-1))
        Echec(QStringLiteral("le programme %1 ne démarre pas (%2).").arg(Cite(Programme()), exercice.errorString()));
    exercice.waitForFinished(-1);
    return exercice.exitStatus() == QProcess::NormalExit ? exercice.exitCode() : 1;
}
