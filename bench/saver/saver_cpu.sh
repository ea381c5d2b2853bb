#!/usr/bin/env bash
# The share of one core that the running saver takes, measured on its real
# process over some seconds: in tmux (half blocks, 80 x 25) and, where Xvfb
# and xterm are installed, in xterm as a VT340 (sixel, 80 x 25 and 200 x 60).
#   bench/saver/saver_cpu.sh [bin folder] [seconds]
set -euo pipefail
bin=$(realpath "${1:-build-test/bin}")
seconds=${2:-20}
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Prints the share of one core that process $1 took over $seconds seconds.
measure() {
  local pid=$1 label=$2 start end
  sleep 2  # past the start and the first full frame
  start=$(cpu_ticks "$pid")
  sleep "$seconds"
  end=$(cpu_ticks "$pid")
  awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%-34s %5.2f %% of one core\n", l, 100 * t / hz / s }'
}

socket=tambril-saver-cpu-$$
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "exec $bin/tambrils -A-"
measure "$(tmux -L "$socket" list-panes -F '#{pane_pid}')" "tmux, half blocks, 80 x 25"
tmux -L "$socket" kill-server

if command -v Xvfb >/dev/null && command -v xterm >/dev/null; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp 2>/dev/null)
  read -r display <&3
  xvfb=$!
  for geometry in "80x25 -fn 10x20" "200x60 -fn 9x15"; do
    set -- $geometry
    DISPLAY=:$display xterm -ti vt340 -geometry "$1+0+0" "${@:2}" -e "$bin/tambrils" -A- &
    term=$!
    sleep 1
    measure "$(pgrep -P "$term" | head -1)" "xterm vt340, sixel, $1 ($3)"
    kill "$term"
  done
  kill "$xvfb" 2>/dev/null || true
fi
