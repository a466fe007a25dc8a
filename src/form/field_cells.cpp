// Drawing characters into field cells and erasing them without disturbing the form picture.
#include <cstdlib>
#include <cstring>

#include "form/form_layout.h"
#include "form/form_state.h"
#include "platform/graphics/vga.h"
#include "ui/fatal_error.h"
#include "ui/text.h"

namespace {

// A saved cell takes 4 planes x 19 rows x 2 bytes = 152 bytes; CELL_BACKGROUND_BYTES must cover
// that if this number changes.
constexpr int BACKGROUND_ROWS = 19;

// The picture under each cell of the payment form, captured once at start.
std::uint8_t* cell_backgrounds[FIELD_CAPACITY][FIELD_CELLS];

int cell_x(const FormField& f, int cell) { return f.x + cell * form_editor.CELL_WIDTH; }

// A screen row has 80 bytes of 8 pixels each: (17, 2) lies in byte 2 * 80 + 2 = 162. The pixel's
// place within the byte is lost here, and erase_cell makes up for it with masks.
std::uint32_t video_offset(int x, int y) { return std::uint32_t(y) * 80u + std::uint32_t(x) / 8u; }

void gc(std::uint8_t index, std::uint8_t value) {
    vga::out_port(vga::GC_INDEX, index);
    vga::out_port(vga::GC_DATA, value);
}

void map_mask(std::uint8_t planes) {
    vga::out_port(vga::SEQ_INDEX, 2);
    vga::out_port(vga::SEQ_DATA, planes);
}

// Draws one character at (x, y): the form font on the form, interface text in a dialog.
void put_character(unsigned char c, int x, int y) {
    if (form_editor.text_mode) {
        // Turns pixels into a text row and column, the column one less than x / 8: (24, 32)
        // becomes row 2, column 2.
        set_text_cell(y / 16, x / 8 - 1);
        char text[2] = {char(c), 0};
        draw_text(text);
    } else {
        draw_glyph(c, x, y, text_colour);
    }
}

// Shows a blank in the cell: the saved picture on the form, the background in a dialog.
void blank_cell(int field, int cell) {
    const FormField& f = form_editor.fields[field];
    if (form_editor.text_mode) put_character(' ', cell_x(f, cell), f.y);
    else erase_cell(cell_x(f, cell), f.y, field, cell);
}

}  // namespace

void reset_field_cells_state() {
    for (auto& field : cell_backgrounds)
        for (std::uint8_t*& store : field) {
            // Clearing the pointer as well lets a later capture free it again without harm and
            // makes erase_cell do nothing until then.
            std::free(store);
            store = nullptr;
        }
}

void capture_cell_backgrounds() {
    gc(5, 0);  // read mode 0
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        const FormField& f = form_editor.fields[i];
        for (int cell = 0; cell < f.length; ++cell) {
            auto* store = static_cast<std::uint8_t*>(std::malloc(CELL_BACKGROUND_BYTES));
            if (!store) fatal_error(15, 15, FATAL_MEMORY);
            std::free(cell_backgrounds[i][cell]);
            cell_backgrounds[i][cell] = store;
            // The saved area starts one pixel right of and below the cell's corner. erase_cell
            // applies the same offset and walks planes, rows and bytes in the same order; a change
            // to one must be made in both.
            int x = cell_x(f, cell) + 1, y = f.y + 1;
            for (int plane = 0; plane < 4; ++plane) {
                gc(4, std::uint8_t(plane));  // read map select
                for (int r = 0; r < BACKGROUND_ROWS; ++r) {
                    // Two neighbouring bytes are kept because 8 pixels that do not start on a byte
                    // boundary spread over both.
                    std::uint32_t at = video_offset(x, y + r);
                    *store++ = vga::read_video(at);
                    *store++ = vga::read_video(at + 1);
                }
            }
        }
    }
    vga::restore_library_state();
}

