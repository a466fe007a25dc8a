/*
 * Defines the toolkit's shared globals and returns them to their start-up values, which stand both
 * in the initialisers and in reset_ui_state and have to be changed in both places.
 */
#include "ui/ui_state.h"

#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/menu_bar.h"
#include "ui/text.h"
#include "ui/window_title.h"

// constinit makes the compiler insist on constant initialisation, so static initialisers elsewhere
// already find these values.
constinit std::int16_t mouse_present = 0;
constinit std::int16_t pointer_show_count = 0;
// The middle of the 640 x 480 screen, rounded down.
constinit std::int16_t virtual_pointer_x = 319, virtual_pointer_y = 239;

constinit std::int16_t text_colour = 15;
constinit std::int16_t background_colour = 0;
constinit std::int16_t hot_colour = 4;
constinit std::int16_t label_colour = 0;

constinit PixelRect dialog_rect = {0, 0, 639, 479};
constinit ButtonRect bar_buttons[BAR_BUTTON_COUNT] = {};

constinit MenuBar menu_bar{};

constinit AnnouncedResults announced_results{};

void reset_ui_state() {
    mouse_present = 0;
    pointer_show_count = 0;
    virtual_pointer_x = 319;
    virtual_pointer_y = 239;
    text_colour = 15;
    background_colour = 0;
    hot_colour = 4;
    label_colour = 0;
    dialog_rect = PixelRect{0, 0, 639, 479};
    for (ButtonRect& b : bar_buttons) b = ButtonRect{};
    menu_bar = MenuBar{};
    announced_results = AnnouncedResults{};
    reset_font_state();
    reset_dialog_state();
    reset_help_state();
    reset_menu_bar_links();
    reset_fatal_links();
}
