// Draws "formula.fmg", the picture of the main screen: the payment form with its printed labels,
// the menu-bar row, the total display, the button bar and the paging column. The file is 480
// rows of 320 bytes, each row the four colour planes of 80 bytes, plane 0 first, bit 7 leftmost.
//
//   form_picture_gen OUTPUT.fmg REGULAR.ttf BOLD.ttf [--png CREDIT.png DEBIT.png]
//                    [--currency-labels LABELS.cpp]
//
// One picture serves both forms. Labels of only one form are drawn in colour indices that the
// mode display remaps: on the pale-yellow ground 1 is black on the credit form and ground on the
// debit form, 5 the other way round; on grey, 2 is red only on the credit form and 10 only on the
// debit form. A pixel that both forms ink gets the index that shows it in both modes, so the two
// labels of a place can overlap letter for letter. --png writes how each mode shows.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "assetgen/freetype_library.h"
#include "assetgen/output_file.h"
#include "assetgen/planar_image.h"
#include "assetgen/png_preview.h"
#include "platform/cp437.h"
#include "ui/palette.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

// Colour indices.
constexpr std::uint8_t BLACK = 0;
constexpr std::uint8_t CREDIT_BLACK = 1;  // black on the credit form, ground on the debit form
constexpr std::uint8_t CREDIT_RED = 2;    // red on the credit form, grey on the debit form
constexpr std::uint8_t DARK_RED = 4;
constexpr std::uint8_t DEBIT_BLACK = 5;   // ground on the credit form, black on the debit form
constexpr std::uint8_t GREY = 7;
constexpr std::uint8_t DARK_GREY = 8;
constexpr std::uint8_t DEBIT_RED = 10;    // grey on the credit form, red on the debit form
constexpr std::uint8_t RED = 12;
constexpr std::uint8_t WHITE_OR_RED = 13; // white on the credit form, red on the debit form
constexpr std::uint8_t GROUND = 14;       // the form's pale yellow
constexpr std::uint8_t WHITE = 15;

// The palette entries the debit form changes; the credit form shows the main palette.
struct Remap {
    int index;
    PaletteEntry debit;
};
constexpr Remap DEBIT_REMAP[] = {
    {1, {63, 63, 42}}, {2, {48, 48, 48}}, {5, {0, 0, 0}}, {10, {61, 0, 0}}, {13, {61, 0, 0}},
};

struct Rect {
    int left, top, right, bottom;  // inclusive
};

// Where one form or the other puts ink: a mask the size of the screen.
struct Mask {
    std::vector<bool> bits = std::vector<bool>(std::size_t(WIDTH * HEIGHT));
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT) bits[std::size_t(y * WIDTH + x)] = true;
    }
    bool get(int x, int y) const { return bits[std::size_t(y * WIDTH + x)]; }
};

struct Canvas : assetgen::Picture {
    Canvas() : Picture(WIDTH, HEIGHT, GREY) {}

    void fill(Rect r, std::uint8_t c) { Picture::fill(r.left, r.top, r.right, r.bottom, c); }
    void hline(int x1, int x2, int y, std::uint8_t c) { fill({x1, y, x2, y}, c); }
    void vline(int x, int y1, int y2, std::uint8_t c) { fill({x, y1, x, y2}, c); }
    void frame(Rect r, std::uint8_t c) {
        hline(r.left, r.right, r.top, c);
        hline(r.left, r.right, r.bottom, c);
        vline(r.left, r.top, r.bottom, c);
        vline(r.right, r.top, r.bottom, c);
    }
    // A raised (or sunken) panel edge `depth` pixels wide inside r, light from the top left.
    void bevel(Rect r, int depth, bool raised) {
        std::uint8_t light = raised ? WHITE : DARK_GREY, shade = raised ? DARK_GREY : WHITE;
        for (int i = 0; i < depth; ++i) {
            hline(r.left + i, r.right - i, r.bottom - i, shade);
            vline(r.right - i, r.top + i, r.bottom - i, shade);
            hline(r.left + i, r.right - i - 1, r.top + i, light);
            vline(r.left + i, r.top + i, r.bottom - i - 1, light);
        }
    }
    void paint(const Mask& m, std::uint8_t c) {
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                if (m.get(x, y)) set(x, y, c);
    }
    // Ink of the credit form's and the debit form's labels in one place: each pixel gets the
    // index that shows it in the forms that ink it.
    void paint_modes(const Mask& credit, const Mask& debit, std::uint8_t both, std::uint8_t credit_only,
                     std::uint8_t debit_only) {
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                bool c = credit.get(x, y), d = debit.get(x, y);
                if (c || d) set(x, y, c && d ? both : c ? credit_only : debit_only);
            }
    }
};

