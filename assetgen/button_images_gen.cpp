// Draws the 26 button pictures of "Button.img": 13 buttons, each as an up and a pressed picture,
// in the graphics library's planar screen-image layout (u16 width, u16 height, then per row the
// four colour planes, plane 0 first, (width + 7) / 8 bytes each, most significant bit leftmost).
//
//   button_images_gen OUTPUT.img FONT.ttf [--png PREVIEW.png]
//
// The labels are rendered with FreeType from DejaVu Sans Bold; --png also writes a sheet of all
// pictures, enlarged, in the program's colours, to look at.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "assetgen/output_file.h"
#include "assetgen/planar_image.h"
#include "assetgen/png_preview.h"
#include "platform/cp437.h"
#include "ui/dialog.h"
#include "ui/palette.h"

namespace {

// Colour indices of the program's palette.
constexpr std::uint8_t BLACK = 0;
constexpr std::uint8_t CYAN = 3;
constexpr std::uint8_t RED = 4;
constexpr std::uint8_t GREY = 7;
constexpr std::uint8_t DARK_GREY = 8;
constexpr std::uint8_t WHITE = 15;

using assetgen::Picture;

// The button's body: a black outline, a two-pixel bevel (white light from the top left when up,
// the shadow on top and left when pressed) and a grey face.
Picture button_body(int w, int h, bool pressed) {
    Picture p(w, h, GREY);
    p.fill(0, 0, w - 1, 0, BLACK);
    p.fill(0, h - 1, w - 1, h - 1, BLACK);
    p.fill(0, 0, 0, h - 1, BLACK);
    p.fill(w - 1, 0, w - 1, h - 1, BLACK);
    std::uint8_t light = pressed ? DARK_GREY : WHITE, shade = pressed ? WHITE : DARK_GREY;
    for (int i = 1; i <= 2; ++i) {
        p.fill(i, h - 1 - i, w - 1 - i, h - 1 - i, shade);  // bottom
        p.fill(w - 1 - i, i, w - 1 - i, h - 1 - i, shade);  // right
        p.fill(i, i, w - 1 - i, i, light);                  // top
        p.fill(i, i, i, h - 1 - i, light);                  // left
    }
    return p;
}

constexpr int LABEL_PIXELS = 12;
constexpr double LABEL_WIDTH_SCALE = 0.88;
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_TARGET_LIGHT;

class LabelFont {
public:
    bool open(const char* path, int pixel_size) {
        if (FT_Init_FreeType(&library_) || FT_New_Face(library_, path, 0, &face_)) return false;
        if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixel_size))) return false;
        // Narrowed, so that the longest label ("Übernehmen") keeps a margin inside the bevel.
        FT_Matrix narrow = {FT_Fixed(LABEL_WIDTH_SCALE * 65536), 0, 0, 0x10000};
        FT_Set_Transform(face_, &narrow, nullptr);
        return true;
    }
    ~LabelFont() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }

    // Draws a code page 437 label centred in the rectangle (x1, y1)-(x2, y2) of the picture:
    // the rendered coverage becomes black where it is strong and dark grey at soft edges.
    void draw_centred(Picture& p, std::string_view label, int x1, int y1, int x2, int y2) {
        int width = advance_of(label);
        // Capital letters stand centred; descenders may reach below the middle.
        int cap_height = cap_height_pixels();
        int pen_x = x1 + (x2 - x1 + 1 - width) / 2;
        int baseline = y1 + (y2 - y1 + 1 + cap_height) / 2;
        for (unsigned char c : label) {
            if (FT_Load_Char(face_, cp437::to_unicode(c), FT_LOAD_RENDER | LOAD_FLAGS)) continue;
            const FT_GlyphSlot g = face_->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    const unsigned char* line = g->bitmap.buffer + row * unsigned(g->bitmap.pitch);
                    int coverage = g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                       ? (line[col / 8] >> (7 - col % 8) & 1) * 255
                                       : line[col];
                    int x = pen_x + g->bitmap_left + int(col), y = baseline - g->bitmap_top + int(row);
                    if (coverage >= 150) p.set(x, y, BLACK);
                    else if (coverage >= 70 && p.get(x, y) != BLACK) p.set(x, y, DARK_GREY);
                }
            pen_x += int(g->advance.x >> 6);
        }
    }

