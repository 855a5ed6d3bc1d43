// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// flock on Windows (LockFileEx), declared with the rest.
#pragma once
#include "../PosixWin32.h"
