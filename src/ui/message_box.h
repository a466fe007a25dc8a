// The one modal message window: a title, a message of one or a few lines and one to three
// buttons.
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

// The column that centres a box of the one-line text on the screen's 80 columns; 0 when it is
// wider.
int centred_column(const char* text);

// Help group of the questions that come with a help text, and their items.
inline constexpr int HELP_QUESTIONS = 6;
inline constexpr int HELP_ACCOUNT_DIGITS = 0;  // an account whose check digits do not fit
inline constexpr int HELP_SUCCESSOR = 1;       // a dissolved bank code's successor
inline constexpr int HELP_PRINT_AGAIN = 2;     // a transfer's printout again, or the lists
// The same box with a help text: F1, or the right mouse button, shows the bubble of help key
// (HELP_QUESTIONS, help_item) over the box, which stays open.
int MessageBox(int column, int row, int background, int button_set, const char* title,
               const char* text, int help_item);

// The same box with several lines of text, one below the other; it grows downwards from row by
// one row for each line after the first. At most MESSAGE_MAX_LINES lines of at most
// MESSAGE_MAX_LENGTH characters: so much of the screen fits the window's 64 kB store. help_item
// as above, -1 for none.
inline constexpr int MESSAGE_MAX_LINES = 7;
inline constexpr int MESSAGE_MAX_LENGTH = 72;
int MessageBoxLines(int column, int row, int background, int button_set, const char* title,
                    const char* const* lines, int count, int help_item = -1);

// The note at start about the lines of a file that were not taken: "Hinweis" with the heading,
// the first of the kept lines and "... und N weitere" for the rest of count.
void MessageBoxNotes(const char* heading, const char (*lines)[72], int kept, int count);
