// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// The POSIX calls of PosixWin32.h over Win32. Descriptors are the C runtime's, so that
// read, write, close and the rest of the runtime work on them as on any other.
#include "PosixWin32.h"
#include <pwd.h> // this folder's stand-in for the POSIX header

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdarg>
#include <cstring>
#include <random>
#include <string>

namespace {

std::wstring Large(const char* nom)
{
    const int n = MultiByteToWideChar(CP_ACP, 0, nom, -1, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring large(size_t(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, nom, -1, large.data(), n);
    large.resize(size_t(n - 1));
    return large;
}

std::string Etroit(const wchar_t* nom)
{
    const int n = WideCharToMultiByte(CP_ACP, 0, nom, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string etroit(size_t(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, nom, -1, etroit.data(), n, nullptr, nullptr);
    etroit.resize(size_t(n - 1));
    return etroit;
}

int ErrnoDe(DWORD erreur)
{
    switch (erreur) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_LOCK_VIOLATION:
        return EWOULDBLOCK;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

int Echec(DWORD erreur)
{
    errno = ErrnoDe(erreur);
    return -1;
}

HANDLE Poignee(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// A link or a junction at the name itself.
bool EstLien(const std::wstring& nom)
{
    const DWORD attributs = GetFileAttributesW(nom.c_str());
    return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The full name of what a descriptor has open (files and folders alike).
std::wstring NomDe(int fd)
{
    const HANDLE h = Poignee(fd);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    std::wstring nom(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, nom.data(), DWORD(nom.size()), FILE_NAME_NORMALIZED);
    if (n >= nom.size()) {
        nom.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, nom.data(), DWORD(nom.size()), FILE_NAME_NORMALIZED);
    }
    if (n == 0 || n >= nom.size())
        return {};
    nom.resize(n);
    return nom;
}

bool Absolu(const char* nom) { return (nom[0] == '/' || nom[0] == '\\') || (nom[0] != 0 && nom[1] == ':'); }

std::wstring DansDossier(int dossier, const char* nom)
{
    if (dossier == AT_FDCWD || Absolu(nom))
        return Large(nom);
    std::wstring chemin = NomDe(dossier);
    if (chemin.empty())
        return {};
    return chemin + L'\\' + Large(nom);
}

int OuvrirDossier(const std::wstring& nom, int drapeaux)
{
    if ((drapeaux & O_NOFOLLOW) && EstLien(nom)) {
        errno = ELOOP;
        return -1;
    }
    const HANDLE h = CreateFileW(nom.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Echec(GetLastError());
    BY_HANDLE_FILE_INFORMATION informations{};
    if (!GetFileInformationByHandle(h, &informations)
        || (informations.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        CloseHandle(h);
        errno = ENOTDIR;
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY);
    if (fd < 0)
        CloseHandle(h);
    return fd;
}

int Ouvrir(const std::wstring& nom, int drapeaux, int mode)
{
    if (nom.empty()) {
        errno = ENOENT;
        return -1;
    }
    if (drapeaux & O_DIRECTORY)
        return OuvrirDossier(nom, drapeaux);
    if ((drapeaux & O_NOFOLLOW) && EstLien(nom)) {
        errno = ELOOP;
        return -1;
    }
    // O_NONBLOCK only keeps POSIX from waiting on a named pipe, O_NOCTTY from taking a
    // terminal: Windows opens neither here.
    const int natifs = (drapeaux & ~(O_NOFOLLOW | O_NONBLOCK | O_DIRECTORY | O_NOCTTY)) | _O_BINARY;
    return _wopen(nom.c_str(), natifs,
                  mode & (_S_IREAD | _S_IWRITE) ? mode & (_S_IREAD | _S_IWRITE) : _S_IREAD | _S_IWRITE);
}

mode_t Nature(DWORD attributs, DWORD type)
{
    if (type == FILE_TYPE_CHAR)
        return S_IFCHR;
    if (type == FILE_TYPE_PIPE)
        return S_IFIFO;
    if (attributs & FILE_ATTRIBUTE_DIRECTORY)
        return S_IFDIR;
    return S_IFREG;
}

} // namespace

namespace PosixWin32 {

int Fstat(int fd, struct stat* etat)
{
    if (::_fstat(fd, reinterpret_cast<struct _stat*>(etat)) != 0)
        return -1;
    const HANDLE h = Poignee(fd);
    const DWORD type = GetFileType(h);
    BY_HANDLE_FILE_INFORMATION informations{};
    if (type == FILE_TYPE_DISK && GetFileInformationByHandle(h, &informations)) {
        const mode_t droits = (informations.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
        const mode_t nature = Nature(informations.dwFileAttributes, type);
        etat->st_mode = mode_t(nature | droits | (nature == S_IFDIR ? 0111 : 0));
        if (nature == S_IFREG)
            etat->st_size = _off_t((uint64_t(informations.nFileSizeHigh) << 32) | informations.nFileSizeLow);
        else
            etat->st_size = 0;
    } else {
        etat->st_mode = mode_t((etat->st_mode & ~S_IFMT) | Nature(0, type));
    }
    etat->st_uid = 0;
    etat->st_gid = 0;
    return 0;
}

int Lstat(const char* nom, struct stat* etat)
{
    if (::stat(nom, etat) != 0) {
        // A broken link is still a link.
        if (!EstLien(Large(nom)))
            return -1;
        std::memset(etat, 0, sizeof *etat);
        etat->st_mode = S_IFLNK | 0777;
        return 0;
    }
    if (EstLien(Large(nom)))
        etat->st_mode = mode_t((etat->st_mode & ~S_IFMT) | S_IFLNK);
    etat->st_uid = 0;
    etat->st_gid = 0;
    return 0;
}

int Rename(const char* de, const char* vers)
{
    // Replaces the file at `vers` in one step, and is done when it is on the disk.
    if (MoveFileExW(Large(de).c_str(), Large(vers).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return Echec(GetLastError());
}

} // namespace PosixWin32

int open(const char* nom, DrapeauPosix drapeaux) { return Ouvrir(Large(nom), drapeaux, 0666); }

int open(const char* nom, int drapeaux, int mode) { return Ouvrir(Large(nom), drapeaux, mode); }

int openat(int dossier, const char* nom, int drapeaux, int mode)
{
    return Ouvrir(DansDossier(dossier, nom), drapeaux, mode == 0 ? 0666 : mode);
}

int fstatat(int dossier, const char* nom, struct stat* etat, int drapeaux)
{
    const std::string chemin = Etroit(DansDossier(dossier, nom).c_str());
    if (chemin.empty()) {
        errno = ENOENT;
        return -1;
    }
    return (drapeaux & AT_SYMLINK_NOFOLLOW) ? PosixWin32::Lstat(chemin.c_str(), etat) : ::stat(chemin.c_str(), etat);
}

DIR* fdopendir(int dossier)
{
    const std::string chemin = Etroit(NomDe(dossier).c_str());
    if (chemin.empty()) {
        errno = EBADF;
        return nullptr;
    }
    DIR* flux = ::opendir(chemin.c_str());
    if (flux)
        ::_close(dossier); // the stream now stands for the descriptor
    return flux;
}

int mkdir(const char* nom, mode_t) { return ::_wmkdir(Large(nom).c_str()); }

int mkostemp(char* modele, int drapeaux)
{
    const size_t longueur = std::strlen(modele);
    if (longueur < 6 || std::strcmp(modele + longueur - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    static const char lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device source;
    for (int essai = 0; essai < 100; ++essai) {
        for (size_t i = longueur - 6; i < longueur; ++i)
            modele[i] = lettres[source() % (sizeof lettres - 1)];
        const int fd = Ouvrir(Large(modele), O_RDWR | O_CREAT | O_EXCL | drapeaux, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

ssize_t pread(int fd, void* tampon, size_t taille, off_t position)
{
    const HANDLE h = Poignee(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    // The descriptor's own position is kept: read at the offset, then put back.
    const __int64 avant = _lseeki64(fd, 0, SEEK_CUR);
    OVERLAPPED ou{};
    ou.Offset = DWORD(uint64_t(position) & 0xFFFFFFFFu);
    ou.OffsetHigh = DWORD(uint64_t(position) >> 32);
    DWORD lus = 0;
    const BOOL ok = ReadFile(h, tampon, DWORD(taille), &lus, &ou);
    const DWORD erreur = GetLastError();
    if (avant >= 0)
        _lseeki64(fd, avant, SEEK_SET);
    if (!ok)
        return erreur == ERROR_HANDLE_EOF ? 0 : Echec(erreur);
    return ssize_t(lus);
}

int fsync(int fd)
{
    const HANDLE h = Poignee(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    if (GetFileType(h) != FILE_TYPE_DISK) {
        errno = EINVAL; // a pipe or a console, as POSIX says of them
        return -1;
    }
    if (FlushFileBuffers(h))
        return 0;
    const DWORD erreur = GetLastError();
    if (erreur == ERROR_ACCESS_DENIED || erreur == ERROR_INVALID_HANDLE || erreur == ERROR_INVALID_FUNCTION) {
        errno = EINVAL; // a folder, or a handle opened for reading: nothing to write
        return -1;
    }
    return Echec(erreur);
}

// Rights on Windows are the folder's ACL, which a new file inherits.
int fchmod(int fd, mode_t) { return Poignee(fd) == INVALID_HANDLE_VALUE ? (errno = EBADF, -1) : 0; }

int fchown(int fd, uid_t, gid_t) { return Poignee(fd) == INVALID_HANDLE_VALUE ? (errno = EBADF, -1) : 0; }

int fcntl(int fd, int commande, int)
{
    if (Poignee(fd) == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    switch (commande) {
    case F_GETFD:
    case F_GETFL:
    case F_SETFL:
        return 0; // no O_NONBLOCK to take off: it is never set on Windows
    default:
        errno = EINVAL;
        return -1;
    }
}

int flock(int fd, int operation)
{
    const HANDLE h = Poignee(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    // One byte far past any end of file: Windows's locks forbid reading and writing
    // what they cover, and this one must only stand between copies of the drill.
    OVERLAPPED ou{};
    ou.Offset = 0xFFFFFFFEu;
    ou.OffsetHigh = 0x7FFFFFFFu;
    if (operation & LOCK_UN) {
        if (UnlockFileEx(h, 0, 1, 0, &ou))
            return 0;
        return Echec(GetLastError());
    }
    DWORD drapeaux = (operation & LOCK_EX) ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    if (operation & LOCK_NB)
        drapeaux |= LOCKFILE_FAIL_IMMEDIATELY;
    if (LockFileEx(h, drapeaux, 0, 1, 0, &ou))
        return 0;
    const DWORD erreur = GetLastError();
    if (erreur == ERROR_LOCK_VIOLATION || erreur == ERROR_IO_PENDING) {
        errno = EWOULDBLOCK;
        return -1;
    }
    return Echec(erreur);
}

int kill(int pid, int signal)
{
    if (signal != 0) {
        errno = EINVAL;
        return -1;
    }
    const HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!h) {
        errno = GetLastError() == ERROR_ACCESS_DENIED ? EPERM : ESRCH;
        return -1;
    }
    DWORD sortie = 0;
    const bool vivant = GetExitCodeProcess(h, &sortie) && sortie == STILL_ACTIVE;
    CloseHandle(h);
    if (vivant)
        return 0;
    errno = ESRCH;
    return -1;
}

uid_t geteuid() { return 0; }

gid_t getegid() { return 0; }

int getgroups(int, gid_t*) { return 0; }

const passwd* getpwuid(uid_t)
{
    static std::string nom;
    static passwd compte{};
    wchar_t large[256 + 1] = {};
    DWORD taille = DWORD(std::size(large));
    if (!GetUserNameW(large, &taille))
        return nullptr;
    nom = Etroit(large);
    compte.pw_name = nom.data();
    return &compte;
}

void PosixWin32::SortiesUtf8()
{
    SetConsoleOutputCP(CP_UTF8);
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
