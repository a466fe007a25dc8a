// find_bank_code over the generated "BTree.BLZ": every listed code and the unlisted neighbour of
// each, against reading as many 512-byte blocks of the same file as a lookup reads on average.
// What the bank information file adds to storing a payment, against that lookup: finding a
// code's record, and checking an account's digits by its bank's method; and reading the file
// at start, against reading its bytes alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bank_codes/account_check.h"
#include "bank_codes/bank_code_index.h"
#include "bank_codes/bank_code_index_test_seam.h"
#include "bank_codes/bank_info.h"
#include "bench/ratio.h"
#include "tests/support/bank_code_lists.h"
#include "tests/support/null_host.h"

namespace {

struct Setup {
    test_support::NullHost host;
    std::vector<std::uint32_t> queries;
    std::uint32_t reads_max = 0;
    double reads_mean = 0.0;
    long nodes = 0;

    Setup() {
        if (::chdir(ZEP_PROGRAM_DIR) != 0) return;
        const std::set<std::uint32_t> codes = test_support::source_bank_codes();
        for (std::uint32_t c : codes) {
            queries.push_back(c);
            if (!codes.count(c + 1)) queries.push_back(c + 1);
        }
        std::shuffle(queries.begin(), queries.end(), std::mt19937(1995));
        nodes = long(std::filesystem::file_size("BTree.BLZ") / BTREE_NODE_SIZE);

        open_bank_code_index();
        std::uint64_t total = 0;
        for (std::uint32_t q : queries) {
            std::uint32_t before = bank_code_node_reads;
            find_bank_code(q, BTREE_ROOT);
            std::uint32_t reads = bank_code_node_reads - before;
            reads_max = std::max(reads_max, reads);
            total += reads;
        }
        reads_mean = queries.empty() ? 0.0 : double(total) / double(queries.size());
        load_bank_info();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// One lookup in the directory, the cost every stored payment has paid so far.
double lookup_ns() {
    Setup& s = setup();
    std::size_t i = 0;
    return bench::time_per_call([&] {
        benchmark::DoNotOptimize(find_bank_code(s.queries[i], BTREE_ROOT));
        if (++i == s.queries.size()) i = 0;
    });
}

// One 512-byte block read as the index reads a node: seek, then read.
double block_read_ns() {
    std::FILE* f = std::fopen("BTree.BLZ", "rb");
    if (!f) return 1.0;
    unsigned char block[BTREE_NODE_SIZE];
    long node = 0;
    double ns = bench::time_per_call([&] {
        node = (node * 7 + 3) % setup().nodes;
        std::fseek(f, node * BTREE_NODE_SIZE, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(block, 1, sizeof block, f));
    });
    std::fclose(f);
    return ns;
}

void BM_find_bank_code(benchmark::State& state) {
    Setup& s = setup();
    if (s.queries.empty()) {
        state.SkipWithError("no bank-code list or no BTree.BLZ");
        return;
    }
    static const double baseline = block_read_ns() * s.reads_mean;
    std::size_t i = 0;
    bench::run_against(state, baseline, [&] {
        benchmark::DoNotOptimize(find_bank_code(s.queries[i], BTREE_ROOT));
        if (++i == s.queries.size()) i = 0;
    });
    state.SetItemsProcessed(state.iterations());  // lookups per second
    state.counters["reads_max"] = s.reads_max;
    state.counters["reads_mean"] = s.reads_mean;
    state.counters["codes_and_neighbours"] = double(s.queries.size());
}
BENCHMARK(BM_find_bank_code);

void BM_find_bank_info(benchmark::State& state) {
    Setup& s = setup();
    if (s.queries.empty() || !bank_info_loaded()) {
        state.SkipWithError("no bank-code list or no Banken.BLZ");
        return;
    }
    static const double baseline = lookup_ns();
    std::size_t i = 0;
    bench::run_against(state, baseline, [&] {
        benchmark::DoNotOptimize(find_bank_info(s.queries[i]));
        if (++i == s.queries.size()) i = 0;
    });
}
BENCHMARK(BM_find_bank_info);

// Account 4711 at every listed code: right, wrong or unchecked, as its method says.
void BM_account_check_digits(benchmark::State& state) {
    Setup& s = setup();
    if (s.queries.empty() || !bank_info_loaded()) {
        state.SkipWithError("no bank-code list or no Banken.BLZ");
        return;
    }
    static const double baseline = lookup_ns();
    std::size_t i = 0;
    bench::run_against(state, baseline, [&] {
        benchmark::DoNotOptimize(account_digits_verdict("4711", s.queries[i]));
        if (++i == s.queries.size()) i = 0;
    });
}
BENCHMARK(BM_account_check_digits);

void BM_load_bank_info(benchmark::State& state) {
    if (setup().queries.empty()) {
        state.SkipWithError("no bank-code list");
        return;
    }
    static const double baseline = bench::time_per_call([] {
        static char bytes[sizeof(BankInfoHead) + BANK_INFO_CAPACITY * sizeof(BankInfoRecord)];
        std::FILE* f = std::fopen("Banken.BLZ", "rb");
        if (!f) return;
        benchmark::DoNotOptimize(std::fread(bytes, 1, sizeof bytes, f));
        std::fclose(f);
    });
    bench::run_against(state, baseline, [] { benchmark::DoNotOptimize(load_bank_info()); });
}
BENCHMARK(BM_load_bank_info);

}  // namespace