private:
    int advance_of(std::string_view label) {
        int width = 0;
        for (unsigned char c : label)
            if (!FT_Load_Char(face_, cp437::to_unicode(c), LOAD_FLAGS))
                width += int(face_->glyph->advance.x >> 6);
        return width;
    }
    int cap_height_pixels() {
        if (FT_Load_Char(face_, 'H', FT_LOAD_RENDER | LOAD_FLAGS)) return 8;
        return face_->glyph->bitmap_top;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

enum class Arrow { Left, Right, Up, Down };

// A solid triangle pointing in the given direction, its tip at (tip_x, tip_y), `size` pixels from
// tip to base.
void draw_arrow(Picture& p, Arrow a, int tip_x, int tip_y, int size, std::uint8_t c) {
    for (int d = 0; d < size; ++d)
        for (int s = -d; s <= d; ++s) switch (a) {
                case Arrow::Left: p.set(tip_x + d, tip_y + s, c); break;
                case Arrow::Right: p.set(tip_x - d, tip_y + s, c); break;
                case Arrow::Up: p.set(tip_x + s, tip_y + d, c); break;
                case Arrow::Down: p.set(tip_x + s, tip_y - d, c); break;
            }
}

// The symbols of the small 53 x 18 buttons; pressed pictures move them one pixel down and right.
enum class Symbol { Previous, Next, First, Last, Decrease, Increase };

Picture small_button(Symbol s, bool pressed) {
    Picture p = button_body(BUTTON_SIZES[BUTTON_NEXT].width, BUTTON_SIZES[BUTTON_NEXT].height, pressed);
    int o = pressed ? 1 : 0;
    int cx = 26 + o, cy = 8 + o;  // centre of the face
    switch (s) {
        case Symbol::Previous: draw_arrow(p, Arrow::Left, cx - 3, cy, 6, BLACK); break;
        case Symbol::Next: draw_arrow(p, Arrow::Right, cx + 3, cy, 6, BLACK); break;
        case Symbol::First:
            p.fill(cx - 6, cy - 5, cx - 5, cy + 5, BLACK);
            draw_arrow(p, Arrow::Left, cx - 3, cy, 6, BLACK);
            draw_arrow(p, Arrow::Left, cx + 3, cy, 6, BLACK);
            break;
        case Symbol::Last:
            draw_arrow(p, Arrow::Right, cx - 3, cy, 6, BLACK);
            draw_arrow(p, Arrow::Right, cx + 3, cy, 6, BLACK);
            p.fill(cx + 5, cy - 5, cx + 6, cy + 5, BLACK);
            break;
        case Symbol::Decrease: draw_arrow(p, Arrow::Down, cx, cy + 3, 6, BLACK); break;
        case Symbol::Increase: draw_arrow(p, Arrow::Up, cx, cy - 3, 6, BLACK); break;
    }
    // draw_button leaves the corners of the two arrow buttons alone: they come rounded in the
    // cyan of the cash-discount dialogs they stand in.
    if (s == Symbol::Decrease || s == Symbol::Increase)
        for (auto [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
            p.set(x, y, CYAN);
    return p;
}

Picture labelled_button(LabelFont& font, std::string_view label, bool pressed) {
    Picture p = button_body(BUTTON_SIZES[BUTTON_OK].width, BUTTON_SIZES[BUTTON_OK].height, pressed);
    int o = pressed ? 1 : 0;
    font.draw_centred(p, label, 3 + o, 3 + o, 82 + o, 18 + o);
    return p;
}

// The tall button that picks from the master data: a little selection list, cyan like the
// program's lists, with one row highlighted, and a down arrow that says "choose".
Picture pick_button(bool pressed) {
    Picture p = button_body(BUTTON_SIZES[BUTTON_PICK].width, BUTTON_SIZES[BUTTON_PICK].height, pressed);
    int o = pressed ? 1 : 0;
    int x1 = 6 + o, x2 = 21 + o, y1 = 8 + o, y2 = 45 + o;
    p.fill(x1, y1, x2, y2, BLACK);
    p.fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, CYAN);
    for (int row = 0; row < 6; ++row) {
        int y = y1 + 3 + row * 6;
        bool chosen = row == 2;
        if (chosen) p.fill(x1 + 1, y - 2, x2 - 1, y + 2, WHITE);
        std::uint8_t ink = chosen ? RED : WHITE;
        p.fill(x1 + 3, y - 1, x1 + 4, y, ink);                       // bullet
        p.fill(x1 + 7, y - 1, x2 - 3 - (row % 3) * 2, y - 1, ink);   // text line
    }
    draw_arrow(p, Arrow::Down, 14 + o, 60 + o, 6, BLACK);
    return p;
}

Picture make_picture(LabelFont& font, int image, bool pressed) {
    switch (image) {
        case BUTTON_OK: return labelled_button(font, "OK"_cp, pressed);
        case BUTTON_PREVIOUS: return small_button(Symbol::Previous, pressed);
        case BUTTON_NEXT: return small_button(Symbol::Next, pressed);
        case BUTTON_CANCEL: return labelled_button(font, "Abbruch"_cp, pressed);
        case BUTTON_DELETE: return labelled_button(font, "Löschen"_cp, pressed);
        case BUTTON_LAST: return small_button(Symbol::Last, pressed);
        case BUTTON_FIRST: return small_button(Symbol::First, pressed);
        case BUTTON_DECREASE: return small_button(Symbol::Decrease, pressed);
        case BUTTON_INCREASE: return small_button(Symbol::Increase, pressed);
        case BUTTON_ACCEPT: return labelled_button(font, "Übernehmen"_cp, pressed);
        case BUTTON_YES: return labelled_button(font, "Ja"_cp, pressed);
        case BUTTON_NO: return labelled_button(font, "Nein"_cp, pressed);
        default: return pick_button(pressed);
    }
}

bool write_preview(const std::string& path, const std::vector<Picture>& pictures) {
    constexpr int SCALE = 4, GAP = 6, COLUMNS = 2;
    int cell_w = 0, cell_h = 0;
    for (const Picture& p : pictures) {
        cell_w = std::max(cell_w, p.width);
        cell_h = std::max(cell_h, p.height);
    }
    int rows = int(pictures.size() + 1) / COLUMNS;
    // Pictures of one button side by side; each row as high as its tallest picture.
    std::vector<int> row_top(std::size_t(rows) + 1, GAP);
    for (int r = 0; r < rows; ++r) {
        int h = 0;
        for (int c = 0; c < COLUMNS; ++c) h = std::max(h, pictures[std::size_t(r * COLUMNS + c)].height);
        row_top[std::size_t(r) + 1] = row_top[std::size_t(r)] + h + GAP;
    }
    int width = GAP + COLUMNS * (cell_w + GAP), height = row_top[std::size_t(rows)];
    Picture sheet(width, height, CYAN);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        int ox = GAP + int(i % COLUMNS) * (cell_w + GAP), oy = row_top[i / COLUMNS];
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) sheet.set(ox + x, oy + y, p.get(x, y));
        // The corners as draw_button rounds them into the surrounding colour.
        for (auto [cx, cy] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
            sheet.set(ox + cx, oy + cy, CYAN);
    }
    return assetgen::write_png_preview(path, sheet, MAIN_PALETTE, SCALE);
}

}  // namespace

