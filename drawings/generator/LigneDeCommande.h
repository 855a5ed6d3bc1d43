// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The command lines of the drawings' programs, in the same words as the drill's other
// commands: -h or --help prints the usage on standard output (status 0), --version
// the program's name and version, and a bad use is told on standard error as the
// program's name, the reason, then the usage (status 64, sysexits' EX_USAGE).
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace LigneDeCommande {

constexpr int MauvaisUsage = 64;

struct Programme {
    QString nom;     // as the user types it: "orthon-cahier"
    QString usage;   // what follows "Usage : ", a line a form, the name included
    QString details; // the arguments and options, a line each, after the usage
};

// The arguments of main(), decoded from the local encoding, the program first.
QStringList Arguments(int argc, char** argv);

// Adds -h, --help and --version to `analyseur`, then reads `arguments`. Gives the
// status to end with when the program stops here (help or version shown, a bad use
// told), nothing when it goes on; an option given twice is a bad use.
std::optional<int> Lire(QCommandLineParser& analyseur, const QStringList& arguments, const Programme& programme);

// Tells a bad use (the program's name, the reason, the usage) and gives MauvaisUsage.
int Refuser(const Programme& programme, const QString& raison);

} // namespace LigneDeCommande
