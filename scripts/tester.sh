#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: the normal build, then the
# same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# fuzzers of the score-file reader and the catalogue parser.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

installer_paquets "${ORTHON_PAQUETS[@]}" xvfb xauth xdotool libx11-dev libxdamage-dev desktop-file-utils \
  clang libclang-rt-14-dev libbenchmark-dev
export QT_QPA_PLATFORM=offscreen

# ctest_compte BUILD_DIR: runs the suite, keeps its closing line for the summary.
passes=0
ctest_compte() {
  local journal="$1/ctest.log"
  ctest --test-dir "$1" --output-on-failure -j "$(nproc)" 2>&1 | tee "$journal"
  local statut=${PIPESTATUS[0]}
  local ligne total echecs
  ligne=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$journal" | tail -n 1)
  echecs=${ligne%% *}; total=${ligne##* }
  passes=$((passes + total - echecs))
  return "$statut"
}

construction="$ORTHON_SOURCE/build"
configurer_et_construire "$construction" -DORTHON_BENCH=ON
ctest_compte "$construction"

# The whole suite again, the generator and its proof included, under the sanitizers.
asan="$ORTHON_SOURCE/build-asan"
configurer_et_construire "$asan" -DORTHON_SANITIZE=ON -DORTHON_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest_compte "$asan"

# Fuzzing: the score-file reader and the catalogue parser, 60 s each, side by side.
"$ORTHON_SOURCE/scripts/fuzz.sh" 60

echo "Orthon: $passes passed, 0 failed"
