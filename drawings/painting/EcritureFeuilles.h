// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The sheets written from the drawn parts: the 18 views sheets and the 6 models
// sheets, at the normal resolution and at twice it in "2x/", and the teachers' contact
// sheets, painted and written side by side.
#pragma once

#include "Calculs.h"

#include <QString>

namespace Dessins {

// Writes the sheets of drawn parts into `images` (and "2x/"), the contact sheets into
// `planches` unless empty; throws std::runtime_error naming the file it cannot write.
void EcrireImages(const Calculs& calculs, const QString& images, const QString& planches);

} // namespace Dessins
