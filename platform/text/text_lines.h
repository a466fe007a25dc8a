// Lines of the text files the program reads (SEPA.ini, SEPA-Mandate.csv, the Bundesbank's list,
// the rescue note): a line ends at "\r\n", at "\n" or at a lone "\r", as an old spreadsheet's
// export writes it; the last one also at the end of the text. Line numbers start at 1.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace text_lines {

// The line that begins at at, without its end; at moves past the end. False at the end of the
// text.
inline bool next(std::string_view text, std::size_t& at, std::string_view& line) {
    if (at >= text.size()) return false;
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
        line = text.substr(at);
        at = text.size();
        return true;
    }
    line = text.substr(at, end - at);
    at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    return true;
}

// What read_lines found: the length of the text, and, when the file went on beyond what fitted,
// the number of its first line that was not read (0: read to its end).
struct Read {
    int length = 0;
    int first_line_left = 0;
};

// Reads a text file for a loader that takes lines of at most max_line bytes. A longer line is
// kept with its first max_line + 1 bytes only, so that the loader sees it is too long and names
// it, and the lines after it are read all the same; every line kept ends in "\n". The text stops
// before the first line that does not fit into capacity bytes.
Read read_lines(std::FILE* file, int max_line, char* out, int capacity);

}  // namespace text_lines
