/*
 * Shows the modal dialogs for the printer, the diskette drive, the default discount and the month
 * break. Each builds a SettingsDialog, which draws the frame and the two buttons, paints its own
 * controls, and calls run with a handler that changes a local copy and redraws it. The global
 * settings are changed only after OK and then saved, so cancel leaves them as they were. The drive
 * dialog can also end the program, when the stored drive does not fit the machine.
 */
#include "settings/settings_dialogs.h"

#include <cstdio>
#include <cstring>

#include "dos/ems_buffer.h"
#include "platform/cmos/cmos.h"
#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "settings/settings.h"
#include "ui/dialog.h"
#include "ui/fatal_error.h"
#include "ui/input.h"
#include "ui/text.h"

namespace {

// Where a dialog stands and where its OK and cancel buttons are (pixels relative to its origin).
struct Frame {
    // Column and row count character cells of 8 by 16 pixels: 17, 7 puts the origin at pixel 136,
    // 112.
    int column, row, width, height;
    const char* title;
    int ok_x, cancel_x, button_y;
};

// One object serves one showing: the constructor opens the dialog and run closes it, so the
// controls are painted between the two and run is called once.
class SettingsDialog {
public:
    explicit SettingsDialog(const Frame& frame) : frame_(frame) {
        text_colour = 15;
        background_colour = 3;
        open_dialog(frame.column, frame.row, frame.width, frame.title, frame.height);
        gfx::set_colour(background_colour);
        draw_button(frame.ok_x, frame.button_y, BUTTON_OK, 0);
        draw_button(frame.cancel_x, frame.button_y, BUTTON_CANCEL, 0);
    }

    // Runs the loop; on_event gets every key and click that is not OK or cancel. True for OK;
    // the dialog has closed.
    template <typename OnEvent>
    bool run(OnEvent on_event) {
        show_pointer();
        // OK carries the value 1 and cancel 0; the result of modal::run is compared with that 1
        // below.
        const modal::Button buttons[2] = {picture_button(frame_.ok_x, frame_.button_y, BUTTON_OK, 1),
                                          picture_button(frame_.cancel_x, frame_.button_y, BUTTON_CANCEL, 0)};
        modal::Dialog d{&dialog_input, 8 * frame_.column, 16 * frame_.row, buttons, 2, CONFIRM_CANCEL_KEYS, 3,
                        press_picture_button};
        // Letters reach the handlers as capitals, which is why they test for 'A' or 'M' alone.
        d.upper_case = true;
        d.release_after_click = true;
        send_events_to(d, on_event);
        const bool ok = modal::run(d) == 1;
        close_dialog();
        return ok;
    }

private:
    KeepColours keep_;  // first, so that it notes the colours before the frame sets its own
    Frame frame_;
};

// ---- drives ------------------------------------------------------------------------------

constexpr int DRIVE_A = 1;
constexpr int DRIVE_B = 2;

// The drive's line for a CMOS drive type, "A:" or "B:" in front.
void describe_drive(char (&out)[40], char letter, int type) {
    const char* text;
    switch (type) {
        case 1: text = ":  ( 5.25 Zoll, 360 KByte )"; break;
        case 2: text = ":  ( 5.25 Zoll, 1.2 MByte )"; break;
        case 3: text = ":  ( 3.5  Zoll, 700 KByte )"; break;
        case 4: text = ":  ( 3.5 Zoll, 1.44 MByte )"; break;
        default: text = ":  (   unbekannter Typ    )"; break;
    }
    std::snprintf(out, sizeof out, "%c%s", letter, text);
}

// Does not return, so the open dialog is never closed the usual way. Unsaved payments are kept
// before the EMS memory is released, and graphics mode ends before the messages are printed. A
// null name means there is no saved file to report.
[[noreturn]] void end_with_drive_error() {
    const char* kept = keep_unsaved_block();
    gfx::close_graph();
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
    // The value is in tenths of a percent, so 30.0 shows as 3.0. The fixed width of four
    // characters overwrites the old digits when 10.0 gives way to 9.5.
    std::snprintf(text, sizeof text, "%4.1lf", value * 0.1);
    hide_pointer();
    text_at(4, 4, text);
    show_pointer();
}

}  // namespace

