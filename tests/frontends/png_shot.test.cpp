// Shots are the frame through the palette at 8 bits per channel.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "frontends/headless/session.h"
#include "platform/graphics/screen.h"
#include "platform/mouse/mouse.h"
#include "tests/support/program_dir.h"

namespace {

// Draws three pixels on the shared screen, lets a session write the frame as a PNG and decodes the
// file with libpng to compare colours. Palette and pixels must be set before the shot is written,
// and the image size is asserted before the pixel lookup, which assumes rows of 640.
TEST(HeadlessShot, DecodesToThePaletteColoursScaledTo8Bits) {
    test_support::ProgramDir dir{test_support::EMPTY};
    screen::reset();
    screen::Screen& s = screen::get();
    s.palette[0] = {0, 0, 0};
    s.palette[5] = {63, 0, 32};
    s.palette[9] = {1, 62, 21};
    screen::at(0, 0) = 5;
    screen::at(639, 479) = 9;
    screen::at(320, 240) = 9;
    // The pointer is drawn by the window over the frame, never into a shot.
    mouse::configure(true);
    mouse::show_pointer();
    // Puts the pointer on the pixel drawn with colour 9, so a pointer in the shot would show up
    // there.
    mouse::host_move(320, 240);

    headless::Session session;
    ASSERT_TRUE(session.write_png(dir.file("f.png")));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, dir.file("f.png").c_str()));
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 480u);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));

    auto at = [&](int x, int y) {
        const png_byte* p = &rgb[(std::size_t(y) * 640 + std::size_t(x)) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Palette levels run from 0 to 63: 63 becomes 255, and 32 becomes 130, where cutting off 32 *
    // 255 / 63 would give 129.
    EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 130}));
    EXPECT_EQ(at(639, 479), (std::vector<int>{4, 251, 85}));
    EXPECT_EQ(at(320, 240), (std::vector<int>{4, 251, 85}));
    EXPECT_EQ(at(1, 0), (std::vector<int>{0, 0, 0}));
}

}  // namespace
