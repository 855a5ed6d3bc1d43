// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Feuilles.h"

#include "Constantes.h"
#include "PorteImages.h"
#include "TablesNiveaux.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

#include <cmath>
#include <vector>

namespace {

QString CheminDense(const QString& fichier) { return Feuilles::DossierDense + QLatin1Char('/') + fichier; }

// Which of a 1-bit picture's two palette entries its pixels use (bit 0 and bit 1).
int IndicesUtilises(const QImage& image)
{
    const int largeur = image.width();
    const int pleins = largeur / 8;
    const int reste = largeur % 8;
    // The bits of the last, partial byte that hold pixels.
    const uchar masque = image.format() == QImage::Format_Mono ? uchar(0xFF << (8 - reste)) : uchar((1 << reste) - 1);
    int utilises = 0;
    for (int y = 0; y < image.height() && utilises != 3; ++y) {
        const uchar* ligne = image.constScanLine(y);
        for (int i = 0; i < pleins && utilises != 3; ++i) {
            utilises |= ligne[i] != 0xFF ? 1 : 0;
            utilises |= ligne[i] != 0x00 ? 2 : 0;
        }
        if (reste) {
            const uchar bits = ligne[pleins] & masque;
            utilises |= bits != masque ? 1 : 0;
            utilises |= bits != 0 ? 2 : 0;
        }
    }
    return utilises;
}

// The share of ink in blocks of `cote` pixels over the part `r` of a picture, row
// by row; the ink is the colour the part has least of (black lines on white, or a
// white part on black).
std::vector<double> Encre(const QImage& image, const QRect& r, int cote)
{
    // `image` is one bit a pixel, most significant bit first: a pixel is dark when its
    // bit names the darker palette entry.
    const int sombre = qGray(image.color(0)) < qGray(image.color(1)) ? 0 : 1;
    const int colonnes = r.width() / cote, lignes = r.height() / cote;
    std::vector<double> parts(size_t(colonnes) * size_t(lignes), 0.0);
    double sombres = 0;
    for (int y = 0; y < lignes * cote; ++y) {
        const uchar* ligne = image.constScanLine(r.top() + y);
        double* rangee = parts.data() + size_t(y / cote) * size_t(colonnes);
        for (int bloc = 0; bloc < colonnes; ++bloc) {
            int n = 0;
            for (int x = r.left() + bloc * cote, fin = x + cote; x < fin; ++x)
                n += ((ligne[x >> 3] >> (7 - (x & 7))) & 1) == sombre ? 1 : 0;
            rangee[bloc] += n;
            sombres += n;
        }
    }
    const double aire = double(cote) * cote;
    const bool inverse = sombres * 2 > aire * double(parts.size());
    for (double& p : parts)
        p = (inverse ? aire - p : p) / aire;
    return parts;
}

// How far the drawings in `r` of the plain picture and in twice `r` of the dense one
// differ, against the ink they hold: 0 for the same.
double Ecart(const QImage& simple, const QImage& dense, const QRect& r, int cote)
{
    const std::vector<double> a = Encre(simple, r, cote);
    const std::vector<double> b = Encre(dense, QRect(r.topLeft() * 2, r.size() * 2), 2 * cote);
    double ecart = 0, encre = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        ecart += std::abs(a[i] - b[i]);
        encre += a[i] + b[i];
    }
    return encre > 0 ? ecart / encre : 0.0;
}

} // namespace

QStringList Feuilles::Noms()
{
    QStringList noms;
    for (int n = 1; n <= Niveaux::NombreNiveaux; ++n)
        for (const std::string& nom : {Niveaux::FichierModeles(n), Niveaux::FichierVues(n)})
            if (const QString fichier = QString::fromStdString(nom); !noms.contains(fichier))
                noms.append(fichier);
    return noms;
}

QSize Feuilles::TailleAttendue(const QString& nom, int ratio)
{
    const QSize cellule = nom.startsWith(QLatin1String("modeles")) ? CaseModeles : CaseVues;
    return QSize(cellule.width() * Orthon::ColonnesGrille, cellule.height() * Orthon::LignesGrille) * ratio;
}

bool Feuilles::NoirEtBlanc(const QImage& image)
{
    const QRgb noir = qRgb(0, 0, 0), blanc = qRgb(255, 255, 255);
    if ((image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB)
        && image.colorCount() == 2) {
        const QRgb c0 = image.color(0) | 0xFF000000u, c1 = image.color(1) | 0xFF000000u;
        const bool paire = (c0 == noir && c1 == blanc) || (c0 == blanc && c1 == noir);
        return paire && IndicesUtilises(image) == 3;
    }
    // Any other depth: every pixel looked at.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    bool vuNoir = false, vuBlanc = false;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = ligne[x] | 0xFF000000u;
            if (c == noir)
                vuNoir = true;
            else if (c == blanc)
                vuBlanc = true;
            else
                return false;
        }
    }
    return vuNoir && vuBlanc;
}

