#!/usr/bin/env bash
# Builds the Debian package of this build as a user would, with cpack, and
# checks it as Debian would, with lintian: no error and no warning. Lintian's
# whole report, its informational and pedantic tags and any overridden tag
# too, goes into the test log. Then the package's contents are checked against
# what the build made.
#
#   package-lintian.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1
source=$2
work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
timeout 250 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/zorvik_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}

echo "=== $(lintian --version) on $(basename "$deb")"
status=0
lintian --display-info --pedantic --show-overrides --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
# Lintian warns when run as root, as CI runs it; that line says nothing of the package.
grep -v '^running with root privileges is not recommended!$' "$work/lintian.log" || true
echo "=== lintian exit status $status"
[ "$status" = 0 ] || fail "lintian found errors or warnings"

# The packaged program tells the package's version.
dpkg-deb -x "$deb" "$work/root"
packageVersion=$(dpkg-deb -f "$deb" Version)
programVersion=$("$work/root/usr/bin/zorvik-cli" --version | head -n 1)
[ "$programVersion" = "zorvik-cli $packageVersion" ] ||
  fail "package $packageVersion holds $programVersion"

doc=$work/root/usr/share/doc/zorvik
cmp -s "$doc/copyright" "$source/packaging/copyright" || fail "copyright differs from packaging/copyright"
zcat "$doc/changelog.gz" | cmp -s - "$source/packaging/changelog" || fail "changelog.gz differs from packaging/changelog"
# Reproducible: gzip's header holds no file name (flag 8) and no time stamp.
for gz in "$doc/changelog.gz" "$work"/root/usr/share/man/man1/*.1.gz; do
  read -r flags mtime <<<"$(od -An -tu1 -j3 -N1 "$gz") $(od -An -tu4 -j4 -N4 "$gz")"
  [ $((flags & 8)) = 0 ] && [ "$mtime" = 0 ] || fail "$gz keeps a name or time stamp (flags $flags, time $mtime)"
done
echo "package $(basename "$deb"): lintian clean"
