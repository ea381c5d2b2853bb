#!/bin/sh
# The CPU time TAMBRILD takes to play a WAV file (44.1 kHz, 16-bit stereo)
# and a MIDI song of the same length, and the CPU time fluidsynth takes for
# the same song with the same sound font and the same output (SDL's disk
# audio driver), in one hyperfine run each. Goals: the WAV under 1% of one
# core, the song at most 1.2 times fluidsynth's CPU.
#
#   player_cpu_bench.sh BIN_DIR [SECONDS] [RUNS]
set -eu
BIN=$(cd "$1" && pwd)
SECONDS_LONG=${2:-60}
RUNS=${3:-3}
FONT=${TAMBRIL_SOUNDFONT:-/usr/share/sounds/sf2/default-GM.sf2}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tambril-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

mkdir -p "$WORK/c/SB16/DRV" "$WORK/c/SND" "$WORK/c/TAMBRIL"
for driver in CTVDSK CTWDSK CTMIDI AUXDRV; do ln -s "$BIN/$driver.DRV" "$WORK/c/SB16/DRV/$driver.DRV"; done
sox -n -r 44100 -b 16 -c 2 "$WORK/c/SND/BENCH.WAV" synth "$SECONDS_LONG" sine 220 sine 330 vol 0.4
"$BIN/make_bench_song" "$WORK/c/SND/BENCH.MID" "$SECONDS_LONG"
printf 'ticks 100000\n' >"$WORK/script"

export TAMBRIL_DRIVES="C=$WORK/c" TAMBRIL='C:\TAMBRIL' SOUND='C:\SB16' BLASTER='A220 I5 D1 H5 P330 T6'
export TAMBRIL_DISPLAY=none TAMBRIL_SCRIPT="$WORK/script" TAMBRIL_BEEP=off TAMBRIL_SOUNDFONT="$FONT"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
unset TAMBRIL_MACHINE TAMBRIL_CLOCK

cpu() {  # the mean user + system seconds of a hyperfine result file
  awk -F'[:,]' '/"user"/ { u = $2 } /"system"/ { s = $2; print u + s; exit }' "$1"
}
wall() {
  awk -F'[:,]' '/"mean"/ { print $2; exit }' "$1"
}

echo "== a ${SECONDS_LONG} s WAV file"
hyperfine --ignore-failure --runs "$RUNS" --export-json "$WORK/wav.json" \
  -n "tambrild (WAV)" "$BIN/tambrild 'C:\\SND\\BENCH.WAV' 101 1"
echo "== a ${SECONDS_LONG} s MIDI song, with $FONT"
hyperfine --ignore-failure --runs "$RUNS" --export-json "$WORK/midi.json" \
  -n "tambrild (MIDI)" "$BIN/tambrild 'C:\\SND\\BENCH.MID' 101 1" \
  -n "fluidsynth (same song)" "fluidsynth -a sdl2 -ni -q '$FONT' '$WORK/c/SND/BENCH.MID'"

wav=$(cpu "$WORK/wav.json")
ours=$(awk -F'[:,]' '/"user"/ { u = $2 } /"system"/ { n++; if (n == 1) { print u + $2 } }' "$WORK/midi.json")
theirs=$(awk -F'[:,]' '/"user"/ { u = $2 } /"system"/ { n++; if (n == 2) { print u + $2 } }' "$WORK/midi.json")
awk -v w="$wav" -v o="$ours" -v t="$theirs" -v s="$SECONDS_LONG" 'BEGIN {
  printf "WAV:  %.3f CPU s for %d s of sound, %.2f%% of one core (goal < 1%%)\n", w, s, 100 * w / s
  printf "MIDI: %.3f CPU s for %d s of song, %.3f CPU s a second of music\n", o, s, o / s
  printf "fluidsynth: %.3f CPU s, %.3f a second of music\n", t, t / s
  printf "MIDI against fluidsynth: %.3f (goal <= 1.2)\n", o / t
}'
