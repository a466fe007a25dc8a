// The window both imports show their lines in: what a file holds before its payments are taken
// (with "Übernehmen" and "Abbruch"), and how the import went (with "OK").
#pragma once

inline constexpr int MAX_LINES = 14;
inline constexpr int LINE_SIZE = 256;  // room to format a line before it is cut to LINE_WIDTH
inline constexpr int LINE_WIDTH = 58;

struct Lines {
    int count = 0;
    char text[MAX_LINES][LINE_SIZE];
};

// One line, cut to LINE_WIDTH; nothing once the window is full.
[[gnu::format(printf, 2, 3)]] void add_line(Lines& lines, const char* format, ...);
// A long text over as many lines as it needs, broken at blanks.
void add_wrapped(Lines& lines, const char* text);
// Whether a file's payments fit into the block as settling the form will leave it: "Alle
// Zahlungen passen in den Block." or "Nur 3 der 5 Zahlungen passen noch in den Block."
void add_room_line(Lines& lines, long payments);

// The lines in a framed window with "Übernehmen" and "Abbruch" (ask) or "OK": 1 for the first
// button, 0 for the second.
int show_lines(const char* title, const Lines& lines, bool ask);
