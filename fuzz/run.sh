#!/bin/sh
# Builds the fuzz targets in BUILD_DIR and runs each for SECONDS, JOBS at
# once, then prints each target's executions and findings.
#   sh fuzz/run.sh [BUILD_DIR [SECONDS [JOBS]]]
# Exits 1 when any target found something; the inputs that broke it are kept
# in BUILD_DIR/findings/. Nothing in the source tree is written: the seeds are
# made afresh in BUILD_DIR/seeds/, and what a run discovers goes to
# BUILD_DIR/corpus/.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-60}
jobs=${3:-1}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
fi
mkdir -p "$build/logs"
if ! cmake --build "$build" -j "$(nproc)" >"$build/logs/build.log" 2>&1; then
  cat "$build/logs/build.log" >&2
  exit 1
fi
"$build/make_corpus" "$build/seeds" >/dev/null

mkdir -p "$build/findings" "$build/logs"
# The leak checker ignores what fontconfig keeps from its start-up.
if [ -f tests/lsan.supp ]; then
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export LSAN_OPTIONS
fi
targets=$(grep -v '^$' "$build/targets.txt" || true)

run_one() {
  t=$1
  family=${t#fuzz_}
  mkdir -p "$build/corpus/$family"
  mkdir -p "$build/seeds/$family"
  # The first corpus folder receives what the run discovers; the seeds of the
  # case tables and the committed corpus are only read.
  # A new target has no committed corpus yet.
  committed=""
  [ -d "fuzz/corpus/$family" ] && committed="fuzz/corpus/$family"
  # shellcheck disable=SC2086
  "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$family-" \
      "$build/corpus/$family" "$build/seeds/$family" $committed \
      >"$build/logs/$family.log" 2>&1
}

# Run the targets, at most $jobs at once.
pids=""
running=0
for t in $targets; do
  run_one "$t" &
  pids="$pids $!"
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait $pids || true
    pids=""
    running=0
  fi
done
wait $pids 2>/dev/null || true

status=0
printf '%-10s %14s %10s %s\n' target executions exec/s findings
for t in $targets; do
  family=${t#fuzz_}
  log="$build/logs/$family.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(ls "$build/findings" | grep -c "^$family-" || true)
  if grep -q -E '^==[0-9]+==ERROR|INVARIANT BROKEN|runtime error|deadly signal' "$log"; then
    found=$((found > 0 ? found : 1))
  fi
  printf '%-10s %14s %10s %s\n' "$family" "${runs:-?}" "${speed:-?}" "$found"
  if [ "$found" -ne 0 ] || [ -z "$runs" ]; then
    status=1
    echo "---- $family: $log" >&2
    grep -E -A 12 '^==[0-9]+==ERROR|INVARIANT BROKEN|runtime error|deadly signal' "$log" | head -40 >&2 || tail -20 "$log" >&2
  fi
done
exit $status