// Text through FreeType, hinted and rendered for one bit: at these small sizes the monochrome
// hinting keeps every stem one crisp pixel, where a thresholded grey rendering breaks letters.
class Typeface : public assetgen::FontFace {
public:
    using FontFace::FontFace;

    int width(std::string_view utf8) {
        int w = 0;
        for (std::size_t i = 0; i < utf8.size();)
            if (load(cp437::decode_utf8(utf8, i), false)) w += advance();
        return w;
    }
    // Draws the text with its baseline at y, starting at x; returns the x after it.
    int draw(Mask& m, int x, int y, std::string_view utf8) {
        for (std::size_t i = 0; i < utf8.size();) {
            if (!load(cp437::decode_utf8(utf8, i), true)) continue;
            const FT_GlyphSlot g = face_->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col)
                    if (g->bitmap.buffer[row * unsigned(g->bitmap.pitch) + col / 8] & (0x80 >> (col % 8)))
                        m.set(x + g->bitmap_left + int(col), y - g->bitmap_top + int(row));
            x += advance();
        }
        return x;
    }

private:
    bool load(char32_t cp, bool render) {
        FT_Int32 flags = FT_LOAD_TARGET_MONO | (render ? FT_LOAD_RENDER | FT_LOAD_MONOCHROME : 0);
        return !FT_Load_Char(face_, cp, flags);
    }
    int advance() const { return int((face_->glyph->advance.x + 32) >> 6); }
};

struct Fonts {
    Typeface& label;    // the small print of the form
    Typeface& strong;   // "DM", the displays' captions
    Typeface& heading;  // the form's name
    Typeface& button;   // the button bar
};

void text(Canvas& c, Typeface& f, int x, int y, std::string_view s, std::uint8_t colour) {
    Mask m;
    f.draw(m, x, y, s);
    c.paint(m, colour);
}

// Two labels in one place: the credit form's and the debit form's, black on the ground.
void mode_text(Canvas& c, Typeface& f, int x, int y, std::string_view credit, std::string_view debit) {
    Mask mc, md;
    f.draw(mc, x, y, credit);
    f.draw(md, x, y, debit);
    c.paint_modes(mc, md, BLACK, CREDIT_BLACK, DEBIT_BLACK);
}

void triangle(Canvas& c, int cx, int tip_y, int size, bool up, std::uint8_t colour) {
    for (int d = 0; d < size; ++d) c.hline(cx - d, cx + d, up ? tip_y + d : tip_y - d, colour);
}

// --- The form -------------------------------------------------------------------------------

constexpr int OX = 8, OY = 44;  // the form's origin
constexpr int CELL_W = 10;

struct Field {
    int x, y, length;  // first cell, relative to the origin
};

// The fields of the payment form, in field-table order.
constexpr Field FIELDS[] = {
    {40, 95, 27},  {328, 95, 21}, {40, 128, 10}, {432, 128, 8},  {40, 160, 27}, {392, 192, 12},
    {40, 229, 27}, {40, 256, 27}, {340, 256, 20}, {40, 295, 50}, {40, 327, 10},
};

