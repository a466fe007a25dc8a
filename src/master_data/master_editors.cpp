/*
 * Runs the modal dialogs that edit the payee and originator tables, both through one template fed
 * with a table, its field layout and its save and load functions. Paging writes the form back into
 * the global table, then moves and shows another entry; an entry whose form is empty is taken out
 * on the way. The table thus changes while the dialog runs: OK stores the form, sorts and saves,
 * while cancel drops the changes by reading the files again. The form lives in shared editor
 * state, saved on opening and restored at the end.
 */
#include "master_data/master_editors.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "block/payment_block.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "form/form_paging.h"
#include "master_data/mandate_dialog.h"
#include "master_data/mandates.h"
#include "master_data/master_files.h"
#include "master_data/payee_picker.h"
#include "platform/cp437.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

// Outside the editor template: clang 14 does not evaluate a consteval literal in a template's
// member.
constexpr const char* DELETE_TITLE = "Löschen"_cp;

constexpr int FRAME_COLUMN = 17;
constexpr int FRAME_ROW = 5;
constexpr int FRAME_WIDTH = 40;
constexpr int FRAME_HEIGHT = 18;
// The frame's corner in pixels, from character cells of 8 by 16: column 17 gives x 136, row 5
// gives y 80.
constexpr int ORIGIN_X = 8 * FRAME_COLUMN;
constexpr int ORIGIN_Y = 16 * FRAME_ROW;

constexpr int FIELD_COUNT = 6;
constexpr int LABEL_ROWS[FIELD_COUNT] = {3, 5, 7, 9, 11, 13};

constexpr int DIALOG_COLOUR = 3;
constexpr int LABEL_COLOUR = 15;
constexpr int VALUE_COLOUR = 6;
constexpr int OUTLINE_COLOUR = 15;
constexpr int CURSOR_COLOUR = 4;
constexpr int NUMBER_COLOUR = 4;  // the entry number in the colours of the title bar
constexpr int NUMBER_BACKGROUND = 7;

constexpr int SCAN_ALT_L = 0x26;
constexpr int SCAN_ALT_G = 0x22;
constexpr int SCAN_ALT_S = 0x1F;  // the payee's SEPA data

enum Command { NO_COMMAND, OK, CANCEL, DELETE, FIRST, PREVIOUS, NEXT, LAST, LIST };

// One input field: its label, its outline (relative to the frame's corner), its length and
// character class, and the record field it edits.
struct FieldLayout {
    // The outline leaves four pixels around the text: its width is 8 * length + 8 and its top is
    // 16 * label row - 4. For the name, 27 characters give 224 pixels, from 76 to 300, and row 3
    // gives top 44. A changed length or row needs the outline changed with it.
    const char* label;
    int left, top, right, bottom;
    int length;
    int char_class;
    std::size_t offset, size;
};

// Expands to two initialisers, the offset and the size, so that one table row can name its record
// field once. The field must be a character array, since it is read and written as text.
#define RECORD_FIELD(type, field) offsetof(type, field), sizeof(type::field)

// sepa_data() reads name, bank code and account number by their places 0, 3 and 4 in this table,
// so reordering the rows means changing it as well.
constexpr FieldLayout PAYEE_FIELDS[FIELD_COUNT] = {
    {" Name", 76, 44, 300, 65, 27, CLASS_TEXT, RECORD_FIELD(PayeeRecord, name)},
    {" Ort", 76, 76, 252, 97, 21, CLASS_TEXT, RECORD_FIELD(PayeeRecord, place)},
    {" Bank", 76, 108, 300, 129, 27, CLASS_TEXT, RECORD_FIELD(PayeeRecord, bank_name)},
    {" BLZ", 140, 140, 212, 161, 8, CLASS_DIGITS, RECORD_FIELD(PayeeRecord, bank_code)},
    {" Konto-Nr", 124, 172, 212, 193, 10, CLASS_DIGITS, RECORD_FIELD(PayeeRecord, account_number)},
    {" Zweck", 76, 204, 300, 225, 27, CLASS_TEXT, RECORD_FIELD(PayeeRecord, purpose)},
};

