#!/usr/bin/env bash
# Include directions between the source folders (run by ./test):
#   engine/ includes only engine/;
#   the ride (core, bike, traffic, world, career, persistence, audio, localization) includes
#   no screen (hud, menus, rewards), no content and no app: it reports to screens by events;
#   screens include no content and no app; content includes no app.
# Prints each offending line and exits 1 when there is one.
set -u
src=${1:-$(cd "$(dirname "$0")/.." && pwd)/src}
cd "$src" || exit 2

ride="core bike traffic world career persistence audio localization"
screens="hud menus rewards"
bad=0

# Quoted includes of `folder/...` headers that files under $1 may not use.
forbid() {
  local from=$1 pattern=$2
  [ -d "$from" ] || return 0
  local hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($pattern)/" "$from" \
           --include='*.h' --include='*.cpp' 2>/dev/null)
  if [ -n "$hits" ]; then
    printf '%s\n' "$hits"
    bad=1
  fi
}

# The engine sees nothing of the game.
game=$(ls -d */ | tr -d / | grep -vx engine | paste -sd'|')
forbid engine "$game"
for d in $ride; do forbid "$d" "hud|menus|rewards|content|app"; done
for d in $screens; do forbid "$d" "content|app"; done
forbid content app

if [ "$bad" -ne 0 ]; then
  echo "include directions: the lines above reach upwards (the ride reports to screens through events)" >&2
  exit 1
fi
echo "include directions hold"
