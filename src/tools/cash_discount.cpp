#include "tools/cash_discount.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "block/payment_block.h"
#include "form/amount_entry.h"
#include "form/field_editor.h"
#include "settings/sepa_settings.h"
#include "settings/settings.h"
#include "ui/dialog.h"
#include "ui/fatal_error.h"
#include "ui/input.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

constexpr int COLUMN = 19, ROW = 9, WIDTH = 36, HEIGHT = 10;
constexpr int OK_X = 48, CANCEL_X = 154, BUTTON_Y = 117;
constexpr int ARROW_X = 219, UP_Y = 48, DOWN_Y = 76;
constexpr int AMOUNT_CELLS = 12;

// Four cells hold every value from " 0.5" to "15.0", so a shorter number overwrites a longer one
// completely.
void draw_percentage(double tenths) {
    char text[16];
    std::snprintf(text, sizeof text, "%4.1f", tenths * 0.1);
    hide_pointer();
    text_at(3, 3, text);
    show_pointer();
}

void draw_dialog(double base, double tenths) {
    text_at(3, 1, "         % Skonto            ");
    text_at(5, 1, amounts_in_euro() ? " von EUR                     " : " von DM                      ");
    char text[32];
    std::snprintf(text, sizeof text, "%12.2f", base * 0.01);
    text_at(5, 10, text);
    static constexpr PixelRect BOXES[] = {{26, 42, 70, 67}, {82, 74, 190, 99}, {216, 42, 264, 102}};
    paint::field_boxes(BOXES, 15);
    draw_dialog_button(OK_X, BUTTON_Y, BUTTON_OK);
    draw_dialog_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL);
    draw_dialog_button(ARROW_X, UP_Y, BUTTON_INCREASE);
    draw_button(ARROW_X, DOWN_Y, BUTTON_DECREASE, 0);
    draw_percentage(tenths);
}

// One step of the percentage: the arrow pressed while the new value is shown, up again as soon
// as no mouse button is held.
void step(double& tenths, double by, int arrow_y, int image) {
    tenths += by;
    hide_pointer();
    draw_button(ARROW_X, arrow_y, image, 1);
    show_pointer();
    draw_percentage(tenths);
    wait_for_release();
    hide_pointer();
    draw_button(ARROW_X, arrow_y, image, 0);
    show_pointer();
}

constexpr modal::Button BUTTONS[] = {picture_button(OK_X, BUTTON_Y, BUTTON_OK, 1),
                                     picture_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL, 0)};

// An arrow chosen by key or click: +1 up, -1 down.
void change(double& tenths, int direction) {
    // The limit is tested before the step, which relies on tenths being a multiple of 5: 145 goes
    // to 150, and a further press there does nothing.
    if (direction > 0 && tenths < DISCOUNT_MAX_TENTHS) step(tenths, DISCOUNT_STEP_TENTHS, UP_Y, BUTTON_INCREASE);
    if (direction < 0 && tenths > DISCOUNT_MIN_TENTHS) step(tenths, -DISCOUNT_STEP_TENTHS, DOWN_Y, BUTTON_DECREASE);
}

