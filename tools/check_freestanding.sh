#!/usr/bin/env bash
# Compiles every core source for the 16-bit real-mode target (compile only)
# and prints the code size per program. Fails on a hosted header or on any
# warning, and when KOJRUN's code would not fit one 64 KB segment.
#   tools/check_freestanding.sh SOURCE_DIR BUILD_DIR/core_sources.txt
set -euo pipefail
src=$1
list=$2  # core_sources.txt of a configured build tree
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mapfile -t flags < <(grep -v '^#' "$src/platform/dos/cxx_flags.txt")
flags+=(-I "$src" -isystem "$(clang -print-resource-dir)/include")
status=0
size_of() {
  local total=0 f
  for f in "$@"; do
    local o="$out/$(echo "$f" | tr / _).o"
    if ! clang++ "${flags[@]}" -c "$src/$f" -o "$o"; then status=1; continue; fi
    local t
    t=$(llvm-size -A "$o" | awk '$1 ~ /^\.text/ {s += $2} END {print s + 0}')
    total=$((total + t))
  done
  echo "$total"
}
cd "$src"
# The lists the build compiles: "PROGRAM PATH" per line (shared, kojrun, kotune).
common=() kojrun=() kotune=()
while read -r group path; do
  case $group in
    shared) common+=("$path") ;;
    kojrun) kojrun+=("$path") ;;
    kotune) kotune+=("$path") ;;
  esac
done <"$list"
[ ${#kojrun[@]} -gt 0 ] && [ ${#kotune[@]} -gt 0 ] || { echo "check_freestanding: no sources in $list" >&2; exit 2; }
c=$(size_of "${common[@]}")
j=$(size_of "${kojrun[@]}")
t=$(size_of "${kotune[@]}")
echo "16-bit code size: KOJRUN $((c + j)) bytes, KOTUNE $((c + t)) bytes (shared runtime $c)"
if [ $((c + j)) -gt 65536 ]; then echo "KOJRUN code exceeds one 64 KB segment"; status=1; fi
exit $status
