#!/usr/bin/env bash
# Installs what building and testing TAMBRIL needs on Debian. Packages that
# are already there are left alone, so this is quick on a prepared machine.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config lld valgrind
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev zlib1g-dev libncurses-dev libattr1-dev libsdl2-dev
  libfluidsynth-dev libasound2-dev fluid-soundfont-gm timgm6mb-soundfont
  arj zip unzip tmux hyperfine less sox fluidsynth dosbox python3 nnn mc nano
  xvfb xterm imagemagick
  file dpkg-dev lintian man-db
  locales x11-apps x11-utils xdotool fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