// Runs the dialog; true for OK. tenths holds the chosen percentage.
bool run_dialog(double base, double& tenths) {
    KeepColours keep;
    background_colour = 3;
    text_colour = 15;
    open_dialog(COLUMN, ROW, WIDTH, "Skontoabzug", HEIGHT);
    draw_dialog(base, tenths);
    show_pointer();

    modal::Dialog d{&dialog_input, 8 * COLUMN, 16 * ROW, BUTTONS, 2, CONFIRM_KEYS, 2, press_picture_button};
    // The handlers below capture nothing and reach the percentage through this pointer, so tenths
    // has to outlive modal::run.
    d.context = &tenths;
    // An arrow key's step leaves the mouse for the next turn.
    d.on_key = [](int key, int extended, void* context) {
        if (key != 0) return modal::GO_ON;
        const int direction = extended == KEY_UP || extended == KEY_PGUP     ? 1
                              : extended == KEY_DOWN || extended == KEY_PGDN ? -1
                                                                             : 0;
        if (!direction) return modal::GO_ON;
        change(*static_cast<double*>(context), direction);
        return modal::NEXT_TURN;
    };
    d.on_click = [](int x, int y, void* context) {
        if (x >= 221 && x <= 261 && y >= 41 && y <= 71) change(*static_cast<double*>(context), 1);
        else if (x >= 221 && x <= 261 && y >= 73 && y <= 98) change(*static_cast<double*>(context), -1);
        return modal::GO_ON;
    };
    // BUTTONS gives OK the result 1. The steps made stay in tenths even after Cancel, so the
    // caller passes a copy and not the setting itself.
    const bool ok = modal::run(d) == 1;
    close_dialog();
    return ok;
}

// The amount field's text in pfennigs; an amount without a comma cannot come from a checked form.
double field_amount() {
    char text[FIELD_CELLS + 1];
    read_field(FIELD_AMOUNT, 0, text);
    char* comma = std::strchr(text, ',');
    if (!comma) fatal_error(20, 10, FATAL_INTERNAL);
    *comma = 0;
    // The part after the comma is a count of pfennigs and so needs its two digits: "120,98" gives
    // 120 x 100 + 98 = 12098.
    return std::atof(text) * 100.0 + std::atof(comma + 1);
}

// Puts the text into a form field's cells (right-aligned or from cell 0), redraws every cell and
// sets last to the last cell that is not a blank.
void rewrite_field(int field, const char* text, bool right_aligned) {
    FormEditor& e = form_editor;
    FormField& f = e.fields[field];
    const int n = int(strnlen(text, std::size_t(f.length)));
    const int start = right_aligned ? f.length - n : 0;
    std::memset(f.cells, ' ', std::size_t(f.length));
    std::memcpy(f.cells + start, text, std::size_t(n));
    // redraw_cell is given only the character; the position goes through the editor's current
    // field and cursor. Both stay changed afterwards, and the caller has to set them again.
    e.current_field = std::int16_t(field);
    for (int i = 0; i < f.length; ++i) {
        e.cursor = std::int16_t(i);
        redraw_cell(static_cast<unsigned char>(f.cells[i]));
    }
    f.last = std::int16_t(f.length - 1);
    while (f.last >= 0 && f.cells[f.last] == ' ') --f.last;
}

}  // namespace

void discount_note(double p, std::int32_t dm, std::int32_t dp, char out[21]) {
    const long q = long(p);
    const bool whole = q % 10 == 0;
    const bool small = dp < 10;
    // "EUR" takes one character more than "DM": the shorter wordings come one digit earlier.
    const char* currency = currency_name();
    const std::int64_t w = std::int64_t(dm) * (amounts_in_euro() ? 10 : 1);
    char text[48];
    // The limits keep the note within 20 characters. "3% Skonto DM 9999,99" fills them exactly;
    // "10%" is one character longer, so from there the limit drops to 999 marks. Amounts too long
    // even for "Sk." lose the percentage.
    if (whole && ((w < 10000 && p < 100) || w < 1000))
        std::snprintf(text, sizeof text, small ? "%ld%% Skonto %s %ld,0%ld" : "%ld%% Skonto %s %ld,%ld", q / 10, currency, long(dm), long(dp));
    else if (whole && w < 1000000)
        std::snprintf(text, sizeof text, small ? "%ld%% Sk. %s %ld,0%ld" : "%ld%% Sk. %s %ld,%ld", q / 10, currency, long(dm), long(dp));
    else if (!whole && ((w < 100 && p < 100) || w < 10))
        std::snprintf(text, sizeof text, small ? "%.1f%% Skonto %s %ld,0%ld" : "%.1f%% Skonto %s %ld,%ld", p * 0.1, currency, long(dm), long(dp));
    else if (!whole && w < 10000)
        std::snprintf(text, sizeof text, small ? "%.1f%% Sk. %s %ld,0%ld" : "%.1f%% Sk. %s %ld,%ld", p * 0.1, currency, long(dm), long(dp));
    else
        std::snprintf(text, sizeof text, small ? "Skonto %s %ld,0%ld" : "Skonto %s %ld,%ld", currency, long(dm), long(dp));
    const std::size_t n = strnlen(text, 20);  // the width of purpose line 3
    std::memcpy(out, text, n);
    out[n] = 0;
}