void printer_dialog() {
    SettingsDialog dialog(Frame{17, 7, 40, 15, "Druckerinstallation", 64, 170, 197});
    // Working copies as 0 or 1; any stored number other than 1 counts as 0.
    int manual = settings.manual_feed == 1, pitch = settings.pitch == 1,
        duplicate = settings.duplicate == 1;

    group_frame(16, 40, 156, 118, 2, 2, "Papierzuführung:"_cp);
    group_frame(164, 40, 304, 118, 2, 20, "Zeichenteilung:");
    group_frame(16, 136, 304, 186, 8, 2, "Diskettenbegleitzettel:");
    // The last number matches the place of the key's letter in the text, counted from 0: 3 is the
    // C of "10 CPI", 4 the P of "12 CPI", the keys the handler tests.
    choice_at(4, 6, "Automatisch", 0);
    choice_at(6, 6, "Manuell", 0);
    choice_at(4, 24, "10 CPI", 3);
    choice_at(6, 24, "12 CPI", 4);
    choice_at(10, 6, "Duplikat erstellen", 0);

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

    // The value changes before redraw runs, because the drawing lambdas read the variables by
    // reference. The pointer is hidden while the picture under it changes.
    auto set = [&](int& value, int to, auto redraw) {
        value = to;
        hide_pointer();
        redraw();
        show_pointer();
    };
    bool ok = dialog.run([&](const DialogEvent& e) {
        if (!e.click) {
            if (e.key == 'A') set(manual, 0, draw_feed);
            else if (e.key == 'M') set(manual, 1, draw_feed);
            else if (e.key == 'C') set(pitch, 0, draw_pitch);
            else if (e.key == 'P') set(pitch, 1, draw_pitch);
            else if (e.key == 'D') set(duplicate, !duplicate, draw_duplicate);  // as the box's click
            return;
        }
        // Two columns with a gap between them, where a click on a radio button's line does
        // nothing. A click at 200, 100 is in the right column and the second band, so it chooses
        // 12 CPI.
        const bool left = e.x > 21 && e.x < 158, right = e.x > 162 && e.x < 299;
        if (e.y > 62 && e.y < 80) {
            if (left) set(manual, 0, draw_feed);
            else if (right) set(pitch, 0, draw_pitch);
        } else if (e.y > 93 && e.y < 112) {
            if (left) set(manual, 1, draw_feed);
            else if (right) set(pitch, 1, draw_pitch);
        } else if (e.y > 157 && e.y < 176 && e.x > 21 && e.x < 299) {
            set(duplicate, !duplicate, draw_duplicate);
        }
    });
    if (!ok) return;
    settings.manual_feed = static_cast<std::int16_t>(manual);
    settings.pitch = static_cast<std::int16_t>(pitch);
    settings.duplicate = static_cast<std::int16_t>(duplicate);
    // The result can be dropped here: save_settings reports its own failures.
    save_settings();
}

void drive_dialog() {
    // The register number goes to port 0x70 before the value is read from 0x71. The high half of
    // the byte is the type of drive A, the low half that of B, and 0 means no drive: 0x42 gives A
    // type 4 (1.44 MByte) and B type 2 (1.2 MByte).
    cmos::out_port(0x70, 0x10);
    const std::uint8_t types = cmos::in_port(0x71);
    const int type_a = types >> 4, type_b = types & 0x0F;

    SettingsDialog dialog(Frame{17, 9, 40, 11, "Diskettenlaufwerk-Installation", 64, 170, 133});
    char line_a[40], line_b[40];
    describe_drive(line_a, 'A', type_a);
    describe_drive(line_b, 'B', type_b);
    text_at(2, 1, " Diskettenlaufwerk:");
    const bool two = type_a && type_b;
    if (two) {
        text_at(4, 6, line_a);
        text_at(6, 6, line_b);
    } else if (type_a || type_b) {
        // A single drive stands on the first line whatever its letter, with its button already
        // set, as there is nothing to choose.
        text_at(4, 6, type_a ? line_a : line_b);
        draw_radio_button(30, 64, true);
    } else {
        text_at(4, 6, "     Achtung! Keine            ");
        text_at(6, 3, "  Diskettenlaufwerke vorhanden.");
    }

    const int stored = settings.drive;
    // A stored 0 passes only when the machine has no drive, 1 needs a drive A and 2 a drive B.
    // With types 4 and 0, a stored 2 ends the program here.
    if ((stored == 0 && (type_a || type_b)) || (stored == DRIVE_A && !type_a) ||
        (stored == DRIVE_B && !type_b))
        end_with_drive_error();

    int selection = stored;
    auto draw_selection = [&] {
        draw_radio_button(30, 64, selection == DRIVE_A);
        draw_radio_button(30, 96, selection == DRIVE_B);
    };
    if (two) draw_selection();

    bool ok = dialog.run([&](const DialogEvent& e) {
        if (!two) return;
        // 0 stands for a key or click that hits neither drive and leaves the selection alone.
        int to = 0;
        if (!e.click) to = e.key == 'A' ? DRIVE_A : e.key == 'B' ? DRIVE_B : 0;
        else if (e.x > 21 && e.x < 299) to = e.y > 51 && e.y < 80 ? DRIVE_A : e.y > 93 && e.y < 112 ? DRIVE_B : 0;
        if (!to) return;
        selection = to;
        hide_pointer();
        draw_selection();
        show_pointer();
    });
    if (!ok) return;
    // With fewer than two drives the handler ignores every event, so OK saves the settings with
    // the drive unchanged.
    if (two) settings.drive = static_cast<std::int16_t>(selection);
    save_settings();
}

