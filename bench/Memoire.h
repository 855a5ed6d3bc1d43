// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Resident memory of this process, from /proc/self/status, in KiB.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline long LireStatus(const char* cle)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char ligne[256];
    long valeur = -1;
    const size_t n = std::strlen(cle);
    while (std::fgets(ligne, sizeof ligne, f))
        if (std::strncmp(ligne, cle, n) == 0) {
            valeur = std::atol(ligne + n);
            break;
        }
    std::fclose(f);
    return valeur;
}

inline long MemoirePic() { return LireStatus("VmHWM:"); }
inline long MemoireActuelle() { return LireStatus("VmRSS:"); }
