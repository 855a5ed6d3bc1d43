// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Disposition.h"

#include "Bouton3D.h"
#include "BoutonFleches.h"
#include "BoutonOption3D.h"
#include "Constantes.h"
#include "GrilleImages.h"
#include "MarquesDessin.h"
#include "PlancheDessin.h"
#include "Polices.h"
#include "Twips.h"
#include "VueAEchelle.h"
#include "ZoneConstruction.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <tuple>

namespace {

QRect Place(int gauche, int haut, int largeur, int hauteur) { return QRect(gauche, haut, largeur, hauteur); }

Controle Panneau(const char* nom, const char* parent, QRect place, Style3D style, const QString& legende = {},
                 PoliceDisposition police = {})
{
    return {nom, -1, Genre::Panneau, parent, place, legende, police, style};
}

// The tables keep one control a line, as laid out, left as written by the formatter.
// clang-format off
Disposition TableChoisirVue()
{
    const PoliceDisposition arial18Gras{"Arial", 18, true};
    Disposition d{"FenetreChoisirVue", {9450, 6150}, {60, 660}, {}, {}};
    auto& c = d.controles;
    c.push_back({"Perspective", -1, Genre::Etiquette, nullptr, Place(120, 120, 1695, 1815), {}});
    c.push_back(Panneau("Titre", nullptr, Place(4080, 120, 3375, 495), Style3D::Legende, "VUE DE FACE", arial18Gras));
    c.push_back(Panneau("CadreCompteurs", nullptr, Place(105, 2160, 1725, 3375), Style3D::Cadre));
    c.push_back(Panneau("LegendeNiveau", "CadreCompteurs", Place(315, 165, 1095, 375), Style3D::Legende, "Niveau"));
    c.push_back(Panneau("PuitsNiveau", "CadreCompteurs", Place(555, 585, 615, 555), Style3D::CadreCreux));
    c.push_back({"Niveau", -1, Genre::Etiquette, "PuitsNiveau", Place(135, 60, 360, 390), "1  ", {"Times New Roman", 18}});
    c.push_back(Panneau("LegendePiece", "CadreCompteurs", Place(405, 1185, 915, 345), Style3D::Legende, "Pièce"));
    c.push_back(Panneau("PuitsPiece", "CadreCompteurs", Place(570, 1575, 585, 465), Style3D::CadreCreux));
    c.push_back({"Piece", -1, Genre::Etiquette, "PuitsPiece", Place(135, 60, 300, 315), " 1 ", {"Arial", 13.5}});
    c.push_back(Panneau("LegendeNote", "CadreCompteurs", Place(480, 2160, 765, 330), Style3D::Legende, "Note"));
    c.push_back(Panneau("PuitsNote", "CadreCompteurs", Place(180, 2535, 1350, 600), Style3D::CadreCreux));
    c.push_back({"NoteEleve", -1, Genre::Boite, "PuitsNote", Place(165, 165, 1005, 360), {}, {"MS Sans Serif", 9.75}});
    c.push_back({"GrilleVues", -1, Genre::Grille, nullptr, Place(1920, 720, 7455, 4815), {}});
    // Each Solution panel lies over the top strip of its grid cell.
    constexpr int PlacesSolutions[Orthon::CasesGrille][2] = {
        {1935, 735}, {3435, 735}, {4905, 735}, {6405, 735}, {7890, 735},
        {1935, 2340}, {3450, 2340}, {4935, 2340}, {6390, 2340}, {7875, 2340},
        {1935, 3900}, {3435, 3900}, {4905, 3900}, {6420, 3900}, {7890, 3900},
    };
    for (int i = 0; i < Orthon::CasesGrille; ++i) {
        Controle s = Panneau("Solution", nullptr, Place(PlacesSolutions[i][0], PlacesSolutions[i][1], 1489, 330),
                             Style3D::Legende, "Solution", {"Arial", 9.75, true});
        s.indice = i;
        s.superpose = true;
        c.push_back(s);
    }
    c.push_back({"Arret", -1, Genre::Bouton3D, nullptr, Place(120, 5640, 1695, 375), "&Arrêter"});
    c.push_back({"Continuer", -1, Genre::Bouton3D, nullptr, Place(2640, 5640, 1695, 375), "&Continuer"});
    c.push_back({"BoutonSolution", -1, Genre::Bouton3D, nullptr, Place(7080, 5640, 1695, 375), "&Solution"});
    c.push_back({"Bilan", -1, Genre::Etiquette, nullptr, Place(5040, 5655, 1335, 375), "?",
                 {"MS Sans Serif", 13.5, true}});
    d.ordreFocus = {"Perspective", "NoteEleve", "GrilleVues", "Arret", "Continuer", "BoutonSolution"};
    return d;
}

Disposition TableAccueil()
{
    Disposition d{"FenetreAccueil", {7455, 5130}, {1980, 735}, {}, {}};
    auto& c = d.controles;
    // The title's stroke font, bold, half a point under its first 18 so that the narrow
    // face standing in for it keeps its line within the box's 435 twips.
    c.push_back({"Titre", -1, Genre::Etiquette, nullptr, Place(2400, 2010, 4545, 435), "Orthon 2.0 pour Windows",
                 {"Modern", 17.5, true}});
    c.push_back({"SigneCredit", -1, Genre::Etiquette, nullptr, Place(3000, 3240, 375, 375), "©", {"Symbol", 18, true}});
    c.push_back({"Credit", -1, Genre::Etiquette, nullptr, Place(3480, 3360, 2655, 255), "Équipe Orthon"});
    c.push_back({"Consigne", -1, Genre::Etiquette, nullptr, Place(840, 3960, 3855, 975),
                 "  Parmi les 15 vues représentées, trouvez celle qui correspond à la pièce en perspective.",
                 {"Times New Roman", 12, true}});
    c.push_back({"BoutonOK", -1, Genre::Bouton3D, nullptr, Place(5160, 4560, 1695, 375), "&OK"});
    d.ordreFocus = {"BoutonOK"};
    return d;
}

Disposition TableScores()
{
    Disposition d{"DialogueScores", {7410, 4965}, {2040, 1680}, {}, {}};
    auto& c = d.controles;
    c.push_back(Panneau("Titre", nullptr, Place(1920, 240, 4335, 615), Style3D::Titre, "SCORES REALISES",
                        {"Arial", 18, true}));
    // The buttons stacked in their frame: "Enregistrer" at the top, "&Quitter" at the bottom.
    c.push_back(Panneau("CadreBoutons", nullptr, Place(5760, 2880, 1335, 1815), Style3D::CadreBoutons));
    c.push_back({"BoutonQuitter", -1, Genre::Bouton3D, "CadreBoutons", Place(120, 1320, 1095, 375), "&Quitter"});
    c.push_back({"BoutonAnnuler", -1, Genre::Bouton3D, "CadreBoutons", Place(120, 720, 1095, 375), "Annuler"});
    c.push_back({"BoutonEnregistrer", -1, Genre::Bouton3D, "CadreBoutons", Place(120, 120, 1095, 375), "Enregistrer"});
    // Five rows: number, name, mark. Row "2" has its mark box 15 twips further right
    // than the other rows have theirs.
    constexpr int HautsLignes[5] = {2880, 3240, 3600, 3960, 4320};
    constexpr int GauchesNotes[5] = {4200, 4215, 4200, 4200, 4200};
    for (int i = 0; i < 5; ++i) {
        c.push_back({"ListeNotes", i, Genre::Boite, nullptr, Place(GauchesNotes[i], HautsLignes[i], 1335, 285), {}});
        c.push_back({"ListeNoms", i, Genre::Boite, nullptr, Place(1920, HautsLignes[i], 2175, 285), {}});
        d.ordreFocus << NomComplet("ListeNoms", i) << NomComplet("ListeNotes", i);
    }
    c.push_back({"NomEleve", -1, Genre::Boite, nullptr, Place(2880, 1320, 3735, 615), {},
                 {"MS Sans Serif", 13.5, true}});
    for (int i = 0; i < 5; ++i)
        c.push_back({"NumerosLignes", i, Genre::Etiquette, nullptr, Place(1440, HautsLignes[i], 255, 255),
                     QString::number(i + 1)});
    c.push_back({"NoteEleve", -1, Genre::Etiquette, nullptr, Place(3480, 2160, 1095, 435), "0",
                 {"MS Sans Serif", 18, true}});
    c.push_back({"LegendeNom", -1, Genre::Etiquette, nullptr, Place(480, 1440, 2175, 375), "Note obtenue par",
                 {"MS Sans Serif", 12, true}});
    d.ordreFocus << "NomEleve" << "BoutonEnregistrer" << "BoutonAnnuler" << "BoutonQuitter";
    return d;
}

Disposition TableNiveau()
{
    Disposition d{"DialogueNiveau", {4710, 3285}, {2550, 2430}, {}, {}};
    auto& c = d.controles;
    // Each button fills its small frame but for a margin; the frame's own caption
    // would lie hidden under it.
    c.push_back(Panneau("CadreOK", nullptr, Place(3360, 2760, 1230, 495), Style3D::Cadre));
    c.push_back({"BoutonOK", -1, Genre::Bouton, "CadreOK", Place(75, 60, 1095, 375), "OK"});
    c.push_back(Panneau("CadreAnnuler", nullptr, Place(2040, 2760, 1230, 495), Style3D::Cadre));
    c.push_back({"BoutonAnnuler", -1, Genre::Bouton, "CadreAnnuler", Place(75, 60, 1095, 375), "Annuler"});
    c.push_back(Panneau("CadreNiveaux", nullptr, Place(120, 120, 4455, 2535), Style3D::Cadre));
    // Three columns of six, numbered down each column.
    constexpr int Gauches[3] = {120, 1560, 3000};
    for (int i = 0; i < Orthon::NombreNiveaux; ++i) {
        c.push_back({"BoutonsNiveau", i, Genre::BoutonOption3D, "CadreNiveaux",
                     Place(Gauches[i / 6], 240 + 360 * (i % 6), 1335, 255), QStringLiteral("Niveau %1").arg(i + 1)});
        d.ordreFocus << NomComplet("BoutonsNiveau", i);
    }
    d.ordreFocus << "BoutonAnnuler" << "BoutonOK";
    return d;
}

Disposition TableOptions()
{
    Disposition d{"DialogueOptions", {4305, 2250}, {2175, 2160}, {}, {}};
    auto& c = d.controles;
    c.push_back(Panneau("LegendeCompte", nullptr, Place(120, 360, 3255, 375), Style3D::Legende,
                        "Nombre de questions par niveau :"));
    // The count, large, beside the spin button, in a sunken frame.
    c.push_back(Panneau("CadreCompte", nullptr, Place(3420, 255, 825, 600), Style3D::CadreCreux));
    c.push_back({"Compte", -1, Genre::Etiquette, "CadreCompte", Place(60, 75, 480, 450), {},
                 {"Times New Roman", 18, false, true}});
    c.push_back({"FlechesCompte", -1, Genre::Fleches, "CadreCompte", Place(540, 60, 210, 480), {}});
    c.push_back(Panneau("CadreBoutons", nullptr, Place(2895, 960, 1320, 1065), Style3D::CadreBoutons));
    c.push_back({"BoutonAnnuler", -1, Genre::Bouton3D, "CadreBoutons", Place(120, 570, 1095, 375), "Annuler"});
    c.push_back({"BoutonOK", -1, Genre::Bouton3D, "CadreBoutons", Place(120, 120, 1095, 375), "OK"});
    d.ordreFocus = {"BoutonAnnuler", "BoutonOK"};
    return d;
}

// The counters of the exercises' windows in a framed panel at `place`: a row a
// counter, its caption, then its number in a sunken frame.
void AjouterCompteurs(std::vector<Controle>& c, QRect place)
{
    c.push_back(Panneau("CadreCompteurs", nullptr, place, Style3D::Cadre));
    const char* legendes[3] = {"Niveau", "Question", "Note"};
    const char* cadres[3] = {"PuitsNiveau", "PuitsQuestion", "PuitsNote"};
    const char* legendesPanneaux[3] = {"LegendeNiveau", "LegendeQuestion", "LegendeNote"};
    for (int i = 0; i < 3; ++i) {
        c.push_back(Panneau(legendesPanneaux[i], "CadreCompteurs", Place(120, 150 + 465 * i, 1320, 345), Style3D::Legende, legendes[i]));
        c.push_back(Panneau(cadres[i], "CadreCompteurs", Place(1560, 120 + 465 * i, 1380, 405), Style3D::CadreCreux));
    }
    c.push_back({"Niveau", -1, Genre::Etiquette, "PuitsNiveau", Place(60, 45, 1260, 315), "1", {"Arial", 12, true}});
    c.push_back({"Question", -1, Genre::Etiquette, "PuitsQuestion", Place(60, 45, 1260, 315), "1", {"Arial", 12, true}});
    c.push_back({"NoteEleve", -1, Genre::Boite, "PuitsNote", Place(60, 45, 1260, 315), {}, {"MS Sans Serif", 9.75}});
}

// "Retrouver la pièce": the three views on the left as on a drawing in the European
// method (the right view left of the front view, the top view under it), each cell at
// the sheets' size and named under it; the 15 parts on the right; the counters and
// the drill's buttons.
Disposition TableRetrouver()
{
    constexpr int LargeurVue = 1470, HauteurVue = 1575; // a cell of the views sheets
    constexpr int Gauche = 120, Milieu = Gauche + LargeurVue + 120, Haut = 720;
    constexpr int HautDessus = Haut + HauteurVue + 360;
    Disposition d{"FenetreRetrouver", {12150, 7050}, {360, 900}, {}, {}};
    auto& c = d.controles;
    c.push_back(Panneau("Titre", nullptr, Place(4710, 120, 6000, 495), Style3D::Legende, "QUELLE EST CETTE PIÈCE ?",
                        {"Arial", 18, true}));
    c.push_back({"VueDroite", -1, Genre::Etiquette, nullptr, Place(Gauche, Haut, LargeurVue, HauteurVue), {}});
    c.push_back({"VueFace", -1, Genre::Etiquette, nullptr, Place(Milieu, Haut, LargeurVue, HauteurVue), {}});
    c.push_back({"VueDessus", -1, Genre::Etiquette, nullptr, Place(Milieu, HautDessus, LargeurVue, HauteurVue), {}});
    c.push_back({"NomDroite", -1, Genre::Etiquette, nullptr, Place(Gauche, Haut + HauteurVue + 45, LargeurVue, 255), "Vue de droite"});
    c.push_back({"NomFace", -1, Genre::Etiquette, nullptr, Place(Milieu, Haut + HauteurVue + 45, LargeurVue, 255), "Vue de face"});
    c.push_back({"NomDessus", -1, Genre::Etiquette, nullptr, Place(Milieu, HautDessus + HauteurVue + 45, LargeurVue, 255), "Vue de dessus"});
    AjouterCompteurs(c, Place(Gauche, 4815, 3060, 1530));
    c.push_back({"GrillePieces", -1, Genre::Grille, nullptr, Place(3420, Haut, 8580, 5520), {}});
    // "&Arrêter" and "&Enregistrer" side by side under the counters, as wide as them.
    c.push_back({"Arret", -1, Genre::Bouton3D, nullptr, Place(120, 6480, 1470, 375), "&Arrêter"});
    c.push_back({"Enregistrer", -1, Genre::Bouton3D, nullptr, Place(1710, 6480, 1470, 375), "&Enregistrer"});
    c.push_back({"Continuer", -1, Genre::Bouton3D, nullptr, Place(3420, 6480, 1695, 375), "&Continuer"});
    c.push_back({"Bilan", -1, Genre::Etiquette, nullptr, Place(6900, 6495, 1335, 375), "?",
                 {"MS Sans Serif", 13.5, true}});
    c.push_back({"BoutonSolution", -1, Genre::Bouton3D, nullptr, Place(10305, 6480, 1695, 375), "&Solution"});
    d.ordreFocus = {"GrillePieces", "Arret", "Enregistrer", "Continuer", "BoutonSolution"};
    return d;
}

// The recording of a mark under a name in "Retrouver la pièce": the score dialog's
// name box, mark and buttons, without the day's list, which is the drill's.
Disposition TableEnregistrement()
{
    Disposition d{"DialogueEnregistrement", {7410, 2535}, {2040, 1680}, {}, {}};
    auto& c = d.controles;
    c.push_back({"LegendeNom", -1, Genre::Etiquette, nullptr, Place(480, 360, 2175, 375), "Note Obtenue par",
                 {"MS Sans Serif", 12, true}});
    c.push_back({"NomEleve", -1, Genre::Boite, nullptr, Place(2880, 240, 4290, 615), {},
                 {"MS Sans Serif", 13.5, true}});
    c.push_back({"NoteEleve", -1, Genre::Etiquette, nullptr, Place(2880, 1035, 4290, 435), "0",
                 {"MS Sans Serif", 18, true}});
    c.push_back(Panneau("CadreBoutons", nullptr, Place(4200, 1680, 2970, 615), Style3D::CadreBoutons));
    c.push_back({"BoutonEnregistrer", -1, Genre::Bouton3D, "CadreBoutons", Place(120, 120, 1335, 375), "Enregistrer"});
    c.push_back({"BoutonAnnuler", -1, Genre::Bouton3D, "CadreBoutons", Place(1515, 120, 1335, 375), "Annuler"});
    d.ordreFocus = {"NomEleve", "BoutonEnregistrer", "BoutonAnnuler"};
    return d;
}

// "Dessiner la vue": the part in perspective with its dimensions on the left, over
// the counters and the legend of the marks; the title over the board of squared
// paper (80 x 60 mm at 4.8 pixels a millimetre); the tools in a column on the right;
// the verdict and the count of differences under the board. At most 791 x 405
// pixels: the window fits a screen of 1366 x 768 and, at the scale 2, of 1600 x 900.
Disposition TableDessiner()
{
    constexpr int P = 15; // twips a pixel
    constexpr int Marge = 5 * P, Gauche = 300 * P, Planche = Marge + Gauche + Marge;
    constexpr int LargeurPlanche = 385 * P, HauteurPlanche = 289 * P, Haut = 46 * P;
    constexpr int Outils = Planche + LargeurPlanche + Marge, Bouton = 86 * P, Pas = 28 * P;
    Disposition d{"FenetreDessiner", {Outils + Bouton + Marge, 405 * P}, {360, 900}, {}, {}};
    auto& c = d.controles;
    c.push_back(Panneau("Titre", nullptr, Place(Planche, 8 * P, LargeurPlanche, 33 * P), Style3D::Legende,
                        "DESSINEZ LA VUE DE DROITE", {"Arial", 18, true}));
    c.push_back({"Perspective", -1, Genre::Etiquette, nullptr, Place(Marge, 6 * P, Gauche, 244 * P), {}});
    AjouterCompteurs(c, Place(Marge, 256 * P, 3060, 1530));
#ifdef _WIN32
    // Windows's own dialog font is larger than the toolkit's default elsewhere: the three
    // lines are given the layouts' small face so that they stay in their place.
    const PoliceDisposition policeLegende{"MS Sans Serif", 8.25};
#else
    const PoliceDisposition policeLegende{};
#endif
    c.push_back({"Legende", -1, Genre::Etiquette, nullptr, Place(Marge, 360 * P, Gauche, 44 * P),
                 "Manquant : rouge, tirets longs\nEn trop : bleu, pointillé\nMauvais type : orange, "
                 "tiret et deux points",
                 policeLegende});
    c.push_back({"Planche", -1, Genre::Planche, nullptr, Place(Planche, Haut, LargeurPlanche, HauteurPlanche), {}});
    const std::pair<const char*, const char*> outils[] = {
        {"TraitContinu", "&Trait continu"}, {"TraitCache", "Trait cac&hé"}, {"Cercle", "C&ercle"},
        {"Axe", "A&xe"},                     {"Gomme", "&Gomme"},            {"Annuler", "Ann&uler"},
        {"ToutEffacer", "Tout e&ffacer"},    {"Verifier", "&Vérifier"},       {"BoutonSolution", "&Solution"},
        {"Continuer", "&Continuer"},         {"Arret", "&Arrêter"}};
    int rang = 0;
    for (const auto& [nom, legende] : outils)
        c.push_back({nom, -1, Genre::Bouton3D, nullptr, Place(Outils, Haut + Pas * rang++, Bouton, 25 * P),
                     QString::fromUtf8(legende)});
    constexpr int HautBilan = Haut + HauteurPlanche + 8 * P, LargeurBilan = 89 * P;
    c.push_back({"Bilan", -1, Genre::Etiquette, nullptr, Place(Planche, HautBilan, LargeurBilan, 25 * P), "?",
                 {"MS Sans Serif", 13.5, true}});
    c.push_back({"Resume", -1, Genre::Etiquette, nullptr,
                 Place(Planche + LargeurBilan + 8 * P, HautBilan, LargeurPlanche - LargeurBilan - 8 * P, 25 * P), {}});
    d.ordreFocus = {"Planche",     "TraitContinu", "TraitCache", "Cercle",    "Axe",       "Gomme",
                    "Annuler",     "ToutEffacer",  "Verifier",   "BoutonSolution", "Continuer", "Arret"};
    return d;
}

// "Construire la pièce": the three views on the left as on a drawing in the European
// method, the counters under the right view, the pupil's views of the last check under
// them in the same layout (with the legend of the marks); the building area in the
// middle, the verdict, the message and the hint line under it; the tools in a column on
// the right, the camera's positions and the drill's buttons under them.
Disposition TableConstruire()
{
    constexpr int LargeurVue = 3060, HauteurVue = 1950, HauteurVosVues = 1650;
    constexpr int Gauche = 120, Milieu = Gauche + LargeurVue + 120, Haut = 720;
    constexpr int HautDessus = Haut + HauteurVue + 360, HautVos = HautDessus + HauteurVue + 660;
    constexpr int HautVosDessus = HautVos + HauteurVosVues + 360;
    constexpr int Zone = Milieu + LargeurVue + 120, LargeurZone = 9000, HauteurZone = 6900;
    constexpr int Outils = Zone + LargeurZone + 120, Bouton = 1695, Pas = 435;
    Disposition d{"FenetreConstruire", {Outils + Bouton + 120, 9780}, {120, 240}, {}, {}};
    auto& c = d.controles;
    c.push_back(Panneau("Titre", nullptr, Place(Zone, 120, LargeurZone, 495), Style3D::Legende,
                        "CONSTRUISEZ LA PIÈCE", {"Arial", 18, true}));
    const std::tuple<const char*, const char*, int, int, int, const char*> vues[] = {
        {"VueDroite", "NomDroite", Gauche, Haut, HauteurVue, "Vue de droite"},
        {"VueFace", "NomFace", Milieu, Haut, HauteurVue, "Vue de face"},
        {"VueDessus", "NomDessus", Milieu, HautDessus, HauteurVue, "Vue de dessus"},
        {"VosDroite", "NomVosDroite", Gauche, HautVos, HauteurVosVues, "Votre vue de droite"},
        {"VosFace", "NomVosFace", Milieu, HautVos, HauteurVosVues, "Votre vue de face"},
        {"VosDessus", "NomVosDessus", Milieu, HautVosDessus, HauteurVosVues, "Votre vue de dessus"}};
    for (const auto& [vue, nom, x, y, h, legende] : vues) {
        c.push_back({vue, -1, Genre::Vue, nullptr, Place(x, y, LargeurVue, h), {}});
        c.push_back({nom, -1, Genre::Etiquette, nullptr, Place(x, y + h + 45, LargeurVue, 255), QString::fromUtf8(legende)});
    }
    AjouterCompteurs(c, Place(Gauche, HautDessus, 3060, 1530));
    c.push_back({"TitreVosVues", -1, Genre::Etiquette, nullptr, Place(Gauche, HautVos - 315, 2 * LargeurVue + 120, 255),
                 "Vos vues à la dernière vérification\u202F:", {"MS Sans Serif", 9.75, true}});
    c.push_back({"Legende", -1, Genre::Etiquette, nullptr, Place(Gauche, HautVosDessus, LargeurVue, 1140),
                 QString::fromUtf8(MarquesDessin::Legende)});
    c.push_back({"Zone", -1, Genre::Zone3D, nullptr, Place(Zone, Haut, LargeurZone, HauteurZone), {}});
    c.push_back({"Bilan", -1, Genre::Etiquette, nullptr, Place(Zone, Haut + HauteurZone + 120, 1335, 375), "?",
                 {"MS Sans Serif", 13.5, true}});
    c.push_back({"Message", -1, Genre::Etiquette, nullptr,
                 Place(Zone + 1455, Haut + HauteurZone + 120, LargeurZone - 1455, 840), {}});
    c.push_back({"Aide", -1, Genre::Etiquette, nullptr, Place(Zone, Haut + HauteurZone + 1080, LargeurZone, 900),
                 ZoneConstruction::TexteAide(ZoneConstruction::Outil::Ajouter, ZoneConstruction::Etape::Rien)});
    const std::pair<const char*, const char*> outils[] = {
        {"Ajouter", "A&jouter"},         {"Creuser", "C&reuser"},        {"Annuler", "Ann&uler"},
        {"Refaire", "Refa&ire"},          {"ToutEffacer", "&Tout effacer"}, {"Verifier", "&Vérifier"},
        {"BoutonSolution", "&Solution"},  {"Continuer", "&Continuer"},    {nullptr, nullptr},
        {"CameraFace", "&Face"},          {"CameraDessus", "&Dessus"},    {"CameraDroite", "Dr&oite"},
        {"CameraPerspective", "&Perspective"}, {nullptr, nullptr},        {"Enregistrer", "&Enregistrer"},
        {"Arret", "&Arrêter"}};
    int haut = Haut;
    for (const auto& [nom, legende] : outils) {
        if (!nom) {
            haut += 240;
            continue;
        }
        c.push_back({nom, -1, Genre::Bouton3D, nullptr, Place(Outils, haut, Bouton, 375), QString::fromUtf8(legende)});
        haut += Pas;
    }
    d.ordreFocus = {"Zone",       "Ajouter",      "Creuser",      "Annuler",           "Refaire",
                    "ToutEffacer", "Verifier",     "BoutonSolution", "Continuer",       "CameraFace",
                    "CameraDessus", "CameraDroite", "CameraPerspective", "Enregistrer", "Arret"};
    return d;
}

QWidget* Fabriquer(const Controle& c, QWidget* parent)
{
    switch (c.genre) {
    case Genre::Panneau:
        return new Panneau3D(parent, c.style, c.legende);
    case Genre::Bouton3D:
        return new Bouton3D(c.legende, parent);
    case Genre::Bouton:
        return new QPushButton(c.legende, parent);
    case Genre::BoutonOption3D:
        return new BoutonOption3D(c.legende, parent);
    case Genre::Etiquette:
        return new QLabel(c.legende, parent);
    case Genre::Boite: {
        auto* boite = new QLineEdit(parent);
        if (!c.legende.isEmpty())
            boite->setText(c.legende);
        return boite;
    }
    case Genre::Grille:
        return new GrilleImages(parent);
    case Genre::Fleches:
        return new BoutonFleches(parent);
    case Genre::Planche:
        return new PlancheDessin(parent);
    case Genre::Vue:
        return new VueAEchelle(parent);
    case Genre::Zone3D:
        return new ZoneConstruction(parent);
    }
    return nullptr;
}

// clang-format on

} // namespace

