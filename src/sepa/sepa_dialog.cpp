#include "sepa/sepa_dialog.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "block/payment_block.h"
#include "form/amount_entry.h"
#include "form/currency_label.h"
#include "form/field_editor.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "sepa/debit_commands.h"
#include "settings/sepa_settings.h"
#include "ui/dialog.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

constexpr int COLUMN = 18, ROW = 4, WIDTH = 44, HEIGHT = 22;
// Character cells are 8 by 16 pixels. Positions inside the dialog count from this origin, while
// the mouse state and the field outlines count from the screen's corner.
constexpr int ORIGIN_X = 8 * COLUMN, ORIGIN_Y = 16 * ROW;
constexpr int OK_X = 72, CANCEL_X = 194, BUTTON_Y = 304;
constexpr int LABEL_COLOUR = 15, FIELD_COLOUR = 6, DIALOG_COLOUR = 3, CURSOR_COLOUR = 0;

constexpr int CREDITOR_FIELD = 0, LEAD_FIELD = 1;
constexpr int HELP_GROUP = 7;

// The seven settings (their help items); all but the two fields are chosen among two values.
enum Setting { OUTPUT, VERSION, CURRENCY, DEBIT_KIND, CREDITOR_ID, LEAD_DAYS, INSTANT };

// One of the two values of a setting: where its radio button and text stand, its hot letter and
// the Alt code that chooses it.
struct Choice {
    int row, column;
    const char* text;
    // The position of the hot letter in the text, counted from 0: 1 in "DM" is the M.
    int hot;
    // Compared with the extended code in on_key, which arrives together with a key of 0.
    int alt_code;
};
struct ChoiceGroup {
    const char* label;  // on the row of the first choice or above it
    int label_row;
    Choice choices[2];
    int setting;
};

// The groups stand in the order of the settings, instant transfers last.
constexpr int GROUP_COUNT = 5, INSTANT_GROUP = 4;
const ChoiceGroup GROUPS[GROUP_COUNT] = {
    {"Diskette erzeugt:", 2, {{3, 6, "DTAUS-Datei dtaus1.txt", 0, 0x20}, {4, 6, "SEPA-Dateien (XML)", 0, 0x1F}},
     OUTPUT},
    {"SEPA-Version:", 6,
     {{7, 6, "aktuell: 001.001.09 / 008.001.08", 0, 0x1E}, {8, 6, "älter:   001.001.03 / 008.001.02"_cp, 1, 0x26}},
     VERSION},
    {"Beträge in:"_cp, 10, {{10, 20, "DM", 1, 0x32}, {10, 30, "Euro", 0, 0x12}}, CURRENCY},
    {"Lastschriftart:", 11, {{11, 20, "CORE", 0, 0x2E}, {11, 30, "B2B", 0, 0x30}}, DEBIT_KIND},
    {"Überweisungen:"_cp, 12, {{12, 20, "normal", 0, 0x31}, {12, 30, "Echtzeit", 2, 0x23}}, INSTANT},
};

constexpr int CREDITOR_LABEL_ROW = 14, CREDITOR_ROW = 15, LEAD_ROW = 17;
// The block's announcement below the lead, short of its field: the dialog is as high as a
// window's 64 kB store allows.
constexpr int ANNOUNCED_ROW = 18;
constexpr int LEAD_COLUMN = 32;

// The radio button of a choice: left of its text, on its row.
int radio_x(const Choice& c) { return 8 * (c.column + 1) - 26; }
int radio_y(const Choice& c) { return 16 * c.row; }

struct FieldBox {
    int left, top, right, bottom;  // the outline, relative to the dialog's origin
    int length, char_class;
};
// The outline leaves 4 pixels beside the text. The creditor field's text starts at 24, its 35
// cells end at 304, and the frame runs from 20 to 308. sepa_dialog gets the text position back as
// left + 4, so the margin has to stay the same in both places.
constexpr FieldBox FIELDS[2] = {
    {20, 16 * CREDITOR_ROW - 4, 24 + 8 * 35 + 4, 16 * CREDITOR_ROW + 17, 35, CLASS_TEXT},
    {8 * (LEAD_COLUMN + 1) - 4, 16 * LEAD_ROW - 4, 8 * (LEAD_COLUMN + 1) + 8 * 2 + 4, 16 * LEAD_ROW + 17, 2,
     CLASS_DIGITS},
};

constexpr modal::Button BUTTONS[] = {picture_button(OK_X, BUTTON_Y, BUTTON_OK, 1),
                                     picture_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL, 0)};

struct State {
    int values[GROUP_COUNT];  // of each group: 0 or 1
};

