// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FichierVues.h"

#include "Constantes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr double Limite = 100000; // mm: any view of the board is far smaller
// 4 × 2^20 = 4194304 bytes. A file of exactly this size still passes, as only a larger one is
// refused.
constexpr std::uintmax_t TailleMax = 4u << 20;

// Splits on the white space of the classic locale, whatever the global one is. A carriage return
// counts as white space too, so lines ending in CR LF give the same words. A blank line gives an
// empty list.
std::vector<std::string> Mots(const std::string& ligne)
{
    std::vector<std::string> mots;
    std::istringstream flux(ligne);
    flux.imbue(std::locale::classic());
    std::string mot;
    while (flux >> mot)
        mots.push_back(mot);
    return mots;
}

// The whole word must be the number: "12mm" leaves `p` short of `fin` and is refused. from_chars
// ignores the locale, so the decimal sign is a dot everywhere, but it accepts "inf" and "nan",
// hence the test for a finite value.
bool Nombre(const std::string& mot, double& valeur)
{
    const char* fin = mot.data() + mot.size();
    const auto [p, ec] = std::from_chars(mot.data(), fin, valeur);
    return ec == std::errc() && p == fin && std::isfinite(valeur) && std::abs(valeur) <= Limite;
}

// Both bounds are included. "3.5" is refused because parsing stops at the dot. A number out of
// range has already been stored in `valeur` when this returns false, so callers must not use it
// then.
bool Entier(const std::string& mot, int minimum, int maximum, int& valeur)
{
    const char* fin = mot.data() + mot.size();
    const auto [p, ec] = std::from_chars(mot.data(), fin, valeur);
    return ec == std::errc() && p == fin && valeur >= minimum && valeur <= maximum;
}

// The numbers of `mots` from `premier` on, exactly `n` of them.
bool Nombres(const std::vector<std::string>& mots, size_t premier, size_t n, std::vector<double>& v)
{
    // An exact count refuses surplus words as well as missing ones, and keeps every index of the
    // loop below within `mots`.
    if (mots.size() != premier + n)
        return false;
    v.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (!Nombre(mots[premier + i], v[i]))
            return false;
    return true;
}

using Dessins::TypeTrait;

// Circles and arcs are either continuous or hidden, so "axe" is refused here. On false, `type`
// keeps whatever it held.
bool TypeDuMot(const std::string& mot, TypeTrait& type)
{
    if (mot != "continu" && mot != "cache")
        return false;
    type = mot == "continu" ? TypeTrait::Continu : TypeTrait::Cache;
    return true;
}

// One line of a block; false with the reason.
bool LireElement(const std::vector<std::string>& mots, VueExacte& vue, std::string& raison)
{
    // `mots` must not be empty; LireVues skips blank lines before it calls this.
    const std::string& cle = mots[0];
    std::vector<double> v;
    if (cle == "continu" || cle == "cache" || cle == "axe") {
        if (!Nombres(mots, 1, 4, v)) {
            raison = "« " + cle + " » attend quatre nombres";
            return false;
        }
        const TypeTrait type = cle == "continu" ? TypeTrait::Continu
                               : cle == "cache" ? TypeTrait::Cache
                                                : TypeTrait::Axe;
        vue.trace.Segments(type).push_back({v[0], v[1], v[2], v[3]});
        return true;
    }
    TypeTrait type;
    if (cle == "cercle") {
        // The order of these tests matters: the size is checked before `mots[1]` is read, and
        // Nombres has filled `v` before the radius `v[2]` is looked at.
        if (mots.size() < 2 || !TypeDuMot(mots[1], type) || !Nombres(mots, 2, 3, v) || v[2] <= 0) {
            raison = "« cercle » attend continu ou cache, un centre et un rayon positif";
            return false;
        }
        vue.trace.Arcs(type).push_back(Dessins::Arc::Cercle(v[0], v[1], v[2]));
        return true;
    }
    if (cle == "arc") {
        // The end angle must exceed the start, so an arc that passes through angle 0 is written
        // with an end beyond a full turn: 6 to 7 is accepted, 6 to 0.717 is not.
        if (mots.size() < 2 || !TypeDuMot(mots[1], type) || !Nombres(mots, 2, 5, v) || v[2] <= 0 || v[4] <= v[3]) {
            raison = "« arc » attend continu ou cache, un centre, un rayon positif et deux angles croissants";
            return false;
        }
        vue.trace.Arcs(type).push_back({v[0], v[1], v[2], v[3], v[4]});
        return true;
    }
    raison = "« " + cle + " » n’est pas un élément d’une vue";
    return false;
}

