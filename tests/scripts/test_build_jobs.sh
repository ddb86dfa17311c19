#!/usr/bin/env bash
# scripts/run and scripts/test build with CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set (scripts/test:
# JOBS first), with one job per core otherwise, and scripts/run says before building that a first
# build takes a while. Runs both scripts on a copy with cmake, ctest and the set-up stubbed.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tree="$tmp/tree" build="$tmp/build" log="$tmp/log"
mkdir -p "$tree/scripts" "$tmp/bin" "$build/src" "$build/programfolder"
cp "$src/scripts/run" "$src/scripts/test" "$tree/scripts/"
stub() { printf '#!/bin/sh\n%s\n' "$2" >"$1" && chmod +x "$1"; }
stub "$tree/scripts/setup" ':'
stub "$tmp/bin/cmake" 'echo "cmake $*" >>"$LOG"'
stub "$tmp/bin/ctest" 'echo "ctest $*" >>"$LOG"'
stub "$build/src/make_program_folder" 'mkdir -p "$2"'
stub "$build/programfolder/orvane" ':'
export PATH="$tmp/bin:$PATH" LOG="$log" BUILD_DIR="$build"
cores=$(nproc 2>/dev/null || echo 2)
fail=0

# expect NAME WANTED: the log holds a line WANTED exactly.
expect() {
  if ! grep -qxF -- "$2" "$log"; then
    echo "FAIL $1: no line \"$2\" in:"; sed 's/^/  /' "$log"; fail=1
  fi
}

check_run() { # name, level ("" for unset), jobs wanted
  : >"$log"
  local out
  if [ -n "$2" ]; then
    out=$(CMAKE_BUILD_PARALLEL_LEVEL=$2 bash "$tree/scripts/run" "$tmp/target")
  else
    out=$(env -u CMAKE_BUILD_PARALLEL_LEVEL bash "$tree/scripts/run" "$tmp/target")
  fi
  expect "run, $1" "cmake --build $build -j $3"
  if ! grep -q "first build" <<<"$out"; then
    echo "FAIL run, $1: nothing said about the first build: \"$out\""; fail=1
  fi
}

check_test() { # name, JOBS, level, jobs wanted
  : >"$log"
  env -u JOBS -u CMAKE_BUILD_PARALLEL_LEVEL ${2:+JOBS=$2} ${3:+CMAKE_BUILD_PARALLEL_LEVEL=$3} \
    bash "$tree/scripts/test" >/dev/null
  expect "test, $1" "cmake --build $build -j $4"
  expect "test, $1" "ctest --output-on-failure -j $4"
}

check_run "CMAKE_BUILD_PARALLEL_LEVEL=2" 2 2
check_run "CMAKE_BUILD_PARALLEL_LEVEL=5" 5 5
check_run "unset: one job per core" "" "$cores"
check_test "CMAKE_BUILD_PARALLEL_LEVEL=2" "" 2 2
check_test "JOBS=3 before CMAKE_BUILD_PARALLEL_LEVEL=2" 3 2 3
check_test "unset: one job per core" "" "" "$cores"
[ "$fail" = 0 ] && echo "PASS"
exit "$fail"
