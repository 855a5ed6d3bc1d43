#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# Puts the licence header, an SPDX line and a copyright line, at the top of every
# source, script and CMake file of the repository (after a shebang), in each file's
# comment syntax. A file that has its SPDX line already is left as it is, so the
# script can run again after every merge. Not part of the build or of the programs.
#   entetes.sh              every tracked file that takes a header
#   entetes.sh FICHIER...   only these files
#   entetes.sh --liste      the tracked files that take a header, one a line
set -eu
racine="$(cd "$(dirname "$0")/.." && pwd)"
licence="SPDX-License-Identifier: GPL-3.0-or-later"
auteurs="Copyright (C) 2026 the Orthon developers"

# The comment mark of a file, empty for a file that takes no header.
commentaire() {
  case "$1" in
    *.cpp | *.h) echo "//" ;;
    *.sh | *.cmake | */CMakeLists.txt | CMakeLists.txt) echo "#" ;;
    *) if [ -f "$1" ] && head -c 2 "$1" | grep -q '^#!'; then echo "#"; fi ;;
  esac
}

# The tracked files (the files of the tree outside the build folders without git).
suivis() {
  cd "$racine"
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files
  else
    find . -type f ! -path './build*' ! -path './.git/*' | sed 's|^\./||' | sort
  fi
}

liste() {
  local f
  suivis | while IFS= read -r f; do
    [ -f "$racine/$f" ] && [ -n "$(commentaire "$racine/$f")" ] && printf '%s\n' "$f"
  done
}

# Adds the two lines to file $1 unless its first lines hold the SPDX line.
entete() {
  local f="$1" marque tete
  marque=$(commentaire "$f")
  [ -n "$marque" ] || return 0
  head -n 5 "$f" | grep -q "$licence" && return 0
  tete=0
  head -c 2 "$f" | grep -q '^#!' && tete=1
  {
    [ "$tete" = 1 ] && head -n 1 "$f"
    printf '%s %s\n%s %s\n' "$marque" "$licence" "$marque" "$auteurs"
    tail -n +$((tete + 1)) "$f"
  } > "$f.entete"
  chmod --reference="$f" "$f.entete"
  mv -f "$f.entete" "$f"
}

if [ "${1:-}" = --liste ]; then
  liste
elif [ $# -gt 0 ]; then
  for f in "$@"; do entete "$f"; done
else
  liste | while IFS= read -r f; do entete "$racine/$f"; done
fi
