# Sourced by the window scripts: the steps each takes to run on an X server of
# its own, whatever display the caller has.

# zorvik_on_own_display MARK SECONDS WORK SCRIPT ARGUMENT...: unless the
# variable MARK is set, empties the folder WORK and runs SCRIPT again with its
# arguments on a new virtual X display, at most SECONDS, in place of this run.
zorvik_on_own_display() {
  local mark=$1 seconds=$2 work=$3
  shift 3
  [ -z "${!mark:-}" ] || return 0
  rm -rf "$work"
  mkdir -p "$work"
  export "$mark=1"
  exec timeout "$seconds" xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$@"
}

fail() { echo "FAIL: $*" >&2; exit 1; }
