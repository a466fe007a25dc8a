// "ZEP.ini": whatever it holds, the settings end in their ranges.
#include <cstdlib>

#include "app/reset_program.h"
#include "fuzz/fuzz_support.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    reset_program();  // every run starts as a fresh process does
    fuzz::write_file("ZEP.ini", data, size);
    load_settings();
    const Settings& s = settings;
    if ((s.drive != dos::Drive::A && s.drive != dos::Drive::B) || s.duplicate < 0 || s.duplicate > 1 || s.pitch < 0 || s.pitch > 1 ||
        s.manual_feed < 0 || s.manual_feed > 1 || s.month_break < 0 || s.month_break > 1 ||
        !(s.discount_default >= 0.0 && s.discount_default <= 1000.0))
        std::abort();
    return 0;
}
