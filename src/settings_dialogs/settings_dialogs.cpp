/*
 * Runs the modal dialogs for printer output, diskette drive, discount and month break.
 * SettingsDialog draws the frame with its two buttons, then its run method turns keys and clicks
 * into one kind of event for the dialog's lambda, which changes local values and redraws them with
 * the pointer hidden. After OK the function copies these values into the global settings and saves
 * them. The printer dialog also drives the shared form_editor for its folder field, so it has to
 * begin and end the text mode around the dialog, and it opens further modal loops from within its
 * event handler.
 */
#include "settings_dialogs/settings_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "block/payment_block.h"
#include "ems/ems_buffer.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "master_data/list_picker.h"
#include "platform/cmos/cmos.h"
#include "platform/cp437.h"
#include "platform/cups/cups_printer.h"
#include "platform/dos/dos.h"
#include "settings/printer_settings.h"
#include "settings/settings.h"
#include "ui/dialog.h"
#include "ui/fatal_error.h"
#include "ui/help.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

constexpr int HELP_PRINTER_DIALOG_GROUP = 8;  // items: the file, a printer, a PDF folder

// Where a dialog stands and where its OK and cancel buttons are (pixels relative to its origin).
struct Frame {
    // Column and row are character cells; run multiplies them by 8 and 16 to get the pixel origin.
    int column, row, width, height;
    const char* title;
    int ok_x, cancel_x, button_y;
};

// The constructor opens the dialog and run closes it, so an object serves for one run, with the
// contents drawn in between.
class SettingsDialog {
public:
    explicit SettingsDialog(const Frame& frame) : frame_(frame) {
        text_colour = 15;
        background_colour = 3;
        open_dialog(frame.column, frame.row, frame.width, frame.title, frame.height);
        draw_dialog_button(frame.ok_x, frame.button_y, BUTTON_OK);
        draw_dialog_button(frame.cancel_x, frame.button_y, BUTTON_CANCEL);
    }

    // Runs the loop; on_event gets every key and click that is not OK or cancel, help_at (when
    // given) names the help item of help group HELP_PRINTER_DIALOG under a right press (-1 for
    // none). True for OK; the dialog has closed.
    template <typename OnEvent>
    bool run(OnEvent on_event, int (*help_at)(int x, int y) = nullptr) {
        show_pointer();
        // The last number is the result a button gives. Anything but OK's 1 makes run return
        // false.
        const modal::Button buttons[2] = {picture_button(frame_.ok_x, frame_.button_y, BUTTON_OK, 1),
                                          picture_button(frame_.cancel_x, frame_.button_y, BUTTON_CANCEL, 0)};
        modal::Dialog d{&dialog_input, 8 * frame_.column, 16 * frame_.row, buttons, 2, CONFIRM_KEYS, 2,
                        press_picture_button};
        // The handlers compare with capital letters alone, so small ones have to be raised before
        // they arrive.
        d.upper_case = true;
        d.release_after_click = true;
        send_events_to(d, on_event);
        if (help_at) {
            // The pointer hook reads its help from the same context as the keys and clicks.
            help_at_ = help_at;
            // The class does not know the type of OnEvent, so the handler is kept as void* and
            // cast back in the lambdas below, which are made in this same instantiation. It points
            // to a parameter of run and is good only while the loop runs.
            run_on_event_ = &on_event;
            d.context = this;
            // The lambdas capture nothing and reach the dialog through context. They return GO_ON,
            // so an event of the handler does not end the loop.
            d.on_key = [](int key, int extended, void* context) {
                (*static_cast<OnEvent*>(static_cast<SettingsDialog*>(context)->run_on_event_))(
                    DialogEvent{key, extended, false, 0, 0});
                return modal::GO_ON;
            };
            d.on_click = [](int x, int y, void* context) {
                (*static_cast<OnEvent*>(static_cast<SettingsDialog*>(context)->run_on_event_))(
                    DialogEvent{0, 0, true, x, y});
                return modal::GO_ON;
            };
            d.on_pointer = [](const MouseState& mouse, void* context) {
                static_cast<SettingsDialog*>(context)->help_under(mouse);
                return modal::GO_ON;
            };
        }
        const bool ok = modal::run(d) == 1;
        close_dialog();
        return ok;
    }

private:
    // A right press shows the help of what it is on, once until the button is let go.
    void help_under(const MouseState& mouse) {
        // Letting the button go arms the help again.
        if (!mouse.right) {
            right_held_ = false;
            return;
        }
        if (right_held_) return;
        // Set before the item is looked up, so a press beside the items also counts: dragging onto
        // one with the button held shows nothing.
        right_held_ = true;
        // The mouse state is in screen pixels, unlike the clicks, which arrive relative to the
        // dialog. In the printer dialog the origin is 136, 32, so the point 166, 270 becomes 30,
        // 238 and lies on the file row, item 0.
        const int item = help_at_(mouse.x - 8 * frame_.column, mouse.y - 16 * frame_.row);
        if (item >= 0) show_help(HELP_PRINTER_DIALOG_GROUP, item, HELP_FROM_MENU, payment_block.entry_kind);
    }

