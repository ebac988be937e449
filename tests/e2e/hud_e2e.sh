#!/usr/bin/env bash
# The ride HUD in a real window under Xvfb: the 3-2-1 count-down over the road, then the
# score and speed read-outs; a Time Trial that runs out of time opens the continue offer,
# and the offer left to run out (as declining does) opens the results with their cash card.
#
#   tests/e2e/hud_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb or ImageMagick is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "hud_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null && command -v convert >/dev/null ||
  { echo "hud_e2e: needs xvfb-run and ImageMagick; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# HUD_E2E_KEEP=dir keeps the screenshots there.
trap '[[ -n "${HUD_E2E_KEEP:-}" ]] && cp "$WORK"/*.png "$HUD_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

# Rides for $1 seconds of game time (fixed 1/30-s frames, so a slow machine only takes
# longer) and saves a screenshot $2; the rest are ride options.
ride() {
  local seconds=$1 shot=$2
  shift 2
  xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --seconds "$seconds" --screenshot "$WORK/$shot" \
    --profile "$WORK/$shot.db" --width 1280 --height 720 --no-vsync --no-sound --frame-step 0.0333333 "$@" >"$WORK/$shot.log" 2>&1 || {
    cat "$WORK/$shot.log"
    return 1
  }
}

# Share (0..1) of the pixels in a region WxH+X+Y close to a colour.
share() {
  convert "$WORK/$1" -crop "$2" +repage -fuzz 14% -fill black +opaque "$3" -fill white -opaque "$3" \
    -colorspace gray -format '%[fx:mean]' info:
}
# The colour at a pixel as "r,g,b".
pixel() { convert "$WORK/$1" -format '%[fx:int(255*p{'"$2"'}.r)],%[fx:int(255*p{'"$2"'}.g)],%[fx:int(255*p{'"$2"'}.b)]' info:; }
near() {
  local IFS=,
  read -r r g b <<<"$1"
  read -r R G B <<<"$2"
  (( (r - R) * (r - R) + (g - G) * (g - G) + (b - B) * (b - B) < 45 * 45 ))
}
at_least() {  # share, minimum, what
  if (( $(echo "$1 >= $2" | bc -l) )); then echo "ok: $3"; else echo "FAILED: $3 (share $1 < $2)"; exit 1; fi
}
at_most() {
  if (( $(echo "$1 <= $2" | bc -l) )); then echo "ok: $3"; else echo "FAILED: $3 (share $1 > $2)"; exit 1; fi
}
colour() {  # shot, x,y, r,g,b, what
  if near "$(pixel "$1" "$2")" "$3"; then echo "ok: $4"; else echo "FAILED: $4 (pixel $2 is $(pixel "$1" "$2"), want $3)"; exit 1; fi
}

ORANGE="rgb(255,179,0)"
WHITE="rgb(242,245,255)"

# The long ride runs beside the short ones.
ride 112 results.png --mode timetrial --seed 3 &
long=$!
ride 104 offer.png --mode timetrial --seed 3 &
offer=$!

ride 1.0 countdown.png --mode endless
at_least "$(share countdown.png 240x240+520+200 "$ORANGE")" 0.04 "count-down digit in the middle of the screen"
at_most "$(share countdown.png 300x80+24+20 "$ORANGE")" 0.001 "no score before the count-down ends"

ride 6 riding.png --mode endless
at_least "$(share riding.png 300x80+24+20 "$ORANGE")" 0.005 "score read-out, top left"
at_least "$(share riding.png 180x80+742+20 "$WHITE")" 0.01 "speed read-out, top right"
at_most "$(share riding.png 240x240+520+200 "$ORANGE")" 0.01 "count-down gone"

wait "$offer"
at_least "$(share offer.png 560x90+360+195 "$ORANGE")" 0.02 "continue offer: time-up headline"
colour offer.png 840,420 "209,58,51" "continue offer: the No button"
colour offer.png 560,420 "56,173,66" "continue offer: the Continue button"

wait "$long"
colour results.png 290,530 "255,179,0" "results: the level badge"
# The cash column: yellow figures, each beside a green banknote.
at_least "$(share results.png 720x320+280+190 "rgb(255,217,89)")" 0.002 "results: the cash column's figures"
at_least "$(share results.png 720x320+280+190 "rgb(115,219,107)")" 0.005 "results: the cash column's banknotes"
colour results.png 860,640 "56,173,66" "results: the restart button"
echo "hud_e2e: all checks passed"
