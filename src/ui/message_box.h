// The one modal message window: a title, a one-line message and one to three buttons.
#pragma once

inline constexpr int BUTTONS_OK = 0;
inline constexpr int BUTTONS_OK_CANCEL = 1;
inline constexpr int BUTTONS_ACCEPT_CANCEL = 2;
inline constexpr int BUTTONS_YES_NO = 3;
inline constexpr int BUTTONS_YES_NO_CANCEL = 4;

// column, row: the box's first cell row (counted from 0). Returns 1 for the first button,
// 0 for the second, 2 for the third.
int MessageBox(int column, int row, int background, int button_set, const char* title,
               const char* text);
