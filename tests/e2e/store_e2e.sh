#!/usr/bin/env bash
# The store in a real window under Xvfb, played with --input from the logo on: the player
# opens the store, watches the stand-in sponsor video for the smallest gold pack (the gold
# label grows on screen and the profile holds 20 more gold), then watches one for a store
# bike (the profile owns it). The game steps by frames, so the clicks land at the same
# moments on any machine.
#
#   tests/e2e/store_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb or ImageMagick is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "store_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null && command -v convert >/dev/null && command -v python3 >/dev/null ||
  { echo "store_e2e: needs xvfb-run, ImageMagick and python3; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# STORE_E2E_KEEP=dir keeps the screenshots there.
trap '[[ -n "${STORE_E2E_KEEP:-}" ]] && cp "$WORK"/*.png "$WORK"/screenshots/*.png "$STORE_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

printf '{"hasAgreedTerms": true, "totalGold": 7, "lifetimeGold": 7}\n' >"$WORK/in.json"
"$BIN" --profile "$WORK/profile.db" --import-profile "$WORK/in.json" >/dev/null

# The logo, the start screen (tapped), the home screen's store button; a gold pack's video
# (0.6 s to load, 3 s to the reward), its Close and the success box's OK; F9 photographs the
# store before the video. Then the first store bike the same way.
cat >"$WORK/input.txt" <<'SCRIPT'
4.0  click 640 420
5.0  click @btnStore
6.2  tap F9
6.5  click @btnStoreGold1
10.8 click @btnSkipClose
11.6 click @btnMessageOK
12.4 click @btnStoreBike1
16.7 click @btnSkipClose
17.5 click @btnMessageOK
SCRIPT
xvfb-run -a -s "-screen 0 854x480x24" "$BIN" --seconds 18.5 --frame-step 0.05 --screenshot "$WORK/after.png" \
  --input "$WORK/input.txt" --profile "$WORK/profile.db" --width 854 --height 480 --no-vsync --no-sound \
  --ads ok >"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; fail "the run ended badly"; }
before=$(ls "$WORK"/screenshots/*.png 2>/dev/null | head -1)
[[ -n "$before" ]] || fail "no photograph of the store before the video"

# The gold label (right of the gold coin, top left of the store card): more lit pixels once
# it reads 27 than when it read 7.
ink() { convert "$1" -crop 60x23+191+38 -colorspace Gray -threshold 70% -format '%[fx:int(mean*w*h)]' info:; }
b=$(ink "$before") a=$(ink "$WORK/after.png")
(( a > b + 10 )) || fail "the gold label did not grow on screen (lit pixels $b before, $a after)"
echo "ok: the gold label grew on screen ($b -> $a lit pixels)"

"$BIN" --profile "$WORK/profile.db" --export-profile "$WORK/out.json" >/dev/null
python3 - "$WORK/out.json" <<'PY' || fail "the profile does not hold the grants"
import json, sys
d = json.load(open(sys.argv[1]))
assert d.get("totalGold") == 27 and d.get("lifetimeGold") == 27, (d.get("totalGold"), d.get("lifetimeGold"))
# The first store bike is the Wraith Store Edition (unique id 20).
assert d.get("motorIsOwned20") is True, "the store bike is not owned"
print("ok: 27 gold, total and lifetime, and the store bike owned")
PY
echo "store_e2e: passed"
