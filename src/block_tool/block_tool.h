// zep-block: the payment blocks of a program directory for scripts, through the same functions
// as the program: list them, show one, export one as the files "Diskette" writes (DTAUS or
// SEPA, with the same checks before and the same read-back after), import a DTAUS or CSV file
// into one, write the pre-notifications of one's direct debits as a PDF.
// Messages are German, as the program's; texts go out as UTF-8.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/host.h"

namespace block_tool {

inline constexpr int DONE = 0;
inline constexpr int REFUSED = 1;
inline constexpr int USAGE = 2;

// A command line taken apart. Paths are as given (made absolute by the caller before it enters
// the program directory).
struct Call {
    std::string command;  // list, show, export, import, prenotify; empty for --help and --version
    bool help = false, version = false;
    std::string directory;  // -C
    std::string block;      // show, export, import, prenotify
    std::string dtaus_dir, sepa_dir, pdf;  // export; pdf also prenotify
    std::string file;                      // import: a DTAUS file, or a CSV file (its name ends in .csv)
    bool csv = false;                      // show --csv: the block as a CSV table
    int accepted = 0;                      // import: QUESTION_ bits of --accept
    bool has_date = false;                 // --date
    platform::Date date{};
    bool has_due = false;                  // prenotify: --due
    platform::Date due{};
};

// Parses the arguments after the program's name; false with why (German, UTF-8) when they are
// no call of the tool.
bool parse_call(const std::vector<std::string>& arguments, Call& call, std::string& why);

// The call's command in the current directory, which must be a program directory. Output on out,
// messages on err. One of DONE, REFUSED.
int run_call(const Call& call, const platform::Date& today, const platform::Time& now, std::FILE* out,
             std::FILE* err);

// The texts of --help and --version.
extern const char* const HELP;
void print_version(std::FILE* out, const char* version);

}  // namespace block_tool
