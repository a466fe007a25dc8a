// The settings' run-time state and its reset to the start-up values (the defaults of Settings and
// SepaSettings, before "ZEP.ini" and "SEPA.ini" are read).
#pragma once

void reset_settings_state();