bool LireEntete(const std::vector<std::string>& mots, VueExacte& vue)
{
    // One chain both checks and stores, stopping at the first fault, so `vue` may be half filled
    // on false and the caller drops it. The count of six comes first because the later tests index
    // `mots` up to 5. DirectionDuMot gives 0 for an unknown word, which ends the chain. A width or
    // height of 0 is accepted.
    std::vector<double> taille;
    return mots.size() == 6 && mots[0] == "vue" && Entier(mots[1], 1, Orthon::NombreSeries, vue.serie)
           && Entier(mots[2], 1, Orthon::PiecesParSerie, vue.piece) && (vue.direction = DirectionDuMot(mots[3])) != 0
           && Nombres(mots, 4, 2, taille) && (vue.largeur = taille[0]) >= 0 && (vue.hauteur = taille[1]) >= 0;
}

// Millimetres to the micrometre, radians to the microradian; never "-0.000".
std::string Texte(double valeur, int decimales = 3)
{
    char tampon[64];
    // Adding 0.0 turns a negative zero into a plain one: -0.0004 becomes -0.4, rounds to -0.0, and
    // the sum gives 0.0, printed as "0.000".
    const double arrondi = std::round(valeur * std::pow(10.0, decimales)) / std::pow(10.0, decimales) + 0.0;
    const auto [fin, ec] = std::to_chars(tampon, tampon + sizeof tampon, arrondi, std::chars_format::fixed, decimales);
    return ec == std::errc() ? std::string(tampon, fin) : std::string("0.000");
}

// The last `angles` numbers get six decimals and the others three. An arc passes five numbers and
// 2, so the count exceeds 5 - 2 = 3 at the fourth and fifth, its two angles.
std::string Ligne(const std::string& debut, std::initializer_list<double> nombres, size_t angles = 0)
{
    std::string ligne = debut;
    size_t i = 0;
    for (const double n : nombres)
        ligne += " " + Texte(n, ++i > nombres.size() - angles ? 6 : 3);
    return ligne + "\n";
}

// An axis would come out as "continu" here, so TexteVues picks the word "axe" itself before
// calling this.
const char* MotType(TypeTrait type) { return type == TypeTrait::Cache ? "cache" : "continu"; }

} // namespace

// The range is tested before the table is consulted; a direction outside it gives an empty word,
// not a null pointer.
const char* MotDirection(int direction)
{
    return direction >= 1 && direction <= Orthon::NombreDirections ? Orthon::NomsDe(direction).mot : "";
}

int DirectionDuMot(const std::string& mot)
{
    for (const Orthon::NomsDirection& n : Orthon::Directions)
        if (mot == n.mot)
            return static_cast<int>(n.direction);
    return 0;
}

// Blocks are gathered in `lues` and moved to `vues` only once the whole text has been accepted, so
// a fault halfway leaves the caller's list as it was.
bool LireVues(std::istream& texte, std::vector<VueExacte>& vues, std::string& erreur)
{
    std::vector<VueExacte> lues;
    bool dansBloc = false;
    std::string ligne;
    for (int numero = 1; std::getline(texte, ligne); ++numero) {
        // Always returns false, so that a fault can be set and returned in one statement. Comments
        // and blank lines are counted in `numero`, which therefore matches what a text editor
        // shows.
        auto faute = [&](const std::string& raison) {
            erreur = "ligne " + std::to_string(numero) + " : " + raison;
            return false;
        };
        const std::vector<std::string> mots = Mots(ligne);
        // A word read from the stream has at least one character, so `mots[0][0]` exists once the
        // list is known not to be empty. A comment may be indented.
        if (mots.empty() || mots[0][0] == '#')
            continue;
        if (!dansBloc) {
            VueExacte vue;
            if (!LireEntete(mots, vue))
                return faute("« vue SERIE PIECE face|dessus|droite LARGEUR HAUTEUR » attendu");
            // The view joins the list as soon as its header is read; `lues.back()` is then the
            // open block that the following lines fill.
            lues.push_back(vue);
            dansBloc = true;
        } else if (mots[0] == "fin" && mots.size() == 1) {
            // "fin" followed by other words does not close the block: it goes on to LireElement,
            // which refuses it as an unknown element.
            dansBloc = false;
        } else if (mots[0] == "vue") {
            return faute("« fin » manque avant cette vue");
        } else if (std::string raison; !LireElement(mots, lues.back(), raison)) {
            return faute(raison);
        }
    }
    if (dansBloc) {
        erreur = "la dernière vue n’a pas de « fin »";
        return false;
    }
    vues = std::move(lues);
    return true;
}

