// The master data's run-time state and its reset to the start-up values. master_data_state.cpp
// holds the payee and originator tables, the default originator, payees_modified, the mandate
// table with its notes and the payee picker's matches.
#pragma once

void reset_master_data_state();
