#!/usr/bin/env bash
# The tag jump's figures in one run, each row against its own reference:
# whole-process host jumps paired with `wc -l` on the same file (or with
# the same jump elsewhere), the DOS jump timed inside DOSBox, and the
# console's write calls per redraw and wake-ups while the dialog is idle.
# A pair is timed in turns (the order swapped every round), so that a
# change in the machine's load falls on both alike; a row gives the
# median of the per-round ratios and their spread (quartiles).
# "Cold" is a jump whose cache must be built; "warm" one that reads it.
#   bench/jump_table.sh [BUILD_DIR] [ROUNDS] [BEFORE_BUILD_DIR]
# With BEFORE_BUILD_DIR every row is measured for that build too.
# Needs dosbox for the DOS row, tmux for the dialog rows and strace for
# the write count; a row whose tool is missing says so.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-31}
before=${3:+$(cd "$3" && pwd)}
work=$(mktemp -d)
trap 'tmux -S "$work/tmux.sock" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

# Tag files of the given line count with the end-of-file fix-up already
# there (0x1A and 28 line feeds), so that no jump writes to them but the
# visited mark: each hit line carries the search tool's "ESC [7;" mark.
#   tagfile NAME LINES WIDTH SECTIONED
tagfile() {
  awk -v lines="$2" -v width="$3" -v sect="$4" 'BEGIN {
    for (i = 1; i <= lines - 28; i++) {
      if (sect && i == 1) { printf "----------------- C:\\SRC\\LONG.C\r\n"; continue }
      p = sect ? sprintf("%d: ", i) : sprintf("C:\\SRC\\FILE%04d.C(%d): ", i % 700, i)
      p = p "\033[7;33mhit\033[m "
      x = ""; for (j = length(p); j < width - 2; j++) x = x "x"
      printf "%s%s\r\n", p, x
    }
    printf "%c", 26; for (i = 0; i < 28; i++) printf "\n"
  }' >"$1"
}
tagfile BIG.TAG 8190 128 0    # about 1 MB
tagfile HUGE.TAG 8190 512 0   # about 4 MB
tagfile SMALL.TAG 1028 64 0   # 1,000 lines and the fix-up
tagfile TINY.TAG 320 64 0     # about 20 KB
tagfile SECT.TAG 8190 64 1    # one section of 8,161 hits
mkdir TMP FULL
for i in $(seq 20000); do printf '' >"FULL/f$i.txt"; done
export DOSDRIVE_C="$work"
# The least a process costs: a static program that does nothing.
if command -v cc >/dev/null && echo 'int main(void) { return 0; }' | cc -static -O2 -x c -o empty - 2>/dev/null; then
  have_empty=1
else
  have_empty=0
fi

now_us() { echo "${EPOCHREALTIME/[.,]/}"; }
quiet() { "$@" </dev/null >/dev/null 2>&1; }

# pair LABEL TARGET REF_PREP REF SUBJ_PREP SUBJ: the median of SUBJ / REF
# over the rounds, with the quartiles and the median times.
pair() {
  local label=$1 target=$2 rprep=$3 ref=$4 sprep=$5 subj=$6 r t0 t1 tr ts
  : >"$work/times"
  for ((r = 0; r < rounds; r++)); do
    if ((r % 2)); then
      $sprep; t0=$(now_us); $subj; t1=$(now_us); ts=$((t1 - t0))
      $rprep; t0=$(now_us); $ref; t1=$(now_us); tr=$((t1 - t0))
    else
      $rprep; t0=$(now_us); $ref; t1=$(now_us); tr=$((t1 - t0))
      $sprep; t0=$(now_us); $subj; t1=$(now_us); ts=$((t1 - t0))
    fi
    echo "$tr $ts" >>"$work/times"
  done
  awk '{ print $2 / $1, $1, $2 }' "$work/times" | sort -g | awk -v label="$label" -v target="$target" '
    { ratio[NR] = $1; ref[NR] = $2; subj[NR] = $3 }
    function median(a, n,   b, i, j, t) {
      for (i = 1; i <= n; i++) b[i] = a[i]
      for (i = 2; i <= n; i++) for (j = i; j > 1 && b[j] < b[j - 1]; j--) { t = b[j]; b[j] = b[j - 1]; b[j - 1] = t }
      return n % 2 ? b[(n + 1) / 2] : (b[n / 2] + b[n / 2 + 1]) / 2
    }
    END {
      n = NR
      printf "  %-50s %6.2fx  (%.2f-%.2f)  %6.2f vs %6.2f ms   target %s\n", label, ratio[int((n + 1) / 2)],
             ratio[int((n + 3) / 4)], ratio[int((3 * n + 3) / 4)], median(subj, n) / 1e3, median(ref, n) / 1e3, target
    }'
}

