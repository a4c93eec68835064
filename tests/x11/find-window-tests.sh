#!/usr/bin/env bash
# find-window.py among windows that come and go (window-churn.py) on a virtual
# X display of its own: it finds the lasting window of the title and size asked
# for, passes over the vanishing ones, the ones titled only like it and the
# ones too small, and when nothing fits it fails and says what there was.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ZORVIK_FIND_DISPLAY:-}" ]; then
  export ZORVIK_FIND_DISPLAY=1
  exec timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "$@"
fi
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
churn=
trap 'kill $churn 2>/dev/null || true; rm -rf "$work"' EXIT
find() { python3 "$here/find-window.py" "$@" 2>"$work/err"; }
start_churn() { # DELAY [TITLE W H]: the churn, and the lasting window's id once shown
  kill $churn 2>/dev/null || true
  python3 "$here/window-churn.py" "$@" >"$work/id" &
  churn=$!
}

# The lasting window, shown a second after the search began.
start_churn 1 ZORVIK 900 700
found=$(find --name ZORVIK --min-size 831x595 --timeout 30) || fail "the window was not found: $(cat "$work/err")"
[ "$found" = "$(cat "$work/id") 900 700" ] || fail "found '$found', not window $(cat "$work/id")"
echo "found the lasting window among the churn: $found"

# The same window excluded: nothing else fits.
if find --name ZORVIK --min-size 831x595 --not "${found%% *}" --timeout 3; then
  fail "an excluded window was taken"
fi
grep -q "no visible window titled /ZORVIK/ of at least 831x595 appeared in 3 s" "$work/err" ||
  fail "the failure does not say what was searched for: $(cat "$work/err")"
grep -qE "[0-9]+ x 'ZORVIK 2' 900x700, visible at the end" "$work/err" ||
  fail "the failure does not list the windows there were: $(cat "$work/err")"
echo "an excluded window is not taken, and the failure lists what there was"

# Only churn, no lasting window: a failure at the deadline, not an X error.
start_churn 1000
if found=$(find --name ZORVIK --min-size 831x595 --timeout 3); then fail "a vanishing window was taken: $found"; fi
grep -q "appeared in 3 s" "$work/err" || fail "not a failure at the deadline: $(cat "$work/err")"
echo "among vanishing windows alone it fails at its deadline"

# The program that should show the window has ended: no waiting for the deadline.
kill $churn
sh -c 'exit 3' &
ended=$!
sleep 0.5
start=$SECONDS
if find --name ZORVIK --timeout 60 --pid "$ended"; then fail "a window was found for an ended program"; fi
((SECONDS - start < 30)) || fail "waited $((SECONDS - start)) s for an ended program"
grep -q "before its program (process $ended) ended" "$work/err" || fail "the ended program is not named: $(cat "$work/err")"
echo "an ended program ends the search"
