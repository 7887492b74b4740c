#!/usr/bin/env bash
# check_package.sh CPACK CPACK_CONFIG WORK_FOLDER WITH_XVFB WINDOW_SCREENSHOT
#
# Builds the Debian packages into WORK_FOLDER: tindrel (the window),
# tindrel-blink (the command line) and tindrel-portal (the Wayland keyboard
# both load). Checks what each holds and depends on, lets lintian check them,
# unpacks them into a throwaway root and starts the unpacked programs on a
# private X server, where the window makes the metainfo's screenshot beside
# the packages. Prints every failed check; exits 1 after any.
set -u
cpack=$1 config=$2 work=$3 with_xvfb=$4 window_screenshot=$5

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work"
if ! "$cpack" --config "$config" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAILED: cpack could not build the packages"
  exit 1
fi
packages=(tindrel tindrel-blink tindrel-portal)
declare -A deb
for package in "${packages[@]}"; do
  found=("$work/${package}"_*.deb)
  [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || { echo "FAILED: no single ${package}_*.deb"; exit 1; }
  deb[$package]=${found[0]}
  echo "package: ${found[0]}"
done
others=$(find "$work" -maxdepth 1 -name '*.deb' | grep -Ev '/(tindrel|tindrel-blink|tindrel-portal)_[^/]*\.deb$')
[ -z "$others" ] || fail "cpack built packages no one asked for: $others"

# What each package holds: each file in exactly one of them.
declare -A holds=(
  [tindrel]="./usr/bin/tindrel ./usr/share/applications/tindrel.desktop
    ./usr/share/applications/net.quenvar.tindrel.key-states.desktop
    $(printf './usr/share/icons/hicolor/%s/apps/tindrel.png ' 16x16 24x24 32x32 48x48 64x64 128x128 256x256)
    ./usr/share/icons/hicolor/scalable/apps/tindrel.svg ./usr/share/man/man1/tindrel.1.gz
    ./usr/share/metainfo/net.quenvar.tindrel.metainfo.xml ./usr/share/tindrel/skins/example/x/o.cjs"
  [tindrel-blink]="./usr/bin/tindrel-blink ./usr/share/man/man1/tindrel-blink.1.gz
    ./usr/share/applications/net.quenvar.tindrel-blink.key-states.desktop
    ./usr/share/bash-completion/completions/tindrel-blink"
  [tindrel-portal]="./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tindrel/tindrel-portal.so"
)
for package in "${packages[@]}"; do
  contents=$(dpkg --contents "${deb[$package]}")
  for path in ${holds[$package]} ./usr/share/doc/$package/{copyright,changelog.gz}; do
    grep -q " $path\$" <<<"$contents" || fail "$package lacks $path"
  done
  for other in "${packages[@]}"; do
    [ "$other" = "$package" ] && continue
    for path in ${holds[$other]}; do
      ! grep -q " $path\$" <<<"$contents" || fail "$package holds $path, which is $other's"
    done
  done
done

# Debian's own checks, pedantic tags shown: no error, no warning.
# lintian ends with 2 after such a tag, with another status when it could not
# check.
lintian --pedantic --fail-on error,warning "${deb[@]}" 2>"$work/lintian.err"
case $? in
  0) ;;
  2) fail "lintian reports errors or warnings" ;;
  *) cat "$work/lintian.err"; fail "lintian could not check the packages" ;;
esac

# A private module needs no ldconfig: no maintainer scripts at all, so that
# a removed package leaves nothing behind (no "rc" state).
for package in "${packages[@]}"; do
  rm -rf "$work/control" && mkdir -p "$work/control" && dpkg-deb --control "${deb[$package]}" "$work/control"
  for script in preinst postinst prerm postrm triggers; do
    [ ! -e "$work/control/$script" ] ||
      fail "$package has a $script: $(tr '\n' ' ' <"$work/control/$script")"
  done
done
dpkg_root="$work/dpkg-root"
mkdir -p "$dpkg_root/var/lib/dpkg/info" "$dpkg_root/var/lib/dpkg/updates" && touch "$dpkg_root/var/lib/dpkg/status"
if dpkg --root="$dpkg_root" --force-depends --force-script-chrootless -i "${deb[@]}" >"$work/dpkg.log" 2>&1 &&
   dpkg --root="$dpkg_root" -r "${packages[@]}" >>"$work/dpkg.log" 2>&1; then
  for package in "${packages[@]}"; do
    left=$(dpkg --root="$dpkg_root" -l "$package" 2>/dev/null | awk -v name="$package" '$2 == name {print $1}')
    [ -z "$left" ] || [ "$left" = un ] || fail "after remove $package is left in state $left"
  done
  leftover=$(find "$dpkg_root" -path "$dpkg_root/var" -prune -o -type f -print)
  [ -z "$leftover" ] || fail "after remove these are left: $leftover"
