// A module as the check of the writable globals sees it; each variable says what the check must
// make of it (globals.txt lists the exceptions).
#include <string>

int stray_counter = 0;  // state outside the state file

int count_calls() {
    static int calls = 0;  // state too, inside a function
    return ++calls;
}

namespace {
char line_buffer[64];  // listed as scratch
}
char* scratch_line() { return line_buffer; }

// Read-only, also after relocation: never named.
extern const int READ_ONLY_TABLE[] = {1, 2, 3};
extern const char* const READ_ONLY_NAMES[] = {"eins", "zwei"};

// Listed as a cache; made at the first call, behind a guard variable.
const std::string& cached_name() {
    static const std::string name(40, 'x');
    return name;
}

int kept_by_module = 0;  // listed, reset by a part the state file calls
void reset_module_part() { kept_by_module = 0; }

int reset_forgotten = 0;  // listed, but no state file calls its reset
void reset_forgotten_part() { reset_forgotten = 0; }

int reset_elsewhere = 0;  // listed with a reset that is not this module's
