/*
 * Maps extended key codes to moves between payments; ordinary characters and other codes return 0,
 * so that they count as unused.
 */
#include "form/form_minimal_commands.h"

#include "form/form_paging.h"
#include "ui/input.h"

int minimal_command_handler(int key, int extended) {
    if (key != 0) return 0;
    switch (extended) {
        case KEY_PGUP: page_previous(); return 1;
        case KEY_PGDN: page_next(); return 1;
        case KEY_CTRL_HOME:
        case KEY_CTRL_PGUP: page_to(0); return 1;
        case KEY_CTRL_END:
        case KEY_CTRL_PGDN: page_to(PAGE_TO_LAST); return 1;
        default: return 0;
    }
}
