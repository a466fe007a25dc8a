// BIOS keyboard service (interrupt 0x16) and the key buffer that front ends fill.
// A keystroke is (character, scan code) exactly as the BIOS delivers it: plain keys carry their
// code page 437 character, extended keys (F-keys, cursor keys, Alt+letter, ...) character 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bios {

struct KeyStroke {
    std::uint8_t character;
    std::uint8_t scan;
};

// Service 1: is a keystroke waiting (it stays in the buffer)? Polls the front end.
bool key_ready();
// Service 0: waits for the next keystroke and removes it; scan << 8 | character.
std::uint16_t read_keystroke();

// Front-end side.
void push_key(KeyStroke key);
std::size_t keys_queued();
void clear_keys();

}  // namespace bios

namespace dos {
// Console input without echo (function 0x07): the character, or 0 followed by the scan code on
// the next call for an extended key. Waits when nothing is buffered.
int read_console_char();
}  // namespace dos
