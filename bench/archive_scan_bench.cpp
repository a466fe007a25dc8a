// scan_archive over 201 block files of 280 payments each (saved by save_block) with a criterion
// that matches nothing, against reading the same files with one read each: the physical floor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "platform/cp437.h"
#include "search/archive_scan.h"
#include "tests/support/null_host.h"

namespace {

namespace fs = std::filesystem;

constexpr int FILES = SEARCH_FILE_LIMIT;

struct Archive {
    test_support::NullHost host;
    std::string dir, previous;
    std::vector<std::string> names;
    std::size_t largest = 0;
    bool ok = false;

    Archive() {
        std::string templ = (fs::temp_directory_path() / "zep-bench-XXXXXX").string();
        if (!::mkdtemp(templ.data())) return;
        dir = templ;
        previous = fs::current_path().string();
        fs::current_path(dir);
        // Payments as the form stores them, different enough that no field repeats throughout.
        for (int i = 0; i < SLOT_COUNT; ++i) {
            PaymentRecord& r = payment_block.slots[i];
            reset_slot(i);
            std::snprintf(r.name, sizeof r.name, "Müller-Lüdenscheidt %d"_cp, i);
            std::snprintf(r.place, sizeof r.place, "%05d Obertshausen", 10000 + 37 * i);
            std::snprintf(r.account_number, sizeof r.account_number, "%d", 100000 + 7919 * i);
            std::snprintf(r.bank_code, sizeof r.bank_code, "37050198");
            std::snprintf(r.bank_name, sizeof r.bank_name, "Sparkasse KölnBonn"_cp);
            std::snprintf(r.amount, sizeof r.amount, "%d,%02d", 10 + 13 * i, i % 100);
            std::snprintf(r.purpose[0], sizeof r.purpose[0], "Rech. Nr. %d", 4711 + i);
            std::snprintf(r.purpose[1], sizeof r.purpose[1], "Kundennummer %d", 900 + i);
            std::snprintf(r.purpose[2], sizeof r.purpose[2], "Abschlag März"_cp);
        }
        payment_block.save_index = SLOT_COUNT - 1;
        for (int i = 0; i < FILES; ++i) {
            BlockId id{std::int16_t(1 + i % 12), std::int16_t((90 + i / 108) % 100), std::int16_t(1 + (i / 12) % 9)};
            block_file_name(id, payment_block.block_file_name);
            if (!save_block()) return;
            names.emplace_back(payment_block.block_file_name);
            largest = std::max<std::size_t>(largest, fs::file_size(names.back()));
        }
        ok = true;
    }
    ~Archive() {
        if (dir.empty()) return;
        std::error_code ec;
        fs::current_path(previous, ec);
        fs::remove_all(dir, ec);
    }
};

Archive& archive() {
    static Archive a;
    return a;
}

// Every block file opened, read whole with one read, and closed.
double read_files_ns() {
    Archive& a = archive();
    std::vector<unsigned char> buffer(a.largest);
    return bench::time_per_call([&] {
        for (const std::string& name : a.names) {
            std::FILE* f = std::fopen(name.c_str(), "rb");
            if (!f) continue;
            benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
            std::fclose(f);
        }
    });
}

void scan_with(benchmark::State& state, void (*set)(SearchCriteria&)) {
    Archive& a = archive();
    if (!a.ok) {
        state.SkipWithError("could not write the block files");
        return;
    }
    static const double baseline = read_files_ns();
    reset_search_criteria();
    set(search_criteria);
    bench::run_against(state, baseline, [] { benchmark::DoNotOptimize(scan_archive()); });
    if (search_hit_last != -1 || search_block_count != FILES) state.SkipWithError("the scan found something");
    state.counters["files"] = FILES;
    state.counters["payments"] = double(FILES) * SLOT_COUNT;
}

// The name is the first criterion: every payment is folded and searched once.
void BM_scan_archive_name(benchmark::State& state) {
    scan_with(state, [](SearchCriteria& c) { std::strcpy(c.name_pattern, "ZANDER"); });
}
BENCHMARK(BM_scan_archive_name)->Unit(benchmark::kMillisecond);

// The purpose is the last: all three lines of every payment are folded and searched.
void BM_scan_archive_purpose(benchmark::State& state) {
    scan_with(state, [](SearchCriteria& c) { std::strcpy(c.purpose_pattern, "ZANDER"); });
}
BENCHMARK(BM_scan_archive_purpose)->Unit(benchmark::kMillisecond);

}  // namespace
