#!/usr/bin/env bash
# Run on a display: the main menu drawn by the installed binary and by the build folder's
# binary, each from another folder, must be the same picture.
set -euo pipefail
work=$1 built=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../platform/render/keep_gl_driver.sh"
shots=$work/shots
rm -rf "$shots"
mkdir -p "$shots"
cd "$shots"
# Each run gets a fresh home of its own, so the first cannot change what the second shows.
shot() {
  local home=$shots/home-$(basename "$2" .png)
  mkdir -p "$home"
  env -u HW_ASSETS SDL_AUDIODRIVER=dummy HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_STATE_HOME="$home/state" XDG_CONFIG_HOME="$home/config" \
    LD_PRELOAD="$(gl_preload "$1")" "$1" --scene MainMenu --windowed 1280x720 --frames 30 --screenshot "$2"
  [[ -f $2 ]] || { echo "no picture from $1" >&2; exit 1; }
}
shot "$work/prefix/bin/haulwise" "$shots/installed.png"
shot "$built" "$shots/built.png"
# The frame-rate readout in the bottom-left corner shows measured timing: left out.
python3 "$here/png_diff.py" "$shots/installed.png" "$shots/built.png" --ignore 0,660,400,60
