#!/usr/bin/env bash
# The layer check on a copy of the tree: clean it passes; one include that
# points up (base/ naming jumper/, a backend naming base/ beyond the area's
# layout, the file layer naming a program, the seam naming the host
# backend), sideways (search/ naming customizer/, the file layer naming the
# terminal, the simulator naming the host backend) or into a private header
# (the simulator naming the file layer's inside) makes it fail and name the
# line.
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/base" "$src/jumper" "$src/search" "$src/customizer" "$src/console" "$src/lineinput" "$src/platform" "$src/programs" "$work/"
mkdir "$work/tools" && cp "$src/tools/layers.txt" "$work/tools/"
"$src/tools/check_layers.sh" "$work" >/dev/null || { echo "FAIL: the clean copy does not pass"; exit 1; }
check_fails_on() {  # FILE INCLUDE
  cp "$work/$1" "$work/$1.orig"
  echo "#include \"$2\"" >>"$work/$1"
  local out
  if out=$("$src/tools/check_layers.sh" "$work"); then echo "FAIL: $1 including $2 passes"; exit 1; fi
  grep -qF "$1:" <<<"$out" || { echo "FAIL: the report does not name $1: $out"; exit 1; }
  mv "$work/$1.orig" "$work/$1"
}
check_fails_on base/text.cpp jumper/main.h
check_fails_on search/command_chain.cpp customizer/kotune.h
check_fails_on console/screen.cpp lineinput/line_editor.h
check_fails_on platform/format.cpp base/text.h
check_fails_on platform/host/host_args.cpp base/text.h
check_fails_on base/handoff_area.h base/text.h
check_fails_on platform/host/files/dos_path.cpp programs/standins/ko_files.h
check_fails_on platform/host/files/dos_path.cpp platform/host/terminal/host_tty.h
check_fails_on platform/format.cpp platform/host/host_platform.h
check_fails_on platform/sim/sim_files.cpp platform/host/host_platform.h
check_fails_on platform/sim/sim_files.cpp platform/host/files/dos_files_impl.h
check_fails_on programs/standins/ko_files.cpp platform/host/files/dos_files_impl.h
echo "layer check: upward and sideways includes caught"
