// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Polices.h"

#include <QHash>
#include <QStringList>

#ifdef _WIN32
#include <QFontDatabase>
#include <QFontInfo>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <future>

namespace {

std::future<void>& Preparation()
{
    static std::future<void> preparation;
    return preparation;
}

// Waits for the set-up PreparerPolices started, if any.
void AttendrePreparation()
{
    if (Preparation().valid())
        Preparation().get();
}

// The families to try for one of the layouts', in order.
QStringList Candidates(const QString& famille)
{
    if (famille == QLatin1String("Times New Roman"))
        return {famille, QStringLiteral("Liberation Serif")};
    if (famille == QLatin1String("Arial") || famille == QLatin1String("MS Sans Serif"))
        return {famille, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    if (famille == QLatin1String("Modern")) // a narrow stroke font: a narrow sans keeps its widths
        return {famille, QStringLiteral("Liberation Sans Narrow")};
    return {famille};
}

#ifdef _WIN32
// Windows has no fontconfig: its own font list, and the face Qt's font matching
// gives (Windows's substitutes applied).
bool Installee(const QString& famille) { return QFontDatabase::families().contains(famille, Qt::CaseInsensitive); }

QString Correspondance(const QString& famille) { return QFontInfo(QFont(famille)).family(); }
#else
// True when a face of exactly this family is installed (no alias, no substitute).
bool Installee(const QString& famille)
{
    FcPattern* motif = FcPatternCreate();
    FcPatternAddString(motif, FC_FAMILY, reinterpret_cast<const FcChar8*>(famille.toUtf8().constData()));
    FcObjectSet* champs = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* trouvees = FcFontList(nullptr, motif, champs);
    const bool installee = trouvees && trouvees->nfont > 0;
    if (trouvees)
        FcFontSetDestroy(trouvees);
    FcObjectSetDestroy(champs);
    FcPatternDestroy(motif);
    return installee;
}

// The family of the one face fontconfig matches for `famille` (its aliases and
// defaults applied), or an empty string.
QString Correspondance(const QString& famille)
{
    FcPattern* motif = FcPatternCreate();
    FcPatternAddString(motif, FC_FAMILY, reinterpret_cast<const FcChar8*>(famille.toUtf8().constData()));
    FcConfigSubstitute(nullptr, motif, FcMatchPattern);
    FcDefaultSubstitute(motif);
    FcResult resultat = FcResultNoMatch;
    FcPattern* face = FcFontMatch(nullptr, motif, &resultat);
    QString trouvee;
    FcChar8* nom = nullptr;
    if (face && FcPatternGetString(face, FC_FAMILY, 0, &nom) == FcResultMatch)
        trouvee = QString::fromUtf8(reinterpret_cast<const char*>(nom));
    if (face)
        FcPatternDestroy(face);
    FcPatternDestroy(motif);
    return trouvee;
}
#endif

} // namespace

void PreparerPolices()
{
#ifndef _WIN32
    if (!Preparation().valid())
        Preparation() = std::async(std::launch::async, [] { FcInit(); });
#endif
}

QString FamilleInstallee(const QString& famille)
{
    AttendrePreparation();
    static QHash<QString, QString> resolues;
    if (const auto dejaVue = resolues.constFind(famille); dejaVue != resolues.constEnd())
        return *dejaVue;
    QString trouvee;
    for (const QString& candidate : Candidates(famille)) {
        if (Installee(candidate)) {
            trouvee = candidate;
            break;
        }
    }
    if (trouvee.isEmpty())
        trouvee = Correspondance(famille);
    if (trouvee.isEmpty())
        trouvee = famille; // no fontconfig answer: the toolkit chooses
    resolues.insert(famille, trouvee);
    return trouvee;
}

QFont Police(const QString& famille, double points, bool gras, bool italique)
{
    QFont police(FamilleInstallee(famille));
    police.setPointSizeF(points);
    police.setBold(gras);
    police.setItalic(italique);
    return police;
}
