#include "settings/settings_state.h"

#include "settings/settings.h"

constinit Settings settings{};

void reset_settings_state() { settings = Settings{}; }
