#!/usr/bin/env bash
# Builds the optimised tree and runs every benchmark under bench/ (the drawing ones under Xvfb).
# Extra arguments go to each benchmark program, e.g. --benchmark_filter=Step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
for source in bench/*.cpp; do
  name=$(basename "$source" .cpp)
  program=build/default/bench/$name
  [[ -x $program ]] || continue
  echo "== $name"
  if [[ $name == render* ]]; then
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$program" "$@"
  else
    taskset -c 0 "$program" "$@"
  fi
done
