#!/usr/bin/env bash
# Kills a headless bot session at many moments and checks the save store after each kill.
#
#   scripts/kill-test.sh [N]          N random kills (SIGKILL) of one long session (default 1000)
#   scripts/kill-test.sh --each-write [LEVELS]
#                                     runs a LEVELS-level session (default 5; it starts with 2000
#                                     coins, and with seed 11 the bot buys a character in it) once
#                                     for every store write k it makes, ended just before write k
#
# After each kill: the store passes PRAGMA integrity_check, the game reads every document without
# keeping one aside as unreadable, and the progress on disk (coins and the characters they bought,
# won and played levels, characters, monster progress) is not behind the level lines the run had
# printed. Prints the counts; exits 1 on any failure. BLENDIN names the binary to test (default: the
# dev build, built first).
set -uo pipefail
cd "$(dirname "$0")/.."

mode=random
count=1000
if [[ "${1:-}" == "--each-write" ]]; then
  mode=each-write
  count="${2:-5}"
elif [[ -n "${1:-}" ]]; then
  count="$1"
fi
if ! [[ "$count" =~ ^[0-9]+$ ]] || (( count < 1 || count > 1000000 )); then
  echo "kill-test: the count must be a whole number from 1 to 1000000, got '$count'" >&2
  exit 2
fi

if [[ -z "${BLENDIN:-}" ]]; then
  cmake --preset dev >/dev/null && cmake --build --preset dev --target blendin >/dev/null || exit 1
  BLENDIN=build/dev/app/blendin
fi
check=scripts/kill_check.py
work=$(mktemp -d "${TMPDIR:-/tmp}/blendin-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
runs=0

# Reads the folder back with the game (a session of no levels loads every record), then checks it.
verify() {  # folder before-snapshot stdout label
  local dir="$1" before="$2" out="$3" label="$4" problems
  "$BLENDIN" --headless --data-dir "$dir" --levels 0 --seed 1 >/dev/null 2>"$work/read.err"
  problems=$(python3 "$check" check "$dir" "$before" "$out" 2>&1)
  if [[ $? -ne 0 ]]; then
    failures=$((failures + 1))
    echo "FAIL $label:"
    sed 's/^/  /' <<<"$problems"
    cp -r "$dir" "$work/../blendin-kill-failure-$label" 2>/dev/null && echo "  (folder kept as $work/../blendin-kill-failure-$label)"
  fi
  runs=$((runs + 1))
}

if [[ "$mode" == random ]]; then
  dir="$work/data"
  mkdir -p "$dir"
  seed=1
  for ((i = 1; i <= count; i++)); do
    python3 "$check" snapshot "$dir" >"$work/before.json" 2>/dev/null || echo "{}" >"$work/before.json"
    "$BLENDIN" --headless --data-dir "$dir" --levels 100000 --seed "$seed" >"$work/out.txt" 2>"$work/err.txt" &
    pid=$!
    # From the first moments of start-up to a few levels in.
    sleep "$(python3 -c "import random; print(round(random.choice([random.uniform(0, 0.3), random.uniform(0, 4)]), 3))")"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    verify "$dir" "$work/before.json" "$work/out.txt" "kill-$i"
    seed=$((seed + 1))
    (( i % 100 == 0 )) && echo "kill-test: $i kills, $failures failures"
  done
else
  # One clean session counts its writes; then one session per write, ended just before it.
  start() {  # folder: a store holding 2000 coins
    mkdir -p "$1"
    echo '{"GameData_PrefsKey":"{\"Coins\":2000}"}' >"$work/rich.json"
    "$BLENDIN" --data-dir "$1" data import "$work/rich.json" >/dev/null
  }
  dir="$work/count"
  start "$dir"
  BLENDIN_STORE_WRITE_COUNT="$work/writes" "$BLENDIN" --headless --data-dir "$dir" --levels "$count" --seed 11 \
    >"$work/out.txt" 2>"$work/err.txt" || { echo "kill-test: the clean session failed"; cat "$work/err.txt"; exit 1; }
  writes=$(cat "$work/writes")
  echo "kill-test: a $count-level session makes $writes store writes"
  for ((k = 1; k <= writes; k++)); do
    dir="$work/write-$k"
    start "$dir"
    python3 "$check" snapshot "$dir" >"$work/before.json"
    BLENDIN_ABORT_AT_STORE_WRITE=$k "$BLENDIN" --headless --data-dir "$dir" --levels "$count" --seed 11 \
      >"$work/out.txt" 2>"$work/err.txt" &
    wait $! 2>/dev/null
    verify "$dir" "$work/before.json" "$work/out.txt" "write-$k"
    rm -rf "$dir"
  done
fi

echo "kill-test: $runs runs ($mode), $failures failures"
(( failures == 0 ))
