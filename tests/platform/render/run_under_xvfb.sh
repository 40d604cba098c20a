#!/usr/bin/env bash
# Runs a drawing test program on a virtual X display of its own (software OpenGL) and exits
# with the program's status. Exits 77, which CTest reports as skipped, only when Xvfb is not
# installed.
# Xvfb picks a free display itself (-displayfd) and says when it is ready, so tests started
# together never race for a display number; xvfb-run -a could, and its own clean-up could
# turn a passing run into a failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/keep_gl_driver.sh"
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipping $*" >&2
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/hw-xvfb-XXXXXX")
server=""
finish() {
  if [[ -n "$server" ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

mkfifo "$work/ready"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/ready" >"$work/xvfb.log" 2>&1 &
server=$!
# The display number arrives when the server accepts connections; end of input means it died.
display=""
read -r display <"$work/ready" || true
if [[ -z "$display" ]]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

status=0
DISPLAY=":$display" run_gl_program "$@" || status=$?
exit "$status"
