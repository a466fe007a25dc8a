// The product information of "Info" in "Optionen".
#pragma once

// Runs the box until its button, Enter, Esc or F10 closes it; the screen and the colour globals
// are as before.
void show_about_box();
