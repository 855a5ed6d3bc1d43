// The fonts the windows ask for. Where a family of the drill's layouts is missing,
// the face of the same widths stands in (Liberation for Arial and Times New Roman,
// a sans of Arial's widths for MS Sans Serif), so the texts keep inside their controls.
#pragma once

#include <QFont>
#include <QString>

QFont Police(const QString& famille, double points, bool gras = false, bool italique = false);
