// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#pragma once
// Texts of the mark out of 20, as shown on screen and stored in the score file.

#include <QLocale>
#include <QString>

// The mark with at least one integer digit, digit grouping, exactly two decimals
// rounded half away from zero, the separators of `locale` and ASCII digits whatever
// the locale's own digits, then " /20". 12.5 under French settings gives "12,50 /20",
// under Egyptian Arabic settings "12.50 /20" (their separator has no Windows-1252 byte).
QString TexteNote(double note, const QLocale& locale = QLocale());

// Same number, followed by " Sur 20": "12,50 Sur 20".
QString TexteNoteSur(double note, const QLocale& locale = QLocale());

// The number alone, pattern "#,##0.00": "12,50", "1 234,57".
QString NombreDeuxDecimales(double valeur, const QLocale& locale = QLocale());
