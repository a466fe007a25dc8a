// The window's scaling of the frame: whole scales repeat pixels exactly; smaller windows average
// the area each pixel covers, so a thin line fades but keeps its weight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontends/sdl2/frame_scaler.h"
#include "platform/graphics/screen.h"

namespace {

constexpr int W = screen::WIDTH, H = screen::HEIGHT;

std::vector<std::uint32_t> scaled(const std::vector<std::uint32_t>& frame, int w, int h) {
    std::vector<std::uint32_t> out(std::size_t(w) * h, 0xDEADBEEF);
    sdl_front::FrameScaler scaler;
    scaler.scale(frame.data(), out.data(), std::size_t(w), w, h);
    return out;
}

TEST(FrameScaler, WholeScalesRepeatEachPixel) {
    std::vector<std::uint32_t> frame(std::size_t(W) * H);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = std::uint32_t(i * 2654435761u) & 0xFFFFFF;
    for (int k : {1, 2, 3}) {
        const std::vector<std::uint32_t> out = scaled(frame, W * k, H * k);
        for (int y : {0, 1, 239, 479})
            for (int x : {0, 1, 320, 639})
                for (int dy = 0; dy < k; ++dy)
                    for (int dx = 0; dx < k; ++dx)
                        ASSERT_EQ(out[std::size_t(y * k + dy) * W * k + x * k + dx], frame[std::size_t(y) * W + x])
                            << "scale " << k << " at " << x << "," << y;
    }
}

TEST(FrameScaler, SmallerWindowsAverageTheAreaEachPixelCovers) {
    // White with a black line one pixel wide at x = 101 and a grey square 2 x 2 at (200, 100).
    std::vector<std::uint32_t> frame(std::size_t(W) * H, 0xFFFFFF);
    for (int y = 0; y < H; ++y) frame[std::size_t(y) * W + 101] = 0;
    for (int y : {100, 101})
        for (int x : {200, 201}) frame[std::size_t(y) * W + x] = 0x808080;

    // Half size: each pixel is the mean of a 2 x 2 square.
    const std::vector<std::uint32_t> half = scaled(frame, W / 2, H / 2);
    EXPECT_EQ(half[50 * (W / 2) + 100], 0x808080u);
    EXPECT_EQ(half[7 * (W / 2) + 50], 0x808080u) << "half a black column, half white";
    EXPECT_EQ(half[7 * (W / 2) + 49], 0xFFFFFFu);

    // 500 x 375: the line is spread over one or two pixels of a row, and its darkness adds up
    // to the share of the row it had.
    const int w = 500, h = 375;
    const std::vector<std::uint32_t> small = scaled(frame, w, h);
    long darkness = 0, darkest = 0;
    for (int x = 0; x < w; ++x) {
        const long d = 255 - long(small[std::size_t(10) * w + x] & 0xFF);
        darkness += d;
        darkest = std::max(darkest, d);
    }
    EXPECT_NEAR(double(darkness), 255.0 * w / W, 2.0);
    EXPECT_GT(darkest, 127) << "the line still shows";
}

}  // namespace
