#!/usr/bin/env bash
# Times ./test.sh the way CI runs it: a fresh clone of HEAD, an empty ccache, CI=true, pinned to a
# few cores. Prints the wall time of each stage, the slowest translation units and link steps of
# each build (from Ninja's log), the slowest tests (from CTest's cost data) and the total.
#   scripts/ci-time.sh [--cores N] [--keep] [--report DIR]
#     --cores N    cores to pin the run to with taskset (default 2)
#     --keep       keep the clone and its builds (its path is printed)
#     --report DIR only print the tables of an earlier run kept in DIR (its ci-time.log and build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=2 keep=0 report=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores="$2"; shift ;;
    --keep) keep=1 ;;
    --report) report="$2"; shift ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "ci-time.sh: unknown option '$1'" >&2; sed -n '5,8p' "$0" >&2; exit 2 ;;
  esac
  shift
done
case "$cores" in ''|*[!0-9]*|0) echo "ci-time.sh: --cores wants a positive whole number, not '$cores'" >&2; exit 2 ;; esac

# tables <clone dir>: the stage, translation-unit, link and test tables of a finished run.
tables() {
  local dir="$1"
  echo "## stages (wall time)"
  awk '
    function flush(t) { if (name != "") { printf "  %-34s %8.1f s  %6.1f min\n", name, t - start, (t - start) / 60 } }
    $2 == "==" { flush($1); name = $3 " " $4; start = $1; if (first == "") first = $1; next }
    $2 == "##end" { flush($1); printf "  %-34s %8.1f s  %6.1f min\n", "total", $1 - first, ($1 - first) / 60; exit }
  ' "$dir/ci-time.log"
  local b
  for b in "$dir"/build/*/; do
    b=${b%/}
    [ -f "$b/.ninja_log" ] || continue
    echo
    echo "## $(basename "$b"): 15 slowest translation units (compile seconds)"
    awk -F'\t' 'NR > 1 && $4 ~ /\.o$/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$b/.ninja_log" |
      sort -rn | awk 'NR <= 15 { print "  " $0 }'
    awk -F'\t' 'NR > 1 && $4 ~ /\.o$/ { n++; t += $2 - $1 } END { printf "  %d translation units, %.1f compile-seconds in all\n", n, t / 1000 }' "$b/.ninja_log"
    echo "## $(basename "$b"): 10 slowest link and archive steps"
    awk -F'\t' 'NR > 1 && $4 !~ /\.o$/ && $4 !~ /_tests\.cmake$/ && ($2 - $1) > 0 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$b/.ninja_log" |
      sort -rn | awk 'NR <= 10 { print "  " $0 }'
    local cost="$b/Testing/Temporary/CTestCostData.txt"
    if [ -f "$cost" ]; then
      echo "## $(basename "$b"): 15 slowest tests (seconds)"
      awk '$1 == "---" { exit } NF >= 3 { printf "%8.2f  %s\n", $NF, $1 }' "$cost" | sort -rn | awk 'NR <= 15 { print "  " $0 }'
      awk '$1 == "---" { exit } NF >= 3 { n++; t += $NF } END { printf "  %d tests, %.1f test-seconds in all\n", n, t }' "$cost"
    fi
  done
}

if [ -n "$report" ]; then tables "$report"; exit 0; fi

command -v taskset >/dev/null || { echo "ci-time.sh: needs taskset (util-linux)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/ragduel-ci-time.XXXXXX")
[ $keep = 1 ] || trap 'rm -rf "$work"' EXIT
git clone -q --no-local "$root" "$work/ragduel"
mkdir -p "$work/ccache"
clone="$work/ragduel"
echo "ci-time.sh: timing ./test.sh in $clone on $cores cores (commit $(git -C "$clone" rev-parse --short HEAD))" >&2
status=0
(
  cd "$clone"
  export CI=true CCACHE_DIR="$work/ccache"
  # Every line of the run stamped with the wall clock (bash's own clock: no process per line).
  taskset -c "0-$((cores - 1))" ./test.sh 2>&1 | while IFS= read -r line; do
    printf '%s %s\n' "$EPOCHREALTIME" "$line"
  done
  exit "${PIPESTATUS[0]}"
) >"$clone/ci-time.log" || status=$?
printf '%s ##end\n' "$EPOCHREALTIME" >>"$clone/ci-time.log"
tail -n 5 "$clone/ci-time.log" | cut -d' ' -f2- >&2
[ $status = 0 ] || echo "ci-time.sh: ./test.sh failed (exit $status); the tables below are of what ran" >&2
tables "$clone"
[ $keep = 1 ] && echo "kept: $clone"
exit $status
