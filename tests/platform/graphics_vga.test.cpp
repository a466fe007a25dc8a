// The VGA register stand-in: glyph drawing through set/reset and the bit mask, plane writes
// through the map mask, latches, and the library's register state.
#include "platform/graphics/vga.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "tests/support/screen_pixels.h"

namespace {

// The index port chooses a graphics controller register and the data port then loads it, so the
// index has to go first.
void gc(std::uint8_t index, std::uint8_t value) {
    vga::out_port(vga::GC_INDEX, index);
    vga::out_port(vga::GC_DATA, value);
}

// Sequencer register 2 is the map mask: bit p lets writes through to plane p, and planes whose bit
// is clear keep their contents.
void map_mask(std::uint8_t planes) {
    vga::out_port(vga::SEQ_INDEX, 2);
    vga::out_port(vga::SEQ_DATA, planes);
}

using test_support::fill_random;

// The form font's glyph drawing, step by step as the program does it: 19 rows shifted into
// 16-bit words, set/reset on all planes, one pass per colour plane, OR after the first.
void draw_glyph_like(const std::uint8_t (&rows)[19], int x, int y, int colour) {
    // The glyph's top left pixel goes to x + 1, y + 1. The byte holding it gives the offset, at 80
    // bytes per screen row, and its place in that byte gives the shift.
    const int shift = (x + 1) % 8;
    const std::uint32_t offset = std::uint32_t((y + 1) * 80 + (x + 1) / 8);
    std::uint16_t words[19];
    // The row starts in the upper byte and the shift pushes its right part into the lower one.
    // With shift 7, 0xFF becomes 0x01FE: one pixel in the first screen byte and seven in the
    // second.
    for (int r = 0; r < 19; ++r) words[r] = static_cast<std::uint16_t>((rows[r] << 8) >> shift);
    gc(5, 0);
    gc(3, 0);
    // With set/reset enabled on all four planes, each plane takes its bit from register 0 and the
    // byte written by the processor no longer matters.
    gc(1, 0x0F);
    bool first = true;
    for (int plane = 0; plane < 4; ++plane) {
        // Colour 0 has no plane bits, so there is no pass at all and the background stays as it
        // is.
        if (!(colour & (1 << plane))) continue;
        for (int r = 0; r < 19; ++r)
            for (int half = 0; half < 2; ++half) {
                // The bit mask confines the write to the glyph's own pixels; the others are
                // written back from the latches.
                gc(8, static_cast<std::uint8_t>(half == 0 ? words[r] >> 8 : words[r] & 0xFF));
                gc(0, static_cast<std::uint8_t>(1 << plane));
                const std::uint32_t o = offset + std::uint32_t(r * 80 + half);
                // The read is there to load the latches with this byte's old pixels, and the write
                // uses them. Without it, pixels outside the mask would be overwritten with those
                // of the byte read before.
                vga::write_video(o, vga::read_video(o));
            }
        // The first pass replaces, which clears the other planes under the glyph. Later passes
        // must OR to keep what is there: for colour 5, plane 0 leaves 1 and plane 2 adds 4.
        if (first) gc(3, 0x10);
        first = false;
    }
    gfx::get_pixel(0, 0);  // hands the registers back to the library
}

// Besides the screen and viewport, the registers go back to the library's state, because values
// loaded by one test would otherwise act on the writes of the next.
class Vga : public ::testing::Test {
protected:
    void SetUp() override {
        screen::reset();
        gfx::set_viewport(0, 0, 639, 479, true);
        vga::restore_library_state();
    }
};

TEST_F(Vga, GlyphPixelsEndInExactlyTheColourAndNothingElseChanges) {
    std::uint8_t rows[19];
    // Each row has its outermost pixels set, which pins down both edges, and the inner pattern
    // changes from row to row. The first row is solid.
    for (int r = 0; r < 19; ++r) rows[r] = static_cast<std::uint8_t>(0x81 | (0x3C >> (r % 3)) | (r == 0 ? 0xFF : 0));
    for (int colour : {0, 1, 5, 8, 10, 15}) {
        // Column 7 puts the glyph on a byte boundary; the others spread it over two bytes at
        // differing shifts.
        for (int x : {6, 7, 100, 203, 617}) {
            SCOPED_TRACE(testing::Message() << "colour " << colour << " at x " << x);
            fill_random(unsigned(colour * 1000 + x));
            // A run of colour 15 under the glyph, so no plane can stay set by accident.
            for (int c = 0; c < 8; ++c) screen::at(x + 1 + c, 41) = 15;
            const auto before = screen::get().pixels;
            draw_glyph_like(rows, x, 40, colour);
            for (int y = 0; y < screen::HEIGHT; ++y)
                for (int px = 0; px < screen::WIDTH; ++px) {
                    // Screen position turned into glyph position. The whole screen is compared, so
                    // a stray write anywhere is found, not just one near the glyph.
                    const int gx = px - (x + 1), gy = y - 41;
                    const bool set = colour != 0 && gx >= 0 && gx < 8 && gy >= 0 && gy < 19 && (rows[gy] & (0x80 >> gx));
                    const int expected = set ? colour : before[std::size_t(y) * screen::WIDTH + std::size_t(px)];
                    ASSERT_EQ(screen::at(px, y), expected) << px << "," << y;
                }
        }
    }
}

TEST_F(Vga, GlyphAtXSixStartsInTheLastPixelOfTheFirstByte) {
    std::uint8_t rows[19] = {0xFF};
    draw_glyph_like(rows, 6, 0, 9);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(screen::at(x, 1), x >= 7 && x <= 14 ? 9 : 0) << x;
}

// The form picture: each file row holds four plane rows of 80 bytes, written plane by plane.
TEST_F(Vga, PlaneRowsThroughTheMapMaskBuildTheColours) {
    // The fixed seed makes the picture the same on each run.
    std::mt19937 rng(5);
    std::vector<std::uint8_t> file(320 * 3);
    for (auto& b : file) b = static_cast<std::uint8_t>(rng());
    for (int row = 0; row < 3; ++row)
        for (int plane = 0; plane < 4; ++plane) {
            map_mask(static_cast<std::uint8_t>(1 << plane));
            for (int j = 0; j < 80; ++j) vga::write_video(std::uint32_t((10 + row) * 80 + j), file[std::size_t(row * 320 + plane * 80 + j)]);
        }
    vga::restore_library_state();
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 640; ++x) {
            // Puts the colour together from the file: plane p adds 1 << p where its bit for this
            // pixel is set, with the leftmost pixel in the top bit.
            int colour = 0;
            for (int plane = 0; plane < 4; ++plane)
                if (file[std::size_t(row * 320 + plane * 80 + x / 8)] & (0x80 >> (x % 8))) colour |= 1 << plane;
            ASSERT_EQ(screen::at(x, 10 + row), colour) << x << "," << row;
        }
    // The rows just above and below the three written ones stay blank.
    EXPECT_EQ(screen::at(0, 9), 0);
    EXPECT_EQ(screen::at(0, 13), 0);
}

