// Mouse and keyboard input as every loop of the program polls it.
#pragma once

#include <cstdint>

#include "modal/modal_dialog.h"

extern std::int16_t mouse_present;
extern std::int16_t pointer_show_count;
extern std::int16_t virtual_pointer_x, virtual_pointer_y;

void mouse_init();
void show_pointer();
void hide_pointer();
void set_pointer_position(int x, int y);
MouseState mouse_state();
int left_button_down();
int right_button_down();
int mouse_button_down();
// Waits until no mouse button is held.
void wait_for_release();

int key_waiting();
// Console input without echo: the character, or 0 and then the extended code on a second call.
int read_key();
// Reads a whole key event: key 1..255, or key 0 with the extended code in extended.
void read_key_event(int& key, int& extended);

// The keyboard and the mouse above, as every dialog of the program polls them.
extern const modal::Input dialog_input;
// The BIOS keyboard (the character and the scan code of each key) and the mouse, for the windows
// that must not read the DOS console: the critical-error question and the fatal error box.
extern const modal::Input bios_input;

// Before the program ends on its own: waits for a key (read from the BIOS, so that it does not
// reach the prompt) or any mouse button, and for the button's release.
void wait_for_key_or_click();

// Extended key codes used by the toolkit.
inline constexpr int KEY_F1 = 0x3B;
inline constexpr int KEY_F2 = 0x3C;
inline constexpr int KEY_F10 = 0x44;
inline constexpr int KEY_UP = 0x48;
inline constexpr int KEY_PGUP = 0x49;
inline constexpr int KEY_LEFT = 0x4B;
inline constexpr int KEY_RIGHT = 0x4D;
inline constexpr int KEY_DOWN = 0x50;
inline constexpr int KEY_PGDN = 0x51;
inline constexpr int KEY_HOME = 0x47;
inline constexpr int KEY_END = 0x4F;
inline constexpr int KEY_DEL = 0x53;
inline constexpr int KEY_SHIFT_TAB = 0x0F;
inline constexpr int KEY_CTRL_HOME = 0x77;
inline constexpr int KEY_CTRL_END = 0x75;
inline constexpr int KEY_CTRL_PGUP = 0x84;
inline constexpr int KEY_CTRL_PGDN = 0x76;
inline constexpr int KEY_ENTER = 13;
inline constexpr int KEY_ESC = 27;
inline constexpr int KEY_TAB = 9;
inline constexpr int KEY_BACKSPACE = 8;
