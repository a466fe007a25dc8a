#!/usr/bin/env bash
# Runs every test binary of a build whole, as an IDE or a debugger runs it: all its tests in one
# process, in a shuffled order, three times over; once with a fixed seed and once with a varied
# one (gtest takes the next seed for each repetition). A test that depends on what ran before it
# fails here, where ctest, which gives each test a process of its own, would not see it.
#
# usage: scripts/test_binaries.sh BUILD_DIR [JOBS]
# ZEP_TEST_SEED=N runs with N as the varied seed (to repeat a failed order).
set -euo pipefail
build=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
list=$build/tests/binaries.txt
[ -f "$list" ] || { echo "test_binaries.sh: $list is missing (configure and build $1 first)"; exit 1; }

fixed=1
varied=${ZEP_TEST_SEED:-$((RANDOM % 99000 + 100))}
echo "test binaries of $build run whole, shuffled three times with the seeds $fixed and $varied" \
     "(ZEP_TEST_SEED=$varied repeats the second)"

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One binary with both seeds, one after the other (its tests may share files of the build), in
# its own directory as ctest runs it; the log of a failed run is kept.
run_binary() {
    local binary=$1 logs=$2 seed log
    shift 2
    for seed in "$@"; do
        log=$logs/$(basename "$binary").$seed.log
        if (cd "$(dirname "$binary")" &&
            timeout 900 "$binary" --gtest_shuffle --gtest_repeat=3 --gtest_random_seed="$seed" --gtest_brief=1) \
            >"$log" 2>&1; then
            rm -f "$log"
        else
            echo "FAILED: $(basename "$binary") with seed $seed"
        fi
    done
}
export -f run_binary

grep -v '^$' "$list" | xargs -P "$jobs" -I{} bash -c 'run_binary "$@"' _ {} "$logs" "$fixed" "$varied"

failed=$(find "$logs" -name '*.log' | sort)
[ -z "$failed" ] && exit 0
for log in $failed; do
    echo "---- $(basename "$log" .log)"
    head -60 "$log"
done
exit 1
