// The printouts' run-time state and its reset to the start-up values: the date of the last DTAUS
// file, the payment list's links and the last transfer (output_state.cpp) and, beneath it, the printer output's
// margin.
#pragma once

void reset_output_state();