    KeepColours keep_;  // first, so that it notes the colours before the frame sets its own
    Frame frame_;
    int (*help_at_)(int x, int y) = nullptr;
    void* run_on_event_ = nullptr;
    bool right_held_ = false;
};

// ---- drives ------------------------------------------------------------------------------

constexpr dos::Drive DRIVE_A = dos::Drive::A;
constexpr dos::Drive DRIVE_B = dos::Drive::B;

// The drive's line for a CMOS drive type, "A:" or "B:" in front.
void describe_drive(char (&out)[40], char letter, int type) {
    const char* text;
    switch (type) {
        case 1: text = ":  ( 5.25 Zoll, 360 KByte )"; break;
        case 2: text = ":  ( 5.25 Zoll, 1.2 MByte )"; break;
        case 3: text = ":  ( 3.5  Zoll, 700 KByte )"; break;
        case 4: text = ":  ( 3.5 Zoll, 1.44 MByte )"; break;
        // Type 0, no drive, ends here too, but drive_dialog shows the line of a drive only when
        // its type is not 0.
        default: text = ":  (   unbekannter Typ    )"; break;
    }
    std::snprintf(out, sizeof out, "%c%s", letter, text);
}

[[noreturn]] void end_with_drive_error() {
    // The unsaved payments are kept first, while the program's state is still whole. The messages
    // wait until graphics are off, and a null result leaves out the one naming the file.
    const char* kept = keep_unsaved_block();
    paint::graphics_off();
    if (ems_in_use) ems_release();
    dos::print("\nFehler! ");
    dos::print("Laufwerkkonfiguration irreal");
    if (kept) {
        char text[80];
        std::snprintf(text, sizeof text, "\nUngespeicherte Zahlungen wurden in %s gesichert.", kept);
        dos::print(text);
    }
    dos::exit_program(-1);
}

void draw_discount_value(double value) {
    char text[16];
    // The value is in tenths of a percent: 25.0 is shown as " 2.5". The width of four lets " 9.5"
    // wipe out a "10.0" before it.
    std::snprintf(text, sizeof text, "%4.1lf", value * 0.1);
    hide_pointer();
    text_at(4, 4, text);
    show_pointer();
}

// ---- printer ----------------------------------------------------------------------------

constexpr int PRINTER_COLUMN = 17, PRINTER_ROW = 2, PRINTER_HEIGHT = 25, PRINTER_BUTTON_Y = 368;
// The origin in screen pixels, needed by the folder field and its own modal loop, which do not go
// through SettingsDialog.
constexpr int ORIGIN_X = 8 * PRINTER_COLUMN, ORIGIN_Y = 16 * PRINTER_ROW;
// Where printouts go: a group below the slip's, a row for each choice and one for the folder.
constexpr int OUTPUT_TOP = 200, OUTPUT_BOTTOM = 358;
constexpr int OUTPUT_ROWS[3] = {14, 16, 18};  // Datei, Drucker, PDF-Ordner
constexpr int FOLDER_ROW = 20, FOLDER_COLUMN = 5, FOLDER_CELLS = 31;
// The box reaches 4 pixels past the text on both sides: 31 cells of 8 pixels starting at 48 give
// 44 to 300.
constexpr int FOLDER_BOX_LEFT = 8 * (FOLDER_COLUMN + 1) - 4, FOLDER_BOX_RIGHT = 8 * (FOLDER_COLUMN + 1) + 8 * FOLDER_CELLS + 4;
constexpr int PRINTER_NAME_COLUMN = 15, PRINTER_NAME_CELLS = 22;
constexpr int OVERRIDE_ROW = 21;
constexpr ListLayout LIST_PRINTERS{20, 7, 40, 8, FRAME_NESTED};

