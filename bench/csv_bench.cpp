// Reading a CSV file of 280 payments as the export writes it: the table alone against copying
// the file's bytes once, and the whole parse (the table and its rows made payments) against the
// table alone. The whole parse, parse_once, is the baseline an import of the same file into a
// block is measured against (import_bench): everything an import does beyond it is the block's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/csv_parse.h"
#include "bench/ratio.h"
#include "csv/csv_table.h"
#include "csv_payments/csv_payments.h"
#include "settings/sepa_settings.h"
#include "tests/csv_payments/csv_block.h"

namespace {

constexpr CsvImportOptions OPTIONS{CURRENCY_DM, true, KIND_CREDIT};

const std::string& file_of_280() {
    static const std::string bytes = [] {
        const csv_fixtures::Block b = csv_fixtures::block_of_280();
        return payments_csv(b.payments.data(), b.sepa.data(), SLOT_COUNT, "DM");
    }();
    return bytes;
}

void BM_read_table_280(benchmark::State& state) {
    const std::string& bytes = file_of_280();
    csv::Table table;
    csv::Error error;
    if (!csv::read_table(bytes, table, error) || table.rows() != SLOT_COUNT) {
        state.SkipWithError("the file did not read as 280 rows");
        return;
    }
    std::string copy(bytes.size(), 0);
    const double floor = bench::time_per_call([&] {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    });
    bench::run_against(state, floor, [&] {
        benchmark::DoNotOptimize(csv::read_table(bytes, table, error));
    });
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_read_table_280);

void BM_parse_payments_280(benchmark::State& state) {
    const std::string& bytes = file_of_280();
    if (bench::parse_once(bytes, OPTIONS) != SLOT_COUNT) {
        state.SkipWithError("the file did not give 280 payments");
        return;
    }
    csv::Table table;
    csv::Error error;
    const double floor = bench::time_per_call([&] { benchmark::DoNotOptimize(csv::read_table(bytes, table, error)); });
    bench::run_against(state, floor, [&] { benchmark::DoNotOptimize(bench::parse_once(bytes, OPTIONS)); });
    state.counters["s_per_payment"] =
        benchmark::Counter(double(SLOT_COUNT), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_parse_payments_280);

}  // namespace
