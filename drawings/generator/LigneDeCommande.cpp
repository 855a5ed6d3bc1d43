// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "LigneDeCommande.h"

#include <iostream>

#ifndef ORTHON_VERSION
#define ORTHON_VERSION ""
#endif

namespace LigneDeCommande {

namespace {

QString TexteUsage(const Programme& programme)
{
    // The first form follows "Usage : ", eight characters long with its narrow space; the next
    // ones follow eight spaces, so that the forms line up under each other.
    QString texte;
    const QStringList formes = programme.usage.split('\n');
    for (int i = 0; i < formes.size(); ++i)
        texte += (i == 0 ? QStringLiteral("Usage\u202F: ") : QStringLiteral("        ")) + formes[i] + '\n';
    if (!programme.details.isEmpty())
        texte += programme.details + '\n';
    texte += QStringLiteral("  -h, --help      affiche cette aide\n"
                            "  --version       affiche la version\n");
    return texte;
}

// The parser gives option names without their dashes: "h" is told as "-h", "pdf" as "--pdf".
QString AvecTirets(const QString& nom) { return (nom.size() == 1 ? "-" : "--") + nom; }

} // namespace

QStringList Arguments(int argc, char** argv)
{
    // The program's own name stays at the front, since QCommandLineParser::parse skips the first
    // element of the list it is given.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

std::optional<int> Lire(QCommandLineParser& analyseur, const QStringList& arguments, const Programme& programme)
{
    // The caller's own options must already be in the parser: one added after this call would be
    // refused as unknown.
    const QCommandLineOption aide({"h", "help"}, "affiche cette aide");
    const QCommandLineOption version("version", "affiche la version");
    analyseur.addOption(aide);
    analyseur.addOption(version);
    // parse() leaves the messages and the exit status to this function, where process() would end
    // the program itself. A failure is told even when --help is also given.
    if (!analyseur.parse(arguments)) {
        const QStringList inconnues = analyseur.unknownOptionNames();
        if (!inconnues.isEmpty())
            return Refuser(programme, "option inconnue «\u202F" + AvecTirets(inconnues.front()) + "\u202F»");
        // The other refusal of the parser: an option that takes a value came last.
        return Refuser(programme, "l’option «\u202F" + arguments.last() + "\u202F» attend une valeur");
    }
    // Tested before the doubled options, so that "--help --help" shows the help instead of being
    // refused.
    if (analyseur.isSet(aide)) {
        std::cout << TexteUsage(programme).toStdString();
        return 0;
    }
    if (analyseur.isSet(version)) {
        std::cout << programme.nom.toStdString() << " " << ORTHON_VERSION << "\n";
        return 0;
    }
    // An option appears here once for each time it was given, so "--pdf a --pdf b" counts "pdf"
    // twice. value() would otherwise keep the last one silently.
    for (const QString& nom : analyseur.optionNames())
        if (analyseur.optionNames().count(nom) > 1)
            return Refuser(programme, "l’option «\u202F" + AvecTirets(nom) + "\u202F» est donnée deux fois");
    return std::nullopt;
}

int Refuser(const Programme& programme, const QString& raison)
{
    std::cerr << programme.nom.toStdString() << "\u202F: " << raison.toStdString() << "\n"
              << TexteUsage(programme).toStdString();
    return MauvaisUsage;
}

} // namespace LigneDeCommande
