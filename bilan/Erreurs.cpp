// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The kinds of the wrong answers as a teacher reads them: the codes the exercises write
// in the journal (those of the books' wrong cells, and the drawing check's), each said
// as what the pupil does.
#include "Bilan.h"

#include <algorithm>

namespace Bilan {

namespace {

// The six directions in the order the summary names two of them: the three asked,
// then the three others.
struct Direction {
    const char* code; // after "vue-"
    const char* nom;  // "la vue de ..."
};
constexpr std::array<Direction, 6> Directions{{
    {"face", "de face"},
    {"dessus", "de dessus"},
    {"droite", "de droite"},
    {"derriere", "de derrière"},
    {"dessous", "de dessous"},
    {"gauche", "de gauche"},
}};

int IndiceDirection(QStringView code)
{
    for (std::size_t i = 0; i < Directions.size(); ++i)
        if (code == QLatin1String(Directions[i].code))
            return int(i);
    return -1;
}

struct Libelle {
    const char* code;
    const char* texte;
};
constexpr std::array<Libelle, 13> Libelles{{
    {"miroir", "choisit la vue retournée comme dans un miroir"},
    {"envers", "choisit la vue à l’envers"},
    {"demi-tour", "choisit la vue tournée d’un demi-tour"},
    {"cachees-manquantes", "oublie les arêtes cachées"},
    {"cache-en-continu", "trace en continu des arêtes cachées"},
    {"continu-en-cache", "trace en pointillé des arêtes visibles"},
    {"types-echanges", "confond arêtes visibles et arêtes cachées"},
    {"trait-manquant", "oublie des arêtes"},
    {"trait-en-trop", "ajoute des arêtes qui n’existent pas"},
    {"detail-deplace", "déplace un détail ou en change la taille"},
    {"axes", "oublie ou ajoute des axes"},
    {"autre-piece", "prend la vue d’une autre pièce"},
    {"autre", "fait une autre erreur"},
}};

} // namespace

QString LibelleErreur(const QString& code, int vue)
{
    if (code.startsWith(QLatin1String("vue-"))) {
        const int prise = IndiceDirection(QStringView(code).mid(4));
        if (prise >= 0) {
            const QString nomPrise = QString::fromUtf8(Directions[std::size_t(prise)].nom);
            if (vue < 0 || vue > 2)
                return QStringLiteral("prend la vue %1 pour une autre").arg(nomPrise);
            if (vue == prise)
                return QStringLiteral("choisit la vue %1").arg(nomPrise);
            const int a = std::min(vue, prise), b = std::max(vue, prise);
            return QStringLiteral("confond la vue %1 et la vue %2")
                .arg(QString::fromUtf8(Directions[std::size_t(a)].nom),
                     QString::fromUtf8(Directions[std::size_t(b)].nom));
        }
    }
    for (const Libelle& l : Libelles)
        if (code == QLatin1String(l.code))
            return QString::fromUtf8(l.texte);
    return QStringLiteral("erreur «%1%2%1»").arg(QChar(Fine), code);
}

QList<std::pair<QString, qint64>> LesPlusFrequentes(const Genres& genres, qsizetype nombre)
{
    QList<std::pair<QString, qint64>> liste;
    for (auto it = genres.cbegin(); it != genres.cend(); ++it)
        liste.append({it.key(), it.value()});
    std::stable_sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return liste.mid(0, nombre);
}

QString FoisGenre(const std::pair<QString, qint64>& genre, QChar espace)
{
    return genre.first + espace + QStringLiteral(": %1 fois").arg(genre.second);
}

} // namespace Bilan
