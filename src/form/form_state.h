// The payment form's run-time state and its reset to the start-up values. form_state.cpp holds
// the field-editor state and the open dialog's origin; the cells' saved backgrounds, the amount's
// backup, the paging's link to the master data and a duplicate taken over are reset by their
// modules.
#pragma once

void reset_form_state();

// The modules' own parts, called by reset_form_state.
void reset_field_cells_state();   // field_cells.cpp: the saved backgrounds are given back
void reset_amount_entry_state();  // amount_entry.cpp
void reset_paging_links();        // form_paging.cpp: unlinked
