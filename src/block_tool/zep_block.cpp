// zep-block: the payment blocks of a program directory for scripts (block_tool.h).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "block_tool/block_tool.h"
#include "platform/dos/directory_lock.h"
#include "platform/dos/dos.h"
#include "platform/host.h"

namespace {

// The tool asks nothing and shows nothing: a poll would mean a question without anyone to
// answer it, which ends the run as refused.
class CommandLineHost : public platform::Host {
public:
    bool enter_graphics() override { return false; }
    void leave_graphics() override {}
    void poll(bool) override {
        std::fputs("zep-block: interner Fehler: eine Rückfrage ohne Bildschirm\n", stderr);
        dos::exit_program(block_tool::REFUSED);
    }
    std::uint64_t now_us() override {
        return std::uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count());
    }
    void wait_us(std::uint32_t) override {}
    platform::Date today() override {
        if (date) return *date;
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return platform::Date{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
    }
    void text_out(std::string_view utf8) override { std::fwrite(utf8.data(), 1, utf8.size(), stdout); }

    // --date: the day the clock gives everything the tool reads, the loaders' notes included.
    std::optional<platform::Date> date;
};

// A path given on the command line, from where the tool was started.
void make_absolute(std::string& path) {
    if (path.empty() || path[0] == '/') return;
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (!failed) path = absolute.string();
}

}  // namespace

int main(int argc, char** argv) {
    block_tool::Call call;
    std::string why;
    if (!block_tool::parse_call(std::vector<std::string>(argv + 1, argv + argc), call, why)) {
        std::fprintf(stderr, "zep-block: %s.\nAufruf: zep-block [-C VERZEICHNIS] list | show BLOCK [--csv] | export BLOCK ... | "
                             "import BLOCK DATEI ... | prenotify BLOCK --pdf DATEI ...\n(zep-block --help sagt mehr)\n",
                     why.c_str());
        return block_tool::USAGE;
    }
    if (call.help) {
        std::fputs(block_tool::HELP, stdout);
        return block_tool::DONE;
    }
    if (call.version) {
        block_tool::print_version(stdout, ZEP_VERSION);
        return block_tool::DONE;
    }
    // The paths given count from where the tool was started; then the program directory becomes
    // the current one, as for the program.
    for (std::string* path : {&call.dtaus_dir, &call.sepa_dir, &call.pdf, &call.file}) make_absolute(*path);
    if (!call.directory.empty() && ::chdir(call.directory.c_str()) != 0) {
        std::fprintf(stderr, "zep-block: %s: kein Verzeichnis.\n", call.directory.c_str());
        return block_tool::REFUSED;
    }

    // One program per program directory: the lock is taken here, once the call is understood and
    // before anything of the directory is read.
    if (!dos::claim_program_directory("zep-block")) return block_tool::REFUSED;

    CommandLineHost host;
    if (call.has_date) host.date = call.date;
    platform::set_host(&host);
    const platform::Date today = host.today();
    const platform::Time now = host.time_of_day();
    const int status = platform::run_program(
        [&] { return block_tool::run_call(call, today, now, stdout, stderr); });
    platform::set_host(nullptr);
    return status;
}
