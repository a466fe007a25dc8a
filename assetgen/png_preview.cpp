/*
 * Streams a palette-indexed picture through libpng as 8-bit RGB, reusing one row buffer, so memory
 * grows with the width and not the height.
 */
#include "assetgen/png_preview.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace assetgen {

bool write_png_preview(const std::string& path, const Picture& p, const PaletteEntry (&palette)[16], int scale) {
    const int width = p.width * scale, height = p.height * scale;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error in any later call jumps back here with a nonzero value, and the function
    // returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(std::size_t(width * 3));
    // Scales 0..63 to 0..255, adding 31 to round to nearest: 32 gives 8191 / 63 = 130, and 63
    // gives 255.
    auto eight_bit = [](std::uint8_t v) { return png_byte((unsigned(v) * 255u + 31u) / 63u); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division repeats source pixels: at scale 3, x = 3..5 all read column 1.
            const PaletteEntry& e = palette[p.get(x / scale, y / scale)];
            row[std::size_t(x * 3)] = eight_bit(e.red);
            row[std::size_t(x * 3 + 1)] = eight_bit(e.green);
            row[std::size_t(x * 3 + 2)] = eight_bit(e.blue);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a late write error still returns false.
    return std::fclose(f) == 0;
}

}  // namespace assetgen
