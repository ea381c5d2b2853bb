#!/bin/sh
# The file search of F2 against find -iname on the same tree of 100,000
# small files in 2,000 folders (one in ten a .BAT, one in seven with a long
# host name that the search shows by its 8.3 alias), made afresh in a
# temporary folder and removed afterwards. The search walks, writes its list
# TAMBRIL.TMP, shows it in the viewer (left with Esc at once) and deletes it;
# find prints the paths.
# Goal: the search's time at most 1.0 of find's.
#
#   search_bench.sh BIN_DIR [FILES]
set -eu
BIN=$(cd "$1" && pwd)
FILES=${2:-100000}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tambril-search-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

mkdir -p "$WORK/c"
"$BIN/make_search_tree" "$WORK/c/TREE" "$FILES"
printf 'ticks 1\nkey 27 1\n' > "$WORK/keys"
# TAMBRIL_BEEP=off: the beep that ends a search lasts 250 ms with its pause.
export TAMBRIL_DRIVES="C=$WORK/c" TAMBRIL_DISPLAY=none TAMBRIL_SCRIPT="$WORK/keys" TAMBRIL_BEEP=off
unset TAMBRIL_MACHINE || true
cd "$WORK/c"
"$BIN/search_drive" 'C:\TREE\*.BAT'
echo "find: $(find "$WORK/c/TREE" -iname '*.bat' | wc -l) files"

echo "== $FILES files: the file search of C:\\TREE\\*.BAT against find -iname '*.bat'"
# hyperfine -N splits the command as a shell would: the pattern is quoted so
# that its backslashes reach the search.
hyperfine --warmup 1 --runs 10 -N \
  -n "file search" "$BIN/search_drive 'C:\\TREE\\*.BAT'" \
  -n "find -iname" "find $WORK/c/TREE -iname *.bat"
