#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# The licence: COPYING holds the GPL's text, and every tracked source, script and
# CMake file opens with its SPDX line and a copyright line (a missing one names the
# file); the script that adds them puts them after a shebang and adds them once.
# usage: licence.sh
set -u
racine="$(dirname "$(readlink -f "$0")")/.."
entetes="$racine/scripts/entetes.sh"
echecs=0; reussites=0
verifier() { if eval "$2"; then echo "PASS: $1"; reussites=$((reussites + 1)); else echo "FAIL: $1"; echecs=$((echecs + 1)); fi; }

verifier "COPYING is the GNU GPL version 3" \
  'head -n 3 "$racine/COPYING" | grep -q "GNU GENERAL PUBLIC LICENSE" && grep -q "Version 3, 29 June 2007" "$racine/COPYING"'

# The header lines sit in a file's first five lines (a shebang may come first).
a_son_entete() {
  head -n 5 "$1" | grep -Eq '^(//|#) SPDX-License-Identifier: GPL-3\.0-or-later$' \
    && head -n 5 "$1" | grep -Eq '^(//|#) (Copyright \(C\)|SPDX-FileCopyrightText:) [0-9]{4}'
}
fichiers=$(bash "$entetes" --liste)
n=$(printf '%s\n' "$fichiers" | grep -c .)
verifier "the files that take a header are found ($n)" '[ "$n" -ge 100 ]'
sans=""
while IFS= read -r f; do
  a_son_entete "$racine/$f" || { echo "  no SPDX or copyright line at the top of $f"; sans="$sans $f"; }
done <<< "$fichiers"
verifier "every source, script and CMake file has its SPDX and copyright lines" '[ -z "$sans" ]'

# The script on a few files of its own: each comment syntax, a shebang, run twice.
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
printf '// A unit.\nint x;\n' > "$t/a.cpp"
printf '#!/bin/sh\n# A script.\necho oui\n' > "$t/b.sh"; chmod 755 "$t/b.sh"
printf 'cmake_minimum_required(VERSION 3.25)\n' > "$t/CMakeLists.txt"
printf 'une ligne\n' > "$t/notes.txt"
bash "$entetes" "$t/a.cpp" "$t/b.sh" "$t/CMakeLists.txt" "$t/notes.txt"
cp -r "$t" "$t.premier"; trap 'rm -rf "$t" "$t.premier"' EXIT
bash "$entetes" "$t/a.cpp" "$t/b.sh" "$t/CMakeLists.txt" "$t/notes.txt"
verifier "C++: two // lines on top" \
  '[ "$(head -n 3 "$t/a.cpp")" = "$(printf "// SPDX-License-Identifier: GPL-3.0-or-later\n// Copyright (C) 2026 the Orthon developers\n// A unit.")" ]'
verifier "a script: the shebang first, then two # lines, still executable" \
  '[ "$(head -n 3 "$t/b.sh")" = "$(printf "#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\n# Copyright (C) 2026 the Orthon developers")" ] && [ -x "$t/b.sh" ] && [ "$(sh "$t/b.sh")" = oui ]'
verifier "CMake: two # lines on top" 'a_son_entete "$t/CMakeLists.txt" && tail -n 1 "$t/CMakeLists.txt" | grep -q cmake_minimum'
verifier "a text file is left alone" '[ "$(cat "$t/notes.txt")" = "une ligne" ]'
verifier "a second run changes nothing" 'diff -r "$t.premier" "$t"'

echo "$reussites passed, $echecs failed"
[ $echecs -eq 0 ]
