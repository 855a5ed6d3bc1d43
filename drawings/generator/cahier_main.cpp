// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// orthon-cahier N [DOSSIER]         book N (1 .. 2^31 - 1; 0 is the built-in catalogue):
//                                   its 24 sheets, their 2x copies, its contact sheets and
//                                   its catalogue, into DOSSIER (default ~/Orthon/cahiers/N)
// orthon-cahier [N] --pdf FICHIER   the printable workbook of book N (built-in by default)
// Once the book is made, it prints its lines per view, series by series, beside the
// built-in catalogue's (the file the build writes, in the program's share/orthon).
#include "Cahier.h"
#include "CahierPdf.h"
#include "Catalogue.h"
#include "LigneDeCommande.h"
#include "Preuve.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <iostream>

namespace {

const LigneDeCommande::Programme Programme{
    "orthon-cahier", "orthon-cahier N [DOSSIER]\northon-cahier [N] --pdf FICHIER",
    "  N               numéro du cahier, de 1 à 2147483647 (0\u202F: le cahier d’origine)\n"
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

// "-1" is a number out of range, not an option: it is told as such.
bool EstNegatif(const QString& texte)
{
    return texte.size() > 1 && texte.front() == QLatin1Char('-')
           && std::all_of(texte.begin() + 1, texte.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// The file `nom` of the program's own share/orthon, beside its bin/ (the build lays
// out a share/orthon beside the program in the same way): an installed program never
// looks into the build's or the sources' folders.
QString Installe(const QString& nom)
{
    const QString programme = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QDir::cleanPath(QFileInfo(programme).absoluteDir().filePath("../share/orthon/" + nom));
}

// The built-in catalogue.
QString DossierCatalogueOrigine() { return Installe("catalogue"); }

// The book's lines per view, and the built-in catalogue's when the build wrote them;
// then its questions that have a typical error among their candidates.
void AfficherDifficulte(std::uint32_t numero, const Dessins::Calculs& calculs, std::ostream& sortie)
{
    Dessins::Difficultes origine{};
    const bool avecOrigine = Dessins::LireDifficulte(Installe("difficulte.txt"), origine);
    sortie << Dessins::TableDifficulte(numero, Dessins::MesurerDifficulte(calculs), avecOrigine ? &origine : nullptr)
           << Dessins::TableVoisins(calculs);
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
#ifdef _WIN32
    PosixWin32::SortiesUtf8();
#endif
    const QStringList arguments = LigneDeCommande::Arguments(argc, argv);
    for (const QString& argument : arguments.mid(1))
        if (EstNegatif(argument))
            return LigneDeCommande::Refuser(
                Programme,
                "«\u202F" + argument + "\u202F» n’est pas un numéro de cahier (un nombre de 0 à 2147483647)");
    QCommandLineParser analyseur;
    const QCommandLineOption optionPdf("pdf", "le cahier à imprimer", "FICHIER");
    analyseur.addOption(optionPdf);
    if (const auto fin = LigneDeCommande::Lire(analyseur, arguments, Programme))
        return *fin;
    const QStringList positionnels = analyseur.positionalArguments();
    const bool avecPdf = analyseur.isSet(optionPdf);
    const QString pdf = analyseur.value(optionPdf);
    if (avecPdf && positionnels.size() > 1)
        return LigneDeCommande::Refuser(Programme, "--pdf écrit un fichier, pas un dossier\u202F: trop d’arguments");
    if (!avecPdf && positionnels.isEmpty())
        return LigneDeCommande::Refuser(Programme, "le numéro du cahier manque");
    if (!avecPdf && positionnels.size() > 2)
        return LigneDeCommande::Refuser(Programme, "trop d’arguments");
    std::uint32_t numero = 0;
    if (!positionnels.isEmpty() && !LireNumero(positionnels[0], numero))
        return LigneDeCommande::Refuser(Programme,
                                        "«\u202F" + positionnels[0]
                                            + "\u202F» n’est pas un numéro de cahier (un nombre de 0 à 2147483647)");
    QString dossier;
    if (!avecPdf) {
        if (positionnels.size() > 1) {
            dossier = positionnels[1];
        } else {
            const QString maison = qEnvironmentVariable("HOME");
            if (maison.isEmpty()) {
                return LigneDeCommande::Refuser(Programme, "HOME n’est pas défini, donnez le dossier du cahier");
            }
            dossier = QDir(maison).filePath("Orthon/cahiers/" + QString::number(numero));
        }
    }
    // A folder that would be refused is told at once, not once the book is made.
    if (!avecPdf && !Dessins::DossierPourCahier(dossier, std::cerr))
        return 1;
    Livre livre;
    try {
        livre = Faire(numero);
    } catch (const std::exception& e) {
        std::cerr << "orthon-cahier\u202F: cahier " << numero << " impossible\u202F: " << e.what() << "\n";
        return 2;
    }
    const bool ecrit = avecPdf ? Dessins::EcrireCahierPdf(livre.calculs, numero, pdf, std::cerr)
                               : Dessins::EcrireCahier(livre.catalogue, livre.calculs, numero, dossier, std::cerr);
    if (!ecrit)
        return 1;
    // The PDF may have taken the standard output ("-"): the table then goes to the errors'.
    AfficherDifficulte(numero, livre.calculs, avecPdf && pdf == "-" ? std::cerr : std::cout);
    return 0;
}
