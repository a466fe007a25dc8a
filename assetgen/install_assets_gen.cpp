// Writes the installer's script "Install.INI" and its picture "Install.FMG" into the
// installation folder.
//
//   install_assets_gen OUTPUT_DIR TITLE.ttf LABEL.ttf FILE...
//
// The script installs every FILE into the chosen directory and creates the subdirectory "\A",
// the default diskette drive of the program. The picture is our own: the program's name above a
// paper payment form, 640 x 480 pixels in three strips of image blocks, with its own palette.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "assetgen/freetype_library.h"
#include "assetgen/output_file.h"
#include "assetgen/planar_image.h"
#include "platform/cp437.h"
#include "platform/font/vga_font.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int STRIPS = 3;
constexpr int STRIP_ROWS = HEIGHT / STRIPS;

// Colour indices of the picture's palette. Windows of the installer draw their frames in 15,
// 7 and 8, so those stay white, light grey and dark grey.
enum : std::uint8_t {
    BLACK = 0,
    WINDOW_BLUE = 1,  // dialog and progress windows
    NIGHT = 2,        // the background, darker band
    DUSK = 3,         // the background, lighter band
    ERROR_RED = 4,    // error boxes
    PAPER = 5,        // the form sheet
    CELL = 6,         // the form's character cells
    GREY = 7,
    DARK_GREY = 8,
    INK = 9,          // what is "written" on the form
    FORM_RED = 10,    // the form's printed lines and labels
    GOLD = 11,
    SKY = 12,         // subtitle text
    SHADOW = 13,      // the sheet's shadow on the background
    YELLOW = 14,      // the input cursor
    WHITE = 15,
};

struct Rgb6 {
    std::uint8_t r, g, b;
};
constexpr std::array<Rgb6, 16> PALETTE = {{
    {0, 0, 0},    {4, 10, 36},  {3, 6, 18},   {6, 12, 30},  {46, 6, 6},   {62, 61, 56},
    {63, 55, 53}, {44, 44, 44}, {24, 24, 24}, {8, 14, 46},  {52, 12, 14}, {60, 47, 10},
    {36, 46, 62}, {1, 3, 10},   {63, 60, 20}, {63, 63, 63},
}};

struct Canvas : assetgen::Picture {
    Canvas() : Picture(WIDTH, HEIGHT, NIGHT) {}
    void frame(int left, int top, int right, int bottom, std::uint8_t c) {
        fill(left, top, right, top, c);
        fill(left, bottom, right, bottom, c);
        fill(left, top, left, bottom, c);
        fill(right, top, right, bottom, c);
    }
};

// ---- text -----------------------------------------------------------------------------------

class Typeface : public assetgen::FontFace {
public:
    using FontFace::FontFace;

    // Draws UTF-8 text with its baseline at y, unsmoothed (16 colours have no shades to spare);
    // returns the advance width.
    int draw(Canvas& c, int x, int baseline, std::string_view utf8, std::uint8_t colour) const {
        int pen = x;
        std::size_t i = 0;
        while (i < utf8.size()) {
            const char32_t u = cp437::decode_utf8(utf8, i);
            if (FT_Load_Char(face_, u, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) continue;
            const FT_GlyphSlot g = face_->glyph;
            const FT_Bitmap& b = g->bitmap;
            for (unsigned row = 0; row < b.rows; ++row)
                for (unsigned col = 0; col < b.width; ++col) {
                    const std::uint8_t byte = b.buffer[int(row) * b.pitch + int(col / 8)];
                    if (byte & (0x80 >> (col % 8)))
                        c.set(pen + g->bitmap_left + int(col), baseline - g->bitmap_top + int(row), colour);
                }
            pen += int(g->advance.x >> 6);
        }
        return pen - x;
    }
    int width(std::string_view utf8) const {
        Canvas scratch;
        return draw(scratch, 0, -1000, utf8, 0);
    }
};

// One character of the 8 x 16 interface font, scaled by a whole number.
void vga_char(Canvas& c, int x, int y, std::uint8_t cp437_char, std::uint8_t colour, int scale = 1) {
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 8; ++col)
            if (font::VGA_8X16[cp437_char][row] & (0x80 >> col))
                c.fill(x + col * scale, y + row * scale, x + col * scale + scale - 1, y + row * scale + scale - 1,
                       colour);
}

// ---- the picture ----------------------------------------------------------------------------

