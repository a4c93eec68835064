#!/usr/bin/env bash
# Starts the installed window program on a virtual X display, waits for its
# "ZORVIK" window, checks the client size, takes a screenshot and closes the
# window with its close button; the program must then end with status 0.
#
#   window-smoke.sh PREFIX WORK_DIR
set -euo pipefail
stage=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
x11=$(cd "$here/../x11" && pwd)

. "$x11/own-display.sh"
zorvik_on_own_display ZORVIK_SMOKE_DISPLAY 120 "$work" "$0" "$@"

export QT_QPA_PLATFORM=xcb
# A sanitizer build checks for leaks at exit; only the system libraries' own are let through.
export LSAN_OPTIONS="suppressions=$here/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$work"

"$stage/bin/zorvik" >program.out 2>program.err &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

found=$(python3 "$x11/find-window.py" --name 'ZORVIK' --min-size 831x595 --timeout "${ZORVIK_WINDOW_WAIT:-60}" --pid "$pid") ||
  fail "no ZORVIK window appeared ($(cat program.err))"
read -r window width height <<<"$found"
echo "window $window"

# Without a window manager the X window is the client area itself.
[ "$width x $height" = "831 x 595" ] || fail "client area is $width x $height"

# Let the first paint finish before the picture is taken.
sleep 1
import -window "$window" zorvik-window.png
read -r shotWidth shotHeight colours <<<"$(identify -format '%w %h %k' zorvik-window.png)"
[ "$shotWidth x $shotHeight" = "831 x 595" ] || fail "screenshot is $shotWidth x $shotHeight"
[ "$colours" -gt 16 ] || fail "screenshot has only $colours colours: the window was not painted"
echo "screenshot $work/zorvik-window.png: $colours colours"

xprop -id "$window" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW || fail "the window does not take WM_DELETE_WINDOW"
python3 "$x11/close-window.py" "$window"

for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "the program still runs 30 s after its window was closed"
fi
status=0
wait "$pid" || status=$?
trap - EXIT
[ "$status" = 0 ] || fail "the program exited with status $status: $(cat program.err)"
if grep -q 'Sanitizer' program.err; then
  cat program.err >&2
  fail "sanitizer report at exit"
fi
echo "window closed, exit status 0"
