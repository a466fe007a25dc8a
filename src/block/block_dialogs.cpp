/*
 * Runs the two-step dialogs for opening a block and for saving it under another name, then carries
 * out the choice. A BlockDialog first has a year and a month chosen, then lists the subdivisions
 * found on disk for that month, and chosen() turns the highlighted choices into a BlockId. The
 * steps must run in that order, since the list is built from the chosen month. Both entry points
 * let the dialog close before they touch the global payment_block. They set its names first,
 * because loading and saving take the file name from there.
 */
#include "block/block_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "block/announced_date.h"
#include "block/block_files.h"
#include "block/payment_block.h"
#include "block/saved_block.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "printer_output/printer_output.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/text.h"

namespace {

constexpr int COLUMN = 23;
constexpr int ROW = 8;
constexpr int WIDTH = 28;
constexpr int HEIGHT = 15;
// A text cell is 8 by 16 pixels, so column 23 and row 8 put the corner at 184, 128. Button places
// and the click tests below count from this corner, not from the screen's.
constexpr int ORIGIN_X = 8 * COLUMN;
constexpr int ORIGIN_Y = 16 * ROW;

// Used both for drawing the buttons in the constructor and for the click areas in BUTTONS, so
// picture and area move together.
constexpr int OK_X = 16;
constexpr int CANCEL_X = 122;
constexpr int BUTTON_Y = 197;
// The numbers 1, 0 and SUBDIVISION_BACKUP are what run() returns and the callers compare. The
// third entry is never drawn; it stands for the key S alone.
constexpr modal::Button BUTTONS[] = {picture_button(OK_X, BUTTON_Y, BUTTON_OK, 1),
                                     picture_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL, 0),
                                     modal::key_choice(SUBDIVISION_BACKUP)};
// In "Öffnen", S asks for the backup of the chosen subdivision.
constexpr modal::Key BACKUP_KEYS[] = {CONFIRM_KEYS[0], CONFIRM_KEYS[1], {'S', 0, 2}};

constexpr int DIALOG_COLOUR = 3;
constexpr int TEXT_COLOUR = 15;
constexpr int HIGHLIGHT_TEXT = 15;
constexpr int HIGHLIGHT_BACKGROUND = 0;

constexpr int ENTRY_DIGIT = 4;  // "DTA·n": the digit's place

// Drawn from column 1, so the names start at columns 4 and 14. draw_month writes at 3 and 13 with
// a leading blank and hits the same cells; change the spacing only together with it.
constexpr const char* MONTH_ROWS[6] = {
    "   Januar    Juli",      "   Februar   August", "   März      September"_cp,
    "   April     Oktober",   "   Mai       November", "   Juni      Dezember",
};

// A choice drawn as " %s " plainly or highlighted.
void choice_at(int row, int column, const char* text, bool highlighted) {
    char line[24];
    // The blanks widen the highlight by one cell on each side, so the text itself starts at column
    // + 1. Drawing it again plainly wipes the whole highlight.
    std::snprintf(line, sizeof line, " %s ", text);
    hide_pointer();
    text_colour = highlighted ? HIGHLIGHT_TEXT : TEXT_COLOUR;
    background_colour = highlighted ? HIGHLIGHT_BACKGROUND : DIALOG_COLOUR;
    text_at(row, column, line);
    // Back to the plain colours, as the text_at calls that follow elsewhere set no text colour of
    // their own.
    text_colour = TEXT_COLOUR;
    background_colour = DIALOG_COLOUR;
    show_pointer();
}

// The month's row among the month rows of a click (January is row 4 in each column), or -1.
int clicked_month_row(const DialogEvent& e) {
    // The six rows take y from 80 to 174: 80 gives 65 / 16 - 4 = 0, 95 gives 1, and 174 gives 159
    // / 16 - 4 = 5.
    if (e.y <= 79 || e.y >= 175) return -1;
    return (e.y - 15) / 16 - 4;
}

bool has_backup(const BlockId& id) {
    char name[16], backup[16];
    block_file_name(id, name);
    backup_file_name(name, backup);
    return dos::exists(backup);
}

