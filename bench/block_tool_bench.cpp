// zep-block exporting a block of 280 payments as SEPA files (built, written, read back field by
// field) against its floor in the same run: the same program started and ended (--version) plus
// one write of each file's bytes. A run whose files are not there with their bytes fails.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/file_bytes.h"
#include "bench/ratio.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "master_data/mandates.h"

namespace {

namespace fs = std::filesystem;
using bench::read_file;
using bench::write_file;

const std::string TOOL = std::string(ZEP_PROGRAM_DIR) + "/zep-block";
constexpr const char* COUNTER = "SEPA-Zaehler.txt";
constexpr const char* FILES[2] = {"SEPA-Ueberweisungen-U3_95_1.xml", "SEPA-Lastschriften-U3_95_1.xml"};
constexpr int DEBITS = 40;

// zep-block with the arguments, its output away; its exit status.
int run_tool(const std::vector<const char*>& arguments) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(TOOL.c_str())};
        for (const char* a : arguments) argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        ::execv(TOOL.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program directory with a block of 280 payments, the last ones debits under mandates.
struct Setup {
    std::string dir = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    std::string files[2];  // what the export writes
    bool ready = false;

    Setup() {
        dir += "/zep-block-bench-XXXXXX";
        if (!::mkdtemp(dir.data()) || ::chdir(dir.c_str()) != 0) return;
        for (const char* f : {"formula.fmg", "Schrift.fnt", "Button.img", "BTree.BLZ", "Banken.BLZ"})
            fs::copy_file(fs::path(ZEP_PROGRAM_DIR) / f, f);
        write_file("SEPA.ini", "Ausgabe=SEPA\nGlaeubigerID=DE98ZZZ09999999999\n");
        std::string mandates = std::string(MANDATE_HEADER) + "\n";
        const auto block = std::make_unique<PaymentBlock>();
        OriginatorRecord& o = block->originator;
        std::snprintf(o.name, sizeof o.name, "Muster GmbH");
        std::snprintf(o.street, sizeof o.street, "Hauptstr. 1");
        std::snprintf(o.place, sizeof o.place, "12345 Musterstadt");
        std::snprintf(o.bank_code, sizeof o.bank_code, "37050198");
        std::snprintf(o.account_number, sizeof o.account_number, "1234567");
        for (int i = 0; i < SLOT_COUNT; ++i) {
            PaymentRecord& r = block->slots[i];
            reset_payment(r);
            r.kind = i < SLOT_COUNT - DEBITS ? KIND_CREDIT : KIND_DEBIT;
            r.text_key = r.kind == KIND_CREDIT ? 51 : 5;
            std::snprintf(r.name, sizeof r.name, "Mueller-Luedenscheidt %d", i);
            std::snprintf(r.place, sizeof r.place, "%05d Obertshausen", 10000 + 37 * i);
            std::snprintf(r.account_number, sizeof r.account_number, "%d", 100000 + 7919 * i);
            std::snprintf(r.bank_code, sizeof r.bank_code, "37050198");
            std::snprintf(r.amount, sizeof r.amount, "%d,%02d", 10 + 13 * i, i % 100);
            std::snprintf(r.purpose[0], sizeof r.purpose[0], "Rech. Nr. %d", 4711 + i);
            std::snprintf(r.purpose[1], sizeof r.purpose[1], "Kundennummer %d", 900 + i);
            if (r.kind == KIND_DEBIT)
                mandates += std::string(r.account_number) + ";37050198;;;M-" + std::to_string(i) + ";01.02.1995;RCUR\n";
        }
        block->last_index = block->save_index = SLOT_COUNT - 1;
        write_file("U3_95_1", block_file_bytes(*block));
        write_file(MANDATE_FILE, mandates);
        ready = run_tool({"export", "U3_95_1", "--sepa", "first", "--date", "1995-03-09"}) == 0;
        for (int f = 0; f < 2; ++f) {
            files[f] = read_file(std::string("first/") + FILES[f]);
            ready = ready && !files[f].empty();
        }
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

// The files of the run, in place with as many bytes as the first run wrote (ids carry the time,
// not their lengths).
bool written(const Setup& s, const char* folder) {
    for (int f = 0; f < 2; ++f) {
        struct stat st {};
        if (::stat((std::string(folder) + "/" + FILES[f]).c_str(), &st) != 0 ||
            std::size_t(st.st_size) != s.files[f].size())
            return false;
    }
    return true;
}

void BM_export_sepa_280(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ready) {
        state.SkipWithError("the first export wrote no files");
        return;
    }
    ::mkdir("floor", 0777);
    bool ok = true;
    bench::run_paired(state,
                      [&] {
                          ::unlink(COUNTER);
                          benchmark::DoNotOptimize(run_tool({"--version"}));
                          for (int f = 0; f < 2; ++f) write_file(std::string("floor/") + FILES[f], s.files[f]);
                      },
                      [&] {
                          // Each export counts its message ids for the day; a tenth would be a
                          // byte longer, so every run starts the day's count afresh.
                          ::unlink(COUNTER);
                          fs::remove_all("out");
                          ok = run_tool({"export", "U3_95_1", "--sepa", "out", "--date", "1995-03-09"}) == 0 &&
                               written(s, "out") && ok;
                      });
    if (!ok) state.SkipWithError("an export did not write its files");
    state.counters["bytes"] = double(s.files[0].size() + s.files[1].size());
}
BENCHMARK(BM_export_sepa_280)->Unit(benchmark::kMillisecond);

}  // namespace