bool OuvrirFichierLu(const std::string& chemin, std::uintmax_t tailleMax, const std::string& genre,
                     std::ifstream& fichier, std::string& erreur)
{
    // The path is UTF-8 on every system (a folder named "Élève" included).
    const std::filesystem::path nom = std::filesystem::u8path(chemin);
    std::error_code ec;
    // symlink_status looks at the link itself and not at its target, so a link is refused even
    // when it leads to a regular file.
    const auto etat = std::filesystem::symlink_status(nom, ec);
    if (ec || !std::filesystem::is_regular_file(etat)) {
        erreur = chemin + " : absent ou n’est pas un fichier ordinaire";
        return false;
    }
    // On failure file_size sets `ec`, so a size that can't be read is refused with the same
    // message as one that is too large.
    if (std::filesystem::file_size(nom, ec) > tailleMax || ec) {
        erreur = chemin + " : trop grand pour " + genre;
        return false;
    }
    fichier.open(nom, std::ios::binary);
    if (!fichier) {
        erreur = chemin + " : illisible";
        return false;
    }
    return true;
}

bool LireFichierVues(const std::string& chemin, std::vector<VueExacte>& vues, std::string& erreur)
{
    std::ifstream fichier;
    if (!OuvrirFichierLu(chemin, TailleMax, "un fichier de vues", fichier, erreur))
        return false;
    // The path is put before the reader's own message, giving "chemin : ligne 12 : ...".
    if (!LireVues(fichier, vues, erreur)) {
        erreur = chemin + " : " + erreur;
        return false;
    }
    return true;
}

bool VueExacte::Dessinable() const
{
    // all_of is true for an empty list, so a view made only of straight lines depends on the grid
    // test alone.
    const auto entier = [](const Dessins::Arc& a) { return a.Entier(); };
    return std::all_of(trace.arcsVus.begin(), trace.arcsVus.end(), entier)
           && std::all_of(trace.arcsCaches.begin(), trace.arcsCaches.end(), entier) && Dessins::SurLaGrille(trace);
}

std::string TexteVues(const std::vector<VueExacte>& vues)
{
    std::string texte = "# Orthon : vues exactes des pièces, en millimètres (x à droite, y en haut)\n";
    for (const VueExacte& v : vues) {
        // The direction must be a known one: an empty word would leave five words in the header,
        // and LireEntete wants six.
        texte += "vue " + std::to_string(v.serie) + " " + std::to_string(v.piece) + " " + MotDirection(v.direction)
                 + " " + Texte(v.largeur) + " " + Texte(v.hauteur) + "\n";
        // Straight lines by type, then the whole circles, then the other arcs.
        for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache, TypeTrait::Axe})
            for (const Dessins::Segment& s : v.trace.Segments(type))
                texte += Ligne(type == TypeTrait::Axe ? "axe" : MotType(type), {s.x1, s.y1, s.x2, s.y2});
        // A whole circle is written without its angles; LireElement builds it again from its
        // centre and radius with Arc::Cercle.
        for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
            for (const Dessins::Arc& a : v.trace.Arcs(type))
                if (a.Entier())
                    texte += Ligne(std::string("cercle ") + MotType(type), {a.cx, a.cy, a.r});
        for (const TypeTrait type : {TypeTrait::Continu, TypeTrait::Cache})
            for (const Dessins::Arc& a : v.trace.Arcs(type))
                if (!a.Entier())
                    texte += Ligne(std::string("arc ") + MotType(type), {a.cx, a.cy, a.r, a.debut, a.fin}, 2);
        texte += "fin\n";
    }
    return texte;
}