none() { :; }
host_rows() {
  local k=$1/kojrun
  [ -x "$k" ] || { echo "  $k is missing"; return; }
  # The jumps hand off into an area lent as the launcher lends its own.
  head -c 320 /dev/zero | tr '\0' '\356' >"$work/area.bin"
  export KO_LAUNCHER_AREA=1A20:$work/area.bin
  local sw='-*AJB@'
  wc_big() { wc -l BIG.TAG >/dev/null; }
  wc_huge() { wc -l HUGE.TAG >/dev/null; }
  drop_big() { : >TMP/BIG.KOJ; }
  drop_huge() { : >TMP/HUGE.KOJ; }
  jump_big() { TMP='C:\TMP' quiet "$k" "$sw" BIG.TAG 4000; }
  jump_huge() { TMP='C:\TMP' quiet "$k" "$sw" HUGE.TAG 4000; }
  no_cache() { rm -f TMP/SMALL.KOJ FULL/SMALL.KOJ; }
  jump_empty_tmp() { TMP='C:\TMP' quiet "$k" "$sw" SMALL.TAG 500; }
  jump_full_tmp() { TMP='C:\FULL' quiet "$k" "$sw" SMALL.TAG 500; }
  jump_sect_2() { TMP='C:\TMP' quiet "$k" "$sw" SECT.TAG 2; }
  jump_sect_far() { TMP='C:\TMP' quiet "$k" "$sw" SECT.TAG 8161; }
  jump_tiny() { TMP='C:\TMP' quiet "$k" "$sw" TINY.TAG 160; }
  run_empty() { quiet ./empty; }
  jump_big; jump_sect_2; jump_huge; jump_tiny
  [ "$(TMP='C:\TMP' "$k" "$sw" BIG.TAG 4000 2>/dev/null </dev/null; echo $?)" = 0 ] || { echo "  kojrun fails on the bench file"; return; }
  if command -v strace >/dev/null; then
    strace -f -qq -e trace=read,pread64,readv -o "$work/reads.log" -E TMP='C:\TMP' "$k" "$sw" HUGE.TAG 4000 \
      </dev/null >/dev/null 2>&1 || true
    awk '/(read|pread64|readv)\(/ && $NF ~ /^[0-9]+$/ { n += $NF } END {
      printf "  %-50s %9d bytes                     target <= 100,000\n", "bytes read by a host warm jump, 4 MB", n }' "$work/reads.log"
  else
    echo "  bytes read by a warm jump: strace is not installed"
  fi
  pair "host warm jump, 8,190 lines, vs wc -l" "<= 1.0" none wc_big none jump_big
  pair "host warm jump, 4 MB, vs warm jump, 20 KB" "<= 1.10" none jump_tiny none jump_huge
  if [ "$have_empty" = 1 ]; then
    pair "host warm jump, 4 MB, vs an empty static process" "<= 1.30" none run_empty none jump_huge
  else
    echo "  warm jump vs an empty process: no C compiler for the empty program"
  fi
  pair "host cold jump, 8,190 lines, vs wc -l" "<= 1.2" none wc_big drop_big jump_big
  pair "host cold jump, 4 MB, vs wc -l" "<= 1.05" none wc_huge drop_huge jump_huge
  pair "cold jump, 20,000 files in TMP, vs empty TMP" "<= 1.3" no_cache jump_empty_tmp no_cache jump_full_tmp
  pair "warm jump at line 8,161 of a section, vs line 2" "<= 1.2" none jump_sect_2 none jump_sect_far
  unset KO_LAUNCHER_AREA
}

