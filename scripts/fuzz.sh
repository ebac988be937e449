#!/usr/bin/env bash
# Coverage-guided fuzzing with libFuzzer: builds the targets with clang (ASan + UBSan, the
# whole game instrumented) and runs each for SECONDS (default 60) from its seed corpus in
# tests/fuzz/corpus/<target>. Prints runs, coverage and crashes per target; any crash (its
# input is kept in build-checked/fuzz/) fails the run. `./test` runs it briefly.
# Exit 77 when clang or its fuzzer runtime is missing (ctest counts that as skipped).
set -euo pipefail
seconds=${1:-60}
ls_root=$(cd "$(dirname "$0")/.." && pwd)
. "$ls_root/scripts/deps.sh"
ls_install_deps build
ls_install_fuzz_deps || true
if ! ls_have_libfuzzer; then
  echo "fuzz: clang with libFuzzer is not available; skipped"
  exit 77
fi
# The checked build that scripts/sanitize.sh shares, for short runs (./test) and long ones.
dir=$(ls_configure_checked)
targets=(store_decoder_fuzz po_loader_fuzz profile_import_fuzz command_line_fuzz cloud_payload_fuzz)
# The game binary too: every source file compiles under clang with UBSan.
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}" lanesplit_exe
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One target per core at a time: each fuzzer is a single process.
jobs_at_once=$(nproc)
run_target() {
  local t=$1 work="$dir/fuzz/work/$1" status=0
  mkdir -p "$work"
  # New inputs go to the work folder; the seeds in the tree stay as they are.
  "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/fuzz/crash-$t-" "$work" "$ls_root/tests/fuzz/corpus/$t" >"$dir/fuzz/$t.log" 2>&1 ||
    status=$?
  echo "$status" >"$dir/fuzz/$t.status"
}
for ((i = 0; i < ${#targets[@]}; i += jobs_at_once)); do
  for t in "${targets[@]:i:jobs_at_once}"; do run_target "$t" & done
  wait
done
failed=0
for t in "${targets[@]}"; do
  log="$dir/fuzz/$t.log"
  status=$(cat "$dir/fuzz/$t.status")
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -n1)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -n1 | awk '{print $2}')
  crashes=$(ls "$dir/fuzz/" | grep -c "^crash-$t-" || true)
  echo "fuzz: $t: ${seconds}s, runs ${runs:-?}, coverage ${cov:-?} edges, crashes ${crashes}, exit $status"
  if [ "$status" -ne 0 ]; then
    failed=1
    tail -n 30 "$log"
  fi
done
exit $failed
