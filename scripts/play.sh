#!/usr/bin/env bash
# Builds the optimised game and runs it: scripts/play.sh [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f build/release/build.ninja ]; then
  cmake --preset release >/dev/null
fi
cmake --build --preset release -j "$jobs" >/dev/null

set +e
build/release/app/blendin "$@"
rc=$?
set -e
# No display: play the same game headless instead.
if [ "$rc" -eq 3 ]; then
  echo "Running the headless game instead." >&2
  exec build/release/app/blendin --headless "$@"
fi
exit "$rc"
