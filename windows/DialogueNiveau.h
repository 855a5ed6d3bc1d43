// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// DialogueNiveau, the level choice: 18 options "Niveau 1" .. "Niveau 18" in three columns of
// six, "Annuler" and "OK". It is modeless; the main window's menu entry has already
// interrupted and abandoned the question on screen when it opens.
// Every rule is the engine's; the dialog only passes the pupil's choices on:
// - a click on an option sets the level; the question on screen stays;
// - a double click on an option, or "OK", hides the dialog and replaces the
//   abandoned question by one on the level chosen, with the same number;
// - "Annuler" and the close box give the abandoned question back to the pupil.
// The dialog is only hidden between openings, so it keeps its selection; its close
// box destroys it and the next opening makes a new one, with no option selected.
#pragma once

#include "Constantes.h"

#include <QWidget>

#include <array>

class BoutonOption3D;
class GroupeOptions3D;
class Moteur;
class Panneau3D;
class QPushButton;

class DialogueNiveau : public QWidget {
    Q_OBJECT
public:
    static constexpr int NombreOptions = Orthon::NombreNiveaux;

    DialogueNiveau(Moteur& moteur, QWidget* fenetrePrincipale, QWidget* parent = nullptr);
    ~DialogueNiveau() override;

    void Ouvrir(); // shown modeless, or brought to the front

    // The controls, public: the application and the tests reach them by these names.
    Panneau3D* CadreOK = nullptr;      // frame of "OK"
    QPushButton* BoutonOK = nullptr;   // "OK"
    Panneau3D* CadreAnnuler = nullptr; // frame of "Annuler"
    QPushButton* BoutonAnnuler = nullptr;
    Panneau3D* CadreNiveaux = nullptr; // frame of the options
    std::array<BoutonOption3D*, NombreOptions> BoutonsNiveau{};
    GroupeOptions3D* GroupeNiveaux = nullptr; // the group of BoutonsNiveau, by index

signals:
    // A level has been taken (OK or a double click): the other exercises take it too.
    void NiveauPris(int niveau);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConstruireControles();

    void CliquerOption(int indice);
    void DoubleCliquerOption(int indice);
    void CliquerOK();
    void CliquerAnnuler();
    void PrendreNiveau();
    void RendreQuestion();

    Moteur& moteur_;
    QWidget* fenetrePrincipale_;
};
