// The desktop icon: a payment form as the program shows it, in the program's own palette: the
// light yellow sheet with its red rules, white fields with blue writing, on the grey bevelled
// face of the program's buttons. One drawing, as SVG and as PNG files of the usual sizes; the
// smallest of them drawn for its size.
//
//     icon_gen OUT_DIR SIZE...    writes OUT_DIR/zep.svg and OUT_DIR/zep-<SIZE>.png
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/graphics/screen.h"
#include "ui/palette.h"

namespace {

constexpr double GRID = 48;  // the drawing's units; the icon is GRID x GRID of them

void colour(cairo_t* c, int index) {
    const PaletteEntry& e = MAIN_PALETTE[index];
    cairo_set_source_rgb(c, screen::dac_to_8bit(std::uint8_t(e.red)) / 255.0,
                         screen::dac_to_8bit(std::uint8_t(e.green)) / 255.0,
                         screen::dac_to_8bit(std::uint8_t(e.blue)) / 255.0);
}

void rounded(cairo_t* c, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(c);
    cairo_arc(c, x + w - r, y + r, r, -1.5708, 0);
    cairo_arc(c, x + w - r, y + h - r, r, 0, 1.5708);
    cairo_arc(c, x + r, y + h - r, r, 1.5708, 3.14159);
    cairo_arc(c, x + r, y + r, r, 3.14159, 4.71239);
    cairo_close_path(c);
}

void line(cairo_t* c, int index, double width, double x1, double y1, double x2, double y2) {
    colour(c, index);
    cairo_set_line_width(c, width);
    cairo_move_to(c, x1, y1);
    cairo_line_to(c, x2, y2);
    cairo_stroke(c);
}

// A field of the form: white, in a red rule, with a stroke of blue writing of the given length.
void field(cairo_t* c, double x, double y, double w, double writing) {
    cairo_rectangle(c, x, y, w, 5);
    colour(c, 15);
    cairo_fill_preserve(c);
    colour(c, 2);
    cairo_set_line_width(c, 0.8);
    cairo_stroke(c);
    line(c, 9, 1.6, x + 1.5, y + 2.5, x + 1.5 + writing, y + 2.5);
}

void draw(cairo_t* c, double size) {
    cairo_scale(c, size / GRID, size / GRID);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);

    // The grey face with the buttons' bevel: light above and left, dark below and right.
    rounded(c, 2, 2, 44, 44, 6);
    colour(c, 7);
    cairo_fill(c);
    rounded(c, 3, 3, 42, 42, 5);
    colour(c, 15);
    cairo_set_line_width(c, 1.5);
    cairo_stroke(c);
    cairo_save(c);
    cairo_move_to(c, GRID, 0);  // below the diagonal from bottom left to top right
    cairo_line_to(c, GRID, GRID);
    cairo_line_to(c, 0, GRID);
    cairo_close_path(c);
    cairo_clip(c);
    rounded(c, 3, 3, 42, 42, 5);
    colour(c, 8);
    cairo_stroke(c);
    cairo_restore(c);

    // The sheet.
    cairo_rectangle(c, 8, 8, 32, 32);
    colour(c, 5);
    cairo_fill_preserve(c);
    colour(c, 2);
    cairo_set_line_width(c, 0.8);
    cairo_stroke(c);

    // "Überweisung" with its red line, then the fields: name, account, purpose, amount.
    line(c, 0, 2, 11, 12.5, 22, 12.5);
    line(c, 2, 1, 11, 15.5, 26, 15.5);
    field(c, 11, 18, 26, 15);
    field(c, 11, 25, 14, 8);
    field(c, 27, 25, 10, 5);
    field(c, 11, 32, 26, 19);
}

// At 16 pixels the drawing blurs into a muddy square: the icon of that size is drawn pixel by
// pixel instead, the same parts on whole pixels (bevel, sheet, title and its red line, three
// rows of fields). Letters stand for palette indices: K 0, R 2, Y 5, G 7, D 8, B 9, W 15;
// '.' is transparent.
constexpr const char* PIXELS_16[16] = {
    ".WWWWWWWWWWWWWW.",
    "WGGGGGGGGGGGGGGD",
    "WGYYYYYYYYYYYYGD",
    "WGYKKKKKKYYYYYGD",
    "WGYRRRRRRRRYYYGD",
    "WGYYYYYYYYYYYYGD",
    "WGYYYYYYYYYYYYGD",
    "WGYWBBBBBBWWWYGD",
    "WGYYYYYYYYYYYYGD",
    "WGYWBBBWYWBBWYGD",
    "WGYYYYYYYYYYYYGD",
    "WGYWBBBBBBBBWYGD",
    "WGYYYYYYYYYYYYGD",
    "WGYYYYYYYYYYYYGD",
    "WGGGGGGGGGGGGGGD",
    ".DDDDDDDDDDDDDD.",
};

int pixel_index(char letter) {
    switch (letter) {
        case 'K': return 0;
        case 'R': return 2;
        case 'Y': return 5;
        case 'G': return 7;
        case 'D': return 8;
        case 'B': return 9;
        case 'W': return 15;
        default: return -1;
    }
}

void draw_pixels_16(cairo_surface_t* s) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 16; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 16; ++x) {
            const int index = pixel_index(PIXELS_16[y][x]);
            if (index < 0) {
                row[x] = 0;
                continue;
            }
            const PaletteEntry& e = MAIN_PALETTE[index];
            row[x] = 0xFF000000u | std::uint32_t(screen::dac_to_8bit(std::uint8_t(e.red))) << 16 |
                     std::uint32_t(screen::dac_to_8bit(std::uint8_t(e.green))) << 8 |
                     std::uint32_t(screen::dac_to_8bit(std::uint8_t(e.blue)));
        }
    }
    cairo_surface_mark_dirty(s);
}

bool write_png(const std::string& path, int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    if (size == 16) {
        draw_pixels_16(s);
    } else {
        cairo_t* c = cairo_create(s);
        draw(c, size);
        cairo_destroy(c);
    }
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool write_svg(const std::string& path) {
    cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), GRID, GRID);
    cairo_t* c = cairo_create(s);
    draw(c, GRID);
    cairo_destroy(c);
    cairo_surface_finish(s);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: icon_gen OUT_DIR SIZE...\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = write_svg(dir + "/zep.svg");
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        ok = size > 0 && size <= 1024 && write_png(dir + "/zep-" + std::to_string(size) + ".png", size) && ok;
    }
    if (!ok) std::fprintf(stderr, "icon_gen: cannot write the icons into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
