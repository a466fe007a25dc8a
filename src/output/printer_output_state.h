// The printer output's run-time state and its reset to the start-up values: the margin
// (printer_output_state.cpp).
#pragma once

void reset_printer_output_state();