// One dialog on the screen from construction to destruction, with the choices of both steps. The
// list and the highlighted entry outlive a call of choose_subdivision, so a caller can ask a
// question and go back into that step.
class BlockDialog {
public:
    // offers_backups: the subdivision step takes S for the chosen block's backup and says so.
    explicit BlockDialog(const char* title, bool offers_backups = false) : offers_backups_(offers_backups) {
        text_colour = TEXT_COLOUR;
        background_colour = DIALOG_COLOUR;
        open_dialog(COLUMN, ROW, WIDTH, title, HEIGHT);
        draw_dialog_button(OK_X, BUTTON_Y, BUTTON_OK);
        draw_dialog_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL);
        show_pointer();
        // The accounting month, which the month_break setting can move back: with a break of 1, 10
        // January 2027 preselects December, and the middle year is 2026.
        const AccountingMonth today = month_of(dos::get_date());
        month_ = today.month - 1;
        middle_year_ = today.full_year;
    }
    ~BlockDialog() { close_dialog(); }
    // A copy would close the same frame a second time.
    BlockDialog(const BlockDialog&) = delete;
    BlockDialog& operator=(const BlockDialog&) = delete;

    bool choose_month();
    // Runs step 2 over the list of the chosen month: 1 accepted, 0 cancelled,
    // SUBDIVISION_BACKUP when S asked for the backup of the chosen block.
    int choose_subdivision();
    void draw_subdivisions();

    // Valid only after choose_subdivision has filled the list, because the subdivision is read
    // from the entry's digit. With middle year 2027, year choice 0, March and "DTA·2" it gives 3,
    // 26, 2.
    BlockId chosen() const {
        const int full_year = middle_year_ - 1 + year_choice_;
        return BlockId{std::int16_t(month_ + 1), std::int16_t(full_year % 100),
                       std::int16_t(list_.entries[entry_][ENTRY_DIGIT] - '0')};
    }

private:
    // Polls until OK or cancel ends the step (or S, with backup_key); on_event gets every other
    // key and click. The result of the button that ended it.
    template <typename OnEvent>
    int run(OnEvent on_event, bool backup_key = false);
    void clear_contents();
    // Below the list, while the chosen block has a backup: how to open it.
    void show_backup_hint();

    void draw_year(int k, bool highlighted) {
        char year[12];
        std::snprintf(year, sizeof year, "%d", middle_year_ - 1 + k);
        choice_at(3, 3 + 7 * k, year, highlighted);
    }
    void draw_month(int m, bool highlighted) {
        // Six months to a column: September is m = 8, so row 5 + 2 = 7 in the right column.
        choice_at(5 + m % 6, m < 6 ? 3 : 13, month_name(m + 1), highlighted);
    }
    void draw_entry(int i, bool highlighted) {
        choice_at(5 + (i < 6 ? i : i - 6), i < 6 ? 5 : 15, list_.entries[i], highlighted);
    }

    KeepColours keep_;  // first, so that the colours are put back after the frame has closed
    bool offers_backups_;
    int month_ = 0;          // 0 = January
    int middle_year_ = 0;    // the full accounting year
    int year_choice_ = 1;    // 0, 1, 2: the year before, the year, the year after
    SubdivisionList list_{};
    int entry_ = 0;
};

void BlockDialog::clear_contents() {
    hide_pointer();
    background_colour = DIALOG_COLOUR;
    clear_cells(COLUMN + 2, ROW + 3, COLUMN + WIDTH - 2, 2, ROW + 10);
    show_pointer();
}

// The row is cleared first in any case, since the entry highlighted before may have had a backup
// and this one none. It lies just below the rows clear_contents wipes.
void BlockDialog::show_backup_hint() {
    constexpr int HINT_ROW = 11;
    hide_pointer();
    background_colour = DIALOG_COLOUR;
    clear_cells(COLUMN + 2, ROW + HINT_ROW, COLUMN + WIDTH - 2, 2, ROW + HINT_ROW);
    if (has_backup(chosen())) text_at(HINT_ROW, 5, "S: vorige Fassung");
    show_pointer();
}

// S is in the key table only when backup_key is set, so without it the result is 1 or 0. The table
// has only the capital letter, hence upper_case along with it.
template <typename OnEvent>
int BlockDialog::run(OnEvent on_event, bool backup_key) {
    modal::Dialog d{&dialog_input, ORIGIN_X, ORIGIN_Y, BUTTONS, 3, backup_key ? BACKUP_KEYS : CONFIRM_KEYS,
                    backup_key ? 3 : 2, press_picture_button};
    d.release_after_click = true;
    d.upper_case = backup_key;
    send_events_to(d, on_event);
    return modal::run(d);
}

