/*
 * Asks for a pending rescue note and, when there is one, shows its file name in a message box.
 */
#include "app/rescue_note.h"

#include <cstdio>
#include <cstring>

#include "block/rescue_file.h"
#include "ui/message_box.h"

void show_rescue_note() {
    char name[16];
    if (!take_rescue_note(name)) return;
    char text[80];
    std::snprintf(text, sizeof text, "Ungespeicherte Zahlungen wurden in %s gesichert.", name);
    MessageBox(centred_column(text), 12, 3, BUTTONS_OK, "Hinweis", text);
}