// The white writing area of a field: round the cells' glyphs (x + 1 .. x + 8, y + 1 .. y + 19 of
// each cell) and the cursor line on their bottom row, with a pixel to spare at the sides.
Rect writing_area(const Field& f) {
    return {OX + f.x - 1, OY + f.y, OX + f.x + f.length * CELL_W, OY + f.y + 19};
}

void writing_box(Canvas& c, Rect r) {
    c.fill(r, WHITE);
    // A fine sunken edge in the form's own grey so the white box sits in the paper.
    c.hline(r.left, r.right, r.top, DARK_GREY);
    c.vline(r.left, r.top, r.bottom, DARK_GREY);
}

// Short marks between the character places, as printed forms have them.
void cell_ticks(Canvas& c, const Field& f) {
    for (int k = 1; k < f.length; ++k) {
        int x = OX + f.x + k * CELL_W;
        c.vline(x, OY + f.y + 16, OY + f.y + 19, GREY);
    }
}

constexpr int BOX_LEFT = 35, BOX_RIGHT = 558;  // the form's grid of boxes

void form_sheet(Canvas& c) {
    // The paper with a shadow on the grey desk, and a rim that is white on the credit form and red
    // on the debit form.
    Rect sheet{12, 38, 585, 427};
    c.fill({sheet.left + 4, sheet.top + 4, sheet.right + 4, sheet.bottom + 4}, DARK_GREY);
    c.fill(sheet, GROUND);
    c.frame(sheet, BLACK);
    c.frame({sheet.left + 1, sheet.top + 1, sheet.right - 1, sheet.bottom - 1}, WHITE_OR_RED);
}

// The lines of the boxes: each a pair, red on the credit form with a grey line above or left of
// it, and the other way round on the debit form, so both forms are ruled red.
void form_grid(Canvas& c) {
    const Rect lines[] = {
        // Name and place; account and bank code; bank.
        {BOX_LEFT, 127, BOX_RIGHT, 127}, {BOX_LEFT, 160, BOX_RIGHT, 160}, {BOX_LEFT, 193, BOX_RIGHT, 193},
        {BOX_LEFT, 226, BOX_RIGHT, 226}, {BOX_LEFT, 127, BOX_LEFT, 226},  {BOX_RIGHT, 127, BOX_RIGHT, 226},
        {324, 127, 324, 160},            {396, 160, 396, 193},
        // Amount.
        {328, 226, 328, 258}, {BOX_RIGHT, 226, BOX_RIGHT, 258},
        // Purpose: three places in one box.
        {BOX_LEFT, 258, BOX_RIGHT, 258}, {BOX_LEFT, 326, BOX_RIGHT, 326}, {BOX_LEFT, 258, BOX_LEFT, 326},
        {BOX_RIGHT, 258, BOX_RIGHT, 326},
        // Originator and its account; the text key at the right.
        {BOX_LEFT, 363, BOX_RIGHT, 363}, {BOX_LEFT, 396, BOX_RIGHT, 396}, {BOX_LEFT, 326, BOX_LEFT, 396},
        {BOX_RIGHT, 326, BOX_RIGHT, 396}, {430, 363, 430, 396},
    };
    for (Rect l : lines) c.fill({l.left - 1, l.top - 1, l.right - 1, l.bottom - 1}, DEBIT_RED);
    for (Rect l : lines) c.fill(l, CREDIT_RED);
}

void form_fields(Canvas& c) {
    for (const Field& f : FIELDS) {
        writing_box(c, writing_area(f));
        cell_ticks(c, f);
    }
}

constexpr int CURRENCY_X = 528, CURRENCY_BASELINE = 254;  // where the amount's "DM" stands

