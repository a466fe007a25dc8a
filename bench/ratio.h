// Figures as ratios against a baseline measured in the same run: each benchmark reports
// "x_baseline", its time per iteration divided by the baseline's time per call. (The time
// column of a paired benchmark counts the floor and the work together.)
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

// Nanoseconds per call of f, timed over enough calls for a stable figure.
template <typename F>
double time_per_call(F&& f) {
    for (int i = 0; i < 100; ++i) f();
    long calls = 0;
    const auto start = Clock::now();
    auto now = start;
    do {
        for (int i = 0; i < 100; ++i) f();
        calls += 100;
        now = Clock::now();
    } while (now - start < std::chrono::milliseconds(200));
    return std::chrono::duration<double, std::nano>(now - start).count() / double(calls);
}

// Runs the benchmark loop and sets x_baseline from its own measured time per iteration.
template <typename F>
void run_against(benchmark::State& state, double baseline_ns, F&& f) {
    const auto start = Clock::now();
    for (auto _ : state) f();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    state.counters["x_baseline"] = ns / double(state.iterations()) / baseline_ns;
    state.counters["baseline_ns"] = baseline_ns;
}

// For a floor that a busy machine makes vary (files, processes): times the floor and the
// measured work in turns, both in every iteration, and sets x_baseline from their sums.
template <typename Floor, typename F>
void run_paired(benchmark::State& state, Floor&& floor, F&& f) {
    double floor_ns = 0, ns = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        floor();
        const auto t1 = Clock::now();
        f();
        const auto t2 = Clock::now();
        floor_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
        ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["x_baseline"] = ns / floor_ns;
    state.counters["baseline_ns"] = floor_ns / double(state.iterations());
    state.counters["measured_ns"] = ns / double(state.iterations());
}

}  // namespace bench
