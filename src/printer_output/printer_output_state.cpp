/*
 * Defines the margin, name and title of the printout with constant start values; the reset repeats
 * these values, so change both together.
 */
#include "printer_output/printer_output_state.h"

#include <cstring>

#include "printer_output/printer_output.h"

constinit std::int16_t margin = 0;
constinit const char* printout_name = "Ausdruck";
constinit char printout_title[PRINTOUT_TITLE_SIZE] = "";

void reset_printer_output_state() {
    margin = 0;
    printout_name = "Ausdruck";
    std::memset(printout_title, 0, sizeof printout_title);
    reset_printer_output_links();
}
