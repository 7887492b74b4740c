#!/usr/bin/env bash
# check_package.sh CPACK CPACK_CONFIG WORK_FOLDER WITH_XVFB WINDOW_SCREENSHOT
#
# Builds the .deb into WORK_FOLDER, checks what it holds and what it depends
# on, lets lintian check it, unpacks it into a throwaway root and starts the
# unpacked program on a private X server, where it makes the metainfo's
# screenshot beside the .deb. Prints every failed check; exits 1 after any.
set -u
cpack=$1 config=$2 work=$3 with_xvfb=$4 window_screenshot=$5

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work"
if ! "$cpack" --config "$config" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAILED: cpack could not build the package"
  exit 1
fi
debs=("$work"/tindrel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAILED: no single tindrel_*.deb"; exit 1; }
deb=${debs[0]}
echo "package: $deb"

contents=$(dpkg --contents "$deb")
for path in ./usr/bin/tindrel ./usr/bin/tindrel-blink \
            ./usr/share/applications/tindrel.desktop \
            ./usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/tindrel.png \
            ./usr/share/icons/hicolor/scalable/apps/tindrel.svg \
            ./usr/share/man/man1/tindrel.1.gz ./usr/share/man/man1/tindrel-blink.1.gz \
            ./usr/share/doc/tindrel/{copyright,changelog.gz} \
            ./usr/share/metainfo/net.quenvar.tindrel.metainfo.xml \
            ./usr/share/bash-completion/completions/tindrel-blink \
            ./usr/share/tindrel/skins/example/x/o.cjs; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done

# Debian's own checks, pedantic tags shown: no error, no warning.
# lintian ends with 2 after such a tag, with another status when it could not
# check.
lintian --pedantic --fail-on error,warning "$deb" 2>"$work/lintian.err"
case $? in
  0) ;;
  2) fail "lintian reports errors or warnings" ;;
  *) cat "$work/lintian.err"; fail "lintian could not check the package" ;;
esac

# A private module needs no ldconfig: no maintainer scripts at all, so that
# a removed package leaves nothing behind (no "rc" state).
mkdir -p "$work/control" && dpkg-deb --control "$deb" "$work/control"
for script in preinst postinst prerm postrm triggers; do
  [ ! -e "$work/control/$script" ] || fail "the package has a $script: $(tr '\n' ' ' <"$work/control/$script")"
done
dpkg_root="$work/dpkg-root"
mkdir -p "$dpkg_root/var/lib/dpkg/info" "$dpkg_root/var/lib/dpkg/updates" && touch "$dpkg_root/var/lib/dpkg/status"
if dpkg --root="$dpkg_root" --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 &&
   dpkg --root="$dpkg_root" -r tindrel >>"$work/dpkg.log" 2>&1; then
  left=$(dpkg --root="$dpkg_root" -l tindrel 2>/dev/null | awk '$2 == "tindrel" {print $1}')
  [ -z "$left" ] || [ "$left" = un ] || fail "after remove the package is left in state $left"
else
  cat "$work/dpkg.log"; fail "the package could not be installed and removed"
fi

depends=$(dpkg-deb --field "$deb" Depends)
echo "depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libx11-6 libxcb-xkb1 libxcb-xtest0 libc6; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library"
done

recommends=$(dpkg-deb --field "$deb" Recommends)
for package in fonts-liberation qt6-wayland xdg-desktop-portal; do
  grep -q "\b$package\b" <<<"$recommends" || fail "Recommends lacks $package"
done

root="$work/root"
dpkg -x "$deb" "$root"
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
read -r homepage image_url image_width image_height < <(python3 - "$root/usr/share/metainfo/net.quenvar.tindrel.metainfo.xml" <<'PYTHON'
import sys
import xml.etree.ElementTree as tree
component = tree.parse(sys.argv[1]).getroot()
homepage = component.findtext("url[@type='homepage']", "-")
image = component.find("screenshots/screenshot[@type='default']/image[@type='source']")
if image is None:
    print(homepage, "-", "-", "-")
else:
    print(homepage, image.text.strip(), image.get("width", "-"), image.get("height", "-"))
PYTHON
)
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
  grep -q "^tindrel ($(dpkg-deb --field "$deb" Version)) " ||
  fail "the changelog does not start with this version"

"$with_xvfb" "$root/usr/bin/tindrel-blink" --times 1 --pause 0.05 >"$work/blink.log" 2>&1 ||
  { cat "$work/blink.log"; fail "the unpacked tindrel-blink could not blink"; }

# Started, it must still be running when stopped after three seconds (124).
XDG_CONFIG_HOME="$work/config" "$with_xvfb" timeout 3 "$program" >"$work/run.log" 2>&1
status=$?
[ $status -eq 124 ] || { cat "$work/run.log"; fail "the unpacked program ended with status $status"; }

[ $failures -eq 0 ] && echo "package checks passed"
[ $failures -eq 0 ]