// Shares LABEL_ROWS with the payee table, but bank code and account number stand at places 4 and 5
// here, because the street takes a row.
const FieldLayout ORIGINATOR_FIELDS[FIELD_COUNT] = {
    {" Name", 76, 44, 300, 65, 27, CLASS_TEXT, RECORD_FIELD(OriginatorRecord, name)},
    {" Straße"_cp, 76, 76, 300, 97, 27, CLASS_TEXT, RECORD_FIELD(OriginatorRecord, street)},
    {" Ort", 76, 108, 252, 129, 21, CLASS_TEXT, RECORD_FIELD(OriginatorRecord, place)},
    {" Bank", 76, 140, 300, 161, 27, CLASS_TEXT, RECORD_FIELD(OriginatorRecord, bank_name)},
    {" BLZ", 148, 172, 220, 193, 8, CLASS_DIGITS, RECORD_FIELD(OriginatorRecord, bank_code)},
    {" Konto-Nr", 132, 204, 220, 225, 10, CLASS_DIGITS, RECORD_FIELD(OriginatorRecord, account_number)},
};

#undef RECORD_FIELD

// The small buttons beside the fields take clicks one pixel short of their picture's right and
// bottom edges; the bottom row takes its whole pictures.
constexpr modal::Button small_button(int x, int y, int image, Command command) {
    modal::Button b = picture_button(x, y, image, command);
    --b.right;
    --b.bottom;
    return b;
}

// Both editors have the bottom row; the buttons beside the fields differ. The buttons are
// drawn in this order: the arrows' pictures cover the list button's right column.
constexpr modal::Button BOTTOM_ROW[] = {
    picture_button(24, 245, BUTTON_OK, OK),
    picture_button(117, 245, BUTTON_CANCEL, CANCEL),
    picture_button(210, 245, BUTTON_DELETE, DELETE),
};
constexpr modal::Button PAYEE_SIDE_BUTTONS[] = {
    small_button(220, 132, BUTTON_PICK, LIST),         small_button(248, 132, BUTTON_FIRST, FIRST),
    small_button(248, 149, BUTTON_PREVIOUS, PREVIOUS), small_button(248, 166, BUTTON_NEXT, NEXT),
    small_button(248, 183, BUTTON_LAST, LAST),
};
// No buttons for first, last and list: the constructor then leaves out their keys too, and those
// commands cannot be reached in this editor.
constexpr modal::Button ORIGINATOR_SIDE_BUTTONS[] = {
    small_button(248, 182, BUTTON_PREVIOUS, PREVIOUS),
    small_button(248, 199, BUTTON_NEXT, NEXT),
};
// Sized for the larger set, the payees' 3 + 5 = 8 buttons; the originators need 5. The constructor
// copies without a bounds check, so a side row longer than the payees' must raise this.
constexpr int MAX_BUTTONS = int(std::size(BOTTOM_ROW) + std::size(PAYEE_SIDE_BUTTONS));

// The key of each command; where an editor has no button for the command, the key goes to its
// field editor. Esc needs none: cancel is the second button, the one the loop gives Esc to.
struct CommandKey {
    std::int16_t key, extended;
    Command command;
};
constexpr CommandKey COMMAND_KEYS[] = {
    {0, KEY_F10, OK},   {0, SCAN_ALT_L, DELETE}, {0, KEY_CTRL_HOME, FIRST}, {0, KEY_PGUP, PREVIOUS},
    {0, KEY_PGDN, NEXT}, {0, KEY_CTRL_END, LAST}, {0, SCAN_ALT_G, LIST},
};

