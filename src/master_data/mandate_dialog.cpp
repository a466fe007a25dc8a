/*
 * Lets the user edit the IBAN, BIC and mandate of one account in a nested dialog and puts the
 * result into the mandate table. edit_mandate fills a Run with the key, the computed values and
 * the present entry, sets up four text fields and leaves control to run_field_dialog. The Run
 * reaches the callbacks as their context: on_key and on_click pick out the four sequence choices
 * and pass the rest on, and chosen checks the fields on OK. The table is changed only after the
 * dialog has closed and the outer text mode is back.
 */
#include "master_data/mandate_dialog.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "bank_codes/iban.h"
#include "block/payment_block.h"
#include "form/field_editor.h"
#include "master_data/list_picker.h"
#include "master_data/mandates.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

constexpr int COLUMN = 14, ROW = 6, WIDTH = 52, HEIGHT = 18;
constexpr int ORIGIN_X = 8 * COLUMN, ORIGIN_Y = 16 * ROW;
constexpr int OK_X = 100, CANCEL_X = 230, BUTTON_Y = 262;
constexpr int LABEL_COLOUR = 15, VALUE_COLOUR = 6, DIALOG_COLOUR = 3, CURSOR_COLOUR = 4;
constexpr int FIELD_COLUMN = 15;

enum Field { IBAN_FIELD, BIC_FIELD, REFERENCE_FIELD, SIGNED_FIELD, FIELD_COUNT };
struct FieldRow {
    const char* label;
    int row, length;
};
// Indexed by the Field values, so the order must match the enum. The lengths leave out the
// terminating zero; 10 is the length of TT.MM.JJJJ.
constexpr FieldRow FIELDS[FIELD_COUNT] = {
    {" IBAN", 7, IBAN_TEXT_SIZE - 1}, {" BIC", 9, BIC_SIZE - 1}, {" Mandat", 11, MANDATE_REFERENCE_SIZE - 1},
    {" Unterschrift", 13, 10}};
constexpr int SEQUENCE_ROW = 15;

// Outline of a field, relative to the frame's corner, as the master-data editors draw theirs.
constexpr int field_left() { return 8 * (FIELD_COLUMN + 1) - 4; }
// The date field of 10 characters runs from x 124 to 212: 4 pixels of margin on both sides of its
// cells.
constexpr int field_right(int length) { return 8 * (FIELD_COLUMN + 1) + 8 * length + 4; }

struct SequenceChoice {
    int column;
    int alt_code;
};
// The order is that of SEQUENCE_CODES: the index chosen here is what the mandate stores as its
// sequence.
constexpr SequenceChoice SEQUENCES[4] = {{15, 0x21}, {24, 0x13}, {33, 0x18}, {42, 0x31}};  // F R O N
// The position of the hot letter within each code. FNAL uses its second letter, since F already
// stands for FRST.
constexpr int SEQUENCE_HOT[4] = {0, 0, 0, 1};

// The button stands 26 pixels left of its text cell: column 15 gives 128 - 26 = 102.
int radio_x(int s) { return 8 * (SEQUENCES[s].column + 1) - 26; }

constexpr modal::Button BUTTONS[] = {picture_button(OK_X, BUTTON_Y, BUTTON_OK, 1),
                                     picture_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL, 0)};

// The state of one dialog, shared by the callbacks through their context pointer.
struct Run {
    Mandate mandate;                 // the key, and what OK stores
    Mandate stored;                  // the entry as the table holds it (empty: none)
    char computed_iban[IBAN_TEXT_SIZE];   // empty: none can be formed
    char listed_bic[BIC_SIZE];            // empty: the bank list gives none
    std::int16_t sequence;
};

void draw_sequences(const Run& run) {
    hide_pointer();
    for (int s = 0; s < 4; ++s) draw_radio_button(radio_x(s), 16 * SEQUENCE_ROW, run.sequence == s);
    show_pointer();
}

void choose(Run& run, int sequence) {
    run.sequence = std::int16_t(sequence);
    draw_sequences(run);
}

// The sequence keys come with key 0 and their code in extended. They are tested first; other keys
// go to the field dialog's own handler.
int on_key(int key, int extended, void* context) {
    Run& run = *static_cast<Run*>(context);
    if (key == 0)
        for (int s = 0; s < 4; ++s)
            if (extended == SEQUENCES[s].alt_code) {
                choose(run, s);
                return modal::GO_ON;
            }
    return field_dialog_key(key, extended, context);
}

