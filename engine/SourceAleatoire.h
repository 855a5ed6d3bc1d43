// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The drill's random source: uniform numbers in [0, 1), seeded once per run from the
// clock. Injected into the engine so that tests can fix the draw.
#pragma once

#include <cstdint>
#include <random>

class SourceAleatoire {
public:
    virtual ~SourceAleatoire() = default;
    virtual void Semer() = 0;     // seed from the system clock
    virtual double Suivant() = 0; // next number in [0, 1)
};

class SourceHorloge : public SourceAleatoire {
public:
    void Semer() override;
    double Suivant() override;
    void SemerAvec(std::uint64_t graine) { generateur_.seed(graine); }

private:
    std::mt19937_64 generateur_{0};
};
