#!/usr/bin/env bash
# The garage with scripted input alone, in a real window under Xvfb: a fresh profile given
# cash by a profile import starts at the logo, leaves the start screen, opens the garage,
# browses to a bike above the player's level (its lock panel offers the early unlock),
# back to one it can afford, buys it, upgrades its power and rides it. The run's summary
# names the bike ridden; the exported profile holds the purchase, the upgrade, the cash
# paid and the choice.
#
#   tests/e2e/garage_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb or ImageMagick is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "garage_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null && command -v convert >/dev/null ||
  { echo "garage_e2e: needs xvfb-run and ImageMagick; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# GARAGE_E2E_KEEP=dir keeps the screenshots, the summary and the exported profile there.
trap '[[ -n "${GARAGE_E2E_KEEP:-}" ]] && cp -r "$WORK"/screenshots "$WORK"/*.json "$GARAGE_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

# Level 3 with 20,000 cash: the Kite 320 (level 3, 7,500) is for sale, the Marlin 400
# (level 5) only for a key and its price.
printf '{"hasAgreedTerms": true, "totalCash": 20000, "level": 3}\n' >"$WORK/cash.json"
"$BIN" --profile "$WORK/profile.db" --import-profile "$WORK/cash.json" >/dev/null

# Times are the run's seconds at fixed 1/20-s frames, in a small (854x480) window to keep
# the run short. Paint and gloves have their own run (garage_paint_e2e.sh).
cat >"$WORK/input.txt" <<'SCRIPT'
4.0  click @btnTouchToStart  # the start screen
5.5  click @btnGarage        # the home screen's garage button
7.0  click @btnRightArrow    # Wren 250
7.5  click @btnRightArrow    # Kite 320
8.0  click @btnRightArrow    # Marlin 400, above the player's level
9.0  tap F9                  # 1 its lock panel
9.3  click @btnLeftArrow     # back to the Kite 320
10.0 tap F9                  # 2 for sale
10.3 click @btnGarageBuyBike
11.0 click @btnUpgrade       # the upgrade tab
12.0 click @btnUpgradePower
12.6 tap F9                  # 3 one power step bought
13.0 click @btnPlay          # on to the mode screen
14.5 click @btnPlay          # the location screen
16.0 click @btnPlay          # ride
18.5 press Up
20.5 quit
SCRIPT

xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --input "$WORK/input.txt" --summary "$WORK/summary.json" \
  --seconds 24 --frame-step 0.05 --profile "$WORK/profile.db" --width 854 --height 480 --render-scale 0.5 \
  --language English --no-vsync --no-sound >"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; exit 1; }
SHOTS=$WORK/screenshots
[[ -f "$SHOTS/shot-003.png" ]] || { echo "FAILED: not every screenshot was taken"; ls "$SHOTS"; cat "$WORK/log.txt"; exit 1; }
"$BIN" --profile "$WORK/profile.db" --export-profile "$WORK/profile.json" >/dev/null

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
has() {  # file, extended regex, what
  if grep -Eq "$2" "$WORK/$1"; then echo "ok: $3"; else echo "FAILED: $3"; cat "$WORK/$1"; exit 1; fi
}

# The lock panel's button: orange Unlock below the level, green Buy at it.
colour shot-001.png 803,347 255,107,20 "a bike above the player's level shows the lock panel's Unlock"
colour shot-002.png 803,347 56,178,76 "an affordable bike at the player's level shows Buy"
has summary.json '"bike": "Kite 320"' "the ride took the bike just bought"
has summary.json '"scene": "game' "the run ended in the ride"
has profile.json '"motorIsOwned8": true' "the profile owns the Kite 320"
has profile.json '"motorPowerUpgradeCur8": 1' "the profile keeps its power step"
has profile.json '"totalCash": 12000' "the bike and the step were paid: 20,000 - 7,500 - 500"
has profile.json '"lastSelectedMotorId": 8' "the Kite 320 is the saved choice"
echo "garage_e2e: passed"
