// The day's number of a program directory's SEPA exports, which the message ids carry beside the
// time: two exports in one second still get ids of their own. It is kept in "SEPA-Zaehler.txt",
// a state file of its own (SEPA.ini stays the user's), one line "2025-03-09 3", written the
// safe way after every export that takes a number.
#pragma once

#include <string>
#include <string_view>

#include "platform/host.h"

inline constexpr const char* SEPA_COUNTER_FILE = "SEPA-Zaehler.txt";
// The ids hold four digits of it; after the last the count begins again.
inline constexpr int MAX_MESSAGE_NUMBER = 9999;

struct MessageCounter {
    platform::Date day{};
    int number = 0;  // the day's last export, 1 ... MAX_MESSAGE_NUMBER
};

// The file's text as a counter; false for any other text (a damaged file, an impossible date, a
// number of no export).
bool parse_message_counter(std::string_view text, MessageCounter& counter);
std::string message_counter_text(const MessageCounter& counter);
// The counter of the next export today after a file holding text (present false: none). A file
// of another day, or one that is no counter, begins the day again at 1: the ids then still
// differ from the earlier ones by their time.
MessageCounter next_message_counter(std::string_view text, bool present, const platform::Date& today);

// Takes today's next number from the program directory's counter file and writes the file back.
// 0 when it cannot be written (nothing is exported then, so that no id comes twice).
int take_message_number(const platform::Date& today);
