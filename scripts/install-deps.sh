#!/usr/bin/env bash
# Installs the Debian packages Ragduel needs to build, run and test. Idempotent and
# non-interactive: it installs only what is missing and runs `apt-get update` once, only
# when it has something to install.
set -euo pipefail

packages=(
  # build and test tools
  build-essential cmake ninja-build pkg-config ccache clang-16 libclang-rt-16-dev
  # libraries
  libbullet-dev libsdl2-dev libepoxy-dev libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  libopenal-dev libsndfile1-dev libfreetype-dev fonts-dejavu-core libstb-dev libimgui-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev
  # headless GL (Mesa) and a virtual display for screenshots
  libgl1-mesa-dri libegl1 libegl-mesa0 libgl1 xvfb xauth
  # the Debian package (cpack's dpkg-shlibdeps) and checks of the desktop entry and metainfo
  dpkg-dev desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  sudo=(sudo)
else
  echo "install-deps: cannot install packages without root. Please run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
