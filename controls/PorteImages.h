// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The picture holder: loads one Windows bitmap and cuts it into 3 rows of 5 equal
// cells, numbered row by row from the top left. It is never shown; the grid and
// the picture box receive its cells. A cell is cut when first asked for and kept,
// so handing it out again costs nothing; a holder whose cells are shown one at a
// time keeps only the last ones it handed out, since a cut cell takes the screen's
// format (32 bits a pixel against the sheet's one).
#pragma once

#include "Constantes.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <array>

class PorteImages {
public:
    static constexpr int Lignes = Orthon::LignesGrille;
    static constexpr int Colonnes = Orthon::ColonnesGrille;
    static constexpr int Cellules = Orthon::CasesGrille;
    // Beyond this a header is refused before anything is decoded.
    static constexpr int CoteMaximal = 16384;
    static constexpr qint64 PixelsMaximum = 64LL * 1024 * 1024;

    // `cellulesGardees` (1 to 15) is how many of the cells last handed out are kept.
    explicit PorteImages(int cellulesGardees = Cellules);

    // Loads `fichier` (a name relative to the working folder, or a path). On
    // failure the holder keeps what it held and `erreur`, when given, receives a
    // French sentence naming the file and the reason.
    // `ratio` is the sheet's pixels per logical pixel: 2 for the sheets drawn at
    // twice the resolution, whose cells then take the same place on screen.
    bool Charger(const QString& fichier, QString* erreur = nullptr, qreal ratio = 1.0);

    // Reads and decodes `fichier` with every check of Charger, into `image`; the holder
    // is not touched. `taille`, when valid, is the only size accepted, told from the
    // header before any pixel is decoded.
    static bool Lire(const QString& fichier, QImage* image, QString* erreur = nullptr, const QSize& taille = QSize());

    // Takes a picture already read (by Lire), `ratio` as for Charger.
    void Prendre(QImage image, qreal ratio = 1.0);

    bool EstCharge() const { return !image_.isNull(); }
    const QImage& Image() const { return image_; }
    QSize TailleCellule() const;
    // Cell k, 0..14, as a picture of its own; a null pixmap out of range or before a load.
    QPixmap Cellule(int k) const;

private:
    void Garder(int k) const;

    QImage image_;
    qreal ratio_ = 1.0;
    int gardees_;
    mutable std::array<QPixmap, Cellules> cellules_; // cut on first request
    mutable std::array<int, Cellules> ordre_{};      // the cells kept, the last handed out first
    mutable int nombreGardees_ = 0;
};
