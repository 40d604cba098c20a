#!/usr/bin/env bash
# Runs a drawing test program on a virtual X display (software OpenGL). Exits 77, which
# CTest reports as skipped, only when xvfb-run is not installed.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipping $*" >&2
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
