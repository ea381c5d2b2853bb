#!/bin/sh
# The Debian package of this build, made as CI makes it (cpack) into a
# folder of its own and checked as Debian's tools check it: its files and
# control fields (dpkg-deb -c, -I), lintian without errors, and its manual
# page through man without warnings.
#
#   debian_package_test.sh BUILD_DIR VERSION SOURCE_DIR SANITIZED
set -eu
build=$1
version=$2
source=$3
sanitized=$4
work=$(mktemp -d /tmp/tambril-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/tambril_*.deb)
echo "package: $(basename "$deb")"

# The files: the launcher alone on PATH, the programs and drivers off it,
# the data, the manual page and the package's documents; nothing else.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||; s|/$||' | sort >"$work/files"
for file in usr/bin/tambril usr/share/tambril/TAMBRIL.DOC usr/share/tambril/EDIT.COM usr/share/man/man1/tambril.1.gz \
  usr/share/doc/tambril/copyright usr/share/doc/tambril/changelog.gz; do
  grep -qx "$file" "$work/files" || fail "$file is not in the package"
done
for program in tambrilm tambrilu tambrild tambrils command pkzip pkunzip arj arcfiles dostools \
  CTVDSK.DRV CTWDSK.DRV CTMIDI.DRV AUXDRV.DRV; do
  grep -qx "usr/libexec/tambril/$program" "$work/files" || fail "$program is not in the package"
done
outside=$(grep -v '^usr/\(bin/tambril\|libexec/tambril\|share/tambril\|share/man\|share/doc/tambril\|share/lintian/overrides\)' \
  "$work/files" | grep -vx 'usr\|usr/bin\|usr/libexec\|usr/share\|usr/share/doc\|usr/share/lintian\|\.' || true)
[ -z "$outside" ] || fail "files outside the package's folders: $outside"

# The control fields: the version of the build, the libraries' packages as
# dpkg-shlibdeps found them, and the programs and data no library shows.
dpkg-deb -I "$deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
[ "$(dpkg-deb -f "$deb" Package)" = tambril ] || fail "Package is not tambril"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in 'libc6 (>=' 'libsdl2-2.0-0 (>=' 'libfluidsynth3 (>=' 'libasound2 (>=' \
  'libzip4 (>=' 'libtinfo6 (>=' 'arj' 'fluid-soundfont-gm | timgm6mb-soundfont'; do
  case "$depends" in *"$needed"*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done

# No installed file refers to the build folder (but the sanitizers' names of
# the sources they report on); the launcher names the package's version.
mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/tambril" --version)" = "TAMBRIL $version" ] || fail "tambril --version"
if [ "$sanitized" != ON ] && grep -rl -F "$(cd "$build" && pwd -P)" "$work/root"; then
  fail "files name the build folder"
fi

# lintian: errors fail (its overrides say why the launcher is static).
lintian --fail-on error "$deb" 2>"$work/lintian.err" || { cat "$work/lintian.err" >&2; fail "lintian"; }

# The manual page renders with no warning, and names every setting of the
# README's table.
page="$work/root/usr/share/man/man1/tambril.1.gz"
warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man: $warnings"
sed -n '/^## Settings/,/^## /p' "$source/README.md" | grep '^| `' | cut -d'|' -f2 |
  grep -o '`[A-Z_][A-Z0-9_]*' | tr -d '`' | sort -u >"$work/settings"
[ -s "$work/settings" ] || fail "no settings found in the README"
zcat "$page" >"$work/tambril.1"
while read -r name; do
  grep -qw -- "$name" "$work/tambril.1" || fail "the manual page does not name $name"
done <"$work/settings"
echo "the package is sound"
