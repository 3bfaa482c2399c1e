#!/usr/bin/env bash
# Footprint of the DOS executables: their sizes, the memory each kind of run
# takes (paragraphs, as KODRV measures them), and a tag jump into an
# 8,190-line tag file with a cold and a warm cache, timed in BIOS ticks
# inside one DOSBox run at fixed cycles.
#   tests/dos/footprint.sh [BUILD_DIR] [CYCLES]
set -euo pipefail
build=${1:-build}
cycles=${2:-10000}
dos="$build/dos"
drivers="$build/tests/dos"
for f in "$dos/KOJRUN.EXE" "$dos/KOTUNE.EXE" "$drivers/KODRV.EXE"; do
  [ -f "$f" ] || { echo "$f is missing: build first" >&2; exit 1; }
done
command -v dosbox >/dev/null || { echo "dosbox is not installed" >&2; exit 1; }
c=$(mktemp -d)
conf=$(mktemp -d)
trap 'rm -rf "$c" "$conf"' EXIT
cp "$dos/KOJRUN.EXE" "$dos/KOTUNE.EXE" "$drivers/KODRV.EXE" "$c/"
mkdir "$c/TMP"

# 8,190 line feeds: sections of one header and 19 hits, then the fix-up
# (0x1A and 28 line feeds) that KOJRUN would append, so no run writes it.
awk 'BEGIN {
  for (i = 0; i < 8190 - 28; ++i) {
    if (i % 20 == 0) printf "----------------- C:\\SRC\\FILE%04d.C\r\n", i / 20
    else printf "%d: static int value_%d = compute(%d);\r\n", i * 3, i, i
  }
}' > "$c/BIG.TAG"
printf '\032' >> "$c/BIG.TAG"
for i in $(seq 28); do printf '\n' >> "$c/BIG.TAG"; done
printf 'x\r\nfatal=33;1\r\n' > "$c/KO.CFG"
printf '\033\000' > "$c/ESC.BIN"
printf 'C:\\KO.CFG(1): x\r\n' > "$c/ONE.TAG"

rounds=3
{
  echo "[cpu]"; echo "core=normal"; echo "cputype=386"; echo "cycles=fixed $cycles"
  echo "[mixer]"; echo "nosound=true"
  echo "[autoexec]"; echo "mount c \"$c\""; echo "c:"; echo "SET TMP=C:\\TMP"
  for r in $(seq $rounds); do
    echo "IF EXIST C:\\TMP\\BIG.KOJ DEL C:\\TMP\\BIG.KOJ"
    echo "KODRV -a A.BIN -r COLD$r.TXT C:\\KOJRUN.EXE -EXE BIG.TAG 4000"
    echo "KODRV -a A.BIN -r WARM$r.TXT C:\\KOJRUN.EXE -EXE BIG.TAG 4000"
  done
  echo "KODRV -a A.BIN -k ESC.BIN -r DIALOG.TXT C:\\KOJRUN.EXE"
  echo "KODRV -o OUT.TXT -r FOR.TXT C:\\KOJRUN.EXE -EXE -FOR rem ONE.TAG"
  echo "KODRV -o OUT.TXT -r TUNE.TXT C:\\KOTUNE.EXE"
  echo "exit"
} > "$conf/dosbox.conf"
(cd "$conf" && HOME="$conf" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout -k 5 600 dosbox -conf "$conf/dosbox.conf" -exit >"$conf/log" 2>&1 </dev/null)

value() { awk -v k="$2" '$1 == k { print $2 }' "$c/$1" | tr -d '\r'; }
echo "executables:"
for f in KOJRUN.EXE KOTUNE.EXE KODRV.EXE; do printf '  %-11s %6d bytes\n' "$f" "$(stat -c %s "$c/$f")"; done
echo "memory taken by a run (paragraphs: program, environment and far blocks):"
printf '  %-34s %5s\n' "KOJRUN tag jump, cold cache" "$(value COLD1.TXT paragraphs)"
printf '  %-34s %5s\n' "KOJRUN tag jump, warm cache" "$(value WARM1.TXT paragraphs)"
printf '  %-34s %5s\n' "KOJRUN search dialog (ESC)" "$(value DIALOG.TXT paragraphs)"
printf '  %-34s %5s\n' "KOJRUN -FOR (with COMMAND.COM)" "$(value FOR.TXT paragraphs)"
printf '  %-34s %5s\n' "KOTUNE" "$(value TUNE.TXT paragraphs)"
cold=0 warm=0
for r in $(seq $rounds); do
  [ "$(value COLD$r.TXT exit)" = 0 ] && [ "$(value WARM$r.TXT exit)" = 0 ] ||
    { echo "a timed jump failed" >&2; exit 1; }
  cold=$((cold + $(value COLD$r.TXT timer)))
  warm=$((warm + $(value WARM$r.TXT timer)))
done
echo "tag jump into $(tr -cd '\n' < "$c/BIG.TAG" | wc -c) line feeds, $(stat -c %s "$c/BIG.TAG") bytes, cycles=fixed $cycles, $rounds rounds:"
awk -v a="$cold" -v b="$warm" -v n="$rounds" 'BEGIN {
  printf "  cold cache %.1f ms, warm cache %.1f ms a jump (whole run of KOJRUN)\n", a / n / 1193.182, b / n / 1193.182
  if (b > 0) printf "  cold / warm = %.2f\n", a / b
}'
