/*
 * Gives a fuzz process a temporary directory of its own and a host that never delivers input.
 * enter_program_dir has to come first, because write_file and clear_program_dir use relative paths
 * and would otherwise work on whatever directory the process started in. The host's clock is only
 * a number that polls and waits add to, so no run waits in real time.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host.h"

namespace fuzz {
namespace {

constexpr const char* DATA_FILES[] = {"formula.fmg", "Schrift.fnt", "Button.img", "BTree.BLZ",
                                      "Banken.BLZ"};

// Polls find nothing; time passes only through waits.
struct QuietHost final : platform::Host {
    std::uint64_t time_us = 0;
    bool enter_graphics() override { return true; }
    void leave_graphics() override {}
    // Each poll moves the clock on by 1000 microseconds, so a loop that polls until some time is
    // reached still ends.
    void poll(bool) override { time_us += 1000; }
    std::uint64_t now_us() override { return time_us; }
    void wait_us(std::uint32_t us) override { time_us += us; }
    platform::Date today() override { return {9, 3, 1995}; }
    void text_out(std::string_view) override {}
};
QuietHost quiet_host;

bool is_data_file(const std::string& name) {
    for (const char* d : DATA_FILES)
        if (name == d) return true;
    return false;
}

}  // namespace

void enter_program_dir(bool with_data_files) {
    static bool entered = false;
    if (entered) return;
    entered = true;
    namespace fs = std::filesystem;
    // Every run writes its file: in memory where the machine has a place for it.
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm/zep-fuzz-XXXXXX" : "/tmp/zep-fuzz-XXXXXX";
    std::vector<char> templ(base.begin(), base.end());
    // mkdtemp overwrites the X characters in place, so it needs a writable, zero-terminated copy.
    templ.push_back(0);
    if (!::mkdtemp(templ.data())) std::abort();
    if (with_data_files)
        for (const char* d : DATA_FILES) fs::copy_file(fs::path(ZEP_PROGRAM_DIR) / d, fs::path(templ.data()) / d);
    fs::current_path(templ.data());
    fs::create_directory("A");
    ::unsetenv("ZEP_DRIVE_A");
    ::unsetenv("ZEP_DRIVE_B");
    ::setenv("ZEP_PRINTER", (std::string(templ.data()) + "/LPT1.PRN").c_str(), 1);
    // The directory goes when the process ends, however it ends but a crash.
    static const std::string made = templ.data();
    // Registered after the static string is built, so it runs before that string is destroyed. The
    // error_code overload keeps a failed removal from throwing during exit.
    std::atexit([] { std::error_code e; fs::remove_all(made, e); });
    platform::set_host(&quiet_host);
}

void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    // An empty input skips fwrite, so data may be null and the file is left empty.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void clear_program_dir() {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(".")) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && !is_data_file(name)) fs::remove(e.path());
    }
    for (const auto& e : fs::directory_iterator("A")) fs::remove_all(e.path());
}

}  // namespace fuzz
