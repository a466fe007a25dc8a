/*
 * Shows the installer's picture strip by strip from its file. The palette is black while the
 * strips are drawn and the wanted colours are set last, so the picture appears in one go. Once the
 * file is open, a read error merely cuts the drawing short: control still reaches the final
 * palette call.
 */
#include "install/picture.h"

#include <cstdio>
#include <new>

#include "install/install_paths.h"
#include "install/install_state.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"

namespace {

unsigned word_at(const unsigned char* p) { return unsigned(p[0] | p[1] << 8); }

// A strip must be an image block that its byte size really holds.
bool whole_image(const unsigned char* block, unsigned size) {
    if (size < 4) return false;
    const unsigned w = word_at(block), h = word_at(block + 2);
    // Rows are whole bytes in each of 4 planes: 8 x 2 pixels need 4 + 1 * 4 * 2 = 12 bytes. With
    // 16-bit sizes the product still fits in 32 bits.
    return w > 0 && h > 0 && 4 + (w + 7) / 8 * 4 * h <= size;
}

void standard_palette(std::uint32_t values[16]) {
    for (int i = 0; i < 16; ++i) {
        const screen::Rgb6 c = screen::STANDARD_PALETTE[std::size_t(i)];
        values[i] = std::uint32_t(c.b) << 16 | std::uint32_t(c.g) << 8 | c.r;
    }
}

}  // namespace

void show_picture() {
    std::FILE* f = std::fopen(source_file_path(PICTURE_NAME).c_str(), "rb");
    if (!f) return;
    const std::uint32_t black[16] = {};
    gfx::remap_all_palette(black);

    std::uint32_t palette[16];
    unsigned char bytes[PICTURE_PALETTE_BYTES];
    unsigned char header[2 * PICTURE_HEADER_WORDS];
    if (std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes) {
        for (int i = 0; i < 16; ++i)
            palette[i] = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                         std::uint32_t(bytes[4 * i + 2]) << 16 | std::uint32_t(bytes[4 * i + 3]) << 24;
    } else {
        standard_palette(palette);
    }

    if (std::fread(header, 1, sizeof header, f) == sizeof header) {
        const unsigned strips = word_at(header) + 1;
        const unsigned largest = word_at(header + 2);
        auto* buffer = new (std::nothrow) unsigned char[largest ? largest : 1];
        for (unsigned s = 0; buffer && s < strips && s < PICTURE_MAX_STRIPS; ++s) {
            // For strip 2 the size lies at byte 6 of the header and the offset at byte 12.
            const unsigned size = word_at(header + 2 + 2 * s);
            const int offset = int(word_at(header + 8 + 2 * s));
            // The buffer has the size of strip 0, so a larger strip must be refused before the
            // read.
            if (size > largest || std::fread(buffer, 1, size, f) != size || !whole_image(buffer, size)) break;
            gfx::put_image(install_script.picture_x, install_script.picture_y + offset, buffer, gfx::COPY_PUT);
        }
        delete[] buffer;
    }
    std::fclose(f);
    gfx::remap_all_palette(palette);
}
