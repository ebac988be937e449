#!/usr/bin/env bash
# Paint and gloves from a fresh profile given cash by a profile import, in a real window
# under Xvfb with --input only and timed by game steps: the garage's paint tab, a green
# from the spectrum, Apply; the gloves tab, the yellow pair bought and worn; then an
# Endless ride. The garage (F9) shows the green bike; the ride shows the green headlamp
# shell under the dash and the yellow gloves on the grips; the profile export holds the
# paid colour's picker position, the glove and the cash left.
#
#   tests/e2e/garage_paint_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb or ImageMagick is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "garage_paint_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null && command -v convert >/dev/null ||
  { echo "garage_paint_e2e: needs xvfb-run and ImageMagick; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# GARAGE_PAINT_E2E_KEEP=dir keeps the screenshots, the summary and the export there.
trap '[[ -n "${GARAGE_PAINT_E2E_KEEP:-}" ]] && cp "$WORK"/*.png "$WORK"/screenshots/*.png "$WORK"/*.json "$GARAGE_PAINT_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

printf '{"hasAgreedTerms": true, "lifetimePlayCount": 1, "nextDailyBonusTime": "2099-01-01T03:00:00Z", "totalCash": 20000, "level": 2}\n' >"$WORK/start.json"
"$BIN" --profile "$WORK/profile.db" --import-profile "$WORK/start.json" >/dev/null
# The garage's sub-panel tabs and the spectrum are found by place (window pixels of the
# 1280x720 layout); the spectrum's green at full colour sits a third along its hues.
cat >"$WORK/input.txt" <<'IN'
4    click 640 420       # leave the start screen
5    click @btnGarage
6    click 509 130       # the Paint tab
6.8  click 1047 258      # a green on the spectrum: the bike previews it
7.4  click @btnPaintApply
8    tap F9              # the garage with the green bike
8.4  click 839 130       # the Gloves tab
9.2  click @btnGlove6    # the yellow pair, 3500
10   click @btnPlay      # on to the mode choice
11   click @Endless
12   click @btnPlay
13   click @btnPlay      # ride
IN
xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --seconds 17 --frame-step 0.05 --screenshot "$WORK/ride.png" \
  --input "$WORK/input.txt" --summary "$WORK/summary.json" --profile "$WORK/profile.db" --language English \
  --width 1280 --height 720 --no-vsync --no-sound >"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; exit 1; }

fail() { echo "FAILED: $*"; exit 1; }
rgb() { convert "$1" -format '%[fx:int(255*p{'"$2"'}.r)] %[fx:int(255*p{'"$2"'}.g)] %[fx:int(255*p{'"$2"'}.b)]' info:; }
# A pixel whose green clearly leads its red and blue.
green() {
  local r g b
  read -r r g b <<<"$(rgb "$1" "$2")"
  (( g > 60 && g > r + 40 && g > b + 40 )) && echo "ok: $3 is green ($r,$g,$b)" || fail "$3 is not green ($r,$g,$b at $2)"
}
# At least $4 pixels of a region close to the gloves' yellow.
yellow_pixels() {
  local n
  n=$(convert "$1" -crop "$2" +repage -fuzz 25% -fill white -opaque 'rgb(255,240,60)' -fill black +opaque white \
    -format '%[fx:int(mean*w*h)]' info:)
  (( n >= $4 )) && echo "ok: $3 ($n yellow pixels)" || fail "$3 ($n yellow pixels in $2, want $4)"
}

grep -q '"scene": "gameHighwayDay"' "$WORK/summary.json" || { cat "$WORK/summary.json"; fail "the ride did not start"; }
shot=$(ls "$WORK"/screenshots/shot-*.png 2>/dev/null | head -n1)
[[ -n "$shot" ]] || fail "no garage screenshot"
green "$shot" 470,310 "the bike's tank in the garage (the bike stands left of the right panel)"
green "$WORK/ride.png" 600,585 "the headlamp shell under the dash"
yellow_pixels "$WORK/ride.png" 400x40+100+680 "the left glove on its grip" 200
yellow_pixels "$WORK/ride.png" 400x40+800+680 "the right glove on its grip" 200

"$BIN" --profile "$WORK/profile.db" --export-profile "$WORK/export.json" >/dev/null
field() {  # key, expected JSON value
  grep -Eq "\"$1\": $2[,}]" "$WORK/export.json" && echo "ok: export $1 is $2" || { cat "$WORK/export.json"; fail "export $1 is not $2"; }
}
field totalCash 16000                            # 500 paint, 3500 gloves
field selectedGloveId 5
field gloveIsOwned5 true
field motorSelectedColorThumbPosition10 -60.0    # the spectrum point clicked, in its units
field motorSelectedColorThumbPosition11 0.0 
echo "garage_paint_e2e: passed"
