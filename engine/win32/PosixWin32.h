// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The POSIX calls the Qt layers make (files opened without following a link, read at an
// offset, synced and locked; folders opened as descriptors; the account; a process
// looked for), on Windows, with the same guarantees, so that the code that makes them
// stays one. Included before anything else in every Windows unit of those layers (the
// build passes it with -include); the portable heart does not need it.
//
// Names are in the process's code page, as the C runtime's own calls take them: the
// programs declare UTF-8 as their code page in their manifest, so a folder "Élève" or
// a pupil "Zoé" goes through unchanged.
#pragma once
#ifdef _WIN32

// M_PI and the other constants of math.h, as glibc gives them (Open CASCADE's headers use them).
#ifndef _USE_MATH_DEFINES
#define _USE_MATH_DEFINES
#endif
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <direct.h>
#include <dirent.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using uid_t = unsigned int;
using gid_t = unsigned int;

#ifndef EDQUOT
#define EDQUOT 1133 // no such error on Windows (ERROR_DISK_FULL is ENOSPC): never matched
#endif

// Flags the C runtime does not know, kept out of its own bits. They have a type of
// their own, so that an open() given one of them is this file's, not the runtime's.
enum DrapeauPosix : int {
    DrapeauNoFollow = 0x01000000,
    DrapeauNonBlock = 0x02000000,
    DrapeauDirectory = 0x04000000,
    DrapeauNoCtty = 0x08000000,
    DrapeauCloExec = _O_NOINHERIT,
};
constexpr DrapeauPosix operator|(DrapeauPosix a, DrapeauPosix b) { return DrapeauPosix(int(a) | int(b)); }
constexpr DrapeauPosix operator|(int a, DrapeauPosix b) { return DrapeauPosix(a | int(b)); }
constexpr DrapeauPosix operator|(DrapeauPosix a, int b) { return DrapeauPosix(int(a) | b); }
#define O_NOFOLLOW DrapeauNoFollow
#define O_NONBLOCK DrapeauNonBlock
#define O_DIRECTORY DrapeauDirectory
#define O_NOCTTY DrapeauNoCtty
#define O_CLOEXEC DrapeauCloExec
#define AT_FDCWD (-100)
#define AT_SYMLINK_NOFOLLOW 0x100
#define F_GETFD 1
#define F_GETFL 3
#define F_SETFL 4

#ifndef S_IFLNK
#define S_IFLNK 0xA000
#endif
#ifndef S_IFSOCK
#define S_IFSOCK 0xC000
#endif
#define S_ISLNK(m) (((m)&S_IFMT) == S_IFLNK)
#define S_ISSOCK(m) (((m)&S_IFMT) == S_IFSOCK)
#ifndef S_ISGID
#define S_ISGID 02000
#endif
#ifndef S_IXGRP
#define S_IXGRP (S_IXUSR >> 3)
#endif

#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8

namespace PosixWin32 {
int Fstat(int fd, struct stat* etat);
int Lstat(const char* nom, struct stat* etat);
int Rename(const char* de, const char* vers);
// The standard output and error as on Linux, for the programs' messages: their UTF-8
// bytes unchanged (no CR put before each line feed), and a console that shows them as
// UTF-8 rather than in its 8-bit code page. Called first in each program's main.
void SortiesUtf8();
} // namespace PosixWin32

// The C runtime's fstat says "regular file" for a folder opened as a descriptor, and
// its rename does not replace a file.
#define fstat(fd, etat) PosixWin32::Fstat(fd, etat)
#define lstat(nom, etat) PosixWin32::Lstat(nom, etat)

// Opened in binary mode always (the files' bytes are the same as on Linux); O_DIRECTORY
// opens a folder as a descriptor, O_NOFOLLOW refuses a link or junction (ELOOP).
int open(const char* nom, DrapeauPosix drapeaux);
int open(const char* nom, int drapeaux, int mode);
int openat(int dossier, const char* nom, int drapeaux, int mode = 0);
int fstatat(int dossier, const char* nom, struct stat* etat, int drapeaux);
DIR* fdopendir(int dossier);
int mkdir(const char* nom, mode_t mode);
int mkostemp(char* modele, int drapeaux);
ssize_t pread(int fd, void* tampon, size_t taille, off_t position);
int fsync(int fd);
int fchmod(int fd, mode_t mode);
int fchown(int fd, uid_t compte, gid_t groupe);
int fcntl(int fd, int commande, int argument = 0);
int flock(int fd, int operation);
// Only the signal 0 (is the process there?).
int kill(int pid, int signal);
#ifndef SIGKILL
#define SIGKILL 9
#endif
// No fork on Windows: the code that would start worker processes works in this one.
inline int fork() { return errno = ENOSYS, -1; }
// One account per process on Windows: its files are its own (the runtime gives them
// the owner 0).
uid_t geteuid();
gid_t getegid();
int getgroups(int taille, gid_t* groupes);

#endif // _WIN32
