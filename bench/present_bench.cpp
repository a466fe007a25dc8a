// Showing a frame in the window against copying the same RGB frame with memcpy. Every benchmark
// reports "x_baseline": its time per frame divided by the memcpy's, both measured in this run.
// The window benchmarks use a hidden window of SDL's dummy video driver, so they run without a
// display; they are left out of builds without SDL2.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/ratio.h"
#include "frontends/frame_rgb.h"
#include "platform/graphics/screen.h"
#include "tests/support/screen_pixels.h"
#ifdef ZEP_BENCH_WITH_SDL2
#include <SDL.h>

#include "frontends/sdl2/presenter.h"
#endif

namespace {

constexpr std::size_t FRAME_WORDS = std::size_t(screen::WIDTH) * screen::HEIGHT;

void fill_screen() {
    test_support::fill_random(1);
    screen::get().palette = screen::STANDARD_PALETTE;
}

double memcpy_frame_ns() {
    static const double ns = [] {
        std::vector<std::uint32_t> from(FRAME_WORDS, 0x123456), to(FRAME_WORDS);
        return bench::time_per_call([&] {
            std::memcpy(to.data(), from.data(), from.size() * 4);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        });
    }();
    return ns;
}

void BM_MemcpyRgbFrame(benchmark::State& state) {
    std::vector<std::uint32_t> from(FRAME_WORDS, 0x123456), to(FRAME_WORDS);
    bench::run_against(state, memcpy_frame_ns(), [&] {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_MemcpyRgbFrame);

void BM_IndexToRgbFrame(benchmark::State& state) {
    fill_screen();
    std::vector<std::uint32_t> rgb(FRAME_WORDS);
    bench::run_against(state, memcpy_frame_ns(), [&] {
        frontend::frame_to_xrgb(screen::get(), rgb.data(), screen::WIDTH);
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_IndexToRgbFrame);

#ifdef ZEP_BENCH_WITH_SDL2
sdl_front::Presenter* dummy_window() {
    static sdl_front::Presenter* window = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        auto* p = new sdl_front::Presenter;
        if (!sdl_front::start_video() || !p->open(false)) {
            delete p;
            return static_cast<sdl_front::Presenter*>(nullptr);
        }
        return p;
    }();
    return window;
}

// The whole present: conversion, pointer, the whole-scale copy into the window's software
// surface and its update.
void BM_ShowInWindow(benchmark::State& state) {
    fill_screen();
    sdl_front::Presenter* w = dummy_window();
    if (!w) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    bench::run_against(state, memcpy_frame_ns(), [&] { w->show(screen::get(), true, 320, 240); });
}
BENCHMARK(BM_ShowInWindow);

// The same in a window smaller than the frame: every pixel the average of the area it covers.
void BM_ShowScaledDown(benchmark::State& state) {
    fill_screen();
    sdl_front::Presenter* w = dummy_window();
    if (!w) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    SDL_SetWindowSize(w->window(), 500, 400);
    bench::run_against(state, memcpy_frame_ns(), [&] { w->show(screen::get(), true, 320, 240); });
    SDL_SetWindowSize(w->window(), screen::WIDTH, screen::HEIGHT);
}
BENCHMARK(BM_ShowScaledDown);
#endif

}  // namespace
