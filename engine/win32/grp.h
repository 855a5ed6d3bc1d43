// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Groups on Windows: none by number (a class folder's rights are its ACL's).
#pragma once
#include "PosixWin32.h"

struct group {
    char* gr_name;
};

inline const group* getgrgid(gid_t) { return nullptr; }
