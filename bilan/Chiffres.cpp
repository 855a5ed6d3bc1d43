// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The figures of the summary: a mark's value, a pupil's key, the durations' median, the
// cells of the series × view grids and a pupil's marks.
#include "Bilan.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace Bilan {

std::optional<double> ValeurDeNote(const QString& note)
{
    static const QRegularExpression motif(
        QStringLiteral("^\\s*(\\d{1,2})(?:[.,](\\d{1,2}))?\\s*(?:(?:/|Sur)\\s*20)?\\s*$"));
    const auto m = motif.match(note);
    if (!m.hasMatch())
        return std::nullopt;
    const double v = (m.captured(1) + QLatin1Char('.')
                      + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2)))
                         .toDouble();
    if (v > 20)
        return std::nullopt;
    return v;
}

QString CleEleve(const QString& nom)
{
    const QString decompose = nom.normalized(QString::NormalizationForm_D);
    QString cle;
    cle.reserve(decompose.size());
    for (const QChar c : decompose) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QLatin1Char('-') || c == QLatin1Char('_') || c.category() == QChar::Punctuation_Dash)
            cle += QLatin1Char(' ');
        else
            cle += c;
    }
    return cle.toCaseFolded().simplified();
}

// ---- Figures.

void Temps::Ajouter(qint64 millisecondes)
{
    const auto dixiemes = static_cast<quint32>(std::clamp<qint64>((millisecondes + 50) / 100, 0, 36000));
    ++comptes_[dixiemes];
    ++nombre_;
}

void Temps::Fusionner(const Temps& autre)
{
    for (const auto& [dixiemes, n] : autre.comptes_)
        comptes_[dixiemes] += n;
    nombre_ += autre.nombre_;
}

std::optional<double> Temps::Mediane() const
{
    if (nombre_ == 0)
        return std::nullopt;
    // The middle answer, or the mean of the two middle ones.
    const qint64 bas = (nombre_ - 1) / 2, haut = nombre_ / 2;
    qint64 vus = 0;
    std::optional<quint32> a;
    for (const auto& [dixiemes, n] : comptes_) {
        vus += n;
        if (!a && vus > bas)
            a = dixiemes;
        if (vus > haut)
            return (*a + dixiemes) / 20.0;
    }
    return std::nullopt;
}

void Cellule::Fusionner(const Cellule& autre)
{
    questions += autre.questions;
    justes += autre.justes;
    solutions += autre.solutions;
    for (auto it = autre.erreurs.cbegin(); it != autre.erreurs.cend(); ++it)
        erreurs[it.key()] += it.value();
    temps.Fusionner(autre.temps);
}

std::optional<double> Cellule::Part() const
{
    return questions > 0 ? std::optional<double>(double(justes) / double(questions)) : std::nullopt;
}

Cellule Serie(const Grille& grille, int serie)
{
    Cellule c;
    for (const Cellule& v : grille[size_t(serie)])
        c.Fusionner(v);
    return c;
}

Cellule Vue(const Grille& grille, int vue)
{
    Cellule c;
    for (const auto& serie : grille)
        c.Fusionner(serie[size_t(vue)]);
    return c;
}

Cellule Total(const Grille& grille)
{
    Cellule c;
    for (int s = 0; s < NombreSeries; ++s)
        c.Fusionner(Serie(grille, s));
    return c;
}

std::optional<double> Eleve::Moyenne() const
{
    return valeurs > 0 ? std::optional<double>(somme / double(valeurs)) : std::nullopt;
}

std::optional<double> Eleve::Tendance() const
{
    if (valeurs < 6)
        return std::nullopt;
    auto moyenne = [](const QList<double>& l) { return std::accumulate(l.begin(), l.end(), 0.0) / double(l.size()); };
    return moyenne(dernieres) - moyenne(premieres);
}

void Eleve::AjouterNote(const QString& nomTape, const QDate& date, std::optional<double> valeur)
{
    ++notes;
    if (graphies.contains(nomTape) || graphies.size() < GraphiesAuPlus)
        ++graphies[nomTape];
    if (!valeur)
        return;
    ++valeurs;
    somme += *valeur;
    derniere = valeur;
    meilleure = std::max(meilleure.value_or(0), *valeur);
    if (premieres.size() < 3)
        premieres.append(*valeur);
    dernieres.append(*valeur);
    if (dernieres.size() > 3)
        dernieres.removeFirst();
    Jour& jour = jours[date];
    jour.somme += *valeur;
    ++jour.nombre;
    jour.min = std::min(jour.min, *valeur);
    jour.max = std::max(jour.max, *valeur);
}

} // namespace Bilan
