#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# Sets up what is missing, then checks and tests everything in six stages run side by
# side, since none needs another's result: the code's form (clang-format on the C++
# sources, shellcheck on the shell scripts); the normal build and its suite, then the
# Debian package's test (installed as root, alone); the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer; the fuzzers of the score-file
# reader and the catalogue parser; the portable heart built alone, without Qt, and its
# GoogleTest programs; the same heart and programs built for Windows with MinGW-w64
# and run under Wine. The URW fonts are there so that the windows meet a symbol font,
# as on a desktop with Ghostscript; acl so that the class folder's test checks a folder
# opened to the class by an ACL too.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

installer_paquets "${ORTHON_PAQUETS[@]}" xvfb xauth xdotool procps libx11-dev libxdamage-dev desktop-file-utils \
  clang clang-format libclang-rt-14-dev libbenchmark-dev poppler-utils appstream lintian dpkg-dev \
  fonts-urw-base35 shellcheck git acl libgtest-dev googletest g++-mingw-w64-x86-64-posix wine wine64
export QT_QPA_PLATFORM=offscreen

# Each stage writes its log and its count ("passed failed") into build-journaux/; the
# closing line adds the counts of every stage, each test program, fuzz target and
# check of the form counted once, and the log of a stage that failed is shown whole.
journaux="$ORTHON_SOURCE/build-journaux"
rm -rf "$journaux"
mkdir -p "$journaux"

# compter STAGE PASSED FAILED: adds to the stage's count.
compter() {
  local fichier="$journaux/$1.compte" p=0 e=0
  [ -f "$fichier" ] && read -r p e < "$fichier"
  echo "$((p + $2)) $((e + $3))" > "$fichier"
}