int on_click(int x, int y, void* context) {
    Run& run = *static_cast<Run*>(context);
    // The button and its code count as one target: for column 15 that is x 100 to 160 and y 239 to
    // 255.
    if (y >= 16 * SEQUENCE_ROW - 1 && y <= 16 * SEQUENCE_ROW + 15)
        for (int s = 0; s < 4; ++s)
            if (x >= radio_x(s) - 2 && x <= 8 * (SEQUENCES[s].column + 5)) {
                choose(run, s);
                return modal::GO_ON;
            }
    return field_dialog_click(x, y, context);
}

// Returns false so that a failed check can tell the user and leave in one statement.
bool refuse(const char* text) {
    MessageBox(16, 12, 4, BUTTONS_OK, "Eingabe", text);
    return false;
}

// Compares the year, then the month, then the day. The same day is not after, so a signature of
// today is accepted.
bool after(int day, int month, int year, const platform::Date& d) {
    return year != d.year ? year > d.year : month != d.month ? month > d.month : day > d.day;
}

// The fields as the file would take them, into run.mandate; false (and the user told) when one
// does not hold.
bool fields_accepted(Run& run) {
    Mandate& m = run.mandate;
    char typed[FIELD_CELLS + 1];
    read_field(IBAN_FIELD, 2, typed);
    if (!normalise_code(typed, int(std::strlen(typed)), m.iban, IBAN_TEXT_SIZE) ||
        (m.iban[0] && !iban_valid(m.iban)))
        return refuse("IBAN ist nicht korrekt!");
    // The typed text is normalised by now, so blanks and small letters do not make it differ from
    // the computed IBAN.
    if (std::strcmp(m.iban, run.computed_iban) == 0) m.iban[0] = 0;  // the computed one needs no entry
    read_field(BIC_FIELD, 2, typed);
    if (!normalise_code(typed, int(std::strlen(typed)), m.bic, BIC_SIZE) || (m.bic[0] && !bic_well_formed(m.bic)))
        return refuse("BIC ist nicht korrekt!");
    read_field(REFERENCE_FIELD, 1, typed);  // at most the field's 35 characters
    // Limits the copy to what the reference can hold, with one byte left for the zero.
    const std::size_t n = strnlen(typed, sizeof m.reference - 1);
    std::memcpy(m.reference, typed, n);
    m.reference[n] = 0;
    // Cleared before the reference is looked at, so that an entry without a mandate carries no
    // date, last use or sequence from before.
    m.signed_day = m.signed_month = m.signed_year = 0;
    m.used_day = m.used_month = m.used_year = 0;
    m.sequence = SEQUENCE_NONE;
    if (!m.reference[0]) return true;  // no mandate: the date and the sequence do not count
    if (!mandate_reference_well_formed(m.reference))
        return refuse("Mandatsreferenz mit unzulässigem Zeichen!"_cp);
    read_field(SIGNED_FIELD, 2, typed);
    int day = 0, month = 0, year = 0;
    if (!parse_date(typed, int(std::strlen(typed)), day, month, year))
        return refuse("Unterschrift: Datum als TT.MM.JJJJ!");
    if (after(day, month, year, dos::get_date())) return refuse("Unterschrift liegt in der Zukunft!");
    if (run.sequence == SEQUENCE_NONE) return refuse("Bitte die Sequenz wählen!"_cp);
    m.signed_day = std::int16_t(day);
    m.signed_month = std::int16_t(month);
    m.signed_year = std::int16_t(year);
    m.sequence = run.sequence;
    // Needs the new reference and date in m already: the last use is kept only when both match the
    // stored entry.
    carry_last_use(run.stored, m);
    return true;
}

// Cancel ends the dialog with 0 and without any check. A refused OK returns GO_ON, which keeps the
// dialog and the typed text on the screen.
int chosen(int button, void* context) {
    if (BUTTONS[button].result != 1) return 0;
    return fields_accepted(*static_cast<Run*>(context)) ? 1 : modal::GO_ON;
}

void draw_contents(const Run& run, const char* name, bool debit) {
    text_colour = LABEL_COLOUR;
    // A long name is cut to what the buffer holds, 95 characters with its label.
    char line[96];
    std::snprintf(line, sizeof line, "%s %s", debit ? "Zahlungspflichtiger:" : "Empfänger:"_cp, name);
    text_at(2, 1, line);
    std::snprintf(line, sizeof line, "Konto-Nr. %s, BLZ %s", run.mandate.account_number, run.mandate.bank_code);
    text_at(3, 1, line);
    char iban[IBAN_GROUPED_SIZE] = "keine";
    if (run.computed_iban[0]) grouped_iban(run.computed_iban, iban);
    std::snprintf(line, sizeof line, "IBAN errechnet: %s", iban);
    text_at(4, 1, line);
    std::snprintf(line, sizeof line, "BIC laut Bankliste: %s", run.listed_bic[0] ? run.listed_bic : "keiner");
    text_at(5, 1, line);
    for (const FieldRow& f : FIELDS) {
        text_at(f.row, 1, f.label);
        paint::outline(field_left(), 16 * f.row - 4, field_right(f.length), 16 * f.row + 17, LABEL_COLOUR);
    }
    text_at(FIELDS[SIGNED_FIELD].row, FIELD_COLUMN + 12, "(TT.MM.JJJJ)");
    text_at(SEQUENCE_ROW, 1, " Sequenz");
    for (int s = 0; s < 4; ++s) choice_at(SEQUENCE_ROW, SEQUENCES[s].column, SEQUENCE_CODES[s], SEQUENCE_HOT[s]);
    draw_sequences(run);
    draw_dialog_button(OK_X, BUTTON_Y, BUTTON_OK);
    draw_dialog_button(CANCEL_X, BUTTON_Y, BUTTON_CANCEL);
}

}  // namespace

