#!/usr/bin/env bash
# The garage's thumbnail strip in a real window under Xvfb, played with --input and timed by
# game steps: each thumbnail shows its bike's picture drawn from the bike's model (not an
# empty card), and a click on the second thumbnail shows that bike, whose thumbnail then
# glows instead of the first one's.
#
#   tests/e2e/garage_thumbnails_e2e.sh [path/to/lanesplit]     (default: build/lanesplit)
# Exit 0 on success, 1 on a failed check, 77 when Xvfb or ImageMagick is missing (skip).
set -euo pipefail

BIN=${1:-build/lanesplit}
[[ -x "$BIN" ]] || { echo "garage_thumbnails_e2e: no binary at $BIN"; exit 1; }
command -v xvfb-run >/dev/null && command -v convert >/dev/null ||
  { echo "garage_thumbnails_e2e: needs xvfb-run and ImageMagick; skipped"; exit 77; }
BIN=$(readlink -f "$BIN")
WORK=$(mktemp -d)
# GARAGE_THUMBNAILS_E2E_KEEP=dir keeps the screenshots there.
trap '[[ -n "${GARAGE_THUMBNAILS_E2E_KEEP:-}" ]] && cp "$WORK"/*.png "$GARAGE_THUMBNAILS_E2E_KEEP"/ 2>/dev/null; rm -rf "$WORK"' EXIT

shoot() {  # seconds, picture, input file
  xvfb-run -a -s "-screen 0 1280x720x24" "$BIN" --scene garage --seconds "$1" --frame-step 0.0333333 \
    --screenshot "$WORK/$2" --input "$3" --profile "$WORK/profile.db" --width 1280 --height 720 --no-vsync \
    --no-sound >>"$WORK/log.txt" 2>&1 || { cat "$WORK/log.txt"; exit 1; }
}

# The strip's first three thumbnails at 1280x720: centres x = 458, 658, 858, y = 648. The
# first bike is shown at the start; the click shows the second.
printf '1.5  click 658 640\n' >"$WORK/click.txt"
shoot 2.5 second.png "$WORK/click.txt"
grep -q "thumbnails: .* pictures drawn" "$WORK/log.txt" || { echo "FAILED: no pictures drawn"; cat "$WORK/log.txt"; exit 1; }

# Spread of the brightness inside a thumbnail's picture: a drawn bike, not a flat card.
# (Between the lock badge above and the name band below.)
spread() { convert "$1" -crop "110x36+$(($2 - 55))+632" -colorspace gray -format '%[fx:int(1000*standard_deviation)]' info:; }
# Whether the pixel is the glow's orange.
orange() {
  local rgb
  rgb=$(convert "$1" -format "%[fx:int(255*p{$2,648}.r)],%[fx:int(255*p{$2,648}.g)],%[fx:int(255*p{$2,648}.b)]" info:)
  local IFS=,
  read -r r g b <<<"$rgb"
  (( r > 200 && g > 70 && g < 150 && b < 80 ))
}
for x in 458 658 858; do
  s=$(spread "$WORK/second.png" "$x")
  if (( s > 60 )); then echo "ok: thumbnail at x=$x shows a picture (spread $s)"; else
    echo "FAILED: thumbnail at x=$x is flat (spread $s)"; exit 1; fi
done
# The glow rings the card 6 units out: its left edge at centre - 97.
orange "$WORK/second.png" 561 && ! orange "$WORK/second.png" 361 && echo "ok: the clicked bike's thumbnail glows" ||
  { echo "FAILED: the glow did not follow the click"; exit 1; }
echo "garage_thumbnails_e2e: all checks passed"
