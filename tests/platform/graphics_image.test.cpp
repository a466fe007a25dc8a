// Image copy in the planar row layout: size, layout, round trips, put operations, clipping.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "tests/support/screen_pixels.h"

namespace {

using Image = std::vector<std::uint8_t>;

using test_support::fill_random;

// Sizes the buffer with image_size first, since get_image writes to a bare pointer and is given no
// length.
Image grab(int left, int top, int right, int bottom) {
    Image image(gfx::image_size(left, top, right, bottom));
    gfx::get_image(left, top, right, bottom, image.data());
    return image;
}

// Reads the screen array directly, row by row and one byte per pixel, in screen coordinates. This
// gives the tests a check that does not depend on the image functions.
std::vector<std::uint8_t> area(int left, int top, int w, int h) {
    std::vector<std::uint8_t> a;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) a.push_back(screen::at(x, y));
    return a;
}

class ImageCopy : public ::testing::Test {
protected:
    void SetUp() override {
        screen::reset();
        gfx::set_viewport(0, 0, 639, 479, true);
    }
};

TEST_F(ImageCopy, SizesOfTheButtonPictures) {
    // The size is a 4 byte header plus, for each row, four planes of the width rounded up to whole
    // bytes. A picture 86 wide and 22 high needs 11 bytes per plane: 4 + 22 * 4 * 11 = 972.
    EXPECT_EQ(gfx::image_size(0, 0, 85, 21), 972u);
    EXPECT_EQ(gfx::image_size(0, 0, 52, 17), 508u);
    EXPECT_EQ(gfx::image_size(0, 0, 28, 68), 1108u);
    EXPECT_EQ(gfx::image_size(0, 0, 639, 203), 65284u);  // the widest area that fits an EMS slot
    // The corners may come in either order.
    EXPECT_EQ(gfx::image_size(85, 21, 0, 0), 972u);
    EXPECT_EQ(grab(40, 117, 125, 138).size(), 972u);
}

TEST_F(ImageCopy, LayoutIsHeaderThenFourPlanesPerRow) {
    // 11 x 2: row 0 has colour 5 at x 0 and colour 8 at x 10; row 1 colour 15 at x 9.
    screen::at(100, 50) = 5;
    screen::at(110, 50) = 8;
    screen::at(109, 51) = 15;
    const Image image = grab(100, 50, 110, 51);
    ASSERT_EQ(image.size(), 4u + 2 * 4 * 2);
    // The header holds width and height as 16-bit numbers, low byte first.
    EXPECT_EQ(image[0] | image[1] << 8, 11);  // the width, not width - 1
    EXPECT_EQ(image[2] | image[3] << 8, 2);
    // The leftmost pixel is a byte's top bit. Colour 5 at x 0 sets 0x80 in planes 0 and 2; colour
    // 8 at x 10 sets 0x20 in the second byte of plane 3. Colour 15 at x 9 sets 0x40 in the second
    // byte of all four.
    const Image rows = {
        0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x20,  // row 0: planes 0, 1, 2, 3
        0x00, 0x40, 0x00, 0x40, 0x00, 0x40, 0x00, 0x40,  // row 1
    };
    EXPECT_EQ(Image(image.begin() + 4, image.end()), rows);
}

