// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// No child processes by fork on Windows: there is none to wait for.
#pragma once
#include "../PosixWin32.h"

#define WIFEXITED(statut) (((statut)&0x7f) == 0)
#define WEXITSTATUS(statut) (((statut) >> 8) & 0xff)
#define WIFSIGNALED(statut) (((statut)&0x7f) != 0)
#define WTERMSIG(statut) ((statut)&0x7f)

inline int waitpid(int, int*, int) { return errno = ECHILD, -1; }
