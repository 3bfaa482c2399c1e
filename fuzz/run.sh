#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs each of them.
#
#   fuzz/run.sh [SECONDS] [TARGET...]   each target SECONDS long (default 600),
#                                       up to $FUZZ_JOBS (8) at a time, on its
#                                       seed corpus and a working corpus in
#                                       build-fuzz/corpus; findings in
#                                       build-fuzz/findings/<target>/
#   fuzz/run.sh --ci                    build, then each target 5 seconds on
#                                       its seed corpus only
# Exit code 0 when every target ran without a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-8}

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

CXX=${FUZZ_CXX:-clang++} cmake -S "$root" -B "$build" -G Ninja -DKO_FUZZ=ON -DKO_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKO_COMPILE_JOBS="${KO_COMPILE_JOBS:-8}" >/dev/null
nice cmake --build "$build" --target fuzz_targets -j "$(nproc 2>/dev/null || echo 2)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$root"/fuzz/fuzz_*.cpp; do
    t=$(basename "$src" .cpp)
    targets+=("${t#fuzz_}")
  done
fi

# The simulated machines make their drive C: under TMPDIR.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ko-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

run_one() {
  local t=$1 seeds="$root/fuzz/corpus/$1" log="$build/logs/$1.log"
  local work="$build/corpus/$1" found="$build/findings/$1"
  mkdir -p "$work" "$found" "$build/logs" "$scratch/$t"
  # New inputs go into the first folder: never the seeds in the tree.
  [ $ci -eq 0 ] || work="$scratch/$t-work"
  mkdir -p "$work"
  local max_len=4096
  case $t in
    tag_jump|cache_file) max_len=70000 ;;
    history) max_len=8192 ;;
  esac
  local start=$SECONDS rc=0
  TMPDIR="$scratch/$t" nice "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=4096 -max_len=$max_len -print_final_stats=1 -artifact_prefix="$found/" \
    "$work" "$seeds" >"$log" 2>&1 || rc=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  if [ $rc -eq 0 ]; then
    echo "$t: ran $((SECONDS - start)) s, $runs inputs, no finding"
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
