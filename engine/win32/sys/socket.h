// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// No socket pair for worker processes on Windows (nor fork): the calls fail, and the
// code that would start workers does its works in the process instead.
#pragma once
#include "../PosixWin32.h"

#define AF_UNIX 1
#define SOCK_STREAM 1
#define SOCK_CLOEXEC 0x80000
#define MSG_NOSIGNAL 0x4000

inline int socketpair(int, int, int, int*) { return errno = ENOSYS, -1; }
inline ssize_t send(int, const void*, size_t, int) { return errno = ENOSYS, -1; }
inline ssize_t recv(int, void*, size_t, int) { return errno = ENOSYS, -1; }
