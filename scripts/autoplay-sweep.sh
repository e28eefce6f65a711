#!/usr/bin/env bash
# The long fairness sweep: the bot plays every level from FIRST to LAST on
# each seed, headless, and every level must be won. The test suite plays a
# handful of levels; this plays them all (a few minutes on one core each).
#
#   scripts/autoplay-sweep.sh [--binary build/velmora] [--first 1] [--last 100]
#                             [--seeds "1 2 3"] [--jobs N]
#
# Each level is its own launch: --start-run --level N --autoplay, stopped
# once the level is won or lost. Prints one line per loss and a summary;
# exits 1 if any level was lost or never finished.
set -euo pipefail
cd "$(dirname "$0")/.."

binary=build/velmora first=1 last=100 seeds="1 2 3" jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --last) last=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "autoplay-sweep: unknown option '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$binary" ] || { echo "autoplay-sweep: no game at $binary (build it first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One level on one seed: frames enough for the level at its speed, twice
# over, and the boot. Writes "won", "lost Z" or "unfinished" to its file.
play_one() {
  local binary=$1 level=$2 seed=$3 out=$4
  local capped=$(( level < 100 ? level : 100 ))
  local length=$(( (capped / 2) * 12 + 60 + (capped / 4 + 1) * 30 + 10 ))
  local speed=$(( capped / 6 + 8 )); [ $speed -gt 18 ] && speed=18
  local frames=$(( length * 120 / speed + 900 ))
  local dir="$out.data"
  mkdir -p "$dir"
  "$binary" --headless --consent yes --start-run --autoplay --level "$level" --seed "$seed" --data-dir "$dir" \
    --frames "$frames" --report 2>/dev/null | tail -n 1 | python3 -c '
import json, sys
level = int(sys.argv[1])
bot = json.loads(sys.stdin.read()).get("autoplay") or {}
if bot.get("crashes", 0) and bot.get("lastCrashLevel") == level and bot.get("levelsCompleted", 0) == 0:
    print("lost %.1f" % bot.get("lastCrashZ", 0.0))
elif bot.get("levelsCompleted", 0) >= 1:
    print("won")
else:
    print("unfinished")
' "$level" > "$out"
  rm -rf "$dir"
}
export -f play_one

for seed in $seeds; do
  for level in $(seq "$first" "$last"); do
    echo "$binary $level $seed $work/$seed-$level"
  done
done | xargs -P "$jobs" -L 1 bash -c 'play_one "$@"' _

lost=0 won=0
for seed in $seeds; do
  for level in $(seq "$first" "$last"); do
    result=$(cat "$work/$seed-$level" 2>/dev/null || echo unfinished)
    if [ "$result" = won ]; then won=$((won + 1)); else lost=$((lost + 1)); echo "seed $seed level $level: $result"; fi
  done
done
echo "autoplay-sweep: $won won, $lost lost or unfinished"
[ $lost -eq 0 ]