// Copies back exactly the rectangle it took, at byte-aligned and unaligned positions alike.
TEST_F(ImageCopy, RoundTripForWidthsThatAreNotWholeBytes) {
    const struct { int w, h, from_x, to_x; } cases[] = {
        {86, 22, 40, 40}, {53, 18, 3, 301}, {29, 69, 7, 8}, {1, 1, 639, 0},
        {8, 3, 8, 13},    {9, 5, 0, 631},   {320, 246, 5, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " from " << c.from_x << " to " << c.to_x);
        // Each case gets its own seed, so that pixels left by the case before cannot make a copy
        // look right.
        fill_random(unsigned(c.w * 31 + c.h));
        const auto original = area(c.from_x, 10, c.w, c.h);
        const Image image = grab(c.from_x, 10, c.from_x + c.w - 1, 10 + c.h - 1);
        // Padding bits past the width stay clear, so identical areas give identical bytes.
        const std::size_t bytes = std::size_t(c.w + 7) / 8;
        // Starts at the last byte of the first plane row and steps from one plane row to the next.
        // A width of 53 takes 7 bytes, so the first is byte 10, and 0xFF >> 5 tests its three
        // unused low bits. Widths of whole bytes have no padding and skip the loop.
        for (std::size_t i = 4 + bytes - 1; c.w % 8 && i < image.size(); i += bytes)
            EXPECT_EQ(image[i] & (0xFF >> (c.w % 8)), 0) << "byte " << i;

        // The pixel just left of the target often shares a byte with it, so it would show a write
        // that spills over. At column 0 there is no such pixel.
        const auto left_of = c.to_x > 0 ? screen::at(c.to_x - 1, 230) : 0;
        gfx::put_image(c.to_x, 230, image.data(), gfx::COPY_PUT);
        EXPECT_EQ(area(c.to_x, 230, c.w, c.h), original);
        if (c.to_x > 0) {
            EXPECT_EQ(screen::at(c.to_x - 1, 230), left_of);
        }
        // Taking the copy again at its new alignment must give the same bytes, header and padding
        // included.
        EXPECT_EQ(grab(c.to_x, 230, c.to_x + c.w - 1, 230 + c.h - 1), image);
    }
}

TEST_F(ImageCopy, PutOperationsCombineWithTheScreen) {
    fill_random(7);
    const auto source = area(13, 20, 53, 18);
    const Image image = grab(13, 20, 13 + 52, 20 + 17);
    // Each function gives the expected colour from d, the pixel already on the screen, and s, the
    // one in the image.
    const struct { gfx::PutOp op; int (*combine)(int, int); } ops[] = {
        {gfx::COPY_PUT, [](int, int s) { return s; }},
        {gfx::XOR_PUT, [](int d, int s) { return d ^ s; }},
        {gfx::OR_PUT, [](int d, int s) { return d | s; }},
        {gfx::AND_PUT, [](int d, int s) { return d & s; }},
        {gfx::NOT_PUT, [](int, int s) { return s ^ 15; }},
    };
    for (const auto& o : ops) {
        SCOPED_TRACE(o.op);
        // Another seed than the source had, so that the operations meet differing pixels.
        fill_random(8);
        const auto under = area(203, 100, 53, 18);
        // The neighbours at opposite ends: left of the first row, and right of the last, since 203
        // + 53 is 256 and 100 + 17 is 117.
        const auto beside = std::vector{screen::at(202, 100), screen::at(256, 117)};
        gfx::set_viewport(200, 100, 639, 479);
        // The position is relative to the viewport, so column 3 lands on screen column 203.
        gfx::put_image(3, 0, image.data(), o.op);
        gfx::set_viewport(0, 0, 639, 479);
        const auto result = area(203, 100, 53, 18);
        for (std::size_t i = 0; i < result.size(); ++i)
            ASSERT_EQ(result[i], o.combine(under[i], source[i])) << "pixel " << i;
        EXPECT_EQ((std::vector{screen::at(202, 100), screen::at(256, 117)}), beside);
    }
}

