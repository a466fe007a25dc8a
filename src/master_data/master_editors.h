// The two master-data editors: one entry of the payee or the originator table at a time in six
// input fields, paging, appending, deleting, and on OK the table sorted by name and written.
// Cancel reads the file again, which throws away every change made in the dialog.
#pragma once

void edit_payees();
void edit_originators();
