#include "form/form_mode.h"

#include "block/payment_block.h"
#include "form/form_layout.h"
#include "ui/palette.h"
#include "ui/text.h"

namespace {

struct DebitEntry {
    int index;
    PaletteEntry debit;
};

// The credit form shows the main palette. On the debit form indices 1 and 5 swap black and the
// form's ground, 2 and 10 swap red and grey, and 13 turns from white to red.
constexpr DebitEntry DEBIT_ENTRIES[] = {
    {1, {63, 63, 42}}, {2, {48, 48, 48}}, {5, {0, 0, 0}}, {10, {61, 0, 0}}, {13, {61, 0, 0}},
};

void remap_mode(bool debit) {
    for (const DebitEntry& m : DEBIT_ENTRIES)
        set_palette_entry(m.index, debit ? m.debit : MAIN_PALETTE[m.index]);
}

}  // namespace

void set_credit_mode(int reset_key) {
    payment_block.entry_kind = KIND_CREDIT;
    if (reset_key == 1) payment_block.entry_text_key = DEFAULT_TEXT_KEY;
    remap_mode(false);
    show_text_key();
}

void set_debit_mode(int reset_key) {
    payment_block.entry_kind = KIND_DEBIT;
    if (reset_key == 1) payment_block.entry_text_key = DEBIT_TEXT_KEY;
    remap_mode(true);
    show_text_key();
}

void show_text_key() {
    constexpr int X = FORM_ORIGIN_X + 524, Y = FORM_ORIGIN_Y + 331;
    const int w = form_editor.CELL_WIDTH;
    int key = payment_block.entry_text_key;
    display_box(14, X, Y, X + 2 * w, Y + form_editor.CELL_HEIGHT);
    draw_glyph(static_cast<unsigned char>('0' + key / 10 % 10), X, Y, 9);
    draw_glyph(static_cast<unsigned char>('0' + key % 10), X + w, Y, 9);
}
