/*
 * Holds the field editor and dialog origin shared by the form's modules, and resets them before
 * calling those modules' own resets.
 */
#include "form/form_state.h"

#include "form/duplicate_check.h"
#include "form/form_layout.h"

constinit FormEditor form_editor{};
constinit std::int16_t dialog_column = 0;
constinit std::int16_t dialog_row = 0;

void reset_form_state() {
    form_editor = FormEditor{};
    dialog_column = 0;
    dialog_row = 0;
    reset_field_cells_state();
    reset_amount_entry_state();
    reset_paging_links();
    forget_taken_duplicate();
}
