// The framed dialog window every dialog opens in, the button pictures of "Button.img", the
// pressed look of the main screen's buttons, radio buttons and check boxes.
#pragma once

#include <cstdint>

#include "modal/modal_dialog.h"
#include "ui/input.h"

struct PixelRect {
    std::int16_t left, top, right, bottom;  // screen pixels, inclusive
};

// The client rectangle of the open dialog; the whole screen when none is open. Windows drawn
// over a dialog put the viewport back to it.
extern PixelRect dialog_rect;

// Button images 0-12, each with an up (state 0) and a pressed (state 1) picture.
inline constexpr int BUTTON_OK = 0;
inline constexpr int BUTTON_PREVIOUS = 1;
inline constexpr int BUTTON_NEXT = 2;
inline constexpr int BUTTON_CANCEL = 3;
inline constexpr int BUTTON_DELETE = 4;
inline constexpr int BUTTON_LAST = 5;
inline constexpr int BUTTON_FIRST = 6;
inline constexpr int BUTTON_DECREASE = 7;
inline constexpr int BUTTON_INCREASE = 8;
inline constexpr int BUTTON_ACCEPT = 9;
inline constexpr int BUTTON_YES = 10;
inline constexpr int BUTTON_NO = 11;
inline constexpr int BUTTON_PICK = 12;
inline constexpr int BUTTON_IMAGES = 13;

struct ButtonSize {
    std::int16_t width, height;
};
inline constexpr ButtonSize BUTTON_SIZES[BUTTON_IMAGES] = {
    {86, 22}, {53, 18}, {53, 18}, {86, 22}, {86, 22}, {53, 18}, {53, 18},
    {53, 18}, {53, 18}, {86, 22}, {86, 22}, {86, 22}, {29, 69}};
// The images in the order of their pictures in "Button.img" (up, then pressed, for each).
inline constexpr std::int8_t BUTTON_FILE_ORDER[BUTTON_IMAGES] = {0, 3, 4, 6, 5, 1, 2, 8, 7, 9, 10, 11, 12};
inline constexpr long BUTTON_FILE_SIZE = 19976;

// The main screen's button rectangles, filled in by the button bar when the main screen is set
// up; press_bar_button animates them.
struct ButtonRect {
    std::int16_t x1, y1, x2, y2;  // screen pixels, inclusive
};
inline constexpr int BAR_BUTTON_COUNT = 13;
extern ButtonRect bar_buttons[BAR_BUTTON_COUNT];

// Opens the frame whose first client cell row is screen cell (column, row), counted from 0, over
// width columns and height rows, cleared in background_colour. Returns with the viewport on the
// client rectangle, the client text window (one row below the title, two columns in), the
// colours as before, the drawing colour 15 (4 on a white dialog) and the pointer hidden.
void open_dialog(int column, int row, int width, const char* title, int height);
// Puts the covered screen back: whole-screen viewport, text window rows 1-25 and columns 1-80.
void close_dialog();
// The viewport and text window of the client area open_dialog leaves, again: for a frame over
// which another window has opened and closed.
void enter_frame(int column, int row, int width, int height);

// The dialog frame for a window over an open one: the same arguments and look as open_dialog,
// but the covered area goes into a store of its own (the SLOT_POPUP slot of the expanded-memory
// buffer, or memory of its own), and dialog_rect stays the open plain frame's. Closing restores
// the text window that was active at opening and sets the viewport back to dialog_rect. One
// nested frame at a time.
void open_nested_frame(int column, int row, int width, const char* title, int height);
void close_nested_frame();

struct ScreenStore;
// What the plain frame above and the nested frame of the lists share: obtains the store in the
// slot (no memory ends the program), hides the pointer, copies the covered area into the store,
// draws the frame and returns its client rectangle, in the state open_dialog describes.
PixelRect open_frame(ScreenStore& store, int slot, int column, int row, int width, const char* title,
                     int height);

// The bevelled frame with its title bar, drawn in the current viewport, whose origin is the
// frame's top-left corner: frame_width pixels wide, frame_height high, the title centred in
// width_columns cells on the first row of the current text window. Shared by the dialog frame
// and the message box; the colours are left as they were.
void draw_window_frame(int width_columns, int frame_width, int frame_height, const char* title);

void load_button_images();
// Copies the picture over the screen at (x, y) of the viewport, then rounds its corners in the
// drawing colour (all images but 7 and 8); any other state only sets the corner pixels.
void draw_button(int x, int y, int image, int state);
// A dialog's button drawn up, its corners in background_colour, which it leaves as the drawing
// colour.
void draw_dialog_button(int x, int y, int image);
void press_bar_button(int index);
// The pressed look of a dialog button chosen by key or click: pressed until no mouse button is
// held, then up again; the corners take the background colour. Leaves the pointer shown.
void press_dialog_button(int x, int y, int image);

// A dialog button for the modal runner whose click area is its picture, and its pressed look.
constexpr modal::Button picture_button(int x, int y, int image, int result) {
    return modal::Button{std::int16_t(x), std::int16_t(y), std::int16_t(x + BUTTON_SIZES[image].width - 1),
                         std::int16_t(y + BUTTON_SIZES[image].height - 1), std::int16_t(x), std::int16_t(y),
                         std::int16_t(image), std::int16_t(result)};
}
void press_picture_button(const modal::Button& button);

// The keys of a dialog whose first button confirms: Enter or F10 (Esc chooses the second, the
// cancel button, in every dialog). A dialog with input fields leaves Enter to the field editor.
inline constexpr modal::Key CONFIRM_KEYS[] = {{KEY_ENTER, 0, 0}, {0, KEY_F10, 0}};
inline constexpr modal::Key FIELD_DIALOG_KEYS[] = {{0, KEY_F10, 0}};

// A key, or a left click at a position relative to the dialog's origin.
struct DialogEvent {
    int key = 0, extended = 0;
    bool click = false;
    int x = 0, y = 0;
};
// Hands every key and click that no button takes to on_event(const DialogEvent&), which lives
// as long as the run; the dialog goes on after each.
template <typename OnEvent>
void send_events_to(modal::Dialog& dialog, OnEvent& on_event) {
    dialog.context = &on_event;
    dialog.on_key = [](int key, int extended, void* context) {
        (*static_cast<OnEvent*>(context))(DialogEvent{key, extended, false, 0, 0});
        return modal::GO_ON;
    };
    dialog.on_click = [](int x, int y, void* context) {
        (*static_cast<OnEvent*>(context))(DialogEvent{0, 0, true, x, y});
        return modal::GO_ON;
    };
}

void draw_radio(int x, int y, int mode);
void draw_check_box(int x, int y, int state);

// The settings dialogs' pieces, in the open dialog's text window and pixels relative to its
// origin. Text at a (row, column) of the text window:
void text_at(int row, int column, const char* text);
// a choice with its hot letter underlined in text_colour;
void choice_at(int row, int column, const char* text, int hot_index);
// a radio button, white, its dot black when selected;
void draw_radio_button(int x, int y, bool selected);
// a framed group: the white outline with its label over the top edge.
void group_frame(int left, int top, int right, int bottom, int label_row, int label_column,
                 const char* label);
