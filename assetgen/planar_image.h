// Pictures of 16-colour indices as the generators draw them, and the planar layout the graphics
// library reads them in: per row the four colour planes, plane 0 first, (width + 7) / 8 bytes
// each, most significant bit leftmost.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // colour index per pixel, row-major

    Picture(int w, int h, std::uint8_t colour) : width(w), height(h), pixels(std::size_t(w * h), colour) {}
    // Outside the picture nothing is drawn.
    void set(int x, int y, std::uint8_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[std::size_t(y * width + x)] = c;
    }
    std::uint8_t get(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    // The rectangle (x1, y1)-(x2, y2), both corners included.
    void fill(int x1, int y1, int x2, int y2, std::uint8_t c) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) set(x, y, c);
    }
};

void put_u16(std::vector<std::uint8_t>& out, unsigned v);  // little-endian

// Rows first_row .. first_row + rows - 1 of the picture in the planar layout.
void append_planar_rows(std::vector<std::uint8_t>& out, const Picture& p, int first_row, int rows);

// A screen image of those rows: u16 width, u16 height, then the planar rows.
void append_screen_image(std::vector<std::uint8_t>& out, const Picture& p, int first_row, int rows);

}  // namespace assetgen
