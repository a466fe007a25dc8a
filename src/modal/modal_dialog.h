// One modal loop for every dialog. A dialog is described by data: its buttons (click area,
// picture, result), its key bindings and hooks for what its keys, clicks and the pointer do
// beyond them; run() polls the keyboard, then the mouse, once a turn, until a button or a hook
// ends the dialog with a result. Esc cancels: it chooses the cancel button unless the dialog
// says otherwise.
//
//     constexpr modal::Button BUTTONS[] = {{64, 197, 149, 218, 64, 197, PICTURE_OK, 1}, ...};
//     constexpr modal::Key KEYS[] = {{KEY_ENTER, 0, 0}, {0, KEY_F10, 0}};
//     modal::Dialog d{&input, origin_x, origin_y, BUTTONS, 2, KEYS, 2, press};
//     d.on_click = [](int x, int y, void* context) { ...; return modal::GO_ON; };
//     const int result = modal::run(d);
#pragma once

#include <cstdint>

// The pointer and the buttons as a loop reads them: x 0-639, y 0-479 in screen pixels; left and
// right 1 while held.
struct MouseState {
    std::int16_t x, y;
    std::int16_t left, right;
};

namespace modal {

// Where a dialog's input comes from.
struct Input {
    int (*key_waiting)();
    // Key 1-255 a plain key (extended is then of no meaning); key 0 an extended key.
    void (*read_key)(int& key, int& extended);
    MouseState (*mouse)();  // null: a dialog without a mouse
};

// The BIOS keyboard as a dialog's keys: whether a key waits, and the next one as its character
// and its scan code.
int bios_key_waiting();
void read_bios_key(int& key, int& extended);

// A button: its click area relative to the dialog's origin (bounds inclusive), where its
// picture stands, which picture it is (-1: none, and no pressed look) and its result.
struct Button {
    std::int16_t left, top, right, bottom;
    std::int16_t x, y;
    std::int16_t image;
    std::int16_t result;
};

// A choice that only a key makes: no click area, no picture.
constexpr Button key_choice(int result) { return Button{0, 0, -1, -1, 0, 0, -1, std::int16_t(result)}; }

// A key that chooses a button, shown pressed as if clicked. Plain keys match on key alone,
// extended keys (key 0) on extended.
struct Key {
    std::int16_t key;
    std::int16_t extended;
    std::int16_t button;
};

// What Esc chooses in a dialog (Dialog::escape), shown pressed as a key's button is: a button's
// index, or its cancel button: the second, or the only one. A dialog without buttons hands Esc
// to on_key.
inline constexpr int ESC_CANCELS = -1;
// Esc chooses nothing: it goes to on_key as any other key does (a dialog that ignores it).
inline constexpr int ESC_IS_A_KEY = -2;

// What hooks answer besides a result (0 or more), which ends the dialog with it.
inline constexpr int GO_ON = -1;
// From on_key: the key was acted on; the mouse is read but its buttons count only next turn.
inline constexpr int NEXT_TURN = -2;

struct Dialog {
    const Input* input;
    int origin_x, origin_y;  // the screen pixel that clicks are made relative to
    const Button* buttons;
    int button_count;
    const Key* keys;
    int key_count;
    // The pressed look of a chosen button that has a picture; it returns with no mouse button
    // held.
    void (*press)(const Button& button) = nullptr;
    // After the pressed look: the result to end with, or GO_ON to stay open. Null: every button
    // ends the dialog with its own result.
    int (*chosen)(int button, void* context) = nullptr;
    // A key no binding takes.
    int (*on_key)(int key, int extended, void* context) = nullptr;
    // A left press beside the buttons, relative to the origin.
    int (*on_click)(int x, int y, void* context) = nullptr;
    // Every turn, with the mouse as read, before its buttons count (a highlight under the
    // pointer, a window that any button closes).
    int (*on_pointer)(const MouseState& mouse, void* context) = nullptr;
    void* context = nullptr;
    bool upper_case = false;           // plain keys a-z reach bindings and on_key upper-cased
    bool release_first = false;        // the press that opened the dialog does not act in it
    bool release_after_click = false;  // one press beside the buttons is one click
    int escape = ESC_CANCELS;          // a key binding of Esc comes first
};

int run(const Dialog& dialog);

// An on_key for a window that any key closes (with 0).
int any_key_closes(int key, int extended, void* context);

// The first button whose area holds (x, y), or -1.
int button_at(const Button* buttons, int count, int x, int y);

// Waits until no mouse button is held.
void wait_for_release(const Input& input);

}  // namespace modal
