// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The summary's CSVs, for a spreadsheet under French settings: the marks, one row a
// mark, and the figures, one row a pupil × series × view; Windows-1252, CR LF, ";".
#include "Bilan.h"

#include "Commun.h"

#include <QStringEncoder>
#ifdef _WIN32
#include "Windows1252.h"
#endif

namespace Bilan {

namespace {

// A spreadsheet's cell takes "3600,0", not the group separator French sets in
// "3 600,0" (U+202F, which Windows-1252 lacks).
QLocale FrancaisSansGroupes()
{
    QLocale francais = Francais();
    francais.setNumberOptions(QLocale::OmitGroupSeparator);
    return francais;
}
QString NombreCsv(double v, int decimales) { return FrancaisSansGroupes().toString(v, 'f', decimales); }

// A spreadsheet runs a cell that begins with one of these as a formula.
QString SansFormule(const QString& texte)
{
    static const QString debuts = QStringLiteral("=+-@\t\r");
    return !texte.isEmpty() && debuts.contains(texte.front()) ? QLatin1Char('\'') + texte : texte;
}

QString ChampCsv(const QString& texte)
{
    QString champ = SansFormule(texte);
    champ.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + champ + QLatin1Char('"');
}

// Whether Windows-1252 holds a character: Latin-1 but for the C1 controls, whose
// places hold the 27 characters below.
bool Dans1252(QChar c)
{
    static const QString ajouts = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF) || ajouts.contains(c);
}

QByteArray En1252(QString texte)
{
    // What Windows-1252 lacks (what the reader could not decode, standing as U+FFFD, a
    // BOM or a character of another script in a journal's name) is written "?", never
    // as the converter's substitute byte 0x1A.
    for (QChar& c : texte)
        if (!Dans1252(c))
            c = QLatin1Char('?');
#ifdef _WIN32
    static Windows1252::Encodeur encodeur; // no ICU there: the system's code page
#else
    static QStringEncoder encodeur("windows-1252"); // made once: a converter is slow to find
#endif
    encodeur.resetState();
    return encodeur.encode(texte);
}

// The kinds of wrong answers of a cell, most often first, in one field: «oublie les
// arêtes cachées : 3 fois ; ...», the no-break space of Windows-1252 before the colons.
QString ChampGenres(const Genres& genres)
{
    QStringList textes;
    for (const auto& g : LesPlusFrequentes(genres, genres.size()))
        textes << FoisGenre(g, QChar(0xA0));
    return textes.isEmpty() ? QString() : ChampCsv(textes.join(QStringLiteral("\u00A0; ")));
}

// The rows of one pupil's cells that have answers.
QString LignesDetail(const Eleve& e)
{
    QString texte;
    for (int s = 0; s < NombreSeries; ++s)
        for (int v = 0; v < NombreVues; ++v) {
            const Cellule& c = e.grille[size_t(s)][size_t(v)];
            if (c.questions == 0 && c.solutions == 0)
                continue;
            const auto mediane = c.temps.Mediane();
            texte += ChampCsv(e.cle) + QLatin1Char(';') + ChampCsv(e.nom) + QLatin1Char(';') + QString::number(s + 1)
                     + QLatin1Char(';') + NomVue(v) + QLatin1Char(';') + QString::number(c.questions) + QLatin1Char(';')
                     + QString::number(c.justes) + QLatin1Char(';')
                     + (c.Part() ? NombreCsv(*c.Part() * 100, 1) : QString()) + QLatin1Char(';')
                     + QString::number(c.solutions) + QLatin1Char(';') + (mediane ? NombreCsv(*mediane, 1) : QString())
                     + QLatin1Char(';') + ChampGenres(c.erreurs) + QStringLiteral("\r\n");
        }
    return texte;
}

} // namespace

QByteArray EnTeteCsv() { return En1252(QStringLiteral("Nom;Clé;Date;Note\r\n")); }

QByteArray LigneNote(const Note& note) { return LigneNote(note, CleEleve(note.nom)); }

QByteArray LigneNote(const Note& note, const QString& cle)
{
    return En1252(ChampCsv(note.nom) + QLatin1Char(';') + ChampCsv(cle) + QLatin1Char(';') + JourFrancais(note.date)
                  + QLatin1Char(';') + (note.valeur ? Nombre(*note.valeur) : ChampCsv(note.texte))
                  + QStringLiteral("\r\n"));
}

QByteArray CsvDetail(const Resultat& resultat)
{
    QString texte = QStringLiteral("Clé;Nom;Série;Vue;Questions;Justes au premier essai;Part juste au premier essai "
                                   "(%);Solutions;Temps médian (s);Erreurs\r\n");
    for (const Eleve& e : resultat.eleves)
        texte += LignesDetail(e);
    for (const Eleve& e : resultat.horsListe)
        texte += LignesDetail(e);
    return En1252(texte);
}

} // namespace Bilan
