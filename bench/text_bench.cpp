// The form font and interface text per character against writing the same pixels directly:
// draw_glyph covers an 8 x 19 cell (152 pixels), draw_text an 8 x 16 cell (128 pixels).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "bench/ratio.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "tests/support/null_host.h"
#include "ui/text.h"

namespace {

struct Setup {
    test_support::NullHost host;
    Setup() {
        if (::chdir(ZEP_PROGRAM_DIR) != 0) return;
        gfx::init_graph();
        load_font();
    }
};

// The static is built on the first call, so graphics and font are set up once however many
// benchmarks ask for them, and before any of them draws or times.
Setup& setup() {
    static Setup s;
    return s;
}

// Writes one byte per pixel, a memset of w bytes for each of h rows, so 8 by 19 stores 152 bytes
// per call.
double direct_pixels_ns(int w, int h) {
    int x0 = 100, y0 = 100;
    std::uint8_t colour = 9;
    return bench::time_per_call([&] {
        for (int y = 0; y < h; ++y) std::memset(&screen::at(x0, y0 + y), colour, std::size_t(w));
        // Flips between 9 and 15 (9 ^ 6 = 15, 15 ^ 6 = 9), so successive calls store different
        // bytes.
        colour ^= 6;
        benchmark::DoNotOptimize(screen::get().pixels.data());
    });
}

void BM_draw_glyph(benchmark::State& state) {
    setup();
    // Static, so the baseline is measured once even when the benchmark library enters this
    // function again with other iteration counts.
    static const double baseline = direct_pixels_ns(8, 19);
    int i = 0;
    bench::run_against(state, baseline, [&] {
        draw_glyph(static_cast<unsigned char>('A' + (i % 26)), 101 + (i % 7), 200, 9);
        ++i;
    });
}
BENCHMARK(BM_draw_glyph);

void BM_draw_text_char(benchmark::State& state) {
    setup();
    static const double baseline = direct_pixels_ns(8, 16);
    gfx::set_text_window(1, 1, 30, 80);
    int i = 0;
    text_colour = 0;
    background_colour = 7;
    bench::run_against(state, baseline, [&] {
        // The column runs from 1 to 70 and starts over, staying inside the 80 columns of the
        // window.
        gfx::set_text_position(5, 1 + (i++ % 70));
        draw_text("M");
    });
}
BENCHMARK(BM_draw_text_char);

}  // namespace
