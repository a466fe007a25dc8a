// The DOS services' run-time state and its reset to the start-up values: the expanded-memory
// buffer (dos_state.cpp holds ems_in_use, the handle and the page frame).
#pragma once

void reset_dos_state();

// The buffer module's own part, called by reset_dos_state.
void reset_ems_buffer_state();  // ems_buffer.cpp