int main(int argc, char** argv) {
    std::string output, font_path, preview;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--png" && i + 1 < argc) preview = argv[++i];
        else if (output.empty()) output = argv[i];
        else if (font_path.empty()) font_path = argv[i];
    }
    if (output.empty() || font_path.empty()) {
        std::fprintf(stderr, "usage: button_images_gen OUTPUT.img FONT.ttf [--png PREVIEW.png]\n");
        return 2;
    }
    LabelFont font;
    if (!font.open(font_path.c_str(), LABEL_PIXELS)) {
        std::fprintf(stderr, "button_images_gen: cannot load the font %s\n", font_path.c_str());
        return 1;
    }

    // File order of the buttons; each one's up picture is followed by its pressed picture.
    std::vector<Picture> pictures;
    for (int image : BUTTON_FILE_ORDER)
        for (bool pressed : {false, true}) pictures.push_back(make_picture(font, image, pressed));

    std::vector<std::uint8_t> bytes;
    for (const Picture& p : pictures) assetgen::append_screen_image(bytes, p, 0, p.height);
    if (!assetgen::replace_file(output, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "button_images_gen: cannot write %s\n", output.c_str());
        return 1;
    }
    if (!preview.empty() && !write_preview(preview, pictures)) {
        std::fprintf(stderr, "button_images_gen: cannot write %s\n", preview.c_str());
        return 1;
    }
    return 0;
}