// Both buttons are drawn again, because setting one clears the other. The pointer is hidden
// meanwhile so that the drawing does not collide with it.
void draw_choices(const State& s, int group) {
    hide_pointer();
    for (int k = 0; k < 2; ++k) {
        const Choice& c = GROUPS[group].choices[k];
        draw_radio_button(radio_x(c), radio_y(c), s.values[group] == k);
    }
    show_pointer();
}

void draw_contents(const State& s) {
    text_colour = LABEL_COLOUR;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        text_at(GROUPS[g].label_row, 1, GROUPS[g].label);
        for (const Choice& c : GROUPS[g].choices) choice_at(c.row, c.column, c.text, c.hot);
        draw_choices(s, g);
    }
    text_at(CREDITOR_LABEL_ROW, 1, "Gläubiger-Identifikationsnummer:"_cp);
    text_at(LEAD_ROW, 1, "Vorlauf in Tagen (0 bis 30):");
    show_announced_date(ANNOUNCED_ROW, 1);
    paint::field_boxes(FIELDS, LABEL_COLOUR);
    draw_dialog_button(OK_X, BUTTON_Y, BUTTON_OK);
    draw_dialog_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL);
}

// The group whose row a point (relative to the dialog) is on, and the choice it hits; -1.
int group_at(int x, int y, int& choice) {
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int k = 0; k < 2; ++k) {
            const Choice& c = GROUPS[g].choices[k];
            const int right = 8 * (c.column + 1 + int(std::strlen(c.text)));
            if (y >= radio_y(c) - 1 && y <= radio_y(c) + 15 && x >= radio_x(c) - 2 && x <= right) {
                choice = k;
                return g;
            }
        }
    return -1;
}

// The help of the setting a point is on (also its label), -1 when none.
int help_item_at(int x, int y) {
    int choice = 0;
    if (int g = group_at(x, y, choice); g >= 0) return GROUPS[g].setting;
    for (int g = 0; g < GROUP_COUNT; ++g)
        if (y >= 16 * GROUPS[g].label_row && y < 16 * GROUPS[g].label_row + 16 && x < 8 * 18) return GROUPS[g].setting;
    if (y >= 16 * CREDITOR_LABEL_ROW - 4 && y <= FIELDS[0].bottom) return CREDITOR_ID;
    if (y >= FIELDS[1].top && y <= FIELDS[1].bottom) return LEAD_DAYS;
    return -1;
}

struct Run {
    State state;
    // Remembers that the right button is still down from an earlier call of on_pointer.
    bool right_held = false;
};

void choose(Run& run, int group, int value) {
    // Choosing the value already set causes no redraw.
    if (run.state.values[group] == value) return;
    run.state.values[group] = value;
    draw_choices(run.state, group);
}

int on_key(int key, int extended, void* context) {
    Run& run = *static_cast<Run*>(context);
    if (key == 0) {
        for (int g = 0; g < GROUP_COUNT; ++g)
            for (int k = 0; k < 2; ++k)
                if (extended == GROUPS[g].choices[k].alt_code) {
                    choose(run, g, k);
                    return modal::GO_ON;
                }
        if (extended == KEY_F1) {
            show_help(HELP_GROUP, form_editor.current_field == CREDITOR_FIELD ? CREDITOR_ID : LEAD_DAYS,
                      HELP_FROM_MENU, payment_block.entry_kind);
            return modal::GO_ON;
        }
    }
    return field_dialog_key(key, extended, context);
}

int on_click(int x, int y, void* context) {
    Run& run = *static_cast<Run*>(context);
    int choice = 0;
    if (int g = group_at(x, y, choice); g >= 0) {
        choose(run, g, choice);
        return modal::GO_ON;
    }
    return field_dialog_click(x, y, context);
}

// The right button over a setting shows its help.
int on_pointer(const MouseState& mouse, void* context) {
    Run& run = *static_cast<Run*>(context);
    if (!mouse.right) {
        run.right_held = false;
        return modal::GO_ON;
    }
    // One press opens the help once, however often this is called while the button stays down. The
    // flag is set even when the press hits no setting, so dragging onto one afterwards opens
    // nothing.
    if (run.right_held) return modal::GO_ON;
    run.right_held = true;
    const int item = help_item_at(mouse.x - ORIGIN_X, mouse.y - ORIGIN_Y);
    if (item >= 0) show_help(HELP_GROUP, item, HELP_FROM_MENU, payment_block.entry_kind);
    return modal::GO_ON;
}

