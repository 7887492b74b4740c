# The sizes assets/render_icons.sh renders the icon at, in pixels.
set(tindrel_icon_sizes 16 24 32 48 64 128 256)
