#!/usr/bin/env bash
# Installs what is missing, builds Ragduel (Release) and runs it. Arguments go to the game
# (./run.sh --help lists them). Without a display, a bare run plays one duel headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ ! -f build/release/CMakeCache.txt ]; then
  echo "run.sh: configuring the Release build (first run only)" >&2
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAGDUEL_TESTS=OFF -DRAGDUEL_BENCH=OFF >&2
fi
# The first build takes a few minutes: Ninja shows its progress.
echo "run.sh: building ragduel (Release)" >&2
cmake --build build/release --target ragduel >&2
game=build/release/apps/ragduel/ragduel
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != "offscreen" ]; then
  # Without a display the game has nothing to show: a bare run plays a headless duel instead.
  # Any run that asks for something itself (a mode, a headless run, a frame count, help) is left
  # as it is.
  asked=""
  for arg in "$@"; do
    case "$arg" in
      --scene | --scene=* | --screenshot | --screenshot=* | --simulate | --simulate=* | --headless | --frames | \
        --frames=* | --help | -h | --version) asked=yes ;;
    esac
  done
  if [ -z "$asked" ]; then
    echo "run.sh: no display found: playing one duel headless (the stick bot against the opponent)" >&2
    exec "$game" --headless --simulate 1 "$@"
  fi
fi
exec "$game" "$@"
