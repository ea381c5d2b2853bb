#!/bin/sh
# The document viewer against less on the same 1 GB text file, both on a
# pseudo terminal of 80 x 25, each key typed once the program has read the
# one before (pty_keys): opening and leaving, 50 times PgDn, End, and a
# search for the word of the file's last line (through the whole file). The
# file is made afresh in a temporary folder and removed afterwards.
# The viewer is left with a right click (its other way out): a lone Esc
# waits 25 ms to be told from the start of a key's sequence.
# Goals: each step no slower than less's, and in constant time whatever the
# file's size; the search at least 5 times as fast as less's.
#
#   viewer_bench.sh BIN_DIR [MB]
set -eu
BIN=$(cd "$1" && pwd)
MB=${2:-1024}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tambril-viewer-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

"$BIN/make_bench_text" "$WORK/BENCH.TXT" "$MB"
export TAMBRIL_DRIVES="C=$WORK" TAMBRIL_ESCDELAY=5 TERM=xterm-256color LESSHISTFILE=-
unset TAMBRIL_MACHINE TAMBRIL_DISPLAY LESS || true

OURS="-- $BIN/view_file C:\\BENCH.TXT"
LESS="-- less $WORK/BENCH.TXT"
KEYS="$BIN/pty_keys 80 25"
PGDN=$(for i in $(seq 50); do printf '\\e[6~ '; done)
NEEDLE="N E E D L E"
QUIT="'\\e[<2;5;5M' '\\e[<2;5;5m'"

echo "== $MB MB: opening, then leaving"
hyperfine --warmup 1 --runs 10 -N \
  -n "viewer" "$KEYS $QUIT $OURS" -n "less" "$KEYS q $LESS"
echo "== 50 times PgDn"
hyperfine --warmup 1 --runs 10 -N \
  -n "viewer" "$KEYS $PGDN $QUIT $OURS" -n "less" "$KEYS $PGDN q $LESS"
echo "== End"
hyperfine --warmup 1 --runs 10 -N \
  -n "viewer" "$KEYS '\\e[F' $QUIT $OURS" -n "less" "$KEYS G q $LESS"
echo "== a search through the whole file"
hyperfine --warmup 1 --runs 5 -N \
  -n "viewer" "$KEYS '\\es' $NEEDLE '\\r' $QUIT $OURS" -n "less" "$KEYS / $NEEDLE '\\r' q $LESS"
