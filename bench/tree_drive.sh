# Sourced by the benchmark scripts that work on a tree of files: makes a
# temporary folder (removed at the end) whose c/ is drive C: and holds the
# tree C:\TREE of $MB megabytes in $FILES files, and goes into it.
#
#   make_tree_drive TEMP_ROOT NAME   (needs BIN, MB and FILES; sets WORK)
make_tree_drive() {
  WORK=$(mktemp -d "$1/tambril-$2-XXXXXX")
  trap 'rm -rf "$WORK"' EXIT INT TERM
  mkdir -p "$WORK/c"
  "$BIN/make_bench_tree" "$WORK/c/TREE" "$MB" "$FILES"
  export TAMBRIL_DRIVES="C=$WORK/c"
  unset TAMBRIL_MACHINE
  cd "$WORK/c"
}
