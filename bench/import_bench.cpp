// Reading a file of 280 payments into an empty block in the program, the form's checks included
// and its questions answered by the host, against parsing the same file once: the CSV file as
// "CSV ausgeben" writes it, against parse_once (the table and its rows made payments), and the
// DTAUS file as "Diskette" writes it, against reading its payments as the form takes them. Each
// file comes without a question and with seven (every 40th payment repeats the one before it,
// which the form asks about; the host takes it with "Übernehmen", as it confirms the windows
// before and after).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/layer_links.h"
#include "app/reset_program.h"
#include "app/startup_checks.h"
#include "bank_codes/bank_code_index.h"
#include "bank_codes/bank_data.h"
#include "bank_codes/bank_info.h"
#include "bench/csv_parse.h"
#include "bench/file_bytes.h"
#include "bench/program_directory.h"
#include "bench/ratio.h"
#include "block/payment_block.h"
#include "csv_payments/csv_payments.h"
#include "form/form_paging.h"
#include "form/form_startup.h"
#include "master_data/mandates.h"
#include "master_data/master_files.h"
#include "output/dtaus_writer.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/dos.h"
#include "platform/host.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "tools/csv_import.h"
#include "tools/dtaus_import.h"
#include "tools/payment_import.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/menu_bar.h"

namespace {

using bench::write_file;

// Every 40th payment of a file with questions repeats the one before it.
constexpr int REPEATED_EVERY = 40;
// The files without and with them, on drive A: (A/ in the program directory).
constexpr const char* FILE_NAMES[2] = {"CLEAN", "REPEATS"};

std::string drive_file(int repeats, const char* extension) {
    return std::string("A:\\") + FILE_NAMES[repeats] + extension;
}

// Answers every wait for a key with Enter: the first button of each window and question.
class AnsweringHost : public platform::Host {
public:
    AnsweringHost() { platform::set_host(this); }
    ~AnsweringHost() override { platform::set_host(nullptr); }
    bool enter_graphics() override { return true; }
    void leave_graphics() override {}
    void poll(bool idle) override {
        if (idle && bios::keys_queued() == 0) {
            bios::push_key({13, 0x1C});
            ++answers;
        }
    }
    std::uint64_t now_us() override { return time_us; }
    void wait_us(std::uint32_t us) override { time_us += us; }
    platform::Date today() override { return date; }
    void text_out(std::string_view) override {}

    long answers = 0;
    std::uint64_t time_us = 0;
    platform::Date date{9, 3, 1995};
};

// Payments the form stores without asking: Bundesbank branches, whose method checks no account.
void fill_block(PaymentBlock& b, bool repeats) {
    const char* codes[] = {"10000000", "20000000", "30000000"};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        PaymentRecord& r = b.slots[i];
        const int n = repeats && i % REPEATED_EVERY == REPEATED_EVERY - 1 ? i - 1 : i;
        clear_payment(r, n % 2 ? KIND_DEBIT : KIND_CREDIT, n % 2 ? 5 : 51);
        std::snprintf(r.name, sizeof r.name, "Mitglied Nummer %d", i);
        std::snprintf(r.place, sizeof r.place, "%05d Musterstadt", 10000 + 37 * i);
        std::snprintf(r.account_number, sizeof r.account_number, "%d", 100000 + 7919 * n);
        std::snprintf(r.bank_code, sizeof r.bank_code, "%s", codes[n % 3]);
        std::snprintf(r.amount, sizeof r.amount, "%d,%02d", 10 + 13 * n, n % 100);
        std::snprintf(r.purpose[0], sizeof r.purpose[0], "Beitrag %d", 4711 + n);
        std::snprintf(r.purpose[1], sizeof r.purpose[1], "Kundennummer %d", 900 + i);
    }
    std::snprintf(b.originator.name, sizeof b.originator.name, "Muster GmbH");
    std::snprintf(b.originator.place, sizeof b.originator.place, "12345 Musterstadt");
    std::snprintf(b.originator.bank_code, sizeof b.originator.bank_code, "37050198");
    std::snprintf(b.originator.account_number, sizeof b.originator.account_number, "1234567");
    std::snprintf(b.reference_number, sizeof b.reference_number, " 3950000 1");
    b.last_index = b.save_index = SLOT_COUNT - 1;
}

// The program as it stands at its form after start-up, in a program directory that scripts/run.sh
// would fill, with the files to read in on drive A:.
struct Setup {
    std::string dir = bench::make_program_directory("zep-import-bench");
    std::string dtaus[2], csv[2];  // without and with repeated payments
    AnsweringHost host;