// The two fields as they would be stored; false (and the user told) when one does not hold.
bool fields_accepted(char (&creditor_id)[CREDITOR_ID_SIZE], int& lead_days) {
    char typed[FIELD_CELLS + 1];
    read_field(CREDITOR_FIELD, 2, typed);
    // An empty creditor identifier is accepted, since its validity is tested only when there is a
    // first character.
    if (!normalise_code(typed, int(std::strlen(typed)), creditor_id, CREDITOR_ID_SIZE) ||
        (creditor_id[0] && !creditor_id_valid(creditor_id))) {
        MessageBox(19, 12, 4, BUTTONS_OK, "Eingabe", "Gläubiger-ID ist nicht korrekt!"_cp);
        return false;
    }
    read_field(LEAD_FIELD, 2, typed);
    lead_days = 0;
    // Relies on the field taking digits only. Two cells keep the value at 99 or less, "07" gives
    // 7, and an empty field gives 0.
    for (const char* p = typed; *p; ++p) lead_days = lead_days * 10 + (*p - '0');
    if (lead_days > MAX_LEAD_DAYS) {
        MessageBox(19, 12, 4, BUTTONS_OK, "Eingabe", "Vorlauf: 0 bis 30 Tage!");
        return false;
    }
    return true;
}

// OK keeps the dialog open while a field does not hold, or while the user does not confirm that
// the amounts of every block count in the other currency from now on.
int chosen(int button, void* context) {
    const State& state = static_cast<Run*>(context)->state;
    if (BUTTONS[button].result != 1) return 0;
    char creditor_id[CREDITOR_ID_SIZE];
    int lead_days = 0;
    if (!fields_accepted(creditor_id, lead_days)) return modal::GO_ON;
    const int currency = state.values[CURRENCY];
    if (currency != sepa_settings.currency &&
        MessageBox(12, 12, 3, BUTTONS_OK_CANCEL, "Währung"_cp,
                   currency == CURRENCY_EURO ? "Alle Beträge aller Blöcke gelten dann als Euro!"_cp
                                             : "Alle Beträge aller Blöcke gelten dann als DM!"_cp) != 1)
        return modal::GO_ON;
    sepa_settings.output = std::int16_t(state.values[OUTPUT]);
    sepa_settings.version = std::int16_t(state.values[VERSION]);
    sepa_settings.currency = std::int16_t(currency);
    sepa_settings.debit_kind = std::int16_t(state.values[DEBIT_KIND]);
    sepa_settings.instant = std::int16_t(state.values[INSTANT_GROUP]);
    std::memcpy(sepa_settings.creditor_id, creditor_id, sizeof creditor_id);
    sepa_settings.lead_days = std::int16_t(lead_days);
    return 1;
}

}  // namespace

void sepa_dialog() {
    KeepColours keep;
    Run run{{{sepa_settings.output == OUTPUT_SEPA, sepa_settings.version == SEPA_VERSION_OLDER,
              sepa_settings.currency == CURRENCY_EURO, sepa_settings.debit_kind == DEBIT_B2B,
              sepa_settings.instant == 1}}};
    const int currency_before = sepa_settings.currency;

    FieldGeometry geometries[2];
    const int rows[2] = {CREDITOR_ROW, LEAD_ROW};
    for (int i = 0; i < 2; ++i) {
        const FieldBox& f = FIELDS[i];
        geometries[i] = FieldGeometry{f.left + 4, 16 * rows[i], f.length, f.char_class, ORIGIN_X + f.left,
                             ORIGIN_Y + f.top, ORIGIN_X + f.right, ORIGIN_Y + f.bottom};
    }
    FormFieldState form_fields;
    begin_text_mode(form_fields, geometries, 2, CURSOR_COLOUR);
    dialog_column = COLUMN;
    dialog_row = ROW;

    background_colour = DIALOG_COLOUR;
    text_colour = LABEL_COLOUR;
    open_dialog(COLUMN, ROW, WIDTH, "SEPA-Einstellungen", HEIGHT);
    draw_contents(run.state);
    text_colour = FIELD_COLOUR;
    char lead[8];
    std::snprintf(lead, sizeof lead, "%d", int(sepa_settings.lead_days));
    fill_field(CREDITOR_FIELD, sepa_settings.creditor_id);
    fill_field(LEAD_FIELD, lead);

    FieldDialog d{ORIGIN_X, ORIGIN_Y, BUTTONS, 2};
    d.context = &run;
    d.on_key = on_key;
    d.on_click = on_click;
    d.on_pointer = on_pointer;
    d.chosen = chosen;
    const int result = run_field_dialog(d);
    close_dialog();
    end_text_mode(form_fields);
    if (result != 1) return;
    save_sepa_settings();
    if (sepa_settings.currency != currency_before) {
        show_currency_label();
        show_total();
    }
}
