#!/usr/bin/env bash
# Installs the Debian packages a task needs, the one list of them for the
# main job, ./run-tests and CI. As root it runs apt-get for what is missing;
# otherwise it names the packages to install and fails.
#
#   tools/install-deps.sh build   the host edition (examples/jump)
#   tools/install-deps.sh test    everything ./run-tests and .ci/run need
#
# With KO_ALLOW_SKIP=1 a missing package of the "tool" kind (a tool whose
# tests would be skipped without it) is reported and not fatal.
set -euo pipefail

# kind     package          present when          what needs it
# build:   building the host edition; test: building and running the
# tests; tool: a group of tests that cannot run without it.
list=(
  "build   cmake            cmd:cmake             the build"
  "build   ninja-build      cmd:ninja             the build"
  "build   g++              cmd:g++               the build"
  "test    libgtest-dev     file:/usr/include/gtest/gtest.h  the tests"
  "test    libgmock-dev     file:/usr/include/gmock/gmock.h  the tests"
  "test    libbenchmark-dev file:/usr/include/benchmark/benchmark.h  the benchmarks"
  "test    libc-bin         cmd:iconv             the message tests (iconv)"
  "tool    clang            cmd:clang++           the DOS executables, the 16-bit core check, the fuzz targets"
  "tool    lld              cmd:ld.lld            the DOS executables"
  "tool    llvm             cmd:llvm-objcopy      the DOS executables"
  "test    dosfstools       file:/usr/sbin/mkfs.fat  the DOS release (dist: the disk images)"
  "test    mtools           cmd:mcopy             the DOS release (dist: the files on the images)"
  "tool    dosbox           cmd:dosbox            the DOS tests (Dos*)"
  "tool    tmux             cmd:tmux              the terminal tests (TerminalE2e*)"
  "test    fzf              cmd:fzf               the vane stand-in (its file list)"
  "test    lhasa            cmd:lhasa             the vane stand-in's archive test"
  "test    nodejs           cmd:node              the emulated PC-9800 / DOS/V tests (DosPc98*, DosDosV*)"
  "test    npm              cmd:npm               their emulator package (npm ci --prefix tests/pc98)"
  "test    tzdata           file:/usr/share/zoneinfo/Europe/Berlin  the test of a repeated daylight-saving hour"
  "test    python3          cmd:python3           the DOS release (dist/make_dist.py) and its check"
  "test    clang-format     cmd:clang-format      the format check (tools/check_format.sh)"
)

want=${1:-test}
case $want in
  build) kinds="build" ;;
  test) kinds="build test tool" ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac

present() {
  case $1 in
    cmd:*) command -v "${1#cmd:}" >/dev/null 2>&1 ;;
    file:*) [ -e "${1#file:}" ] ;;
  esac
}

missing=() optional=()
for row in "${list[@]}"; do
  read -r kind pkg check why <<<"$row"
  case " $kinds " in *" $kind "*) ;; *) continue ;; esac
  present "$check" && continue
  if [ "$kind" = tool ]; then optional+=("$pkg|$why"); else missing+=("$pkg|$why"); fi
done

all=("${missing[@]}" "${optional[@]}")
[ ${#all[@]} -eq 0 ] && exit 0
names=()
for m in "${all[@]}"; do names+=("${m%%|*}"); done

if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${names[@]}"
  exit 0
fi

echo "Missing Debian packages:" >&2
for m in "${all[@]}"; do printf '  %-18s for %s\n' "${m%%|*}" "${m#*|}" >&2; done
echo "Install them with: sudo apt-get install ${names[*]}" >&2
if [ ${#missing[@]} -eq 0 ] && [ "${KO_ALLOW_SKIP:-0}" = 1 ]; then
  echo "KO_ALLOW_SKIP=1: going on; the tests that need them are skipped." >&2
  exit 0
fi
[ ${#missing[@]} -eq 0 ] && echo "(or set KO_ALLOW_SKIP=1 to run without them and skip their tests)" >&2
exit 1
