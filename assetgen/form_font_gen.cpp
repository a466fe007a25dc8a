// Rasterises the form font "Schrift.fnt" from a monospaced TrueType font: 78 glyphs of 8 x 19
// pixels, one byte per row, bit 7 leftmost, in the glyph order the form's character table uses.
//
//   form_font_gen FONT.ttf OUTPUT.fnt      write the font file
//   form_font_gen FONT.ttf --dump          print every glyph as ASCII art (for judging legibility)
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "assetgen/output_file.h"

namespace {

constexpr int WIDTH = 8;
constexpr int ROWS = 19;
constexpr int GLYPHS = 78;

// Rasterisation: a slightly condensed size so the widest letters (M, W, m, w) fit 8 pixels, tall
// enough that capitals get 12 rows; baseline on row 14 leaves 3 rows above the capitals for the
// umlaut dots and 4 rows below for descenders.
//
// The glyphs are hinted and rendered for a one-bit target. Thresholding the anti-aliased bitmap
// instead gives stems of one or two pixels at random and runs the two umlaut dots of the capitals
// into one bar; the monochrome hinting snaps every stem to one pixel column, and the renderer's
// dropout control keeps thin diagonals connected.
constexpr int PIXEL_WIDTH = 13;
constexpr int PIXEL_HEIGHT = 16;
constexpr int BASELINE_ROW = 14;  // the row the letters stand on (last row of 'A')

// Unicode code point of each glyph, in file order.
constexpr std::array<char32_t, GLYPHS> glyph_code_points() {
    std::array<char32_t, GLYPHS> cps{};
    int g = 0;
    for (char32_t c = 'A'; c <= 'Z'; ++c) cps[std::size_t(g++)] = c;
    for (char32_t c = 'a'; c <= 'z'; ++c) cps[std::size_t(g++)] = c;
    for (char32_t c = '*'; c <= '9'; ++c) cps[std::size_t(g++)] = c;
    for (char32_t c = '$'; c <= '&'; ++c) cps[std::size_t(g++)] = c;
    for (char32_t c : {U'ä', U'ö', U'ü', U'Ä', U'Ö', U'Ü', U'ß'}) cps[std::size_t(g++)] = c;
    return cps;
}
constexpr auto CODE_POINTS = glyph_code_points();

using Glyph = std::array<std::uint8_t, ROWS>;

bool render(FT_Face face, char32_t cp, Glyph& out) {
    out.fill(0);
    FT_UInt index = FT_Get_Char_Index(face, cp);
    if (!index || FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO))
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    int w = int(bm.width), h = int(bm.rows);
    auto ink = [&bm](int x, int y) { return (bm.buffer[y * bm.pitch + x / 8] << (x % 8)) & 0x80; };
    // Centre the ink horizontally in the 8 columns (monospaced advance is just under 8 pixels, so
    // this moves glyphs by at most a pixel and keeps narrow ones like 'i' and '1' in the middle).
    int ink_left = w, ink_right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ink(x, y)) {
                ink_left = std::min(ink_left, x);
                ink_right = std::max(ink_right, x);
            }
    if (ink_right < 0) return false;
    int ink_width = ink_right - ink_left + 1;
    int dx = (WIDTH - ink_width) / 2 - ink_left;
    if ((WIDTH - ink_width) % 2 && slot->bitmap_left + ink_left > 1) ++dx;  // odd slack: follow the outline
    int top = BASELINE_ROW + 1 - slot->bitmap_top;  // bitmap_top counts rows above the baseline
    bool clipped = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!ink(x, y)) continue;
            int row = top + y, col = x + dx;
            if (row < 0 || row >= ROWS || col < 0 || col >= WIDTH) {
                clipped = true;
                continue;
            }
            out[std::size_t(row)] |= std::uint8_t(0x80 >> col);
        }
    if (clipped) std::fprintf(stderr, "form_font_gen: warning: glyph U+%04X clipped to 8 x 19\n", unsigned(cp));
    return true;
}

void dump(const std::array<Glyph, GLYPHS>& glyphs) {
    for (int first = 0; first < GLYPHS; first += 13) {
        int last = std::min(GLYPHS, first + 13);
        for (int g = first; g < last; ++g) std::printf("%-10d", g);
        std::printf("\n");
        for (int r = 0; r < ROWS; ++r) {
            for (int g = first; g < last; ++g) {
                for (int c = 0; c < WIDTH; ++c) std::putchar(glyphs[std::size_t(g)][std::size_t(r)] & (0x80 >> c) ? '#' : '.');
                std::printf("  ");
            }
            std::printf(r == BASELINE_ROW ? " <- baseline\n" : "\n");
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: form_font_gen FONT.ttf OUTPUT.fnt | --dump\n");
        return 2;
    }
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face)) {
        std::fprintf(stderr, "form_font_gen: cannot open %s\n", argv[1]);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, PIXEL_WIDTH, PIXEL_HEIGHT);

    std::array<Glyph, GLYPHS> glyphs{};
    for (int g = 0; g < GLYPHS; ++g)
        if (!render(face, CODE_POINTS[std::size_t(g)], glyphs[std::size_t(g)])) {
            std::fprintf(stderr, "form_font_gen: %s has no glyph for U+%04X\n", argv[1],
                         unsigned(CODE_POINTS[std::size_t(g)]));
            return 1;
        }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    if (std::strcmp(argv[2], "--dump") == 0) {
        dump(glyphs);
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    for (const Glyph& glyph : glyphs) bytes.insert(bytes.end(), glyph.begin(), glyph.end());
    if (!assetgen::replace_file(argv[2], bytes.data(), bytes.size())) {
        std::fprintf(stderr, "form_font_gen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