// The printer dialog's working copy. The printer name stays in it when the output is switched to
// the file or the folder, so OK stores it all the same.
struct PrinterRun {
    int print_to = PRINT_TO_AUTOMATIC;
    std::string printer;  // UTF-8
    cups::Destinations destinations;
};

// The choice as the printer follows it: not chosen yet, the CUPS default when there is one.
int shown_output(const PrinterRun& run) {
    if (run.print_to != PRINT_TO_AUTOMATIC) return run.print_to;
    return run.destinations.default_index >= 0 ? PRINT_TO_PRINTER : PRINT_TO_FILE;
}

// Stays in UTF-8, so that it can be compared with run.printer before either is converted for the
// screen. Empty when there is no default.
std::string default_name(const PrinterRun& run) {
    const cups::Destinations& d = run.destinations;
    return d.default_index >= 0 ? d.names[std::size_t(d.default_index)] : std::string();
}

void draw_output(const PrinterRun& run) {
    const int shown = shown_output(run);
    hide_pointer();
    // Relies on the values for file, printer and PDF folder following one another in the order of
    // OUTPUT_ROWS.
    for (int i = 0; i < 3; ++i) draw_radio_button(30, 16 * OUTPUT_ROWS[i], shown == PRINT_TO_FILE + i);
    // The picked printer is named only while the printer is the chosen output; with another choice
    // the row shows the default one, though run.printer is kept.
    std::string name = run.print_to == PRINT_TO_PRINTER && !run.printer.empty() ? run.printer : default_name(run);
    // Without a name the row tells an empty list from one that has printers but no default.
    std::string text = name.empty() ? std::string(run.destinations.names.empty() ? "(keiner gefunden)" : "(Standard)")
                                    : cp437::from_utf8(name);
    if (!name.empty() && name == default_name(run)) text += " (Standard)";
    char cell[PRINTER_NAME_CELLS + 1];
    // Filling up to 22 cells wipes out a longer name shown before. Longer text is cut, so the mark
    // of 11 characters stays whole for names of up to 11.
    std::snprintf(cell, sizeof cell, "%-*.*s", PRINTER_NAME_CELLS, PRINTER_NAME_CELLS, text.c_str());
    text_at(OUTPUT_ROWS[1], PRINTER_NAME_COLUMN, cell);
    show_pointer();
}

void choose_output(PrinterRun& run, int print_to) {
    run.print_to = print_to;
    draw_output(run);
}

// The row of the output group a point (relative to the dialog) is on: 0 the file, 1 a
// printer, 2 the PDF folder (its field included), -1 none.
int output_row_at(int y) {
    // With rows 14, 16 and 18 the bands are 222 to 239, 254 to 271 and 286 to 303, and the field
    // below adds 316 to 337. A point between them, such as 245, gives -1. The result is also the
    // help item, so the order of the rows must match the help.
    for (int i = 0; i < 3; ++i)
        if (y >= 16 * OUTPUT_ROWS[i] - 2 && y <= 16 * OUTPUT_ROWS[i] + 15) return i;
    if (y >= 16 * FOLDER_ROW - 4 && y <= 16 * FOLDER_ROW + 17) return 2;
    return -1;
}

void printer_row(int entry, char* text, void* context) {
    // The context is the PrinterRun that pick_printer puts into the list; entry counts in
    // destinations.names, as does the list's result.
    const PrinterRun& run = *static_cast<const PrinterRun*>(context);
    const std::string name = cp437::from_utf8(run.destinations.names[std::size_t(entry)]);
    std::snprintf(text, LIST_TEXT_SIZE, entry == run.destinations.default_index ? "%s (Standard)" : "%s",
                  name.c_str());
}

