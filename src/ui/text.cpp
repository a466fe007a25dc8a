/*
 * Writes text in two ways. Cell text goes through the BIOS at the current text position, in the
 * global colours. Form text is drawn at any pixel position from the loaded font, by programming
 * the VGA registers directly. load_font has to come before draw_glyph, which draws nothing without
 * a font buffer, and reset_font_state gives the buffers back.
 */
#include "ui/text.h"

#include <cstdio>
#include <cstdlib>

#include "platform/bios/video.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/vga.h"
#include "ui/fatal_error.h"
#include "ui/ui_state.h"

namespace {
std::uint8_t* font_buffer = nullptr;     // the file image of "Schrift.fnt"
std::uint16_t* glyph_rows = nullptr;     // one shifted word per glyph row

constexpr std::uint8_t FULL_BLOCK = 0xDB;

void put_character(unsigned char ch, int colour) {
    // In graphics modes, bit 7 of the teletype colour XORs the character onto the screen. The cell
    // is therefore first filled with the background, and the character is written in background
    // XOR colour: with background 7 and colour 4 that is 3, and 7 ^ 3 gives 4. The first call does
    // not move the cursor, the second does.
    bios::video_write_char(FULL_BLOCK, static_cast<std::uint8_t>(background_colour), 1);
    bios::video_teletype(ch, static_cast<std::uint8_t>(((background_colour ^ colour) & 0x7F) | 0x80));
}
}  // namespace

void set_text_cell(int row, int column) { gfx::set_text_position(row, column); }

void draw_text(const char* text) {
    for (const char* p = text; *p; ++p) put_character(static_cast<unsigned char>(*p), text_colour);
}

void draw_label(int hot_index, const char* text) {
    for (int i = 0; text[i]; ++i) {
        // This changes the global, so text_colour keeps the last character's colour after the
        // label. An index outside the text, such as -1, marks no letter.
        text_colour = i == hot_index ? hot_colour : label_colour;
        put_character(static_cast<unsigned char>(text[i]), text_colour);
    }
}

void fill_cells(int count) {
    for (int i = 0; i < count; ++i)
        bios::video_teletype(FULL_BLOCK, static_cast<std::uint8_t>(background_colour & 0x7F));
}

void clear_cells(int left, int top, int right, int mode, int bottom) {
    std::uint8_t colour = static_cast<std::uint8_t>(background_colour);
    // To the BIOS a count of 0 means blanking the whole window, hence the 0 in the last case,
    // which takes every mode but 0 and 1.
    if (mode == 0) bios::video_scroll(true, 1, colour, top, left, bottom, right);
    else if (mode == 1) bios::video_scroll(false, 1, colour, top, left, bottom, right);
    else bios::video_scroll(true, 0, colour, top, left, bottom, right);
}

void reset_font_state() {
    std::free(font_buffer);
    std::free(glyph_rows);
    // Null pointers make the next load_font allocate again and a repeated reset do nothing.
    font_buffer = nullptr;
    glyph_rows = nullptr;
}

void load_font() {
    // The buffers live for the whole run; a second load reuses them.
    if (!font_buffer) font_buffer = static_cast<std::uint8_t*>(std::malloc(FONT_FILE_SIZE));
    if (!font_buffer) fatal_error(20, 10, FATAL_MEMORY);
    if (std::FILE* f = dos::open("Schrift.fnt", "rb")) {
        // A short file is not detected: the rest of the buffer stays as it is.
        if (std::fread(font_buffer, 1, FONT_FILE_SIZE, f) != std::size_t(FONT_FILE_SIZE)) {
        }
        std::fclose(f);
    }
    if (!glyph_rows)
        glyph_rows = static_cast<std::uint16_t*>(std::malloc(FONT_ROWS * sizeof(std::uint16_t)));
    if (!glyph_rows) fatal_error(15, 15, FATAL_MEMORY);
}

int glyph_index(unsigned char c) {
    // The ranges follow each other without a gap: capitals 0-25, small letters 26-51, 0x2A to 0x39
    // as 52-67, 0x24 to 0x26 as 68-70, then 71-77 below. This order is that of the glyphs in the
    // font file.
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= 0x2A && c <= 0x39) return c + 10;
    if (c >= 0x24 && c <= 0x26) return c + 32;
    switch (c) {
        case 0x84: return 71;  // ä
        case 0x94: return 72;  // ö
        case 0x81: return 73;  // ü
        case 0x8E: return 74;  // Ä
        case 0x99: return 75;  // Ö
        case 0x9A: return 76;  // Ü
        case 0xE1: return 77;  // ß
        default: return -1;
    }
}

void draw_glyph(unsigned char character, int x, int y, int colour) {
    int glyph = glyph_index(character);
    if (glyph < 0 || !font_buffer) return;
    const std::uint8_t* rows = font_buffer + glyph * FONT_ROWS;
    // The glyph's corner lies one pixel right of and below (x, y). For x = 10, y = 4 the shift is
    // 3 and the offset 5 * 80 + 1 = 401. A row 0xFF then becomes 0x1FE0, spread over two screen
    // bytes.
    int shift = (x + 1) % 8;
    std::uint32_t offset = std::uint32_t(y + 1) * 80u + std::uint32_t(x + 1) / 8u;
    for (int r = 0; r < FONT_ROWS; ++r)
        glyph_rows[r] = static_cast<std::uint16_t>((rows[r] << 8) >> shift);

    vga::out_port(vga::GC_INDEX, 5);
    vga::out_port(vga::GC_DATA, 0);     // write mode 0
    vga::out_port(vga::GC_INDEX, 3);
    vga::out_port(vga::GC_DATA, 0);     // replace
    vga::out_port(vga::GC_INDEX, 1);
    vga::out_port(vga::GC_DATA, 0x0F);  // all planes from set/reset
    bool first = true;
    // One pass for each set bit of the colour. The first replaces all four planes, the later ones
    // OR: colour 5 is written as 1, then 4 is added. Colour 0 has no pass and leaves the screen
    // unchanged.
    for (int plane = 0; plane < 4; ++plane) {
        if (!(colour & (1 << plane))) continue;
        for (int r = 0; r < FONT_ROWS; ++r) {
            std::uint32_t row_offset = offset + std::uint32_t(r) * 80u;
            for (int b = 0; b < 2; ++b) {
                // The glyph bits serve as the bit mask, so only set bits change pixels and the
                // ground shows through.
                std::uint8_t mask = static_cast<std::uint8_t>(b == 0 ? glyph_rows[r] >> 8 : glyph_rows[r]);
                vga::out_port(vga::GC_INDEX, 8);
                vga::out_port(vga::GC_DATA, mask);
                vga::out_port(vga::GC_INDEX, 0);
                vga::out_port(vga::GC_DATA, static_cast<std::uint8_t>(1 << plane));
                // The read fills the VGA latches, from which the masked-out pixels are written
                // back. The value written does not matter, as all planes take theirs from
                // set/reset.
                std::uint8_t latch = vga::read_video(row_offset + std::uint32_t(b));
                vga::write_video(row_offset + std::uint32_t(b), latch);
            }
        }
        if (first) {
            // Later planes OR their bit into what the first one wrote.
            vga::out_port(vga::GC_INDEX, 3);
            vga::out_port(vga::GC_DATA, 0x10);
            first = false;
        }
    }
    gfx::get_pixel(0, 0);  // hands the registers back to the library
}
