// What reading "SEPA.ini" and "SEPA-Mandate.csv" found wrong, said once the main screen is up:
// one box for each file, naming the lines.
#pragma once

void show_sepa_notes();