// The pointer's type alone picks the overload; the table is not looked at.
bool is_payee_table(const PayeeRecord*) { return true; }
bool is_payee_table(const OriginatorRecord*) { return false; }

// What differs between the two editors.
template <class Record>
struct EditorKind {
    Record* table;
    // A reference to the global index of the last entry, -1 for an empty table. Copies of this
    // struct still refer to the same global, so the editor's changes are seen outside at once.
    std::int16_t& last;
    int capacity;
    const FieldLayout* fields;
    const modal::Button* side_buttons;
    int side_count;
    const char* title;
    const char* delete_question;
    bool (*save)();
    void (*load)();
};

template <class Record>
class Editor {
public:
    explicit Editor(const EditorKind<Record>& kind);
    void run();

private:
    // The address of a field inside a table entry, found from the layout's byte offset, which lets
    // one loop serve both record types.
    char* record_field(int entry, int field) {
        return reinterpret_cast<char*>(&k_.table[entry]) + k_.fields[field].offset;
    }

    void open();
    void store();
    void show();
    void clear_entry(int i) { clear_master_record(k_.table[i]); }
    void remove_entry();
    void leave_empty_entry();
    void sort_table();
    // The button's command; the result when it closed the dialog, else modal::GO_ON.
    int run_command(Command c);

    void next();
    void previous();
    void first();
    void last();
    void list();
    void remove_after_question();
    void confirm();
    void sepa_data();

    EditorKind<Record> k_;
    modal::Button buttons_[MAX_BUTTONS];
    int button_count_ = 0;
    modal::Key keys_[std::size(COMMAND_KEYS)];
    int key_count_ = 0;
    // The entry the form shows. What was typed is in the form alone until store() runs, so the
    // table may be behind it.
    int cur_ = 0;
    FormFieldState saved_fields_{};
};

template <class Record>
Editor<Record>::Editor(const EditorKind<Record>& kind) : k_(kind) {
    for (const modal::Button& b : BOTTOM_ROW) buttons_[button_count_++] = b;
    for (int i = 0; i < k_.side_count; ++i) buttons_[button_count_++] = k_.side_buttons[i];
    // Ties a key to the index of the button with the same command, so key and click take the same
    // path through run_command(). F10 becomes index 0, as the bottom row is copied first. A
    // command has at most one button, so keys_ cannot overflow.
    for (const CommandKey& k : COMMAND_KEYS)
        for (int i = 0; i < button_count_; ++i)
            if (buttons_[i].result == k.command) keys_[key_count_++] = modal::Key{k.key, k.extended, std::int16_t(i)};
}

template <class Record>
void Editor<Record>::open() {
    FieldGeometry geometries[FIELD_COUNT];
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const FieldLayout& f = k_.fields[i];
        // The text position is relative to the frame, the rectangle is in screen pixels. For the
        // name field that is text at 80, 48 and a rectangle from 212, 124 to 436, 145.
        geometries[i] = FieldGeometry{f.left + 4, 16 * LABEL_ROWS[i], f.length, f.char_class,
                                 ORIGIN_X + f.left, ORIGIN_Y + f.top, ORIGIN_X + f.right, ORIGIN_Y + f.bottom};
    }
    dialog_column = FRAME_COLUMN;
    dialog_row = FRAME_ROW;
    begin_text_mode(saved_fields_, geometries, FIELD_COUNT, CURSOR_COLOUR);

    text_colour = LABEL_COLOUR;
    background_colour = DIALOG_COLOUR;
    open_dialog(FRAME_COLUMN, FRAME_ROW, FRAME_WIDTH, k_.title, FRAME_HEIGHT);
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const FieldLayout& f = k_.fields[i];
        text_at(LABEL_ROWS[i], 1, f.label);
        paint::outline(f.left, f.top, f.right, f.bottom, OUTLINE_COLOUR);
    }
    for (int i = 0; i < button_count_; ++i) draw_dialog_button(buttons_[i].x, buttons_[i].y, buttons_[i].image);

    if (k_.last < 0) k_.last = 0;  // an empty table: entry 0 is edited
    cur_ = 0;
    show();
    show_pointer();
}

