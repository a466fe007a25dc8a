/*
 * Calls the subsystems' resets in one fixed sequence, lower layers before those built on them. A
 * subsystem that gains run-time state needs its reset called here; otherwise values from an
 * earlier run in the same process would survive.
 */
#include "app/reset_program.h"

#include "app/app_state.h"
#include "bank_codes/bank_codes_state.h"
#include "block/block_state.h"
#include "ems/ems_state.h"
#include "form/form_state.h"
#include "master_data/master_data_state.h"
#include "output/output_state.h"
#include "platform/platform_state.h"
#include "search/search_state.h"
#include "sepa/sepa_state.h"
#include "settings/settings_state.h"
#include "tools/tools_state.h"
#include "ui/ui_state.h"

void reset_program() {
    platform::reset_state();
    reset_ems_state();  // the expanded-memory buffer, beneath the toolkit
    reset_ui_state();
    reset_settings_state();
    reset_block_state();
    reset_bank_codes_state();
    reset_output_state();
    reset_form_state();
    reset_master_data_state();
    reset_search_state();
    reset_tools_state();
    reset_sepa_state();
    reset_app_state();
}
