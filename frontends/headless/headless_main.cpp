/*
 * Turns a command line into one scripted run of the program passed in as a function pointer. The
 * options are read first, then the script is loaded into a Session, and only then does the program
 * run, so a bad argument or an unloadable script ends the call before the program starts. Usage
 * errors, load errors and failed script steps share one exit status.
 */
#include "frontends/headless/headless_main.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "frontends/headless/session.h"

namespace headless {
namespace {

constexpr int USAGE_ERROR = 2;

// Fields are written to d as they are read, so d may be partly filled when this returns false; use
// it only after true.
bool parse_date(std::string_view s, platform::Date& d) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    auto number = [&](std::size_t at, std::size_t len, int& v) {
        auto [end, ec] = std::from_chars(s.data() + at, s.data() + at + len, v);
        // from_chars stops without an error at the first non-digit, so the end test is what
        // refuses a field such as "1x".
        return ec == std::errc{} && end == s.data() + at + len;
    };
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return false;
    static constexpr int DAYS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes DAYS, whose February has 29 days; the leap test below
    // then refuses 1900-02-29 but lets 2000-02-29 pass.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DAYS[d.month - 1]) return false;
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    return !(d.month == 2 && d.day == 29 && !leap);
}

int usage(const char* name) {
    std::fprintf(stderr, "usage: %s [--today YYYY-MM-DD] [--no-mouse] [--no-ems] SCRIPT\n", name);
    return USAGE_ERROR;
}

int help(const char* name) {
    std::printf("usage: %s [--today YYYY-MM-DD] [--no-mouse] [--no-ems] SCRIPT\n"
                "Runs the program without a window, in the current directory, on virtual time, one\n"
                "script line at a time whenever it waits for input (SCRIPT - reads standard input):\n"
                "  key NAME, type TEXT, click X Y [left|right], press X Y [left|right], release,\n"
                "  move X Y, close, shot FILE.png, text FILE, # comment\n",
                name);
    return 0;
}

}  // namespace

int run_headless_main(int argc, char** argv, int (*program)()) {
    const char* name = argc > 0 ? argv[0] : "zep-headless";
    Options options;
    options.echo_stdout = true;
    const char* script = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--today") {
            platform::Date d{};
            if (i + 1 >= argc || !parse_date(argv[i + 1], d)) {
                std::fprintf(stderr, "%s: --today wants a date YYYY-MM-DD\n", name);
                return USAGE_ERROR;
            }
            options.today = d;
            // Steps over the date, which would otherwise be taken as the script.
            ++i;
        } else if (arg == "--no-mouse") {
            options.mouse = false;
        } else if (arg == "--no-ems") {
            options.ems = false;
        } else if (arg == "--help" || arg == "-h") {
            return help(name);
        } else if (arg.starts_with("-") && arg != "-") {
            std::fprintf(stderr, "%s: unknown option %s\n", name, argv[i]);
            return usage(name);
        } else if (script) {
            return usage(name);
        } else {
            script = argv[i];
        }
    }
    if (!script) return usage(name);

    Session session(options);
    std::string path = script == std::string_view("-") ? "/dev/stdin" : script;
    if (!session.load_script(path)) {
        std::fprintf(stderr, "%s: %s\n", name, session.script_error().c_str());
        return USAGE_ERROR;
    }
    int status = session.run(program);
    for (const std::string& e : session.step_errors()) std::fprintf(stderr, "%s: %s\n", name, e.c_str());
    std::fflush(stdout);
    // A failed step overrides the program's own status: a run that ends with 0 still reports 2.
    return session.step_errors().empty() ? status : USAGE_ERROR;
}

}  // namespace headless
