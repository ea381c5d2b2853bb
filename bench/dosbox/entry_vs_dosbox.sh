#!/usr/bin/env bash
# One whole session run of a DOS program from the menu (start, Enter, the
# menu drawn again, F3) against DOSBox run by hand on the same program with
# the same settings, both headless, timed side by side by hyperfine.
# Usage: entry_vs_dosbox.sh path/to/dosbox_bench
set -euo pipefail
bench=${1:?usage: entry_vs_dosbox.sh path/to/dosbox_bench}
dosbox=${TAMBRIL_DOSBOX:-$(command -v dosbox)}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bench" --write "$dir"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
hyperfine --warmup 2 --runs 15 -N \
  -n "menu entry (whole session)" "$bench --session" \
  -n "dosbox by hand" "$dosbox -conf $dir/DOSBOX.CONF $dir/WRITER.COM -exit"
