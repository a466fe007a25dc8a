/*
 * Keeps the shared left margin, zero until set and after each reset.
 */
#include "output/printer_output_state.h"

#include "output/printer_output.h"

constinit std::int16_t margin = 0;

void reset_printer_output_state() { margin = 0; }
