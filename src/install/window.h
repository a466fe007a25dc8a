// The installer's window layer: framed windows over the picture, text in them, error boxes.
// Positions and sizes are text cells of 8 x 16 pixels (column, row, width, height); text
// positions inside a window count from its top-left cell, 0 based.
#pragma once

#include <string_view>

#include "modal/modal_dialog.h"

// Set while the target-directory dialog opens: its window gets the groove under the heading.
extern bool window_heading_flag;

// Saves the screen under the window, clears it to window_back_colour and draws the raised
// frame. Without memory for the saved area the installer ends on the text screen.
void open_window(int column, int row, int width, int height);
// Restores the area under the topmost window.
void close_window();
// Frees every saved area without drawing (the installer is ending).
void discard_windows();
// Screen cell of the topmost window's top-left corner.
void window_origin(int& column, int& row);
// Code page 437 text in the topmost window, window_text_colour on window_back_colour.
void write_text(std::string_view text, int row, int column);
// The installer's dialogs read the BIOS keyboard alone: no mouse.
extern const modal::Input keyboard_input;
// The dialog of a window without buttons: it ends with any key.
void wait_for_any_key();

// A box with the text in the error colours; waits for any key. Column -1 centres it, row -1
// puts it on row 11. A text too long for the screen keeps its start and its end.
void error_box(int column, int row, std::string_view text);
// error_box at (-1, -1), then the installer ends with a run-time error status.
[[noreturn]] void install_error(std::string_view text);

// The longest text an error box can show on the 80-column screen.
inline constexpr int MAX_BOX_TEXT = 74;
