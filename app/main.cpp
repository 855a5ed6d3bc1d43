// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Orthon: a drill in reading orthographic views.
#include "Application.h"
#include "Constantes.h"
#include "CopieUnique.h"
#include "Polices.h"
#include "StyleOrthon.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstring>

#ifndef ORTHON_VERSION
#define ORTHON_VERSION ""
#endif

namespace {

// Status of a start that could not go on for a reason told in a message.
constexpr int CodeVerrou = 3;
constexpr int CodeLanceur = 4;

// A message with the drill's title, its reason shown as plain text: a folder's name
// never becomes markup or a link.
void Prevenir(const QString& raison)
{
    QMessageBox boite(QMessageBox::Warning, QString::fromLatin1(Orthon::Titre),
                      QStringLiteral("Orthon ne peut pas démarrer.\n\n") + raison, QMessageBox::Ok);
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef _WIN32
    PosixWin32::SortiesUtf8();
#endif
    // Its usage and version are told before anything needs a display.
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        std::fputs("Usage\u202F: orthon\n"
                   "L’exercice de lecture des vues, dans le dossier courant, qui tient ses feuilles\u202F; "
                   "d’ordinaire, orthon-lanceur les y met et le lance.\n"
                   "  -h, --help      affiche cette aide\n"
                   "  --version       affiche la version\n",
                   stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("orthon %s\n", ORTHON_VERSION);
        return 0;
    }
    // The windows' faces are resolved through fontconfig as each is first asked for.
    QApplication qapp(argc, argv);
    QApplication::setStyle(new StyleOrthon);
    PreparerPolices();
    QApplication::setApplicationName(QStringLiteral("Orthon"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setQuitOnLastWindowClosed(false);

    // The launcher's way of telling the pupil why it could not start the drill, in a
    // window the desktop shows: orthon --erreur-lancement "why".
    if (argc == 3 && std::strcmp(argv[1], "--erreur-lancement") == 0) {
        Prevenir(QString::fromLocal8Bit(argv[2]));
        return CodeLanceur;
    }

    // A second copy ends at once, silently; a lock that cannot be used is told.
    CopieUnique copie;
    switch (copie.Prendre()) {
    case CopieUnique::Issue::Prise:
        break;
    case CopieUnique::Issue::AutreCopie:
        return 0;
    case CopieUnique::Issue::Echec:
        Prevenir(copie.Raison());
        return CodeVerrou;
    }

    Application drill;
    if (const int code = drill.Demarrer(); code != 0)
        return code;
    return QApplication::exec();
}