void erase_cell(int x, int y, int field, int cell) {
    const std::uint8_t* store = cell_backgrounds[field][cell];
    if (!store) return;
    ++x;
    ++y;
    const int shift = x % 8;
    // The masks pick the 8 pixels of the cell out of the two bytes. With x % 8 = 3 they are 0x1F
    // and 0xE0, five pixels and three; with x % 8 = 0 they are 0xFF and 0, and the second byte is
    // skipped.
    const std::uint8_t masks[2] = {std::uint8_t(0xFF >> shift), std::uint8_t(0xFF << (8 - shift))};
    gc(5, 0);  // write mode 0
    gc(3, 0);  // replace
    gc(1, 0);  // data from the processor, not set/reset
    for (int plane = 0; plane < 4; ++plane) {
        map_mask(std::uint8_t(1 << plane));
        for (int r = 0; r < BACKGROUND_ROWS; ++r) {
            std::uint32_t at = video_offset(x, y + r);
            // store advances in the loop head, so a byte skipped for its empty mask is still
            // passed over and the following rows stay in step.
            for (int b = 0; b < 2; ++b, ++store) {
                if (!masks[b]) continue;
                // The bit mask register limits the write to the cell's pixels; the others come
                // from the latches, which is why the read has to precede each write.
                gc(8, masks[b]);
                vga::read_video(at + std::uint32_t(b));  // latches keep the pixels outside the cell
                vga::write_video(at + std::uint32_t(b), *store);
            }
        }
    }
    vga::restore_library_state();
}

void redraw_cell(unsigned char character) {
    const FormEditor& e = form_editor;
    const FormField& f = e.fields[e.current_field];
    int x = cell_x(f, e.cursor);
    if (!e.text_mode) erase_cell(x, f.y, e.current_field, e.cursor);
    put_character(character, x, f.y);
}

void draw_cell(unsigned char character) {
    const FormEditor& e = form_editor;
    const FormField& f = e.fields[e.current_field];
    put_character(character, cell_x(f, e.cursor), f.y);
}

// Draws without erasing, so the cells should be blank beforehand; refill_field sees to that. Text
// beyond the field's length is cut. The field becomes the current one: "ABC" in a field of 10
// leaves last at 2 and the cursor at 3, an empty text leaves last at -1.
void fill_field(int field, const char* text) {
    FormEditor& e = form_editor;
    FormField& f = e.fields[field];
    int n = int(strnlen(text, std::size_t(f.length)));
    e.current_field = std::int16_t(field);
    for (int i = 0; i < n; ++i) {
        e.cursor = std::int16_t(i);
        f.cells[i] = text[i];
        draw_cell(static_cast<unsigned char>(text[i]));
    }
    f.last = std::int16_t(n - 1);
    e.cursor = std::int16_t(n < f.length ? n : f.length - 1);
}

void fill_field_right_aligned(int field, const char* text) {
    FormEditor& e = form_editor;
    FormField& f = e.fields[field];
    int n = int(strnlen(text, std::size_t(f.length)));
    // "12,50" in a field of 10 starts at cell 5 and ends at 9. The cells in front are not touched,
    // yet read_field returns them as well, so they must already hold blanks.
    int start = f.length - n;
    e.current_field = std::int16_t(field);
    for (int i = 0; i < n; ++i) {
        e.cursor = std::int16_t(start + i);
        f.cells[start + i] = text[i];
        draw_cell(static_cast<unsigned char>(text[i]));
    }
    f.last = std::int16_t(n ? f.length - 1 : -1);
    e.cursor = std::int16_t(f.length - 1);
}

void refill_field(int field, const char* text) {
    FormField& f = form_editor.fields[field];
    // Must run before fill_field, which overwrites last and with it the extent of the old text.
    for (int cell = 0; cell <= f.last; ++cell) blank_cell(field, cell);
    std::memset(f.cells, ' ', sizeof f.cells);
    fill_field(field, text);
}

// Mode 1 skips leading blanks, mode 2 drops every blank, other modes copy the cells as they are: "
// 12 5" gives "12 5", "125" and " 12 5". The buffer needs last + 2 bytes; an empty field gives an
// empty string.
void read_field(int field, int mode, char* buffer) {
    const FormField& f = form_editor.fields[field];
    int i = 0, out = 0;
    if (mode == 1)
        while (i <= f.last && f.cells[i] == ' ') ++i;
    for (; i <= f.last; ++i) {
        if (mode == 2 && f.cells[i] == ' ') continue;
        buffer[out++] = f.cells[i];
    }
    buffer[out] = 0;
}

void clear_form_fields() {
    FormEditor& e = form_editor;
    for (int i = 0; i < e.field_count; ++i) {
        FormField& f = e.fields[i];
        for (int cell = 0; cell <= f.last; ++cell) blank_cell(i, cell);
        // The cells are blank now, so the field is empty (callers refill it at once).
        f.last = -1;
        std::memset(f.cells, ' ', sizeof f.cells);
    }
}
