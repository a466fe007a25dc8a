/*
 * Asks for the collection date in a dialog with one field and hands back only a date that passed
 * its checks. ask_due_date fills in the proposal and runs the dialog; chosen is called back for
 * the buttons, reads the field and either refuses with a message or stores the date in the Run
 * that both share. The caller's date is written at the very end, after OK. Text mode and dialog
 * are opened before the field is filled and are closed again on either outcome.
 */
#include "sepa/due_date_dialog.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "calendar/target_calendar.h"
#include "form/field_editor.h"
#include "platform/cp437.h"
#include "sepa/prenotification.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

constexpr int COLUMN = 18, ROW = 9, WIDTH = 44, HEIGHT = 11;
// The dialog's corner in pixels, at 8 by 16 a character: column 18 and row 9 are both 144.
constexpr int ORIGIN_X = 8 * COLUMN, ORIGIN_Y = 16 * ROW;
constexpr int OK_X = 72, CANCEL_X = 194, BUTTON_Y = 128;
constexpr int LABEL_COLOUR = 15, FIELD_COLOUR = 6, DIALOG_COLOUR = 3, CURSOR_COLOUR = 0;
constexpr int FIELD_ROW = 4, FIELD_COLUMN = 30, FIELD_LENGTH = 10;

// The field's outline, relative to the dialog's origin, as the SEPA dialog draws its fields.
constexpr int FIELD_LEFT = 8 * (FIELD_COLUMN + 1) - 4, FIELD_TOP = 16 * FIELD_ROW - 4;
// The text starts at pixel 248 and ten characters take 80, so with four pixels on either side the
// outline runs from 244 to 332.
constexpr int FIELD_RIGHT = 8 * (FIELD_COLUMN + 1) + 8 * FIELD_LENGTH + 4, FIELD_BOTTOM = 16 * FIELD_ROW + 17;

constexpr modal::Button BUTTONS[] = {picture_button(OK_X, BUTTON_Y, BUTTON_OK, 1),
                                     picture_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL, 0)};

// Holds the settings by reference, so it must not outlive the call of ask_due_date that made it.
struct Run {
    const SepaSettings& settings;
    platform::Date today;
    platform::Date due;
};

void refuse(const char* text) {
    MessageBox(centred_column(text), 12, 4, BUTTONS_OK, "Eingabe", text);
}

// OK keeps the dialog open while the typed date is none or cannot be announced.
int chosen(int button, void* context) {
    Run& run = *static_cast<Run*>(context);
    // Cancel leaves before the field is read, so a half-typed date does not keep the user in the
    // dialog.
    if (BUTTONS[button].result != 1) return 0;
    char typed[FIELD_CELLS + 1];
    read_field(0, 2, typed);
    platform::Date due{};
    if (!calendar::parse_german_date(typed, int(std::strlen(typed)), due)) {
        refuse("Fälligkeitstag: Datum als TT.MM.JJJJ!"_cp);
        return modal::GO_ON;
    }
    char why[80];
    if (due_date_refused(due, run.settings, run.today, why, sizeof why)) {
        refuse(why);
        return modal::GO_ON;
    }
    // Reached only after both checks, so a refused date never gets into run.due.
    run.due = due;
    return 1;
}

void draw_contents(const Run& run, int debits) {
    text_colour = LABEL_COLOUR;
    char line[64];
    if (debits == 1) std::snprintf(line, sizeof line, "%s", "Ein Brief je Lastschrift: 1 Brief.");
    else std::snprintf(line, sizeof line, "Ein Brief je Lastschrift: %d Briefe.", debits);
    text_at(2, 1, line);
    text_at(FIELD_ROW, 1, "Fälligkeitstag (TT.MM.JJJJ):"_cp);
    char earliest[11];
    calendar::german_date(earliest_due_date(run.settings, run.today), earliest);
    std::snprintf(line, sizeof line, "frühestens %s (%d Tage Vorlauf)"_cp, earliest, int(run.settings.prenotice_days));
    text_at(FIELD_ROW + 2, 1, line);
    paint::outline(FIELD_LEFT, FIELD_TOP, FIELD_RIGHT, FIELD_BOTTOM, LABEL_COLOUR);
    draw_dialog_button(OK_X, BUTTON_Y, BUTTON_OK);
    draw_dialog_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL);
}

}  // namespace

int ask_due_date(const SepaSettings& settings, const platform::Date& today, int debits, platform::Date& due) {
    KeepColours keep;
    Run run{settings, today, due};
    // The text position counts from the dialog's corner, whereas the outline has the origin added:
    // its left edge is 144 + 244 = 388.
    const FieldGeometry layout{8 * (FIELD_COLUMN + 1), 16 * FIELD_ROW, FIELD_LENGTH, CLASS_TEXT, ORIGIN_X + FIELD_LEFT,
                         ORIGIN_Y + FIELD_TOP, ORIGIN_X + FIELD_RIGHT, ORIGIN_Y + FIELD_BOTTOM};
    FormFieldState form_fields;
    begin_text_mode(form_fields, &layout, 1, CURSOR_COLOUR);
    dialog_column = COLUMN;
    dialog_row = ROW;

    background_colour = DIALOG_COLOUR;
    text_colour = LABEL_COLOUR;
    open_dialog(COLUMN, ROW, WIDTH, "Vorabankündigung"_cp, HEIGHT);
    draw_contents(run, debits);
    text_colour = FIELD_COLOUR;
    char proposed[11];
    calendar::german_date(due, proposed);
    fill_field(0, proposed);

    // The cursor stands behind the proposed date; Enter takes it.
    FieldDialog d{ORIGIN_X, ORIGIN_Y, BUTTONS, 2};
    d.context = &run;
    d.chosen = chosen;
    d.enter_confirms = true;
    // Taken after fill_field, because the place depends on the text the field then holds.
    d.first_cell = end_of_text_cell(form_editor.fields[0]);
    const int result = run_field_dialog(d);
    close_dialog();
    end_text_mode(form_fields);
    // On cancel the caller's due still holds the proposed date.
    if (result != 1) return 0;
    due = run.due;
    return 1;
}
