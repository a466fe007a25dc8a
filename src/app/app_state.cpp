/*
 * Holds the frame's globals and puts them back to their initial values.
 */
#include "app/app_state.h"

#include "app/command_table.h"
#include "app/command_table_test_seam.h"
#include "app/event_loop.h"
#include "app/window_caption.h"
#include "app/zep_main.h"

constinit std::int16_t quit_requested = 0;
constinit CommandId last_command{-1, -1};
constinit WindowCaption window_caption{};

void reset_app_state() {
    quit_requested = 0;
    last_command = CommandId{-1, -1};
    // Until handlers are set again, offer_event returns 0 for every event.
    set_event_handlers(nullptr, nullptr, nullptr);
    window_caption = WindowCaption{};
}
