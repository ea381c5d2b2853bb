#!/bin/sh
# PKZIP -es against zip -1 and PKUNZIP against unzip -o on the same tree of
# about 200 MB in 2,000 files, and PKUNZIP against unzip -o on 10,000 small
# files, made afresh in a temporary folder (not kept). Goals: PKUNZIP's time
# at most 1.05 of unzip's on both, PKZIP's at most 1.1 of zip's, the archive
# at most 1.02 of zip's size.
#
#   archivers_bench.sh BIN_DIR [TOTAL_MB] [FILES] [SMALL_FILES]
set -eu
BIN=$(cd "$1" && pwd)
MB=${2:-200}
FILES=${3:-2000}
SMALL=${4:-10000}
. "$(dirname "$0")/../tree_drive.sh"
make_tree_drive "${TMPDIR:-/tmp}" bench

echo "== packing: PKZIP -es against zip -1"
hyperfine --warmup 1 --runs 5 \
  --prepare "rm -f $WORK/c/OURS.ZIP $WORK/c/theirs.zip" \
  -n "pkzip -es" "$BIN/pkzip -es -rp OURS 'C:\\TREE\\*.*' >/dev/null" \
  -n "zip -1" "cd TREE && zip -q -1 -r ../theirs.zip ."
"$BIN/pkzip" -es -rp OURS 'C:\TREE\*.*' >/dev/null
(cd TREE && zip -q -1 -r ../theirs.zip .)
ours=$(stat -c %s OURS.ZIP)
theirs=$(stat -c %s theirs.zip)
awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "size: pkzip -es %d, zip -1 %d, ratio %.4f (goal <= 1.02)\n", o, t, o / t }'

echo "== unpacking the same archive: PKUNZIP -o -d against unzip -o"
hyperfine --warmup 1 --runs 5 \
  --prepare "rm -rf $WORK/c/OUT && mkdir $WORK/c/OUT" \
  -n "pkunzip -o -d" "$BIN/pkunzip -o -d theirs.zip 'C:\\OUT' >/dev/null" \
  -n "unzip -o" "unzip -o -q theirs.zip -d OUT"
hyperfine --warmup 1 --runs 5 \
  --prepare "rm -rf $WORK/c/OUT && mkdir $WORK/c/OUT" \
  -n "pkunzip -o -d (our archive)" "$BIN/pkunzip -o -d OURS.ZIP 'C:\\OUT' >/dev/null" \
  -n "unzip -o (our archive)" "unzip -o -q OURS.ZIP -d OUT"

echo "== unpacking $SMALL small files: PKUNZIP -o -d against unzip -o"
"$BIN/make_many_files" "$WORK/c/SMALL" "$SMALL"
(cd SMALL && zip -q -1 -r ../small.zip .)
rm -rf SMALL
hyperfine --warmup 1 --runs 10 \
  --prepare "rm -rf $WORK/c/OUT && mkdir $WORK/c/OUT" \
  -n "pkunzip -o -d (small files)" "$BIN/pkunzip -o -d small.zip 'C:\\OUT' >/dev/null" \
  -n "unzip -o (small files)" "unzip -o -q small.zip -d OUT"
