#!/usr/bin/env bash
# Sets up, builds and runs the game. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target haulwise
exec build/default/src/haulwise "$@"
