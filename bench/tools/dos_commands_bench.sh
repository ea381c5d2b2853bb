#!/bin/sh
# The DOS programs against their host peers (hyperfine, one run of each
# benchmark): DIR /S on a tree of 100,000 files in 1,100 folders against
# find -ls, and XCOPY /S /E of a tree of 2,000 files (200 MB, the archivers'
# benchmark tree) against cp -r. Goal: time ratios at most 1.2.
#
# XCOPY puts a file in place only once it is whole on the disk; cp -r leaves
# its data in the page cache. So the copy runs twice: on a RAM disk
# (/dev/shm), where a flush costs nothing and the ratio is the cost of the
# program itself, and on the disk of TMPDIR, beside cp -r and beside
# cp -r followed by sync, the durable peer.
#
#   dos_commands_bench.sh BIN_DIR [FILES] [COPY_MB] [COPY_FILES]
set -eu
BIN=$(cd "$1" && pwd)
FILES=${2:-100000}
MB=${3:-200}
COPY_FILES=${4:-2000}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tambril-bench-XXXXXX")
RAM=""
if [ -d /dev/shm ] && [ -w /dev/shm ]; then RAM=$(mktemp -d /dev/shm/tambril-bench-XXXXXX); fi
trap 'rm -rf "$WORK" ${RAM:+"$RAM"}' EXIT INT TERM
export TAMBRIL_DISPLAY=none
unset TAMBRIL_MACHINE TAMBRIL_DOS_PATH DIRCMD COPYCMD

mkdir -p "$WORK/c"
"$BIN/make_file_tree" "$WORK/c/TREE" "$FILES"
"$BIN/make_bench_tree" "$WORK/c/SRC" "$MB" "$COPY_FILES"
export TAMBRIL_DRIVES="C=$WORK/c"
cd "$WORK/c"

echo "== DIR /S against find -ls on $FILES files"
hyperfine -N --warmup 2 --runs 10 \
  -n "DIR /S" "$BIN/command /c 'dir /s C:\\TREE > NUL'" \
  -n "find -ls" "sh -c 'find TREE -ls > /dev/null'"

if [ -n "$RAM" ]; then
  mkdir -p "$RAM/c"
  cp -r SRC "$RAM/c/SRC"
  echo "== XCOPY /S /E against cp -r on a RAM disk: $COPY_FILES files, $MB MB"
  (
    export TAMBRIL_DRIVES="C=$RAM/c"
    cd "$RAM/c"
    hyperfine -N --warmup 1 --runs 10 --prepare "rm -rf $RAM/c/OUT" \
      -n "XCOPY /S /E" "$BIN/command /c 'xcopy C:\\SRC C:\\OUT\\ /s /e > NUL'" \
      -n "cp -r" "cp -r SRC OUT"
  )
fi

echo "== XCOPY /S /E against cp -r on the disk: $COPY_FILES files, $MB MB"
hyperfine -N --warmup 1 --runs 6 --prepare "sh -c 'rm -rf $WORK/c/OUT; sync'" \
  -n "XCOPY /S /E" "$BIN/command /c 'xcopy C:\\SRC C:\\OUT\\ /s /e > NUL'" \
  -n "cp -r" "cp -r SRC OUT" \
  -n "cp -r; sync" "sh -c 'cp -r SRC OUT; sync'"
