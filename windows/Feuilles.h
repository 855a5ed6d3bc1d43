// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The drill's sheets as a whole: which file a level shows (on a dense screen the one
// drawn at twice the resolution, from the folder "2x"), the check of every sheet,
// and the stop of the drill when one cannot be used. A sheet is used only if it is a
// regular file that decodes whole to the size of its kind (twice that size in "2x"),
// in black and white; anything else is told by a message box naming the file.
#pragma once

#include "Constantes.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class PorteImages;
class QWidget;

class Feuilles {
public:
    // The cells of the part pictures (modelesN.bmp) and of the sheets of views (vuesNM.bmp).
    static constexpr QSize CaseModeles{Orthon::LargeurCaseModeles, Orthon::HauteurCaseModeles};
    static constexpr QSize CaseVues{Orthon::LargeurCaseVues, Orthon::HauteurCaseVues};
    static inline const QString DossierDense = QStringLiteral("2x");

    // `fenetre` carries the message boxes.
    explicit Feuilles(QWidget* fenetre) : fenetre_(fenetre) {}

    // Every sheet file of the 18 levels, each named once.
    static QStringList Noms();
    // The size a sheet named `nom` must have at `ratio` (2 in the folder "2x").
    static QSize TailleAttendue(const QString& nom, int ratio = 1);
    // Decodes `chemin` and checks it as a sheet named `nom` at `ratio`; `image`, when
    // given, receives it.
    static bool Verifier(const QString& chemin, const QString& nom, int ratio, QString* erreur,
                         QImage* image = nullptr);
    // True when the picture's pixels are black and white, both present.
    static bool NoirEtBlanc(const QImage& image);
    // True when `dense`, drawn at twice the resolution, shows the drawing of `simple`.
    static bool MemeDessin(const QImage& simple, const QImage& dense);

    // Checks every sheet, and on a dense screen the ones in "2x" against twice the
    // plain size and against their plain sheet. The first that fails stops the drill.
    bool VerifierTout(bool ecranDense);

    // Puts sheet `fichier` into `porte` unless it is already there (`charge` names what
    // the holder holds). A sheet that cannot be read stops the drill.
    bool Charger(PorteImages& porte, QString& charge, const QString& fichier, bool ecranDense);

    // Called once the drill runs: from then on a stop first offers what `avantArret` does
    // (the recording of the mark).
    void DefinirAvantArret(std::function<void()> avantArret) { avantArret_ = std::move(avantArret); }

    // The code the program ends with after a stop; 0 while every sheet is well.
    int CodeArret() const { return codeArret_; }

private:
    static bool Dense(const QString& fichier, bool ecranDense);
    void Arreter(const QString& fichier, const QString& raison);

    QWidget* fenetre_;
    std::function<void()> avantArret_;
    int codeArret_ = 0;
};
