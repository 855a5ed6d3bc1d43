#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# The drill's figures, each measured in one run on this machine and printed as a ratio
# against its yardstick, measured in the same rounds (interleaved, so that a slower
# moment of a shared machine weighs on all alike): start-up to the first frame and peak
# memory after 1,000 questions against Qt's hello world and a minimal QMainWindow with
# a menu bar, an exercise book on all cores and on two; then the question switch, the
# reading of large score files, the writing of the answer journal, the generator's run.
# Given a second build (AVANT, an earlier commit's), its drill and books are measured
# in the same rounds, so that before and after are compared under one load.
# usage: bench/mesurer.sh [BUILD_DIR [AVANT]]   (after `bash scripts/tester.sh` or a build with benchmarks)
#        TOURS=N sets the rounds (25).
set -euo pipefail
construction=$(readlink -f "${1:-$(dirname "$0")/../build}")
avant=${2:+$(readlink -f "$2")}
b="$construction/bench"
images="$construction/images"
unset QT_QPA_PLATFORM
if [ -z "${DISPLAY:-}" ]; then
  # One server for every run: it must not reset when a measured program leaves.
  exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$0" "$construction" ${avant:+"$avant"}
fi
# The runtime folder on tmpfs, as /run/user is.
XDG_RUNTIME_DIR=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
export XDG_RUNTIME_DIR
travail=$(mktemp -d)
cp -r "$images"/*.bmp "$travail"/
trap 'rm -rf "$travail" "$XDG_RUNTIME_DIR"' EXIT
export ORTHON_DOSSIER="$travail"
runs=${TOURS:-25}
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; $runs rounds"

mediane() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", a/b}'; }
mib() { awk -v k="$1" 'BEGIN{printf "%.1f", k/1024}'; }

echo "== start-up: process start to the first frame drawn in the main window, median of $runs"
# The programs in turn, round after round.
declare -a drill=() carte=() mini=() menu=() drill0=()
premiere() { "$b/attendre_fenetre" "$@" | cut -d' ' -f2; }
dessin() { # the drill's first frame (and its mapping) in the working folder
  (cd "$travail" && "$b/attendre_fenetre" "Orthon 2.0c Pour Windows" "$1")
}
for _ in $(seq "$runs"); do
  mini+=("$(premiere "Fenetre minimale" "$b/fenetre_minimale")")
  menu+=("$(premiere "Fenetre avec menu" "$b/fenetre_minimale" --menu)")
  ligne=$(dessin "$construction/app/orthon")
  carte+=("${ligne% *}"); drill+=("${ligne#* }")
  if [ -n "$avant" ]; then ligne=$(dessin "$avant/app/orthon"); drill0+=("${ligne#* }"); fi
done
md=$(printf '%s\n' "${drill[@]}" | mediane)
mc=$(printf '%s\n' "${carte[@]}" | mediane)
mm=$(printf '%s\n' "${mini[@]}" | mediane)
mq=$(printf '%s\n' "${menu[@]}" | mediane)
echo "drill ${md} ms (mapped at ${mc} ms); hello world ${mm} ms; QMainWindow with a menu bar ${mq} ms"
echo "start-up ratio: $(ratio "$md" "$mm") against the hello world, $(ratio "$md" "$mq") against the QMainWindow"
if [ -n "$avant" ]; then
  m0=$(printf '%s\n' "${drill0[@]}" | mediane)
  echo "before: drill ${m0} ms, ratio $(ratio "$m0" "$mm") against the hello world, $(ratio "$m0" "$mq") against the QMainWindow"
fi

echo "== memory: resident memory every 100 questions up to 1,000, and the peak (KiB), median of $runs"
declare -a pics=() minis=() menus=() pics0=()
for _ in $(seq "$runs"); do
  mesures=$("$b/bench_memoire" "$images" 2>/dev/null)
  pics+=("${mesures##* }"); series=${mesures% *}
  minis+=("$("$b/fenetre_minimale" --memoire 2>/dev/null)")
  menus+=("$("$b/fenetre_minimale" --menu --memoire 2>/dev/null)")
  if [ -n "$avant" ]; then
    mesures0=$("$avant/bench/bench_memoire" "$images" 2>/dev/null)
    pics0+=("${mesures0##* }"); series0=${mesures0% *}
  fi
done
pic=$(printf '%s\n' "${pics[@]}" | mediane)
mini_pic=$(printf '%s\n' "${minis[@]}" | mediane)
menu_pic=$(printf '%s\n' "${menus[@]}" | mediane)
etalement() {
  echo "$1" | awk '{min=$1; max=$1; for(i=1;i<=NF;i++){if($i<min)min=$i; if($i>max)max=$i}; printf "spread between question 100 and 1000: %d KiB (question 1000 minus question 100: %d KiB)\n", max-min, $NF-$1}'
}
echo "drill, questions 100..1000 (last round): $series"
echo "peak: drill ${pic} KiB ($(mib "$pic") MiB); hello world ${mini_pic} KiB ($(mib "$mini_pic") MiB);" \
     "QMainWindow ${menu_pic} KiB ($(mib "$menu_pic") MiB)"
echo "memory ratio: $(ratio "$pic" "$mini_pic") against the hello world, $(ratio "$pic" "$menu_pic") against the QMainWindow"
etalement "$series"
if [ -n "$avant" ]; then
  pic0=$(printf '%s\n' "${pics0[@]}" | mediane)
  echo "before: peak ${pic0} KiB ($(mib "$pic0") MiB), ratio $(ratio "$pic0" "$mini_pic") against the hello world," \
       "$(ratio "$pic0" "$menu_pic") against the QMainWindow; questions 100..1000: $series0"
  etalement "$series0"
fi

if [ -x "$b/bench_cahiers" ]; then
  echo "== an exercise book: books 1 to 10 on all cores and on two (each book both ways in turn)"
  "$b/bench_cahiers" 1 10 2>/dev/null
  if [ -n "$avant" ] && [ -x "$avant/bench/bench_cahiers" ]; then
    # Book by book, the two builds in turn, on all cores and under `taskset -c 0,1`.
    declare -a t0=() t1=() d0=() d1=()
    livre() { "$@" 2>/dev/null | sed -n '0,/médiane/s/.*médiane \([0-9.]*\) s.*/\1/p'; }
    for n in $(seq 10); do
      t0+=("$(livre "$avant/bench/bench_cahiers" "$n" 1)")
      t1+=("$(livre "$b/bench_cahiers" "$n" 1)")
      d0+=("$(livre taskset -c 0,1 "$avant/bench/bench_cahiers" "$n" 1)")
      d1+=("$(livre taskset -c 0,1 "$b/bench_cahiers" "$n" 1)")
    done
    med() { printf '%s\n' "$@" | mediane; }
    m_t0=$(med "${t0[@]}"); m_t1=$(med "${t1[@]}"); m_d0=$(med "${d0[@]}"); m_d1=$(med "${d1[@]}")
    echo "books 1 to 10, one at a time, the builds in turn: all cores ${m_t0} s before, ${m_t1} s now" \
         "(ratio $(ratio "$m_t1" "$m_t0")); two cores ${m_d0} s before, ${m_d1} s now (ratio $(ratio "$m_d1" "$m_d0"))"
  fi
fi

echo "== question switch (real window, real sheets, 2,000 switches)"
"$b/bench_question" "$images" 2>/dev/null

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

echo "== the companion after FAUX on Mesa's software renderer: click to the part's first frame (target 150 ms)"
(cd "$travail" && cp -r "$images/vues" "$images/pieces" . && LIBGL_ALWAYS_SOFTWARE=1 "$b/bench_compagnon" "$travail" 2>/dev/null | tail -n 1)

echo "== the building area of Construire la pièce on Mesa's software renderer (a block added and redrawn)"
LIBGL_ALWAYS_SOFTWARE=1 "$b/bench_zone_construction" "$images" 2>/dev/null | tail -n 1

if [ -x "$b/bench_generateur" ]; then
  echo "== the generator: all 18 levels' sheets"
  "$b/bench_generateur" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'mean|median|seconds' || true
fi
