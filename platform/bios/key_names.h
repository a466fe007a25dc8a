// Names of keys as scripts and front ends speak of them, and the BIOS pair each produces.
// Scan codes follow key positions of the standard PC (US) layout: Alt+Z is 0x2C, the key left of
// X, whatever a German keyboard prints on it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/bios/keyboard.h"

namespace bios {

// "Enter", "Esc", "Tab", "Shift+Tab", "Backspace", "Del", "Home", "End", "Up", "Down", "Left",
// "Right", "PgUp", "PgDn", "F1".."F10", "Alt+A".."Alt+Z", "Ctrl+Home", "Ctrl+End", "Ctrl+PgUp",
// "Ctrl+PgDn", "Space". Case of the name is ignored.
std::optional<KeyStroke> key_by_name(std::string_view name);

// Scan code of the key that carries a letter A..Z (either case) in the US layout, 0 otherwise.
std::uint8_t letter_scan_code(char letter);

// Scan code of the key that types a plain code page 437 character (for typed text), 0 when unknown.
std::uint8_t scan_code_for_character(std::uint8_t character);

}  // namespace bios
