// From the keys of the window to the BIOS pairs of the stand-in keyboard. SDL scancodes name key
// positions (they are the USB HID usage ids), as PC scan codes do; SDL keycodes name what the
// user's layout puts on the key. Alt and Ctrl with a letter go by the letter, as a national
// keyboard driver delivered them: a German keyboard's Z (the key right of T) gives Alt+Z's 0x2C,
// the code of the key left of X on the standard layout. Everything else goes by position.
// This header carries no SDL types: the table is tested without a window.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/bios/keyboard.h"

namespace sdl_front {

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;       // left Alt; right Alt is AltGr, whose characters come as text
    bool num_lock = false;
};

// PC scan code of the key at this SDL scancode position, 0 for keys the PC keyboard lacks.
std::uint8_t pc_scan_code(int sdl_scancode);

// The keystroke a key press gives by itself: Enter, Esc, Tab, Backspace, the F-keys, the cursor
// block and the keypad's cursor keys (Num Lock off), each with Shift, Ctrl and Alt as the BIOS
// codes them, Ctrl+letter and Alt+letter by the letter of the layout (sdl_keycode; a key whose
// layout has no Latin letter there keeps the letter of its position), Alt+digit by position.
// Nothing for keys that type text: their characters arrive as text input (text_keystroke).
std::optional<bios::KeyStroke> keystroke_for_key(int sdl_scancode, int sdl_keycode, KeyModifiers mods);

// A typed character (one UTF-8 code point) as the BIOS pair: the code page 437 character with the
// scan code of the key that typed it (sdl_scancode, or -1 when unknown: then the US position of
// the character). Nothing for characters the code page lacks or control characters.
std::optional<bios::KeyStroke> text_keystroke(char32_t character, int sdl_scancode);

}  // namespace sdl_front
