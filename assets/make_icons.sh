#!/usr/bin/env bash
# Draws the program's icon, a keyboard key with a padlock and three lock
# lights (the Caps Lock one lit), at every size the window and the Windows
# icon carry. Each size is drawn from the same 256-unit sketch rather than
# scaled down, so the small ones stay sharp. Needs ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/icons"

for size in 32 48 128 256; do
  # Scales the numbers of a draw primitive from the 256-unit sketch.
  at() { awk -v size="$size" '{ for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+$/) $i = sprintf("%.2f", $i * size / 256); print }' <<<"$1" | sed 's/ , /,/g'; }
  convert -size "${size}x${size}" xc:none \
    -fill '#2e3440' -draw "$(at 'roundrectangle 8 , 16 248 , 248 44 , 44')" \
    -fill '#d8dee9' -draw "$(at 'roundrectangle 20 , 20 236 , 222 34 , 34')" \
    -fill '#eceff4' -draw "$(at 'roundrectangle 34 , 30 222 , 200 26 , 26')" \
    -fill '#3ddc84' -draw "$(at 'circle 74 , 64 74 , 82')" \
    -fill '#4c566a' -draw "$(at 'circle 128 , 64 128 , 82')" \
    -fill '#4c566a' -draw "$(at 'circle 182 , 64 182 , 82')" \
    -fill none -stroke '#4c566a' -strokewidth "$(at 12)" \
    -draw "$(at 'arc 104 , 102 152 , 150 180 , 360')" \
    -draw "$(at 'line 104 , 126 104 , 140')" -draw "$(at 'line 152 , 126 152 , 140')" \
    -stroke none -fill '#4c566a' -draw "$(at 'roundrectangle 92 , 134 164 , 186 8 , 8')" \
    -strip -define png:exclude-chunks=date,time "PNG32:tindrel-${size}.png"
done
