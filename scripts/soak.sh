#!/usr/bin/env bash
# Soak: many seeded headless rides, half with the autopilot and half with random
# controls, one process each, on every road (the seed picks location, direction and time).
# Reports bike crashes per ride, contacts a solid vehicle would make, invariant
# violations (must be 0), process crashes (must be 0) and simulated seconds per wall
# second. Exits 1 if any violation or process crash happened.
#
#   scripts/soak.sh [--rides 500] [--seconds 180] [--first-seed 1] [--jobs $(nproc)] [--build DIR]
set -euo pipefail
ls_root=$(cd "$(dirname "$0")/.." && pwd)
rides=500 seconds=180 first=1 jobs=$(nproc) build="$ls_root/build-soak"
while [ $# -gt 0 ]; do
  case "$1" in
    --rides) rides=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --first-seed) first=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    -h|--help) sed -n 2,8p "$0"; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done

. "$ls_root/scripts/deps.sh"
ls_install_deps build
gen=()
[ -f "$build/CMakeCache.txt" ] || gen=(-G Ninja -DCMAKE_BUILD_TYPE=Release)
cmake -S "$ls_root" -B "$build" "${gen[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target test_integration >/dev/null
bin=$(find "$build" -name test_integration -type f -perm -u+x | head -1)
[ -n "$bin" ] || { echo "soak: test_integration not built" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export bin seconds out
one_ride() {
  local i=$1 driver=autopilot
  [ $((i % 2)) -eq 1 ] && driver=random
  local seed=$((first + i / 2))
  local log="$out/$i.log" rc=0
  LS_SOAK_SEED=$seed LS_SOAK_DRIVER=$driver LS_SOAK_SECONDS=$seconds \
    "$bin" --gtest_also_run_disabled_tests --gtest_filter=Soak.DISABLED_OneRide >"$log" 2>"$log.err" || rc=$?
  echo "$rc" >"$out/$i.rc"
}
export -f one_ride
export first

start=$(date +%s.%N)
seq 0 $((rides - 1)) | xargs -P "$jobs" -I{} bash -c 'one_ride {}'
end=$(date +%s.%N)

# A process crash: killed by a signal, or no result line.
process_crashes=0
for ((i = 0; i < rides; i++)); do
  rc=$(cat "$out/$i.rc")
  if [ "$rc" -ge 128 ] || ! grep -q '^soak:' "$out/$i.log"; then
    process_crashes=$((process_crashes + 1))
    echo "process crash: ride $i (exit $rc)"; tail -5 "$out/$i.log" "$out/$i.log.err"
  fi
done
grep -h '^soak:' "$out"/*.log | grep -v ' violations 0$' || true

grep -h '^soak:' "$out"/*.log | awk -v wall_total="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" -v pc="$process_crashes" -v jobs="$jobs" '
  { d = $3; n[d]++; sim += $9; wall += $11; km[d] += $13; ov[d] += $15; cr[d] += $17; ct[d] += $19; hc[d] += $21; vi += $23;
    if ($17 > 0) crashed[d]++ }
  END {
    for (d in n)
      printf "%-9s %4d rides %8.1f km %5.2f crashes/ride (%d rides with one) %5.2f contacts/ride (%.2f would crash) %5.1f overtakes/ride\n",
             d, n[d], km[d], cr[d] / n[d], crashed[d], ct[d] / n[d], hc[d] / n[d], ov[d] / n[d]
    printf "invariant violations: %d\nprocess crashes: %d\n", vi, pc
    printf "simulated %.0f s in %.1f s of ride time: %.0f simulated s per wall s per core; %.1f s wall on %d jobs\n",
           sim, wall, sim / wall, wall_total, jobs
    exit (vi > 0 || pc > 0) ? 1 : 0
  }'
