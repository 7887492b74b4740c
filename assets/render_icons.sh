#!/usr/bin/env bash
# Renders the program's icon at every size the desktop, the window and the
# Windows icon use: from its drawing for that size, tindrel-SIZE.svg, where
# the small sizes have one drawn on their pixel grid, else from
# assets/icons/tindrel.svg. Run it after changing a drawing, look at each
# size enlarged, and commit the PNG files with it. Needs rsvg-convert
# (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/icons"

# The sizes are listed once, for the build too, in icon_sizes.cmake.
sizes=$(sed -n 's/^set(tindrel_icon_sizes \(.*\))$/\1/p' ../icon_sizes.cmake)
[ -n "$sizes" ] || { echo "render_icons.sh: no sizes in icon_sizes.cmake" >&2; exit 1; }
for size in $sizes; do
  drawing=tindrel-$size.svg
  [ -f "$drawing" ] || drawing=tindrel.svg
  rsvg-convert --width "$size" --height "$size" "$drawing" --output "tindrel-$size.png"
done