bool BlockDialog::choose_month() {
    clear_contents();
    hide_pointer();
    char years[40];
    std::snprintf(years, sizeof years, " %d   %d   %d ", middle_year_ - 1, middle_year_, middle_year_ + 1);
    text_at(3, 3, years);
    for (int r = 0; r < 6; ++r) text_at(5 + r, 1, MONTH_ROWS[r]);
    show_pointer();
    draw_year(year_choice_, true);
    draw_month(month_, true);

    // Steps beyond either end are ignored, without wrapping round. The old choice is redrawn
    // plainly before the member changes, as its number is needed for that.
    auto set_year = [&](int k) {
        if (k < 0 || k > 2 || k == year_choice_) return;
        draw_year(year_choice_, false);
        year_choice_ = k;
        draw_year(k, true);
    };
    // The months count on through both columns, so Down goes from June to July; at December it
    // stops and leaves the year alone.
    auto set_month = [&](int m) {
        if (m < 0 || m > 11 || m == month_) return;
        draw_month(month_, false);
        month_ = m;
        draw_month(m, true);
    };
    return 1 == run([&](const DialogEvent& e) {
        if (!e.click) {
            // Arrow keys arrive with character 0 and their code in extended; a key with a
            // character means nothing here.
            if (e.key != 0) return;
            if (e.extended == KEY_RIGHT) set_year(year_choice_ + 1);
            else if (e.extended == KEY_LEFT) set_year(year_choice_ - 1);
            else if (e.extended == KEY_DOWN) set_month(month_ + 1);
            else if (e.extended == KEY_UP) set_month(month_ - 1);
            return;
        }
        if (e.y > 47 && e.y < 63) {
            if (e.x >= 33 && e.x <= 78) set_year(0);
            else if (e.x >= 88 && e.x <= 133) set_year(1);
            else if (e.x >= 143 && e.x <= 188) set_year(2);
            return;
        }
        const int r = clicked_month_row(e);
        if (r < 0 || r > 5) return;
        if (e.x >= 32 && e.x <= 102) set_month(r);
        else if (e.x >= 112 && e.x <= 230) set_month(r + 6);
    });
}

void BlockDialog::draw_subdivisions() {
    for (int i = 0; i < list_.count; ++i) draw_entry(i, i == entry_);
}

int BlockDialog::choose_subdivision() {
    const int full_year = middle_year_ - 1 + year_choice_;
    // list_subdivisions leaves at least one entry, so a count of 0 means the first call. A later
    // call keeps the list and the choice; going back to another month would need the count reset
    // first.
    if (list_.count == 0) {
        list_subdivisions(month_ + 1, full_year % 100, list_);
        entry_ = list_.count - 1;  // the new subdivision when there is one
        clear_contents();
        char header[40];
        std::snprintf(header, sizeof header, "%-11s  %d", month_name(month_ + 1), full_year);
        hide_pointer();
        text_at(3, 4, header);
        show_pointer();
        draw_subdivisions();
        if (offers_backups_) show_backup_hint();
    }
    auto set_entry = [&](int i) {
        if (i < 0 || i >= list_.count || i == entry_) return;
        draw_entry(entry_, false);
        entry_ = i;
        draw_entry(i, true);
        if (offers_backups_) show_backup_hint();
    };
    return run([&](const DialogEvent& e) {
        if (!e.click) {
            if (e.key != 0) return;
            if (e.extended == KEY_DOWN) set_entry(entry_ + 1);
            else if (e.extended == KEY_UP) set_entry(entry_ - 1);
            return;
        }
        const int r = clicked_month_row(e);
        if (r < 0 || r > 5) return;
        // The areas are those of the month columns. A click on an empty row gives an index past
        // the list, say 11, and set_entry drops it.
        if (e.x >= 32 && e.x <= 102) set_entry(r);
        else if (e.x >= 112 && e.x <= 230) set_entry(r + 6);
    }, offers_backups_);
}

void set_entry_text(char (&entry)[6], char digit) {
    // In code page 437 the dot is one byte, so the text fills exactly places 0 to 3, the digit
    // goes to 4 and the terminator to 5.
    std::memcpy(entry, "DTA·"_cp, ENTRY_DIGIT);
    entry[ENTRY_DIGIT] = digit;
    entry[ENTRY_DIGIT + 1] = 0;
}

bool block_exists(const BlockId& id) {
    char name[16];
    block_file_name(id, name);
    return dos::exists(name);
}

}  // namespace

