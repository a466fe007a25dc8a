// Opening and closing a pull-down (save the covered area, draw the panel, run the selection
// until Esc, put the area back) against copying the covered bytes once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/ratio.h"
#include "ems/ems_buffer.h"
#include "platform/bios/keyboard.h"
#include "platform/graphics/graphics.h"
#include "tests/support/null_host.h"
#include "ui/input.h"
#include "ui/menu_bar.h"

namespace {

struct Setup {
    test_support::NullHost host;
    bool ems_available = false;
    Setup() {
        gfx::init_graph();
        mouse_init();
        draw_menu_bar();
        ems_available = ems_setup() == 1;
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

double copy_once_ns(int menu) {
    const PanelRect p = panel_rect(menu);
    const std::size_t size = gfx::image_size(p.x1, p.y1, p.x2, p.y2);
    std::vector<std::uint8_t> from(size, 7), to(size);
    return bench::time_per_call([&] {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

void BM_pull_down(benchmark::State& state) {
    const bool ems = setup().ems_available;
    const int menu = int(state.range(0));
    if (state.range(1) && !ems) state.SkipWithError("no expanded memory");
    ems_in_use = std::int16_t(state.range(1) && ems);
    const double baseline = copy_once_ns(menu);
    bench::run_against(state, baseline, [&] {
        bios::push_key({27, 0x01});
        benchmark::DoNotOptimize(run_pull_down(menu));
    });
}
// Menus "Datei" and "Bearbeiten" (the largest panel), with and without expanded memory.
BENCHMARK(BM_pull_down)->Args({0, 0})->Args({1, 0})->Args({1, 1});

}  // namespace
