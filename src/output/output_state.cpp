/*
 * Defines the shared date text, empty at start-up and again after a reset.
 */
#include "output/output_state.h"

#include <cstring>

#include "output/dtaus_writer.h"
#include "output/printer_output_state.h"

constinit char dtaus_date6[7] = "";

void reset_output_state() {
    std::memset(dtaus_date6, 0, sizeof dtaus_date6);
    reset_printer_output_state();
}