# DOS: jumps into 8,190 lines (sections of a header and 19 hits, each hit
# with its visited mark, 374 KB), each timed by KODRV in timer units inside
# one DOSBox run: in each round a cold jump (the cache removed), then a
# warm one that reads the cache the cold one wrote.
dos_row() {
  local dos=$1/dos cycles=10000 r
  command -v dosbox >/dev/null || { echo "  DOS row: dosbox is not installed"; return; }
  local driver=$1/tests/dos/KODRV.EXE
  [ -f "$dos/KOJRUN.EXE" ] && [ -f "$driver" ] || { echo "  DOS row: no $dos/KOJRUN.EXE or $driver"; return; }
  local c=$work/dosc conf=$work/dosconf
  rm -rf "$c" "$conf"; mkdir -p "$c/TMP" "$conf"
  cp "$dos/KOJRUN.EXE" "$driver" "$c/"
  awk 'BEGIN {
    for (i = 0; i < 8190 - 28; ++i) {
      if (i % 20 == 0) printf "----------------- C:\\SRC\\FILE%04d.C\r\n", i / 20
      else printf "%d: static int \033[7;33mvalue\033[m_%d = compute(%d);\r\n", i * 3, i, i
    }
    printf "%c", 26; for (i = 0; i < 28; i++) printf "\n"
  }' >"$c/BIG.TAG"
  local dosrounds=$(( rounds < 9 ? rounds : 9 ))
  {
    echo "[cpu]"; echo "core=normal"; echo "cputype=386"; echo "cycles=fixed $cycles"
    echo "[mixer]"; echo "nosound=true"
    echo "[autoexec]"; echo "mount c \"$c\""; echo "c:"; echo "SET TMP=C:\\TMP"
    # The first jump marks the hit visited; the timed ones find it marked.
    echo "KODRV -a A.BIN -r FIRST.TXT C:\\KOJRUN.EXE -EXE BIG.TAG 4000"
    for ((r = 1; r <= dosrounds; r++)); do
      echo "IF EXIST C:\\TMP\\BIG.KOJ DEL C:\\TMP\\BIG.KOJ"
      echo "KODRV -a A.BIN -r COLD$r.TXT C:\\KOJRUN.EXE -EXE BIG.TAG 4000"
      echo "KODRV -a A.BIN -r WARM$r.TXT C:\\KOJRUN.EXE -EXE BIG.TAG 4000"
    done
    echo "exit"
  } >"$conf/dosbox.conf"
  (cd "$conf" && HOME="$conf" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -k 5 600 dosbox -conf "$conf/dosbox.conf" -exit >"$conf/log" 2>&1 </dev/null) || true
  # ms KIND ROUND: the jump's time in milliseconds.
  ms() { awk '$1 == "timer" { print $2 / 1193.182 }' "$c/$1$2.TXT" | tr -d '\r'; }
  for ((r = 1; r <= dosrounds; r++)); do
    for kind in COLD WARM; do
      [ "$(awk '$1 == "exit" { print $2 }' "$c/$kind$r.TXT" 2>/dev/null | tr -d '\r')" = 0 ] ||
        { echo "  DOS rows: a timed jump failed"; return; }
    done
    echo "$(ms COLD "$r") $(ms WARM "$r")"
  done | awk -v n="$dosrounds" -v cycles="$cycles" '
    { cold[NR] = $1; warm[NR] = $2; ratio[NR] = $1 / $2 }
    function sorted(a, b,   i, j, t) {
      for (i = 1; i <= n; i++) b[i] = a[i]
      for (i = 2; i <= n; i++) for (j = i; j > 1 && b[j] < b[j - 1]; j--) { t = b[j]; b[j] = b[j - 1]; b[j - 1] = t }
    }
    END {
      sorted(cold, c); sorted(warm, w); sorted(ratio, q); m = int((n + 1) / 2)
      printf "  %-50s %6.1f ms (%.1f-%.1f, %d runs)   target <= 90 ms\n",
             "DOS cold jump, 8,190 lines, DOSBox " cycles " cycles", c[m], c[1], c[n], n
      printf "  %-50s %6.1f ms (%.1f-%.1f, %d runs)   target <= 15 ms\n",
             "DOS warm jump, 8,190 lines, DOSBox " cycles " cycles", w[m], w[1], w[n], n
      printf "  %-50s %6.2fx  (%.2f-%.2f)                  what the cache saves\n", "DOS cold jump vs warm jump", q[m], q[1], q[n]
    }'
}

