#!/usr/bin/env bash
# Soak test (not in CI): the autopilot plays the career for 150 levels in one process, as the
# career scenario does for 15, and the script reports how the game's resident memory grew
# from the end of level 10 to the end of level 150; more than 2 % fails.
#   scripts/soak.sh [LEVELS]      (default 150; builds the optimised tree first)
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-150}
[[ $levels =~ ^[0-9]+$ ]] && ((levels >= 11)) || { echo "soak.sh: LEVELS must be a number of 11 or more" >&2; exit 2; }
cmake --preset default >/dev/null
cmake --build --preset default --target haulwise --parallel "${HW_JOBS:-$(nproc)}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scenario=$work/soak.scn
# The career scenario's steps, level after level; the store keeps the running cash, from
# which the script tells how many levels are done.
python3 - "$levels" >"$scenario" <<'EOF'
import sys
levels = int(sys.argv[1])
print("ads ready interstitial false")
print("ads fail interstitial 100000")
print("scene Level")
for n in range(levels):
    level = n % 15 + 1
    print(f"expect LevelManager.LevelNumber {level}")
    print("click GameControl.objectiveok")
    print("click GameControl.ButtonControl")
    print("drive auto on")
    print("until active GameCompleteScript.LevelCompDialog true timeout 480")
    print("expect active GameCompleteScript.LevelFailDialog false")
    print("expect Autopilot.redsRun 0")
    if (n + 1) % 2 == 0:  # every second completion asks for a rating
        print("click GameControl.RateUs_NotNow")
    print("click GameControl.NextLevelButtonClicked")
    print("until active LevelManager.objectivedialoge true timeout 5")
# Two minutes more on the next level's start, so the last figure is read before the end.
print("seconds 120")
EOF

# Cash after k completed levels: 2000 each, and the fares of the stop levels 8, 11 and 14.
cash_after() {
  local k=$1 cash=0 n level
  for ((n = 0; n < k; n++)); do
    level=$((n % 15 + 1))
    cash=$((cash + 2000))
    case $level in 8) cash=$((cash + 3000)) ;; 11) cash=$((cash + 6000)) ;; 14) cash=$((cash + 9000)) ;; esac
  done
  echo "$cash"
}
at10=$(cash_after 10)
atEnd=$(cash_after "$levels")

build/default/src/haulwise --headless --scenario "$scenario" --data-dir "$work/data" >"$work/out.txt" 2>&1 &
game=$!
rss10="" rssEnd="" start=$(date +%s) next=20
while kill -0 "$game" 2>/dev/null; do
  cash=$(awk '$2 == "\"cash\"" { print $3 }' "$work/data/prefs.txt" 2>/dev/null || true)
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game/status" 2>/dev/null || true)
  if [[ -n $cash && -n $rss ]]; then
    [[ -z $rss10 ]] && ((cash >= at10)) && rss10=$rss && echo "level 10 done: RSS ${rss10} kB"
    # On the way, every 20 levels, to show where memory goes.
    while ((next < levels)) && ((cash >= $(cash_after $next))); do echo "level $next done: RSS ${rss} kB"; next=$((next + 20)); done
    [[ -z $rssEnd ]] && ((cash >= atEnd)) && rssEnd=$rss && echo "level $levels done: RSS ${rssEnd} kB"
  fi
  sleep 0.2
done
status=0
wait "$game" || status=$?
tail -n 1 "$work/out.txt"
echo "wall time: $(($(date +%s) - start)) s"
if ((status != 0)); then
  echo "soak.sh: the run failed (exit $status):" >&2
  head -n 25 "$work/out.txt" >&2
  exit 1
fi
if [[ -z $rss10 || -z $rssEnd ]]; then
  echo "soak.sh: could not read the memory at levels 10 and $levels" >&2
  exit 1
fi
growth=$(python3 -c "print(f'{($rssEnd - $rss10) * 100 / $rss10:.2f}')")
echo "RSS growth from level 10 to level $levels: ${growth} % (${rss10} kB -> ${rssEnd} kB)"
python3 -c "import sys; sys.exit(0 if $growth <= 2 else 1)" || { echo "soak.sh: more than 2 %" >&2; exit 1; }
