// Golden screens: a picture the program draws, held pixel for pixel against a PNG stored under
// tests/golden/. A mismatch leaves the actual picture and a difference picture in the build tree
// (golden-failures/) and names both; ZEP_UPDATE_GOLDEN=1 rewrites the stored pictures instead
// (and their copies in docs/, which carry the same file name).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// A decoded picture, 8-bit RGB, rows top to bottom.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

bool read_png(const std::string& path, Picture& picture);  // false when missing or not a PNG
bool write_png(const std::string& path, const Picture& picture);

// Where two pictures differ: the count of differing pixels and the box around them (a size
// mismatch counts every pixel that is not in both).
struct Difference {
    long pixels = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
};
Difference compare(const Picture& expected, const Picture& actual);

// The expected picture faded to light grey with every differing pixel in full red inside a blue
// frame, as large as the larger of the two.
Picture difference_picture(const Picture& expected, const Picture& actual);

// Whether ZEP_UPDATE_GOLDEN asks for the stored pictures to be rewritten.
bool updating_golden();

std::string golden_dir();   // tests/golden in the source tree
std::string failure_dir();  // golden-failures in the build tree

// The PNG at actual_png against the golden named name ("window_shots/message-box.png") under
// root. Updating, a missing or different golden is replaced by the actual file, and so is a
// docs/ picture of the same file name when root is the source tree's golden_dir().
::testing::AssertionResult matches_golden(const std::string& actual_png, const std::string& name,
                                          const std::string& root = golden_dir());

// Two stored PNGs, pixel for pixel (a docs/ picture and its golden).
::testing::AssertionResult same_pixels(const std::string& expected_png, const std::string& actual_png);

}  // namespace test_support
