// The settings' run-time state and its reset to the start-up values (the defaults of Settings and
// SepaSettings, PrinterSettings, before "ZEP.ini", "SEPA.ini" and "Drucker.ini" are read).
#pragma once

void reset_settings_state();
