#!/usr/bin/env bash
# Builds the fuzz targets (clang 14, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# preset "fuzz" in build-fuzz/) and runs them over their seed corpora.
#   scripts/fuzz.sh                      smoke run: every target, a short fixed number of runs
#   scripts/fuzz.sh long [RUNS [TARGET...]]  RUNS runs (default 10,000,000) of each loader target,
#                                        side by side; new inputs are kept in build-fuzz/fuzz/work/
# A finding is written to build-fuzz/fuzz/findings/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${ZEP_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j "$jobs"

dir=$PWD/build-fuzz/fuzz
# Every target the build made; the loaders are all but the whole program.
loaders=()
for f in "$dir"/fuzz_*; do
  t=${f##*/fuzz_}
  [ "$t" = seeds ] || [ "$t" = whole_program ] || [ ! -x "$f" ] || loaders+=("$t")
done
mkdir -p "$dir/findings" "$dir/logs"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# run TARGET RUNS OUT_DIR: libFuzzer keeps new inputs in OUT_DIR and reads the seeds beside them.
# Inputs stay below 8 kB (larger seeds are cut): every loader's paths are reached within that, and
# the 150 kB pictures would otherwise make each run thirty times slower.
run() {
  "$dir/fuzz_$1" -runs="$2" -seed=1 -max_len=8192 -artifact_prefix="$dir/findings/$1-" \
    -print_final_stats=1 "$3" "$dir/corpus/$1" >"$dir/logs/$1.log" 2>&1
}

summary() {
  local runs speed cov
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/logs/$1.log" | grep -o '[0-9]*$' || true)
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$dir/logs/$1.log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$dir/logs/$1.log" | tail -1 || true)
  printf '%-16s %s: %10s runs, %6s runs/s, %s\n' "$1" "$2" "${runs:-?}" "${speed:-?}" "${cov:-?}"
}

if [ "${1:-smoke}" = smoke ]; then
  failed=0
  for t in "${loaders[@]}" whole_program; do
    runs=3000
    [ "$t" = whole_program ] && runs=60
    out=$(mktemp -d)
    if run "$t" "$runs" "$out"; then summary "$t" ok; else summary "$t" FAILED; tail -30 "$dir/logs/$t.log"; failed=1; fi
    rm -rf "$out"
  done
  exit "$failed"
fi

[ "$1" = long ] || { echo "usage: $0 [smoke | long [RUNS [TARGET...]]]"; exit 2; }
runs=${2:-10000000}
shift $(( $# > 1 ? 2 : 1 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${loaders[@]}")
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$dir/work/$t"
  run "$t" "$runs" "$dir/work/$t" & pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then summary "${targets[$i]}" ok; else summary "${targets[$i]}" FAILED; failed=1; fi
done
exit "$failed"