void list_subdivisions(int month, int year, SubdivisionList& list) {
    char year_text[8], pattern[24];
    std::snprintf(year_text, sizeof year_text, "%d", year);
    // The year has no leading zero, just as block_file_name writes it: March 2005 is searched as
    // "u3_5_*".
    std::snprintf(pattern, sizeof pattern, "u%d_%s_*", month, year_text);
    list.count = 0;
    dos::FindData found;
    // Stops at nine entries, which keeps the tenth place free for the new subdivision.
    for (int r = dos::find_first(pattern, found); r == 0 && list.count < SUBDIVISION_ENTRIES - 1;
         r = dos::find_next(found)) {
        // The pattern also finds companions such as "U3_27_1.BAK"; their last character is no
        // digit.
        const std::size_t n = std::strlen(found.name);
        const char digit = n ? found.name[n - 1] : 0;
        // Only a subdivision 1-9 can name a block; any other file matching the pattern is not one.
        if (digit < '1' || digit > '9') continue;
        set_entry_text(list.entries[list.count++], digit);
    }
    // The search promises no order, and the step below takes the last entry for the largest. The
    // entries differ only in the digit, so comparing text is enough.
    std::qsort(list.entries, std::size_t(list.count), sizeof list.entries[0],
               [](const void* a, const void* b) { return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)); });
    // Subdivisions 1 and 3 give the list 1, 3, 4: a gap is not offered. Once 9 exists nothing is
    // added, and the last entry is an existing block.
    if (list.count == 0) {
        set_entry_text(list.entries[0], '1');
        list.count = 1;
    } else if (const char last = list.entries[list.count - 1][ENTRY_DIGIT]; last < '9') {
        set_entry_text(list.entries[list.count++], char(last + 1));
    }
}

int select_block(const OriginatorRecord& new_block_originator) {
    BlockId id{};
    bool from_backup = false;
    {
        // The inner braces close the dialog before a message appears or the form is filled.
        BlockDialog dialog("Öffnen"_cp, true);
        if (!dialog.choose_month()) return 0;
        for (;;) {
            const int chosen = dialog.choose_subdivision();
            if (chosen == 0) return 0;
            id = dialog.chosen();
            if (chosen == 1) break;
            if (!has_backup(id)) continue;  // S without a backup does nothing
            char title[24], text[80];
            block_title(id, title);
            std::snprintf(text, sizeof text, "Vorige Fassung von %s öffnen?"_cp, title);
            // Any answer but yes returns to the subdivision step with the same entry highlighted.
            if (MessageBox(centred_column(text), 12, 3, BUTTONS_YES_NO, "Öffnen"_cp, text) == 1) {
                from_backup = true;
                break;
            }
        }
    }
    PaymentBlock& b = payment_block;
    char name[sizeof b.block_file_name], loaded[sizeof b.block_file_name];
    block_file_name(id, name);
    if (from_backup) backup_file_name(name, loaded);
    else std::memcpy(loaded, name, sizeof loaded);
    // Must come before set_block_names, after which the old names are gone. A block with no file
    // yet counts as missing, not damaged, and passes.
    if (block_file_state(loaded) == BLOCK_FILE_DAMAGED) {
        // The block in memory stays, under its own name.
        report_damaged_block(loaded);
        return 0;
    }
    set_block_names(id);

    if (dos::exists(b.block_file_name)) {
        // A damaged file is not loaded; only its backup is, next.
        if (!load_block()) forget_saved_block();
    } else {
        // Clears the slots in use, so last_index may be set back only after the loop. It becomes
        // 0, not -1: a new block starts with one empty slot.
        for (int i = 0; i <= b.last_index && i < SLOT_COUNT; ++i) reset_slot(i);
        b.last_index = 0;
        b.total = 0.0;
        b.originator = new_block_originator;
        forget_saved_block();
        block_links.show_originator();
        block_links.show_title();
    }
    // Comes after the block's own file: load_block records that file as the saved state, and
    // load_block_backup replaces the contents without recording anything. A damaged backup was
    // already turned away above.
    if (from_backup) load_block_backup();
    return 1;
}

void save_block_as() {
    BlockId id{};
    {
        BlockDialog dialog("Speichern unter...");
        if (!dialog.choose_month()) return;
        for (;;) {
            // This dialog offers no backups, so the answer is only 0 or 1.
            if (!dialog.choose_subdivision()) return;
            id = dialog.chosen();
            // Asks for the current block's own name too, once its file exists.
            if (!block_exists(id)) break;
            if (MessageBox(10, 12, 4, BUTTONS_YES_NO, "Speichern unter...",
                           "Zahlungsblock existiert schon. Überschreiben?"_cp) == 1)
                break;
        }
    }
    // Copied now because set_block_names overwrites it, and the announcement is looked up under
    // the old name.
    char previous[sizeof payment_block.block_file_name];
    std::memcpy(previous, payment_block.block_file_name, sizeof previous);
    set_block_names(id);
    // The payments' announcement stands under the new name too; the old file keeps its own.
    if (save_block() && debit_count(payment_block, payment_block.save_index) > 0)
        if (const FileError error = carry_announced_date(previous, payment_block.block_file_name); error != FileError::NONE)
            report_file_error(error);
    // Shown after a failed save as well, since the block already has its new names.
    block_links.show_title();
}
