#include "frontends/sdl2/sdl_keys.h"

#include <SDL_scancode.h>

#include "platform/bios/key_names.h"
#include "platform/cp437.h"

namespace sdl_front {
namespace {

// Key positions other than the letters and the digit row, with their PC scan codes (US layout
// names; the German labels in brackets where they differ).
struct Position {
    SDL_Scancode sdl;
    std::uint8_t pc;
};
constexpr Position POSITIONS[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_MINUS, 0x0C},         // - [ß]
    {SDL_SCANCODE_EQUALS, 0x0D},        // = [´]
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},   // [ [ü]
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},  // ] [+]
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_SEMICOLON, 0x27},     // ; [ö]
    {SDL_SCANCODE_APOSTROPHE, 0x28},    // ' [ä]
    {SDL_SCANCODE_GRAVE, 0x29},         // ` [^]
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},     // [#], the ISO key in the place of backslash
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},         // / [-]
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},  // [<>], left of Z [Y]
    {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_INSERT, 0x52}, {SDL_SCANCODE_HOME, 0x47}, {SDL_SCANCODE_PAGEUP, 0x49},
    {SDL_SCANCODE_DELETE, 0x53}, {SDL_SCANCODE_END, 0x4F}, {SDL_SCANCODE_PAGEDOWN, 0x51},
    {SDL_SCANCODE_RIGHT, 0x4D}, {SDL_SCANCODE_LEFT, 0x4B}, {SDL_SCANCODE_DOWN, 0x50},
    {SDL_SCANCODE_UP, 0x48},
    // The keypad: digits and operators carry the keypad's own codes.
    {SDL_SCANCODE_KP_DIVIDE, 0x35}, {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_ENTER, 0x1C},
    {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
};

// Keys that give a keystroke by themselves: the pair the BIOS delivers alone, with Shift, with
// Ctrl and with Alt ({0, 0}: none). Alt wins over Ctrl, Ctrl over Shift, as in the BIOS.
struct SpecialKey {
    SDL_Scancode sdl;
    bios::KeyStroke plain, shift, ctrl, alt;
};
constexpr bios::KeyStroke NONE{0, 0};
constexpr bios::KeyStroke x(std::uint8_t scan) { return {0, scan}; }  // extended: character 0

constexpr SpecialKey SPECIAL_KEYS[] = {
    {SDL_SCANCODE_ESCAPE, {27, 0x01}, {27, 0x01}, {27, 0x01}, x(0x01)},
    {SDL_SCANCODE_BACKSPACE, {8, 0x0E}, {8, 0x0E}, {127, 0x0E}, x(0x0E)},
    {SDL_SCANCODE_TAB, {9, 0x0F}, x(0x0F), x(0x94), x(0xA5)},
    {SDL_SCANCODE_RETURN, {13, 0x1C}, {13, 0x1C}, {10, 0x1C}, x(0x1C)},
    {SDL_SCANCODE_KP_ENTER, {13, 0x1C}, {13, 0x1C}, {10, 0x1C}, x(0xA6)},
    {SDL_SCANCODE_F1, x(0x3B), x(0x54), x(0x5E), x(0x68)},
    {SDL_SCANCODE_F2, x(0x3C), x(0x55), x(0x5F), x(0x69)},
    {SDL_SCANCODE_F3, x(0x3D), x(0x56), x(0x60), x(0x6A)},
    {SDL_SCANCODE_F4, x(0x3E), x(0x57), x(0x61), x(0x6B)},
    {SDL_SCANCODE_F5, x(0x3F), x(0x58), x(0x62), x(0x6C)},
    {SDL_SCANCODE_F6, x(0x40), x(0x59), x(0x63), x(0x6D)},
    {SDL_SCANCODE_F7, x(0x41), x(0x5A), x(0x64), x(0x6E)},
    {SDL_SCANCODE_F8, x(0x42), x(0x5B), x(0x65), x(0x6F)},
    {SDL_SCANCODE_F9, x(0x43), x(0x5C), x(0x66), x(0x70)},
    {SDL_SCANCODE_F10, x(0x44), x(0x5D), x(0x67), x(0x71)},
    {SDL_SCANCODE_F11, x(0x85), x(0x87), x(0x89), x(0x8B)},
    {SDL_SCANCODE_F12, x(0x86), x(0x88), x(0x8A), x(0x8C)},
    // The cursor block.
    {SDL_SCANCODE_INSERT, x(0x52), x(0x52), x(0x92), x(0xA2)},
    {SDL_SCANCODE_DELETE, x(0x53), x(0x53), x(0x93), x(0xA3)},
    {SDL_SCANCODE_HOME, x(0x47), x(0x47), x(0x77), x(0x97)},
    {SDL_SCANCODE_END, x(0x4F), x(0x4F), x(0x75), x(0x9F)},
    {SDL_SCANCODE_PAGEUP, x(0x49), x(0x49), x(0x84), x(0x99)},
    {SDL_SCANCODE_PAGEDOWN, x(0x51), x(0x51), x(0x76), x(0xA1)},
    {SDL_SCANCODE_UP, x(0x48), x(0x48), x(0x8D), x(0x98)},
    {SDL_SCANCODE_DOWN, x(0x50), x(0x50), x(0x91), x(0xA0)},
    {SDL_SCANCODE_LEFT, x(0x4B), x(0x4B), x(0x73), x(0x9B)},
    {SDL_SCANCODE_RIGHT, x(0x4D), x(0x4D), x(0x74), x(0x9D)},
};

