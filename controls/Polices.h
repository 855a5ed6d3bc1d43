// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The fonts the windows ask for. The layouts name Windows families (Arial, Times New
// Roman, MS Sans Serif, ...); each is resolved once, through fontconfig, to an
// installed face: the family itself when it is there, else the face of the same
// widths (Liberation for Arial and Times New Roman, a sans of Arial's widths for MS
// Sans Serif, Liberation Sans Narrow for the stroke font Modern), else fontconfig's own
// choice for it. The font then names that face
// alone, so the toolkit never sorts fallbacks for a family that is not installed,
// and the texts keep inside their controls.
#pragma once

#include <QFont>
#include <QString>

QFont Police(const QString& famille, double points, bool gras = false, bool italique = false);

// The installed family that stands in for `famille` (the same on every call).
QString FamilleInstallee(const QString& famille);

// Starts reading fontconfig's configuration and caches on a thread of its own, once
// the display is connected, while the main window builds what needs no face; the
// first face asked for waits for it.
void PreparerPolices();
