#!/usr/bin/env bash
# Builds the game and every test under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole suite, scenarios included; the first report fails it (see the asan preset).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
