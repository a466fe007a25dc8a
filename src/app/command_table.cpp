#include "app/command_table.h"

#include "app/command_table_test_seam.h"
#include "app/print_command.h"
#include "app/save_question.h"
#include "app/zep_main.h"
#include "block/block_dialogs.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "block/saved_block.h"
#include "dos/about_box.h"
#include "form/amount_entry.h"
#include "form/form_layout.h"
#include "form/form_mode.h"
#include "form/form_paging.h"
#include "master_data/master_editors.h"
#include "master_data/master_files.h"
#include "master_data/originator_picker.h"
#include "master_data/payee_picker.h"
#include "output/transfer.h"
#include "platform/cp437.h"
#include "search/block_overview.h"
#include "search/search_results.h"
#include "sepa/debit_commands.h"
#include "sepa/sepa_dialog.h"
#include "sepa/sepa_export.h"
#include "settings/sepa_settings.h"
#include "settings_dialogs/settings_dialogs.h"
#include "tools/cash_discount.h"
#include "tools/credit_debit.h"
#include "tools/csv_import.h"
#include "tools/dtaus_import.h"
#include "tools/replace_purpose.h"
#include "tools/sorting.h"
#include "tools/text_key_list.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/window_title.h"


namespace {

constexpr int NO_BUTTON = -1;

// What a button of the main screen does: its command on a left click (menu -1: nothing, a
// display), the help key on a right click, and whether it is shown pressed first.
struct ButtonEntry {
    ButtonRect rect;
    CommandId command;
    CommandId help;
    bool animated;
};

constexpr ButtonEntry BUTTONS[BAR_BUTTON_COUNT] = {
    {{5, 436, 152, 468}, {1, 4}, {1, 4}, true},     // transfer
    {{169, 436, 311, 468}, {1, 6}, {1, 6}, true},   // cash discount
    {{328, 436, 471, 468}, {1, 2}, {1, 2}, true},   // payee picker
    {{487, 436, 634, 468}, {1, 5}, {1, 5}, true},   // print lists
    {{600, 97, 634, 206}, {1, 10}, {1, 10}, false}, // previous payment
    {{600, 268, 634, 375}, {1, 9}, {1, 9}, false},  // next payment
    {{46, 104, 86, 118}, {-1, 0}, {5, 0}, false},   // slot number display
    {{312, 81, 442, 97}, {-1, 0}, {5, 1}, false},   // block title display
    {{436, 14, 627, 32}, {-1, 0}, {5, 2}, false},   // block total display
    {{600, 218, 634, 255}, {1, 11}, {1, 11}, true}, // overview list
    {{600, 60, 634, 83}, {1, 12}, {1, 12}, true},   // first payment
    {{600, 389, 634, 412}, {1, 13}, {1, 13}, true}, // last payment
    {{525, 364, 558, 395}, {1, 14}, {1, 14}, false},// text key
};

struct HotKey {
    int extended_key;
    CommandId command;
    int button;  // shown pressed, or NO_BUTTON
};

constexpr HotKey HOT_KEYS[] = {
    {0x17, {1, 4}, 0},          // Alt+I transfer
    {0x25, {1, 6}, 1},          // Alt+K cash discount
    {0x21, {1, 2}, 2},          // Alt+F payee picker
    {0x13, {1, 5}, 3},          // Alt+R print lists
    {0x22, {1, 11}, NO_BUTTON}, // Alt+G overview
    {KEY_F2, {1, 14}, NO_BUTTON}, // F2 text key list
    {KEY_PGUP, {1, 10}, NO_BUTTON},
    {KEY_PGDN, {1, 9}, NO_BUTTON},
    {KEY_CTRL_HOME, {1, 12}, NO_BUTTON},
    {KEY_CTRL_PGUP, {1, 12}, NO_BUTTON},
    {KEY_CTRL_END, {1, 13}, NO_BUTTON},
    {KEY_CTRL_PGDN, {1, 13}, NO_BUTTON},
};

bool contains(int x1, int y1, int x2, int y2, const MouseState& s) {
    return s.x >= x1 && s.x <= x2 && s.y >= y1 && s.y <= y2;
}

// The button or display under the pointer, by the one hit test of the dialogs.
int button_at(const MouseState& s) {
    modal::Button areas[BAR_BUTTON_COUNT];
    for (int i = 0; i < BAR_BUTTON_COUNT; ++i) {
        const ButtonRect& r = bar_buttons[i];
        areas[i] = modal::Button{r.x1, r.y1, r.x2, r.y2, r.x1, r.y1, -1, std::int16_t(i)};
    }
    return modal::button_at(areas, BAR_BUTTON_COUNT, s.x, s.y);
}

bool in_field(int field, const MouseState& s) {
    const FormField& f = form_editor.fields[field];
    return contains(f.hit_left, f.hit_top, f.hit_right, f.hit_bottom, s);
}

// The help item of group 5 for a form field: 3-8 for the payment fields, 9 for the purpose
// lines, 10 and 11 for the originator's two lines.
int field_help_item(int field) {
    if (field <= FIELD_AMOUNT) return 3 + field;
    if (field <= FIELD_PURPOSE3) return 9;
    return field == FIELD_ORIGINATOR ? 10 : 11;
}

void run_button(int index) {
    const ButtonEntry& b = BUTTONS[index];
    if (b.command.menu < 0) return;  // a display: the click is consumed
    if (b.animated) press_bar_button(index);
    dispatch_command(b.command.menu, b.command.item);
}

}  // namespace

