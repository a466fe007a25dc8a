/*
 * Collects the results of a command as one comma-separated text in a fixed buffer and raises a
 * count whenever that text is changed.
 */
#include "ui/window_title.h"

#include <algorithm>
#include <cstring>
#include <string>

void announce_result(std::string_view utf8) {
    AnnouncedResults& r = announced_results;
    if (!r.command_has_one) {
        r.text[0] = 0;
        r.command_has_one = true;
    } else if (std::strstr(r.text, std::string(utf8).c_str())) {
        return;  // both lists of one printing went the same way
    }
    std::size_t at = std::strlen(r.text);
    const std::string_view separator = at ? ", " : "";
    for (std::string_view part : {separator, utf8}) {
        // Cut to the room left, so that the closing zero still fits at index 511 at most.
        const std::size_t n = std::min(part.size(), std::size_t(RESULTS_SIZE - 1) - at);
        std::memcpy(r.text + at, part.data(), n);
        at += n;
    }
    r.text[at] = 0;
    ++r.count;
}

void begin_command_results() { announced_results.command_has_one = false; }

void clear_announced_results() {
    announced_results.text[0] = 0;
    // Emptying the text is a change too, so it counts.
    ++announced_results.count;
}
