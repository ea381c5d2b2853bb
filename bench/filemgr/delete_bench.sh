#!/bin/sh
# The file manager's removal of a tree (F8 on a directory: every file named
# for the progress line, nothing followed through a link) against rm -rf on
# the same tree of 2,000 files, copied afresh before each run. Goal: at most
# 1.2 times rm -rf. On a disk the journal decides both times; TMPDIR=/dev/shm
# (a tmpfs) shows what the programs themselves cost.
#
#   delete_bench.sh BIN_DIR [TOTAL_MB] [FILES]
set -eu
BIN=$(cd "$1" && pwd)
MB=${2:-20}
FILES=${3:-2000}
. "$(dirname "$0")/../tree_drive.sh"
make_tree_drive "${TMPDIR:-/var/tmp}" delete

echo "== deleting a tree of $FILES files ($MB MB): F8 against rm -rf"
hyperfine --warmup 1 --runs 15 \
  --prepare "rm -rf $WORK/c/DEL; cp -r TREE DEL; sync" \
  -n "file manager F8" "$BIN/delete_tree 'C:\\DEL'" \
  -n "rm -rf" "rm -rf DEL"
cp -r TREE DEL
"$BIN/delete_tree" 'C:\DEL' && [ ! -e DEL ] && echo "the tree is gone"
