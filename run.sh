#!/usr/bin/env bash
# Builds TAMBRIL and starts it with its embedded defaults.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBRIL_TESTS=OFF -DTAMBRIL_BENCH=OFF >/dev/null
cmake --build build
exec build/bin/tambril "$@"
