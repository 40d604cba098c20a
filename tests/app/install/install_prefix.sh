#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the layout: the binary, the assets, a
# desktop entry that desktop-file-validate accepts (when installed) and its icon, AppStream
# metainfo that appstreamcli accepts, and a manual page that man renders without a warning.
set -euo pipefail
build=$1 work=$2 cmake=${3:-cmake}
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
for f in bin/haulwise share/haulwise/assets/trucks.json share/haulwise/assets/city/city.json \
         share/haulwise/assets/fonts/DejaVuSans.ttf share/haulwise/assets/sounds/horn.wav \
         share/applications/haulwise.desktop share/icons/hicolor/scalable/apps/haulwise.svg \
         share/metainfo/com.haulwise.tanker.metainfo.xml share/man/man6/haulwise.6; do
  [[ -e $prefix/$f ]] || { echo "not installed: $f" >&2; exit 1; }
done
[[ -x $prefix/bin/haulwise ]] || { echo "bin/haulwise is not executable" >&2; exit 1; }
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/haulwise.desktop"
else
  echo "desktop-file-validate is not installed (scripts/setup.sh installs it): entry not validated" >&2
fi
grep -qx 'Exec=haulwise' "$prefix/share/applications/haulwise.desktop"
grep -qx 'Icon=haulwise' "$prefix/share/applications/haulwise.desktop"

metainfo=$prefix/share/metainfo/com.haulwise.tanker.metainfo.xml
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$metainfo"
else
  echo "appstreamcli is not installed (scripts/setup.sh installs it): metainfo not validated" >&2
fi
grep -q '<launchable type="desktop-id">haulwise.desktop</launchable>' "$metainfo"
grep -q '<content_rating type="oars-1.1">' "$metainfo"

manpage=$prefix/share/man/man6/haulwise.6
if command -v man >/dev/null 2>&1; then
  rendered=$work/haulwise.6.txt
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manpage" >"$rendered" 2>"$work/man.err"
  if [[ -s $work/man.err ]]; then cat "$work/man.err" >&2; echo "the manual page renders with warnings" >&2; exit 1; fi
  # Every option of --help and the controls are on the page.
  for want in --scenario --headless --data-dir CONTROLS FILES analytics.jsonl; do
    grep -q -- "$want" "$rendered" || { echo "the manual page lacks $want" >&2; exit 1; }
  done
else
  echo "man is not installed (scripts/setup.sh installs it): manual page not rendered" >&2
fi
