// The application frame's run-time state and its reset to the start-up values: quit_requested,
// the last command, the main loop's handler chain and the window's title.
#pragma once

void reset_app_state();
