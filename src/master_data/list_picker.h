// The one scrolling selection list of the program. Seven dialogs run the list: the three master-data pickers, the block
// overview, the search results, the text key selection, the choice of a DTAUS or CSV file to
// read in and of the place a CSV file goes to. Each gives its layout, its entries'
// row texts and what happens on a choice; the list does the rest (drawing, scrolling, paging,
// the highlight under the pointer, keys that move the pointer, the cancel button).
//
// A dialog runs it like this:
//
//     void my_row(int entry, char* text, void* context) { std::snprintf(text, LIST_TEXT_SIZE, ...); }
//     ListPicker list{LIST_OVERVIEW, "Titel", count, my_row};
//     int chosen = run_list_picker(list);  // the entry, or -1 when cancelled
//
// A list that stays open after a choice (the search results) sets open_choice: it is called with
// the entry while the list is still on the screen and may open a nested frame over it; the list
// then goes on with the same rows, top and highlight, and ends only by cancelling.
#pragma once

#include <cstdint>

inline constexpr std::int16_t FRAME_PLAIN = 0;   // open_dialog / close_dialog
inline constexpr std::int16_t FRAME_NESTED = 1;  // open_nested_frame / close_nested_frame

// Where a list stands: the frame's first cell (counted from 0), its width in columns, the
// visible rows R and the kind of frame. The rest follows: list width W = width - 2, frame
// height R + 5, cancel button at ((width / 2) * 8 - 43, 31 + 16 R + 1 + 12) of the frame.
struct ListLayout {
    std::int16_t column, row;
    std::int16_t width;
    std::int16_t visible_rows;
    std::int16_t frame_kind;
};

inline constexpr ListLayout LIST_FORM_PAYEES{16, 7, 50, 10, FRAME_PLAIN};
inline constexpr ListLayout LIST_EDITOR_PAYEES_CREDIT{19, 9, 50, 10, FRAME_NESTED};
inline constexpr ListLayout LIST_EDITOR_PAYEES_DEBIT{16, 7, 50, 10, FRAME_NESTED};
inline constexpr ListLayout LIST_ORIGINATORS{10, 8, 58, 8, FRAME_PLAIN};
inline constexpr ListLayout LIST_OVERVIEW{8, 8, 62, 8, FRAME_PLAIN};
inline constexpr ListLayout LIST_SEARCH_RESULTS{8, 8, 62, 8, FRAME_PLAIN};
inline constexpr ListLayout LIST_TEXT_KEYS{13, 11, 50, 4, FRAME_NESTED};
inline constexpr ListLayout LIST_DTAUS_FILES{20, 7, 40, 10, FRAME_PLAIN};
inline constexpr ListLayout LIST_CSV_FILES{10, 7, 60, 10, FRAME_PLAIN};
inline constexpr ListLayout LIST_CSV_TARGETS{16, 10, 48, 2, FRAME_PLAIN};

inline constexpr int list_width(const ListLayout& l) { return l.width - 2; }
inline constexpr int list_frame_height(const ListLayout& l) { return l.visible_rows + 5; }
inline constexpr int list_cancel_x(const ListLayout& l) { return (l.width / 2) * 8 - 43; }
inline constexpr int list_cancel_y(const ListLayout& l) { return 31 + 16 * l.visible_rows + 1 + 12; }

// Room for one row text as the dialog builds it, before it is cut to W - 6 characters.
inline constexpr int LIST_TEXT_SIZE = 160;

// Writes the row text of the entry (code page 437, zero-terminated, at most LIST_TEXT_SIZE
// bytes with the terminator); the list cuts it.
using ListRowText = void (*)(int entry, char* text, void* context);
// Acts on a chosen entry while the list stays open.
using ListChoice = void (*)(int entry, void* context);

struct ListPicker {
    ListLayout layout;
    const char* title;
    int count;  // n: entries 0 ... n - 1
    ListRowText row_text;
    ListChoice open_choice = nullptr;  // null: a choice ends the run and is its result
    void* context = nullptr;           // handed to both operations
    // The state of the run: the shown rows (the smaller of R and n), the entry in row 0, and the
    // highlighted row (the one under the pointer), -1 for none.
    std::int16_t rows = 0;
    std::int16_t top = 0;
    std::int16_t highlight = -1;
};

// One modal run. Returns the chosen entry, or -1 when the list was cancelled (always -1 with
// open_choice set). On return the frame is closed and the viewport and colours are as before.
int run_list_picker(ListPicker& picker);

// Cuts a row text longer than W - 6 characters to W - 6, the last of them "»".
void cut_row_text(char* text, int list_width);
