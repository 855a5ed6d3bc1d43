#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# Checks that the units of each folder of C++ sources include one another without a
# cycle: a unit is a header and its source (A.h, A.cpp), and unit A depends on unit B
# of the same folder when A.h or A.cpp includes "B.h". The graph of each folder is
# sorted with tsort, which names the units of a loop. Prints one line a folder with
# its units and edges; the status is 1 when a folder has a cycle.
#   cycles.sh               every folder of tracked .h and .cpp files
#   cycles.sh DOSSIER...    only these folders (relative to the repository)
set -eu
racine="$(cd "$(dirname "$0")/.." && pwd)"
cd "$racine"

if [ $# -gt 0 ]; then
  dossiers=("$@")
else
  mapfile -t dossiers < <(git ls-files '*.cpp' '*.h' | xargs -r -n 1 dirname | sort -u)
fi

statut=0
for dossier in "${dossiers[@]}"; do
  aretes=$(
    for fichier in "$dossier"/*.h "$dossier"/*.cpp; do
      [ -f "$fichier" ] || continue
      unite=$(basename "${fichier%.*}")
      # Every unit is a node, with or without an edge.
      printf '%s %s\n' "$unite" "$unite"
      sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"/]*\)\.h".*/\1/p' "$fichier" | while read -r inclus; do
        if [ -f "$dossier/$inclus.h" ] && [ "$inclus" != "$unite" ]; then
          printf '%s %s\n' "$unite" "$inclus"
        fi
      done
    done | sort -u
  )
  [ -n "$aretes" ] || continue
  unites=$(awk '{print $1; print $2}' <<< "$aretes" | sort -u | wc -l)
  liens=$(awk '$1 != $2' <<< "$aretes" | wc -l)
  if boucle=$(tsort <<< "$aretes" 2>&1 > /dev/null) && [ -z "$boucle" ]; then
    echo "$dossier: $unites units, $liens includes, no cycle"
  else
    echo "$dossier: a cycle of includes:"
    grep -v 'input contains a loop' <<< "$boucle" | sed 's/^tsort: /  /'
    statut=1
  fi
done
exit "$statut"
