#!/usr/bin/env bash
# A returning player's start screen in a real window under Xvfb, played with --input: a
# profile with five rides behind it (the rides that make the menu offer its profile
# tutorial) leaves the start screen for the tutorial's bubble beside the profile button;
# once dismissed the home screen is bright and answers a click, and the next launch does
# not show the tutorial again.
#
#   tests/e2e/start_screen_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb or ImageMagick is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "start_screen_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null && command -v convert >/dev/null ||
  { echo "start_screen_e2e: needs xvfb-run and ImageMagick; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# START_E2E_KEEP=dir keeps the screenshots there.
trap '[[ -n "${START_E2E_KEEP:-}" ]] && cp "$WORK"/*.png "$START_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

# Runs the game for $1 game seconds on the profile, screenshot $2, the input script on stdin.
play() {
  cat >"$WORK/input.txt"
  xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --seconds "$1" --frame-step 0.0333333 --screenshot "$2" \
    --input "$WORK/input.txt" --profile "$WORK/profile.db" --width 1280 --height 720 --no-vsync --no-sound \
    >"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; exit 1; }
}
pixel() { convert "$1" -format '%[fx:int(255*p{'"$2"'}.r)],%[fx:int(255*p{'"$2"'}.g)],%[fx:int(255*p{'"$2"'}.b)]' info:; }
near() {
  local IFS=,
  read -r r g b <<<"$1"
  read -r R G B <<<"$2"
  (( (r - R) * (r - R) + (g - G) * (g - G) + (b - B) * (b - B) < 40 * 40 ))
}
check() {
  if near "$(pixel "$1" "$2")" "$3"; then echo "ok: $4"; else echo "FAILED: $4 (pixel $2 is $(pixel "$1" "$2"), want $3)"; exit 1; fi
}

PLAY=1000,640          # the home screen's play button, beside its caption
GREEN=56,178,76
SETTINGS_CLOSE=1022,150 # the settings card's close button, beside its X
RED=217,51,41

printf '{"hasAgreedTerms": true, "lifetimePlayCount": 5, "nextDailyBonusTime": "2099-01-01T03:00:00Z", "totalCash": 4321}\n' >"$WORK/five.json"
"$BIN" --profile "$WORK/profile.db" --import-profile "$WORK/five.json" >/dev/null

BUBBLE=100,180         # inside the profile tutorial's bubble, left of its text
CREAM=255,245,219

# 1. Touch the start screen: the profile tutorial explains the profile button, the rest dims.
play 6 "$WORK/tutorial.png" <<<'4 click 640 420'
check "$WORK/tutorial.png" "$BUBBLE" "$CREAM" "after five rides the profile tutorial shows its bubble"
if near "$(pixel "$WORK/tutorial.png" "$PLAY")" "$GREEN"; then
  echo "FAILED: the home screen is not dimmed behind the tutorial"; exit 1
fi

# 2. The next launch on the same profile: the tutorial was seen, the home screen is bright
# and its settings button opens.
play 6 "$WORK/home.png" <<<'4 click 640 420'
check "$WORK/home.png" "$PLAY" "$GREEN" "the next launch shows no tutorial and is not dimmed"
play 7.5 "$WORK/settings.png" <<<$'4 click 640 420\n6 click @btnSettings'
check "$WORK/settings.png" "$SETTINGS_CLOSE" "$RED" "and its settings button opens the settings"

# 3. A fresh five-ride profile: Later dismisses the tutorial and the menu answers at once.
rm -f "$WORK/profile.db"
"$BIN" --profile "$WORK/profile.db" --import-profile "$WORK/five.json" >/dev/null
play 8 "$WORK/later.png" <<<$'4 click 640 420\n6 click @btnTutorialLater\n6.8 click @btnSettings'
check "$WORK/later.png" "$SETTINGS_CLOSE" "$RED" "Later dismisses the tutorial and the settings open"

echo "start_screen_e2e: passed"
