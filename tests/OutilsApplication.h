// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The whole drill for the tests that drive it as a pupil does, from its start.
#pragma once

#include "Application.h"
#include "Outils.h"

#include <memory>

namespace Outils {

// The real drill started in the current folder, its intro answered: the first
// question is on screen.
inline std::unique_ptr<Application> Demarrer()
{
    auto app = std::make_unique<Application>();
    int code = -1;
    RepondreAuxModales([&] { code = app->Demarrer(); });
    if (code != 0)
        qWarning("the drill did not start: status %d", code);
    return code == 0 ? std::move(app) : nullptr;
}

} // namespace Outils
