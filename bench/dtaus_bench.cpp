// Writing "dtaus1.txt" for a full block of 280 payments (credits and debits alternating), its
// read-back included, against writing the same number of bytes in one call, both through the one
// file-writing path; the read-back alone (the file read from the drive and compared with the
// block) against reading the file's bytes once, so the writer's own share is the difference of
// the two; and the read-back's comparison alone (the file in memory) against copying its bytes.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>
#include <filesystem>
#include <string>

#include "bench/ratio.h"
#include "block/payment_block.h"
#include "output/dtaus_readback.h"
#include "output/dtaus_writer.h"
#include "platform/dos/dos.h"
#include "settings/settings.h"
#include "tests/support/null_host.h"
#include "tests/support/record_text.h"

namespace {

using test_support::set;

struct Setup {
    test_support::NullHost host;
    std::size_t file_size = 0;
    std::string dir = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");

    ~Setup() {
        std::error_code ec;
        std::filesystem::current_path("/", ec);
        std::filesystem::remove_all(dir, ec);
    }

    Setup() {
        dir += "/zep-bench-XXXXXX";
        if (!::mkdtemp(dir.data()) || ::chdir(dir.c_str()) != 0) return;
        ::mkdir("A", 0777);
        ::unsetenv("ZEP_DRIVE_A");
        settings = Settings{};
        OriginatorRecord& o = payment_block.originator;
        set(o.name, "Muster GmbH");
        set(o.place, "12345 Musterstadt");
        set(o.bank_code, "37050198");
        set(o.account_number, "1234567");
        set(payment_block.reference_number, " 3950000 1");
        for (int i = 0; i < SLOT_COUNT; ++i) {
            reset_slot(i);
            PaymentRecord& r = payment_block.slots[i];
            r.kind = i % 2 ? KIND_DEBIT : KIND_CREDIT;
            r.text_key = i % 2 ? 5 : 51;
            std::snprintf(r.name, sizeof r.name, "Empfaenger Nummer %d", i);
            set(r.place, "80331 Muenchen");
            std::snprintf(r.account_number, sizeof r.account_number, "%d", 1000000 + i);
            set(r.bank_code, "60050101");
            std::snprintf(r.amount, sizeof r.amount, "%d,%02d", 100 + i, i % 100);
            set(r.purpose[0], "Rechnung 4711 vom 1.3.95");
            set(r.purpose[1], "Kundennummer 0815");
        }
        payment_block.save_index = SLOT_COUNT - 1;
        DtausContents contents;
        if (write_dtaus_records(contents)) {
            struct stat st {};
            if (::stat("A/dtaus1.txt", &st) == 0) file_size = std::size_t(st.st_size);
        }
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The floor: the same number of bytes written through the same path in one call.
void one_write(const std::string& bytes) {
    dos::FileWriter w;
    if (w.create("A:\\dtaus1.txt")) {
        w.write(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(w.commit());
    }
}

void BM_write_dtaus_280(benchmark::State& state) {
    Setup& s = setup();
    if (s.file_size == 0) {
        state.SkipWithError("the DTAUS file could not be written");
        return;
    }
    const std::string bytes(s.file_size, '0');
    bench::run_paired(state, [&] { one_write(bytes); }, [] {
        DtausContents contents;
        benchmark::DoNotOptimize(write_dtaus_records(contents));
    });
    state.counters["file_bytes"] = double(s.file_size);
}
BENCHMARK(BM_write_dtaus_280);

void BM_read_back_dtaus_280(benchmark::State& state) {
    Setup& s = setup();
    if (s.file_size == 0) {
        state.SkipWithError("the DTAUS file could not be written");
        return;
    }
    std::vector<unsigned char> buffer(s.file_size);
    bench::run_paired(state, [&] {
        std::FILE* f = std::fopen("A/dtaus1.txt", "rb");
        if (!f) return;
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
        std::fclose(f);
    }, [] {
        benchmark::DoNotOptimize(read_back_dtaus_file("A:\\dtaus1.txt", SLOT_COUNT - 1, dtaus_date6));
    });
}
BENCHMARK(BM_read_back_dtaus_280);

void BM_compare_dtaus_280(benchmark::State& state) {
    Setup& s = setup();
    std::ifstream in("A/dtaus1.txt", std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() != s.file_size || file.empty()) {
        state.SkipWithError("the DTAUS file could not be read");
        return;
    }
    std::vector<unsigned char> copy(file.size());
    bench::run_paired(state, [&] {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
    }, [&] {
        benchmark::DoNotOptimize(compare_with_block(file.data(), file.size(), SLOT_COUNT - 1, dtaus_date6).kind);
    });
}
BENCHMARK(BM_compare_dtaus_280);

}  // namespace
