/*
 * Polls mouse and keyboard for the rest of the program and bundles both into the two input tables
 * that the modal loops take. mouse_init sets mouse_present, and the pointer functions branch on
 * it: without a driver, positions go to a virtual pointer that mouse_state reports with no button
 * held. Both tables share mouse_state and differ only in where keys come from.
 */
#include "ui/input.h"

#include "platform/bios/keyboard.h"
#include "platform/mouse/mouse.h"

void mouse_init() {
    std::int16_t buttons = 0;
    if (mouse::reset(buttons) == mouse::DRIVER_INSTALLED) {
        mouse_present = 1;
        mouse::set_vertical_range(0, 479);
    } else {
        mouse_present = 0;
        virtual_pointer_x = 319;
        virtual_pointer_y = 239;
    }
}

void show_pointer() {
    if (!mouse_present) return;
    // Calls nest: after two hides from a count of 1, the first show only brings it from -1 to 0,
    // and the second makes the pointer visible.
    if (++pointer_show_count == 1) mouse::show_pointer();
}

void hide_pointer() {
    if (!mouse_present) return;
    if (--pointer_show_count == 0) mouse::hide_pointer();
}

void set_pointer_position(int x, int y) {
    if (mouse_present) {
        mouse::set_position(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    } else {
        virtual_pointer_x = static_cast<std::int16_t>(x);
        virtual_pointer_y = static_cast<std::int16_t>(y);
    }
}

MouseState mouse_state() {
    if (!mouse_present) {
        // Without a driver the loops still poll; give the front end its turn.
        std::int16_t b, x, y;
        mouse::get_state(b, x, y);
        return MouseState{virtual_pointer_x, virtual_pointer_y, 0, 0};
    }
    std::int16_t buttons, x, y;
    mouse::get_state(buttons, x, y);
    // Bit 0 is the left button and bit 1 the right, so buttons == 2 gives left 0, right 1.
    return MouseState{x, y, static_cast<std::int16_t>(buttons & 1),
                      static_cast<std::int16_t>((buttons >> 1) & 1)};
}

int left_button_down() { return mouse_state().left; }
int right_button_down() { return mouse_state().right; }

int mouse_button_down() {
    // One poll serves both tests, so they describe the same moment.
    MouseState s = mouse_state();
    return (s.left || s.right) ? 1 : 0;
}

void wait_for_release() { modal::wait_for_release(dialog_input); }

int key_waiting() { return bios::key_ready() ? 1 : 0; }

int read_key() { return dos::read_console_char(); }

void read_key_event(int& key, int& extended) {
    key = read_key();
    // F1 arrives as 0, then 0x3B; leaving the second code unread would make it look like a typed
    // character.
    extended = key == 0 ? read_key() : 0;
}

const modal::Input dialog_input = {key_waiting, read_key_event, mouse_state};
const modal::Input bios_input = {modal::bios_key_waiting, modal::read_bios_key, mouse_state};

void wait_for_key_or_click() {
    modal::Dialog box{&bios_input, 0, 0, nullptr, 0, nullptr, 0};
    box.on_key = modal::any_key_closes;
    box.on_pointer = [](const MouseState& m, void*) { return m.left || m.right ? 0 : modal::GO_ON; };
    modal::run(box);
    wait_for_release();
}
