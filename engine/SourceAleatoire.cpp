// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "SourceAleatoire.h"

#include <chrono>

void SourceHorloge::Semer()
{
    generateur_.seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double SourceHorloge::Suivant()
{
    // 53 random bits give every double of [0, 1) on an even grid; never 1.
    return static_cast<double>(generateur_() >> 11) * 0x1.0p-53;
}
