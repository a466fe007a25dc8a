// A tiny program for driving sessions: it polls the keyboard and the mouse in a loop, as every
// loop of the real program does, and records what it saw and when (virtual time).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bios/keyboard.h"
#include "platform/host.h"
#include "platform/mouse/mouse.h"

namespace frontend_test {

struct Seen {
    std::uint64_t at_us;
    int character = -1, scan = -1;  // a key, or -1
    int buttons = 0, x = 0, y = 0;  // mouse state after the poll
};

struct Recorder {
    std::vector<Seen> seen;
    int turns = 0;

    // Runs until the session ends it; records keys and every change of the mouse state.
    int operator()() {
        int last_buttons = -1, last_x = -1, last_y = -1;
        for (;;) {
            ++turns;
            if (bios::key_ready()) {
                std::uint16_t k = bios::read_keystroke();
                seen.push_back({platform::host().now_us(), k & 0xFF, k >> 8});
            }
            std::int16_t b, x, y;
            mouse::get_state(b, x, y);
            if (b != last_buttons || x != last_x || y != last_y) {
                seen.push_back({platform::host().now_us(), -1, -1, b, x, y});
                last_buttons = b;
                last_x = x;
                last_y = y;
            }
        }
    }

    std::vector<Seen> keys() const {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.character >= 0) out.push_back(s);
        return out;
    }
};

}  // namespace frontend_test