void form_labels(Canvas& c, Fonts& fonts) {
    Typeface& s = fonts.label;
    // Each label sits in its box above the writing area, clear of the box's lines; where there is
    // no room above, beside it.
    mode_text(c, s, 40, 136, "Empfänger: Name, Vorname/Firma", "Zahlungspflichtiger: Name, Vorname/Firma");
    text(c, s, 329, 136, "Ort", BLACK);
    mode_text(c, s, 40, 169, "Konto-Nr. des Empfängers", "Konto-Nr. des Zahlungspflichtigen");
    text(c, s, 401, 169, "Bankleitzahl", BLACK);
    text(c, s, 40, 202, "bei (Kreditinstitut)", BLACK);
    text(c, s, 336, 250, "Betrag", BLACK);
    text(c, fonts.strong, CURRENCY_X, CURRENCY_BASELINE, "DM", BLACK);
    text(c, s, 40, 268, "Verwendungszweck", BLACK);
    mode_text(c, s, 40, 336, "Kontoinhaber/Auftraggeber: Name, Ort", "Zahlungsempfänger: Name, Ort");
    mode_text(c, s, 160, 386, "Konto-Nr. des Kontoinhabers", "Konto-Nr. des Zahlungsempfängers");
    text(c, s, 436, 386, "Textschlüssel", BLACK);
}

void form_heading(Canvas& c, Fonts& fonts) {
    Mask mc, md;
    fonts.heading.draw(mc, 36, 68, "Überweisung");
    fonts.heading.draw(md, 36, 68, "Lastschrift");
    c.paint_modes(mc, md, BLACK, CREDIT_BLACK, DEBIT_BLACK);
    c.hline(36, 260, 73, RED);
    c.hline(36, 260, 74, RED);
}

