# The steps the scripts of tools/ share. Sourced, not run, after
# `set -euo pipefail`; the functions work from the project's root:
#   . tools/lib.sh

# The per-machine cache of what is slow to build and does not change (Qt and
# the libraries for Windows, wine's fonts), outside every clone.
zorvik_cache=${ZORVIK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zorvik}

# CMake's compiler launchers for the compiler cache, when it is installed:
# "${zorvik_launchers[@]}" on a configure line.
zorvik_launchers=()
if command -v ccache >/dev/null; then
  zorvik_launchers=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Every build through the compiler cache outside the clone, with paths taken
# relative to the clone, so that a fresh clone finds what an earlier one built.
zorvik_use_compiler_cache() {
  if command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
  fi
}

# zorvik_native_cli JOBS: this machine's zorvik-cli, the reference of every
# comparison, built first when the everyday build has none; prints its path.
zorvik_native_cli() {
  if [ ! -x build/dev/bin/zorvik-cli ]; then
    cmake --preset dev >/dev/null
    cmake --build --preset dev --target zorvik-cli -j "$1" >&2
  fi
  echo "$PWD/build/dev/bin/zorvik-cli"
}

# zorvik_cross_gtest NAME JOBS CMAKE-ARGUMENT...: GoogleTest for a cross build,
# from Debian's /usr/src/googletest, built once into build/NAME-gtest/install
# with the arguments given (the toolchain among them); prints the prefix.
zorvik_cross_gtest() {
  local name=$1 jobs=$2
  shift 2
  local prefix=$PWD/build/$name-gtest/install
  if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
    echo "=== build: GoogleTest for $name" >&2
    cmake -S /usr/src/googletest -B "build/$name-gtest/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF "$@" >/dev/null
    cmake --build "build/$name-gtest/build" -j "$jobs" >&2
    cmake --install "build/$name-gtest/build" >/dev/null
  fi
  echo "$prefix"
}

# zorvik_ctest_passed LOG: the tests that passed by every whole ctest run the log
# holds ("100% tests passed, 0 tests failed out of N"), added up.
zorvik_ctest_passed() {
  sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$1" | awk '{ n += $1 } END { print n + 0 }'
}

# zorvik_each_in_parallel JOBS FUNCTION ARGUMENT...: runs FUNCTION ARGUMENT for
# each argument, JOBS at a time; fails when any of them fails.
zorvik_each_in_parallel() {
  local jobs=$1 function=$2 argument running=0 failed=0
  shift 2
  for argument in "$@"; do
    if ((running == jobs)); then
      wait -n || failed=1
      running=$((running - 1))
    fi
    "$function" "$argument" &
    running=$((running + 1))
  done
  while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
  done
  return "$failed"
}

# What a foreign program prints is compared as it is, unless the script that
# sources this defines zorvik_foreign_lines again (Windows: CR LF lines).
zorvik_foreign_lines() { cat; }

# zorvik_generate_projects FOLDER: the projects every comparison runs on,
# ZORVIK_COMPARE_PROJECTS of them (3000 by default), always the same ones.
zorvik_generate_projects() {
  python3 tools/generate-projects "$1" "${ZORVIK_COMPARE_PROJECTS:-3000}"
}

# zorvik_compare_cli NAME JOBS PROJECTS RUN...: the projects of the folder
# PROJECTS (zorvik_generate_projects) through a foreign zorvik-cli, started by
# the words RUN, and this machine's: calc must print the
# same bytes and end with the same status, a thousand projects a run (a Windows
# command line holds at most 32767 characters); resave, on every tenth project
# (the stress cases among them; a start costs a tenth of a second under an
# emulator), JOBS at a time, must write the same bytes with the same words and
# status. The foreign program's output passes through zorvik_foreign_lines.
zorvik_compare_cli() {
  local name=$1 jobs=$2 projects=$3
  shift 3
  local foreign=("$@") native
  native=$(zorvik_native_cli "$jobs")
  (
    cd "$projects"
    ls p*.zv | split -l 1000 - run.
    set +e
    for run in run.*; do
      mapfile -t files <"$run"
      "$native" calc "${files[@]}" >>native.out 2>>native.err
      echo "exit $?" >>native.out
      "${foreign[@]}" calc "${files[@]}" >foreign.stdout 2>foreign.stderr
      status=$?
      zorvik_foreign_lines <foreign.stdout >>foreign.out || exit 1
      zorvik_foreign_lines <foreign.stderr >>foreign.err || exit 1
      echo "exit $status" >>foreign.out
    done
    set -e
    computed=$(grep -c '^mode=' native.out || true)
    refused=$(wc -l <native.err)
    if ! cmp -s native.out foreign.out || ! cmp -s native.err foreign.err; then
      diff native.out foreign.out | head -20
      diff native.err foreign.err | head -20
      echo "$name and $(uname -m) differ" >&2
      exit 1
    fi
    echo "same output for $(ls p*.zv | wc -l) projects ($computed computed, $refused refused or failed)"

    # Each project's words go to a file of their own, put together in the
    # projects' order afterwards.
    mkdir native foreign resaved
    resaveBoth() { # PROJECT
      local project=$1 status
      "$native" resave "$project" "native/$project" 2>"resaved/$project.native"
      echo "$project exit $?" >>"resaved/$project.native"
      "${foreign[@]}" resave "$project" "foreign/$project" 2>"resaved/$project.stderr"
      status=$?
      zorvik_foreign_lines <"resaved/$project.stderr" >"resaved/$project.foreign" || return 1
      echo "$project exit $status" >>"resaved/$project.foreign"
    }
    mapfile -t resaveProjects < <(ls p*.zv | awk 'NR % 10 == 1')
    set +e
    zorvik_each_in_parallel "$jobs" resaveBoth "${resaveProjects[@]}" || exit 1
    for project in "${resaveProjects[@]}"; do
      cat "resaved/$project.native" >>native.resave
      cat "resaved/$project.foreign" >>foreign.resave
    done
    set -e
    if ! cmp -s native.resave foreign.resave || ! diff -r native foreign >/dev/null; then
      diff native.resave foreign.resave | head -20
      diff -r native foreign | head -20
      echo "$name and $(uname -m) resave differently" >&2
      exit 1
    fi
    echo "same bytes resaved from $(grep -c exit native.resave) projects ($(ls native | wc -l) written)"
  )
}
