// The expanded-memory buffer's run-time state and its reset to the start-up values (ems_state.cpp
// holds ems_in_use, the handle and the page frame).
#pragma once

void reset_ems_state();

// The buffer module's own part, called by reset_ems_state.
void reset_ems_buffer_state();  // ems_buffer.cpp
