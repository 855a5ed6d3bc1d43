#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# Builds the libFuzzer targets with clang and runs each for SECONDS (60 by default),
# side by side: the score-file reader, the part catalogue's parser and the class
# summary's journal reading, under
# AddressSanitizer and UndefinedBehaviorSanitizer. Prints, for each, the runs made
# and the crashes found; exits non-zero when a target crashed.
#   scripts/fuzz.sh [SECONDS]
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

duree="${1:-60}"
installer_paquets cmake make clang libclang-rt-14-dev qt6-base-dev libqt6opengl6-dev

construction="$(dossier_du_preset fuzz)"
mkdir -p "$construction"
(cd "$ORTHON_SOURCE" && cmake --preset fuzz) > "$construction/configuration.txt" \
  || { cat "$construction/configuration.txt"; exit 1; }
cmake --build "$construction" -j "$ORTHON_TACHES" --target fuzz_scores fuzz_catalogue fuzz_journal

# The score target writes a small file at every run: a memory file system spares the disk.
temporaire="${TMPDIR:-/tmp}"
[ -d /dev/shm ] && [ -w /dev/shm ] && temporaire=/dev/shm

# fuzzer TARGET CORPUS: one run of SECONDS; the corpus it grows stays in the build folder,
# the seeds in the repository are only read.
fuzzer() {
  local cible="$1" semences="$ORTHON_SOURCE/fuzz/corpus/$2" travail="$construction/fuzz-travail/$1"
  rm -rf "$travail/artefacts"
  mkdir -p "$travail/corpus" "$travail/artefacts"
  ORTHON_FUZZ_TMP="$temporaire" UBSAN_OPTIONS=print_stacktrace=1 \
    "$construction/fuzz/$cible" -max_total_time="$duree" -timeout=10 -max_len=4096 -print_final_stats=1 \
    -dict="$ORTHON_SOURCE/fuzz/$2.dict" -artifact_prefix="$travail/artefacts/" \
    "$travail/corpus" "$semences" > "$travail/journal.txt" 2>&1
}

declare -A pids
fuzzer fuzz_scores scores & pids[fuzz_scores]=$!
fuzzer fuzz_catalogue catalogue & pids[fuzz_catalogue]=$!
fuzzer fuzz_journal journal & pids[fuzz_journal]=$!
statut=0
for cible in fuzz_scores fuzz_catalogue fuzz_journal; do
  rc=0
  wait "${pids[$cible]}" || rc=$?
  travail="$construction/fuzz-travail/$cible"
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$travail/journal.txt" | tail -1)
  plantages=$(find "$travail/artefacts" -type f | wc -l)
  if [ "$rc" -ne 0 ] && [ "$plantages" -eq 0 ]; then
    plantages=1 # stopped by a fault that left no input behind
  fi
  echo "$cible : ${executions:-0} exécutions en $duree s, $plantages plantage(s)"
  if [ "$plantages" -ne 0 ]; then
    statut=1
    grep -E "runtime error|ERROR:|SUMMARY|fuzz_scores:|terminate|what\(\)" "$travail/journal.txt" | head -5 | sed 's/^/  /'
    find "$travail/artefacts" -type f | sed 's/^/  entrée fautive : /'
    echo "  journal : $travail/journal.txt"
  fi
done
exit "$statut"
