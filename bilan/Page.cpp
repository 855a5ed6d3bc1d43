// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The summary's page, one file that needs no network: the class on screen and on paper
// (A4 portrait, a section a page), then a page per pupil, each of them printable alone.
#include "Bilan.h"

#include "Commun.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace Bilan {

namespace {

const QString FineEsp = QString(QChar(Fine));

QString NomAffiche(const QString& nom) { return nom.trimmed().isEmpty() ? QStringLiteral("(sans nom)") : nom; }

// Under 10 as the mark is shown, to two decimals: 9,996 shows as 10,00 and is not.
bool SousDix(double note) { return std::round(note * 100) < 1000; }

// A mark, flagged when under 10: a sign as well as a colour, for a page printed in grey.
QString Marque(const std::optional<double>& v)
{
    if (!v)
        return QStringLiteral("<td class=\"n\">—</td>");
    if (SousDix(*v))
        return QStringLiteral("<td class=\"n faible\" title=\"sous 10\">▼%1%2</td>").arg(FineEsp, Nombre(*v));
    return QStringLiteral("<td class=\"n\">%1</td>").arg(Nombre(*v));
}

QString CelluleTendance(const std::optional<double>& t)
{
    if (!t)
        return QStringLiteral("<td class=\"n\">—</td>");
    const QString signe = *t > 0.005 ? QStringLiteral("+") : *t < -0.005 ? QStringLiteral("−") : QString();
    const QString fleche = *t >= 1 ? QStringLiteral("↗") : *t <= -1 ? QStringLiteral("↘") : QStringLiteral("→");
    return QStringLiteral("<td class=\"n\">%1 %2%3</td>").arg(fleche, signe, Nombre(std::abs(*t)));
}

// A cell of the pupil × series table: the share right at the first try, the count of
// questions, its colour from red (none) to green (all).
QString CellulePart(const Cellule& c, const QString& quoi)
{
    const auto part = c.Part();
    if (!part)
        return QStringLiteral("<td class=\"p vide\">·</td>");
    const auto mediane = c.temps.Mediane();
    const QString detail = QStringLiteral("%1%2: %3 question(s), %4 justes au premier essai, %5 solution(s)%6")
                               .arg(quoi, FineEsp)
                               .arg(c.questions)
                               .arg(Pourcent(*part))
                               .arg(c.solutions)
                               .arg(mediane ? QStringLiteral(", temps médian ") + UneDecimale(*mediane)
                                                  + QStringLiteral("\u00A0s")
                                            : QString());
    return QStringLiteral("<td class=\"p\" style=\"background:hsl(%1,70%,80%)\" title=\"%2\"><b>%3</b>"
                          "<small>%4\u00A0q.</small></td>")
        .arg(qRound(*part * 120))
        .arg(Echapper(detail), Pourcent(*part))
        .arg(c.questions);
}

QString NomSerie(int s) { return QStringLiteral("série ") + QString::number(s + 1); }
QString NomVueAffiche(int v) { return v < Orthon::NombreDirections ? NomVue(v) : QStringLiteral("sans vue"); }

// The chart of a pupil's marks over the class's days: the mean of each day, and the
// range of the day's marks where there are several.
class Graphique {
public:
    Graphique(const QDate& premier, const QDate& dernier)
        : premier_(premier), dernier_(dernier), jours_(std::max<qint64>(premier.daysTo(dernier), 0))
    {}

    QString Dessiner(const Eleve& eleve) const
    {
        const QString svg = QStringLiteral("<svg class=\"courbe\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" "
                                           "role=\"img\" aria-label=\"Notes de %3 au fil des jours\">")
                                .arg(L)
                                .arg(H)
                                .arg(Echapper(NomAffiche(eleve.nom)));
        return svg + Paliers() + Dates() + Notes(eleve) + QStringLiteral("</svg>");
    }

private:
    static constexpr double L = 240, H = 78, G = 22, D = 12, Haut = 6, Bas = 20;

