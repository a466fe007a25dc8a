// "Button.img" as the build generates it and as draw_button puts it on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "tests/support/null_host.h"
#include "tests/support/program_dir.h"
#include "ui/dialog.h"

namespace {

std::vector<std::uint8_t> built_file() {
    std::ifstream in(test_support::built_program_dir() + "/Button.img", std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct PictureSpan {
    int image, state, width, height;
    std::size_t offset, bytes;
};

// The 26 pictures in file order: images 0, 3, 4, 6, 5, 1, 2, 8, 7, 9, 10, 11, 12, up then pressed.
std::vector<PictureSpan> file_layout() {
    const int order[13] = {0, 3, 4, 6, 5, 1, 2, 8, 7, 9, 10, 11, 12};
    auto size_of = [](int image) -> std::pair<int, int> {
        if (image == 12) return {29, 69};
        if (image == 0 || image == 3 || image == 4 || image >= 9) return {86, 22};
        return {53, 18};
    };
    std::vector<PictureSpan> out;
    std::size_t offset = 0;
    for (int image : order)
        for (int state = 0; state < 2; ++state) {
            auto [w, h] = size_of(image);
            std::size_t bytes = 4 + std::size_t((w + 7) / 8) * 4 * std::size_t(h);
            out.push_back({image, state, w, h, offset, bytes});
            offset += bytes;
        }
    return out;
}

TEST(ButtonImages, FileHoldsTheTwentySixPicturesInTheirOrderAndSizes) {
    const std::vector<std::uint8_t> file = built_file();
    ASSERT_EQ(file.size(), 19976u);
    for (const PictureSpan& p : file_layout()) {
        SCOPED_TRACE("image " + std::to_string(p.image) + " state " + std::to_string(p.state));
        EXPECT_EQ(file[p.offset] | file[p.offset + 1] << 8, p.width);
        EXPECT_EQ(file[p.offset + 2] | file[p.offset + 3] << 8, p.height);
    }
}

// Each picture read back by the library's own image copy gives the same bytes: the layout is the
// one get_image writes, padding bits included. The pictures are buttons: a black outline, and a
// pressed look that differs from the up look.
TEST(ButtonImages, PicturesAreLibraryImagesOfBevelledButtons) {
    test_support::NullHost host;
    ASSERT_TRUE(gfx::init_graph());
    const std::vector<std::uint8_t> file = built_file();
    ASSERT_EQ(file.size(), 19976u);
    std::vector<std::vector<std::uint8_t>> shown(26);
    const std::vector<PictureSpan> layout = file_layout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const PictureSpan& p = layout[i];
        SCOPED_TRACE("image " + std::to_string(p.image) + " state " + std::to_string(p.state));
        gfx::put_image(10, 10, file.data() + p.offset, gfx::COPY_PUT);
        std::vector<std::uint8_t> back(gfx::image_size(10, 10, 10 + p.width - 1, 10 + p.height - 1));
        ASSERT_EQ(back.size(), p.bytes);
        gfx::get_image(10, 10, 10 + p.width - 1, 10 + p.height - 1, back.data());
        EXPECT_TRUE(std::equal(back.begin(), back.end(), file.begin() + std::ptrdiff_t(p.offset)));
        EXPECT_EQ(screen::at(10 + p.width / 2, 10), 0) << "black outline on top";
        EXPECT_EQ(screen::at(10, 10 + p.height / 2), 0) << "black outline on the left";
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) shown[i].push_back(screen::at(10 + x, 10 + y));
    }
    for (std::size_t i = 0; i < layout.size(); i += 2)
        EXPECT_NE(shown[i], shown[i + 1]) << "image " << layout[i].image << " looks the same pressed";
}

TEST(ButtonImages, DrawButtonRoundsTheCornersInTheDrawingColour) {
    test_support::NullHost host;
    test_support::ProgramDir dir({"Button.img"});
    ASSERT_TRUE(gfx::init_graph());
    load_button_images();
    auto frame = [] { return std::vector<std::uint8_t>(screen::get().pixels.begin(), screen::get().pixels.end()); };

    gfx::set_colour(7);
    draw_button(40, 117, 0, 0);
    for (auto [x, y] : {std::pair{40, 117}, {125, 117}, {125, 138}, {40, 138}}) EXPECT_EQ(screen::at(x, y), 7) << x << "," << y;
    EXPECT_EQ(screen::at(41, 117), 0) << "the outline next to the corner";
    EXPECT_EQ(screen::at(126, 117), 0) << "nothing drawn right of the picture";

    // The arrow buttons keep their own corners, rounded in the cyan of their dialogs.
    gfx::set_colour(5);
    for (int image : {7, 8})
        for (int state : {0, 1}) {
            draw_button(200, 100, image, state);
            for (auto [x, y] : {std::pair{200, 100}, {252, 100}, {252, 117}, {200, 117}})
                EXPECT_EQ(screen::at(x, y), 3) << "image " << image << " state " << state << " at " << x << "," << y;
        }

    // Any other state only sets the corners; an image above 12 draws nothing.
    gfx::bar(0, 0, 639, 479);  // fill colour 15 from the mode set
    const auto before = frame();
    draw_button(300, 300, 12, 2);
    EXPECT_EQ(screen::at(300, 300), 5);
    EXPECT_EQ(screen::at(328, 368), 5);
    EXPECT_EQ(screen::at(301, 301), 15) << "no picture";
    screen::at(300, 300) = 15, screen::at(328, 300) = 15, screen::at(328, 368) = 15, screen::at(300, 368) = 15;
    draw_button(300, 300, 13, 0);
    EXPECT_EQ(frame(), before);
}

}  // namespace
