// Image copy and BIOS text output against the plain memory work they stand for.
// Every benchmark reports "x_baseline": its time per operation divided by the baseline's, both
// measured in this run (image copy vs memcpy of the image's bytes, one teletype character vs
// writing its 128 pixels one by one).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/ratio.h"
#include "platform/bios/video.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "tests/support/screen_pixels.h"

namespace {

constexpr int IMAGE_LEFT = 157, IMAGE_TOP = 117, IMAGE_W = 320, IMAGE_H = 246;

void fill_screen() {
    test_support::fill_random(1);
    gfx::set_viewport(0, 0, 639, 479, true);
}

using bench::run_against;
using bench::time_per_call;

const unsigned IMAGE_BYTES = gfx::image_size(0, 0, IMAGE_W - 1, IMAGE_H - 1);

double memcpy_image_ns() {
    static const double ns = [] {
        std::vector<std::uint8_t> from(IMAGE_BYTES, 7), to(IMAGE_BYTES);
        return time_per_call([&] {
            std::memcpy(to.data(), from.data(), from.size());
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        });
    }();
    return ns;
}

void BM_MemcpyImageBytes(benchmark::State& state) {
    std::vector<std::uint8_t> from(IMAGE_BYTES, 7), to(IMAGE_BYTES);
    run_against(state, memcpy_image_ns(), [&] {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * IMAGE_BYTES);
}
BENCHMARK(BM_MemcpyImageBytes);

void BM_GetImage(benchmark::State& state) {
    fill_screen();
    std::vector<std::uint8_t> image(IMAGE_BYTES);
    run_against(state, memcpy_image_ns(), [&] {
        gfx::get_image(IMAGE_LEFT, IMAGE_TOP, IMAGE_LEFT + IMAGE_W - 1, IMAGE_TOP + IMAGE_H - 1, image.data());
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * IMAGE_BYTES);
}
BENCHMARK(BM_GetImage);

void BM_PutImage(benchmark::State& state) {
    fill_screen();
    std::vector<std::uint8_t> image(IMAGE_BYTES);
    gfx::get_image(IMAGE_LEFT, IMAGE_TOP, IMAGE_LEFT + IMAGE_W - 1, IMAGE_TOP + IMAGE_H - 1, image.data());
    const auto op = static_cast<gfx::PutOp>(state.range(0));
    run_against(state, memcpy_image_ns(), [&] {
        gfx::put_image(IMAGE_LEFT + 3, IMAGE_TOP, image.data(), op);
        benchmark::ClobberMemory();
    });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * IMAGE_BYTES);
}
BENCHMARK(BM_PutImage)->ArgName("op")->Arg(gfx::COPY_PUT)->Arg(gfx::XOR_PUT)->Arg(gfx::NOT_PUT);

// The baseline for one character: its 8 x 16 cell written pixel by pixel.
void write_cell_pixels(int row, int column, std::uint8_t colour) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) screen::at(column * 8 + x, row * 16 + y) = colour;
}

double cell_pixels_ns() {
    static const double ns = [] {
        int cell = 0;
        return time_per_call([&] {
            write_cell_pixels(cell / 80 % 29, cell % 80, static_cast<std::uint8_t>(cell & 15));
            ++cell;
            benchmark::ClobberMemory();
        });
    }();
    return ns;
}

void BM_Write128Pixels(benchmark::State& state) {
    int cell = 0;
    run_against(state, cell_pixels_ns(), [&] {
        write_cell_pixels(cell / 80 % 29, cell % 80, static_cast<std::uint8_t>(cell & 15));
        ++cell;
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_Write128Pixels);

// One character of interface text as the program writes it: a background cell, then the
// character XORed in.
void BM_TeletypeCharacter(benchmark::State& state) {
    fill_screen();
    const bool with_fill = state.range(0) != 0;
    int n = 0;
    bios::video_set_cursor(0, 0);
    run_against(state, cell_pixels_ns(), [&] {
        if (n % (80 * 29) == 0) bios::video_set_cursor(0, 0);  // stay clear of the scroll
        if (with_fill) bios::video_write_char(0xDB, 7, 1);
        bios::video_teletype(static_cast<std::uint8_t>('A' + n % 26), 0x80 | 7);
        ++n;
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_TeletypeCharacter)->ArgName("with_background")->Arg(0)->Arg(1);

}  // namespace