// The CUPS destinations to pick from, the default one marked.
void pick_printer(PrinterRun& run) {
    // An empty list is asked for once more, so a printer that has appeared since the dialog opened
    // can still be picked.
    if (run.destinations.names.empty()) run.destinations = cups::destinations();
    if (run.destinations.names.empty()) {
        MessageBox(20, 12, 4, BUTTONS_OK, "Drucker", "Kein Drucker (CUPS) gefunden!");
        return;
    }
    ListPicker list{LIST_PRINTERS, "Drucker", int(run.destinations.names.size()), printer_row, nullptr, &run};
    const int chosen = run_list_picker(list);
    // Leaving the list without a choice changes neither the printer nor the output.
    if (chosen < 0) return;
    run.printer = run.destinations.names[std::size_t(chosen)];
    choose_output(run, PRINT_TO_PRINTER);
}

// The folder's field takes the keys until Enter or Tab; Esc puts back what it held.
void edit_folder(PrinterRun& run) {
    // The output changes before the editing starts, and Esc takes back the text alone: the PDF
    // folder stays chosen.
    choose_output(run, PRINT_TO_PDF_FOLDER);
    char before[FIELD_CELLS + 1];
    read_field(0, 0, before);
    // The editor is shared, so the field and the cursor's place must be set before the cursor is
    // drawn. It starts behind the text already there.
    form_editor.current_field = 0;
    form_editor.cursor = std::int16_t(end_of_text_cell(form_editor.fields[0]));
    draw_cursor(CURSOR_DRAW);
    static constexpr modal::Button KEYS_ONLY[2] = {modal::key_choice(1), modal::key_choice(0)};
    // F10 ends the editing as well. It is an extended key and so stands in the second place, with
    // 0 as its character.
    static constexpr modal::Key KEYS[] = {{KEY_ENTER, 0, 0}, {KEY_TAB, 0, 0}, {0, KEY_F10, 0}};
    // A second loop inside the outer dialog's event handler: until it ends, the letters go into
    // the field and do not act as the outer dialog's choices.
    modal::Dialog d{&dialog_input, ORIGIN_X, ORIGIN_Y, KEYS_ONLY, 2, KEYS, int(std::size(KEYS)), nullptr};
    d.on_key = field_dialog_key;
    d.on_click = field_dialog_click;
    d.release_after_click = true;
    const int result = modal::run(d);
    draw_cursor(CURSOR_ERASE);
    if (result == 0) refill_field(0, before);
}

int printer_help_at(int x, int y) {
    // The same side limits as for the clicks, so help and choice answer on the same area.
    if (x <= 21 || x >= 299) return -1;
    return output_row_at(y);
}

}  // namespace