# The dialog in a tmux terminal: the write calls of each redraw after a
# typed key (strace), and the wake-ups a second while it waits (context
# switches of the process over two seconds).
dialog_rows() {
  local k=$1/kojrun sock=$work/tmux.sock
  command -v tmux >/dev/null || { echo "  dialog rows: tmux is not installed"; return; }
  # dialog_up [TRACE]: starts kojrun's dialog, waits until it is drawn.
  dialog_up() {
    tmux -S "$sock" kill-server 2>/dev/null || true
    tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 \
      "cd '$work' && exec env TMP='C:\\TMP' $* '$k'"
    tmux -S "$sock" set -sg escape-time 10
    for _ in $(seq 200); do
      tmux -S "$sock" capture-pane -p 2>/dev/null | grep -q 'RET' && return 0
      sleep 0.05
    done
    return 1
  }
  if command -v strace >/dev/null; then
    if dialog_up strace -f -qq -e trace=read,write,poll,ppoll -o "$work/strace.log"; then
      local typed=""
      for ch in a b c d e f g; do
        typed=$typed$ch
        tmux -S "$sock" send-keys -l "$ch"
        for _ in $(seq 100); do tmux -S "$sock" capture-pane -p | grep -qF "$typed" && break; sleep 0.05; done
      done
      tmux -S "$sock" send-keys Escape
      for _ in $(seq 100); do tmux -S "$sock" has-session 2>/dev/null || break; sleep 0.05; done
      # Writes from a typed byte up to the next wait that may block.
      awk '/read\(0, "[a-g]"/ { on = 1; n = 0; next }
           on && /write\((1|2),/ { n++ }
           on && /poll\(/ && !/, 0\)/ { print n; on = 0 }' "$work/strace.log" | sort -n |
        awk '{ w[NR] = $1 } END { if (NR) printf "  %-50s %6d     (%d-%d, %d keys)   target 1\n",
          "host write calls per redraw", w[int((NR + 1) / 2)], w[1], w[NR], NR
          else print "  host write calls per redraw: no redraw seen" }'
    else
      echo "  host write calls per redraw: the dialog did not come up"
    fi
  else
    echo "  host write calls per redraw: strace is not installed"
  fi
  if dialog_up; then
    local pid s0 s1
    pid=$(tmux -S "$sock" display -p '#{pane_pid}')
    sleep 0.5
    s0=$(awk '/ctxt_switches/ { s += $2 } END { print s }' "/proc/$pid/status")
    sleep 2
    s1=$(awk '/ctxt_switches/ { s += $2 } END { print s }' "/proc/$pid/status")
    printf "  %-50s %6.1f     (2 s)   target 0\n" "idle wake-ups per second in the dialog" "$(awk -v a="$s0" -v b="$s1" 'BEGIN { print (b - a) / 2 }')"
    tmux -S "$sock" send-keys Escape
  else
    echo "  idle wake-ups: the dialog did not come up"
  fi
  tmux -S "$sock" kill-server 2>/dev/null || true
}

report() {
  echo "$1 ($2), $rounds rounds:"
  host_rows "$2"
  dos_row "$2"
  dialog_rows "$2"
}
echo "tag files: BIG $(wc -c <BIG.TAG) bytes, HUGE $(wc -c <HUGE.TAG) bytes, SMALL $(wc -c <SMALL.TAG) bytes, SECT $(wc -c <SECT.TAG) bytes"
[ -n "$before" ] && report before "$before"
report now "$build"