void ControlesConstruits::Lier(std::initializer_list<Lien> liens) const
{
    for (const Lien& lien : liens) {
        const bool lie = lien.lier(Widget(QString::fromLatin1(lien.nom)));
        Q_ASSERT_X(lie, "Lier", lien.nom);
        Q_UNUSED(lie);
    }
}

QString NomComplet(const char* nom, int indice)
{
    const QString n = QString::fromLatin1(nom);
    return indice < 0 ? n : QStringLiteral("%1(%2)").arg(n).arg(indice);
}

const Controle& Trouver(const Disposition& disposition, const QString& nom)
{
    const auto trouve = std::find_if(disposition.controles.begin(), disposition.controles.end(),
                                     [&](const Controle& c) { return NomComplet(c) == nom; });
    if (trouve != disposition.controles.end())
        return *trouve;
    qWarning("no control %s in the layout table of %s", qPrintable(nom), disposition.fenetre);
    static const Controle Absent{"", -1, Genre::Etiquette, nullptr, QRect(), {}};
    return Absent;
}

// Each table is built once, at its first use.
template <Disposition (*Faire)()> const Disposition& UneFois()
{
    static const Disposition d = Faire();
    return d;
}

const Disposition& DispositionChoisirVue() { return UneFois<TableChoisirVue>(); }
const Disposition& DispositionAccueil() { return UneFois<TableAccueil>(); }
const Disposition& DispositionScores() { return UneFois<TableScores>(); }
const Disposition& DispositionNiveau() { return UneFois<TableNiveau>(); }
const Disposition& DispositionOptions() { return UneFois<TableOptions>(); }
const Disposition& DispositionRetrouver() { return UneFois<TableRetrouver>(); }
const Disposition& DispositionDessiner() { return UneFois<TableDessiner>(); }
const Disposition& DispositionConstruire() { return UneFois<TableConstruire>(); }
const Disposition& DispositionEnregistrement() { return UneFois<TableEnregistrement>(); }

