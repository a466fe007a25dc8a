// The printer output's run-time state and its reset to the start-up values: the margin, the
// printout under way's name and title (printer_output_state.cpp), the links (printer_output.cpp).
#pragma once

inline constexpr int PRINTOUT_TITLE_SIZE = 96;
extern const char* printout_name;             // "Zahlungsliste", a literal
extern char printout_title[PRINTOUT_TITLE_SIZE];  // "ZEP Zahlungsliste März 95/1", code page 437

void reset_printer_output_state();
void reset_printer_output_links();  // printer_output.cpp: unlinked
