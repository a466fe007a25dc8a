// The application frame's run-time state and its reset to the start-up values: quit_requested,
// the last command, the main loop's handler chain, the window's title and the note of an
// unlocked directory.
#pragma once

void reset_app_state();
