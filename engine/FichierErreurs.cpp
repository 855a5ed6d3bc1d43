// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FichierErreurs.h"

#include "Constantes.h"
#include "FichierVues.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

namespace {

constexpr std::uintmax_t TailleMax = 4u << 20;
constexpr size_t PhraseMax = 400;
constexpr size_t CodeMax = 40;

bool Entier(const std::string& mot, int minimum, int maximum, int& valeur)
{
    const char* fin = mot.data() + mot.size();
    const auto [p, ec] = std::from_chars(mot.data(), fin, valeur);
    return ec == std::errc() && p == fin && valeur >= minimum && valeur <= maximum;
}

bool CodeValide(const std::string& code)
{
    if (code.empty() || code.size() > CodeMax || code.front() == '-' || code.back() == '-')
        return false;
    for (const char c : code)
        if (!((c >= 'a' && c <= 'z') || c == '-'))
            return false;
    return true;
}

// Well-formed UTF-8 without control characters (a tab, a CR, a NUL included).
bool PhraseValide(const std::string& phrase)
{
    if (phrase.empty() || phrase.size() > PhraseMax)
        return false;
    for (size_t i = 0; i < phrase.size();) {
        const auto c = static_cast<unsigned char>(phrase[i]);
        if (c < 0x20 || c == 0x7f)
            return false;
        size_t suite = c < 0x80 ? 0 : (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : 9;
        if (suite == 9 || (suite > 0 && (c < 0xc2 || i + suite >= phrase.size())))
            return false;
        for (size_t k = 1; k <= suite; ++k)
            if ((static_cast<unsigned char>(phrase[i + k]) & 0xc0) != 0x80)
                return false;
        i += suite + 1;
    }
    return true;
}

// The four words before the sentence, each ended by spaces, then the rest.
bool Decouper(const std::string& ligne, std::string (&mots)[4], std::string& phrase)
{
    size_t debut = ligne.find_first_not_of(' ');
    for (std::string& mot : mots) {
        const size_t espace = ligne.find(' ', debut);
        if (debut == std::string::npos || espace == std::string::npos)
            return false;
        mot = ligne.substr(debut, espace - debut);
        debut = ligne.find_first_not_of(' ', espace);
    }
    phrase = debut == std::string::npos ? std::string() : ligne.substr(debut);
    return true;
}

} // namespace

bool LireErreurs(std::istream& texte, std::vector<ErreurDeCase>& erreurs, std::string& erreur)
{
    std::vector<ErreurDeCase> lues;
    std::set<std::tuple<int, int, int>> vues;
    std::string ligne;
    for (int numero = 1; std::getline(texte, ligne); ++numero) {
        auto faute = [&](const std::string& raison) {
            erreur = "ligne " + std::to_string(numero) + " : " + raison;
            return false;
        };
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back(); // a file edited on Windows
        const size_t debut = ligne.find_first_not_of(' ');
        if (debut == std::string::npos || ligne[debut] == '#')
            continue;
        std::string mots[4], phrase;
        ErreurDeCase e;
        if (!Decouper(ligne, mots, phrase) || !Entier(mots[0], 1, Orthon::NombreNiveaux, e.niveau)
            || !Entier(mots[1], 1, Orthon::PiecesParSerie, e.piece)
            || !Entier(mots[2], 1, Orthon::CasesGrille, e.cellule))
            return faute("« NIVEAU PIECE CASE CODE PHRASE » attendu (niveau 1 à 18, pièce et case 1 à 15)");
        if (!CodeValide(mots[3]))
            return faute("« " + mots[3] + " » n’est pas un genre d’erreur (lettres minuscules et tirets)");
        if (!PhraseValide(phrase))
            return faute("la phrase est vide, trop longue ou n’est pas du texte UTF-8");
        if (!vues.insert({e.niveau, e.piece, e.cellule}).second)
            return faute("la case " + mots[2] + " de la pièce " + mots[1] + " au niveau " + mots[0]
                         + " est déjà donnée");
        e.code = mots[3];
        e.phrase = phrase;
        lues.push_back(std::move(e));
    }
    erreurs = std::move(lues);
    return true;
}

bool LireFichierErreurs(const std::string& chemin, std::vector<ErreurDeCase>& erreurs, std::string& erreur)
{
    std::ifstream fichier;
    if (!OuvrirFichierLu(chemin, TailleMax, "un fichier d’erreurs", fichier, erreur))
        return false;
    if (!LireErreurs(fichier, erreurs, erreur)) {
        erreur = chemin + " : " + erreur;
        return false;
    }
    return true;
}

std::string TexteErreurs(const std::vector<ErreurDeCase>& erreurs)
{
    std::string texte = "# Orthon : ce qu’est chaque case fausse pour la pièce demandée\n"
                        "# niveau pièce case genre phrase\n";
    for (const ErreurDeCase& e : erreurs)
        texte += std::to_string(e.niveau) + " " + std::to_string(e.piece) + " " + std::to_string(e.cellule) + " "
                 + e.code + " " + e.phrase + "\n";
    return texte;
}

const ErreurDeCase* TrouverErreur(const std::vector<ErreurDeCase>& erreurs, int niveau, int piece, int cellule)
{
    for (const ErreurDeCase& e : erreurs)
        if (e.niveau == niveau && e.piece == piece && e.cellule == cellule)
            return &e;
    return nullptr;
}

void CodesDesErreurs::DefinirFichier(std::string chemin)
{
    chemin_ = std::move(chemin);
    lu_ = false;
    erreurs_.clear();
    raison_.clear();
}

const ErreurDeCase* CodesDesErreurs::Trouver(int niveau, int piece, int cellule)
{
    if (!lu_) {
        lu_ = true;
        if (!LireFichierErreurs(chemin_, erreurs_, raison_))
            erreurs_.clear();
    }
    return TrouverErreur(erreurs_, niveau, piece, cellule);
}

std::string CodesDesErreurs::Code(int niveau, int piece, int cellule)
{
    const ErreurDeCase* e = Trouver(niveau, piece, cellule);
    return e ? e->code : std::string();
}