template <class Record>
void Editor<Record>::store() {
    for (int i = 0; i < FIELD_COUNT; ++i) {
        char text[FIELD_CELLS + 1];
        read_field(i, k_.fields[i].char_class == CLASS_DIGITS ? 2 : 1, text);
        const std::size_t size = k_.fields[i].size;
        // Cuts the text to the record field's size, terminator included, so a long entry cannot
        // run into the next field.
        std::snprintf(record_field(cur_, i), size, "%s", text);
    }
}

template <class Record>
void Editor<Record>::show() {
    hide_pointer();
    // The cursor is erased while the form still knows its old place; further down it is set to the
    // start of the first field and drawn again.
    draw_cursor(CURSOR_ERASE);
    text_colour = VALUE_COLOUR;
    background_colour = DIALOG_COLOUR;
    clear_form_fields();

    char number[12];
    std::snprintf(number, sizeof number, "%3d", cur_ + 1);
    text_colour = NUMBER_COLOUR;
    background_colour = NUMBER_BACKGROUND;
    set_text_cell(1, 2);
    draw_text(number);

    text_colour = VALUE_COLOUR;
    background_colour = DIALOG_COLOUR;
    for (int i = 0; i < FIELD_COUNT; ++i) {
        char text[FIELD_CELLS + 1];
        const char* field = record_field(cur_, i);
        // A record field filled to its last byte has no terminator, so the length is bounded by
        // the field's size. The field must hold no more than FIELD_CELLS characters, or text would
        // be too small.
        const std::size_t n = strnlen(field, k_.fields[i].size);
        std::memcpy(text, field, n);
        text[n] = 0;
        fill_field(i, text);
    }
    form_editor.current_field = 0;
    form_editor.cursor = 0;
    draw_cursor(CURSOR_DRAW);
    show_pointer();
}

// The entries behind cur move down; the one freed at the end is cleared.
template <class Record>
void Editor<Record>::remove_entry() {
    // With cur_ 1 and last 3, entries 2 and 3 move to 1 and 2, entry 3 is cleared and last becomes
    // 2. A sole entry is cleared but last stays 0, so the dialog still has an entry to show. If
    // the last entry goes, cur_ steps back to the new last one.
    for (int i = cur_; i < k_.last; ++i) k_.table[i] = k_.table[i + 1];
    clear_entry(k_.last);
    if (k_.last > 0) --k_.last;
    if (cur_ > k_.last) cur_ = k_.last;
}

// Before moving away from an entry whose form is empty.
template <class Record>
void Editor<Record>::leave_empty_entry() {
    // At the end of the table cur_ is left one past the new last entry, and the caller must move
    // it before showing anything. The callers make sure that last is above 0, so it does not fall
    // below 0 here.
    if (cur_ == k_.last) {
        clear_entry(cur_);
        --k_.last;
    } else {
        remove_entry();
    }
}

template <class Record>
void Editor<Record>::sort_table() {
    if (k_.last < 1) return;
    // Entries with equal names keep their order. Positions change, so cur_ no longer points to the
    // entry that was shown; confirm() sorts just before the dialog closes.
    std::stable_sort(k_.table, k_.table + k_.last + 1, [](const Record& a, const Record& b) {
        return compare_names(a.name, b.name) < 0;
    });
}

template <class Record>
void Editor<Record>::next() {
    // On the table's final slot there is nowhere to go; the form stays as it is and is stored by a
    // later command.
    if (cur_ >= k_.capacity - 1) return;
    if (!form_is_empty()) {
        store();
        ++cur_;
        show();
        // With cur_ and last both 4, the step shows entry 5 and last becomes 5. The new entry is
        // shown as it stands in the table, so entries behind last have to be kept cleared. An
        // empty form at the end does not get here, so empty entries do not pile up.
        if (cur_ > k_.last) k_.last = std::int16_t(cur_);  // paging past the end appends
    } else if (cur_ < k_.last) {
        remove_entry();
        show();
    }
}

