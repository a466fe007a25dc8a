/*
 * Notes the graphics settings when constructed and, when destroyed, sets back those that the bits
 * in what_ select.
 */
#include "modal/keep_screen.h"

namespace modal {

// All four settings are read whatever the bits say; the bits matter just when the settings are put
// back.
KeptGraphics::KeptGraphics(unsigned what)
    : what_(what),
      viewport_(gfx::get_viewport()),
      text_window_(gfx::get_text_window()),
      colour_(gfx::get_colour()),
      fill_colour_(gfx::get_fill_colour()) {}

KeptGraphics::~KeptGraphics() {
    if (what_ & KEEP_VIEWPORT)
        gfx::set_viewport(viewport_.left, viewport_.top, viewport_.right, viewport_.bottom, viewport_.clip);
    if (what_ & KEEP_TEXT_WINDOW)
        gfx::set_text_window(text_window_.first_row, text_window_.first_column, text_window_.last_row,
                             text_window_.last_column);
    if (what_ & KEEP_DRAWING_COLOUR) gfx::set_colour(colour_);
    if (what_ & KEEP_FILL_COLOUR) gfx::set_fill_colour(fill_colour_);
}

}  // namespace modal
