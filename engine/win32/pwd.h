// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The account's name on Windows, as the POSIX call gives it.
#pragma once
#include "PosixWin32.h"

struct passwd {
    char* pw_name;
};

// The name of the account this process runs as (GetUserNameW), whatever `compte`.
const passwd* getpwuid(uid_t compte);
