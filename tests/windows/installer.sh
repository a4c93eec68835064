#!/usr/bin/env bash
# The per-user installer under wine, in a fresh prefix: a silent install puts
# the program under the user's %LOCALAPPDATA%\Programs\ZORVIK with a Start-menu
# shortcut, registers .zv to it (with "%1") and lists the uninstaller among the
# user's apps, all under HKCU; the installed CLI computes the example as this
# machine's does; a silent uninstall leaves no program file and no key, and the
# user's own projects stay.
#
#   installer.sh SETUP.exe NATIVE_ZORVIK_CLI EXAMPLE.zv
set -euo pipefail
setup=$1
native=$2
example=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
export WINEDEBUG=-all
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
unset DISPLAY WAYLAND_DISPLAY
trap '"$server" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
"$wine" wineboot -i </dev/null >/dev/null 2>&1
"$server" -w

query() { "$wine" reg query "$1" "${@:2}" </dev/null 2>/dev/null | tr -d '\r'; }
profile() { ls -d "$WINEPREFIX"/drive_c/users/*/AppData/"$1" 2>/dev/null | grep -v /Public/ | head -n 1; }

# The user's own project, outside the program's folder.
documents=$(ls -d "$WINEPREFIX"/drive_c/users/*/Documents | grep -v /Public/ | head -n 1)
printf 'FALSE\r\n' >"$documents/mine.zv"

"$wine" "$setup" /S </dev/null >/dev/null 2>&1
"$server" -w
programs=$(profile Local/Programs)
dir=$programs/ZORVIK
[ -f "$dir/zorvik.exe" ] || fail "no zorvik.exe under $programs ($(ls -R "$WINEPREFIX/drive_c/users" | head -20))"
for f in zorvik-cli.exe pic1.bmp pic8.bmp uninstall.exe examples/section.zv; do
  [ -f "$dir/$f" ] || fail "the installation lacks $f"
done
[ ! -e "$WINEPREFIX/drive_c/Program Files/ZORVIK" ] || fail "installed for all users"
[ -f "$(profile Roaming)/Microsoft/Windows/Start Menu/Programs/ZORVIK.lnk" ] || fail "no Start-menu shortcut"
echo "installed into ${dir#"$WINEPREFIX/"}"

# The installed CLI computes the example as this machine's does.
expected=$("$native" calc "$example")
actual=$("$wine" "$dir/zorvik-cli.exe" calc "Z:$example" </dev/null 2>&1 | tr -d '\r')
[ "$actual" = "$expected" ] || fail "the installed CLI printed '$actual', not '$expected'"
echo "the installed zorvik-cli computes $(basename "$example") as zorvik-cli does here"

query 'HKCU\Software\Classes\.zv' /ve | grep -q 'ZORVIK.Project' || fail ".zv is not registered to ZORVIK"
command=$(query 'HKCU\Software\Classes\ZORVIK.Project\shell\open\command' /ve)
grep -q 'zorvik.exe" "%1"' <<<"$command" || fail "the open command is $command"
query 'HKCU\Software\Classes\ZORVIK.Project\DefaultIcon' /ve | grep -q 'zorvik.exe,0' || fail "no icon for .zv"
query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZORVIK' /v QuietUninstallString | grep -q '/S' ||
  fail "no uninstall entry among the user's apps"
if query 'HKLM\Software\Classes\.zv' /ve | grep -q ZORVIK; then fail "registered for all users"; fi
echo ".zv opens with: $(grep -o '".*' <<<"$command")"

"$wine" "$dir/uninstall.exe" /S </dev/null >/dev/null 2>&1
"$server" -w
# The uninstaller runs a copy of itself from the temporary folder; give it time to finish.
for _ in $(seq 1 100); do [ -e "$dir" ] || break; sleep 0.2; done
[ ! -e "$dir" ] || fail "the uninstall left $(find "$dir" | head -5)"
[ ! -e "$(profile Roaming)/Microsoft/Windows/Start Menu/Programs/ZORVIK.lnk" ] || fail "the shortcut stays"
for key in 'HKCU\Software\Classes\.zv' 'HKCU\Software\Classes\ZORVIK.Project' 'HKCU\Software\ZORVIK' \
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZORVIK'; do
  if query "$key" >/dev/null; then fail "the uninstall left $key"; fi
done
[ -f "$documents/mine.zv" ] || fail "the uninstall removed the user's project"
echo "uninstalled: no program file, no key; the user's project stays"
