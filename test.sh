#!/usr/bin/env bash
# Builds TAMBRIL with every test and runs them all. TAMBRIL_SANITIZE=ON
# builds and runs them under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
sanitize="${TAMBRIL_SANITIZE:-OFF}"
dir=build-test
[ "$sanitize" = ON ] && dir=build-asan
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBRIL_SANITIZE="$sanitize" >/dev/null
cmake --build "$dir"
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 300
