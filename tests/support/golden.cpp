/*
 * Reads and writes PNGs through libpng's simplified API, compares two pictures pixel by pixel and
 * turns the outcome into gtest assertion results. Both assertions decode their files with read_png
 * and let compare decide; on a mismatch matches_golden either replaces the stored picture or
 * leaves a copy and a difference picture for the failure message. Pixels are visited over the
 * larger width and height of the two, so pictures of different sizes need no separate path.
 * Nothing is kept between calls, and the environment is asked for the update switch when a golden
 * does not match.
 */
#include "tests/support/golden.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace test_support {
namespace {

bool same_size(const Picture& a, const Picture& b) { return a.width == b.width && a.height == b.height; }

// Null right of or below the picture is how a size mismatch reaches differs. Negative coordinates
// are not checked, so callers count from 0. In a picture 10 wide, pixel (2, 1) starts at byte (1 *
// 10 + 2) * 3 = 36.
const std::uint8_t* at(const Picture& p, int x, int y) {
    if (x >= p.width || y >= p.height) return nullptr;
    return &p.rgb[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 3];
}

// A pixel missing from either picture differs, even one missing from both: of a 2x1 and a 1x2
// picture, (1, 1) lies in neither and still counts.
bool differs(const Picture& a, const Picture& b, int x, int y) {
    const std::uint8_t* pa = at(a, x, y);
    const std::uint8_t* pb = at(b, x, y);
    return !pa || !pb || !std::equal(pa, pa + 3, pb);
}

// For a 640x400 picture that equals the upper part of a 640x480 golden: "size 640x400 instead of
// 640x480, 51200 pixels differ within x 0-639, y 400-479".
std::string describe(const Picture& expected, const Picture& actual, const Difference& d) {
    std::string s;
    if (!same_size(expected, actual))
        s = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + " instead of " +
            std::to_string(expected.width) + "x" + std::to_string(expected.height) + ", ";
    s += std::to_string(d.pixels) + (d.pixels == 1 ? " pixel differs" : " pixels differ") + " within x " +
         std::to_string(d.left) + "-" + std::to_string(d.right) + ", y " + std::to_string(d.top) + "-" +
         std::to_string(d.bottom);
    return s;
}

void copy_over(const std::string& from, const fs::path& to) {
    // copy_file does not create directories. Both calls throw on failure, so a golden that could
    // not be rewritten does not pass silently.
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    std::printf("golden: rewrote %s\n", to.c_str());
}

}  // namespace

bool read_png(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    picture.width = int(image.width);
    picture.height = int(image.height);
    // The size macro depends on image.format, so the format has to be set first. For RGB it gives
    // width * height * 3 bytes, the packed layout that at() relies on.
    picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    // If this fails, the picture already has its new size and zeroed pixels, so its contents count
    // only when true is returned.
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

bool write_png(const std::string& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

Difference compare(const Picture& expected, const Picture& actual) {
    Difference d;
    const int w = std::max(expected.width, actual.width), h = std::max(expected.height, actual.height);
    // Left and top start past the last column and row so that the first differing pixel sets them;
    // right and bottom start at -1 for the same reason.
    d.left = w;
    d.top = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!differs(expected, actual, x, y)) continue;
            ++d.pixels;
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y);
        }
    // Without a difference, left and top would still hold the picture's size; this restores the
    // empty box.
    if (d.pixels == 0) d = Difference{};
    return d;
}

