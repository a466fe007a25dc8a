// The toolkit's run-time state and its reset to the start-up values. ui_state.cpp holds what the
// modules share: the mouse state, the colour globals, the open dialog's rectangle, the main
// screen's buttons, the menu bar's tables and the results announced for the window's title; each module resets what it keeps to itself (the
// menu bar its links, unlinked).
#pragma once

void reset_ui_state();

// The modules' own parts, called by reset_ui_state.
void reset_font_state();    // text.cpp: the form font is given back
void reset_dialog_state();  // dialog.cpp: the button pictures and the stores of the open frames
void reset_help_state();    // help.cpp: an open bubble's stores
void reset_menu_bar_links(); // menu_bar.cpp
void reset_fatal_links();    // fatal_error.cpp: unlinked
