// orthon-cahier N [DOSSIER]         book N (1 .. 2^31 - 1; 0 is the built-in catalogue):
//                                   its 24 sheets, their 2x copies, its contact sheets and
//                                   its catalogue, into DOSSIER (default ~/Orthon/cahiers/N)
// orthon-cahier [N] --pdf FICHIER   the printable workbook of book N (built-in by default)
// Once the book is made, it prints its lines per view, series by series, beside the
// built-in catalogue's (the file the build writes, installed or in the build's folder).
#include "Cahier.h"
#include "CahierPdf.h"
#include "Catalogue.h"
#include "LigneDeCommande.h"
#include "Preuve.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <iostream>

#ifndef ORTHON_CATALOGUE_DIR
#define ORTHON_CATALOGUE_DIR ""
#endif
#ifndef ORTHON_DIFFICULTE_FICHIER
#define ORTHON_DIFFICULTE_FICHIER ""
#endif

namespace {

const LigneDeCommande::Programme Programme{
    "orthon-cahier", "orthon-cahier N [DOSSIER]\northon-cahier [N] --pdf FICHIER",
    "  N               numéro du cahier, de 1 à 2147483647 (0 : le cahier d'origine)\n"
    "  DOSSIER         où écrire le cahier (par défaut ~/Orthon/cahiers/N)\n"
    "  --pdf FICHIER   écrit le cahier à imprimer (PDF) au lieu des feuilles"};

// A book number: digits only, within range.
bool LireNumero(const QString& texte, std::uint32_t& numero)
{
    if (texte.isEmpty() || texte.size() > 10)
        return false;
    for (QChar c : texte)
        if (c < '0' || c > '9')
            return false;
    const qulonglong valeur = texte.toULongLong();
    if (valeur > Dessins::DernierCahier)
        return false;
    numero = std::uint32_t(valeur);
    return true;
}

// What the program finds in ../share/orthon beside it when installed, else `sinon`.
QString Installe(const QString& nom, const char* sinon)
{
    const QString programme = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString installe = QFileInfo(programme).absoluteDir().filePath("../share/orthon/" + nom);
    if (QFileInfo::exists(installe))
        return QFileInfo(installe).absoluteFilePath();
    return QString::fromLocal8Bit(sinon);
}

// The built-in catalogue: installed beside the program, else the source tree's.
QString DossierCatalogueOrigine() { return Installe("catalogue", ORTHON_CATALOGUE_DIR); }

// The book's lines per view, and the built-in catalogue's when the build wrote them.
void AfficherDifficulte(std::uint32_t numero, const Dessins::Calculs& calculs)
{
    Dessins::Difficultes origine{};
    const bool avecOrigine = Dessins::LireDifficulte(Installe("difficulte.txt", ORTHON_DIFFICULTE_FICHIER), origine);
    std::cout << Dessins::TableDifficulte(numero, Dessins::MesurerDifficulte(calculs),
                                          avecOrigine ? &origine : nullptr);
}

struct Livre {
    Dessins::Catalogue catalogue;
    Dessins::Calculs calculs;
};

Livre Faire(std::uint32_t numero)
{
    if (numero != 0) {
        Dessins::Cahier cahier = Dessins::FaireCahier(numero);
        return {std::move(cahier.catalogue), std::move(cahier.calculs)};
    }
    Livre livre{Dessins::LireDossier(DossierCatalogueOrigine().toStdString()), {}};
    livre.calculs = Dessins::Calculer(livre.catalogue);
    const auto defauts = Dessins::Prouver(livre.calculs);
    if (!defauts.empty())
        throw std::runtime_error(defauts.front().message);
    return livre;
}

} // namespace

int main(int argc, char** argv)
{
    QCommandLineParser analyseur;
    const QCommandLineOption optionPdf("pdf", "le cahier à imprimer", "FICHIER");
    analyseur.addOption(optionPdf);
    if (const auto fin = LigneDeCommande::Lire(analyseur, LigneDeCommande::Arguments(argc, argv), Programme))
        return *fin;
    const QStringList positionnels = analyseur.positionalArguments();
    const bool avecPdf = analyseur.isSet(optionPdf);
    const QString pdf = analyseur.value(optionPdf);
    if (avecPdf && positionnels.size() > 1)
        return LigneDeCommande::Refuser(Programme, "--pdf écrit un fichier, pas un dossier : trop d'arguments");
    if (!avecPdf && positionnels.isEmpty())
        return LigneDeCommande::Refuser(Programme, "le numéro du cahier manque");
    if (!avecPdf && positionnels.size() > 2)
        return LigneDeCommande::Refuser(Programme, "trop d'arguments");
    std::uint32_t numero = 0;
    if (!positionnels.isEmpty() && !LireNumero(positionnels[0], numero))
        return LigneDeCommande::Refuser(
            Programme, "« " + positionnels[0] + " » n'est pas un numéro de cahier (un nombre de 0 à 2147483647)");
    QString dossier;
    if (!avecPdf) {
        if (positionnels.size() > 1) {
            dossier = positionnels[1];
        } else {
            const QString maison = qEnvironmentVariable("HOME");
            if (maison.isEmpty()) {
                return LigneDeCommande::Refuser(Programme, "HOME n'est pas défini, donnez le dossier du cahier");
            }
            dossier = QDir(maison).filePath("Orthon/cahiers/" + QString::number(numero));
        }
    }
    Livre livre;
    try {
        livre = Faire(numero);
    } catch (const std::exception& e) {
        std::cerr << "orthon-cahier : cahier " << numero << " impossible : " << e.what() << "\n";
        return 2;
    }
    const bool ecrit = avecPdf ? Dessins::EcrireCahierPdf(livre.calculs, numero, pdf, std::cerr)
                               : Dessins::EcrireCahier(livre.catalogue, livre.calculs, numero, dossier, std::cerr);
    if (!ecrit)
        return 1;
    AfficherDifficulte(numero, livre.calculs);
    return 0;
}
