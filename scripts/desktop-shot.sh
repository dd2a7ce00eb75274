#!/usr/bin/env bash
# Plays a few seconds of the duel in a real window on a virtual display, the way a desktop player
# would with both hands: W held on the keyboard raises the left arm while the mouse drags the right
# stick up; then F1 shows the developer panel. Takes a picture of the screen at each point.
# Usage: scripts/desktop-shot.sh [OUT_DIR] [GAME]   (default: /tmp/ragduel-shots, build/dev's game)
# Needs xvfb-run, xdotool and ImageMagick's import (apt-get install xvfb xdotool imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
inside=""
if [ "${1:-}" = "--inside" ]; then inside=yes; shift; fi
out=${1:-/tmp/ragduel-shots}
game=${2:-build/dev/apps/ragduel/ragduel}

# Runs inside the virtual display: a 1600×900 screen, the game's default 1280×720 window centred.
play() {
  "$game" --no-sound --data-dir "$data" --resolution 1280x720 2>"$out/desktop-shot.log" &
  local pid=$!
  local window=""
  for _ in $(seq 50); do
    window=$(xdotool search --name '^Ragduel$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "desktop-shot: no window appeared" >&2; kill "$pid"; return 1; }
  sleep 2  # the duel loads and its fighters settle
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The front stick's resting centre: its zone is the lower-right 560×500 of the 1920×1080 HUD.
  local scale cx cy
  scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 1920; if (h / 1080 < s) s = h / 1080; print s }')
  cx=$(awk -v x="$X" -v w="$WIDTH" -v s="$scale" 'BEGIN { printf "%d", x + w - 280 * s }')
  cy=$(awk -v y="$Y" -v h="$HEIGHT" -v s="$scale" 'BEGIN { printf "%d", y + h - 250 * s }')
  xdotool windowfocus "$window" || true
  # Both hands at once: W down (left arm), the mouse down on the right stick and dragged up.
  xdotool keydown --window "$window" w
  xdotool mousemove "$cx" "$cy" mousedown 1
  for step in 1 2 3 4 5 6; do xdotool mousemove "$cx" $((cy - step * 15)); sleep 0.03; done
  sleep 0.6
  import -window root "$out/both-arms.png"
  xdotool key --window "$window" F1
  sleep 1
  import -window root "$out/both-arms-overlay.png"
  xdotool mouseup 1 keyup --window "$window" w
  kill "$pid"
  wait "$pid" || true
}
if [ -n "$inside" ]; then
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  play
  exit
fi
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "desktop-shot: $tool is missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1600x900x24" "$0" --inside "$out" "$game"
echo "desktop-shot: $out/both-arms.png $out/both-arms-overlay.png"