void printer_dialog() {
    PrinterRun run;
    run.print_to = printer_settings.print_to;
    run.printer = printer_settings.printer;
    // Asked before anything is drawn, because the shown output and the printer's name depend on
    // the default destination.
    run.destinations = cups::destinations();

    // The folder is typed into the one field of the dialog's text mode.
    const FieldGeometry folder_layout{8 * (FOLDER_COLUMN + 1), 16 * FOLDER_ROW, FOLDER_CELLS, CLASS_PATH,
                                ORIGIN_X + FOLDER_BOX_LEFT, ORIGIN_Y + 16 * FOLDER_ROW - 4,
                                ORIGIN_X + FOLDER_BOX_RIGHT, ORIGIN_Y + 16 * FOLDER_ROW + 17};
    // Has to live until end_text_mode gets it back, on OK and on cancel alike.
    FormFieldState form_fields;
    begin_text_mode(form_fields, &folder_layout, 1, 0);
    dialog_column = PRINTER_COLUMN;
    dialog_row = PRINTER_ROW;
    // The folder as the field shows it; one it cannot show whole stays as it is unless edited.
    const std::string shown_folder = cp437::from_utf8(printer_settings.pdf_folder).substr(0, FOLDER_CELLS);

    bool ok = false;
    // Anything but 1 counts as off, so OK stores a clean 0 or 1.
    int manual = settings.manual_feed == 1, pitch = settings.pitch == 1, duplicate = settings.duplicate == 1;
    {
        // The surrounding block ends the dialog object before the text mode is ended below.
        SettingsDialog dialog(Frame{PRINTER_COLUMN, PRINTER_ROW, 40, PRINTER_HEIGHT, "Druckerinstallation", 64,
                                    170, PRINTER_BUTTON_Y});
        group_frame(16, 40, 156, 118, 2, 2, "Papierzuführung:"_cp);
        group_frame(164, 40, 304, 118, 2, 20, "Zeichenteilung:");
        group_frame(16, 136, 304, 186, 8, 2, "Diskettenbegleitzettel:");
        group_frame(16, OUTPUT_TOP, 304, OUTPUT_BOTTOM, 12, 2, "Ausgabe:");
        // The last number is the place of the letter that chooses the entry: 3 in "10 CPI" is the
        // C, 4 in "12 CPI" the P, 6 in "Datei LPT1.PRN" the L. A changed label needs its number
        // and the key handler below changed with it.
        choice_at(4, 6, "Automatisch", 0);
        choice_at(6, 6, "Manuell", 0);
        choice_at(4, 24, "10 CPI", 3);
        choice_at(6, 24, "12 CPI", 4);
        choice_at(10, 6, "Duplikat erstellen", 0);
        choice_at(OUTPUT_ROWS[0], 6, "Datei LPT1.PRN", 6);
        choice_at(OUTPUT_ROWS[1], 6, "Drucker:", 1);
        choice_at(OUTPUT_ROWS[2], 6, "PDF-Ordner:", 4);
        paint::outline(FOLDER_BOX_LEFT, 16 * FOLDER_ROW - 4, FOLDER_BOX_RIGHT, 16 * FOLDER_ROW + 17, 15);
        // An empty variable counts as not set. The dialog only shows it and leaves the choices as
        // they are. Its first 15 characters after the 21 of the label fit the 40 of line.
        if (const char* forced = std::getenv("ZEP_PRINTER"); forced && *forced) {
            char line[40];
            std::snprintf(line, sizeof line, "Vorrang: ZEP_PRINTER=%.15s", cp437::from_utf8(forced).c_str());
            text_at(OVERRIDE_ROW, 2, line);
        }
        fill_field(0, shown_folder.c_str());

        // The drawing lambdas hold the values by reference and so show what these are at the time
        // of the call.
        auto draw_feed = [&] {
            draw_radio_button(30, 64, !manual);
            draw_radio_button(30, 96, manual);
        };
        auto draw_pitch = [&] {
            draw_radio_button(174, 64, !pitch);
            draw_radio_button(174, 96, pitch);
        };
        auto draw_duplicate = [&] { draw_check_box(32, 160, duplicate); };
        draw_feed();
        draw_pitch();
        draw_duplicate();
        draw_output(run);

        auto set = [&](int& value, int to, auto redraw) {
            // The value must change before redraw, which reads it. For the check box, to was
            // already worked out from the old value by the caller.
            value = to;
            hide_pointer();
            redraw();
            show_pointer();
        };
        ok = dialog.run(
            [&](const DialogEvent& e) {
                if (!e.click) {
                    if (e.key == 'A') set(manual, 0, draw_feed);
                    else if (e.key == 'M') set(manual, 1, draw_feed);
                    else if (e.key == 'C') set(pitch, 0, draw_pitch);
                    else if (e.key == 'P') set(pitch, 1, draw_pitch);
                    else if (e.key == 'D') set(duplicate, !duplicate, draw_duplicate);  // as the box's click
                    else if (e.key == 'L') choose_output(run, PRINT_TO_FILE);
                    else if (e.key == 'R') pick_printer(run);
                    else if (e.key == 'O') edit_folder(run);
                    return;
                }
                // Paper feed and pitch lie side by side at the same heights, so x decides between
                // them; a click from 158 to 162 in these rows changes nothing.
                const bool left = e.x > 21 && e.x < 158, right = e.x > 162 && e.x < 299;
                if (e.y > 62 && e.y < 80) {
                    if (left) set(manual, 0, draw_feed);
                    else if (right) set(pitch, 0, draw_pitch);
                } else if (e.y > 93 && e.y < 112) {
                    if (left) set(manual, 1, draw_feed);
                    else if (right) set(pitch, 1, draw_pitch);
                } else if (e.y > 157 && e.y < 176 && e.x > 21 && e.x < 299) {
                    set(duplicate, !duplicate, draw_duplicate);
                } else if (e.x > 21 && e.x < 299) {
                    // Reached for heights outside the three bands above, the last of which ends at
                    // 175, well before the first output row at 222.
                    switch (output_row_at(e.y)) {
                        case 0: choose_output(run, PRINT_TO_FILE); break;
                        case 1: pick_printer(run); break;
                        case 2: edit_folder(run); break;
                        default: break;
                    }
                }
            },
            printer_help_at);
    }
    char typed[FIELD_CELLS + 1];
    // The field is read before the text mode ends, and typed is then compared with shown_folder. A
    // stored folder of 40 characters shows its first 31; when typed still equals these, the stored
    // one is left whole.
    read_field(0, 1, typed);
    end_text_mode(form_fields);
    if (!ok) return;
    settings.manual_feed = static_cast<std::int16_t>(manual);
    settings.pitch = static_cast<std::int16_t>(pitch);
    settings.duplicate = static_cast<std::int16_t>(duplicate);
    // Writes the three values above; the output, printer and folder belong to printer_settings and
    // are saved separately at the end.
    save_settings();

    printer_settings.print_to = std::int16_t(run.print_to);
    // The size limits the copy to the fixed array and keeps its ending zero; a longer name is cut.
    std::snprintf(printer_settings.printer, sizeof printer_settings.printer, "%s", run.printer.c_str());
    // An emptied field proposes the default folder again; an untouched one keeps the whole folder.
    if (!typed[0])
        std::snprintf(printer_settings.pdf_folder, sizeof printer_settings.pdf_folder, "%s", PrinterSettings{}.pdf_folder);
    else if (shown_folder != typed)
        std::snprintf(printer_settings.pdf_folder, sizeof printer_settings.pdf_folder, "%s",
                      cp437::to_utf8(typed).c_str());
    save_printer_settings();
}

