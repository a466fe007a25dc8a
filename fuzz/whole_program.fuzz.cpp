// The whole program on a damaged file: the first byte chooses the file the rest becomes, then a
// short session pages, writes the diskette, saves, searches and quits. Whatever the file holds,
// the program never ends through the fatal error box.
#include <cstdlib>
#include <string>

#include "app/zep_main.h"
#include "frontends/headless/session.h"
#include "fuzz/fuzz_support.h"

namespace {

// A ninth subdivision is loaded at start, so the block file is U3_95_9 beside eight others.
// The rescue note names a rescue file beside the blocks; start-up reads it and shows it.
constexpr const char* FILES[] = {"U3_95_9", "Empfang.DTB", "Auftrag.DTB", "OAuftrag.DTB",
                                 "ZEP.ini", "SEPA.ini", "SEPA-Mandate.csv", "RETTUNG.TXT", "Drucker.ini"};

constexpr const char* SCRIPT[] = {
    "key Enter",  // a note at start, if any
    "key PgDn", "key Enter", "key PgUp",
    "key Alt+I", "key Enter", "key Enter", "key Enter",  // the diskette, and what it says
    "key Alt+D", "type S", "key Enter", "key Enter",     // save, and what it says
    "key Alt+D", "type U", "key Enter", "key Enter", "key Enter",
    "key Alt+E", "key Enter", "key Enter", "key Enter",  // quit, and what saving payees says
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzz::enter_program_dir(true);
    fuzz::clear_program_dir();
    const char* file = FILES[data[0] % std::size(FILES)];
    for (int n = 1; n <= 8; ++n) fuzz::write_file(("U3_95_" + std::to_string(n)).c_str(), nullptr, 0);
    fuzz::write_file("U3_95_1.RET", nullptr, 0);
    fuzz::write_file(file, data + 1, size - 1);

    headless::Options options;
    options.today = platform::Date{9, 3, 1995};
    headless::Session session(options);
    for (const char* line : SCRIPT) session.script_line(line);
    // zep_main begins with reset_program: every run starts as a fresh process does.
    const int status = session.run(zep_main);
    if (status == 255 || status == headless::STALLED_STATUS) std::abort();
    return 0;
}
