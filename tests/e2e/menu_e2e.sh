#!/usr/bin/env bash
# Plays the first minutes of the game in a real window under Xvfb with clicks at the
# widgets' places, played with --input and timed by game steps (so it runs beside other
# tests): a fresh profile shows the terms; Accept, then the loading screen, the menu's start
# screen; a tap leaves it for the home screen with the play button. A real click through the
# X server (xdotool) accepts the terms too. A second launch on the same profile skips the
# terms and plays the studio logo. A profile imported at level 2 goes from the menu into an
# Endless ride on the Highway at noon.
#
#   tests/e2e/menu_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb, xdotool, ImageMagick or python3 is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "menu_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v convert >/dev/null &&
  command -v python3 >/dev/null ||
  { echo "menu_e2e: needs xvfb-run, xdotool, ImageMagick and python3; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# MENU_E2E_KEEP=dir keeps the screenshots there.
trap '[[ -n "${MENU_E2E_KEEP:-}" ]] && cp "$WORK"/*.png "$MENU_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

# Runs the game for $1 game seconds at fixed 1/30-s frames (a slow machine only takes
# longer) with a screenshot at the end; the clicks "x,y@seconds" after it are played with
# --input at those game times (window coordinates of the 1280x720 layout, origin top-left).
play() {
  local seconds=$1 shot=$2
  shift 2
  : >"$WORK/input.txt"
  for click in "$@"; do
    xy=${click%@*}
    echo "${click#*@} click ${xy%,*} ${xy#*,}" >>"$WORK/input.txt"
  done
  xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --seconds "$seconds" --frame-step 0.0333333 --screenshot "$shot" \
    --input "$WORK/input.txt" --profile "$WORK/profile.db" --width 1280 --height 720 --no-vsync \
    >"$WORK/log.txt" 2>&1 || {
    cat "$WORK/log.txt"
    return 1
  }
}

# The colour at a pixel as "r,g,b".
pixel() { convert "$1" -format '%[fx:int(255*p{'"$2"'}.r)],%[fx:int(255*p{'"$2"'}.g)],%[fx:int(255*p{'"$2"'}.b)]' info:; }
# Whether a colour is close to the expected one.
near() {
  local IFS=,
  read -r r g b <<<"$1"
  read -r R G B <<<"$2"
  (( (r - R) * (r - R) + (g - G) * (g - G) + (b - B) * (b - B) < 40 * 40 ))
}
check() {
  if near "$(pixel "$1" "$2")" "$3"; then echo "ok: $4"; else echo "FAILED: $4 (pixel $2 is $(pixel "$1" "$2"), want $3)"; exit 1; fi
}

ACCEPT=640,484   # the terms panel's Accept button
PLAY=1000,640    # the home screen's play button (bottom right), beside its caption
GREEN=56,178,76

# 1. A fresh profile stops on the terms.
play 2 "$WORK/terms.png"
check "$WORK/terms.png" "$ACCEPT" "$GREEN" "first launch shows the terms with its Accept button"

# 2. Accept, wait for the menu, tap the start screen: the home screen with the play button.
rm -f "$WORK/profile.db"
play 8 "$WORK/home.png" "$ACCEPT@1.5" "640,420@5.5"
check "$WORK/home.png" "$PLAY" "$GREEN" "accept, then touch to start reaches the home screen"

# A real click through the X server (xdotool) reaches the same button. No moment is timed:
# the screen is read back (ImageMagick's import) until the terms show, Accept is clicked
# until they are gone, then SIGTERM ends the game and the profile must hold the agreement.
# Without --frame-step the menu paces itself, so it idles between looks.
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  bin=$1 profile=$2 at=$3 green=$4 shot=$5
  eval "$6"  # pixel and near (xvfb-run is a plain sh script: exported functions do not pass it)
  "$bin" --seconds 120 --profile "$profile" --width 1280 --height 720 &
  pid=$!
  win=$(xdotool search --sync --onlyvisible --name Lanesplit | head -n1)
  shows() { import -window "$win" "$shot" && near "$(pixel "$shot" "$at")" "$green"; }
  for ((i = 0; i < 200; i++)); do shows && break; sleep 0.2; done
  ((i < 200)) || { kill "$pid"; echo "the terms never showed"; exit 1; }
  for ((i = 0; i < 50; i++)); do
    xdotool mousemove --window "$win" "${at%,*}" "${at#*,}" click 1
    sleep 0.3
    if ! shows; then
      kill -TERM "$pid"
      wait "$pid"
      exit
    fi
  done
  kill "$pid"
  exit 1
' _ "$BIN" "$WORK/clicked.db" "$ACCEPT" "$GREEN" "$WORK/clicked.png" "$(declare -f pixel near)" >"$WORK/log.txt" 2>&1 || {
  cat "$WORK/log.txt"
  echo "FAILED: a real click on Accept did not leave the terms"
  exit 1
}
"$BIN" --profile "$WORK/clicked.db" --export-profile "$WORK/clicked.json" >/dev/null
grep -q '"hasAgreedTerms": true' "$WORK/clicked.json" ||
  { echo "FAILED: a real click on Accept left the terms unagreed"; cat "$WORK/clicked.json"; exit 1; }
echo "ok: a real click in the window accepts the terms"

# 3. The same profile again: no terms; the logo plays and the menu follows.
play 1.2 "$WORK/logo.png"
if near "$(pixel "$WORK/logo.png" "$ACCEPT")" "$GREEN"; then echo "FAILED: second launch shows the terms again"; exit 1; fi
check "$WORK/logo.png" 640,226 250,106,20 "second launch skips the terms and fades the studio logo in"
play 8 "$WORK/menu2.png" "640,420@5.5"
check "$WORK/menu2.png" "$PLAY" "$GREEN" "the logo leads to the menu"
# 4. A player at level 2 (imported): Endless, Highway at noon, start: a ride is running. The
# mode screen's Endless button and its Next, then the place screen's Highway, Noon and Start.
# Started at 14 s, the ride is past its count-down by about 17 s.
rm -f "$WORK/profile.db"
printf '{"hasAgreedTerms": true, "level": 2, "experience": 0}\n' >"$WORK/level2.json"
"$BIN" --profile "$WORK/profile.db" --import-profile "$WORK/level2.json" >/dev/null
play 20 "$WORK/ride.png" "640,420@5.5" "$PLAY@7.5" "398,250@9" "1098,657@10.5" "216,250@12" "270,540@13" "1098,657@14"
check "$WORK/ride.png" 640,420 89,90,90 "Endless, Highway, Noon, start: the road ahead of the bike"
# A desktop profile steers with the on-screen arrows, pedals on the right.
check "$WORK/ride.png" 1176,494 220,220,220 "and the ride's throttle button"
check "$WORK/ride.png" 88,622 220,220,220 "and the left steering arrow"
echo "menu_e2e: passed"
