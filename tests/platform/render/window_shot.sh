#!/usr/bin/env bash
# The game binary opens its window on the test world, draws N frames and writes the last
# one: the file must be a PNG with a real picture in it (a blank frame compresses to a few KB).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/keep_gl_driver.sh"
game=$1 out=$2
rm -f "$out"
run_gl_program "$game" --scene TestWorld --windowed 1280x720 --quality 4 --frames 20 --screenshot "$out"
[[ -f $out ]] || { echo "no picture at $out" >&2; exit 1; }
[[ $(head -c 8 "$out" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || { echo "$out is not a PNG" >&2; exit 1; }
size=$(stat -c %s "$out")
(( size > 20000 )) || { echo "$out holds only $size bytes: a blank frame?" >&2; exit 1; }
