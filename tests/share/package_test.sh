#!/usr/bin/env bash
# package_test.sh BUILD VERSION ID: the Debian package CPack makes from BUILD
# holds exactly the programs and the desktop files, declares the Qt libraries
# it needs, and works from where it is unpacked.
set -uo pipefail
build=$(realpath "$1")
version=$2
id=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb="$scratch/out/trellis_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$scratch/out")"

root="$scratch/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
expected="./usr/bin/trellis
./usr/bin/trellis-cli
./usr/share/applications/$id.desktop
./usr/share/bash-completion/completions/trellis-cli
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/48x48/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/man/man1/trellis-cli.1
./usr/share/man/man1/trellis.1
./usr/share/metainfo/$id.metainfo.xml"
files=$(cd "$root" && find . ! -type d | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail $'The package holds\n'"$files"$'\ninstead of\n'"$expected"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6network6 libqt6svg6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

[ "$("$root/usr/bin/trellis-cli" --version)" = "trellis-cli $version" ] || fail "the unpacked trellis-cli does not run"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo has no release $version"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"
# The metainfo against the desktop entry it launches.
appstreamcli validate-tree --no-net --no-color "$root" >"$scratch/tree.log" 2>&1 || { cat "$scratch/tree.log"; fail "validate-tree failed"; }