else
  cat "$work/dpkg.log"; fail "the packages could not be installed and removed"
fi

# Each package depends on what its own files need, and nothing more: the
# command line and the module do without Qt's widgets, the command line
# without Qt at all, and with XCB linked in (TINDREL_STATIC_XCB) without
# the X libraries too; both programs recommend the module.
field() { dpkg-deb --field "${deb[$1]}" "$2"; }
depends_of() { field "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//'; }
declare -A needs=(
  [tindrel]="libqt6widgets6 libqt6gui6 libqt6core6 libx11-6 libxcb-xkb1 libxcb-xtest0 libc6"
  [tindrel-blink]="libc6"
  [tindrel-portal]="libqt6core6 libqt6dbus6 libwayland-client0 libc6"
)
declare -A needs_not=(
  [tindrel]="tindrel-blink tindrel-portal"
  [tindrel-blink]="libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libwayland-client0 libx11-6 libxcb1 tindrel tindrel-portal"
  [tindrel-portal]="libqt6gui6 libqt6widgets6 tindrel tindrel-blink"
)
declare -A recommends=(
  [tindrel]="fonts-liberation qt6-wayland tindrel-portal"
  [tindrel-blink]="tindrel-portal"
  [tindrel-portal]="xdg-desktop-portal"
)
version=$(field tindrel Version)
for package in "${packages[@]}"; do
  depends=$(depends_of "$package")
  echo "$package depends: $(field "$package" Depends)"
  for library in ${needs[$package]}; do
    grep -qx "$library" <<<"$depends" || fail "$package's Depends lacks $library"
  done
  for library in ${needs_not[$package]}; do
    ! grep -qx "$library" <<<"$depends" || fail "$package depends on $library"
  done
  for recommended in ${recommends[$package]}; do
    grep -q "\b$recommended\b" <<<"$(field "$package" Recommends)" || fail "$package's Recommends lacks $recommended"
  done
  [ "$(field "$package" Version)" = "$version" ] || fail "$package is not of version $version"
  [ "$(field "$package" Source)" = tindrel ] || fail "$package is not built from the source tindrel"
  [ -n "$(field "$package" Homepage)" ] || fail "$package has no Homepage"
done
grep -q "tindrel-portal (= $version)" <<<"$(field tindrel-blink Recommends)" ||
  fail "tindrel-blink recommends a module of another version: $(field tindrel-blink Recommends)"

root="$work/root"
for package in "${packages[@]}"; do dpkg -x "${deb[$package]}" "$root"; done
program="$root/usr/bin/tindrel"
file -b "$program" | grep -q '^ELF .* executable' || fail "usr/bin/tindrel is not an ELF executable"
[ -x "$program" ] || fail "usr/bin/tindrel is not executable"
grep -qx 'Exec=tindrel' "$root/usr/share/applications/tindrel.desktop" ||
  fail "the desktop entry does not start tindrel"
for trusted in tindrel tindrel-blink; do
  entry="$root/usr/share/applications/net.quenvar.$trusted.key-states.desktop"
  grep -qx "Exec=/usr/bin/$trusted" "$entry" && grep -qx 'X-KDE-Wayland-Interfaces=org_kde_kwin_keystate' "$entry" ||
    fail "no entry lets KWin tell $trusted the lock states"
done
grep -qx 'Icon=tindrel' "$root/usr/share/applications/tindrel.desktop" ||
  fail "the desktop entry does not name the icon"
grep -qx 'X-GNOME-SingleWindow=true' "$root/usr/share/applications/tindrel.desktop" ||
  fail "the desktop entry does not say it is a single-window program"
# The distribution's own validator, which refuses keys newer than it knows.
for entry in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" >"$work/desktop-file-validate.log" 2>&1 ||
    { cat "$work/desktop-file-validate.log"; fail "desktop-file-validate refuses ${entry#"$root"}"; }
done
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/net.quenvar.tindrel.metainfo.xml" \
  >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli does not accept the metainfo"; }
grep -q '<launchable type="desktop-id">tindrel.desktop</launchable>' \
  "$root/usr/share/metainfo/net.quenvar.tindrel.metainfo.xml" || fail "the metainfo does not launch the desktop entry"

# The metainfo shows the window: its screenshot, made here from the unpacked
# program as a first start shows it, is published under the project's home
# where the metainfo's URL points (AppStream takes screenshots from the web
# only). Its name and size are the ones the metainfo gives.
read -r homepage bugtracker release image_url image_width image_height < <(python3 - "$root/usr/share/metainfo/net.quenvar.tindrel.metainfo.xml" <<'PYTHON'
import sys
import xml.etree.ElementTree as tree
component = tree.parse(sys.argv[1]).getroot()
homepage = component.findtext("url[@type='homepage']", "-")
bugtracker = component.findtext("url[@type='bugtracker']", "-")
release = component.find("releases/release")
release = "-" if release is None else release.get("version", "-")
image = component.find("screenshots/screenshot[@type='default']/image[@type='source']")
if image is None:
    print(homepage, bugtracker, release, "-", "-", "-")
else:
    print(homepage, bugtracker, release, image.text.strip(), image.get("width", "-"), image.get("height", "-"))
PYTHON
)
for package in "${packages[@]}"; do
  [ "$(field "$package" Homepage)" = "$homepage" ] ||
    fail "$package's Homepage $(field "$package" Homepage) is not the metainfo's $homepage"
