#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the layout: the binary, the assets, a
# desktop entry that desktop-file-validate accepts (when installed) and its icon.
set -euo pipefail
build=$1 work=$2 cmake=${3:-cmake}
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
for f in bin/haulwise share/haulwise/assets/trucks.json share/haulwise/assets/city/city.json \
         share/haulwise/assets/fonts/DejaVuSans.ttf share/haulwise/assets/sounds/horn.wav \
         share/applications/haulwise.desktop share/icons/hicolor/scalable/apps/haulwise.svg; do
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
