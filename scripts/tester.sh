#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# Sets up what is missing, builds, and runs every test: the normal build, then the
# same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# fuzzers of the score-file reader and the catalogue parser. The URW fonts are there so
# that the windows meet a symbol font, as on a desktop with Ghostscript.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

installer_paquets "${ORTHON_PAQUETS[@]}" xvfb xauth xdotool libx11-dev libxdamage-dev desktop-file-utils \
  clang libclang-rt-14-dev libbenchmark-dev poppler-utils appstream lintian dpkg-dev fonts-urw-base35
export QT_QPA_PLATFORM=offscreen

# The closing line counts every test program of both suites and every fuzz target:
# each stage runs even when one before it failed, so that the line tells them all.
passes=0 echecs=0

# ctest_compte BUILD_DIR: runs the suite and counts its tests (a suite that gives no
# count, ctest stopped, is one failure).
ctest_compte() {
  local journal="$1/ctest.log"
  ctest --test-dir "$1" --output-on-failure -j "$ORTHON_TACHES" 2>&1 | tee "$journal" || true
  local ligne
  ligne=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$journal" | tail -n 1)
  if [ -z "$ligne" ]; then
    echecs=$((echecs + 1))
    return
  fi
  local rates=${ligne%% *} total=${ligne##* }
  passes=$((passes + total - rates))
  echecs=$((echecs + rates))
}

# fuzz_compte SECONDS: runs the fuzzers and counts each target, passed when it found no
# crash (the run stopped without a count of its targets is one failure).
fuzz_compte() {
  local journal="$ORTHON_SOURCE/build-fuzz/fuzz.log" rc=0
  mkdir -p "$ORTHON_SOURCE/build-fuzz"
  "$ORTHON_SOURCE/scripts/fuzz.sh" "$1" 2>&1 | tee "$journal" || rc=$?
  local bons mauvais
  bons=$(grep -Ec '^fuzz_[a-z]+ : .*, 0 plantage' "$journal" || true)
  mauvais=$(grep -Ec '^fuzz_[a-z]+ : .*, [1-9][0-9]* plantage' "$journal" || true)
  [ "$rc" -ne 0 ] && [ "$mauvais" -eq 0 ] && mauvais=1
  passes=$((passes + bons))
  echecs=$((echecs + mauvais))
}

configurer_et_construire dev
ctest_compte "$(dossier_du_preset dev)"

# The whole suite again, the generator and its proof included, under the sanitizers.
configurer_et_construire asan
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest_compte "$(dossier_du_preset asan)"

# Fuzzing: the score-file reader and the catalogue parser, 60 s each, side by side.
fuzz_compte 60

echo "$passes passed, $echecs failed"
[ "$echecs" -eq 0 ]
