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
#include "Preuve.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <iostream>

namespace {

const char* const Usage = "usage\u202F: orthon-cahier N [DOSSIER]\n"
                          "        orthon-cahier [N] --pdf FICHIER\n"
                          "N\u202F: numéro du cahier, de 1 à 2147483647 (0\u202F: le cahier d’origine)\n";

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
    return texte.size() > 1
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
    QStringList positionnels;
    QString pdf;
    bool avecPdf = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--pdf" && !avecPdf && i + 1 < argc) {
            avecPdf = true;
            pdf = QString::fromLocal8Bit(argv[++i]);
        } else if (arg.startsWith("-") && arg != "-" && !EstNegatif(arg)) {
            std::cerr << "orthon-cahier\u202F: option inconnue «\u202F" << arg.toStdString() << "\u202F»\n" << Usage;
            return 64;
        } else {
            positionnels << arg;
        }
    }
    std::uint32_t numero = 0;
    if ((avecPdf && positionnels.size() > 1) || (!avecPdf && (positionnels.isEmpty() || positionnels.size() > 2))) {
        std::cerr << Usage;
        return 64;
    }
    if (!positionnels.isEmpty() && !LireNumero(positionnels[0], numero)) {
        std::cerr << "orthon-cahier\u202F: «\u202F" << positionnels[0].toStdString()
                  << "\u202F» n’est pas un numéro de cahier (un nombre de 0 à 2147483647)\n";
        return 64;
    }
    QString dossier;
    if (!avecPdf) {
        if (positionnels.size() > 1) {
            dossier = positionnels[1];
        } else {
            const QString maison = qEnvironmentVariable("HOME");
            if (maison.isEmpty()) {
                std::cerr << "orthon-cahier\u202F: HOME n’est pas défini, donnez le dossier du cahier\n";
                return 64;
            }
            dossier = QDir(maison).filePath("Orthon/cahiers/" + QString::number(numero));
        }
    }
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
