/*
 * Converts the current screen to packed 8-bit RGB through the palette and writes it as a PNG with
 * libpng. write_frame_png prepares pixels and handles in a PngFile, encode makes the libpng calls
 * that may jump out on error, and the PngFile destructor releases whatever was created on each way
 * out.
 */
#include "frontends/headless/png_shot.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "frontends/frame_rgb.h"

namespace headless {
namespace {

// Everything libpng touches across its longjmp lives here, outside the function that calls setjmp.
struct PngFile {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_byte> rgb;
    std::vector<png_bytep> rows;

    ~PngFile() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

bool encode(PngFile& f) {
    // setjmp returns 0 at first; a libpng error in the calls below jumps back here with a nonzero
    // value, which ends in false.
    if (setjmp(png_jmpbuf(f.png))) return false;
    png_init_io(f.png, f.file);
    png_set_IHDR(f.png, f.info, screen::WIDTH, screen::HEIGHT, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(f.png, f.info);
    png_write_image(f.png, f.rows.data());
    png_write_end(f.png, nullptr);
    return true;
}

}  // namespace

bool write_frame_png(const std::string& path) {
    PngFile f;
    const screen::Screen& s = screen::get();
    const auto lut = frontend::palette_xrgb(s);
    f.rgb.resize(std::size_t(screen::WIDTH) * screen::HEIGHT * 3);
    f.rows.resize(screen::HEIGHT);
    for (int y = 0; y < screen::HEIGHT; ++y) {
        png_byte* row = f.rgb.data() + std::size_t(y) * screen::WIDTH * 3;
        // The row pointers point into rgb, so rgb must keep its size from here until encode is
        // done.
        f.rows[std::size_t(y)] = row;
        for (int x = 0; x < screen::WIDTH; ++x) {
            std::uint32_t c = lut[s.pixels[std::size_t(y) * screen::WIDTH + std::size_t(x)] & 15];
            // The cast keeps the low 8 bits: 0x00FF8000 gives FF, 80, 00.
            row[3 * x] = png_byte(c >> 16);
            row[3 * x + 1] = png_byte(c >> 8);
            row[3 * x + 2] = png_byte(c);
        }
    }
    f.file = std::fopen(path.c_str(), "wb");
    if (!f.file) return false;
    f.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!f.png) return false;
    f.info = png_create_info_struct(f.png);
    if (!f.info) return false;
    bool ok = encode(f);
    // The flush stands left of && so it runs even after a failed encode; buffered write errors
    // such as a full disk may show only here or at fclose.
    ok = std::fflush(f.file) == 0 && ok;
    ok = std::fclose(f.file) == 0 && ok;
    // Cleared so the destructor does not close the file a second time.
    f.file = nullptr;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace headless
