// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Values written to bytes and read back as they were, every double bit for bit: what
// the worker processes and the parent send each other (Parallele, Atelier).
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace Dessins {

class Ecrivain {
public:
    template <class T> void brut(const T& v) { octets.append(reinterpret_cast<const char*>(&v), sizeof v); }
    template <class T> void tableau(const std::vector<T>& v)
    {
        brut(std::uint64_t(v.size()));
        if (!v.empty())
            octets.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }
    void texte(const std::string& t)
    {
        brut(std::uint64_t(t.size()));
        octets += t;
    }
    std::string octets;
};

class Lecteur {
public:
    explicit Lecteur(const std::string& o) : octets_(o) {}
    template <class T> T brut()
    {
        T v;
        prendre(&v, sizeof v);
        return v;
    }
    template <class T> std::vector<T> tableau()
    {
        std::vector<T> v(size_t(brut<std::uint64_t>()));
        if (!v.empty())
            prendre(v.data(), v.size() * sizeof(T));
        return v;
    }
    std::string texte()
    {
        std::string t(size_t(brut<std::uint64_t>()), '\0');
        if (!t.empty())
            prendre(&t[0], t.size());
        return t;
    }
    bool fini() const { return pos_ == octets_.size(); }

private:
    void prendre(void* ou, size_t n)
    {
        if (n > octets_.size() - pos_)
            throw std::runtime_error("résultat d’un processus de calcul tronqué");
        std::memcpy(ou, octets_.data() + pos_, n);
        pos_ += n;
    }
    const std::string& octets_;
    size_t pos_ = 0;
};

} // namespace Dessins
