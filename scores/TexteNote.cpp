// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "TexteNote.h"

#include <cmath>

namespace {

// Rounds the shortest decimal text of `valeur` to hundredths, half away from zero.
// Working on the decimal digits (rather than on valeur * 100) keeps 1.005 -> 1.01 and
// 0.625 -> 0.63, as a reader of the number would round it.
bool CentiemesArrondis(double valeur, bool& negatif, qulonglong& entier, int& centiemes)
{
    if (!std::isfinite(valeur))
        return false;
    negatif = std::signbit(valeur);
    const QString texte = QString::number(std::fabs(valeur), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = texte.indexOf(QLatin1Char('.'));
    const QString partieEntiere = point < 0 ? texte : texte.left(point);
    const QString decimales = point < 0 ? QString() : texte.mid(point + 1);

    bool ok = false;
    entier = partieEntiere.toULongLong(&ok);
    if (!ok)
        return false;
    auto chiffre = [&decimales](int i) { return i < decimales.size() ? decimales.at(i).digitValue() : 0; };
    centiemes = chiffre(0) * 10 + chiffre(1);
    if (chiffre(2) >= 5) {
        if (++centiemes == 100) {
            centiemes = 0;
            ++entier;
        }
    }
    if (entier == 0 && centiemes == 0)
        negatif = false; // no "-0,00"
    return true;
}

// The regional decimal separator when the score file can hold it; the Arabic and Persian
// one (U+066B) has no Windows-1252 byte, and those locales write a point with ASCII digits.
QString SeparateurDecimal(const QLocale& locale)
{
    const QString separateur = locale.decimalPoint();
    if (separateur.size() == 1 && separateur.at(0).unicode() < 0x100)
        return separateur;
    return QStringLiteral(".");
}

} // namespace

QString NombreDeuxDecimales(double valeur, const QLocale& locale)
{
    bool negatif = false;
    qulonglong entier = 0;
    int centiemes = 0;
    if (!CentiemesArrondis(valeur, negatif, entier, centiemes))
        return locale.toString(valeur, 'f', 2); // nan / inf: whatever the locale writes for them

    // ASCII digits whatever the locale's own digits: the score file holds only
    // Windows-1252, and one mark reads the same on screen and in the file.
    QString texte = QString::number(entier);
    for (qsizetype i = texte.size() - 3; i > 0; i -= 3)
        texte.insert(i, locale.groupSeparator());
    texte += SeparateurDecimal(locale);
    texte += QLatin1Char(static_cast<char>('0' + centiemes / 10));
    texte += QLatin1Char(static_cast<char>('0' + centiemes % 10));
    if (negatif)
        texte.prepend(QLatin1Char('-'));
    return texte;
}

QString TexteNote(double note, const QLocale& locale)
{
    return NombreDeuxDecimales(note, locale) + QStringLiteral(" /20");
}

QString TexteNoteSur(double note, const QLocale& locale)
{
    return NombreDeuxDecimales(note, locale) + QStringLiteral(" Sur 20");
}
