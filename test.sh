#!/usr/bin/env bash
# Builds Ragduel and runs every test twice: a normal build, and a build with AddressSanitizer and
# UndefinedBehaviorSanitizer; then the fuzz targets (save, policy model and content readers), 30 s
# each. Installs what is missing.
#   ./test.sh [--no-asan] [--no-normal] [--no-fuzz] [-j N]   (the --no-* flags are ignored in CI)
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD

run_normal=1 run_asan=1 run_fuzz=1 jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --no-asan) run_asan=0 ;;
    --no-normal) run_normal=0 ;;
    --no-fuzz) run_fuzz=0 ;;
    -j) jobs="$2"; shift ;;
    -j*) jobs="${1#-j}" ;;
    -h|--help) sed -n '2,5p' "$0"; exit 0 ;;
    *) echo "test.sh: unknown option '$1'" >&2; sed -n '5p' "$0" >&2; exit 2 ;;
  esac
  shift
done
if [ "${CI:-}" = "true" ]; then run_normal=1 run_asan=1 run_fuzz=1; fi

echo "== install check" >&2
scripts/install-deps.sh

# ccache shares objects between clones in different folders. Its depend mode hashes the headers the
# compiler lists instead of running the preprocessor first, so a miss (every compile of a fresh
# machine) costs little more than the compile itself.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}" CCACHE_DEPEND=1
export CTEST_OUTPUT_ON_FAILURE=1 SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"

# configure <dir> <cmake options...>: only once per build tree; Ninja re-runs CMake when needed.
configure() {
  local dir="$1"; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    echo "== configuring $dir" >&2
    cmake -S "$root" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log" >&2; exit 1; }
  fi
}

# build_and_test <dir> <cmake options...>; $targets (optional) limits what is built.
build_and_test() {
  local dir="$1"; shift
  mkdir -p "$(dirname "$dir")"
  configure "$dir" "$@"
  echo "== building $dir" >&2
  cmake --build "$dir" -j "$jobs" ${targets:+--target $targets}
  echo "== testing $dir" >&2
  ctest --test-dir "$dir" -j "$jobs" --timeout 600
}

status=0
# The test build is optimised as a release is; line tables (-g1) are enough for a failing test's
# backtrace and cost far less to compile and link than full debug info. Every build here compiles
# its sources in batches (a unity build: the heavy headers and the templates every file instantiates
# are compiled once a batch, not once a file); the debug, release and asan presets compile file by
# file, so a file that leans on a neighbour's includes fails in a developer's own build.
[ $run_normal = 1 ] && { build_and_test build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAGDUEL_UNITY=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" || status=1; }
# The fuzz and sanitizer builds use clang: libFuzzer is clang's, and clang compiles this tree's
# instrumented code in about three quarters of GCC's time. Its AddressSanitizer also catches a use
# of a stack frame after its function returned (a reference to a temporary), which GCC's does not
# look for by default. The normal build stays on GCC, so both compilers check the code.
clang=(-DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16)
[ $run_fuzz = 1 ] && { targets=fuzz-all build_and_test build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo "${clang[@]}" -DRAGDUEL_UNITY=ON \
  -DRAGDUEL_FUZZ=ON -DRAGDUEL_TESTS=OFF -DRAGDUEL_BENCH=OFF || status=1; }
[ $run_asan = 1 ] && { build_and_test build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo "${clang[@]}" -DRAGDUEL_SANITIZE=ON -DRAGDUEL_UNITY=ON \
  -DRAGDUEL_BENCH=OFF || status=1; }
exit $status
