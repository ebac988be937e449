#!/usr/bin/env bash
# Builds the unit tests with ASan + UBSan and runs them; any report fails.
set -euo pipefail
ls_root=$(cd "$(dirname "$0")/.." && pwd)
. "$ls_root/scripts/deps.sh"
ls_install_deps test
dir="$ls_root/build-asan"
gen=()
[ -f "$dir/CMakeCache.txt" ] || gen=(-G Ninja)
cmake -S "$ls_root" -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=Debug -DLS_SANITIZE=ON -DLS_BUILD_BENCH=OFF >/dev/null
# Only the unit test programs: the window, soak and fuzz programs are not run here.
mapfile -t targets < <(cd "$dir" && ctest -N -L unit | awk '/Test +#[0-9]+:/ {print $3}')
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$dir"
ctest --output-on-failure --parallel "$(nproc)" -L unit
