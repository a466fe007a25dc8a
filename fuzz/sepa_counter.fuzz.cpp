// "SEPA-Zaehler.txt": whatever it holds, the next export's number is one the ids can carry, the
// next of a counter of the same day where the file is one, and what the export writes of it reads
// back as the same counter.
#include <cstdlib>
#include <string_view>

#include "sepa/sepa_counter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr platform::Date today{9, 3, 1995};
    const MessageCounter next = next_message_counter(text, true, today);
    if (next.number < 1 || next.number > MAX_MESSAGE_NUMBER) std::abort();
    MessageCounter last;
    if (parse_message_counter(text, last) && last.day.day == today.day && last.day.month == today.month &&
        last.day.year == today.year && last.number < MAX_MESSAGE_NUMBER && next.number != last.number + 1)
        std::abort();
    MessageCounter again;
    if (!parse_message_counter(message_counter_text(next), again) || again.number != next.number ||
        again.day.day != today.day || again.day.month != today.month || again.day.year != today.year)
        std::abort();
    return 0;
}
