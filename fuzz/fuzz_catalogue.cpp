// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The part catalogue's parser on arbitrary text: a text it cannot read must give a
// catalogue error (file, line, what was expected), never another exception, a crash
// or undefined behaviour.
#include "Catalogue.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string texte(reinterpret_cast<const char*>(data), size);
    Dessins::Catalogue catalogue;
    try {
        Dessins::LireTexte(texte, "fuzz.txt", catalogue);
        Dessins::VerifierComplet(catalogue);
    } catch (const Dessins::ErreurCatalogue&) {
        // The message a teacher would read; any other exception escapes and is reported.
    }
    return 0;
}
