#!/usr/bin/env bash
# zorvik.exe in a real window: Qt's Windows platform under wine on a virtual X
# display. The program is started with the section example on its command
# line, as a double-click on a project starts it; "Вперед >>" twice goes to the
# result page, ПЕЧАТЬ shows the preview, and the screenshot of the preview must
# hold the sheet: its size, and a picture, not a blank.
#
#   real-window.sh ZORVIK.exe PROJECT.zv WORK_DIR
set -euo pipefail
x11=$(cd "$(dirname "$0")/../x11" && pwd)
exe=$1
project=$2
work=$3
. "$x11/own-display.sh"
zorvik_on_own_display ZORVIK_WINDOW_DISPLAY 300 "$work" "$0" "$@"
wine=/usr/lib/wine/wine64
export WINEDEBUG=-all WINEPREFIX=$work/wine
"$wine" wineboot -i </dev/null >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w

"$wine" "$exe" "Z:$project" </dev/null >"$work/program.out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT

# Wine draws the window's frame itself: the X window holds the client area
# (831 x 595) with the borders on every side and the caption on top.
found=$(python3 "$x11/find-window.py" --name 'ZORVIK' --min-size 831x595 --timeout "${ZORVIK_WINDOW_WAIT:-120}" --pid "$pid") ||
  fail "no ZORVIK window appeared (the program said: $(cat "$work/program.out"))"
read -r window width height <<<"$found"
border=$(((width - 831) / 2))
top=$((height - 595 - border))
click() { # x y in the client area
  xdotool mousemove --window "$window" $(($1 + border)) $(($2 + top)) click 1
  sleep 1.5
}
# The open of the project named on the command line, then the first paint: on a
# busy machine that may take a while, and a click before it could be lost.
for _ in $(seq 1 60); do
  colours=$(import -window "$window" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null) || colours=0
  ((colours > 16)) && break
  sleep 1
done
((colours > 16)) || fail "the ZORVIK window was not painted in 60 s"
sleep 1
import -window "$window" "$work/system-page.png"
click 761 568 # "Вперед >>": the section page
click 761 568 # "Вперед >>": the result page, the sheet composed
import -window "$window" "$work/result-page.png"
click 367 340 # ПЕЧАТЬ: the preview

# The preview is the program's second window, titled Form2, as big as a sheet.
found=$(python3 "$x11/find-window.py" --name 'Form2' --min-size 600x500 --not "$window" --timeout 30 --pid "$pid") ||
  fail "no preview window appeared (the program said: $(cat "$work/program.out"))"
read -r preview _ <<<"$found"
sleep 2
import -window "$preview" "$work/preview.png"
import -window root "$work/screen.png"
read -r shotWidth shotHeight colours <<<"$(identify -format '%w %h %k' "$work/preview.png")"
echo "preview window: $shotWidth x $shotHeight, $colours colours ($work/preview.png)"
((shotWidth >= 600 && shotHeight >= 500)) || fail "the preview is only $shotWidth x $shotHeight"
((colours > 16)) || fail "the preview has only $colours colours: no sheet"
# The sheet is a white page with black drawing: the preview is light on the
# whole, and a real share of it is dark.
mean=$(convert "$work/preview.png" -colorspace gray -format '%[fx:mean]' info:)
dark=$(convert "$work/preview.png" -colorspace gray -threshold 50% -format '%[fx:1-mean]' info:)
echo "preview: mean brightness $mean, dark share $dark"
awk -v m="$mean" 'BEGIN { exit !(m > 0.5) }' || fail "the preview is not a light sheet (mean $mean)"
awk -v d="$dark" 'BEGIN { exit !(d > 0.01 && d < 0.5) }' || fail "the preview holds no drawing (dark share $dark)"
