#!/usr/bin/env bash
# check_package.sh CPACK CPACK_CONFIG WORK_FOLDER WITH_XVFB
#
# Builds the .deb into WORK_FOLDER, checks what it holds and what it depends
# on, lets lintian check it, unpacks it into a throwaway root and starts the
# unpacked program on a private X server. Prints every failed check; exits 1 after any.
set -u
cpack=$1 config=$2 work=$3 with_xvfb=$4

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
            ./usr/share/tindrel/skins/example/x/o.cjs; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done

# Debian's own checks: no error; the warnings are shown.
# lintian ends with 2 after an error, with another status when it could not
# check.
lintian --fail-on error "$deb" 2>"$work/lintian.err"
case $? in
  0) ;;
  2) fail "lintian reports errors" ;;
  *) cat "$work/lintian.err"; fail "lintian could not check the package" ;;
esac

depends=$(dpkg-deb --field "$deb" Depends)
echo "depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libx11-6 libxtst6 libc6; do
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
grep -qx 'Icon=tindrel' "$root/usr/share/applications/tindrel.desktop" ||
  fail "the desktop entry does not name the icon"
for page in tindrel tindrel-blink; do
  man_page=$(man --local-file --warnings "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$man_page" ] || fail "the manual page of $page does not format cleanly: $man_page"
done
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
