// The main loop: every key and every mouse press is offered to the three handlers in order
// until one answers 1.
#pragma once

using EventHandler = int (*)(int key, int extended_key);

// Replaces the handler chain (form, menu bar, button bar).
void set_event_handlers(EventHandler first, EventHandler second, EventHandler third);
// Offers one event to the chain; 1 when a handler took it.
int offer_event(int key, int extended_key);
// Runs until quit_requested is set.
void run_event_loop();