TEST_F(ImageCopy, XorTwiceAndInvertThenCopyRestore) {
    fill_random(11);
    const auto before = area(64, 48, 86, 22);
    // Taken from elsewhere on the random screen, so the first XOR is bound to change something.
    const Image image = grab(300, 300, 385, 321);
    gfx::put_image(64, 48, image.data(), gfx::XOR_PUT);
    EXPECT_NE(area(64, 48, 86, 22), before);
    gfx::put_image(64, 48, image.data(), gfx::XOR_PUT);
    EXPECT_EQ(area(64, 48, 86, 22), before);

    // The highlight of a menu row: take the strip, put it back inverted, then the saved strip back.
    const auto row = area(12, 48, 128, 16);
    // Column 12 is not on a byte boundary, so the strip of 128 pixels starts in the middle of a
    // screen byte although its width is whole bytes.
    const Image strip = grab(12, 48, 139, 63);
    gfx::put_image(12, 48, strip.data(), gfx::NOT_PUT);
    const auto inverted = area(12, 48, 128, 16);
    for (std::size_t i = 0; i < row.size(); ++i) ASSERT_EQ(inverted[i], row[i] ^ 15) << i;
    gfx::put_image(12, 48, strip.data(), gfx::COPY_PUT);
    EXPECT_EQ(area(12, 48, 128, 16), row);
}

TEST_F(ImageCopy, InvertingCopyGivesTheComplementColour) {
    for (int c = 0; c < 16; ++c) screen::at(c, 0) = static_cast<std::uint8_t>(c);
    const Image image = grab(0, 0, 15, 0);
    gfx::put_image(0, 1, image.data(), gfx::NOT_PUT);
    // The complement within four bits is 15 less the colour: 5 becomes 10 and 0 becomes 15.
    for (int c = 0; c < 16; ++c) EXPECT_EQ(screen::at(c, 1), c ^ 15);
}

TEST_F(ImageCopy, PutImageClipsToTheViewportAndTheScreen) {
    fill_random(3);
    const auto source = area(0, 0, 29, 69);
    const Image image = grab(0, 0, 28, 68);
    screen::reset();
    gfx::set_viewport(100, 100, 119, 139, true);
    // The image's corner falls on screen position 95,110. Its columns 5 to 24 and rows 0 to 29 are
    // inside the viewport; the rest must be cut without shifting what remains.
    gfx::put_image(-5, 10, image.data(), gfx::COPY_PUT);  // sticks out left, right and below
    gfx::set_viewport(0, 0, 639, 479);
    for (int y = 90; y < 200; ++y)
        for (int x = 80; x < 140; ++x) {
            const bool inside = x >= 100 && x <= 119 && y >= 110 && y <= 139;
            // The source is 29 pixels wide and its left edge sits at column 95, so screen position
            // 100,110 shows source pixel 5 of row 0.
            const int expected = inside ? source[std::size_t((y - 110) * 29 + (x - 95))] : 0;
            ASSERT_EQ(screen::at(x, y), expected) << x << "," << y;
        }

    // Off the screen's corners, clipping on or off: only the visible part lands.
    screen::reset();
    gfx::set_viewport(0, 0, 639, 479, false);
    gfx::put_image(625, 470, image.data(), gfx::COPY_PUT);
    gfx::put_image(-20, -60, image.data(), gfx::COPY_PUT);
    // 639 - 625 is source column 14 and 479 - 470 is source row 9. At the other corner the image
    // starts at -20,-60, so 0,0 shows column 20 of row 60.
    EXPECT_EQ(screen::at(639, 479), source[std::size_t(9 * 29 + 14)]);
    EXPECT_EQ(screen::at(0, 0), source[std::size_t(60 * 29 + 20)]);
    // The image's last pixel, column 28 of row 68; the column after it stays blank.
    EXPECT_EQ(screen::at(8, 8), source[std::size_t(68 * 29 + 28)]);
    EXPECT_EQ(screen::at(9, 8), 0);
}

TEST_F(ImageCopy, PixelsOffTheScreenReadAsZero) {
    std::fill(screen::get().pixels.begin(), screen::get().pixels.end(), std::uint8_t{9});
    const Image image = grab(630, 475, 649, 484);  // 20 x 10, a quarter on screen
    // Cleared after the grab, so the 9s found below can only come from the image.
    screen::reset();
    gfx::put_image(0, 0, image.data(), gfx::COPY_PUT);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(screen::at(x, y), x < 10 && y < 5 ? 9 : 0) << x << "," << y;
}

}  // namespace
