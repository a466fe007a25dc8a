// Opening and closing a 40 x 15 dialog (the covered area saved, the frame drawn, the area put
// back) against copying the area's bytes out and back with memcpy. Reports "x_baseline".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/ratio.h"
#include "ems/ems_buffer.h"
#include "platform/ems/ems.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "tests/support/null_host.h"
#include "tests/support/screen_pixels.h"
#include "ui/dialog.h"
#include "ui/text.h"

namespace {

constexpr int COLUMN = 19, ROW = 8, WIDTH = 40, HEIGHT = 15;

struct Setup {
    test_support::NullHost host;
    Setup() {
        gfx::init_graph();
        test_support::fill_random(1);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The dialog's store: the area (x, y - 6)-(x + W, y + H).
unsigned store_bytes() {
    const int x = 8 * COLUMN, y = 16 * ROW;
    return gfx::image_size(x, y - 6, x + 8 * WIDTH, y + 16 * HEIGHT);
}

double memcpy_out_and_back_ns() {
    static const double ns = [] {
        std::vector<std::uint8_t> area(store_bytes(), 7), store(store_bytes());
        return bench::time_per_call([&] {
            std::memcpy(store.data(), area.data(), area.size());
            benchmark::ClobberMemory();
            std::memcpy(area.data(), store.data(), store.size());
            benchmark::DoNotOptimize(area.data());
            benchmark::ClobberMemory();
        });
    }();
    return ns;
}

void open_and_close(benchmark::State& state, bool ems) {
    setup();
    ems::configure(ems, 64);
    ems_setup();
    background_colour = 3;
    text_colour = 15;
    bench::run_against(state, memcpy_out_and_back_ns(), [] {
        open_dialog(COLUMN, ROW, WIDTH, "Produktinformation", HEIGHT);
        close_dialog();
        benchmark::DoNotOptimize(screen::get().pixels.data());
    });
    state.counters["store_bytes"] = store_bytes();
    if (ems_in_use) ems_release();
}

void BM_dialog_open_close_ems(benchmark::State& state) { open_and_close(state, true); }
void BM_dialog_open_close_allocated(benchmark::State& state) { open_and_close(state, false); }
BENCHMARK(BM_dialog_open_close_ems);
BENCHMARK(BM_dialog_open_close_allocated);

}  // namespace
