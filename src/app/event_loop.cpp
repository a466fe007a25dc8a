#include "app/event_loop.h"

#include "app/command_table.h"
#include "app/window_caption.h"
#include "app/zep_main.h"
#include "platform/host.h"
#include "ui/input.h"

namespace {
EventHandler handlers[3] = {nullptr, nullptr, nullptr};
}

void set_event_handlers(EventHandler first, EventHandler second, EventHandler third) {
    handlers[0] = first;
    handlers[1] = second;
    handlers[2] = third;
}

int offer_event(int key, int extended_key) {
    for (EventHandler h : handlers)
        if (h && h(key, extended_key)) return 1;
    return 0;
}

void run_event_loop() {
    bool took_event = true;
    while (!quit_requested) {
        // A turn that took an event is followed by the title: it tells what the event did.
        if (took_event) refresh_window_caption();
        took_event = false;
        int key = 0, extended = 0;
        if (key_waiting()) {
            took_event = true;
            read_key_event(key, extended);
            offer_event(key, extended);
            // A command started by a key may end on a click (a list entry, a dialog button)
            // while the button is still held: that press belonged to the command, not to the
            // form under it.
            if (mouse_button_down()) {
                wait_for_release();
                continue;
            }
        }
        if (quit_requested) break;
        if (platform::take_close_request()) {
            took_event = true;
            quit_command();
            continue;
        }
        if (mouse_button_down()) {
            took_event = true;
            offer_event(-1, extended);
            // Below the menu bar one press is one click; inside it the menus follow the button.
            if (mouse_state().y > 32) wait_for_release();
        }
    }
}
