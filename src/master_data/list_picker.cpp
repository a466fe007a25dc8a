/*
 * Runs one modal selection list from the first drawing to its result. run_list_picker wraps the
 * caller's ListPicker in a ListRun, whose run() opens the frame, draws it and hands control to
 * modal::run, with callbacks that lead back into the object. The shown rows, the top entry and the
 * highlight live in the ListPicker, and row r shows entry top + r. Keys scroll or move the
 * pointer, and follow_pointer turns the pointer's position into the highlighted row. A choice
 * either ends the run with that entry or calls open_choice and lets the list go on.
 */
#include "master_data/list_picker.h"

#include <cctype>
#include <cstring>

#include "platform/bios/wait.h"
#include "platform/cp437.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/style_painter.h"
#include "ui/text.h"

namespace {

constexpr int LIST_COLOUR = 3;       // the list box and the frame's inside
constexpr int ROW_TEXT_COLOUR = 15;
constexpr int HIGHLIGHT_COLOUR = 0;  // background of the highlighted row
constexpr int OUTLINE_COLOUR = 0;
constexpr int BAR_COLOUR = 15;

constexpr int LIST_TOP = 31;     // the list box's top edge, relative to the frame
constexpr int LIST_LEFT = 15;
constexpr int ROWS_TOP = 32;     // row 0
constexpr int ROWS_LEFT = 16;
constexpr int ROW_HEIGHT = 16;
constexpr int ARROW_BOX = 16;    // the arrow boxes at both ends of the scroll bar

// The pause after a one-row step at an arrow box, about 33 ms. The paging areas wait for the
// release of the button instead.
constexpr std::uint32_t SCROLL_WAIT_US = 32768;

// ---- the list --------------------------------------------------------------------------------

// Pixel geometry of one run, relative to the frame's top-left corner (8 column, 16 row).
struct Geometry {
    int origin_x, origin_y;
    int W, R;
    int bar_left, bar_right, bar_top, bar_bottom;
    int rows_right;  // last pixel of the rows, one left of the scroll bar
    int cancel_x, cancel_y;
};

// For LIST_OVERVIEW {8, 8, 62, 8} the origin is (64, 128), W is 60 and R is 8. The bar then spans
// x 464 to 478 and y 31 to 160, the rows end at x 463, and the cancel button stands at (205, 172).
// Apart from the origin these are pixels within the frame.
Geometry geometry_of(const ListLayout& l) {
    Geometry g{};
    g.origin_x = 8 * l.column;
    g.origin_y = 16 * l.row;
    g.W = list_width(l);
    g.R = l.visible_rows;
    g.bar_left = (g.W - 2) * 8;
    g.bar_right = g.W * 8 - 2;
    g.bar_top = LIST_TOP;
    g.bar_bottom = LIST_TOP + ROW_HEIGHT * g.R + 1;
    g.rows_right = g.bar_left - 1;
    g.cancel_x = list_cancel_x(l);
    g.cancel_y = list_cancel_y(l);
    return g;
}

// Holds a reference to the caller's picker, which must outlive the run. The geometry is worked out
// once, at construction, so the layout must not change while the list is open.
class ListRun {
public:
    explicit ListRun(ListPicker& p) : p_(p), g_(geometry_of(p.layout)) {}

    int run();

private:
    // Screen cells of the rows (counted from 0), for scrolling them.
    int rows_left_cell() const { return p_.layout.column + 2; }
    // The rows are W - 4 cells wide: for LIST_OVERVIEW columns 10 to 65.
    int rows_right_cell() const { return p_.layout.column + 2 + (g_.W - 4) - 1; }
    int rows_top_cell() const { return p_.layout.row + 2; }
    // Goes by the rows shown, not by R, so with few entries scrolling does not touch the empty
    // part of the box.
    int rows_bottom_cell() const { return p_.layout.row + 1 + p_.rows; }

    int pointer_x() const { return g_.origin_x + (ROWS_LEFT + g_.rows_right) / 2; }
    int row_y(int r) const { return g_.origin_y + ROWS_TOP + ROW_HEIGHT * r; }
    // Moves the pointer only. The highlight changes when follow_pointer sees the new position.
    void point_at(int r, int below_top) { set_pointer_position(pointer_x(), row_y(r) + below_top); }