// Returns 0 when the user cancels and also when the table has no room for the entry.
int edit_mandate(const char* name, const char* account_number, const char* bank_code) {
    KeepColours keep;
    Run run{};
    std::snprintf(run.mandate.account_number, sizeof run.mandate.account_number, "%s", account_number);
    std::snprintf(run.mandate.bank_code, sizeof run.mandate.bank_code, "%s", bank_code);
    // Zeroed before the call, so a value sepa_account does not fill reads as an empty text, which
    // draw_contents shows as "keine" or "keiner".
    SepaAccount computed{};
    sepa_account(account_number, bank_code, computed);
    std::memcpy(run.computed_iban, computed.iban, sizeof computed.iban);
    std::memcpy(run.listed_bic, computed.bic, sizeof computed.bic);
    const int at = find_mandate(account_number, bank_code);
    // A copy, not a reference into the table, so it still shows the entry as it was when the
    // dialog opened.
    run.stored = at >= 0 ? mandate_table[at] : Mandate{};
    const Mandate& stored = run.stored;
    run.sequence = at >= 0 ? stored.sequence : SEQUENCE_NONE;

    FieldGeometry geometries[FIELD_COUNT];
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const FieldRow& f = FIELDS[i];
        // The text position is relative to the frame, the outline is in screen pixels. For the
        // IBAN in row 7 the text is at (128, 112) and the outline starts at (236, 204).
        geometries[i] = FieldGeometry{8 * (FIELD_COLUMN + 1), 16 * f.row, f.length, CLASS_TEXT, ORIGIN_X + field_left(),
                             ORIGIN_Y + 16 * f.row - 4, ORIGIN_X + field_right(f.length), ORIGIN_Y + 16 * f.row + 17};
    }
    // The dialog opens over another editor, so its position and text mode are kept here and put
    // back after the frame is closed.
    const std::int16_t outer_column = dialog_column, outer_row = dialog_row;
    FormEditor outer;
    begin_nested_text_mode(outer, geometries, FIELD_COUNT, CURSOR_COLOUR);
    dialog_column = COLUMN;
    dialog_row = ROW;

    text_colour = LABEL_COLOUR;
    background_colour = DIALOG_COLOUR;
    open_nested_frame(COLUMN, ROW, WIDTH, "SEPA-Daten", HEIGHT);
    draw_contents(run, name, payment_block.entry_kind == KIND_DEBIT);
    text_colour = VALUE_COLOUR;
    char date[16] = "";
    // The date is shown only with a mandate. The remainders limit it to 2, 2 and 4 digits, 10
    // characters with the points, whatever the numbers are.
    if (stored.reference[0])
        std::snprintf(date, sizeof date, "%02u.%02u.%04u", unsigned(stored.signed_day) % 100u,
                      unsigned(stored.signed_month) % 100u, unsigned(stored.signed_year) % 10000u);
    fill_field(IBAN_FIELD, stored.iban);
    fill_field(BIC_FIELD, stored.bic);
    fill_field(REFERENCE_FIELD, stored.reference);
    fill_field(SIGNED_FIELD, date);

    FieldDialog d{ORIGIN_X, ORIGIN_Y, BUTTONS, 2};
    d.context = &run;
    d.on_key = on_key;
    d.on_click = on_click;
    d.chosen = chosen;
    const int result = run_field_dialog(d);
    close_nested_frame();
    dialog_column = outer_column;
    dialog_row = outer_row;
    end_nested_text_mode(outer);
    if (result != 1) return 0;
    // Fails only for a new account in a full table; the table is then unchanged.
    if (!store_mandate(run.mandate)) {
        MessageBox(16, 12, 4, BUTTONS_OK, "Fehler", "Kein Platz mehr in SEPA-Mandate.csv!");
        return 0;
    }
    return 1;
}
