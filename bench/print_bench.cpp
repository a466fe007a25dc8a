// Printouts against their floors, measured in the same run. The list of 280 payments (one
// printout of 26 pages) and the slips of a transfer through the spool file, each against one
// write of the same bytes into a fresh file; the list through a print command against starting
// the same command and writing it the same bytes once; the list as a PDF, which ends with its
// 280 GiroCodes, against the PDF of the same pages alone; and the whole program printing the
// list against the same program run without printing plus one write of the list's bytes. The
// layers are linked as the program links them, so every list gathers its GiroCodes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/layer_links.h"
#include "app/zep_main.h"
#include "bank_codes/account_check.h"
#include "bank_codes/bank_info.h"
#include "bench/file_bytes.h"
#include "bench/program_directory.h"
#include "bench/ratio.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "form/form_paging.h"
#include "frontends/headless/session.h"
#include "master_data/update_prompts.h"
#include "output/dtaus_writer.h"
#include "output/payment_list.h"
#include "output/slip.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/pdf/printout_pdf.h"
#include "settings/settings.h"
#include "tests/support/null_host.h"

namespace {

namespace fs = std::filesystem;
using bench::read_file;

// The print command keeps what it is handed, so that the benchmark sees it arrive.
constexpr const char* PIPED = "piped.out";
constexpr const char* COMMAND = "cat > piped.out";

// An account near the wanted number whose check digits are right for the bank code (the
// information file must be loaded): the program then stores every payment without asking.
void right_account(char (&out)[11], int wanted, std::uint32_t code) {
    for (int n = wanted;; ++n) {
        std::snprintf(out, sizeof out, "%d", n);
        if (account_digits_verdict(out, code) == ACCOUNT_RIGHT) return;
    }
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
        right_account(r.account_number, 100000 + 7919 * i, 37050198);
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
    std::string dir = bench::make_program_directory("zep-print-bench");
    std::string list, slips;  // the printouts' spool bytes
    DtausContents contents;

    Setup() {
        if (dir.empty() || ::chdir(dir.c_str()) != 0) return;
        ::unsetenv("ZEP_DRIVE_A");
        // The spool, named: the automatic choice would ask a CUPS server first.
        ::setenv("ZEP_PRINTER", "LPT1.PRN", 1);
        test_support::NullHost host;
        link_layers();
        settings = Settings{};
        load_bank_info();
        set_block_names(BlockId{3, 95, 1});  // as the program on its day below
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
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    // Why the benchmarks cannot run, or "".
    std::string unusable() const {
        if (dir.empty()) return "no program directory";
        if (!bank_info_loaded()) return "no bank information file in the program directory";
        if (list.empty() || slips.empty()) return "the list or the slips printed nothing";
        return "";
    }
};

// The spool as a benchmark left it must hold what it printed, once.
bool printed(benchmark::State& state, const std::string& expected, const char* file = "LPT1.PRN") {
    const std::string bytes = read_file(file);
    if (bytes == expected) return true;
    state.SkipWithError((std::string(file) + " holds " + std::to_string(bytes.size()) + " bytes, the printout " +
                         std::to_string(expected.size()))
                            .c_str());
    return false;
}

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
    if (const std::string why = s.unusable(); !why.empty()) return state.SkipWithError(why.c_str());
    test_support::NullHost host;
    bench::run_paired(state, [&] { one_write(s.list); }, [] {
        ::unlink("LPT1.PRN");
        benchmark::DoNotOptimize(print_payment_list(KIND_CREDIT));
    });
    if (!printed(state, s.list)) return;
    state.counters["bytes"] = double(s.list.size());
}
BENCHMARK(BM_list_280_spool);

void BM_list_280_command(benchmark::State& state) {
    Setup& s = setup();
    if (const std::string why = s.unusable(); !why.empty()) return state.SkipWithError(why.c_str());
    test_support::NullHost host;
    const std::string utf8 = cp437::to_utf8(s.list);
    ::setenv("ZEP_PRINTER", (std::string("|") + COMMAND).c_str(), 1);
    bench::run_paired(state, [&] { one_command(utf8); },
               [] { benchmark::DoNotOptimize(print_payment_list(KIND_CREDIT)); });
    ::setenv("ZEP_PRINTER", "LPT1.PRN", 1);
    if (!printed(state, utf8, PIPED)) return;
    state.counters["bytes"] = double(s.list.size());
}
BENCHMARK(BM_list_280_command);

// The pages of a PDF: cairo writes one page object each.
int pdf_pages(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

void BM_list_280_pdf_with_girocodes(benchmark::State& state) {
    Setup& s = setup();
    if (const std::string why = s.unusable(); !why.empty()) return state.SkipWithError(why.c_str());
    test_support::NullHost host;
    ::setenv("ZEP_PRINTER", "Liste.pdf", 1);
    const std::string bytes = printout_bytes(payment_list(payment_block, KIND_CREDIT, false), 6);
    bench::run_paired(state, [&] { benchmark::DoNotOptimize(pdf::printout_pdf(bytes, 10, "ZEP Zahlungsliste")); },
                      [] { benchmark::DoNotOptimize(print_payment_list(KIND_CREDIT)); });
    ::setenv("ZEP_PRINTER", "LPT1.PRN", 1);
    // 26 pages of the list, 35 of eight codes.
    const std::string pdf = read_file("Liste.pdf");
    const int pages = pdf_pages(pdf);
    if (pages != 26 + 35) return state.SkipWithError(("the PDF has " + std::to_string(pages) + " pages").c_str());
    state.counters["pages"] = double(pages);
    state.counters["bytes"] = double(pdf.size());
}
BENCHMARK(BM_list_280_pdf_with_girocodes)->Unit(benchmark::kMillisecond);

void BM_slips_spool(benchmark::State& state) {
    Setup& s = setup();
    if (const std::string why = s.unusable(); !why.empty()) return state.SkipWithError(why.c_str());
    test_support::NullHost host;
    bench::run_paired(state, [&] { one_write(s.slips); }, [&] {
        ::unlink("LPT1.PRN");
        benchmark::DoNotOptimize(print_transfer_slips(s.contents, "090395"));
    });
    if (!printed(state, s.slips)) return;
    state.counters["bytes"] = double(s.slips.size());
}
BENCHMARK(BM_slips_spool);

// The program started headless, the block shown on the form, the list printed or not, ended.
// form_shown: whether the program stood at its form, no box open, when the block was put there.
int run_program(bool print, bool& form_shown) {
    headless::Options on_its_day;
    on_its_day.today = platform::Date{9, 3, 1995};
    headless::Session session(on_its_day);
    session.check([&] {
        form_shown = headless::read_text_row(1).find("Datei  Bearbeiten  Stammdaten  Optionen  Ende") != std::string::npos;
        for (const std::string& row : headless::read_text_grid())
            form_shown = form_shown && row.find("Hinweis") == std::string::npos && row.find("Fehler") == std::string::npos;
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
    if (const std::string why = s.unusable(); !why.empty()) return state.SkipWithError(why.c_str());
    bool floor_shown = true, shown = true;
    bench::run_paired(state, [&] {
        benchmark::DoNotOptimize(run_program(false, floor_shown));
        one_write(s.list);
    }, [&] {
        ::unlink("LPT1.PRN");
        benchmark::DoNotOptimize(run_program(true, shown));
    });
    if (!floor_shown || !shown) return state.SkipWithError("the program did not stand at its form");
    if (!printed(state, s.list)) return;
    state.counters["bytes"] = double(s.list.size());
}
BENCHMARK(BM_program_list_280)->Unit(benchmark::kMillisecond);

}  // namespace
