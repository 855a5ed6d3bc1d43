#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# The drill's figures, each measured in one run on this machine and printed:
# question switch with its repaint, start-up and memory against two yardsticks (Qt's
# hello world and a minimal QMainWindow with a menu bar), the reading of large score
# files, the writing of the answer journal, and the generator's whole run.
# usage: bench/mesurer.sh [BUILD_DIR]   (after `bash scripts/tester.sh` or a build with benchmarks)
set -euo pipefail
construction=$(readlink -f "${1:-$(dirname "$0")/../build}")
b="$construction/bench"
images="$construction/images"
unset QT_QPA_PLATFORM
if [ -z "${DISPLAY:-}" ]; then
  # One server for every run: it must not reset when a measured program leaves.
  exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$0" "$construction"
fi
# The runtime folder on tmpfs, as /run/user is.
export XDG_RUNTIME_DIR=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
travail=$(mktemp -d)
cp -r "$images"/*.bmp "$travail"/
trap 'rm -rf "$travail" "$XDG_RUNTIME_DIR"' EXIT
export ORTHON_DOSSIER="$travail"

mediane() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", a/b}'; }
mib() { awk -v k="$1" 'BEGIN{printf "%.1f", k/1024}'; }

echo "== question switch (real window, real sheets, 2,000 switches)"
"$b/bench_question" "$images" 2>/dev/null

runs=25
echo "== start-up: process start to the first frame drawn in the main window, median of $runs"
# The three programs in turn, so that a slower moment of the machine weighs on all alike.
drill=(); mini=(); menu=(); carte=()
premiere() { "$b/attendre_fenetre" "$@" | cut -d' ' -f2; }
for i in $(seq "$runs"); do
  mini+=("$(premiere "Fenetre minimale" "$b/fenetre_minimale")")
  menu+=("$(premiere "Fenetre avec menu" "$b/fenetre_minimale" --menu)")
  ligne=$(cd "$travail" && "$b/attendre_fenetre" "Orthon 2.0c Pour Windows" "$construction/app/orthon")
  carte+=("${ligne% *}"); drill+=("${ligne#* }")
done
md=$(printf '%s\n' "${drill[@]}" | mediane)
mc=$(printf '%s\n' "${carte[@]}" | mediane)
mm=$(printf '%s\n' "${mini[@]}" | mediane)
mq=$(printf '%s\n' "${menu[@]}" | mediane)
echo "drill ${md} ms (mapped at ${mc} ms); hello world ${mm} ms; QMainWindow with a menu bar ${mq} ms"
echo "start-up ratio: $(ratio "$md" "$mm") against the hello world, $(ratio "$md" "$mq") against the QMainWindow"

echo "== memory: resident memory every 100 questions up to 1,000, and the peak (KiB)"
mesures=$("$b/bench_memoire" "$images" 2>/dev/null)
pic=${mesures##* }
series=${mesures% *}
mini_pic=$("$b/fenetre_minimale" --memoire 2>/dev/null)
menu_pic=$("$b/fenetre_minimale" --menu --memoire 2>/dev/null)
echo "drill, questions 100..1000: $series"
echo "peak: drill ${pic} KiB ($(mib "$pic") MiB); hello world ${mini_pic} KiB ($(mib "$mini_pic") MiB);" \
     "QMainWindow ${menu_pic} KiB ($(mib "$menu_pic") MiB)"
echo "memory ratio: $(ratio "$pic" "$mini_pic") against the hello world, $(ratio "$pic" "$menu_pic") against the QMainWindow"
echo "$series" | awk '{min=$1; max=$1; for(i=1;i<=NF;i++){if($i<min)min=$i; if($i>max)max=$i}; printf "spread between question 100 and 1000: %d KiB (question 1000 minus question 100: %d KiB)\n", max-min, $NF-$1}'

echo "== reading the day's score file"
"$b/bench_scores" 2>/dev/null | tail -n 7

echo "== the class summary: a growing score file, growing journals"
"$b/bench_bilan" 2>/dev/null

echo "== writing the answer journal (in the working folder)"
"$b/bench_journal" "$travail" 2>/dev/null

echo "== the window Pièce en 3D on Mesa's software renderer (opening: median of 5; frames a second while turning)"
piece3d() {
  local ouvertures=() ligne=""
  for _ in 1 2 3 4 5; do
    ligne=$(LIBGL_ALWAYS_SOFTWARE=1 "$@" "$b/bench_piece3d" "$images" 2>/dev/null | tail -n 1)
    ouvertures+=("$(echo "$ligne" | sed 's/^opening: \([0-9.]*\) ms.*/\1/')")
  done
  echo "opening median $(printf '%s\n' "${ouvertures[@]}" | mediane) ms; last run: $ligne"
}
echo "all cores:"; piece3d env
echo "two cores (taskset -c 0,1):"; piece3d taskset -c 0,1

if [ -x "$b/bench_generateur" ]; then
  echo "== the generator: all 18 levels' sheets"
  "$b/bench_generateur" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'mean|median|seconds' || true
fi
