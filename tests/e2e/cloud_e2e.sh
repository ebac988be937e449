#!/usr/bin/env bash
# Cloud saves through the desktop's local game service, with scripted input alone in a
# real window under Xvfb, timed by game steps: a profile with cash and a second bike signs
# in at the start, saves to the cloud from the settings' Cloud row; a fresh profile
# beside it (the same cloud folder, nothing of the first) loads that save from the social
# panel's Cloud button and gets the cash, the bike and the career back; the profile before
# the load is kept as a backup.
#
#   tests/e2e/cloud_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "cloud_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null || { echo "cloud_e2e: needs xvfb-run; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

printf '{"hasAgreedTerms": true, "totalCash": 23456, "totalGold": 41, "level": 4, "motorIsOwned8": true, "mission_0_0": 3, "mission_0_1": 5, "missionsEverSaved0": true}\n' >"$WORK/first.json"
"$BIN" --profile "$WORK/first.db" --import-profile "$WORK/first.json" >/dev/null
printf '{"hasAgreedTerms": true}\n' >"$WORK/fresh.json"
"$BIN" --profile "$WORK/second.db" --import-profile "$WORK/fresh.json" >/dev/null

run() {  # profile, script
  xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --input "$2" --seconds 14 --frame-step 0.05 --profile "$1" \
    --game-service local --width 854 --height 480 --render-scale 0.5 --language English --no-vsync --no-sound \
    >>"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; exit 1; }
}

cat >"$WORK/save.txt" <<'SCRIPT'
4.0  click @btnTouchToStart
5.5  click @btnSettings
6.5  click @btnCloud
7.5  click @btnCloudSave
8.5  click @btnCloudInfoSave
9.5  click @btnMessageOK
10.5 quit
SCRIPT
run "$WORK/first.db" "$WORK/save.txt"
ls "$WORK"/cloud/*.snap >/dev/null 2>&1 || { echo "FAILED: no snapshot in the cloud folder"; cat "$WORK/log.txt"; exit 1; }
echo "ok: the save is a snapshot in the cloud folder"

cat >"$WORK/load.txt" <<'SCRIPT'
4.0  click @btnTouchToStart
5.5  click @btnSocial
6.5  click @btnSocialCloud
7.5  click @btnCloudLoad
8.5  click @btnCloudInfoLoad
9.5  click @btnMessageOK
10.5 quit
SCRIPT
run "$WORK/second.db" "$WORK/load.txt"
"$BIN" --profile "$WORK/second.db" --export-profile "$WORK/second.json" >/dev/null

has() {  # file, extended regex, what
  if grep -Eq "$2" "$1"; then echo "ok: $3"; else echo "FAILED: $3"; grep -E "totalCash|mission_0_[01]\"" "$1"; exit 1; fi
}
has "$WORK/second.json" '"totalCash": 23456' "the fresh profile has the cash back"
has "$WORK/second.json" '"totalGold": 41' "and the gold"
has "$WORK/second.json" '"motorIsOwned8": true' "and the second bike"
has "$WORK/second.json" '"level": 4' "and the level"
has "$WORK/second.json" '"mission_0_0": 3' "and the first mission done"
has "$WORK/second.json" '"mission_0_1": 5' "and the second one open"
has "$WORK/profile-before-cloud-load.json" '"totalCash": 0' "the profile before the load is kept as a backup"
echo "cloud_e2e: passed"
