/*
 * Hands out the running number of a day's exports and keeps it in a small text file.
 * take_message_number reads the file, has next_message_counter work out the successor and stores
 * that before returning it, so a number is given out only once it is on file. Parsing, formatting
 * and counting work on text alone and touch no file.
 */
#include "sepa/sepa_counter.h"

#include <cstdio>

#include "calendar/target_calendar.h"
#include "platform/dos/dos.h"

namespace {

constexpr std::size_t MAX_FILE_BYTES = 64;  // one short line; a longer file is no counter

bool digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

bool parse_message_counter(std::string_view text, MessageCounter& counter) {
    // "YYYY-MM-DD N", the line ending in LF, CR-LF or nothing.
    if (text.size() >= 1 && text.back() == '\n') text.remove_suffix(1);
    // The line feed has to go first, or the carriage return of a CR-LF would not be the last
    // character.
    if (text.size() >= 1 && text.back() == '\r') text.remove_suffix(1);
    // The date and the blank take 11 characters and the number one to four, hence 12 to 15. The
    // length is tested first, so the fixed positions exist.
    if (text.size() < 12 || text.size() > 15 || text[4] != '-' || text[7] != '-' || text[10] != ' ') return false;
    platform::Date day{};
    int number = 0;
    if (!digits(text, 0, 4, day.year) || !digits(text, 5, 2, day.month) || !digits(text, 8, 2, day.day) ||
        !digits(text, 11, text.size() - 11, number))
        return false;
    if (!calendar::is_real_date(day) || number < 1 || number > MAX_MESSAGE_NUMBER) return false;
    counter = MessageCounter{day, number};
    return true;
}

std::string message_counter_text(const MessageCounter& counter) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %d\n", counter.day.year % 10000, counter.day.month % 100,
                  counter.day.day % 100, counter.number);
    return text;
}

MessageCounter next_message_counter(std::string_view text, bool present, const platform::Date& today) {
    MessageCounter last;
    const bool same_day = present && parse_message_counter(text, last) && last.day.day == today.day &&
                          last.day.month == today.month && last.day.year == today.year;
    const int number = same_day && last.number < MAX_MESSAGE_NUMBER ? last.number + 1 : 1;
    return MessageCounter{today, number};
}

int take_message_number(const platform::Date& today) {
    std::string text;
    bool present = false;
    if (std::FILE* f = dos::open(SEPA_COUNTER_FILE, "rb")) {
        present = true;
        // One byte more than the limit: a longer file arrives as 65 characters, which the parser's
        // length test refuses.
        char bytes[MAX_FILE_BYTES + 1];
        text.assign(bytes, std::fread(bytes, 1, sizeof bytes, f));
        std::fclose(f);
    }
    const MessageCounter next = next_message_counter(text, present, today);
    const std::string written = message_counter_text(next);
    dos::FileWriter writer;
    if (!writer.create(SEPA_COUNTER_FILE) || !writer.write(written.data(), written.size()) || !writer.commit())
        return 0;
    return next.number;
}