TEST_F(Vga, ReadMapSelectsThePlaneAndLatchesFeedTheFunctions) {
    const std::uint8_t colours[8] = {0, 1, 2, 3, 12, 13, 14, 15};
    for (int i = 0; i < 8; ++i) screen::at(160 + i, 3) = colours[i];
    // Row 3 at 80 bytes per row, plus 20 for column 160.
    const std::uint32_t o = 3 * 80 + 20;
    // Plane p collects bit p of the eight colours, leftmost pixel first. Bit 0 of 0, 1, 2, 3, 12,
    // 13, 14, 15 alternates from 0 to 1, which is 0x55.
    const std::uint8_t planes[4] = {0x55, 0x33, 0x0F, 0x0F};
    for (int p = 0; p < 4; ++p) {
        gc(4, static_cast<std::uint8_t>(p));
        EXPECT_EQ(vga::read_video(o), planes[p]) << p;
    }

    const struct { std::uint8_t function; std::uint8_t value; std::uint8_t mask; int expected[8]; } cases[] = {
        {0x00, 0xF0, 0xFF, {15, 15, 15, 15, 0, 0, 0, 0}},     // replace
        {0x08, 0xF0, 0xFF, {0, 1, 2, 3, 0, 0, 0, 0}},         // AND
        {0x10, 0x0F, 0xFF, {0, 1, 2, 3, 15, 15, 15, 15}},     // OR
        {0x18, 0xFF, 0xFF, {15, 14, 13, 12, 3, 2, 1, 0}},     // XOR
        {0x18, 0xFF, 0x0F, {0, 1, 2, 3, 3, 2, 1, 0}},         // XOR under the bit mask
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << int(c.function) << " mask " << int(c.mask));
        for (int i = 0; i < 8; ++i) screen::at(160 + i, 3) = colours[i];
        vga::restore_library_state();
        gc(3, c.function);
        gc(8, c.mask);
        // Loads the latches with the eight pixels that the function combines with the written
        // byte. XOR with 0xFF turns colour 1 into 14; under mask 0x0F the left four pixels come
        // back from the latches unchanged.
        vga::read_video(o);
        vga::write_video(o, c.value);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(screen::at(160 + i, 3), c.expected[i]) << i;
    }
}

