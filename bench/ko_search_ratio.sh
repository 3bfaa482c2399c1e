#!/usr/bin/env bash
# ko's search against grep: `ko /s TEXT 'C:\TREE\*.C'` and `grep -rn TEXT
# tree` over a tree of 2,000 C files, 40 MB in all (some with UTF-8
# comments), the two timed in turns in one run. Checks that both find the
# same number of hits, then prints the median time of each and the median
# of the per-pair ratios.
# Usage: bench/ko_search_ratio.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/TMP" "$work/tree"
# 20 folders of 100 files of 20 KB; the text stands on one line in 40 files.
awk -v dir="$work/tree" 'BEGIN {
  for (d = 0; d < 20; d++) {
    system("mkdir -p " dir "/d" d)
    for (f = 0; f < 100; f++) {
      path = sprintf("%s/d%d/file%03d.c", dir, d, f)
      n = d * 100 + f
      if (n % 7 == 0) printf "/* 設定の読み込み %d */\n", n >path
      for (l = 0; l < 367; l++) {
        if (n % 50 == 0 && l == 200) printf "  call_rare_needle(%d);\n", l >path
        else printf "  value_%05d = compute(value_%05d, %d); /* step */\n", l, l + 1, n >path
      }
      close(path)
    }
  }
}'
cd "$work"
export DOSDRIVE_C="$work" TMP='C:\TMP'
text=rare_needle

search_ko() { "$build/ko" /s "$text" 'C:\TREE\*.C' </dev/null >/dev/null 2>"$work/ko.err"; }
search_grep() { grep -rn "$text" tree >/dev/null; }
search_ko
ko_hits=$(sed -n 's/^ko: \([0-9]*\) hits.*/\1/p' ko.err)
grep_hits=$(grep -rn "$text" tree | wc -l)
[ "$ko_hits" = "$grep_hits" ] || { echo "ko found $ko_hits hits, grep $grep_hits" >&2; exit 1; }
ko_times=() grep_times=() ratios=()
for ((i = 0; i < runs; i++)); do
  # Microseconds, read without starting a process.
  t0=${EPOCHREALTIME/[.,]/}; search_grep; t1=${EPOCHREALTIME/[.,]/}; search_ko; t2=${EPOCHREALTIME/[.,]/}
  grep_times+=($((t1 - t0))) ko_times+=($((t2 - t1)))
  ratios+=("$(awk -v k=$((t2 - t1)) -v g=$((t1 - t0)) 'BEGIN { printf "%.4f", k / g }')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
awk -v r="$runs" -v size="$(du -sb tree | cut -f1)" -v hits="$ko_hits" -v g="$(median "${grep_times[@]}")" \
    -v k="$(median "${ko_times[@]}")" -v q="$(median "${ratios[@]}")" 'BEGIN {
  printf "tree: 2000 files, %d bytes, %d hits; %d runs each, medians\n", size, hits, r
  printf "grep -rn:  %8.2f ms per run\n", g / 1e3
  printf "ko /s:     %8.2f ms per run, %.2f x grep -rn (median of the pairs)\n", k / 1e3, q
}'
