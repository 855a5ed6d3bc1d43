// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "FichierBlocs.h"

#include "Constantes.h"
#include "FichierVues.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <utility>

namespace {

constexpr std::uintmax_t TailleMax = 4u << 20;
constexpr int CoteMax = 40; // blocks on a side of a part's envelope

bool Entier(const std::string& mot, int minimum, int maximum, int& valeur)
{
    const char* fin = mot.data() + mot.size();
    const auto [p, ec] = std::from_chars(mot.data(), fin, valeur);
    return ec == std::errc() && p == fin && valeur >= minimum && valeur <= maximum;
}

// The words of a line, separated by one or more spaces.
std::vector<std::string> Mots(const std::string& ligne)
{
    std::vector<std::string> mots;
    for (size_t debut = ligne.find_first_not_of(' '); debut != std::string::npos;) {
        const size_t fin = std::min(ligne.find(' ', debut), ligne.size());
        mots.push_back(ligne.substr(debut, fin - debut));
        debut = ligne.find_first_not_of(' ', fin);
    }
    return mots;
}

int Chiffre(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

int BlocsDeLaPiece::NombreBlocs() const
{
    return int(std::count_if(cases.begin(), cases.end(), [](char c) { return c != 0; }));
}

bool LireBlocs(std::istream& texte, std::vector<BlocsDeLaPiece>& pieces, std::string& erreur)
{
    std::vector<BlocsDeLaPiece> lues;
    std::set<std::pair<int, int>> deja;
    std::string ligne;
    for (int numero = 1; std::getline(texte, ligne); ++numero) {
        auto faute = [&](const std::string& raison) {
            erreur = "ligne " + std::to_string(numero) + " : " + raison;
            return false;
        };
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back(); // a file edited on Windows
        if (ligne.find_first_of(std::string("\t\r\0", 3)) != std::string::npos)
            return faute("caractère de contrôle dans la ligne");
        const std::vector<std::string> mots = Mots(ligne);
        if (mots.empty() || mots[0][0] == '#')
            continue;
        BlocsDeLaPiece p;
        if (mots.size() < 4 || mots[0] != "piece" || !Entier(mots[1], 1, Orthon::NombreSeries, p.serie)
            || !Entier(mots[2], 1, Orthon::PiecesParSerie, p.piece) || (mots[3] != "non" && mots[3] != "blocs"))
            return faute("« piece SERIE PIECE non » ou « piece SERIE PIECE blocs NX NY NZ CASES » attendu "
                         "(série 1 à 6, pièce 1 à 15)");
        if (!deja.insert({p.serie, p.piece}).second)
            return faute("la pièce " + mots[2] + " de la série " + mots[1] + " est déjà donnée");
        if (mots[3] == "non") {
            if (mots.size() != 4)
                return faute("rien n’est attendu après « non »");
            lues.push_back(std::move(p));
            continue;
        }
        if (mots.size() != 8 || !Entier(mots[4], 1, CoteMax, p.nx) || !Entier(mots[5], 1, CoteMax, p.ny)
            || !Entier(mots[6], 1, CoteMax, p.nz))
            return faute("« blocs NX NY NZ CASES » attendu (de 1 à 40 blocs de chaque côté)");
        const size_t n = size_t(p.nx) * size_t(p.ny) * size_t(p.nz);
        const std::string& hex = mots[7];
        if (hex.size() != (n + 3) / 4)
            return faute(std::to_string((n + 3) / 4) + " chiffres hexadécimaux attendus pour " + std::to_string(n)
                         + " cases, " + std::to_string(hex.size()) + " donnés");
        p.cases.assign(n, 0);
        for (size_t k = 0; k < hex.size(); ++k) {
            const int c = Chiffre(hex[k]);
            if (c < 0)
                return faute("« " + std::string(1, hex[k]) + " » n’est pas un chiffre hexadécimal (0-9, a-f)");
            for (size_t b = 0; b < 4; ++b) {
                const bool plein = (c >> b) & 1;
                if (4 * k + b < n)
                    p.cases[4 * k + b] = plein ? 1 : 0;
                else if (plein)
                    return faute("le dernier chiffre a des cases au-delà de la pièce");
            }
        }
        p.enBlocs = true;
        if (p.NombreBlocs() == 0)
            return faute("une pièce en blocs sans aucun bloc");
        lues.push_back(std::move(p));
    }
    if (texte.bad()) {
        erreur = "lecture interrompue";
        return false;
    }
    pieces = std::move(lues);
    return true;
}

bool LireFichierBlocs(const std::string& chemin, std::vector<BlocsDeLaPiece>& pieces, std::string& erreur)
{
    std::ifstream fichier;
    if (!OuvrirFichierLu(chemin, TailleMax, "un fichier de blocs", fichier, erreur))
        return false;
    if (!LireBlocs(fichier, pieces, erreur)) {
        erreur = chemin + " : " + erreur;
        return false;
    }
    return true;
}

std::string TexteBlocs(const std::vector<BlocsDeLaPiece>& pieces)
{
    static const char chiffres[] = "0123456789abcdef";
    std::string texte = "# Orthon : les pièces faites de blocs de 5 mm, et leurs blocs\n"
                        "# piece série pièce non | blocs nx ny nz cases (x, puis y, puis z ; 4 par chiffre)\n";
    for (const BlocsDeLaPiece& p : pieces) {
        texte += "piece " + std::to_string(p.serie) + " " + std::to_string(p.piece);
        if (!p.enBlocs) {
            texte += " non\n";
            continue;
        }
        texte += " blocs " + std::to_string(p.nx) + " " + std::to_string(p.ny) + " " + std::to_string(p.nz) + " ";
        for (size_t k = 0; k < p.cases.size(); k += 4) {
            int c = 0;
            for (size_t b = 0; b < 4 && k + b < p.cases.size(); ++b)
                c |= (p.cases[k + b] ? 1 : 0) << b;
            texte += chiffres[c];
        }
        texte += "\n";
    }
    return texte;
}

const BlocsDeLaPiece* TrouverBlocs(const std::vector<BlocsDeLaPiece>& pieces, int serie, int piece)
{
    for (const BlocsDeLaPiece& p : pieces)
        if (p.serie == serie && p.piece == piece)
            return &p;
    return nullptr;
}
