// "<block>.FAE": whatever it holds, it names a day the calendar has, or counts as damaged; never
// as no announcement at all. The file the program writes of that day reads back as the same day.
#include <cstdlib>

#include "block/announced_date.h"
#include "calendar/target_calendar.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::enter_program_dir();
    fuzz::write_file("U3_95_1.FAE", data, size);
    const AnnouncedDate read = read_announced_date("U3_95_1");
    const AnnouncedDate parsed = parse_announced_date(reinterpret_cast<const char*>(data), size);
    if (read.state != parsed.state || (read.state != ANNOUNCED_DATE && read.state != ANNOUNCED_DAMAGED)) std::abort();
    if (read.state == ANNOUNCED_DAMAGED) return 0;
    const platform::Date& d = read.date;
    if (!calendar::is_real_date(d) || d.year < 1900 || d.year > 2099 || d.day != parsed.date.day ||
        d.month != parsed.date.month || d.year != parsed.date.year)
        std::abort();
    const std::string text = announced_date_text(d);
    const AnnouncedDate again = parse_announced_date(text.data(), text.size());
    if (again.state != ANNOUNCED_DATE || again.date.day != d.day || again.date.month != d.month ||
        again.date.year != d.year)
        std::abort();
    return 0;
}