void drive_dialog() {
    // Port 0x70 selects the CMOS register that the next read of port 0x71 returns, so the two must
    // stay together. Register 0x10 holds the diskette types, A in the upper four bits and B in the
    // lower: 0x42 means type 4 for A and type 2 for B.
    cmos::out_port(0x70, 0x10);
    const std::uint8_t types = cmos::in_port(0x71);
    const int type_a = types >> 4, type_b = types & 0x0F;

    SettingsDialog dialog(Frame{17, 9, 40, 11, "Diskettenlaufwerk-Installation", 64, 170, 133});
    char line_a[40], line_b[40];
    describe_drive(line_a, 'A', type_a);
    describe_drive(line_b, 'B', type_b);
    text_at(2, 1, " Diskettenlaufwerk:");
    // Only with both drives is there something to choose. With one, its line stands in the first
    // row whatever its letter, and the handler below ignores all events.
    const bool two = type_a && type_b;
    if (two) {
        text_at(4, 6, line_a);
        text_at(6, 6, line_b);
    } else if (type_a || type_b) {
        text_at(4, 6, type_a ? line_a : line_b);
        draw_radio_button(30, 64, true);
    } else {
        text_at(4, 6, "     Achtung! Keine            ");
        text_at(6, 3, "  Diskettenlaufwerke vorhanden.");
    }

    const dos::Drive stored = settings.drive;
    // Past this line the stored drive exists. With no drive at all, a stored A and a stored B both
    // end the program here, after the notice has been drawn.
    if ((stored == DRIVE_A && !type_a) || (stored == DRIVE_B && !type_b)) end_with_drive_error();

    dos::Drive selection = stored;
    auto draw_selection = [&] {
        draw_radio_button(30, 64, selection == DRIVE_A);
        draw_radio_button(30, 96, selection == DRIVE_B);
    };
    if (two) draw_selection();

    bool ok = dialog.run([&](const DialogEvent& e) {
        if (!two) return;
        // Stays empty for a key or a click that hits neither drive, and then nothing is redrawn.
        std::optional<dos::Drive> to;
        if (!e.click) {
            if (e.key == 'A') to = DRIVE_A;
            else if (e.key == 'B') to = DRIVE_B;
        } else if (e.x > 21 && e.x < 299) {
            // A answers from 52 to 79, B from 94 to 111, around their buttons at 64 and 96.
            if (e.y > 51 && e.y < 80) to = DRIVE_A;
            else if (e.y > 93 && e.y < 112) to = DRIVE_B;
        }
        if (!to) return;
        selection = *to;
        hide_pointer();
        draw_selection();
        show_pointer();
    });
    if (!ok) return;
    // With a single drive the stored one stays, but OK writes the file all the same.
    if (two) settings.drive = selection;
    save_settings();
}

