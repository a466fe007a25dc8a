// The start after a run that ended in the fatal box with unsaved changes: the rescue file it
// wrote is named once.
#pragma once

// At the end of start-up: "Ungespeicherte Zahlungen wurden in U3_95_1.RET gesichert." when the
// last run left a rescue note; nothing otherwise.
void show_rescue_note();
