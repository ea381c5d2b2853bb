#!/bin/sh
# The file manager's tree copy (F5 on a directory, copies made durable)
# against cp -r on the same tree of 2,000 files, made afresh in a temporary
# folder on the disk (not in memory). Goal: at most 1.2 times cp -r. cp -r
# followed by a flush of its file system (sync -f) shows what making the
# copies durable costs on this disk.
#
#   copy_bench.sh BIN_DIR [TOTAL_MB] [FILES]
set -eu
BIN=$(cd "$1" && pwd)
MB=${2:-20}
FILES=${3:-2000}
. "$(dirname "$0")/../tree_drive.sh"
make_tree_drive "${TMPDIR:-/var/tmp}" copy
sync

echo "== copying a tree of $FILES files ($MB MB): F5 against cp -r"
hyperfine --warmup 1 --runs 10 \
  --prepare "rm -rf $WORK/c/OUT; sync" \
  -n "file manager F5 (durable)" "$BIN/copy_tree 'C:\\TREE' 'C:\\OUT'" \
  -n "cp -r" "cp -r TREE OUT" \
  -n "cp -r, then sync -f" "cp -r TREE OUT && sync -f OUT"
rm -rf OUT
"$BIN/copy_tree" 'C:\TREE' 'C:\OUT'
diff -r TREE OUT && echo "the copy is whole"