// The displays the program writes into: payment number and block title (white, framed).
void form_displays(Canvas& c, Fonts& fonts) {
    Rect number{OX + 40, OY + 58, OX + 40 + 4 * CELL_W, OY + 58 + 20};
    Rect title{OX + 305, OY + 35, OX + 305 + 14 * CELL_W, OY + 35 + 20};
    for (Rect r : {number, title}) {
        c.fill(r, WHITE);
        c.frame({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, BLACK);
    }
    text(c, fonts.label, 28, 116, "Nr.", BLACK);
    text(c, fonts.label, title.left, title.top - 4, "Zahlungsblock", BLACK);
}

// The text key: a raised tile in the corner of the grid, which opens the key list, with a small
// arrow over the sunken box that the program writes the key into.
void text_key_box(Canvas& c) {
    Rect button{525, 364, 558, 395};
    c.fill({button.left - 1, button.top - 1, button.right + 1, button.bottom + 1}, BLACK);
    c.fill(button, GREY);
    c.bevel(button, 1, true);
    triangle(c, 542, 371, 4, false, BLACK);
    Rect key{OX + 524, OY + 331, OX + 524 + 2 * CELL_W, OY + 331 + 20};
    c.fill({key.left - 1, key.top - 1, key.right + 1, key.bottom}, DARK_GREY);
    c.fill(key, GROUND);
}

// --- The frame around the form -----------------------------------------------------------------

// Menu bar and total: the program writes the menu titles into row 2 (pixel rows 16-31) on grey and
// the total from text column 63 on; the picture leaves both grey.
void top_bar(Canvas& c, Fonts& fonts) {
    c.fill({0, 0, WIDTH - 1, 35}, GREY);
    // Row 1: the program's title bar.
    c.fill({0, 0, WIDTH - 1, 12}, DARK_GREY);
    Mask title;
    int w = fonts.strong.width("ZEP – Überweisungen und Lastschriften");
    fonts.strong.draw(title, (WIDTH - w) / 2, 10, "ZEP – Überweisungen und Lastschriften");
    c.paint(title, WHITE);
    c.hline(0, WIDTH - 1, 13, WHITE);
    c.hline(0, WIDTH - 1, 34, DARK_GREY);
    c.hline(0, WIDTH - 1, 35, BLACK);
    // The total's sunken display, the caption left of the figure.
    Rect total{436, 14, 627, 32};
    c.hline(total.left, total.right, total.top, DARK_GREY);
    c.vline(total.left, total.top, total.bottom, DARK_GREY);
    c.hline(total.left, total.right, total.bottom, WHITE);
    c.vline(total.right, total.top, total.bottom, WHITE);
    text(c, fonts.strong, 442, 28, "Summe", BLACK);
}

// A bar button: black outline, two-pixel bevel, grey face, exactly filling its rectangle.
void bar_button(Canvas& c, Rect r) {
    c.fill(r, GREY);
    c.frame(r, BLACK);
    c.bevel({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, 2, true);
}

void button_label(Canvas& c, Typeface& f, Rect r, std::string_view label, int hot) {
    int w = f.width(label);
    int x = r.left + (r.right - r.left + 1 - w) / 2;
    int y = (r.top + r.bottom) / 2 + 5;
    // The hot-key letter in the menus' red, the rest black.
    std::size_t i = 0;
    for (int n = 0; i < label.size(); ++n) {
        std::size_t start = i;
        cp437::decode_utf8(label, i);
        std::string_view ch = label.substr(start, i - start);
        Mask m;
        int next = f.draw(m, x, y, ch);
        c.paint(m, n == hot ? DARK_RED : BLACK);
        x = next;
    }
}


void bottom_bar(Canvas& c, Fonts& fonts) {
    c.fill({0, 430, WIDTH - 1, HEIGHT - 1}, GREY);
    c.hline(0, WIDTH - 1, 430, WHITE);
    struct Button {
        Rect r;
        const char* label;
        int hot;  // letter of its Alt key
    };
    const Button buttons[] = {
        {{5, 436, 152, 468}, "Diskette", 1},
        {{169, 436, 311, 468}, "Skonto", 1},
        {{328, 436, 471, 468}, "Empfänger", 3},
        {{487, 436, 634, 468}, "Ausdrucken", 4},
    };
    for (const Button& b : buttons) {
        bar_button(c, b.r);
        button_label(c, fonts.button, b.r, b.label, b.hot);
    }
}

void paging_column(Canvas& c) {
    c.fill({590, 36, WIDTH - 1, 429}, GREY);
    c.vline(590, 36, 429, WHITE);
    const Rect first{600, 60, 634, 83}, previous{600, 97, 634, 206}, overview{600, 218, 634, 255},
        next{600, 268, 634, 375}, last{600, 389, 634, 412};
    for (Rect r : {first, previous, overview, next, last}) bar_button(c, r);
    const int cx = 617;
    // First: a bar over an upward arrow; last: a downward arrow over a bar.
    c.fill({cx - 7, 66, cx + 7, 67}, BLACK);
    triangle(c, cx, 69, 8, true, BLACK);
    triangle(c, cx, 404, 8, false, BLACK);
    c.fill({cx - 7, 406, cx + 7, 407}, BLACK);
    // Previous and next: large arrows in the long buttons.
    triangle(c, cx, 140, 10, true, BLACK);
    c.fill({cx - 3, 150, cx + 3, 162}, BLACK);
    triangle(c, cx, 331, 10, false, BLACK);
    c.fill({cx - 3, 310, cx + 3, 322}, BLACK);
    // Overview: a small list.
    c.fill({cx - 8, 226, cx + 8, 247}, WHITE);
    c.frame({cx - 8, 226, cx + 8, 247}, BLACK);
    for (int y = 230; y <= 243; y += 4) {
        c.hline(cx - 5, cx - 4, y, DARK_RED);
        c.hline(cx - 2, cx + 5, y, BLACK);
    }
}

// --- Output --------------------------------------------------------------------------------------

// The currency beside the amount, "DM" as the picture has it and "EUR", as a table the program
// draws from when the amounts are euro: both in one box, one bit a pixel, leftmost bit first.

bool write_currency_labels(const std::string& path, Typeface& strong) {
    Mask masks[2];
    strong.draw(masks[0], CURRENCY_X, CURRENCY_BASELINE, "DM");
    strong.draw(masks[1], CURRENCY_X, CURRENCY_BASELINE, "EUR");
    Rect box{WIDTH, HEIGHT, -1, -1};
    for (const Mask& m : masks)
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                if (m.get(x, y)) {
                    box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
                }
    const int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
    if (width > 32 || height > 16) return false;
    std::string text = "// Generated by form_picture_gen: the currency beside the amount field.\n"
                       "#include \"form/currency_label.h\"\n\n"
                       "const CurrencyLabels CURRENCY_LABELS = {\n";
    char line[160];
    std::snprintf(line, sizeof line, "    %d, %d, %d, %d,\n    {", box.left, box.top, width, height);
    text += line;
    for (const Mask& m : masks) {
        text += "{";
        for (int y = 0; y < 16; ++y) {
            std::uint32_t bits = 0;
            for (int x = 0; x < width && y < height; ++x)
                if (m.get(box.left + x, box.top + y)) bits |= 0x80000000u >> x;
            std::snprintf(line, sizeof line, "0x%08Xu%s", unsigned(bits), y < 15 ? ", " : "");
            text += line;
        }
        text += &m == &masks[0] ? "},\n     " : "}}};\n";
    }
    return assetgen::replace_file(path, text);
}

bool write_png(const std::string& path, const Canvas& c, bool debit) {
    PaletteEntry pal[16];
    std::copy(std::begin(MAIN_PALETTE), std::end(MAIN_PALETTE), std::begin(pal));
    if (debit)
        for (const Remap& r : DEBIT_REMAP) pal[r.index] = r.debit;
    return assetgen::write_png_preview(path, c, pal);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string credit_png, debit_png, currency_labels;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--currency-labels") {
            currency_labels = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
            break;
        }
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i] == "--png" && i + 2 < args.size()) {
            credit_png = args[i + 1];
            debit_png = args[i + 2];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 3);
            break;
        }
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: form_picture_gen OUTPUT.fmg REGULAR.ttf BOLD.ttf [--png CREDIT.png DEBIT.png]"
                             " [--currency-labels LABELS.cpp]\n");
        return 2;
    }
    assetgen::FreeTypeLibrary freetype;
    if (!freetype.init()) return 1;
    FT_Library lib = freetype.lib;
    Typeface label(lib, args[1].c_str(), 9), strong(lib, args[2].c_str(), 10), heading(lib, args[2].c_str(), 17),
        button(lib, args[2].c_str(), 13);
    if (!label.ok() || !strong.ok() || !heading.ok() || !button.ok()) {
        std::fprintf(stderr, "form_picture_gen: cannot load the fonts %s, %s\n", args[1].c_str(), args[2].c_str());
        return 1;
    }
    Fonts fonts{label, strong, heading, button};

    Canvas c;
    top_bar(c, fonts);
    paging_column(c);
    bottom_bar(c, fonts);
    form_sheet(c);
    form_heading(c, fonts);
    form_displays(c, fonts);
    form_grid(c);
    form_fields(c);
    form_labels(c, fonts);
    text_key_box(c);

    int status = 0;
    std::vector<std::uint8_t> planes;
    assetgen::append_planar_rows(planes, c, 0, HEIGHT);
    if (!assetgen::replace_file(args[0], planes.data(), planes.size())) {
        std::fprintf(stderr, "form_picture_gen: cannot write %s\n", args[0].c_str());
        status = 1;
    }
    if (!currency_labels.empty() && !write_currency_labels(currency_labels, strong)) {
        std::fprintf(stderr, "form_picture_gen: cannot write %s\n", currency_labels.c_str());
        status = 1;
    }
    if (!credit_png.empty() && (!write_png(credit_png, c, false) || !write_png(debit_png, c, true))) {
        std::fprintf(stderr, "form_picture_gen: cannot write the previews\n");
        status = 1;
    }
    return status;
}
