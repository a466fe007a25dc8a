// The one-line editor of the target-directory dialog.
#pragma once

#include <string>

// Edits text (code page 437) in the topmost window from (row, column) on, in a field of room
// cells. Printable keys append while there is room; Backspace and Cursor-left remove the last
// character, Delete clears the whole text. Returns 1 on Enter (text without trailing blanks),
// 0 on Escape (text as it stood).
int read_line(int row, int column, int room, std::string& text);
