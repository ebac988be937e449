#!/usr/bin/env bash
# Builds the unit tests with ASan + UBSan and runs them; any report fails.
set -euo pipefail
ls_root=$(cd "$(dirname "$0")/.." && pwd)
. "$ls_root/scripts/deps.sh"
ls_install_deps test
ls_build "$ls_root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DLS_SANITIZE=ON -DLS_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$ls_root/build-asan"
ctest --output-on-failure --parallel "$(nproc)" -L unit
