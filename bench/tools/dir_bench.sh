#!/bin/sh
# DIR of the command interpreter against ls -l on a folder of 100,000 files
# (half 8.3 names, half long names with aliases), made afresh in a temporary
# folder. Goal: DIR at most 1.1 times ls -l.
#
#   dir_bench.sh BIN_DIR [FILES]
set -eu
BIN=$(cd "$1" && pwd)
FILES=${2:-100000}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tambril-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

mkdir -p "$WORK/c"
"$BIN/make_many_files" "$WORK/c/BIG" "$FILES"
export TAMBRIL_DRIVES="C=$WORK/c"
export TAMBRIL_DISPLAY=none
unset TAMBRIL_MACHINE
cd "$WORK/c"

echo "== DIR against ls -l on $FILES files"
hyperfine -N --warmup 2 --runs 10 \
  -n "DIR" "$BIN/command /c dir C:\\BIG" \
  -n "ls -l" "ls -l BIG"
