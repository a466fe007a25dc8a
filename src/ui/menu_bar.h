// The menu bar on the second screen row and its pull-down panels. A chosen item becomes the
// command (menu, item) that the program's dispatcher runs.
#pragma once

#include <cstdint>

inline constexpr int MENU_COUNT = 5;
inline constexpr int MAX_MENU_ITEMS = 10;

struct MenuItem {
    const char* label;
    std::int16_t hot_index;  // the letter drawn in hot_colour
    char letter;             // compared with the typed key in upper case
    std::uint8_t alt_code;   // scan code of the letter key
    // The item of its CommandId (and help key), -1: its place in the panel. "Bearbeiten" has
    // commands 9-14 of its own beyond its items, so an item below them takes the next number.
    std::int16_t command = -1;
};

struct Menu {
    const char* title;
    std::uint8_t bar_key;      // Alt code that opens the panel
    std::int16_t panel_width;  // columns; 0: no panel
    std::int16_t item_count;
    MenuItem items[2][MAX_MENU_ITEMS];  // [FORM_CREDIT / FORM_DEBIT][item]
};

struct MenuBar {
    // Index after each '|' of the bar string, ended by -1: 1, 8, 20, 32, 42, 48, -1.
    std::int16_t menu_positions[MENU_COUNT + 2];
    char bar_text[64];
    // Per form mode and menu: the hot letters of the items in item order.
    char letters[2][MENU_COUNT][MAX_MENU_ITEMS + 1];
};

extern MenuBar menu_bar;
extern const Menu MENUS[MENU_COUNT];

// What the bar needs from the program above the toolkit, handed in at start-up: the form's mode
// (FORM_CREDIT or FORM_DEBIT), which chooses the item labels and the help texts, and the runner of
// a chosen item's command. Until then the bar shows the transfer labels and runs nothing.
struct MenuBarLinks {
    int (*form_mode)();
    void (*run_command)(int menu, int item);
};
extern MenuBarLinks menu_bar_links;

// Builds the tables and draws the bar (black titles, red first letters, grey cells).
void draw_menu_bar();
// The five titles from column 3 of row 2, two blanks apart, first letters red on grey; the rest
// of each title in the current label_colour. Leaves the colours and the text window as it drew.
void draw_menu_titles();
// Text on the bar row where the titles start (row 2, column 3, whole-screen text window): black
// on grey with red hot letters, the pointer hidden until the caller's show_pointer.
void begin_menu_bar_row();
// Second handler of the main loop: 1 when the event opened a menu.
int menu_bar_handler(int key, int extended_key);
// Highlights the title, runs the panel, draws the title back. 1-based item or -1.
int open_menu(int menu);
// The item of the CommandId of the panel's k-th item (from 0), in the form's current mode.
int item_command(int menu, int k);
int run_pull_down(int menu);
int select_item(int xl, int yt, int xr, int menu, int yb);
void draw_menu_items(int menu);
// Raised bevel on the left, bottom and right of (a, b)-(c, d).
void draw_panel_bevel(int a, int b, int c, int d);

// Panel geometry in screen pixels: (x1, 32)-(x2, y2).
struct PanelRect {
    int x1, y1, x2, y2;
};
PanelRect panel_rect(int menu);
