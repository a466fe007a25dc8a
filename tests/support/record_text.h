// Filling the fixed-size text fields of the program's records in test fixtures.
#pragma once

#include <cstddef>
#include <cstring>

namespace test_support {

// The text, cut to leave room for the terminating zero.
template <std::size_t N>
void set(char (&field)[N], const char* text) {
    std::size_t n = strnlen(text, N - 1);
    std::memcpy(field, text, n);
    field[n] = 0;
}

}  // namespace test_support
