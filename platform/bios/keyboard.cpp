/*
 * Holds keystrokes in one first-in, first-out queue, which front ends fill through push_key. Both
 * readers poll for input as long as it is empty; the DOS reader sits on the BIOS one and splits an
 * extended key over two calls.
 */
#include "platform/bios/keyboard.h"

#include <deque>

#include "platform/host.h"
#include "platform/platform_state.h"

namespace bios {
namespace {
std::deque<KeyStroke> buffer;
}

bool key_ready() {
    if (buffer.empty()) platform::poll_input(platform::PollSource::Keyboard);
    return !buffer.empty();
}

std::uint16_t read_keystroke() {
    while (buffer.empty()) platform::poll_input(platform::PollSource::Keyboard);
    KeyStroke k = buffer.front();
    buffer.pop_front();
    return static_cast<std::uint16_t>(k.scan << 8 | k.character);
}

void push_key(KeyStroke key) {
    buffer.push_back(key);
    platform::note_input();
}

std::size_t keys_queued() { return buffer.size(); }
void clear_keys() { buffer.clear(); }

}  // namespace bios

namespace dos {
namespace {
// Scan code owed to the next read_console_char call, or -1 for none.
int pending_scan = -1;
}

int read_console_char() {
    if (pending_scan >= 0) {
        int s = pending_scan;
        pending_scan = -1;
        return s;
    }
    std::uint16_t k = bios::read_keystroke();
    int ch = k & 0xFF;
    if (ch == 0) {
        // F1 arrives as 0x3B00: this call returns 0, the next 0x3B.
        pending_scan = k >> 8;
        return 0;
    }
    return ch;
}

}  // namespace dos

namespace bios {
void reset_keyboard_state() {
    buffer.clear();
    dos::pending_scan = -1;
}
}  // namespace bios