// The keypad's cursor keys while Num Lock is off (with it on they type digits). Alt with the
// keypad is the BIOS's character entry, which nobody needs here: none.
constexpr SpecialKey KEYPAD_KEYS[] = {
    {SDL_SCANCODE_KP_0, x(0x52), NONE, x(0x92), NONE},
    {SDL_SCANCODE_KP_PERIOD, x(0x53), NONE, x(0x93), NONE},
    {SDL_SCANCODE_KP_7, x(0x47), NONE, x(0x77), NONE},
    {SDL_SCANCODE_KP_1, x(0x4F), NONE, x(0x75), NONE},
    {SDL_SCANCODE_KP_9, x(0x49), NONE, x(0x84), NONE},
    {SDL_SCANCODE_KP_3, x(0x51), NONE, x(0x76), NONE},
    {SDL_SCANCODE_KP_8, x(0x48), NONE, x(0x8D), NONE},
    {SDL_SCANCODE_KP_2, x(0x50), NONE, x(0x91), NONE},
    {SDL_SCANCODE_KP_4, x(0x4B), NONE, x(0x73), NONE},
    {SDL_SCANCODE_KP_6, x(0x4D), NONE, x(0x74), NONE},
};

std::optional<bios::KeyStroke> pick(const SpecialKey& k, KeyModifiers m) {
    bios::KeyStroke s = m.alt ? k.alt : m.ctrl ? k.ctrl : m.shift ? k.shift : k.plain;
    if (s.character == 0 && s.scan == 0) return std::nullopt;
    return s;
}

}  // namespace

std::uint8_t pc_scan_code(int sdl_scancode) {
    // SDL numbers the letters A..Z and the digit row 1..9, 0 consecutively.
    if (sdl_scancode >= SDL_SCANCODE_A && sdl_scancode <= SDL_SCANCODE_Z)
        return bios::letter_scan_code(char('A' + (sdl_scancode - SDL_SCANCODE_A)));
    if (sdl_scancode >= SDL_SCANCODE_1 && sdl_scancode <= SDL_SCANCODE_0)
        return std::uint8_t(0x02 + (sdl_scancode - SDL_SCANCODE_1));
    for (const Position& p : POSITIONS)
        if (p.sdl == sdl_scancode) return p.pc;
    return 0;
}

namespace {

// The letter A-Z that Alt and Ctrl combine with on this key, or 0. The layout's letter wins; a
// layout that puts no Latin letter on the key (a Cyrillic one, say) leaves the position's; one
// that puts a digit or a sign there (the comma of a French keyboard) gives none.
char combining_letter(int sdl_scancode, int sdl_keycode) {
    if (sdl_keycode >= 'a' && sdl_keycode <= 'z') return char('A' + (sdl_keycode - 'a'));
    if (sdl_keycode > 0 && sdl_keycode < 0x80) return 0;
    if (sdl_scancode >= SDL_SCANCODE_A && sdl_scancode <= SDL_SCANCODE_Z)
        return char('A' + (sdl_scancode - SDL_SCANCODE_A));
    return 0;
}

}  // namespace

std::optional<bios::KeyStroke> keystroke_for_key(int sdl_scancode, int sdl_keycode, KeyModifiers mods) {
    for (const SpecialKey& k : SPECIAL_KEYS)
        if (k.sdl == sdl_scancode) return pick(k, mods);
    for (const SpecialKey& k : KEYPAD_KEYS)
        if (k.sdl == sdl_scancode) {
            if (mods.num_lock != mods.shift) return std::nullopt;  // types a digit
            // With Num Lock on, Shift gives the cursor key itself, as without both.
            if (mods.num_lock) mods.shift = false;
            return pick(k, mods);
        }
    if (const char letter = combining_letter(sdl_scancode, sdl_keycode)) {
        const std::uint8_t scan = bios::letter_scan_code(letter);
        if (mods.alt) return bios::KeyStroke{0, scan};
        if (mods.ctrl) return bios::KeyStroke{std::uint8_t(1 + (letter - 'A')), scan};
        return std::nullopt;
    }
    // Alt with the digit row and the two keys right of it: 0x78..0x83.
    const std::uint8_t scan = pc_scan_code(sdl_scancode);
    if (mods.alt && scan >= 0x02 && scan <= 0x0D) return bios::KeyStroke{0, std::uint8_t(scan + 0x76)};
    return std::nullopt;
}

std::optional<bios::KeyStroke> text_keystroke(char32_t character, int sdl_scancode) {
    int c = cp437::from_unicode(character);
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    std::uint8_t ch = std::uint8_t(c);
    std::uint8_t scan = sdl_scancode >= 0 ? pc_scan_code(sdl_scancode) : 0;
    if (scan == 0) scan = bios::scan_code_for_character(ch);
    return bios::KeyStroke{ch, scan};
}

}  // namespace sdl_front
