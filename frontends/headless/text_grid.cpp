// Reading the interface text back from the frame: every 8 x 16 cell of the 80 x 30 grid is
// reduced to one foreground/background pattern and looked up in the font the BIOS draws with.
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontends/headless/session.h"
#include "platform/cp437.h"
#include "platform/font/vga_font.h"
#include "platform/graphics/screen.h"

namespace headless {
namespace {

constexpr int COLUMNS = 80;
constexpr int ROWS = 30;
constexpr int CELL_W = 8;
constexpr int CELL_H = 16;
// A cell partly covered by something else (a line through it, a stray pixel) still reads as the
// glyph it is closest to, up to this many differing pixels.
constexpr int MAX_DISTANCE = 4;

using Pattern = std::array<std::uint8_t, CELL_H>;

// A pattern as two words, for counting the pixels two patterns differ in.
struct PatternBits {
    std::uint64_t top, bottom;
};

PatternBits bits_of(const Pattern& p) {
    PatternBits b;
    std::memcpy(&b.top, p.data(), 8);
    std::memcpy(&b.bottom, p.data() + 8, 8);
    return b;
}

// The symbols the VGA font shows for the control codes (the code page itself maps them to controls,
// which would break the lines of the grid).
constexpr char32_t CONTROL_SYMBOLS[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

std::string utf8_of(std::uint8_t code) {
    if (code >= 0x20 && code != 0x7F) return cp437::to_utf8(std::string(1, char(code)));
    std::string out;
    cp437::append_utf8(out, code == 0x7F ? char32_t(0x2302) : CONTROL_SYMBOLS[code]);
    return out;
}

struct PatternHash {
    std::size_t operator()(const Pattern& p) const {
        std::uint64_t a, b;
        std::memcpy(&a, p.data(), 8);
        std::memcpy(&b, p.data() + 8, 8);
        return std::size_t(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6)));
    }
};

// Codes in the order in which they win when glyphs look alike: printable ASCII, then the upper
// half, then the control symbols.
std::vector<std::uint8_t> preference_order() {
    std::vector<std::uint8_t> order;
    for (int c = 0x21; c < 0x7F; ++c) order.push_back(std::uint8_t(c));
    for (int c = 0x80; c < 0x100; ++c) order.push_back(std::uint8_t(c));
    for (int c = 0x01; c < 0x20; ++c) order.push_back(std::uint8_t(c));
    order.push_back(0x7F);
    return order;
}

struct GlyphIndex {
    std::unordered_map<Pattern, std::uint8_t, PatternHash> exact;
    std::vector<std::pair<PatternBits, std::uint8_t>> all;  // non-blank glyphs, preference order

    GlyphIndex() {
        for (std::uint8_t code : preference_order()) {
            Pattern p;
            std::memcpy(p.data(), font::VGA_8X16[code], CELL_H);
            if (p == Pattern{}) continue;
            exact.emplace(p, code);  // keeps the first (preferred) code of look-alikes
            all.emplace_back(bits_of(p), code);
        }
    }
};

const GlyphIndex& glyphs() {
    static const GlyphIndex index;
    return index;
}

int distance(PatternBits a, PatternBits b) {
    return std::popcount(a.top ^ b.top) + std::popcount(a.bottom ^ b.bottom);
}

std::string read_cell(int row, int column) {
    const screen::Screen& s = screen::get();
    const std::uint8_t* origin = s.pixels.data() + std::size_t(row * CELL_H) * screen::WIDTH +
                                 std::size_t(column * CELL_W);
    std::array<int, 16> counts{};
    for (int y = 0; y < CELL_H; ++y)
        for (int x = 0; x < CELL_W; ++x) ++counts[origin[std::size_t(y) * screen::WIDTH + std::size_t(x)] & 15];
    int background = 0;
    for (int c = 1; c < 16; ++c)
        if (counts[std::size_t(c)] > counts[std::size_t(background)]) background = c;
    if (counts[std::size_t(background)] == CELL_W * CELL_H) return " ";

    Pattern p{};
    for (int y = 0; y < CELL_H; ++y)
        for (int x = 0; x < CELL_W; ++x)
            if ((origin[std::size_t(y) * screen::WIDTH + std::size_t(x)] & 15) != background)
                p[std::size_t(y)] = std::uint8_t(p[std::size_t(y)] | (0x80 >> x));

    const GlyphIndex& index = glyphs();
    if (auto it = index.exact.find(p); it != index.exact.end()) return utf8_of(it->second);
    int best = MAX_DISTANCE + 1;
    int best_code = -1;
    const PatternBits cell = bits_of(p);
    for (const auto& [glyph, code] : index.all) {
        int d = distance(cell, glyph);
        if (d < best) {
            best = d;
            best_code = code;
        }
    }
    return best_code < 0 ? "?" : utf8_of(std::uint8_t(best_code));
}

}  // namespace

std::string read_text_row(int row) {
    std::string line;
    if (row < 0 || row >= ROWS) return line;
    for (int column = 0; column < COLUMNS; ++column) line += read_cell(row, column);
    return line;
}

std::vector<std::string> read_text_grid() {
    std::vector<std::string> grid;
    for (int row = 0; row < ROWS; ++row) grid.push_back(read_text_row(row));
    return grid;
}

}  // namespace headless
