#!/usr/bin/env bash
# Installs what is missing, builds Ragduel (Release) and runs it. Arguments go to the game
# (./run.sh --help lists them). Without a display it runs headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ ! -f build/release/CMakeCache.txt ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAGDUEL_TESTS=OFF -DRAGDUEL_BENCH=OFF >/dev/null
fi
cmake --build build/release --target ragduel >/dev/null
game=build/release/apps/ragduel/ragduel
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != "offscreen" ]; then
  echo "run.sh: no display found: playing one duel headless (the stick bot against the opponent)" >&2
  exec "$game" --headless --simulate 1 "$@"
fi
exec "$game" "$@"
