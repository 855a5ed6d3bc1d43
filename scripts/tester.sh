#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: the normal build, then the
# same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

installer_paquets "${ORTHON_PAQUETS[@]}" xvfb xauth desktop-file-utils clang libclang-rt-14-dev libbenchmark-dev
export QT_QPA_PLATFORM=offscreen

construction="$ORTHON_SOURCE/build"
configurer_et_construire "$construction" -DORTHON_BENCH=ON
ctest --test-dir "$construction" --output-on-failure -j "$(nproc)"

# The sanitizer build reuses the sheets of the normal build.
asan="$ORTHON_SOURCE/build-asan"
configurer_et_construire "$asan" -DORTHON_SANITIZE=ON -DORTHON_BENCH=OFF -DORTHON_DESSINS=OFF \
  -DORTHON_IMAGES_DIR="$construction/images"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$asan" --output-on-failure -j "$(nproc)"

# Fuzzing: the score-file reader and the catalogue parser, 60 s each, side by side.
"$ORTHON_SOURCE/scripts/fuzz.sh" 60
