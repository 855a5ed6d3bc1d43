// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The books' random source: SplitMix64, with our own mapping to a range of whole
// numbers, so that a book number gives the same parts with every compiler and every
// standard library (whose distributions differ between versions). Draw each number
// in a statement of its own: compilers evaluate a call's arguments, or the operands of
// `+`, in different orders, and two draws in one of those would differ between them.
#pragma once

#include <cstdint>
#include <vector>

namespace Dessins {

class Hasard {
public:
    explicit Hasard(std::uint64_t graine) : etat_(graine) {}

    std::uint64_t suivant()
    {
        std::uint64_t z = (etat_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A whole number from `bas` to `haut`, both included, every value equally likely:
    // draws that fall in the incomplete last block of the 64-bit range are drawn again.
    int entre(int bas, int haut)
    {
        if (haut <= bas)
            return bas;
        const std::uint64_t n = std::uint64_t(std::int64_t(haut) - bas) + 1;
        const std::uint64_t limite = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t x;
        do
            x = suivant();
        while (x >= limite);
        return int(std::int64_t(bas) + std::int64_t(x % n));
    }

    // True once in `sur` draws.
    bool uneFoisSur(int sur) { return entre(1, sur) == 1; }

    template <class T> const T& parmi(const std::vector<T>& choix)
    {
        return choix[size_t(entre(0, int(choix.size()) - 1))];
    }

private:
    std::uint64_t etat_;
};

// The seed of one series of one book: the number and the series mixed, so that the
// six series draw independent sequences.
inline std::uint64_t GraineSerie(std::uint32_t numero, int serie)
{
    Hasard melange((std::uint64_t(numero) << 8) ^ std::uint64_t(serie + 1) ^ 0x4F7274686F6EULL);
    return melange.suivant();
}

} // namespace Dessins
