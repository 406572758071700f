#!/usr/bin/env bash
# Builds the optimised game and runs it: scripts/play.sh [ARGS...]
# BLENDIN_BIN=path runs that executable instead of building one.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BLENDIN_BIN:-}
if [ -z "$bin" ]; then
  . scripts/packages.sh
  scripts/deps.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
  jobs=$(nproc 2>/dev/null || echo 2)
  if [ ! -f build/release/build.ninja ]; then
    cmake --preset release >/dev/null
  fi
  cmake --build --preset release -j "$jobs" >/dev/null
  bin=build/release/app/blendin
fi

set +e
BLENDIN_HEADLESS_FALLBACK=1 "$bin" "$@"
rc=$?
set -e
# No display (the game has said so in one line): play the same game headless instead.
if [ "$rc" -eq 3 ]; then
  exec "$bin" --headless "$@"
fi
exit "$rc"
