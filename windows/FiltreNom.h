// The name box of a recording takes only what the score file holds as typed: a
// keystroke or a paste that would bring in any other character is refused whole, so
// the name read back is always the name on screen. Every exercise's name box uses it.
#pragma once

#include "FichierScores.h"

#include <QValidator>

class FiltreNom : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texte, int&) const override { return NomAcceptable(texte) ? Acceptable : Invalid; }
};
