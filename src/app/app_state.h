// The application frame's run-time state and its reset to the start-up values: quit_requested,
// the last command and the main loop's handler chain.
#pragma once

void reset_app_state();
