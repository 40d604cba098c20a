#!/usr/bin/env bash
# Sets up, builds and runs every test (unit tests, scenarios, the screenshot test).
# In CI (CI=true) warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
preset=default
if [[ "${CI:-}" == "true" ]]; then preset=ci; fi
jobs=$(nproc)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
