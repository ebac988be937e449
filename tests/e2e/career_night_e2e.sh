#!/usr/bin/env bash
# A Career mission set at night in the city (world 1, index 18), ridden straight from the
# command line in a real window under Xvfb: the run's summary names the mission, the city,
# the night and two-way traffic, and the screenshot shows a dark sky over lit windows.
#
#   tests/e2e/career_night_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb or ImageMagick is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "career_night_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null && command -v convert >/dev/null ||
  { echo "career_night_e2e: needs xvfb-run and ImageMagick; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# CAREER_E2E_KEEP=dir keeps the screenshot and the summary there.
trap '[[ -n "${CAREER_E2E_KEEP:-}" ]] && cp "$WORK"/*.png "$WORK"/*.json "$CAREER_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --mission 1:18 --seconds 6 --frame-step 0.0333333 \
  --screenshot "$WORK/night.png" --summary "$WORK/summary.json" --profile "$WORK/profile.db" \
  --width 1280 --height 720 --no-vsync --no-sound >"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; exit 1; }

field() {  # key, expected JSON value
  if grep -Eq "\"$1\": $2,?\$" "$WORK/summary.json"; then echo "ok: summary $1 is $2"; else
    echo "FAILED: summary $1 is not $2"; cat "$WORK/summary.json"; exit 1; fi
}
field mode '"career"'
field mission '"1:18"'
field location '"city"'
field time_of_day '"night"'
field direction '"twoway"'
field scene '"gameCityNight"'
grep -Eq '"weather": "Night' "$WORK/summary.json" && echo "ok: a night weather" ||
  { echo "FAILED: not a night weather"; cat "$WORK/summary.json"; exit 1; }

mean() { convert "$WORK/night.png" -crop "$1" +repage -colorspace gray -format '%[fx:mean]' info:; }
# Share of a region close to the warm light of the city's windows.
windows() {
  convert "$WORK/night.png" -crop "$1" +repage -fuzz 12% -fill black +opaque "rgb(171,134,77)" -fill white \
    -opaque "rgb(171,134,77)" -colorspace gray -format '%[fx:mean]' info:
}
check() {  # value, op, bound, what
  if (( $(echo "$1 $2 $3" | bc -l) )); then echo "ok: $4"; else echo "FAILED: $4 ($1 not $2 $3)"; exit 1; fi
}
check "$(mean 60x60+610+225)" "<" 0.2 "the sky between the buildings is dark (by day it is light blue)"
check "$(mean 1280x720+0+0)" "<" 0.3 "the whole picture is night-dark"
check "$(windows 400x260+0+100)" ">" 0.02 "lit windows on the buildings at the left"
echo "career_night_e2e: passed"