    double X(const QDate& d) const
    {
        return jours_ == 0 ? (G + L - D) / 2 : G + (L - G - D) * double(premier_.daysTo(d)) / double(jours_);
    }
    static double Y(double note) { return Haut + (H - Haut - Bas) * (20 - note) / 20; }
    static QString N(double v) { return QString::number(v, 'f', 1); }

    // The lines of 0, 10 and 20.
    static QString Paliers()
    {
        QString svg;
        for (int palier : {0, 10, 20})
            svg += QStringLiteral(
                       "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" class=\"%6\"/><text x=\"2\" y=\"%4\">%5</text>")
                       .arg(N(G))
                       .arg(N(Y(palier)))
                       .arg(N(L - D + 4))
                       .arg(N(Y(palier) + 3))
                       .arg(palier)
                       .arg(palier == 10 ? QStringLiteral("dix") : QStringLiteral("repere"));
        return svg;
    }

    // The dates on the axis: the first and last days of the class, and the middle one.
    QString Dates() const
    {
        QList<QDate> reperes{premier_};
        if (jours_ >= 2)
            reperes << premier_.addDays(jours_ / 2);
        if (jours_ >= 1)
            reperes << dernier_;
        QString svg;
        for (const QDate& d : reperes) {
            const QString ancre = d == premier_ && jours_ > 0   ? QStringLiteral("start")
                                  : d == dernier_ && jours_ > 0 ? QStringLiteral("end")
                                                                : QStringLiteral("middle");
            svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" class=\"repere\"/>"
                                  "<text x=\"%1\" y=\"%4\" text-anchor=\"%5\">%6</text>")
                       .arg(N(X(d)), N(Y(0)), N(Y(0) + 3), N(H - 4), ancre, d.toString(QStringLiteral("dd/MM/yy")));
        }
        return svg;
    }

    // The line through the days' means, then a point a day with its title.
    QString Notes(const Eleve& eleve) const
    {
        QStringList ligne;
        QString points;
        for (auto it = eleve.jours.cbegin(); it != eleve.jours.cend(); ++it) {
            const Jour& j = it.value();
            const double moyenne = j.somme / j.nombre;
            ligne << N(X(it.key())) + QLatin1Char(',') + N(Y(moyenne));
            if (j.nombre > 1)
                points += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" class=\"etendue\"/>")
                              .arg(N(X(it.key())), N(Y(j.max)), N(Y(j.min)));
            const QString titre = j.nombre == 1 ? Nombre(moyenne)
                                                : QStringLiteral("%1 notes, de %2 à %3, moyenne %4")
                                                      .arg(j.nombre)
                                                      .arg(Nombre(j.min), Nombre(j.max), Nombre(moyenne));
            points += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"2.5\"%5><title>%3%6: %4</title></circle>")
                          .arg(N(X(it.key())), N(Y(moyenne)), JourFrancais(it.key()), titre,
                               SousDix(moyenne) ? QStringLiteral(" class=\"faible\"") : QString(), FineEsp);
        }
        if (ligne.size() > 1)
            return QStringLiteral("<polyline points=\"%1\"/>").arg(ligne.join(QLatin1Char(' '))) + points;
        return points;
    }

    const QDate premier_, dernier_;
    const qint64 jours_;
};

QString Courbe(const Eleve& eleve, const QDate& premier, const QDate& dernier)
{
    if (!premier.isValid() || eleve.jours.isEmpty())
        return {};
    return Graphique(premier, dernier).Dessiner(eleve);
}

