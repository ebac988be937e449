#!/usr/bin/env bash
# The settings screen in a real window under Xvfb, played with --input only and timed by game
# steps (--frame-step):
#  1. from the logo through the start screen into the settings; the language button pressed
#     through the whole cycle of 19 (the game keeps its texts in Chinese whatever it is
#     pressed to, and saves that); the controls switched to the handlebar with automatic
#     throttle, then a ride that goes on that throttle alone (no key is pressed); the profile
#     keeps all of it;
#  2. the settings opened with --scene settings in Japanese, Hindi and Russian: the card is
#     there and the language button shows that language's flag; the profile keeps a smaller
#     window, and --width/--height hold over it for these runs without reaching the profile;
#  3. without those options the window opens at the size the profile keeps.
#
#   tests/e2e/settings_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb or ImageMagick is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "settings_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null && command -v convert >/dev/null ||
  { echo "settings_e2e: needs xvfb-run and ImageMagick; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# SETTINGS_E2E_KEEP=dir keeps the screenshots, the summary and the exported profile there.
trap '[[ -n "${SETTINGS_E2E_KEEP:-}" ]] && cp "$WORK"/*.png "$WORK"/*.json "$SETTINGS_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

STEP=0.1  # game seconds per frame
run() {  # seconds, screenshot, extra options...; the input script on stdin
  local seconds=$1 shot=$2
  shift 2
  cat >"$WORK/input.txt"
  xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --seconds "$seconds" --frame-step "$STEP" --screenshot "$shot" \
    --input "$WORK/input.txt" --profile "$WORK/profile.db" --width 1280 --height 720 --no-vsync --no-sound "$@" \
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
has() {  # file, extended regex, what
  if grep -Eq "$2" "$1"; then echo "ok: $3"; else echo "FAILED: $3"; cat "$1"; exit 1; fi
}

CLOSE=1022,150  # the settings card's close button, beside its X
RED=217,51,41
# The language button's flag: its middle, and its top band (Hindi's middle has the wheel).
FLAG=785,488
FLAG_TOP=775,478

# The tutorials that five rides bring were seen on earlier launches.
printf '{"hasAgreedTerms": true, "lifetimePlayCount": 5, "nextDailyBonusTime": "2099-01-01T03:00:00Z", "everShownTutorialProfile": true, "everShownTutorialCareer": true, "everShownTutorialImpossibleMission": true}\n' >"$WORK/five.json"
"$BIN" --profile "$WORK/profile.db" --import-profile "$WORK/five.json" >/dev/null

# 1. Settings from the start screen, the language cycle, the controls, a ride on them.
{
  echo "4 click 640 420      # leave the start screen"
  echo "6 click @btnSettings"
  for i in $(seq 0 18); do echo "$(echo "7 + $i * 0.2" | bc) click @btnLanguage"; done
  cat <<'IN'
11   click @btnControls
11.8 click 630 210   # the steering list
12.3 click 630 343   # its third item, Handlebar
12.8 click 630 278   # the throttle list
13.3 click 630 327   # its first item, Auto
13.8 tap Escape      # the controls close
14.3 tap Escape      # the settings close
15   click @btnPlay  # home: on to the mode choice
16.3 click @Career
17.6 click @btnPlay  # the career screen
19   click @btnPlay  # ride its mission, on automatic throttle: no key is pressed
IN
} | run 24 "$WORK/ride.png" --summary "$WORK/summary.json"
has "$WORK/summary.json" '"mode": "career"' "the ride took place"
has "$WORK/summary.json" '"distance_km": 0\.[0-9]*[1-9]' "and the bike went on the automatic throttle alone"
"$BIN" --profile "$WORK/profile.db" --export-profile "$WORK/profile.json" >/dev/null
has "$WORK/profile.json" '"language": "Chinese"' "after the whole cycle the profile keeps Chinese"
has "$WORK/profile.json" '"steeringType": 2[,}]' "the handlebar steering is saved"
has "$WORK/profile.json" '"throttleType": 0[,}]' "the automatic throttle is saved"

# 2. The settings in three languages the game can be held in, on a profile that keeps a
#    smaller window: --width and --height hold over it for these runs.
printf '{"windowWidth": 854, "windowHeight": 480}\n' >"$WORK/small.json"
"$BIN" --profile "$WORK/profile.db" --import-profile "$WORK/small.json" --merge >/dev/null
size() {  # screenshot, expected WxH, what
  local got
  got=$(identify -format %wx%h "$1")
  if [[ "$got" == "$2" ]]; then echo "ok: $3"; else echo "FAILED: $3 (the window is $got, want $2)"; exit 1; fi
}
look() {  # language, flag pixel, its colour; input on stdin
  run 2 "$WORK/settings-$1.png" --scene settings --language "$1"
  size "$WORK/settings-$1.png" 1280x720 "the command line's window size holds in $1"
  check "$WORK/settings-$1.png" "$CLOSE" "$RED" "the settings open in $1"
  check "$WORK/settings-$1.png" "$2" "$3" "and the language button shows the $1 flag"
}
# In Japanese the music goes off, which saves the settings with the held size in force.
look Japanese "$FLAG" 188,0,45 <<<'1.6 click @cbMusic'
look Hindi "$FLAG_TOP" 255,153,51 </dev/null
look Russian "$FLAG" 0,57,166 </dev/null

# 3. Without the options, the window opens at the size the profile keeps.
xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --seconds 1.6 --frame-step "$STEP" --screenshot "$WORK/small.png" \
  --scene settings --profile "$WORK/profile.db" --no-vsync --no-sound >"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; exit 1; }
size "$WORK/small.png" 854x480 "the window opens at the size the profile keeps"
"$BIN" --profile "$WORK/profile.db" --export-profile "$WORK/profile.json" >/dev/null
has "$WORK/profile.json" '"musicMute": true[,}]' "the music setting was saved under --width"
has "$WORK/profile.json" '"windowWidth": 854[,}]' "but the profile kept its own window size"
has "$WORK/profile.json" '"language": "Chinese"' "and the runs with --language its language"
echo "settings_e2e: passed"
