#!/usr/bin/env bash
# Prints the number of parallel jobs for builds and test runs: KO_COMPILE_JOBS
# when set, else the smaller of the core count and 8. The scripts pass it to
# CMake (the compile pool of a tree), to cmake --build -j and to ctest -j.
set -euo pipefail
if [ -n "${KO_COMPILE_JOBS:-}" ]; then
  echo "$KO_COMPILE_JOBS"
else
  cores=$(nproc 2>/dev/null || echo 2)
  echo $((cores < 8 ? cores : 8))
fi
