// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// No memory shared with forked workers on Windows: the mapping fails, and the works
// are done in the process.
#pragma once
#include "../PosixWin32.h"

#define PROT_READ 1
#define PROT_WRITE 2
#define MAP_SHARED 1
#define MAP_ANONYMOUS 0x20
#define MAP_FAILED (reinterpret_cast<void*>(-1))

inline void* mmap(void*, size_t, int, int, int, off_t) { return errno = ENOSYS, MAP_FAILED; }
inline int munmap(void*, size_t) { return 0; }
