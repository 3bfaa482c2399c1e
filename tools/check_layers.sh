#!/usr/bin/env bash
# Checks every #include of the layered folders against the layer table:
# an include may name a file of its own room or of a room the table lets it
# include (or of a room of one file inside one); a room marked private
# only from the room around it. Prints each include that points up or sideways and fails.
#   tools/check_layers.sh [ROOT] [TABLE]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
table=${2:-$root/tools/layers.txt}
cd "$root"
rooms=$(awk '!/^#/ && NF { print $1 }' "$table")
files=$(for r in $rooms; do [ -e "$r" ] && find "$r" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.S' \); done | sort -u)
[ -n "$files" ] || { echo "check_layers: no source files under the rooms of $table" >&2; exit 2; }
# shellcheck disable=SC2086
grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $files | awk -v table="$table" '
  BEGIN {
    while ((getline line < table) > 0) {
      if (line ~ /^#/ || line !~ /[^[:space:]]/) continue
      n = split(line, f, /[[:space:]]+/)
      room[f[1]] = 1
      if (f[2] == "private") { private[f[1]] = 1; continue }
      for (i = 2; i <= n; i++) if (f[i] != "-" && f[i] != "") may[f[1] SUBSEP f[i]] = 1
    }
  }
  # The longest room that is the path itself or a folder above it.
  function room_of(path,   p) {
    p = path
    while (p != "") {
      if (p in room) return p
      if (p !~ /\//) return ""
      sub(/\/[^\/]*$/, "", p)
    }
    return ""
  }
  # The room a path lies in once its last part is taken away.
  function parent_room(path,   p) {
    p = path
    sub(/\/[^\/]*$/, "", p)
    return room_of(p)
  }
  # A room may include its own files and a room it may include. A room
  # that is one file is part of its folder for this (base/handoff_area.h
  # is inside base); a folder inside another is a room of its own. A
  # private room is only for the room around it.
  function allowed(from, to,   p) {
    if (to in private) return from == parent_room(to)
    for (p = to; p != ""; p = parent_room(p)) {
      if (p == from || ((from SUBSEP p) in may)) return 1
      if (p !~ /\.[A-Za-z]+$/) return 0
    }
    return 0
  }
  {
    split($0, a, ":")
    file = a[1]; lineno = a[2]
    match($0, /"[^"]+"/)
    target = substr($0, RSTART + 1, RLENGTH - 2)
    from = room_of(file); to = room_of(target)
    if (from in private) from = parent_room(from)
    if (to == "" || allowed(from, to)) next
    printf "%s:%s: includes %s (%s may not include %s)\n", file, lineno, target, from, to
    bad++
  }
  END { exit bad > 0 }
'