template <class Record>
void Editor<Record>::previous() {
    if (cur_ <= 0) return;
    // An empty entry in the middle is closed up, one at the end is cut off. Either way the entry
    // before it keeps its index, so the step back below is right for both.
    if (form_is_empty()) {
        if (cur_ < k_.last) {
            remove_entry();
        } else {
            clear_entry(cur_);
            --k_.last;
        }
    } else {
        store();
    }
    --cur_;
    show();
}

template <class Record>
void Editor<Record>::first() {
    if (cur_ > 0) {
        if (form_is_empty()) leave_empty_entry();
        else store();
        cur_ = 0;
        show();
    } else if (form_is_empty() && k_.last > 0) {
        // Already on entry 0 with an empty form: the entry is removed and its successor, now entry
        // 0, is shown. With a single entry nothing happens.
        remove_entry();
        show();
    }
}

template <class Record>
void Editor<Record>::last() {
    if (k_.last <= 0) return;
    const bool empty = form_is_empty();
    if (empty) leave_empty_entry();
    else store();
    // The test for empty is needed because removal can make cur_ the last entry without a move:
    // with cur_ 2 and last 3, last becomes 2, yet the form still shows the removed entry's blank
    // fields.
    if (cur_ != k_.last || empty) {
        cur_ = k_.last;
        show();
    }
}

template <class Record>
void Editor<Record>::list() {
    if (k_.last < 1) return;
    if (!form_is_empty()) {
        store();
    } else {
        // Noted before the call, since leave_empty_entry() lowers last and the comparison would
        // then fail. Cutting off the end leaves cur_ one too high, which is put right here in case
        // nothing is picked.
        const bool at_end = cur_ == k_.last;
        leave_empty_entry();
        if (at_end) --cur_;
    }
    const int chosen = pick_payee_for_editor();
    // A negative result means no choice, and the editor shows the current entry again.
    if (chosen >= 0) cur_ = chosen;
    show();
    wait_for_release();
}

template <class Record>
void Editor<Record>::remove_after_question() {
    // An empty form is removed without asking; otherwise any answer but 1 keeps the entry.
    if (!form_is_empty() && MessageBox(16, 12, 3, BUTTONS_OK_CANCEL, DELETE_TITLE, k_.delete_question) != 1)
        return;
    remove_entry();
    show();
}

// The SEPA data of the account the fields show (the payee editor's Alt+S).
template <class Record>
void Editor<Record>::sepa_data() {
    char name[FIELD_CELLS + 1], bank_code[FIELD_CELLS + 1], account[FIELD_CELLS + 1];
    // Read from the form and not from the table, so that an account just typed counts before the
    // entry is stored. Without both account number and bank code there is no key for the SEPA
    // data.
    read_field(0, 1, name);
    read_field(3, 2, bank_code);
    read_field(4, 2, account);
    if (!account[0] || !bank_code[0]) {
        MessageBox(20, 12, 4, BUTTONS_OK, "SEPA", "Erst Konto-Nr. und BLZ eingeben!");
        return;
    }
    edit_mandate(name, account, bank_code);
}

template <class Record>
void Editor<Record>::confirm() {
    if (form_is_empty()) {
        if (cur_ == k_.last) {
            clear_entry(cur_);
            --k_.last;  // an edited empty table ends with last -1
        } else {
            remove_entry();
        }
    } else {
        // The last index is raised before sorting, so that the shown entry lies within the sorted
        // range.
        if (cur_ > k_.last) k_.last = std::int16_t(cur_);
        store();
    }
    sort_table();
    k_.save();
}

