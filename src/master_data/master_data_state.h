// The master data's run-time state and its reset to the start-up values. master_data_state.cpp
// holds the payee and originator tables, the default originator, payees_modified, the mandate
// table with its notes and the payee picker's matches; the list picker resets its open nested
// frame itself.
#pragma once

void reset_master_data_state();

// The list picker's own part, called by reset_master_data_state.
void reset_list_picker_state();  // list_picker.cpp
