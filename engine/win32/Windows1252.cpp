// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Windows1252.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace Windows1252 {

namespace {
constexpr UINT Page = 1252;
}

QByteArray Encodeur::encode(const QString& texte)
{
    if (texte.isEmpty())
        return {};
    const auto* large = reinterpret_cast<const wchar_t*>(texte.utf16());
    const int n = int(texte.size());
    BOOL remplace = FALSE;
    // No "best fit" (é for an ě): a character the page lacks is an error, as with ICU.
    const int taille = WideCharToMultiByte(Page, WC_NO_BEST_FIT_CHARS, large, n, nullptr, 0, "?", &remplace);
    QByteArray octets(taille, Qt::Uninitialized);
    WideCharToMultiByte(Page, WC_NO_BEST_FIT_CHARS, large, n, octets.data(), taille, "?", &remplace);
    if (remplace || taille != n)
        erreur_ = true;
    return octets;
}

QString Decodeur::decode(const QByteArray& octets)
{
    if (octets.isEmpty())
        return {};
    const int n = int(octets.size());
    const int taille = MultiByteToWideChar(Page, 0, octets.constData(), n, nullptr, 0);
    QString texte(taille, Qt::Uninitialized);
    MultiByteToWideChar(Page, 0, octets.constData(), n, reinterpret_cast<wchar_t*>(texte.data()), taille);
    return texte;
}

} // namespace Windows1252