template <class Record>
int Editor<Record>::run_command(Command c) {
    // OK and cancel end the dialog with 1 and 0; the other commands work on the table and form and
    // let the loop go on.
    switch (c) {
        case OK: confirm(); return 1;
        case CANCEL: k_.load(); return 0;
        case DELETE: remove_after_question(); break;
        case FIRST: first(); break;
        case PREVIOUS: previous(); break;
        case NEXT: next(); break;
        case LAST: last(); break;
        case LIST: list(); break;
        case NO_COMMAND: break;
    }
    return modal::GO_ON;
}

template <class Record>
void Editor<Record>::run() {
    KeepColours keep;
    // Cancel reads the file again, so payee changes made before the dialog opened are written
    // first; otherwise cancelling would lose them too.
    if (is_payee_table(k_.table) && payees_modified) save_payees();
    open();
    modal::Dialog d{&dialog_input, ORIGIN_X, ORIGIN_Y, buttons_, button_count_, keys_, key_count_,
                    press_picture_button};
    d.context = this;
    // The callbacks capture nothing, so that they convert to plain function pointers; the editor
    // reaches them through context. The chosen button's index leads to its command in the result
    // field.
    d.chosen = [](int button, void* context) {
        Editor& editor = *static_cast<Editor*>(context);
        return editor.run_command(Command(editor.buttons_[button].result));
    };
    d.on_key = [](int key, int extended, void* context) {
        Editor& editor = *static_cast<Editor*>(context);
        // Alt+S has no button and so no entry in keys_; it is caught here, for payees only. In the
        // originator editor it goes on to the field editor like other keys.
        if (key == 0 && extended == SCAN_ALT_S && is_payee_table(editor.k_.table)) {
            editor.sepa_data();
            return modal::NEXT_TURN;
        }
        return field_dialog_key(key, extended, context);
    };
    d.on_click = field_dialog_click;
    modal::run(d);
    close_dialog();
    end_text_mode(saved_fields_);
}

// In a direct debit the roles swap: the payee table is titled as the payers and the originator
// table as the receiver. The titles are picked when an editor opens.
bool debit_mode() { return payment_block.entry_kind == KIND_DEBIT; }

// The payees' SEPA data go with the payees: written on OK, read again on cancel.
bool save_payees_with_mandates() {
    // The payees are saved first and the result is tested last, so that a failure there does not
    // keep the mandates from being written. Unchanged mandates are not written and count as
    // success.
    const bool payees = save_payees();
    return (!mandates_modified || save_mandates()) && payees;
}

void load_payees_with_mandates() {
    load_payees();
    load_mandates();
}

}  // namespace

void edit_payees() {
    EditorKind<PayeeRecord> kind{
        payee_table, payee_last, PAYEE_CAPACITY, PAYEE_FIELDS, PAYEE_SIDE_BUTTONS, int(std::size(PAYEE_SIDE_BUTTONS)),
        debit_mode() ? "   Zahlungspflichtige - Stammdaten" : "Empfänger - Stammdaten"_cp,
        debit_mode() ? "Aktuellen Zahlungspflichtigen löschen?"_cp : "Aktuellen Empfänger löschen?"_cp,
        save_payees_with_mandates, load_payees_with_mandates};
    Editor<PayeeRecord>(kind).run();
}

void edit_originators() {
    EditorKind<OriginatorRecord> kind{
        originator_table, originator_last, ORIGINATOR_CAPACITY, ORIGINATOR_FIELDS, ORIGINATOR_SIDE_BUTTONS,
        int(std::size(ORIGINATOR_SIDE_BUTTONS)),
        debit_mode() ? "Empfänger - Stammdaten"_cp : "Auftraggeber - Stammdaten",
        debit_mode() ? "Aktuellen Empfänger löschen?"_cp : "Aktuellen Auftraggeber löschen?"_cp,
        save_originators, load_originators};
    Editor<OriginatorRecord>(kind).run();
}
