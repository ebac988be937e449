#!/usr/bin/env bash
# A new player's first ride, played with scripted input alone (no quick-ride options) in a
# real window under Xvfb: from a fresh profile the terms, the start screen, the home
# screen, the mode screen (Career), the career screen and its Start; in the ride the
# throttle, a lane to the left and two lanes to the right, on until the clock runs out
# (a scrape of the barrier at speed crashes on the way), and the results. F9 saves a
# screenshot at each step; the run's summary says what the ride did.
#
#   tests/e2e/first_ride_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb or ImageMagick is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "first_ride_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null && command -v convert >/dev/null ||
  { echo "first_ride_e2e: needs xvfb-run and ImageMagick; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# FIRST_RIDE_E2E_KEEP=dir keeps the screenshots, the script and the summary there.
trap '[[ -n "${FIRST_RIDE_E2E_KEEP:-}" ]] && cp -r "$WORK"/screenshots "$WORK"/*.json "$WORK"/*.txt "$FIRST_RIDE_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

# Times are the run's seconds at fixed 1/30-s frames, so every machine plays the same game.
cat >"$WORK/input.txt" <<'SCRIPT'
0.8  tap F9                 # 1 the terms of a fresh profile
1.0  click @btnStart
5.0  tap F9                 # 2 the menu's start screen
5.5  click @btnTouchToStart
7.0  tap F9                 # 3 the home screen
7.5  click @btnPlay
9.0  tap F9                 # 4 the mode screen
9.2  click @Career
10.5 click @btnPlay
12.0 tap F9                 # 5 the career screen on its first mission
12.5 click @btnPlay
16   press Up               # hold the throttle
19   tap F9                 # 6 riding
20   press Left             # one lane to the left...
20.35 release Left
23   press Right            # ...then two lanes to the right, against the barrier
23.7 release Right
24.5 tap F9                 # 7 in the right lane
33   click @ok              # the high-speed hint
56   tap F9                 # 8 the clock has run out
63   tap F9                 # 9 the results
64   quit
SCRIPT

xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --input "$WORK/input.txt" --summary "$WORK/summary.json" \
  --seconds 70 --frame-step 0.0333333 --profile "$WORK/profile.db" --width 1280 --height 720 --render-scale 0.5 \
  --no-vsync --no-sound >"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; exit 1; }
SHOTS=$WORK/screenshots
[[ -f "$SHOTS/shot-009.png" ]] || { echo "FAILED: not every screenshot was taken"; ls "$SHOTS"; cat "$WORK/log.txt"; exit 1; }

pixel() { convert "$1" -format '%[fx:int(255*p{'"$2"'}.r)],%[fx:int(255*p{'"$2"'}.g)],%[fx:int(255*p{'"$2"'}.b)]' info:; }
near() {
  local IFS=,
  read -r r g b <<<"$1"
  read -r R G B <<<"$2"
  (( (r - R) * (r - R) + (g - G) * (g - G) + (b - B) * (b - B) < 45 * 45 ))
}
colour() {  # shot, x,y, r,g,b, what
  if near "$(pixel "$SHOTS/$1" "$2")" "$3"; then echo "ok: $4"; else
    echo "FAILED: $4 (pixel $2 of $1 is $(pixel "$SHOTS/$1" "$2"), want $3)"; exit 1; fi
}
number() { grep -Eo "\"$1\": [-0-9.]+" "$WORK/summary.json" | grep -Eo '[-0-9.]+$'; }
check() {  # value, op, bound, what
  if (( $(echo "$1 $2 $3" | bc -l) )); then echo "ok: $4"; else
    echo "FAILED: $4 ($1 not $2 $3)"; cat "$WORK/summary.json"; exit 1; fi
}

GREEN=56,178,76
colour shot-001.png 640,484 "$GREEN" "a fresh profile opens on the terms and their Accept button"
colour shot-003.png 1000,640 "$GREEN" "the start screen leads to the home screen and its play button"
grep -q '"mission": "0:0"' "$WORK/summary.json" && grep -q '"location": "city"' "$WORK/summary.json" &&
  echo "ok: the career screen's Start rides the first mission, in the city" ||
  { echo "FAILED: not the first Career mission"; cat "$WORK/summary.json"; exit 1; }
check "$(number top_kmh)" ">" 80 "the throttle speeds the bike up"
check "$(number bike_x_max) - $(number bike_x_min)" ">=" 5.9 "the bike crossed two lanes (lanes are 2.96 m)"
check "$(number crashes)" ">=" 1 "the barrier at speed crashed the bike"
check "$(number cash)" ">" 0 "the results credited the ride's cash"
colour shot-009.png 310,530 255,179,0 "the results screen shows the level badge"
check "$(convert "$SHOTS/shot-009.png" -colorspace gray -format '%[fx:mean]' info:)" "<" 0.25 "over the dimmed ride"
echo "first_ride_e2e: passed"