done
[[ $bugtracker == https://* ]] || fail "the metainfo names no bug tracker"
[ "$release" = "$version" ] || fail "the metainfo's newest release is $release, the packages' version $version"
if [ "$image_url" = - ]; then
  fail "the metainfo has no default screenshot"
else
  [[ $image_url == "$homepage"* ]] || fail "the screenshot $image_url is not under the project's home $homepage"
  screenshot="$work/${image_url##*/}"
  if XDG_CONFIG_HOME="$work/screenshot-config" "$with_xvfb" "$window_screenshot" "$program" "$screenshot" \
       >"$work/screenshot.log" 2>&1; then
    size=$(identify -format '%wx%h' "$screenshot")
    [ "$size" = "${image_width}x$image_height" ] ||
      fail "the window's screenshot is $size, the metainfo says ${image_width}x$image_height"
    echo "screenshot for $image_url: $screenshot"
  else
    cat "$work/screenshot.log"; fail "no screenshot of the unpacked program's window"
  fi
fi

for page in tindrel tindrel-blink; do
  man_page=$(man --local-file --warnings "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$man_page" ] || fail "the manual page of $page does not format cleanly: $man_page"
  text=$(MANWIDTH=200 man --local-file "$root/usr/share/man/man1/$page.1.gz" 2>/dev/null)
  for section in "SEE ALSO" ENVIRONMENT FILES; do
    grep -q "^$section\$" <<<"$text" || fail "the manual page of $page has no $section"
  done
  for variable in DISPLAY WAYLAND_DISPLAY TINDREL_KEYBOARD XDG_STATE_HOME; do
    grep -q "$variable" <<<"$text" || fail "the manual page of $page does not mention $variable"
  done
  grep -q 'portal-restore-token' <<<"$text" || fail "the manual page of $page does not name the consent file"
done

# Debian's hardening in every binary: relocations read-only and bound at
# start, the stack protector; executables PIE, with fortified libc calls (the
# module's few libc calls are all of sizes unknown when compiled).
while read -r binary; do
  headers=$(readelf --program-headers --dynamic --wide "$binary")
  symbols=$(readelf --dyn-syms --wide "$binary")
  name=${binary#"$root"}
  grep -q GNU_RELRO <<<"$headers" || fail "$name has no RELRO"
  grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$headers" || fail "$name is not bound at start (BIND_NOW)"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
  if [[ $name == /usr/bin/* ]]; then
    grep -Eq '\(FLAGS_1\).*PIE' <<<"$headers" || fail "$name is not a position-independent executable"
    grep -E '__\w+_chk\b' <<<"$symbols" | grep -vq __stack_chk_fail || fail "$name calls no fortified function"
  fi
done < <(find "$root" -type f \( -path '*/bin/*' -o -name '*.so' \))
zcat "$root/usr/share/man/man1/tindrel.1.gz" | grep -q 'XDG_DATA_HOME/tindrel/' ||
  fail "the manual page does not tell where the optional files are looked up"
head -n 1 <(zcat "$root/usr/share/doc/tindrel/changelog.gz") |
  grep -q "^tindrel ($version) " ||
  fail "the changelog does not start with this version"

# tindrel-blink finds the module where its package puts it.
TINDREL_KEYBOARD=portal DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
  timeout 20 "$root/usr/bin/tindrel-blink" --status >"$work/portal.log" 2>&1
! grep -q 'could not be loaded' "$work/portal.log" ||
  { cat "$work/portal.log"; fail "the unpacked tindrel-blink could not load the module of tindrel-portal"; }

# The command line's package on its own is enough to blink on X11.
blink_root="$work/blink-root"
dpkg -x "${deb[tindrel-blink]}" "$blink_root"
"$with_xvfb" "$blink_root/usr/bin/tindrel-blink" --times 1 --pause 0.05 >"$work/blink.log" 2>&1 ||
  { cat "$work/blink.log"; fail "tindrel-blink, unpacked alone, could not blink"; }

# Started, it must still be running when stopped after three seconds (124).
XDG_CONFIG_HOME="$work/config" "$with_xvfb" timeout 3 "$program" >"$work/run.log" 2>&1
status=$?
[ $status -eq 124 ] || { cat "$work/run.log"; fail "the unpacked program ended with status $status"; }

[ $failures -eq 0 ] && echo "package checks passed"
[ $failures -eq 0 ]
