// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
#include "Aide.h"

#include <QString>

bool AideActive() { return qEnvironmentVariable("ORTHON_AIDE").trimmed().compare(u"non", Qt::CaseInsensitive) != 0; }
