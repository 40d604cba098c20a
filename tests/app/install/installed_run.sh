#!/usr/bin/env bash
# The installed game, run from a folder that is neither the prefix nor the source tree and
# without HW_ASSETS, plays the level headless. A moved copy of the prefix whose city file is
# broken refuses the level (the source tree's file is sound): it reads the assets beside it.
set -euo pipefail
work=$1
prefix=$work/prefix
elsewhere=$work/elsewhere
rm -rf "$elsewhere" "$work/moved"
mkdir -p "$elsewhere/home"
cd "$elsewhere"
run() {
  env -u HW_ASSETS HOME="$elsewhere/home" XDG_DATA_HOME="$elsewhere/home/data" \
    XDG_STATE_HOME="$elsewhere/home/state" XDG_CONFIG_HOME="$elsewhere/home/config" "$@"
}
run "$prefix/bin/haulwise" --headless --scene Level --frames 120 >"$work/level.log" 2>&1 || {
  status=$?; cat "$work/level.log" >&2; echo "installed game exited with $status" >&2; exit 1; }

cp -a "$prefix" "$work/moved"
echo '{ "roads": [ }' >"$work/moved/share/haulwise/assets/city/city.json"
status=0
run "$work/moved/bin/haulwise" --headless --scene Level --frames 5 >"$work/moved.log" 2>&1 || status=$?
if [[ $status -ne 1 ]] || ! grep -qF "the level cannot start: its city data was refused" "$work/moved.log"; then
  cat "$work/moved.log" >&2
  echo "the moved copy (status $status) did not read its own assets" >&2
  exit 1
fi