# ctest_compte STAGE BUILD_DIR [ctest options...]: runs the tests and counts them (a
# run that gives no count, ctest stopped, is one failure).
ctest_compte() {
  local etape="$1" dossier="$2"; shift 2
  local journal="$journaux/$etape.ctest"
  ctest --test-dir "$dossier" --output-on-failure -j "$ORTHON_TACHES" "$@" > "$journal" 2>&1 || true
  cat "$journal"
  local ligne
  ligne=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$journal" | tail -n 1)
  if [ -z "$ligne" ]; then
    compter "$etape" 0 1
    return
  fi
  local rates=${ligne%% *} total=${ligne##* }
  compter "$etape" $((total - rates)) "$rates"
}

# The code's form: the tracked C++ sources as .clang-format has them, the shell
# scripts without a warning of shellcheck, no cycle of includes inside a folder.
forme() {
  local sources scripts
  mapfile -t sources < <(cd "$ORTHON_SOURCE" && git ls-files '*.cpp' '*.h')
  mapfile -t scripts < <(cd "$ORTHON_SOURCE" && git ls-files '*.sh' .ci/run)
  if (cd "$ORTHON_SOURCE" && clang-format --dry-run -Werror "${sources[@]}"); then
    echo "formatting: ${#sources[@]} sources as .clang-format has them"
    compter forme 1 0
  else
    echo "formatting: run clang-format -i on the files above"
    compter forme 0 1
  fi
  if (cd "$ORTHON_SOURCE" && shellcheck -x --severity=warning "${scripts[@]}"); then
    echo "shellcheck: ${#scripts[@]} scripts without a warning"
    compter forme 1 0
  else
    compter forme 0 1
  fi
  if bash "$ORTHON_SOURCE/scripts/cycles.sh"; then
    compter forme 1 0
  else
    echo "includes: break the cycles above (a header includes only what it needs)"
    compter forme 0 1
  fi
}

# The normal build, then its suite beside the Debian package's test (it installs and
# removes the package as root; no other test uses what it installs), which is a
# stage of its own in the count.
normale() {
  configurer_et_construire dev || { compter normale 0 1; return; }
  (
    debut=$SECONDS
    ctest_compte paquet "$(dossier_du_preset dev)" -L paquet
    echo $((SECONDS - debut)) > "$journaux/paquet.duree"
  ) > "$journaux/paquet.log" 2>&1 &
  local paquet=$!
  ctest_compte normale "$(dossier_du_preset dev)" -LE paquet
  wait "$paquet" || true
}

# The whole suite again, the generator and its proof included, under the sanitizers.
sanitizers() {
  configurer_et_construire asan || { compter sanitizers 0 1; return; }
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest_compte sanitizers "$(dossier_du_preset asan)" -LE paquet
}

# Fuzzing: the score-file reader and the catalogue parser, 60 s each, side by side;
# a target passes when it found no crash (the run stopped without a count of its
# targets is one failure).
fuzzers() {
  local journal="$journaux/fuzzers.resultats" rc=0
  "$ORTHON_SOURCE/scripts/fuzz.sh" 60 > "$journal" 2>&1 || rc=$?
  cat "$journal"
  local bons mauvais
  bons=$(grep -Ec '^fuzz_[a-z]+ : .*, 0 plantage' "$journal" || true)
  mauvais=$(grep -Ec '^fuzz_[a-z]+ : .*, [1-9][0-9]* plantage' "$journal" || true)
  [ "$rc" -ne 0 ] && [ "$mauvais" -eq 0 ] && mauvais=1
  compter fuzzers "$bons" "$mauvais"
}

# The portable heart alone, as a build for another system has it: configured with Qt,
# Open CASCADE and fontconfig out of reach (its preset disables them), its compile
# commands and link lines checked to name none of them (one check), then its tests. A
# small build: a minute of the cores beside the others.
noyau() {
  configurer_et_construire noyau || { compter noyau 0 1; return; }
  local dossier liens
  dossier="$(dossier_du_preset noyau)"
  mapfile -t liens < <(find "$dossier" -name link.txt)
  if grep -lE 'libQt6|/qt6/|libTK|/opencascade|fontconfig' "$dossier/compile_commands.json" "${liens[@]}"; then
    echo "noyau: the files above name Qt, Open CASCADE or fontconfig"
    compter noyau 0 1
  else
    echo "noyau: ${#liens[@]} link lines and the compile commands name no Qt, Open CASCADE or fontconfig"
    compter noyau 1 0
  fi
  ctest_compte noyau "$dossier"
}

# The portable heart for Windows: cross-built with MinGW-w64 (GoogleTest built from
# its Debian sources with it), each program checked to need no DLL beyond Windows' own
# (the MinGW runtime, libstdc++, libgcc, winpthread and libssp, all named lib*.dll,
# are linked in: one check), then its tests run under Wine, in a prefix of the build
# folder made once by its first test. A small build, as the noyau stage's.
windows() {
  configurer_et_construire noyau-mingw || { compter windows 0 1; return; }
  local dossier programmes dependants=() p
  dossier="$(dossier_du_preset noyau-mingw)"
  mapfile -t programmes < <(find "$dossier/tests" -name '*.exe')
  for p in "${programmes[@]}"; do
    x86_64-w64-mingw32-objdump -p "$p" | grep -q 'DLL Name: lib' && dependants+=("$p")
  done
  if [ ${#programmes[@]} -eq 0 ]; then
    echo "windows: no program built"
    compter windows 0 1
  elif [ ${#dependants[@]} -gt 0 ]; then
    echo "windows: these programs need a DLL of the MinGW runtime beside them: ${dependants[*]}"
    compter windows 0 1
  else
    echo "windows: ${#programmes[@]} programs that need no DLL beyond Windows' own"
    compter windows 1 0
  fi
  ctest_compte windows "$dossier"
}

etapes=(forme normale sanitizers fuzzers noyau windows)
declare -A pids
for etape in "${etapes[@]}"; do
  (
    set +e
    debut=$SECONDS
    "$etape"
    echo $((SECONDS - debut)) > "$journaux/$etape.duree"
  ) > "$journaux/$etape.log" 2>&1 &
  pids[$etape]=$!
done

passes=0 echecs=0
for etape in forme normale paquet sanitizers fuzzers noyau windows; do
  [ -n "${pids[$etape]:-}" ] && { wait "${pids[$etape]}" || true; }
  p=0 e=1 # a stage that left no count stopped before it could count
  [ -f "$journaux/$etape.compte" ] && read -r p e < "$journaux/$etape.compte"
  if [ "$e" -ne 0 ]; then
    echo "=== $etape: $p passed, $e failed; its log ($journaux/$etape.log):"
    cat "$journaux/$etape.log" 2>/dev/null || echo "(no log: the stage before it stopped)"
  fi
  echo "=== $etape: $p passed, $e failed ($(cat "$journaux/$etape.duree" 2>/dev/null || echo "?") s)"
  passes=$((passes + p))
  echecs=$((echecs + e))
done

echo "$passes passed, $echecs failed"
[ "$echecs" -eq 0 ]
