/*
 * Holds the settings that the loaders fill and the dialogs change, and puts them back to their
 * defaults together with the notes on reading them.
 */
#include "settings/settings_state.h"

#include "settings/sepa_settings.h"
#include "settings/settings.h"

constinit Settings settings{};
constinit SepaSettings sepa_settings{};
constinit SepaSettingsNotes sepa_settings_notes{};
constinit std::int16_t settings_defaults_taken = 0;

void reset_settings_state() {
    settings = Settings{};
    sepa_settings = SepaSettings{};
    sepa_settings_notes = SepaSettingsNotes{};
    settings_defaults_taken = 0;
}
