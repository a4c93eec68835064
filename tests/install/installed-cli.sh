#!/usr/bin/env bash
# Runs the installed zorvik-cli from a current folder that has nothing to do with
# the install or the build: through the launcher in bin/, through a symlink to the
# launcher in yet another folder, and as a lone copy without templates beside it.
#
#   installed-cli.sh PREFIX SOURCE_DIR BUILD_CLI WORK_DIR
set -euo pipefail
stage=$1
source=$2
buildCli=$3
work=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/links" "$work/lonely"
cp "$source/examples/riser.zv" "$source/examples/section.zv" "$work/"
cd "$work/elsewhere"

# The calculation: the installed program prints what the build's does.
timeout 60 "$stage/bin/zorvik-cli" calc ../riser.zv ../section.zv >calc.out 2>calc.err ||
  fail "calc exited with $? ($(cat calc.err))"
[ ! -s calc.err ] || fail "calc wrote to standard error: $(cat calc.err)"
timeout 60 "$buildCli" calc ../riser.zv ../section.zv >calc.expected
cmp -s calc.out calc.expected || { diff calc.expected calc.out >&2; fail "installed calc differs from the build's"; }
# Both projects and their results are in it, not just an empty success.
[ "$(grep -c '=' calc.out)" -ge 20 ] || fail "calc printed too little: $(cat calc.out)"

# The sheet needs the templates: they are found beside the real executable,
# whichever link the program is started through.
ln -s "$stage/bin/zorvik-cli" "$work/links/zv"
(cd "$work" && timeout 60 "$buildCli" sheet riser.zv "$work/riser.expected.bmp" --separator , &&
  timeout 60 "$buildCli" sheet section.zv "$work/section.expected.bmp" --separator ,)
for launcher in "$stage/bin/zorvik-cli" "$work/links/zv"; do
  for project in riser section; do
    rm -f "$project.bmp"
    timeout 60 "$launcher" sheet "../$project.zv" "$project.bmp" --separator , 2>sheet.err ||
      fail "$launcher sheet $project exited with $? ($(cat sheet.err))"
    cmp -s "$project.bmp" "$work/$project.expected.bmp" || fail "$launcher: $project sheet differs from the build's"
  done
done

# A copy with no templates beside it refuses the sheet, so the ones above were
# not found through the current folder or the build tree.
cp "$stage/lib/zorvik/zorvik-cli" "$work/lonely/"
cp "$stage/lib/zorvik/"pic*.bmp .
status=0
timeout 60 "$work/lonely/zorvik-cli" sheet ../riser.zv lonely.bmp 2>lonely.err || status=$?
[ "$status" = 1 ] || fail "lonely copy exited with $status"
grep -q 'pic[1-8]\.bmp' lonely.err || fail "lonely copy did not name the missing template: $(cat lonely.err)"
[ ! -e lonely.bmp ] || fail "lonely copy wrote a sheet"
echo "installed zorvik-cli: calc and sheet match the build's"