    Setup() {
        if (dir.empty() || ::chdir(dir.c_str()) != 0) return;
        ::unsetenv("ZEP_DRIVE_A");
        ::unsetenv("ZEP_DRIVE_B");
        reset_program();
        link_layers();
        std::unique_ptr<PaymentBlock> blocks[2];
        for (int repeats = 0; repeats < 2; ++repeats) {
            blocks[repeats] = std::make_unique<PaymentBlock>();
            PaymentBlock& b = *blocks[repeats];
            fill_block(b, repeats);
            const dtaus::WrittenFile file = dtaus::write(b, dtaus::run_values(b, false, host.today()));
            if (!file.ok() || !write_file(dos::host_path(drive_file(repeats, ".TXT")), file.bytes)) return;
            dtaus[repeats] = file.bytes;
        }
        for (int i = 0; i < SLOT_COUNT; ++i) reset_slot(i);
        enter_graphics_mode();
        mouse_init();
        load_settings();
        load_sepa_settings();
        load_button_images();
        show_form_picture();
        load_payees();
        load_mandates();
        draw_menu_bar();
        show_pointer();
        start_form_block();
        open_bank_code_index();
        // Without the bank information the check digits go unchecked: no figure then.
        if (!load_bank_info()) {
            dtaus[0].clear();
            return;
        }
        for (int repeats = 0; repeats < 2; ++repeats) {
            const std::string table = block_csv(*blocks[repeats], SLOT_COUNT, program_mandates(), program_bank_data(), "DM");
            if (write_file(dos::host_path(drive_file(repeats, ".CSV")), table)) csv[repeats] = table;
        }
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::current_path("/", ec);
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// An empty block on the form, as the program starts with.
void empty_block() {
    for (int i = 0; i < SLOT_COUNT; ++i) reset_slot_for_entry(i);
    payment_block.last_index = payment_block.current_index = payment_block.save_index = 0;
    payment_block.total = 0.0;
    page_form(0);
}

// The block holds the file's 280 payments and the form asked about each repeated one.
bool imported_all(long questions, bool repeats) {
    return payment_block.last_index == SLOT_COUNT - 1 && !slot_is_fresh(SLOT_COUNT - 1) &&
           questions == (repeats ? SLOT_COUNT / REPEATED_EVERY : 0);
}

// Times the import alone, each on an empty block; x_baseline against the parse.
template <typename Import>
void run_import(benchmark::State& state, double parse_ns, bool repeats, Import&& import) {
    AnsweringHost& host = setup().host;
    double ns = 0;
    long questions = 0;
    bool all = true;
    for (auto _ : state) {
        empty_block();
        bios::clear_keys();
        const long answers = host.answers;
        const auto start = bench::Clock::now();
        import();
        ns += std::chrono::duration<double, std::nano>(bench::Clock::now() - start).count();
        // The window before and the one after are two of the answers.
        questions = host.answers - answers - 2;
        all = all && imported_all(questions, repeats);
    }
    if (!all) return state.SkipWithError("the block did not take the file's 280 payments");
    state.counters["x_baseline"] = ns / double(state.iterations()) / parse_ns;
    state.counters["baseline_ns"] = parse_ns;
    state.counters["us_per_payment"] = ns / double(state.iterations()) / SLOT_COUNT / 1000.0;
    state.counters["questions"] = double(questions);
}

void no_visit(const OfferedPayment& offered, void* payments) {
    benchmark::DoNotOptimize(offered.payment.amount);
    ++*static_cast<long*>(payments);
}

// Without and with the repeated payments.
void BM_import_csv_280(benchmark::State& state) {
    const Setup& s = setup();
    const int repeats = int(state.range(0));
    const std::string& bytes = s.csv[repeats];
    if (bytes.empty()) return state.SkipWithError("no program directory with the files on drive A:");
    const platform::Date today = s.host.date;
    const CsvImportOptions options{CURRENCY_DM, false, KIND_CREDIT, &today};
    if (bench::parse_once(bytes, options) != SLOT_COUNT) return state.SkipWithError("the file did not give 280 payments");
    const double parse_ns = bench::time_per_call([&] { benchmark::DoNotOptimize(bench::parse_once(bytes, options)); });
    const std::string file = drive_file(repeats, ".CSV");
    run_import(state, parse_ns, repeats, [&] { import_csv_file(file.c_str()); });
}
BENCHMARK(BM_import_csv_280)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_import_dtaus_280(benchmark::State& state) {
    const Setup& s = setup();
    const int repeats = int(state.range(0));
    const std::string& bytes = s.dtaus[repeats];
    if (bytes.empty()) return state.SkipWithError("no program directory with the files on drive A:");
    DtausOffer offer;
    examine_dtaus_file(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), offer);
    long payments = 0;
    const double parse_ns = bench::time_per_call([&] { offer_payments(offer, no_visit, &payments); });
    if (payments == 0) return state.SkipWithError("the file gave no payment");
    const std::string file = drive_file(repeats, ".TXT");
    run_import(state, parse_ns, repeats, [&] { import_dtaus_file(file.c_str()); });
}
BENCHMARK(BM_import_dtaus_280)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
