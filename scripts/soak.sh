#!/usr/bin/env bash
# A long headless bot session: scripts/soak.sh [LEVELS] (default 10000).
# Fails when a level takes more than 15 minutes of game time (or never ends), when the game exits
# with an error, or when the resident memory at the end is more than 5 % above that after the
# first 100 levels. Builds and uses the optimised game (release preset) unless BLENDIN names one.
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-10000}"
if ! [[ "$levels" =~ ^[0-9]+$ ]] || (( levels < 1 || levels > 10000000 )); then
  echo "soak: LEVELS must be a whole number from 1 to 10000000, got '$levels'" >&2
  exit 2
fi
if [[ -z "${BLENDIN:-}" ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target blendin >/dev/null
  BLENDIN=build/release/app/blendin
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/blendin-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
exec python3 scripts/soak_watch.py "$BLENDIN" "$work" "$levels"
