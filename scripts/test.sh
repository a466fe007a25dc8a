#!/usr/bin/env bash
# Installs what is missing, builds the program twice (normal, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds: each in a process of its own
# (ctest), and each test binary whole, shuffled and repeated (test_binaries.sh); then the fuzz
# smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# ZEP_JOBS limits the parallel compile and test jobs (default: every core).
jobs=${ZEP_JOBS:-$(nproc)}

cmake --preset release >/dev/null  # tests and benchmarks on, also after the run command
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
scripts/test_binaries.sh build "$jobs"

cmake --preset asan >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan -j "$jobs" --output-on-failure
scripts/test_binaries.sh build-asan "$jobs"

# Every fuzz target for a short fixed number of runs over its seed corpus (scripts/fuzz.sh).
scripts/fuzz.sh