// A plain write replaces the mapped planes and keeps the others; set/reset counts only on a
// mapped plane, and a rotation or a function other than replace changes what lands.
TEST_F(Vga, WritesReplaceOnlyTheMappedPlanes) {
    const std::uint8_t colours[8] = {0, 1, 2, 3, 12, 13, 14, 15};
    const struct { const char* what; std::uint8_t enable, rotate; int expected[8]; } cases[] = {
        {"plain", 0x00, 0x00, {5, 5, 7, 7, 8, 8, 10, 10}},
        {"set/reset on unmapped planes", 0x0A, 0x00, {5, 5, 7, 7, 8, 8, 10, 10}},
        {"set/reset on a mapped plane", 0x01, 0x00, {4, 4, 6, 6, 8, 8, 10, 10}},
        {"rotated by four", 0x00, 0x04, {0, 0, 2, 2, 13, 13, 15, 15}},
        {"OR", 0x00, 0x10, {5, 5, 7, 7, 12, 13, 14, 15}},
    };
    const std::uint32_t o = 5 * 80 + 20;
    const std::uint8_t value = 0xF0;
    // A single write and a run of bytes must treat the registers alike, so each case goes through
    // both.
    for (bool string_move : {false, true})
        for (const auto& c : cases) {
            for (int i = 0; i < 8; ++i) screen::at(160 + i, 5) = colours[i];
            vga::restore_library_state();
            // Planes 0 and 2 are mapped. Writing 0xF0 sets both in the left four pixels and clears
            // both in the right four, while planes 1 and 3 stay: 2 becomes 7 and 13 becomes 8.
            map_mask(0x05);
            // The set/reset value is 0, so a mapped plane with set/reset enabled gets zeros: with
            // plane 0 enabled, colour 0 becomes 4 instead of 5.
            gc(0, 0x00);
            gc(1, c.enable);
            gc(3, c.rotate);
            vga::read_video(o);
            if (string_move) vga::write_video_bytes(o, &value, 1);
            else vga::write_video(o, value);
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(screen::at(160 + i, 5), c.expected[i]) << c.what << " " << string_move << " " << i;
        }
}

TEST_F(Vga, PixelReadThroughTheLibraryRestoresItsRegisters) {
    // Loads values that would spoil a plain write: one mapped plane, XOR, half a bit mask and
    // set/reset on all planes.
    map_mask(0x01);
    gc(3, 0x18);
    gc(8, 0x0F);
    gc(1, 0x0F);
    gc(0, 0x00);
    gc(4, 2);
    gc(5, 0x02);
    gfx::get_pixel(0, 0);
    vga::read_video(100);
    // The write behaves as a plain one again, so each set bit of 0xA5 gives colour 15. Offset 100
    // is row 1, byte 20, and hence column 160.
    vga::write_video(100, 0xA5);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(screen::at(160 + i, 1), (0xA5 & (0x80 >> i)) ? 15 : 0) << i;
}

TEST_F(Vga, VideoMemoryEndsAfterTheLastRow) {
    const auto before = screen::get().pixels;
    // 480 * 80 is the first offset past the screen. Writes from there on must leave the pixels
    // alone.
    vga::write_video(480 * 80, 0xFF);
    vga::write_video(0xFFFF, 0xFF);
    EXPECT_EQ(screen::get().pixels, before);
    // The last valid byte covers columns 632 to 639, so its lowest bit is the bottom right pixel.
    vga::write_video(480 * 80 - 1, 0x01);
    EXPECT_EQ(screen::at(639, 479), 15);
    const std::uint8_t two[2] = {0x80, 0xFF};
    vga::write_video_bytes(480 * 80 - 1, two, 2);
    EXPECT_EQ(screen::at(632, 479), 15);
    // Column 639 was 15 and is now cleared by 0x80, which shows that the first byte was written
    // whole.
    EXPECT_EQ(screen::at(639, 479), 0) << "the first byte lands, the second is past the end";
}

}  // namespace