void discount_dialog() {
    SettingsDialog dialog(Frame{20, 9, 34, 10, "Skonto-Grundeinstellung", 40, 146, 117});
    // In tenths of a percent, as stored; draw_discount_value does the scaling for the screen.
    double value = settings.discount_default;

    text_at(2, 4, "         % Skonto            ");
    paint::sunken_box(33, 57, 78, 86);
    draw_button(204, 48, BUTTON_INCREASE, 0);
    draw_button(204, 76, BUTTON_DECREASE, 0);
    draw_discount_value(value);

    // Changes the value before drawing it. Keys come through here too, so the picture button is
    // also pressed for an arrow key.
    auto step = [&](int image, int y, double by) {
        value += by;
        press_dialog_button(204, y, image);
        draw_discount_value(value);
    };
    bool ok = dialog.run([&](const DialogEvent& e) {
        const bool on_buttons = e.click && e.x >= 204 && e.x <= 246;
        // Arrow and page keys come with key 0 and their code in extended. On the picture buttons
        // the height decides: 41 to 71 is up, 73 to 98 is down, and 72 is neither.
        const bool up = (!e.click && e.key == 0 && (e.extended == KEY_UP || e.extended == KEY_PGUP)) ||
                        (on_buttons && e.y > 40 && e.y < 72);
        const bool down = (!e.click && e.key == 0 && (e.extended == KEY_DOWN || e.extended == KEY_PGDN)) ||
                          (on_buttons && e.y > 72 && e.y < 99);
        // The limits are tested before the step of 5.0, half a percent. From 145 it goes to 150,
        // shown as 15.0, and stops; from 10 it goes down to 5, shown as 0.5, and stops. A stored
        // 0.0 can only go up.
        if (up && value < 150.0) step(BUTTON_INCREASE, 48, 5.0);
        else if (down && value > 5.0) step(BUTTON_DECREASE, 76, -5.0);
    });
    if (!ok) return;
    settings.discount_default = value;
    save_settings();
}

void month_break_dialog() {
    SettingsDialog dialog(Frame{20, 9, 34, 10, "Monatsumbruch", 40, 146, 117});
    // 1 stands for the 15th; any other value shows the 1st as chosen.
    int fifteenth = settings.month_break == 1;

    text_at(3, 4, "    zum  1. des Monats ");
    text_at(5, 4, "    zum 15. des Monats ");
    auto draw_selection = [&] {
        draw_radio_button(46, 48, !fifteenth);
        draw_radio_button(46, 80, fifteenth);
    };
    draw_selection();

    bool ok = dialog.run([&](const DialogEvent& e) {
        int to = -1;
        // 0 is the 1st, 1 the 15th and -1 no choice. Clicks count from 46 to 63 for the 1st and
        // from 78 to 95 for the 15th; between them the choice stays.
        if (!e.click) to = e.key == 'M' ? 0 : e.key == 'O' ? 1 : -1;
        else if (e.x > 40 && e.x < 230) to = e.y > 45 && e.y < 64 ? 0 : e.y > 77 && e.y < 96 ? 1 : -1;
        if (to < 0) return;
        fifteenth = to;
        hide_pointer();
        draw_selection();
        show_pointer();
    });
    if (!ok) return;
    // Stored after OK alone; until then the choice lives in fifteenth, which the lambdas share by
    // reference.
    settings.month_break = static_cast<std::int16_t>(fifteenth);
    save_settings();
}