bool Feuilles::MemeDessin(const QImage& simple, const QImage& dense)
{
    // Cell by cell, in blocks of ten pixels where the two resolutions' line widths no
    // longer matter. On the drill's sheets the same drawing differs by under 0.03 on
    // average over the cells, another level's sheet by over 0.07.
    if (dense.size() != simple.size() * 2)
        return false;
    const QImage monoSimple = simple.convertToFormat(QImage::Format_Mono);
    const QImage monoDense = dense.convertToFormat(QImage::Format_Mono);
    const QSize cellule(simple.width() / Orthon::ColonnesGrille, simple.height() / Orthon::LignesGrille);
    double somme = 0;
    for (int k = 0; k < Orthon::CasesGrille; ++k) {
        const QPoint coin((k % Orthon::ColonnesGrille) * cellule.width(),
                          (k / Orthon::ColonnesGrille) * cellule.height());
        somme += Ecart(monoSimple, monoDense, QRect(coin, cellule), 10);
    }
    return somme / Orthon::CasesGrille < 0.045;
}

bool Feuilles::Verifier(const QString& chemin, const QString& nom, int ratio, QString* erreur, QImage* image)
{
    QImage lue;
    if (!PorteImages::Lire(chemin, &lue, erreur, TailleAttendue(nom, ratio)))
        return false;
    if (!NoirEtBlanc(lue)) {
        if (erreur)
            *erreur = QStringLiteral("Le fichier « %1 » n'est pas une feuille en noir et blanc.").arg(chemin);
        return false;
    }
    if (image)
        *image = std::move(lue);
    return true;
}

bool Feuilles::Dense(const QString& fichier, bool ecranDense)
{
    return ecranDense && QFileInfo::exists(CheminDense(fichier));
}

bool Feuilles::VerifierTout(bool ecranDense)
{
    for (const QString& nom : Noms()) {
        QString raison;
        QImage simple;
        if (!Verifier(nom, nom, 1, &raison, &simple)) {
            Arreter(nom, raison);
            return false;
        }
        if (!Dense(nom, ecranDense))
            continue;
        const QString chemin = CheminDense(nom);
        QImage dense;
        if (!Verifier(chemin, nom, 2, &raison, &dense)) {
            Arreter(chemin, raison);
            return false;
        }
        if (!MemeDessin(simple, dense)) {
            Arreter(chemin, QStringLiteral("Le fichier « %1 » ne montre pas les dessins de « %2 ».").arg(chemin, nom));
            return false;
        }
    }
    return true;
}

bool Feuilles::Charger(PorteImages& porte, QString& charge, const QString& fichier, bool ecranDense)
{
    if (codeArret_ != 0)
        return false;
    const bool dense = Dense(fichier, ecranDense);
    const QString chemin = dense ? CheminDense(fichier) : fichier;
    // The sheets never change during a run: a level's file is decoded once.
    if (charge == chemin)
        return true;
    QString raison;
    QImage image;
    if (!Verifier(chemin, fichier, dense ? 2 : 1, &raison, &image)) {
        charge.clear();
        Arreter(chemin, raison);
        return false;
    }
    porte.Prendre(std::move(image), dense ? 2.0 : 1.0);
    charge = chemin;
    return true;
}

void Feuilles::Arreter(const QString& fichier, const QString& raison)
{
    codeArret_ = 2;
    const bool enCours = bool(avantArret_);
    QMessageBox::critical(fenetre_, QString::fromLatin1(Orthon::Titre),
                          QStringLiteral("Impossible de lire l'image « %1 » dans le dossier « %2 » :\n%3\n\n"
                                         "Orthon ne peut pas continuer sans ses images et va s'arrêter. %4")
                              .arg(fichier, QDir::toNativeSeparators(QDir::currentPath()), raison,
                                   enCours ? QStringLiteral("Vous pouvez d'abord enregistrer votre note.")
                                           : QStringLiteral("Les scores déjà enregistrés sont conservés.")));
    // The mark of the run is not lost with the sheet: it can be recorded first.
    if (enCours)
        avantArret_();
    // Before the event loop runs (at start-up) the code is returned to main instead: an
    // exit asked then would end every later modal loop at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(codeArret_);
}
