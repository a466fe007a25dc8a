/*
 * Copies a file chunk by chunk into the caller's buffer, with every line end turned into "\n" and
 * overlong lines cut. Only end_line advances read.length, so bytes of a line that did not fit lie
 * beyond the reported length.
 */
#include "platform/text/text_lines.h"

namespace text_lines {

Read read_lines(std::FILE* file, int max_line, char* out, int capacity) {
    Read read;
    int line_start = 0, line_length = 0, number = 1;
    bool after_cr = false, in_line = false;
    // A line is kept whole when it fits behind the lines before it, with its "\n".
    auto end_line = [&]() {
        // With max_line 80, a 200-byte line needs 82 bytes: 81 kept and the "\n".
        if (line_start + (line_length > max_line ? max_line + 1 : line_length) + 1 > capacity) return false;
        read.length = line_start + (line_length > max_line ? max_line + 1 : line_length);
        out[read.length++] = '\n';
        line_start = read.length;
        line_length = 0;
        in_line = false;
        ++number;
        return true;
    };
    char chunk[16384];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = chunk[i];
            // after_cr outlives the chunk, so a "\r\n" split between two reads still ends one
            // line.
            if (c == '\n' && after_cr) {  // the second half of "\r\n"
                after_cr = false;
                continue;
            }
            after_cr = c == '\r';
            if (c == '\n' || c == '\r') {
                if (!end_line()) {
                    read.first_line_left = number;
                    return read;
                }
                continue;
            }
            in_line = true;
            // line_length counts on past the bytes stored; end_line needs the excess to recognise
            // a cut line.
            if (line_length <= max_line && line_start + line_length < capacity) out[line_start + line_length] = c;
            ++line_length;
        }
    }
    if (in_line && !end_line()) read.first_line_left = number;
    return read;
}

}  // namespace text_lines
