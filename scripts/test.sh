#!/usr/bin/env bash
# Builds and runs every test: scripts/test.sh [--asan | --tsan]
# --tsan builds only the threaded code and its tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=dev
case "${1:-}" in
  "") ;;
  --asan) preset=asan ;;
  --tsan) preset=tsan ;;
  *) echo "usage: scripts/test.sh [--asan | --tsan]" >&2; exit 2 ;;
esac
. scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
