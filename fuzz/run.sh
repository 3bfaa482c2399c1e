#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs each of them.
#
#   fuzz/run.sh [SECONDS] [TARGET...]   each target SECONDS long (default 600),
#                                       up to tools/jobs.sh at a time, on its
#                                       seed corpus and a working corpus in
#                                       build-fuzz/corpus; findings in
#                                       build-fuzz/findings/<target>/
#   fuzz/run.sh --ci                    build, then each target 5 seconds on
#                                       its seed corpus only
# A target gets its dictionary fuzz/<target>.dict when it has one; each
# target's line gives the inputs it ran and libFuzzer's inputs per second.
# Exit code 0 when every target ran without a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=$("$root/tools/jobs.sh")

ci=0
seconds=600
if [ "${1:-}" = "--ci" ]; then
  ci=1
  seconds=5
  shift
elif [ -n "${1:-}" ] && [ "$1" -eq "$1" ] 2>/dev/null; then
  seconds=$1
  shift
fi

(cd "$root" && cmake --preset fuzz -B "$build" -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" \
  -DKO_COMPILE_JOBS="$jobs" >/dev/null)
nice cmake --build "$build" --target fuzz_targets -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/fuzz_*.cpp; do
    t=$(basename "$src" .cpp)
    targets+=("${t#fuzz_}")
  done
fi

# The simulated machines make their drive C: under TMPDIR: in memory where
# there is a tmpfs, as each input creates and removes files.
shm=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && shm=/dev/shm
scratch=$(mktemp -d "$shm/ko-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Allocation stacks cost a tenth of each input; a finding run again by hand
# without this option shows them.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}

run_one() {
  local t=$1 seeds="$root/fuzz/corpus/$1" log="$build/logs/$1.log"
  local work="$build/corpus/$1" found="$build/findings/$1"
  mkdir -p "$work" "$found" "$build/logs" "$scratch/$t"
  # New inputs go into the first folder: never the seeds in the tree.
  [ $ci -eq 0 ] || work="$scratch/$t-work"
  mkdir -p "$work"
  # Tag files with sections run to several kilobytes: the length limit of
  # the tag-file targets grows quickly up to 16 KB instead of creeping.
  local max_len=4096 len_control=100
  case $t in
    tag_jump|cache_file) max_len=16384 len_control=10 ;;
    history) max_len=8192 ;;
  esac
  # The target's dictionary of tokens (fuzz/<target>.dict), when it has one.
  local dict=()
  [ -f "$root/fuzz/$t.dict" ] && dict=(-dict="$root/fuzz/$t.dict")
  local start=$SECONDS rc=0
  TMPDIR="$scratch/$t" nice "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=4096 -max_len=$max_len -len_control=$len_control "${dict[@]}" \
    -print_final_stats=1 -artifact_prefix="$found/" "$work" "$seeds" >"$log" 2>&1 || rc=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  local rate
  rate=$(grep -o 'exec/s: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo '?')
  if [ $rc -eq 0 ]; then
    echo "$t: ran $((SECONDS - start)) s, $runs inputs ($rate/s), no finding"
  else
    echo "$t: FINDING after $((SECONDS - start)) s (exit $rc), see $log and $found/"
    grep -m1 -A3 -E '\*\*\* broken|ERROR: |runtime error' "$log" || true
  fi
  return $rc
}

pids=()
names=()
failed=0
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$t" &
  pids+=($!)
  names+=("$t")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=$((failed + 1))
done
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
[ $failed -eq 0 ]
