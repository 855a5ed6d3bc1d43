// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The name box of a recording takes only what the score file holds as typed: a
// keystroke or a paste that would bring in any other character is refused whole, so
// the name read back is always the name on screen. Every exercise's name box uses it,
// and every recording refuses a name left empty in the same words.
#pragma once

#include "FichierScores.h"

#include <QValidator>

class FiltreNom : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override { return NomAcceptable(texte) ? Acceptable : Invalid; }
};

// A name left empty, or blank (as a refused paste may leave it), names no pupil.
inline bool NomVide(const QString& nom) { return nom.trimmed().isEmpty(); }
inline QString RaisonNomVide()
{
    return QStringLiteral("Le nom est vide : écrivez le nom de l'élève, puis enregistrez.");
}
