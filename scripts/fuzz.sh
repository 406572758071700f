#!/usr/bin/env bash
# Runs every libFuzzer target for SECONDS each (default 60): scripts/fuzz.sh [SECONDS] [TARGET...]
# Targets: records (the stored documents), content (scenes and templates), data_import,
# remote_config (the fetched remote settings), recording (replay files).
# Each starts from its seed corpus in fuzz/corpus/<target> and the regression inputs in
# fuzz/regressions/<target>; what it learns stays in build/fuzz/corpus. A crash is written to
# build/fuzz/crashes/<target>/: fix it, then copy the input into fuzz/regressions/<target>/ so the
# ordinary tests replay it. Exits 1 when any target found a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || (( seconds < 1 || seconds > 86400 )); then
  echo "fuzz: SECONDS must be a whole number from 1 to 86400, got '$seconds'" >&2
  exit 2
fi
shift || true
targets=("$@")
(( ${#targets[@]} )) || targets=(records content data_import remote_config recording)

. scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

failed=0
for t in "${targets[@]}"; do
  bin="build/fuzz/fuzz/fuzz_$t"
  [[ -x "$bin" ]] || { echo "fuzz: no target '$t'" >&2; exit 2; }
  corpus="build/fuzz/corpus/$t" crashes="build/fuzz/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  echo "fuzz: $t for $seconds s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$corpus" "fuzz/corpus/$t" "fuzz/regressions/$t" \
      >"build/fuzz/$t.log" 2>&1; then
    failed=1
    echo "fuzz: $t FAILED; see build/fuzz/$t.log and $crashes/"
    grep -E "ERROR|SUMMARY|Broken|abort" "build/fuzz/$t.log" | head -5 || true
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "build/fuzz/$t.log" | sed "s/^/fuzz: $t /" || true
done
exit $failed
