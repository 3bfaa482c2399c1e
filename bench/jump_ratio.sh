#!/usr/bin/env bash
# Whole-process tag jumps of kojrun into a tag file of 8,190 line feeds
# (about 1 MB, its end-of-file fix-up already there), with a cold cache
# (emptied before every run, so the index is built) and a warm one, each
# timed against `wc -l` on the same file in the same run. Prints the time per
# run and the ratios to wc -l.
# Usage: bench/jump_ratio.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/TMP"
awk 'BEGIN {
  for (i = 1; i <= 8162; i++) {
    p = sprintf("C:\\SRC\\FILE%04d.C(%d): ", i % 700, i)
    x = ""; for (j = length(p); j < 126; j++) x = x "x"
    printf "%s%s\r\n", p, x
  }
  printf "%c", 26; for (i = 0; i < 28; i++) printf "\n"
}' >"$work/BENCH.TAG"
cd "$work"
export DOSDRIVE_C="$work" TMP='C:\TMP'
# The jumps hand off into an area lent as the launcher lends its own.
head -c 320 /dev/zero | tr '\0' '\356' >"$work/area.bin"
export KO_LAUNCHER_AREA=1A20:$work/area.bin

jump() { "$build/kojrun" '-*AJB@' BENCH.TAG 4000 </dev/null >/dev/null 2>&1; }
cold() { : >TMP/BENCH.KOJ; jump; }
count() { wc -l BENCH.TAG >/dev/null; }
# The three are timed in turns, so that a change in the machine's load
# falls on all of them alike.
wc_us=0 cold_us=0 warm_us=0
jump || { echo "kojrun failed on the bench file" >&2; exit 1; }
[ "$(wc -l <BENCH.TAG)" = 8190 ] || { echo "bench file has the wrong size" >&2; exit 1; }
for ((i = 0; i < runs; i++)); do
  # Microseconds, read without starting a process.
  t0=${EPOCHREALTIME/[.,]/}; count; t1=${EPOCHREALTIME/[.,]/}
  cold; t2=${EPOCHREALTIME/[.,]/}; jump; t3=${EPOCHREALTIME/[.,]/}
  wc_us=$((wc_us + t1 - t0)) cold_us=$((cold_us + t2 - t1)) warm_us=$((warm_us + t3 - t2))
done
awk -v r="$runs" -v w="$wc_us" -v c="$cold_us" -v h="$warm_us" -v size="$(wc -c <BENCH.TAG)" 'BEGIN {
  printf "tag file: %d bytes, 8190 line feeds; %d runs each\n", size, r
  printf "wc -l:             %8.2f ms per run\n", w / r / 1e3
  printf "kojrun, cold cache: %7.2f ms per run, %.2f x wc -l\n", c / r / 1e3, c / w
  printf "kojrun, warm cache: %7.2f ms per run, %.2f x wc -l\n", h / r / 1e3, h / w
}'