Discount compute_discount(double base, double p) {
    // Example: base 12345 and p 20 (2 %) give M = 123 and P = 45. The marks yield 2460 / 1000 = 2
    // and 246 % 100 = 46, the pfennigs yield 0.9, rounded to 1. The deduction is 2,47 and leaves
    // 120,98.
    Discount d{};
    const std::int32_t M = std::int32_t(base * 0.01);
    const std::int32_t P = std::int32_t(base - 100.0 * M);
    // M x p passes the 32-bit range from 14,316,558 marks at 15 %; the product is taken whole.
    d.marks = std::int32_t(std::int64_t(M * p) / 1000);
    d.pfennigs = std::int32_t(M * p * 0.1) % 100 + std::int32_t(P * p * 0.001 + 0.5);
    // The first part is at most 99 and the second at most 15 for percentages up to 15 %, so one
    // carry is enough.
    if (d.pfennigs >= 100) {
        d.pfennigs -= 100;
        d.marks += 1;
    }
    d.new_marks = M - d.marks;
    d.new_pfennigs = P - d.pfennigs;
    // Both pfennig values lie between 0 and 99, so one borrow is enough: 45 - 47 = -2 becomes 98,
    // and 121 marks become 120.
    if (d.new_pfennigs < 0) {
        d.new_pfennigs += 100;
        d.new_marks -= 1;
    }
    std::snprintf(d.amount, sizeof d.amount, "%ld,%02ld", long(d.new_marks), long(d.new_pfennigs));
    discount_note(p, d.marks, d.pfennigs, d.note);
    return d;
}

double discount_base(double current, int slot) {
    const PaymentRecord& r = payment_block.slots[slot];
    const double net = r.net_amount;
    // A net amount of -1 means that the slot has no discount. With 12345 gross and 12098 net, a
    // form showing 120,98 is discounted from 12345 again: a second run replaces the first discount
    // and does not add to it.
    return net != -1.0 && net == current ? double(r.gross_amount) : current;
}

void cash_discount() {
    FormEditor& e = form_editor;
    const std::int16_t field = e.current_field, cursor = e.cursor;
    double tenths = settings.discount_default;
    const int slot = payment_block.current_index;
    const double base = discount_base(field_amount(), slot);

    if (!run_dialog(base, tenths)) {
        restore_amount_field();
        e.current_field = field;
        e.cursor = cursor;
        return;
    }

    const Discount d = compute_discount(base, tenths);
    payment_block.slots[slot].gross_amount = base;
    // This has to be the same whole number that field_amount reads back from d.amount, because
    // discount_base compares the two for equality.
    payment_block.slots[slot].net_amount = double(d.new_marks) * 100.0 + d.new_pfennigs;

    {
        KeepColours keep;
        text_colour = 9;
        // The cursor is erased while current_field and cursor still tell where it is;
        // rewrite_field moves both.
        draw_cursor(CURSOR_ERASE);
        rewrite_field(FIELD_AMOUNT, d.amount, true);
        e.fields[FIELD_AMOUNT].last = AMOUNT_CELLS - 1;
        rewrite_field(FIELD_PURPOSE3, d.note, false);
    }
    e.current_field = 0;
    e.cursor = 0;
    draw_cursor(CURSOR_DRAW);
}
