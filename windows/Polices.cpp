/*
 * Builds each QFont on an ordered family list with the requested name first, so that Qt turns to
 * the substitutes only where that family is not installed; a name without an entry stands alone.
 */
#include "Polices.h"

#include <QStringList>

namespace {

QStringList Familles(const QString& famille)
{
    if (famille == QLatin1String("Times New Roman"))
        return {famille, QStringLiteral("Liberation Serif")};
    if (famille == QLatin1String("Arial") || famille == QLatin1String("MS Sans Serif"))
        return {famille, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    return {famille};
}

} // namespace

QFont Police(const QString& famille, double points, bool gras, bool italique)
{
    QFont police(famille);
    police.setFamilies(Familles(famille));
    police.setPointSizeF(points);
    police.setBold(gras);
    police.setItalic(italique);
    return police;
}
