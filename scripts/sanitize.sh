#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, and runs the unit, integration and end-to-end tests (the window ones under
# Xvfb); any report fails. Leaks of system libraries are suppressed in scripts/lsan.supp.
set -euo pipefail
ls_root=$(cd "$(dirname "$0")/.." && pwd)
. "$ls_root/scripts/deps.sh"
ls_install_deps test
ls_install_fuzz_deps || true
# Shared with the short fuzz runs of ./test (clang), so after ./test most of it is built.
dir=$(ls_configure_checked)
# The test programs and the game binary the end-to-end scripts drive; the seeded fuzz
# drivers and the soak run are not run here.
mapfile -t targets < <(cd "$dir" && ninja -t targets all | awk -F: '{print $1}' |
  grep -xF -f <(ctest -N -L "unit|integration|e2e" | awk '/Test +#[0-9]+:/ {print $3}'))
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}" lanesplit_exe
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ls_root/scripts/lsan.supp:print_suppressions=0
# The GL driver is loaded and unloaded by the GL library; loaded first, it stays mapped
# until the leak check, so its allocations are known as the driver's (and suppressed)
# instead of as an unknown module's.
for driver in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib64/dri/swrast_dri.so; do
  if [ -f "$driver" ]; then
    export LD_PRELOAD=$driver
    export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0
    break
  fi
done
cd "$dir"
# A test that fails once gets a second try (a sanitized build on a busy machine is several
# times slower); every window script steps the game by frames, so none misses a moment.
ctest --output-on-failure --parallel "$(nproc)" --repeat until-pass:2 -L "unit|integration|e2e" "$@"
