#!/usr/bin/env bash
# The career screen after the first mission is done, in a real window under Xvfb and with
# --input only: the home screen's Play, Career, Play opens the screen on mission 2, and its
# Play rides mission 2 where and when that mission is set (the run's summary says which).
#
#   tests/e2e/career_menu_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "career_menu_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null || { echo "career_menu_e2e: needs xvfb-run; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# CAREER_MENU_E2E_KEEP=dir keeps the screenshot and the summary there.
trap '[[ -n "${CAREER_MENU_E2E_KEEP:-}" ]] && cp "$WORK"/*.png "$WORK"/*.json "$CAREER_MENU_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

# Mission 1 completed (state 3), mission 2 ready (5).
printf '{"hasAgreedTerms": true, "lifetimePlayCount": 1, "nextDailyBonusTime": "2099-01-01T03:00:00Z", "everShownTutorialCareer": true, "everShownTutorialImpossibleMission": true, "mission_0_0": 3, "mission_0_1": 5, "missionsEverSaved0": true}\n' \
  >"$WORK/done1.json"
"$BIN" --profile "$WORK/profile.db" --import-profile "$WORK/done1.json" >/dev/null
cat >"$WORK/input.txt" <<'IN'
4    click 640 420    # leave the start screen
6    click @btnPlay   # home: on to the mode choice
7.5  click @Career
9    click @btnPlay   # the career screen
10.5 click @btnPlay   # ride its mission
IN
xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --seconds 14 --frame-step 0.0333333 --screenshot "$WORK/ride.png" \
  --input "$WORK/input.txt" --summary "$WORK/summary.json" --profile "$WORK/profile.db" \
  --width 1280 --height 720 --no-vsync --no-sound >"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; exit 1; }

field() {  # key, expected JSON value
  if grep -Eq "\"$1\": $2,?\$" "$WORK/summary.json"; then echo "ok: summary $1 is $2"; else
    echo "FAILED: summary $1 is not $2"; cat "$WORK/summary.json"; exit 1; fi
}
field mode '"career"'
field mission '"0:1"'
field location '"highway"'
field time_of_day '"evening"'
field direction '"oneway"'
field scene '"gameHighwayDay"'
echo "career_menu_e2e: passed"
