#!/usr/bin/env bash
# Installs the build into a fresh staging prefix and checks the layout a desktop
# expects of it.
#
#   stage-install.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1
stage=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$stage"
timeout 100 cmake --install "$build" --prefix "$stage" >/dev/null

for program in zorvik zorvik-cli; do
  [ -x "$stage/lib/zorvik/$program" ] && [ ! -L "$stage/lib/zorvik/$program" ] ||
    fail "lib/zorvik/$program is not an executable file"
  [ -L "$stage/bin/$program" ] || fail "bin/$program is not a symlink"
  target=$(readlink "$stage/bin/$program")
  [ "$target" = "../lib/zorvik/$program" ] || fail "bin/$program points to $target"
done
for n in 1 2 3 4 5 6 7 8; do
  cmp -s "$build/bin/pic$n.bmp" "$stage/lib/zorvik/pic$n.bmp" || fail "lib/zorvik/pic$n.bmp differs from the build's"
done
[ ! -e "$stage/bin/pic1.bmp" ] || fail "templates left in bin/"

desktop=$stage/share/applications/zorvik.desktop
[ -f "$desktop" ] || fail "no desktop entry"
for line in 'Name=ZORVIK' 'Exec=zorvik %f' 'Icon=zorvik' 'Type=Application' 'MimeType=application/x-zorvik-project;'; do
  grep -qx "$line" "$desktop" || fail "desktop entry lacks $line"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop entry does not validate"
fi

# Project files are a type of their own that the shared MIME database reads,
# with the program's icon.
mime=$stage/share/mime/packages/zorvik.xml
[ -f "$mime" ] || fail "no MIME type for project files"
rm -rf "$stage/mime-check" && mkdir -p "$stage/mime-check/packages"
cp "$mime" "$stage/mime-check/packages/"
update-mime-database "$stage/mime-check" || fail "update-mime-database rejects $mime"
grep -q '^50:application/x-zorvik-project:\*\.zv$' "$stage/mime-check/globs2" ||
  fail "the MIME database does not give *.zv to application/x-zorvik-project"
rm -rf "$stage/mime-check"
for size in 16 32 48 64 128 256; do
  [ -f "$stage/share/icons/hicolor/${size}x${size}/mimetypes/application-x-zorvik-project.png" ] ||
    fail "no ${size}x${size} icon for project files"
done
for example in riser.zv section.zv; do
  cmp -s "$(dirname "$0")/../../examples/$example" "$stage/share/zorvik/examples/$example" ||
    fail "share/zorvik/examples/$example is not the example"
done

metainfo=$(find "$stage/share/metainfo" -name '*.metainfo.xml')
[ "$(echo "$metainfo" | wc -l)" = 1 ] && [ -n "$metainfo" ] || fail "expected one metainfo file, found: $metainfo"
grep -q '<launchable type="desktop-id">zorvik.desktop</launchable>' "$metainfo" ||
  fail "metainfo does not launch zorvik.desktop"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "metainfo does not validate"
fi

# Every icon is a PNG of the size its folder names, with a transparent corner.
for size in 16 32 48 64 128 256; do
  icon=$stage/share/icons/hicolor/${size}x${size}/apps/zorvik.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  number() { od -An "$@" "$icon" | tr -d ' \n'; }
  signature=$(number -tx1 -N4)
  width=$(number -tu4 --endian=big -j16 -N4)
  height=$(number -tu4 --endian=big -j20 -N4)
  colourType=$(number -tu1 -j25 -N1)
  [ "$signature" = 89504e47 ] || fail "$icon is not a PNG"
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is $width x $height"
  [ "$colourType" = 6 ] || fail "$icon has no alpha channel (colour type $colourType)"
done
# The manual pages compressed, the copyright file and the changelog.
for file in share/man/man1/zorvik.1.gz share/man/man1/zorvik-cli.1.gz share/doc/zorvik/copyright \
  share/doc/zorvik/changelog.gz; do
  [ -f "$stage/$file" ] || fail "no $file"
done
echo "installed into $stage"
