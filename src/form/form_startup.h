// The form's part of the program start.
#pragma once

// The picture, the field table, the form font and the cell backgrounds (start-up steps 12-17).
void show_form_picture();
// Cursor on the first field, the block of the current month with slot 0, the date text, the
// block title and originator, the main palette and the credit form (steps 20-23 without the
// button rectangles, which may be set up before this call). A loaded block keeps the mode of
// its first slot.
void start_form_block();
// "%d.%d.%d" of day, month and year modulo 100 with every "0" written as "O".
void date_text_of(int day, int month, int year, char out[15]);
