#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz preset, clang) and runs each over its corpus and then
# for SECONDS more (default 30): ./scripts/fuzz.sh [SECONDS] [HARNESS...]
# Harnesses: scenario prefs city trucks ad_settings traffic missions (default: all).
# Each corpus starts from the repo's real files and grows in build/fuzz/corpus/NAME; a
# finding stops that harness, leaves crash-* in build/fuzz/findings/ and fails the script.
# Harnesses run side by side, as many as there are cores.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  harnesses=(scenario prefs city trucks ad_settings traffic missions)
fi
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

seeds_of() {
  case "$1" in
    scenario) ls tests/scenarios/*.scn tests/scenarios/*/*.scn ;;
    prefs) echo tests/fuzz/seeds/prefs.txt ;;
    city) echo assets/city/city.json ;;
    trucks) echo assets/trucks.json ;;
    ad_settings) echo tests/fuzz/seeds/ads.json ;;
    traffic) echo assets/city/traffic.json ;;
    missions) echo assets/missions.json ;;
    *) echo "fuzz: no harness '$1'" >&2; return 1 ;;
  esac
}

findings=build/fuzz/findings
mkdir -p "$findings"
rm -f build/fuzz/*.status
# Runs one harness; its log stays in build/fuzz/NAME.log and its status in NAME.status.
fuzz_one() {
  local name=$1 corpus=build/fuzz/corpus/$1 log=build/fuzz/$1.log status=0
  mkdir -p "$corpus"
  cp $(seeds_of "$name") "$corpus/"
  "build/fuzz/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" "$corpus" >"$log" 2>&1 || status=$?
  echo "$status" >"build/fuzz/$name.status"
}

# One harness a core: each runs for the same time, so running them side by side divides the
# wall time and not the executions each gets.
for name in "${harnesses[@]}"; do
  seeds_of "$name" >/dev/null
  while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
  echo "fuzz: $name for ${seconds} s" >&2
  fuzz_one "$name" &
done
wait

failed=0
for name in "${harnesses[@]}"; do
  log=build/fuzz/$name.log
  if [[ $(cat "build/fuzz/$name.status") != 0 ]]; then
    tail -40 "$log" >&2
    echo "fuzz: $name found a fault (input in $findings)" >&2
    failed=1
  else
    grep -E "stat::number_of_executed_units|INITED|DONE" "$log" | sed "s/^/fuzz: $name: /" >&2 || true
  fi
done
exit "$failed"
