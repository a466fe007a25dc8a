// Printouts against their floors, measured in the same run. The list of 280 payments (one
// printout of 26 pages) and the slips of a transfer through the spool file, each against one
// write of the same bytes into a fresh file; the list through a print command against starting
// the same command and writing it the same bytes once; and the whole program printing the list
// against the same program run without printing plus one write of the list's bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/zep_main.h"
#include "bench/ratio.h"
#include "block/payment_block.h"
#include "form/form_paging.h"
#include "frontends/headless/session.h"
#include "master_data/update_prompts.h"
#include "output/dtaus_writer.h"
#include "output/payment_list.h"
#include "output/slip.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "settings/settings.h"
#include "tests/support/null_host.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* COMMAND = "cat > /dev/null";

std::string read_file(const char* name) {
    std::string bytes;
    if (std::FILE* f = std::fopen(name, "rb")) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// 280 credits as the form stores them, the originator complete.
void fill_block() {
    OriginatorRecord& o = payment_block.originator;
    std::snprintf(o.name, sizeof o.name, "Muster GmbH");
    std::snprintf(o.street, sizeof o.street, "Hauptstraße 1"_cp);
    std::snprintf(o.place, sizeof o.place, "12345 Musterstadt");
    std::snprintf(o.bank_name, sizeof o.bank_name, "Sparkasse Musterstadt");
    std::snprintf(o.bank_code, sizeof o.bank_code, "37050198");
    std::snprintf(o.account_number, sizeof o.account_number, "1234567");
    for (int i = 0; i < SLOT_COUNT; ++i) {
        reset_slot(i);
        PaymentRecord& r = payment_block.slots[i];
        r.kind = KIND_CREDIT;
        r.text_key = 51;
        std::snprintf(r.name, sizeof r.name, "Müller-Lüdenscheidt %d"_cp, i);
        std::snprintf(r.place, sizeof r.place, "%05d Obertshausen", 10000 + 37 * i);
        std::snprintf(r.account_number, sizeof r.account_number, "%d", 100000 + 7919 * i);
        std::snprintf(r.bank_code, sizeof r.bank_code, "37050198");
        std::snprintf(r.bank_name, sizeof r.bank_name, "Sparkasse");
        std::snprintf(r.amount, sizeof r.amount, "%d,%02d", 10 + 13 * i, i % 100);
        std::snprintf(r.purpose[0], sizeof r.purpose[0], "Rech. Nr. %d", 4711 + i);
        std::snprintf(r.purpose[1], sizeof r.purpose[1], "Kundennummer %d", 900 + i);
        r.accepted_bank_code = 37050198;
        r.payee_checksum = payee_checksum_of(payee_candidate(r));
    }
    payment_block.last_index = payment_block.save_index = SLOT_COUNT - 1;
}

struct Setup {
    std::string dir = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    std::string list, slips;  // the printouts' spool bytes
    DtausContents contents;

    Setup() {
        dir += "/zep-print-bench-XXXXXX";
        if (!::mkdtemp(dir.data()) || ::chdir(dir.c_str()) != 0) return;
        for (const char* f : {"formula.fmg", "Schrift.fnt", "Button.img", "BTree.BLZ"})
            fs::copy_file(fs::path(ZEP_PROGRAM_DIR) / f, f);
        ::mkdir("A", 0777);
        ::unsetenv("ZEP_DRIVE_A");
        // The spool, named: the automatic choice would ask a CUPS server first.
        ::setenv("ZEP_PRINTER", "LPT1.PRN", 1);
        test_support::NullHost host;
        settings = Settings{};
        fill_block();
        print_payment_list(KIND_CREDIT);
        list = read_file("LPT1.PRN");
        ::unlink("LPT1.PRN");
        if (write_dtaus_records(contents)) print_transfer_slips(contents, "090395");
        slips = read_file("LPT1.PRN");
        ::unlink("LPT1.PRN");
    }
    ~Setup() {
        std::error_code ec;
        fs::current_path("/", ec);
        fs::remove_all(dir, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The floor of a spool printout: the same bytes into a fresh file with one write.
void one_write(const std::string& bytes) {
    ::unlink("floor.PRN");
    int fd = ::open("floor.PRN", O_WRONLY | O_CREAT | O_APPEND, 0644);
    benchmark::DoNotOptimize(dos::write_all(fd, bytes.data(), bytes.size()));
    ::close(fd);
}

// The floor through a command: starting it and handing it the bytes with one write.
void one_command(const std::string& utf8) {
    std::FILE* p = ::popen(COMMAND, "w");
    std::fwrite(utf8.data(), 1, utf8.size(), p);
    benchmark::DoNotOptimize(::pclose(p));
}

void BM_list_280_spool(benchmark::State& state) {
    Setup& s = setup();
    test_support::NullHost host;
    bench::run_paired(state, [&] { one_write(s.list); }, [] {
        ::unlink("LPT1.PRN");
        benchmark::DoNotOptimize(print_payment_list(KIND_CREDIT));
    });
    state.counters["bytes"] = double(s.list.size());
}
BENCHMARK(BM_list_280_spool);

void BM_list_280_command(benchmark::State& state) {
    Setup& s = setup();
    test_support::NullHost host;
    const std::string utf8 = cp437::to_utf8(s.list);
    ::setenv("ZEP_PRINTER", (std::string("|") + COMMAND).c_str(), 1);
    bench::run_paired(state, [&] { one_command(utf8); },
               [] { benchmark::DoNotOptimize(print_payment_list(KIND_CREDIT)); });
    ::setenv("ZEP_PRINTER", "LPT1.PRN", 1);
    state.counters["bytes"] = double(s.list.size());
}
BENCHMARK(BM_list_280_command);

void BM_slips_spool(benchmark::State& state) {
    Setup& s = setup();
    test_support::NullHost host;
    bench::run_paired(state, [&] { one_write(s.slips); }, [&] {
        ::unlink("LPT1.PRN");
        benchmark::DoNotOptimize(print_transfer_slips(s.contents, "090395"));
    });
    state.counters["bytes"] = double(s.slips.size());
}
BENCHMARK(BM_slips_spool);

// The program started headless, the block shown on the form, the list printed or not, ended.
int run_program(bool print) {
    headless::Session session;
    session.check([] {
        fill_block();
        payment_block.current_index = 0;
        payment_block.total = 0.0;
        for (int i = 0; i < SLOT_COUNT; ++i) payment_block.total += slot_amount_pfennigs(i);
        page_form(0);
    });
    if (print) session.key("Alt+R").key("F5");
    return session.run(zep_main);
}

// The floor: the same program run without printing, and one write of the list's bytes.
void BM_program_list_280(benchmark::State& state) {
    Setup& s = setup();
    bench::run_paired(state, [&] {
        benchmark::DoNotOptimize(run_program(false));
        one_write(s.list);
    }, [] {
        ::unlink("LPT1.PRN");
        benchmark::DoNotOptimize(run_program(true));
    });
    state.counters["bytes"] = double(read_file("LPT1.PRN").size());
}
BENCHMARK(BM_program_list_280)->Unit(benchmark::kMillisecond);

}  // namespace
