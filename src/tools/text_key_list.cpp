/*
 * Offers the two text keys that fit the block's entry kind in a list and turns the chosen row's
 * leading digits into the returned number.
 */
#include "tools/text_key_list.h"

#include <cstdio>

#include "block/payment_block.h"
#include "master_data/list_picker.h"
#include "platform/cp437.h"
#include "ui/input.h"

namespace {

const char* const ROWS[2][2] = {
    {"51 Überweisungsgutschrift"_cp, "53 Lohn-, Gehalts-, Renten-Gutschrift"},
    {"04 Abbuchungsverfahren", "05 Einzugsermächtigungsverfahren"_cp},
};

int kind_index() { return payment_block.entry_kind == KIND_DEBIT ? 1 : 0; }

void key_row(int entry, char* text, void*) {
    std::snprintf(text, LIST_TEXT_SIZE, "%s", ROWS[kind_index()][entry]);
}

}  // namespace

int pick_text_key() {
    const char* title = kind_index() ? "Textschlüssel für Lastschriften"_cp : "Textschlüssel für Gutschriften"_cp;
    ListPicker list{LIST_TEXT_KEYS, title, 2, key_row};
    const int entry = run_list_picker(list);
    if (entry < 0) {
        // Holds the caller back until the right button is up, so one press is not seen twice.
        while (right_button_down()) {
        }
        return -1;
    }
    // The key is the number its row begins with.
    const char* row = ROWS[kind_index()][entry];
    // "53 Lohn-..." gives 5 * 10 + 3 = 53, "04 ..." gives 4; each row must start with two digits.
    return (row[0] - '0') * 10 + (row[1] - '0');
}