// Night sky from dark to lighter blue, the two shades mixed by an ordered dither.
void background(Canvas& c) {
    static constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const int level = y * 17 / HEIGHT;  // 0..16
            c.set(x, y, level > BAYER[y % 4][x % 4] ? DUSK : NIGHT);
        }
}

// A 3.5-inch diskette with the program's label, size pixels square.
void diskette(Canvas& c, int left, int top, int size) {
    c.fill(left + 6, top + 6, left + size + 6, top + size + 6, SHADOW);
    c.fill(left, top, left + size, top + size, DARK_GREY);
    c.fill(left + 6, top + size - 14, left + 13, top + size - 7, BLACK);      // write-protect hole
    c.fill(left + size / 4, top, left + size - size / 5, top + size * 3 / 10, GREY);  // shutter
    c.fill(left + size * 11 / 20, top + 6, left + size * 11 / 20 + size / 8, top + size / 4, DARK_GREY);
    c.fill(left + 12, top + size * 2 / 5, left + size - 12, top + size, WHITE);    // label
    for (int y = top + size * 2 / 5 + 10; y <= top + size - 8; y += 9) c.fill(left + 18, y, left + size - 18, y, SKY);
    const std::string name = "ZEP";
    const int scale = 3, glyph_w = 8 * scale;
    int x = left + (size - int(name.size()) * glyph_w) / 2;
    for (char ch : name) {
        vga_char(c, x, top + size * 2 / 5 + 12, std::uint8_t(ch), FORM_RED, scale);
        x += glyph_w;
    }
}

// A thick arrow pointing right, from x1 to x2 around y.
void arrow(Canvas& c, int x1, int x2, int y, std::uint8_t colour) {
    c.fill(x1, y - 5, x2 - 16, y + 5, colour);
    for (int i = 0; i <= 16; ++i) c.fill(x2 - 16 + i, y - 16 + i, x2 - 16 + i, y + 16 - i, colour);
}

// A row of character cells as the paper forms have them, with text written into it.
constexpr int CELL_W = 10, CELL_H = 18;
void cell_row(Canvas& c, int x, int y, int cells, std::string_view utf8) {
    c.fill(x, y, x + cells * CELL_W, y + CELL_H, CELL);
    c.frame(x, y, x + cells * CELL_W, y + CELL_H, FORM_RED);
    for (int i = 1; i < cells; ++i) c.fill(x + i * CELL_W, y + CELL_H - 4, x + i * CELL_W, y + CELL_H, FORM_RED);
    const std::string text = cp437::from_utf8(utf8);
    for (std::size_t i = 0; i < text.size() && int(i) < cells; ++i)
        vga_char(c, x + int(i) * CELL_W + 1, y + 2, std::uint8_t(text[i]), INK);
}

// The credit transfer form, filled in: five rows of labels and character cells.
void payment_form(Canvas& c, const Typeface& label, const Typeface& heading, int left, int top) {
    const int right = left + 27 * CELL_W + 28, bottom = top + 188;
    c.fill(left + 7, top + 7, right + 7, bottom + 7, SHADOW);
    c.fill(left, top, right, bottom, PAPER);
    c.fill(left, top, right, top + 21, FORM_RED);
    heading.draw(c, left + 12, top + 16, "Überweisungsauftrag", WHITE);

    const int x = left + 14;
    int y = top + 38;
    auto row_label = [&](int at, const char* text) { label.draw(c, at, y - 3, text, FORM_RED); };
    row_label(x, "Empfänger: Name, Vorname/Firma");
    cell_row(c, x, y, 27, "Stadtwerke Musterstadt");
    y += 31;
    row_label(x, "Konto-Nr. des Empfängers");
    cell_row(c, x, y, 10, "1234567890");
    row_label(x + 150, "Bankleitzahl");
    cell_row(c, x + 150, y, 8, "10020030");
    y += 31;
    row_label(x, "Kreditinstitut des Empfängers");
    cell_row(c, x, y, 27, "Sparkasse Musterstadt");
    y += 31;
    row_label(x + 122, "DM");
    row_label(x + 150, "Betrag");
    cell_row(c, x + 150, y, 12, "     1234,56");
    row_label(x, "Datum, Unterschrift");
    // A signature stroke in ink on its line.
    for (int i = 0; i < 100; ++i) {
        const int phase = i % 20;
        const int sy = y + 11 - (phase < 10 ? phase : 20 - phase) / 2;
        c.set(x + 4 + i, sy, INK);
        c.set(x + 4 + i, sy + 1, INK);
    }
    c.fill(x, y + CELL_H, x + 110, y + CELL_H, FORM_RED);
    y += 31;
    row_label(x, "Verwendungszweck");
    cell_row(c, x, y, 27, "Rech. Nr. 4711");
}