void discount_dialog() {
    SettingsDialog dialog(Frame{20, 9, 34, 10, "Skonto-Grundeinstellung", 40, 146, 117});
    double value = settings.discount_default;

    text_at(2, 4, "         % Skonto            ");
    gfx::set_colour(8);
    gfx::rectangle(33, 57, 78, 86);
    gfx::set_colour(15);
    gfx::rectangle(36, 60, 75, 83);
    draw_button(204, 48, BUTTON_INCREASE, 0);
    draw_button(204, 76, BUTTON_DECREASE, 0);
    draw_discount_value(value);

    // Shared by keys and clicks, so that an arrow key also shows the button on the screen being
    // pressed.
    auto step = [&](int image, int y, double by) {
        value += by;
        press_dialog_button(204, y, image);
        draw_discount_value(value);
    };
    bool ok = dialog.run([&](const DialogEvent& e) {
        const bool on_buttons = e.click && e.x >= 204 && e.x <= 246;
        // A key of 0 marks a key without a character, told apart by its extended code. A click
        // exactly at y 72, between the two buttons, counts for neither.
        const bool up = (!e.click && e.key == 0 && (e.extended == KEY_UP || e.extended == KEY_PGUP)) ||
                        (on_buttons && e.y > 40 && e.y < 72);
        const bool down = (!e.click && e.key == 0 && (e.extended == KEY_DOWN || e.extended == KEY_PGDN)) ||
                          (on_buttons && e.y > 72 && e.y < 99);
        // Steps of half a percent. The limits are tested before the step: from the default 30.0
        // the value climbs to 150.0 (15 percent) or falls to 5.0 (0.5 percent) and stops there.
        if (up && value < 150.0) step(BUTTON_INCREASE, 48, 5.0);
        else if (down && value > 5.0) step(BUTTON_DECREASE, 76, -5.0);
    });
    if (!ok) return;
    settings.discount_default = value;
    save_settings();
}

void month_break_dialog() {
    SettingsDialog dialog(Frame{20, 9, 34, 10, "Monatsumbruch", 40, 146, 117});
    int fifteenth = settings.month_break == 1;

    text_at(3, 4, "    zum  1. des Monats ");
    text_at(5, 4, "    zum 15. des Monats ");
    auto draw_selection = [&] {
        draw_radio_button(46, 48, !fifteenth);
        draw_radio_button(46, 80, fifteenth);
    };
    draw_selection();

    bool ok = dialog.run([&](const DialogEvent& e) {
        // Here 0 is a real choice, the 1st, so -1 stands for no hit.
        int to = -1;
        // The keys are the first two letters of "Monats": M for the 1st, O for the 15th.
        if (!e.click) to = e.key == 'M' ? 0 : e.key == 'O' ? 1 : -1;
        else if (e.x > 40 && e.x < 230) to = e.y > 45 && e.y < 64 ? 0 : e.y > 77 && e.y < 96 ? 1 : -1;
        if (to < 0) return;
        fifteenth = to;
        hide_pointer();
        draw_selection();
        show_pointer();
    });
    if (!ok) return;
    settings.month_break = static_cast<std::int16_t>(fifteenth);
    save_settings();
}
