#!/usr/bin/env bash
# The drill's figures, each measured in one run on this machine and printed:
# question switch, start-up and memory against a minimal Qt Widgets program, the
# reading of large score files, and the generator's whole run.
# usage: bench/mesurer.sh [BUILD_DIR]   (after `bash scripts/tester.sh` or a build with benchmarks)
set -euo pipefail
construction=$(readlink -f "${1:-$(dirname "$0")/../build}")
b="$construction/bench"
images="$construction/images"
unset QT_QPA_PLATFORM
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$construction"
fi
export XDG_RUNTIME_DIR=$(mktemp -d)
travail=$(mktemp -d)
cp "$images"/*.bmp "$travail"/
trap 'rm -rf "$travail" "$XDG_RUNTIME_DIR"' EXIT

mediane() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

echo "== question switch (real window, real sheets)"
"$b/bench_question" "$images" 2>/dev/null

echo "== start-up: process start to the main window's first frame drawn, median of 15"
drill=(); mini=()
for i in $(seq 15); do
  mini+=("$("$b/attendre_fenetre" "Fenetre minimale" "$b/fenetre_minimale" | cut -d' ' -f2)")
  drill+=("$(cd "$travail" && "$b/attendre_fenetre" "Orthon 2.0c Pour Windows" "$construction/app/orthon" | cut -d' ' -f2)")
done
md=$(printf '%s\n' "${drill[@]}" | mediane); mm=$(printf '%s\n' "${mini[@]}" | mediane)
echo "drill ${md} ms, minimal program ${mm} ms, ratio $(awk -v a="$md" -v b="$mm" 'BEGIN{printf "%.2f", a/b}')"

echo "== memory: resident memory every 100 questions up to 1,000, and the peak (KiB)"
mesures=$("$b/bench_memoire" "$images" 2>/dev/null)
pic=${mesures##* }
series=${mesures% *}
mini_pic=$("$b/fenetre_minimale" --memoire 2>/dev/null)
echo "drill, questions 100..1000: $series"
echo "drill peak ${pic} KiB; minimal program peak ${mini_pic} KiB; ratio $(awk -v a="$pic" -v b="$mini_pic" 'BEGIN{printf "%.2f", a/b}')"
echo "$series" | awk '{min=$1; max=$1; for(i=1;i<=NF;i++){if($i<min)min=$i; if($i>max)max=$i}; printf "spread between question 100 and 1000: %d KiB (question 1000 minus question 100: %d KiB)\n", max-min, $NF-$1}'

echo "== reading the day's score file"
"$b/bench_scores" 2>/dev/null | tail -n 5

if [ -x "$b/bench_generateur" ]; then
  echo "== the generator: all 18 levels' sheets"
  "$b/bench_generateur" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'mean|median|seconds' || true
fi