Picture difference_picture(const Picture& expected, const Picture& actual) {
    Picture p;
    p.width = std::max(expected.width, actual.width);
    p.height = std::max(expected.height, actual.height);
    p.rgb.resize(std::size_t(p.width) * std::size_t(p.height) * 3);
    // A blue frame a few pixels around the differences finds a single pixel at a glance.
    const Difference d = compare(expected, actual);
    constexpr int MARGIN = 4;
    // The box widened by MARGIN on each side: a single pixel at (100, 50) gets a frame over x
    // 96-104, y 46-54. Parts outside the picture are simply never asked for. Without the test for
    // no differences, the empty box 0 to -1 would still draw lines at x 3 and y 3.
    auto on_frame = [&](int x, int y) {
        if (d.pixels == 0) return false;
        const int l = d.left - MARGIN, t = d.top - MARGIN, r = d.right + MARGIN, b = d.bottom + MARGIN;
        return ((x == l || x == r) && y >= t && y <= b) || ((y == t || y == b) && x >= l && x <= r);
    };
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            std::uint8_t* out = &p.rgb[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 3];
            if (differs(expected, actual, x, y)) {
                out[0] = 255, out[1] = 0, out[2] = 0;
            } else if (on_frame(x, y)) {
                out[0] = 0, out[1] = 0, out[2] = 255;
            } else {
                // Not null here: a pixel that does not differ exists in both pictures.
                const std::uint8_t* e = at(expected, x, y);
                // Weighted brightness squeezed into 176-255: black gives 176, white 176 + 255 * 79
                // / 255 = 255, pure red 176 + 76 * 79 / 255 = 199.
                const int grey = 176 + (e[0] * 3 + e[1] * 6 + e[2]) / 10 * 79 / 255;
                out[0] = out[1] = out[2] = std::uint8_t(grey);
            }
        }
    return p;
}

// Unset, empty and "0" mean no; any other value, even "false", means yes.
bool updating_golden() {
    const char* v = std::getenv("ZEP_UPDATE_GOLDEN");
    return v && *v && std::string_view(v) != "0";
}

std::string golden_dir() { return ZEP_SOURCE_DIR "/tests/golden"; }
std::string failure_dir() { return ZEP_BINARY_DIR "/golden-failures"; }

::testing::AssertionResult matches_golden(const std::string& actual_png, const std::string& name,
                                          const std::string& root) {
    const fs::path golden = fs::path(root) / name;
    // Keeps the subdirectory and drops the extension: "window_shots/message-box.png" leaves
    // window_shots/message-box.actual.png and .diff.png.
    const fs::path stem = fs::path(failure_dir()) / fs::path(name).replace_extension();
    const fs::path actual_copy = stem.string() + ".actual.png", diff = stem.string() + ".diff.png";
    std::error_code ignored;
    // Pictures from an earlier failure go first, so that a run that passes leaves none behind.
    fs::remove(actual_copy, ignored);
    fs::remove(diff, ignored);

    Picture actual, expected;
    // Checked before updating, so that a missing shot never replaces a golden.
    if (!read_png(actual_png, actual)) return ::testing::AssertionFailure() << name << ": no picture was shot (" << actual_png << ")";
    const bool stored = read_png(golden.string(), expected);
    const Difference d = stored ? compare(expected, actual) : Difference{};
    if (stored && d.pixels == 0) return ::testing::AssertionSuccess();

    if (updating_golden()) {
        copy_over(actual_png, golden);
        const fs::path docs = fs::path(ZEP_SOURCE_DIR) / "docs" / golden.filename();
        // The docs picture is replaced but never created, and goldens under another root leave
        // docs/ alone.
        if (root == golden_dir() && fs::exists(docs)) copy_over(actual_png, docs);
        return ::testing::AssertionSuccess();
    }
    if (!stored)
        return ::testing::AssertionFailure() << name << ": no golden picture " << golden.string()
                                             << " (ZEP_UPDATE_GOLDEN=1 stores it)";
    fs::create_directories(stem.parent_path());
    fs::copy_file(actual_png, actual_copy, fs::copy_options::overwrite_existing);
    write_png(diff.string(), difference_picture(expected, actual));
    return ::testing::AssertionFailure() << name << ": " << describe(expected, actual, d) << "\n  actual:     "
                                         << actual_copy.string() << "\n  difference: " << diff.string()
                                         << "\n  (ZEP_UPDATE_GOLDEN=1 rewrites " << golden.string() << ")";
}

::testing::AssertionResult same_pixels(const std::string& expected_png, const std::string& actual_png) {
    Picture expected, actual;
    // Both reads must be checked: two pictures left empty would compare as equal.
    if (!read_png(expected_png, expected)) return ::testing::AssertionFailure() << "cannot read " << expected_png;
    if (!read_png(actual_png, actual)) return ::testing::AssertionFailure() << "cannot read " << actual_png;
    const Difference d = compare(expected, actual);
    if (d.pixels == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual_png << " against " << expected_png << ": "
                                         << describe(expected, actual, d);
}

}  // namespace test_support