Canvas draw_picture(const Typeface& title, const Typeface& subtitle, const Typeface& label,
                    const Typeface& heading) {
    Canvas c;
    background(c);
    title.draw(c, 40 + 5, 112 + 5, "ZEP", SHADOW);
    const int w = title.draw(c, 40, 112, "ZEP", WHITE);
    c.fill(40, 124, 40 + w, 128, GOLD);
    subtitle.draw(c, 64 + w, 58, "Überweisungen und Lastschriften", SKY);
    subtitle.draw(c, 64 + w, 84, "auf Diskette für die Bank", SKY);
    heading.draw(c, 64 + w, 118, "Installation", GOLD);
    payment_form(c, label, heading, 40, 146);
    arrow(c, 372, 424, 240, GOLD);
    diskette(c, 444, 166, 150);
    return c;
}

// ---- files ----------------------------------------------------------------------------------

std::vector<std::uint8_t> picture_file(const Canvas& c) {
    std::vector<std::uint8_t> out;
    for (const Rgb6& p : PALETTE) {  // as the all-entries palette call takes them
        out.push_back(p.r);
        out.push_back(p.g);
        out.push_back(p.b);
        out.push_back(0);
    }
    // Each strip an image block: width, height, then its rows in the planar layout.
    std::vector<std::uint8_t> strips[STRIPS];
    for (int s = 0; s < STRIPS; ++s) assetgen::append_screen_image(strips[s], c, s * STRIP_ROWS, STRIP_ROWS);
    assetgen::put_u16(out, STRIPS - 1);
    for (const auto& s : strips) assetgen::put_u16(out, unsigned(s.size()));
    for (int s = 0; s < STRIPS; ++s) assetgen::put_u16(out, unsigned(s * STRIP_ROWS));
    for (const auto& s : strips) out.insert(out.end(), s.begin(), s.end());
    return out;
}

// The script in the installer's language: six numeric lines, heading, proposed directory,
// copy option, then the directories with their files up to "~". DOS line ends.
std::string script_text(const std::vector<std::string>& files) {
    std::string s;
    auto line = [&s](std::string_view text) { s += cp437::from_utf8(text) + "\r\n"; };
    line("# Installationsskript für ZEP");
    line("#");
    line("# Bild: linke obere Ecke in Pixeln");
    line("0, 0");
    line("# Zielverzeichnis-Dialog und Fortschrittsfenster: Spalte, Zeile");
    line("2, 21");
    line("# Fenster: Textfarbe, Hintergrund, Cursor");
    line("15, 1, 14");
    line("# Fehlermeldungen: Textfarbe, Hintergrund");
    line("15, 4");
    line("# (nicht belegt)");
    line("0, 0");
    line("0, 0");
    line("# Überschrift des Dialogs");
    line("Bitte geben Sie das Verzeichnis an, in das ZEP installiert werden soll:");
    line("# Vorgeschlagenes Zielverzeichnis (~ ist das Home-Verzeichnis)");
    line("~/ZEP");
    line("# Kopieroption");
    line("Copy@/V");
    line("# Das Zielverzeichnis selbst und seine Dateien (Quelle, Ziel)");
    line("\\");
    for (const std::string& f : files) line(f + " " + f);
    line("# Laufwerk A: des Programms");
    line("\\A");
    line("~");
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: install_assets_gen OUTPUT_DIR TITLE.ttf LABEL.ttf FILE...\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<std::string> files(argv + 4, argv + argc);

    assetgen::FreeTypeLibrary freetype;
    if (!freetype.init()) return 1;
    const Typeface title(freetype.lib, argv[2], 112), subtitle(freetype.lib, argv[3], 19),
        label(freetype.lib, argv[3], 10), heading(freetype.lib, argv[2], 14);
    if (!title.ok() || !subtitle.ok() || !label.ok() || !heading.ok()) {
        std::fprintf(stderr, "install_assets_gen: cannot load the fonts %s, %s\n", argv[2], argv[3]);
        return 1;
    }

    const std::vector<std::uint8_t> picture = picture_file(draw_picture(title, subtitle, label, heading));
    const std::string script = script_text(files);
    bool ok = assetgen::replace_file(dir + "/Install.FMG", picture.data(), picture.size());
    ok = assetgen::replace_file(dir + "/Install.INI", script) && ok;
    if (!ok) {
        std::fprintf(stderr, "install_assets_gen: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
