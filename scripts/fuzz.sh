#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: clang, libFuzzer, address + undefined behaviour sanitizers) and
# runs each for a bounded time, all at once.
#   scripts/fuzz.sh              10 s per target (the short run of the test command)
#   scripts/fuzz.sh 600          ten minutes per target
#   FUZZ_TARGETS="replay" scripts/fuzz.sh 60
# The corpus of each target grows in build/fuzz/corpus/<target> from run to run, seeded afresh from the
# game's real files and from every input kept in tests/fixtures/fuzz/<target>. A crash, hang or
# out-of-memory input lands in build/fuzz/findings/<target>/ and the script fails; copy it to
# tests/fixtures/fuzz/<target>/ so that the fixture test in the normal build replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-10}"
read -r -a targets <<<"${FUZZ_TARGETS:-savefile template replay settings}"
build=build/fuzz

cmake --preset fuzz >/dev/null
if ! cmake --build --preset fuzz -j "$(nproc)" --target fuzzers >"$build/fuzz-build.log" 2>&1; then
  grep -E 'error|FAILED' "$build/fuzz-build.log" | head -n 20 >&2
  echo "fuzz.sh: the fuzz build failed; see $build/fuzz-build.log" >&2
  exit 1
fi

# Real files of each kind, copied flat into one seed folder per target.
seed_sources() {
  case "$1" in
  savefile) find tests/fixtures/savefile -type f ;;
  template) find resources tests/fixtures/resources tests/fixtures/anim -name '*.json' -type f ;;
  replay) find tests/fixtures/input -type f ;;
  settings) find resources/settings.json tests/fixtures/resources -name 'settings.json' -type f ;;
  *) echo "fuzz.sh: unknown target $1" >&2; return 1 ;;
  esac
  if [ -d "tests/fixtures/fuzz/$1" ]; then find "tests/fixtures/fuzz/$1" -type f; fi
}

max_len() {
  case "$1" in
  savefile) echo 4096 ;;
  *) echo 65536 ;;
  esac
}

dictionary() {
  case "$1" in
  template | settings) echo fuzz/json.dict ;;
  *) echo "fuzz/$1.dict" ;;
  esac
}

pids=()
for target in "${targets[@]}"; do
  seeds="$build/seeds/$target" corpus="$build/corpus/$target" findings="$build/findings/$target"
  rm -rf "$seeds" "$findings"
  mkdir -p "$seeds" "$corpus" "$findings"
  while IFS= read -r file; do
    cp "$file" "$seeds/$(echo "$file" | tr '/ ' '__')"
  done < <(seed_sources "$target")
  # Messages of the game's log would drown the fuzzer's own: stdout and stderr of the target are
  # closed (sanitizer reports still come through; broken promises go to faults.txt).
  LASTEVAC_FUZZ_FAULTS="$findings/faults.txt" "$build/fuzz/fuzz_$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$(max_len "$target")" -dict="$(dictionary "$target")" -close_fd_mask=3 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" \
    >"$build/fuzz-$target.log" 2>&1 &
  pids+=("$!")
done

failed=0
printf '%-10s %8s %12s %10s %8s  %s\n' target seconds executions exec/s corpus findings
for i in "${!targets[@]}"; do
  target="${targets[$i]}" log="$build/fuzz-${targets[$i]}.log"
  status=0
  wait "${pids[$i]}" || status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  findings=$(find "$build/findings/$target" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  printf '%-10s %8s %12s %10s %8s  %s\n' "$target" "$seconds" "${executions:-?}" "${rate:-?}" \
    "$(find "$build/corpus/$target" -type f | wc -l)" "$findings"
  if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
    failed=1
    echo "fuzz.sh: $target failed (exit $status); log $log, inputs in $build/findings/$target/" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -n 20 >&2 || true
    if [ -f "$build/findings/$target/faults.txt" ]; then cat "$build/findings/$target/faults.txt" >&2; fi
  fi
done
exit "$failed"