// On screen, the page fits a window 1,000 pixels wide; on paper, A4 portrait, each
// section from the top of a page and each pupil on a page of their own, the colours
// printed, no row cut in two, the tables' headers again on each page, the charts of the
// class table left to the pupils' pages.
const char* const StyleHtml = R"(body{font-family:"Liberation Sans",Arial,sans-serif;margin:1em;color:#222}
h1{font-size:1.5em;margin-bottom:.2em}h2{font-size:1.2em;margin-top:1.5em}h3{font-size:1em;margin:1em 0 .3em}
.sous-titre{margin-top:0;color:#555}table{border-collapse:collapse;font-size:.9em;max-width:100%}
th,td{border:1px solid #bbb;padding:.2em .35em;vertical-align:middle}th{background:#eee;text-align:left}
td.n{text-align:right;white-space:nowrap}td.faible{color:#a40000;font-weight:bold}
td.p{text-align:center;min-width:2.6em}td.c{text-align:right;white-space:nowrap}td.c small{display:block;color:#333}td.p b{display:block}td.p small{color:#333}td.vide{color:#999}
table.eleves{font-size:.85em}table.eleves th,table.eleves td{padding:.2em .25em}table.eleves tbody td:first-child{min-width:8em;max-width:14em;overflow-wrap:anywhere}tbody th{white-space:nowrap}table.eleves a{color:inherit;text-decoration:none}
tfoot td,tfoot th{border-top:2px solid #555;font-weight:bold}.graphies{display:block;color:#666;font-size:.8em;white-space:pre-wrap}
.aucune{color:#a40000;font-style:italic}svg.courbe{display:block;width:110px;height:auto}svg .repere{stroke:#ccc}svg .dix{stroke:#e8a0a0}
svg text{font-size:9px;fill:#666}svg polyline{fill:none;stroke:#1a5fb4;stroke-width:1.5}
svg circle{fill:#1a5fb4}svg circle.faible{fill:#a40000}svg .etendue{stroke:#1a5fb4;stroke-opacity:.5}
.note{color:#555;font-size:.9em;max-width:60em}.rappel{color:#555;font-size:.85em;margin:0}
section.fiche{border-top:2px solid #555;margin-top:2em}section.fiche svg.courbe{width:100mm;max-width:100%}
.chiffres{margin:.3em 0}
@page{size:A4 portrait;margin:12mm}
@media print{body{margin:0;font-size:9pt}*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
section+section{break-before:page}section.fiche{border-top:none;margin-top:0}
h2,h3{break-after:avoid}tr,svg{break-inside:avoid}thead{display:table-header-group}
table.eleves th:last-child,table.eleves td:last-child{display:none}table.eleves tbody td:first-child{min-width:0}
td.p{min-width:0}th,td{padding:.15em .3em}a{color:inherit;text-decoration:none}})";

QString TitreParDefaut() { return QStringLiteral("Orthon — bilan de la classe"); }

QString Ancre(qsizetype rang) { return QStringLiteral("eleve-%1").arg(rang + 1); }

QString EnTeteEleves()
{
    QString t = QStringLiteral("<thead><tr><th>Élève</th><th>Notes</th><th>Dernière</th><th>Meilleure</th>"
                               "<th>Moyenne</th><th>Tendance</th>");
    for (int s = 0; s < NombreSeries; ++s)
        t += QStringLiteral("<th>Série %1</th>").arg(s + 1);
    for (int v = 0; v < 3; ++v)
        t += QStringLiteral("<th>Vue de %1</th>").arg(NomVueAffiche(v));
    return t + QStringLiteral("<th>Notes au fil des jours</th></tr></thead>\n");
}

// The other spellings met of a pupil's name, or none.
QString Graphies(const Eleve& e)
{
    QStringList autres;
    for (auto it = e.graphies.cbegin(); it != e.graphies.cend(); ++it)
        if (it.key() != e.nom || e.graphies.size() > 1)
            autres << QStringLiteral("«") + FineEsp + Echapper(it.key()) + FineEsp + QStringLiteral("»");
    if (autres.isEmpty() || (autres.size() == 1 && !e.deLaListe))
        return {};
    return QStringLiteral("<span class=\"graphies\">écrit %1</span>").arg(autres.join(QStringLiteral(", ")));
}

bool SansRien(const Eleve& e) { return e.notes == 0 && e.reponses == 0; }

QString LigneEleve(const Eleve& e, qsizetype rang, const Resultat& r)
{
    QString nom = QStringLiteral("<a href=\"#%1\">%2</a>").arg(Ancre(rang), Echapper(NomAffiche(e.nom)));
    if (e.deLaListe && SansRien(e))
        nom += QStringLiteral(" <span class=\"aucune\">aucune note</span>");
    nom += Graphies(e);
    QString ligne = QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td>%3%4%5%6")
                        .arg(nom, QString::number(e.notes), Marque(e.derniere), Marque(e.meilleure),
                             Marque(e.Moyenne()), CelluleTendance(e.Tendance()));
    for (int s = 0; s < NombreSeries; ++s)
        ligne += CellulePart(Serie(e.grille, s), NomSerie(s));
    for (int v = 0; v < 3; ++v)
        ligne += CellulePart(Vue(e.grille, v), QStringLiteral("vue de ") + NomVueAffiche(v));
    return ligne + QStringLiteral("<td>%1</td></tr>\n").arg(Courbe(e, r.premier, r.dernier));
}

QString LigneClasse(const Resultat& r)
{
    qint64 notes = 0, valeurs = 0;
    double somme = 0;
    for (const QList<Eleve>* l : {&r.eleves, &r.horsListe})
        for (const Eleve& e : *l)
            notes += e.notes, valeurs += e.valeurs, somme += e.somme;
    QString ligne = QStringLiteral("<tfoot><tr><th>Classe</th><td class=\"n\">%1</td><td></td><td></td>%2<td></td>")
                        .arg(QString::number(notes),
                             Marque(valeurs > 0 ? std::optional<double>(somme / double(valeurs)) : std::nullopt));
    for (int s = 0; s < NombreSeries; ++s)
        ligne += CellulePart(Serie(r.classe, s), QStringLiteral("classe, ") + NomSerie(s));
    for (int v = 0; v < 3; ++v)
        ligne += CellulePart(Vue(r.classe, v), QStringLiteral("classe, vue de ") + NomVueAffiche(v));
    return ligne + QStringLiteral("<td></td></tr></tfoot>\n");
}

// The figures of a cell of the series × view table, coloured as the share right at
// the first try.
QString Chiffres(const Cellule& c)
{
    if (c.questions == 0 && c.solutions == 0)
        return QStringLiteral("<td class=\"vide\">·</td>");
    const auto mediane = c.temps.Mediane();
    const auto part = c.Part();
    return QStringLiteral("<td class=\"c\"%5><b>%2</b> de %1\u00A0q.<small>%3\u00A0sol., %4</small></td>")
        .arg(c.questions)
        .arg(part ? Pourcent(*part) : QStringLiteral("—"))
        .arg(c.solutions)
        .arg(mediane ? UneDecimale(*mediane) + QStringLiteral("\u00A0s") : QStringLiteral("—"))
        .arg(part ? QStringLiteral(" style=\"background:hsl(%1,70%,88%)\"").arg(qRound(*part * 120)) : QString());
}

// Series by view: questions, right at the first try, solutions asked, median time.
QString SeriesParVues(const Grille& g)
{
    QString t = QStringLiteral("<table>\n<thead><tr><th></th>");
    const Cellule sansVue = Vue(g, NombreVues - 1);
    const int vues = sansVue.questions + sansVue.solutions > 0 ? NombreVues : NombreVues - 1; // a column only if used
    for (int v = 0; v < vues; ++v)
        t += QStringLiteral("<th>%1</th>")
                 .arg(v < 3 ? QStringLiteral("Vue de ") + NomVueAffiche(v) : QStringLiteral("Sans vue"));
    t += QStringLiteral("<th>Toutes</th></tr></thead>\n<tbody>\n");
    for (int s = 0; s < NombreSeries; ++s) {
        t += QStringLiteral("<tr><th>Série %1</th>").arg(s + 1);
        for (int v = 0; v < vues; ++v)
            t += Chiffres(g[size_t(s)][size_t(v)]);
        t += Chiffres(Serie(g, s)) + QStringLiteral("</tr>\n");
    }
    t += QStringLiteral("<tr><th>Toutes</th>");
    for (int v = 0; v < vues; ++v)
        t += Chiffres(Vue(g, v));
    return t + Chiffres(Total(g)) + QStringLiteral("</tr>\n</tbody>\n</table>\n");
}

QString NomCahier(int cahier)
{
    return cahier == 0 ? QStringLiteral("intégré") : QStringLiteral("n°\u00A0") + QString::number(cahier);
}

// Parts missed: the exercise, the book, where to find the part, how often it was asked
// and missed at the first try.
QString TableauDesPieces(const QList<Piece>& pieces)
{
    QString t = QStringLiteral("<table>\n<thead><tr><th>Exercice</th><th>Cahier</th><th>Où la trouver</th>"
                               "<th>Questions</th><th>Manquées au premier essai</th></tr></thead>\n<tbody>\n");
    for (const Piece& p : pieces)
        t += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td><td>%3</td><td class=\"n\">%4</td>"
                            "<td class=\"n\">%5 (%6)</td></tr>\n")
                 .arg(Echapper(NomExercice(p.exercice)), NomCahier(p.cahier), Echapper(OuTrouver(p)))
                 .arg(p.questions)
                 .arg(p.manquees)
                 .arg(Pourcent(double(p.manquees) / double(p.questions)));
    return t + QStringLiteral("</tbody>\n</table>\n");
}

QString TableauPieces(const Resultat& r)
{
    if (r.pieces.isEmpty())
        return {};
    return QStringLiteral("<h2>Les dix pièces les plus manquées</h2>\n") + TableauDesPieces(r.pieces)
           + QStringLiteral("<p class=\"note\">Une pièce est nommée comme dans son exercice (le niveau, la case de la "
                            "feuille des pièces, comptée de 1) et, pour les niveaux de «%1Choisir la vue%1» et de "
                            "«%1Dessiner la vue%1», par sa lettre dans le cahier imprimé du même cahier "
                            "(orthon-cahier N --pdf), à la page du même niveau.</p>\n")
                 .arg(FineEsp);
}

// The kinds of wrong answers met most often, as a list: «confond la vue de droite et la
// vue de gauche : 7 fois».
QString ListeGenres(const Genres& genres, qsizetype nombre)
{
    const auto frequentes = LesPlusFrequentes(genres, nombre);
    if (frequentes.isEmpty())
        return {};
    QString t = QStringLiteral("<ul class=\"erreurs\">\n");
    for (const auto& g : frequentes)
        t += QStringLiteral("<li>%1</li>\n").arg(Echapper(FoisGenre(g, QChar(Fine))));
    return t + QStringLiteral("</ul>\n");
}

// The class's kinds of wrong answers, most often first.
QString GenresDeLaClasse(const Resultat& r)
{
    const QString liste = ListeGenres(Total(r.classe).erreurs, 10);
    if (liste.isEmpty())
        return {};
    return QStringLiteral("<h2>Les erreurs les plus fréquentes</h2>\n") + liste
           + QStringLiteral(
                 "<p class=\"note\">Chaque réponse fausse dont l’exercice a reconnu le genre%1: la case ou la "
                 "pièce choisie (une autre vue de la pièce, la vue en miroir, sans ses arêtes cachées…) ou le "
                 "dessin vérifié (des arêtes oubliées, en trop, du mauvais type).</p>\n")
                 .arg(FineEsp);
}

// What a pupil did in each exercise: questions, right at the first try, solutions,
// marks recorded.
QString TableauExercices(const Eleve& e)
{
    QString t = QStringLiteral("<table>\n<thead><tr><th>Exercice</th><th>Questions</th><th>Justes au premier essai</th>"
                               "<th>Solutions</th><th>Notes enregistrées</th></tr></thead>\n<tbody>\n");
    for (auto it = e.exercices.cbegin(); it != e.exercices.cend(); ++it) {
        const Travail& x = it.value();
        t += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td><td class=\"n\">%3</td><td class=\"n\">%4</td>"
                            "<td class=\"n\">%5</td></tr>\n")
                 .arg(Echapper(NomExercice(it.key())), QString::number(x.questions),
                      x.questions > 0 ? Pourcent(double(x.justes) / double(x.questions)) : QStringLiteral("—"),
                      QString::number(x.solutions), QString::number(x.notes));
    }
    return t + QStringLiteral("</tbody>\n</table>\n");
}

// The parts missed kept on a pupil's page: enough to work on, few enough for its page.
constexpr qsizetype PiecesMontrees = 12;
// The kinds of wrong answers kept on a pupil's page.
constexpr qsizetype GenresMontres = 5;

// A pupil's page: their marks and chart, their results per series and view, the
// exercises played, the parts missed.
QString Fiche(const Eleve& e, qsizetype rang, const Resultat& r, const QString& rappel)
{
    QString t = QStringLiteral("<section class=\"fiche\" id=\"%1\">\n<p class=\"rappel\">%2</p>\n<h2>%3</h2>\n")
                    .arg(Ancre(rang), rappel, Echapper(NomAffiche(e.nom)));
    if (const QString g = Graphies(e); !g.isEmpty())
        t += QStringLiteral("<p>%1</p>\n").arg(g);
    if (SansRien(e))
        return t + QStringLiteral("<p class=\"aucune\">Aucune note ni réponse sur la période.</p>\n</section>\n");
    t += QStringLiteral("<p class=\"chiffres\">%1 note(s)").arg(e.notes);
    auto marque = [](const std::optional<double>& v) {
        return !v ? QStringLiteral("—") : SousDix(*v) ? QStringLiteral("▼") + FineEsp + Nombre(*v) : Nombre(*v);
    };
    if (e.valeurs > 0)
        t += QStringLiteral(", la dernière %1, la meilleure %2, la moyenne %3")
                 .arg(marque(e.derniere), marque(e.meilleure), marque(e.Moyenne()));
    if (const auto tendance = e.Tendance())
        t += QStringLiteral(", tendance %1%2")
                 .arg(*tendance > 0.005    ? QStringLiteral("+")
                      : *tendance < -0.005 ? QStringLiteral("−")
                                           : QString(),
                      Nombre(std::abs(*tendance)));
    t += FineEsp + QStringLiteral("; %1 réponse(s) dans le journal.</p>\n").arg(e.reponses);
    if (e.valeurs > 0)
        t += Courbe(e, r.premier, r.dernier) + QLatin1Char('\n');
    if (e.reponses > 0)
        t += QStringLiteral("<h3>Par série et par vue</h3>\n") + SeriesParVues(e.grille);
    if (!e.exercices.isEmpty())
        t += QStringLiteral("<h3>Exercices</h3>\n") + TableauExercices(e);
    if (!e.manquees.isEmpty()) {
        t += QStringLiteral("<h3>Pièces manquées au premier essai</h3>\n")
             + TableauDesPieces(e.manquees.mid(0, PiecesMontrees));
        if (e.manquees.size() > PiecesMontrees)
            t += QStringLiteral("<p class=\"note\">et %1 autre(s) pièce(s) manquée(s), moins souvent.</p>\n")
                     .arg(e.manquees.size() - PiecesMontrees);
    }
    if (const QString genres = ListeGenres(Total(e.grille).erreurs, GenresMontres); !genres.isEmpty())
        t += QStringLiteral("<h3>Erreurs les plus fréquentes</h3>\n") + genres;
    return t + QStringLiteral("</section>\n");
}

// The page's head, its title and what the summary read.
QString EnTetePage(const Resultat& r, const QDate& aujourdhui, const QString& titrePage, const QString& periode)
{
    const QString defaut = TitreParDefaut();
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width\">\n"
                                  "<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n<section>\n<h1>%1</h1>\n")
                       .arg(Echapper(titrePage), QString::fromUtf8(StyleHtml));
    if (titrePage != defaut)
        page += QStringLiteral("<p class=\"sous-titre\">%1</p>\n").arg(defaut);
    const qint64 eleves = r.eleves.size() + r.horsListe.size();
    page += QStringLiteral("<p>%1. %2 fichier(s) des scores et %3 journal(aux) lus, %4 note(s), "
                           "%5 réponse(s), %6 élève(s)")
                .arg(periode)
                .arg(r.fichiersLus)
                .arg(r.journauxLus)
                .arg(r.notes)
                .arg(r.reponses)
                .arg(eleves);
    if (r.premier.isValid())
        page += QStringLiteral(", notes du %1 au %2").arg(JourFrancais(r.premier), JourFrancais(r.dernier));
    return page + QStringLiteral(". Bilan fait le %1.</p>\n").arg(JourFrancais(aujourdhui));
}

// The pupils' table with the class row, and how to read it; the end of the first section.
QString TableauDesEleves(const Resultat& r)
{
    QString page = QStringLiteral("<table class=\"eleves\">\n") + EnTeteEleves() + QStringLiteral("<tbody>\n");
    for (qsizetype i = 0; i < r.eleves.size(); ++i)
        page += LigneEleve(r.eleves[i], i, r);
    page += QStringLiteral("</tbody>\n") + LigneClasse(r) + QStringLiteral("</table>\n");
    return page
           + QStringLiteral(
                 "<p class=\"note\">Notes sur 20, ▼ une note sous 10. Tendance%1: la moyenne des trois dernières "
                 "notes moins celle des trois premières (six notes au moins). Dans chaque série et chaque vue, la "
                 "part des questions justes au premier essai et le nombre de questions («%1q.%1»), du rouge (aucune) "
                 "au vert (toutes)%1; le détail au survol, et sur la page de chaque élève, après celles de la "
                 "classe. Un même nom écrit avec d’autres majuscules, d’autres accents, d’autres espaces ou des "
                 "traits d’union compte pour un seul élève. Les réponses d’une partie sans nom enregistré comptent "
                 "pour la classe, sous «%1(sans nom)%1».</p>\n</section>\n")
                 .arg(FineEsp);
}

// With a class list, the names met that are not on it, in a table of their own.
QString HorsListe(const Resultat& r)
{
    if (!r.avecListe || r.horsListe.isEmpty())
        return {};
    QString page = QStringLiteral("<section>\n<h2>Noms hors de la liste de la classe</h2>\n<table class=\"eleves\">\n")
                   + EnTeteEleves() + QStringLiteral("<tbody>\n");
    for (qsizetype i = 0; i < r.horsListe.size(); ++i)
        page += LigneEleve(r.horsListe[i], r.eleves.size() + i, r);
    return page + QStringLiteral("</tbody>\n</table>\n</section>\n");
}

// The class per series and view, and the parts most often missed; nothing from score
// files alone, which tell no series or view.
QString LaClasse(const Resultat& r)
{
    if (r.reponses == 0)
        return {};
    return QStringLiteral("<section>\n<h2>La classe par série et par vue</h2>\n") + SeriesParVues(r.classe)
           + TableauPieces(r) + GenresDeLaClasse(r) + QStringLiteral("</section>\n");
}

// Every file or line left out, and why.
QString LaisseDeCote(const Resultat& r)
{
    if (r.avertissements.isEmpty())
        return {};
    QString page = QStringLiteral("<section>\n<h2>Laissé de côté</h2>\n<ul>\n");
    for (const QString& a : r.avertissements)
        page += QStringLiteral("<li>%1</li>\n").arg(Echapper(a));
    return page + QStringLiteral("</ul>\n</section>\n");
}

// A page per pupil, in the order of the tables, each with the rank of its row.
QString Fiches(const Resultat& r, const QString& rappel)
{
    QList<const Eleve*> tous;
    for (const Eleve& e : r.eleves)
        tous << &e;
    for (const Eleve& e : r.horsListe)
        tous << &e;
    QString page;
    for (qsizetype i = 0; i < tous.size(); ++i)
        page += Fiche(*tous[i], i, r, rappel);
    return page;
}

} // namespace

QByteArray Html(const Resultat& r, const QDate& aujourdhui, const QString& titre)
{
    const QString titrePage = titre.trimmed().isEmpty() ? TitreParDefaut() : titre.trimmed();
    const QString periode = QStringLiteral("Période du %1 au %2")
                                .arg(JourFrancais(r.periode.du), JourFrancais(r.periode.au));
    const QString rappel = Echapper(titrePage) + QStringLiteral(" · ") + periode;
    const QString page = EnTetePage(r, aujourdhui, titrePage, periode) + TableauDesEleves(r) + HorsListe(r)
                         + LaClasse(r) + LaisseDeCote(r) + Fiches(r, rappel) + QStringLiteral("</body>\n</html>\n");
    return page.toUtf8();
}

} // namespace Bilan
