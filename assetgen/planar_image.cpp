/*
 * Splits colour indices into bit planes, appending to the caller's vector so that output follows
 * call order.
 */
#include "assetgen/planar_image.h"

namespace assetgen {

// Bits above the low 16 are dropped.
void put_u16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t(v >> 8 & 0xFF));
}

void append_planar_rows(std::vector<std::uint8_t>& out, const Picture& p, int first_row, int rows) {
    // Rounded up: a width of 10 takes 2 bytes per plane, 8 per row.
    const int bytes = (p.width + 7) / 8;
    for (int y = first_row; y < first_row + rows; ++y)
        for (int plane = 0; plane < 4; ++plane)
            for (int b = 0; b < bytes; ++b) {
                std::uint8_t v = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = b * 8 + bit;
                    // get() checks no bounds, so x is tested first and padding bits stay 0.
                    if (x < p.width && (p.get(x, y) >> plane & 1)) v |= std::uint8_t(0x80 >> bit);
                }
                out.push_back(v);
            }
}

void append_screen_image(std::vector<std::uint8_t>& out, const Picture& p, int first_row, int rows) {
    put_u16(out, unsigned(p.width));
    put_u16(out, unsigned(rows));
    append_planar_rows(out, p, first_row, rows);
}

}  // namespace assetgen
