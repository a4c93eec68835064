#!/usr/bin/env bash
# Renders each installed manual page with man -l as a reader would, with every
# groff warning on: none may be given. Each page goes into the test log. Then
# zorvik-cli's page must say all its --help says, line by line, so that a page
# left behind by a changed program is caught; the window program's page must
# carry the build's version and name the templates it reads.
#
#   manpages.sh PREFIX
set -euo pipefail
stage=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
export LC_ALL=C.UTF-8 MANROFFSEQ=

version=$("$stage/bin/zorvik-cli" --version | head -n 1 | sed -n 's/^zorvik-cli //p')
[ -n "$version" ] || fail "zorvik-cli --version names no version"

render() { MANWIDTH=$1 man -E UTF-8 -l "$2"; }
for page in zorvik zorvik-cli; do
  file=$stage/share/man/man1/$page.1.gz
  [ -f "$file" ] || fail "no $file"
  gzip -t "$file" || fail "$file is not gzip"
  warnings=$(man --warnings=w -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null) ||
    fail "man could not render $file: $warnings"
  [ -z "$warnings" ] || fail "$page.1 renders with warnings:"$'\n'"$warnings"
  echo "=== man -l $file"
  render 80 "$file"
  footer=$(render 80 "$file" | tail -n 1)
  [[ "$footer" == "$page $version "* ]] || fail "$page.1 is of another version: $footer"
done

# Wide enough that no paragraph of the help is broken or hyphenated in the page.
python3 - "$stage/bin/zorvik-cli" <(render 1000 "$stage/share/man/man1/zorvik-cli.1.gz") <<'PY'
import re, subprocess, sys
program, page_file = sys.argv[1], sys.argv[2]
squeeze = lambda text: " ".join(text.split())
page = squeeze(open(page_file, encoding="utf-8").read())
help_text = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
headings = {"Options:": "OPTIONS", "Exit status:": "EXIT STATUS", "Files:": "FILES"}
missing = []
for line in help_text.splitlines():
    line = squeeze(re.sub(r"^(Usage:|\s*or:)\s*", "", line))
    line = headings.get(line, line)
    if line and line not in page:
        missing.append(line)
if missing:
    sys.exit("zorvik-cli.1 lacks these lines of --help:\n  " + "\n  ".join(missing))
PY

zorvikPage=$(render 1000 "$stage/share/man/man1/zorvik.1.gz")
for text in 'pic1.bmp ... pic8.bmp' 'lib/zorvik' 'zorvik-cli(1)' 'EXIT STATUS' 'FILES'; do
  grep -qF -- "$text" <<<"$zorvikPage" || fail "zorvik.1 does not say $text"
done
echo "manual pages render without warnings; zorvik-cli.1 says all of --help"
