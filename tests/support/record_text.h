// Fixed-width texts in test fixtures: the text fields of the program's records, and the
// blank-filled columns of printouts and files.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace test_support {

// The text, cut to leave room for the terminating zero.
template <std::size_t N>
void set(char (&field)[N], const char* text) {
    std::size_t n = strnlen(text, N - 1);
    std::memcpy(field, text, n);
    field[n] = 0;
}

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }
// text left-justified and blank-filled to width.
inline std::string left(const std::string& text, std::size_t width) {
    return text + blanks(width - text.size());
}

}  // namespace test_support
