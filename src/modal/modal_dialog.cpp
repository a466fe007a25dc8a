/*
 * Polls the keyboard and then the mouse, and turns a key or a click into a button choice or a hook
 * call until one answers with 0 or more. Keys pass through binding and, for an unbound Esc,
 * escape_button; clicks pass through button_at. Both ways meet in choose, so a key gives the same
 * pressed look and result as a click. Nothing is kept between runs; what the hooks need travels in
 * Dialog::context.
 */
#include "modal/modal_dialog.h"

#include "platform/bios/keyboard.h"

namespace modal {
namespace {

constexpr int KEY_ESCAPE = 27;

// The first matching entry wins. A plain key ignores extended, and an extended key matches only
// entries whose key is 0.
int binding(const Dialog& d, int key, int extended) {
    for (int i = 0; i < d.key_count; ++i) {
        const Key& k = d.keys[i];
        if (key != 0 ? k.key == key : k.key == 0 && k.extended == extended) return k.button;
    }
    return -1;
}

// The button Esc chooses, or -1: Esc is a key for on_key.
int escape_button(const Dialog& d) {
    if (d.escape >= 0) return d.escape;
    if (d.escape != ESC_CANCELS || d.button_count == 0) return -1;
    return d.button_count > 1 ? 1 : 0;
}

// A negative answer from chosen keeps the dialog open; without that hook the button's own result
// decides.
int choose(const Dialog& d, int button) {
    const Button& b = d.buttons[button];
    if (b.image >= 0 && d.press) d.press(b);
    return d.chosen ? d.chosen(button, d.context) : b.result;
}

}  // namespace

int bios_key_waiting() { return bios::key_ready() ? 1 : 0; }

void read_bios_key(int& key, int& extended) {
    // The low byte is the character, the high byte the scan code: F10 arrives as 0x4400 and
    // becomes key 0, extended 68.
    const std::uint16_t k = bios::read_keystroke();
    key = k & 0xFF;
    extended = k >> 8;
}

int button_at(const Button* buttons, int count, int x, int y) {
    for (int i = 0; i < count; ++i) {
        const Button& b = buttons[i];
        // A key_choice button has right = -1 and left = 0, so no point can hit it.
        if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) return i;
    }
    return -1;
}

void wait_for_release(const Input& input) {
    if (!input.mouse) return;
    for (MouseState m = input.mouse(); m.left || m.right; m = input.mouse()) {
    }
}

int any_key_closes(int, int, void*) { return 0; }

int run(const Dialog& d) {
    const Input& in = *d.input;
    if (d.release_first) wait_for_release(in);
    for (;;) {
        bool mouse_waits = false;
        if (in.key_waiting()) {
            int key = 0, extended = 0;
            in.read_key(key, extended);
            // Folded before the lookup, so with upper_case set the bindings must name capital
            // letters.
            if (d.upper_case && key >= 'a' && key <= 'z') key -= 'a' - 'A';
            int button = binding(d, key, extended);
            if (button < 0 && key == KEY_ESCAPE) button = escape_button(d);
            const int r = button >= 0 ? choose(d, button)
                          : d.on_key  ? d.on_key(key, extended, d.context)
                                      : GO_ON;
            if (r >= 0) return r;
            // on_pointer still runs in this turn; just the click handling below is skipped.
            mouse_waits = r == NEXT_TURN;
        }
        if (!in.mouse) continue;
        const MouseState m = in.mouse();
        if (d.on_pointer) {
            const int r = d.on_pointer(m, d.context);
            if (r >= 0) return r;
        }
        if (!m.left || mouse_waits) continue;
        const int x = m.x - d.origin_x, y = m.y - d.origin_y;
        const int button = button_at(d.buttons, d.button_count, x, y);
        if (button >= 0) {
            const int r = choose(d, button);
            if (r >= 0) return r;
            continue;
        }
        if (!d.on_click) continue;
        const int r = d.on_click(x, y, d.context);
        if (r >= 0) return r;
        if (d.release_after_click) wait_for_release(in);
    }
}

}  // namespace modal