    int last_entry() const { return p_.count - 1; }
    // top + rows is the first entry below the shown ones. With 20 entries, 8 rows and top 12 it is
    // 20, past the last entry 19, so nothing is left.
    bool entries_below() const { return p_.top + p_.rows <= last_entry(); }

    void open_frame();
    void close_frame();
    void restore_frame_state();
    void draw_layout();
    void draw_row(int r, bool highlighted);
    void draw_all_rows();
    void scroll_up_one();    // the rows move up, the next entry comes in at the bottom
    void scroll_down_one();  // the rows move down, the entry before comes in at the top
    void rehighlight();
    void page_up();
    void page_down();
    void follow_pointer(const MouseState& s);

    // Each turn: 1 chosen, modal::GO_ON.
    int on_key(int key, int extended);
    int on_press(int x, int y);  // relative to the frame, beside the cancel button
    int choose(int entry);

    ListPicker& p_;
    Geometry g_;
    // Set by choose when there is no open_choice; run() reads it only when the outcome is 1.
    int chosen_ = -1;
};

void ListRun::open_frame() {
    const ListLayout& l = p_.layout;
    if (l.frame_kind == FRAME_NESTED) open_nested_frame(l.column, l.row, l.width, p_.title, list_frame_height(l));
    else open_dialog(l.column, l.row, l.width, p_.title, list_frame_height(l));
}

void ListRun::close_frame() {
    if (p_.layout.frame_kind == FRAME_NESTED) close_nested_frame();
    else close_dialog();
}

// After a choice that opened a window over the list: the list's viewport, text window and
// colours again.
void ListRun::restore_frame_state() {
    const ListLayout& l = p_.layout;
    enter_frame(l.column, l.row, l.width, list_frame_height(l));
    text_colour = ROW_TEXT_COLOUR;
    background_colour = LIST_COLOUR;
}

void ListRun::draw_layout() {
    // Taken from R, so the box and its bar keep their full height when there are fewer entries
    // than rows.
    const int list_bottom = LIST_TOP + ROW_HEIGHT * g_.R + 1;
    paint::list_frame(LIST_LEFT, LIST_TOP, g_.bar_left, list_bottom, LIST_COLOUR, OUTLINE_COLOUR);

    // The scroll bar: white cells, an outline, an arrow box at each end, no position indicator.
    const ListLayout& l = p_.layout;
    background_colour = BAR_COLOUR;
    clear_cells(l.column + g_.W - 2, l.row + 2, l.column + g_.W - 1, 2, l.row + 1 + g_.R);
    background_colour = LIST_COLOUR;
    paint::scroll_bar(g_.bar_left, g_.bar_top, g_.bar_right, g_.bar_bottom, OUTLINE_COLOUR);

    draw_dialog_button(g_.cancel_x, g_.cancel_y, BUTTON_CANCEL);
}

// Fills exactly W - 4 cells, so nothing of the row's former text remains: a leading blank, the
// text of at most W - 6 characters, then blanks. With W = 60 a full text of 54 leaves one blank at
// the end.
void ListRun::draw_row(int r, bool highlighted) {
    char text[LIST_TEXT_SIZE];
    // A callback that writes nothing gives an empty row, and the zero set after the call ends a
    // text that fills the whole buffer.
    text[0] = 0;
    p_.row_text(p_.top + r, text, p_.context);
    text[LIST_TEXT_SIZE - 1] = 0;
    cut_row_text(text, g_.W);
    hide_pointer();
    text_colour = ROW_TEXT_COLOUR;
    background_colour = std::int16_t(highlighted ? HIGHLIGHT_COLOUR : LIST_COLOUR);
    set_text_cell(r + 2, 1);
    draw_text(" ");
    draw_text(text);
    fill_cells(g_.W - 4 - 1 - int(std::strlen(text)));
    background_colour = LIST_COLOUR;
    show_pointer();
}

void ListRun::draw_all_rows() {
    for (int r = 0; r < p_.rows; ++r) draw_row(r, r == p_.highlight);
}

// The highlighted row is drawn plain first, because the cells are moved as they stand and would
// carry the highlight into the next row. The caller must have checked entries_below().
void ListRun::scroll_up_one() {
    hide_pointer();
    if (p_.highlight >= 0) draw_row(p_.highlight, false);
    background_colour = LIST_COLOUR;
    clear_cells(rows_left_cell(), rows_top_cell(), rows_right_cell(), 0, rows_bottom_cell());
    ++p_.top;
    draw_row(p_.rows - 1, false);
    show_pointer();
}

// The mirror of scroll_up_one; the caller must have checked that top is above 0.
void ListRun::scroll_down_one() {
    hide_pointer();
    if (p_.highlight >= 0) draw_row(p_.highlight, false);
    background_colour = LIST_COLOUR;
    clear_cells(rows_left_cell(), rows_top_cell(), rows_right_cell(), 1, rows_bottom_cell());
    --p_.top;
    draw_row(0, false);
    show_pointer();
}

// After scrolling or paging by key: the row under the pointer is highlighted again and the
// pointer goes 8 pixels below its top.
void ListRun::rehighlight() {
    if (p_.highlight < 0) return;
    draw_row(p_.highlight, true);
    point_at(p_.highlight, 8);
}

void ListRun::page_up() {
    int top = p_.top - p_.rows;
    // With 8 rows, top 5 would become -3, so the first page starts at entry 0.
    p_.top = std::int16_t(top < 0 ? 0 : top);
    draw_all_rows();
}

void ListRun::page_down() {
    int top = p_.top + p_.rows;
    // Keeps the last page full: with 20 entries and 8 rows, top 8 goes to 12 and not to 16.
    // Callers check entries_below() first, so the result is never negative.
    if (top > p_.count - p_.rows) top = p_.count - p_.rows;
    p_.top = std::int16_t(top);
    draw_all_rows();
}

// The highlight is the row under the pointer, or none when the pointer is off the rows.
void ListRun::follow_pointer(const MouseState& s) {
    const int x = s.x - g_.origin_x, y = s.y - g_.origin_y;
    int row = -1;
    // Row 0 covers y 32 to 47, row 1 begins at 48. The lower limit follows the shown rows, so the
    // empty part of a short list highlights nothing.
    if (x >= ROWS_LEFT && x <= g_.rows_right && y >= ROWS_TOP && y < ROWS_TOP + ROW_HEIGHT * p_.rows)
        row = (y - ROWS_TOP) / ROW_HEIGHT;
    // Redraws only on a change of row; otherwise each movement within a row would draw it again.
    if (row == p_.highlight) return;
    const int before = p_.highlight;
    p_.highlight = std::int16_t(row);
    if (before >= 0) draw_row(before, false);
    if (row >= 0) draw_row(row, true);
}

// Returning 1 ends the modal run. With open_choice the list stays, and its frame state is set
// again because the callback may have opened a window of its own.
int ListRun::choose(int entry) {
    if (!p_.open_choice) {
        chosen_ = entry;
        return 1;
    }
    p_.open_choice(entry, p_.context);
    restore_frame_state();
    wait_for_release();  // one press, one choice
    return modal::GO_ON;
}

// With no row highlighted, the up and page-up keys bring the pointer to the last row, down and
// page-down to the first. Otherwise the pointer moves within the rows, and the list scrolls only
// at its edge.
int ListRun::on_key(int key, int extended) {
    if (key > 0 && key < 128) key = std::toupper(key);
    const int h = p_.highlight;
    if (key == KEY_ENTER) return h >= 0 ? choose(p_.top + h) : modal::GO_ON;
    if (key != 0) return modal::GO_ON;
    switch (extended) {
        case KEY_UP:
            if (h < 0) point_at(p_.rows - 1, 8);
            else if (h == 0 && p_.top > 0) {
                scroll_down_one();
                rehighlight();
            } else if (p_.top + h > 0) {
                point_at(h - 1, 8);
            }
            break;
        case KEY_DOWN:
            if (h < 0) point_at(0, 8);
            else if (h == p_.rows - 1 && entries_below()) {
                scroll_up_one();
                rehighlight();
            } else if (p_.top + h < last_entry()) {
                point_at(h + 1, 5);
            }
            break;
        case KEY_PGUP:
            if (h < 0) point_at(p_.rows - 1, 8);
            else if (p_.top >= 1) {
                page_up();
                rehighlight();
            }
            break;
        case KEY_PGDN:
            if (h < 0) point_at(0, 8);
            else if (entries_below()) {
                page_down();
                rehighlight();
            }
            break;
        default: break;
    }
    return modal::GO_ON;
}

int ListRun::on_press(int x, int y) {
    if (x >= g_.bar_left && x <= g_.bar_right && y >= g_.bar_top && y <= g_.bar_bottom) {
        // For LIST_OVERVIEW the middle is 95: y below 47 is the upper arrow, 47 to 94 pages up, 95
        // to 144 pages down, and above 144 is the lower arrow. The arrows are tested first, so the
        // paging areas are what lies between them.
        const int middle = (g_.bar_top + g_.bar_bottom) / 2;
        if (y > g_.bar_bottom - ARROW_BOX) {
            if (entries_below()) {
                scroll_up_one();
                bios::wait_us(SCROLL_WAIT_US);
            }
        } else if (y < g_.bar_top + ARROW_BOX) {
            if (p_.top > 0) {
                scroll_down_one();
                bios::wait_us(SCROLL_WAIT_US);
            }
        } else if (y < middle) {
            if (p_.top > 0) {
                page_up();
                wait_for_release();
            }
        } else if (y <= g_.bar_bottom - ARROW_BOX) {
            if (entries_below()) {
                page_down();
                wait_for_release();
            }
        }
        return modal::GO_ON;
    }
    if (p_.highlight >= 0) return choose(p_.top + p_.highlight);
    return modal::GO_ON;
}

int ListRun::run() {
    KeepColours keep(KEEP_DRAWING_COLOURS);

    // The rows, top and highlight are set afresh, so a ListPicker used a second time starts again
    // at its first entry.
    p_.rows = std::int16_t(p_.count < p_.layout.visible_rows ? p_.count : p_.layout.visible_rows);
    p_.top = 0;
    p_.highlight = -1;

    text_colour = ROW_TEXT_COLOUR;
    background_colour = LIST_COLOUR;
    open_frame();
    draw_layout();
    draw_all_rows();
    show_pointer();

    // The cancel button's result is 0, which keeps it apart from the 1 that choose returns.
    const modal::Button cancel[] = {picture_button(g_.cancel_x, g_.cancel_y, BUTTON_CANCEL, 0)};
    modal::Dialog d{&dialog_input, g_.origin_x, g_.origin_y, cancel, 1, nullptr, 0, press_picture_button};
    // The callbacks capture nothing, so they get the object back from this pointer.
    d.context = this;
    d.release_first = true;
    d.on_key = [](int key, int extended, void* context) {
        return static_cast<ListRun*>(context)->on_key(key, extended);
    };
    d.on_pointer = [](const MouseState& s, void* context) {
        static_cast<ListRun*>(context)->follow_pointer(s);
        return modal::GO_ON;
    };
    d.on_click = [](int x, int y, void* context) { return static_cast<ListRun*>(context)->on_press(x, y); };
    const int outcome = modal::run(d);

    close_frame();
    return outcome == 1 ? chosen_ : -1;
}

}  // namespace

int run_list_picker(ListPicker& picker) {
    // Without entries or a row callback no frame is opened, and the answer is the same as for a
    // cancelled list.
    if (picker.count <= 0 || !picker.row_text) return -1;
    ListRun run(picker);
    return run.run();
}

// Works in place. With a list width of 60 the limit is 54: a text of 54 characters stays whole, a
// longer one keeps 53 and gets "»" as the 54th. A list too narrow for even one character leaves
// the text as it is.
void cut_row_text(char* text, int list_width) {
    const int limit = list_width - 6;
    if (limit < 1 || int(std::strlen(text)) <= limit) return;
    text[limit - 1] = "»"_cp[0];
    text[limit] = 0;
}

