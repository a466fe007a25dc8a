// The payment form as a program of its own for flow tests: the start-up steps the form needs
// and the main loop with the field editor first and the paging keys third. A test picture
// stands in for "formula.fmg" so that the tests do not depend on the artwork.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/layer_links.h"
#include "app/startup_checks.h"
#include "bank_codes/bank_code_index.h"
#include "bank_codes/bank_info.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "form/form_paging.h"
#include "form/form_startup.h"
#include "frontends/headless/session.h"
#include "master_data/master_files.h"
#include "master_data/update_prompts.h"
#include "settings/settings.h"
#include "tests/support/program_dir.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/palette.h"

namespace form_test {

inline constexpr int GROUND = 14;
inline constexpr int PATTERN = 10;

// The form's ground everywhere, with a diagonal pattern so that an erased cell must put back
// exactly the pixels it covered; a few pixels of index 5 for the mode display.
inline std::string test_picture() {
    std::string bytes(FORM_PICTURE_SIZE, '\0');
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            int colour = (x + 2 * y) % 7 == 0 ? PATTERN : GROUND;
            if (y == 5 && x < 8) colour = 5;
            for (int plane = 0; plane < 4; ++plane)
                if (colour & (1 << plane))
                    bytes[std::size_t(y * FORM_ROW_BYTES + plane * 80 + x / 8)] |=
                        char(0x80 >> (x % 8));
        }
    return bytes;
}

// The paging keys of the button bar, and Alt+L for the delete item of the menu.
inline int test_commands(int key, int extended) {
    if (key != 0) return 0;
    switch (extended) {
        case KEY_PGUP: page_previous(); return 1;
        case KEY_PGDN: page_next(); return 1;
        case KEY_CTRL_HOME:
        case KEY_CTRL_PGUP: page_to(0); return 1;
        case KEY_CTRL_END:
        case KEY_CTRL_PGDN: page_to(PAGE_TO_LAST); return 1;
        case 0x26: delete_payment_command(); return 1;
        default: return 0;
    }
}

inline EventHandler second_handler = nullptr;

// The start-up steps the form needs, without the main loop.
inline void start_form_program() {
    link_layers();
    enter_graphics_mode();
    mouse_init();
    load_settings();
    load_button_images();
    set_black_palette();
    show_form_picture();
    load_payees();
    load_originators();
    load_default_originator();
    show_pointer();
    start_form_block();
    open_bank_code_index();
    load_bank_info();  // quietly: a FormDir has none unless asked for
}

inline int form_program() {
    start_form_program();
    set_event_handlers(form_key_handler, second_handler, test_commands);
    run_event_loop();
    return 0;
}

// A program directory with the built data files and the test picture; the bank information
// file only when asked for.
struct FormDir : test_support::ProgramDir {
    explicit FormDir(bool bank_info = false)
        : ProgramDir(bank_info ? std::vector<std::string>{"Schrift.fnt", "Button.img", "BTree.BLZ", "Banken.BLZ"}
                               : std::vector<std::string>{"Schrift.fnt", "Button.img", "BTree.BLZ"}) {
        write("formula.fmg", test_picture());
    }
};

inline headless::Options on(int day, int month, int year) {
    headless::Options o;
    o.today = platform::Date{day, month, year};
    return o;
}

// A stored payment whose payee counts as handled, so that leaving it asks nothing.
inline PaymentRecord payment(const char* name, const char* amount, std::int16_t kind = KIND_CREDIT,
                             const char* bank_code = "10000000") {
    PaymentRecord r{};
    std::snprintf(r.name, sizeof r.name, "%s", name);
    std::strcpy(r.place, "Bonn");
    std::strcpy(r.account_number, "12345");
    std::snprintf(r.bank_code, sizeof r.bank_code, "%s", bank_code);
    std::strcpy(r.bank_name, "Sparkasse");
    std::snprintf(r.amount, sizeof r.amount, "%s", amount);
    r.gross_amount = r.net_amount = -1.0;
    r.accepted_bank_code = std::atoi(bank_code);
    r.kind = kind;
    r.text_key = kind == KIND_DEBIT ? 5 : 51;
    r.payee_checksum = payee_checksum_of(payee_candidate(r));
    return r;
}

// A version 5.1 block file holding the payments.
inline std::string block_file(const std::vector<PaymentRecord>& slots) {
    BlockFileHead head{file_header(BLOCK_VERSION_51), {}, std::int16_t(slots.size() - 1), "9.3.95"};
    std::strcpy(head.originator.name, "Firma Adler");
    std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
    for (const PaymentRecord& r : slots) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    return bytes;
}

// A key that nothing takes. The harness hands out the next step whenever the program polls,
// also while a pressed button waits for its release; after this key has been read the program
// has finished the turn it was in, so the steps behind it see the screen settled.
inline void settled(headless::Session& s) { s.key("F2"); }

// The text of a field's cells 0 ... last.
inline std::string field_text(int field) {
    const FormField& f = form_editor.fields[field];
    return std::string(f.cells, std::size_t(f.last + 1));
}

}  // namespace form_test
