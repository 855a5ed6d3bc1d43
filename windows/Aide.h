// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The class setting `aide`: on by default; `aide=non` (ORTHON_AIDE=non, set by the
// launcher from the settings files, the environment or its option --aide) keeps the
// exercises bare for a graded test: nothing explains a wrong answer, the 3-D part
// waits for the verdict as it always has, and no part missed is asked again.
#pragma once

// Whether the exercises help after a wrong answer: not when ORTHON_AIDE is "non" (in
// any case, blanks around taken away).
bool AideActive();