void setup_button_rects() {
    for (int i = 0; i < BAR_BUTTON_COUNT; ++i) bar_buttons[i] = BUTTONS[i].rect;
}

void quit_command() {
    // A block saved at the question has been taken care of: the program ends at once.
    const int block = ask_to_save_block("Ende");
    if (block == 0) return;
    if (block == BLOCK_SAVED || MessageBox(21, 12, 3, BUTTONS_OK_CANCEL, "Ende", "Hiermit beenden Sie ZEP!") == 1)
        quit_requested = 1;
}

void dispatch_command(int menu, int item) {
    last_command = CommandId{static_cast<std::int16_t>(menu), static_cast<std::int16_t>(item)};
    begin_command_results();
    switch (menu * 100 + item) {
        case 0:  // "Öffnen": block selection
            if (ask_to_save_block("Öffnen"_cp) && select_block(default_originator) == 1) {
                payment_block.current_index = 0;
                page_form(0);
            }
            break;
        case 1:
            if (settle_form() == 1) save_block();
            break;
        case 2:  // "Speichern unter"
            // The block goes on under the new name; only a block with a file of its own would
            // leave changes behind that its file does not hold.
            if (settle_form() == 1 && (!saved_block.has_file || ask_to_save_block("Speichern unter...")))
                save_block_as();
            break;
        case 3: search_command(); break;
        case 4: import_dtaus_command(); break;
        case 5: import_csv_command(); break;
        case 6: export_csv_command(); break;
        case 100: delete_payment_command(); break;
        case 101:
            if (settle_form() == 1) sort_block();
            break;
        case 102: pick_payee_for_form(); break;
        case 103: pick_originator(); break;
        case 104:  // "Diskette": the DTAUS file, or the SEPA files when the settings say so
            if (settle_form() == 1) {
                if (sepa_settings.output == OUTPUT_SEPA) transfer_sepa();
                else transfer_block();
            }
            break;
        case 105: print_command(); break;
        case 106:  // "Skonto": cash discount on a correct form
            if (validate_form() == 0) cash_discount();
            break;
        case 107: toggle_kind(); break;
        case 108:
            if (settle_form() == 1) replace_in_purpose();
            break;
        case 109: page_next(); break;
        case 110: page_previous(); break;
        case 111:  // overview list
            if (settle_form() == 1) jump_to_slot(show_block_overview());
            break;
        case 112: page_to(0); break;
        case 113: page_to(PAGE_TO_LAST); break;
        case 114:  // text key selection
            if (int key = pick_text_key(); key != -1) {
                payment_block.entry_text_key = std::int16_t(key);
                show_text_key();
            }
            break;
        case 115:  // "Vorabankündigung": the letters to the payers of the block's debits
            // An empty block settles to nothing without a word; the command says it has no debit.
            if (settle_form() == 1 || payment_block.save_index < 0) prenotify_command();
            break;
        case 200: edit_payees(); break;
        case 201: edit_originators(); break;
        case 300: printer_dialog(); break;
        case 301: drive_dialog(); break;
        case 302: discount_dialog(); break;
        case 303: month_break_dialog(); break;
        case 304: show_about_box(); break;
        case 305: sepa_dialog(); break;
        case 400: quit_command(); break;
        default: break;
    }
}

int button_bar_handler(int key, int extended_key) {
    if (key == 0) {
        for (const HotKey& h : HOT_KEYS) {
            if (h.extended_key != extended_key) continue;
            if (h.button != NO_BUTTON) press_bar_button(h.button);
            dispatch_command(h.command.menu, h.command.item);
            return 1;
        }
        return 1;  // an unknown extended key ends here
    }
    if (key != -1) return 0;

    const MouseState s = mouse_state();
    if (s.left) {
        if (int b = button_at(s); b >= 0) {
            run_button(b);
            return 1;
        }
        if (in_field(FIELD_ORIGINATOR, s) || in_field(FIELD_ORIGINATOR_ACCOUNT, s)) {
            dispatch_command(1, 3);
            return 1;
        }
    } else if (s.right) {
        if (int b = button_at(s); b >= 0) {
            show_help(BUTTONS[b].help.menu, BUTTONS[b].help.item, 1, payment_block.entry_kind);
            return 1;
        }
        for (int f = 0; f < FIELD_CAPACITY; ++f)
            if (in_field(f, s)) {
                show_help(5, field_help_item(f), 1, payment_block.entry_kind);
                return 1;
            }
    }
    return 0;
}
