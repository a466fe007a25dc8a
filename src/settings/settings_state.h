// The settings' run-time state and its reset to the start-up values (the defaults of Settings,
// before "ZEP.ini" is read).
#pragma once

void reset_settings_state();
