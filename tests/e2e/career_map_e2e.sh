#!/usr/bin/env bash
# The career map in a real window under Xvfb, driven with --input only and timed by game
# steps (--frame-step): a profile import opens the second world (every mission of the first
# done, nine of the second); from the start screen the player opens the career, which lands
# on the second world's first open mission, switches to the first world and back, picks an
# earlier mission of the second world on its map and rides it. The run's summary must show
# the ride where, when and in the traffic that mission says.
#
#   tests/e2e/career_map_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
HERE=$(cd "$(dirname "$0")" && pwd)
[[ -x "$BIN" ]] || { echo "career_map_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null || { echo "career_map_e2e: needs xvfb-run; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# CAREER_MAP_E2E_KEEP=dir keeps the screenshots and the summary there.
trap '[[ -n "${CAREER_MAP_E2E_KEEP:-}" ]] && cp "$WORK"/*.png "$WORK"/*.json "$CAREER_MAP_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

"$BIN" --profile "$WORK/profile.db" --import-profile "$HERE/career_map_profile.json" >/dev/null
cat >"$WORK/input.txt" <<'IN'
4    click 640 420          # leave the start screen
6    click @btnPlay         # home: on to the mode choice
7.5  click @Career
9    click @btnPlay         # the career map, on the second world
10.5 click @btnWorld0       # a look back at the first world
11.5 click @btnWorld1       # and the second again
13   click @MissionPin_8    # mission 50, done already: desert, evening, two-way
14.5 click @btnPlay         # ride it (the summary knows the ride once it is set up)
IN
# A small window and 20 steps a second keep the run short; clicks land by game time.
xvfb-run -a -s "-screen 0 854x480x24" "$BIN" --seconds 16.5 --frame-step 0.05 --screenshot "$WORK/ride.png" \
  --input "$WORK/input.txt" --summary "$WORK/summary.json" --profile "$WORK/profile.db" \
  --width 854 --height 480 --no-vsync --no-sound >"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; exit 1; }

field() {  # key, expected JSON value
  if grep -Eq "\"$1\": $2,?\$" "$WORK/summary.json"; then echo "ok: summary $1 is $2"; else
    echo "FAILED: summary $1 is not $2"; cat "$WORK/summary.json"; exit 1; fi
}
field mode '"career"'
field mission '"1:7"'
field location '"desert"'
field time_of_day '"evening"'
field direction '"twoway"'
field scene '"gameDesertDay"'
echo "career_map_e2e: passed"