void PlacerFenetre(QWidget* fenetre, const Disposition& disposition, bool fixe)
{
    if (fixe)
        fenetre->setFixedSize(EnPixels(disposition.client));
    else
        fenetre->resize(EnPixels(disposition.client));
    fenetre->move(EnPixels(disposition.position));
}

ControlesConstruits ConstruireDialogue(QWidget* dialogue, const Disposition& disposition, bool fixe)
{
    PeindreFondGris(dialogue);
    ControlesConstruits faits = Construire(dialogue, disposition);
    PlacerFenetre(dialogue, disposition, fixe);
    return faits;
}

ControlesConstruits Construire(QWidget* fenetre, const Disposition& disposition, const FabriqueControle& fabrique)
{
    ControlesConstruits faits;
    for (const Controle& c : disposition.controles) {
        QWidget* parent = c.parent ? faits.Widget(QString::fromLatin1(c.parent)) : fenetre;
        Q_ASSERT_X(parent, "Construire", c.parent);
        QWidget* w = fabrique ? fabrique(c, parent) : nullptr;
        if (!w)
            w = Fabriquer(c, parent);
        const QString nom = NomComplet(c);
        w->setObjectName(nom);
        w->setGeometry(EnPixels(c.twips));
        if (c.police.famille)
            w->setFont(
                Police(QString::fromLatin1(c.police.famille), c.police.points, c.police.gras, c.police.italique));
        faits.Ajouter(nom, w);
    }
    for (int i = 1; i < disposition.ordreFocus.size(); ++i)
        QWidget::setTabOrder(faits.Widget(disposition.ordreFocus.at(i - 1)),
                             faits.Widget(disposition.ordreFocus.at(i)));
    return faits;
}
