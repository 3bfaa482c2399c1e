#!/usr/bin/env bash
# Runs one test file of the emulated PC-9800 / DOS/V machine under node.
# Fails (never skips) when node or the pinned emulator package is missing.
set -euo pipefail
dir=$(cd "$(dirname "$0")" && pwd)
node=$(command -v node || command -v nodejs || true)
if [ -z "$node" ]; then
  echo "the emulator cannot start: node is not installed (Debian package nodejs)" >&2
  exit 1
fi
if [ ! -f "$dir/node_modules/emulators/package.json" ]; then
  echo "the emulator cannot start: run 'npm ci --prefix tests/pc98' (package emulators)" >&2
  exit 1
fi
# The emulator's timers keep node alive after the last test: node 20 and
# later end the run once the tests are done.
flags=(--test-reporter=spec)
if [ "$("$node" -e 'console.log(process.versions.node.split(".")[0])')" -ge 20 ]; then
  flags+=(--test-force-exit)
fi
exec "$node" "${flags[@]}" "$dir/$1"
