/*
 * Turns key names and single characters into keyboard codes by searching constant tables from
 * front to back. key_by_name yields the full pair of character and scan code,
 * scan_code_for_character only the scan code, and both leave letters to letter_scan_code. No state
 * is kept, so calls may come in any order. An unknown name gives nullopt and an unknown character
 * gives 0.
 */
#include "platform/bios/key_names.h"

#include <array>
#include <cctype>
#include <string>

namespace bios {
namespace {

// Names are stored in lower case because the search lowers only the name it is given. Character 0
// marks an extended key, told apart by its scan code alone.
struct NamedKey {
    const char* name;
    std::uint8_t character;
    std::uint8_t scan;
};

// Keys by name with the pair the BIOS delivers (service 0, standard PC keyboard).
constexpr NamedKey NAMED_KEYS[] = {
    {"enter", 13, 0x1C},     {"esc", 27, 0x01},       {"escape", 27, 0x01},
    {"tab", 9, 0x0F},        {"shift+tab", 0, 0x0F},  {"backspace", 8, 0x0E},
    {"space", ' ', 0x39},    {"del", 0, 0x53},        {"delete", 0, 0x53},
    {"ins", 0, 0x52},        {"home", 0, 0x47},       {"end", 0, 0x4F},
    {"up", 0, 0x48},         {"down", 0, 0x50},       {"left", 0, 0x4B},
    {"right", 0, 0x4D},      {"pgup", 0, 0x49},       {"pgdn", 0, 0x51},
    {"f1", 0, 0x3B},         {"f2", 0, 0x3C},         {"f3", 0, 0x3D},
    {"f4", 0, 0x3E},         {"f5", 0, 0x3F},         {"f6", 0, 0x40},
    {"f7", 0, 0x41},         {"f8", 0, 0x42},         {"f9", 0, 0x43},
    {"f10", 0, 0x44},        {"ctrl+home", 0, 0x77},  {"ctrl+end", 0, 0x75},
    {"ctrl+pgup", 0, 0x84},  {"ctrl+pgdn", 0, 0x76},  {"ctrl+left", 0, 0x73},
    {"ctrl+right", 0, 0x74},
};

// Scan codes of the letter keys A..Z (US positions).
constexpr std::array<std::uint8_t, 26> LETTER_SCAN = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Row keys of the US layout for the other printable characters: unshifted and shifted.
struct CharKey {
    char plain, shifted;
    std::uint8_t scan;
};
// Both characters of a key share one scan code: '7' and '&' both give 0x08.
constexpr CharKey CHAR_KEYS[] = {
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'[', '{', 0x1A}, {']', '}', 0x1B}, {';', ':', 0x27},
    {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
    {'/', '?', 0x35}, {' ', ' ', 0x39},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative values, which a signed char above
    // 0x7F would become.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Either case gives the same index: 'z' becomes 'Z', index 25, scan code 0x2C.
std::uint8_t letter_scan_code(char letter) {
    int c = std::toupper(static_cast<unsigned char>(letter));
    if (c < 'A' || c > 'Z') return 0;
    return LETTER_SCAN[std::size_t(c - 'A')];
}

std::optional<KeyStroke> key_by_name(std::string_view name) {
    std::string n = lower(name);
    for (const NamedKey& k : NAMED_KEYS)
        if (n == k.name) return KeyStroke{k.character, k.scan};
    // Exactly one character may follow "alt+". "Alt+Z" gives character 0 with scan 0x2C, while
    // "Alt+1" finds no letter and ends as nullopt.
    if (n.size() == 5 && n.rfind("alt+", 0) == 0) {
        std::uint8_t scan = letter_scan_code(n[4]);
        if (scan) return KeyStroke{0, scan};
    }
    return std::nullopt;
}

std::uint8_t scan_code_for_character(std::uint8_t ch) {
    // The limit of 0x80 keeps bytes that a locale counts as letters out of the A to Z table, so
    // they reach the switch below.
    if (std::isalpha(ch) && ch < 0x80) return letter_scan_code(static_cast<char>(ch));
    for (const CharKey& k : CHAR_KEYS)
        if (ch == static_cast<std::uint8_t>(k.plain) || ch == static_cast<std::uint8_t>(k.shifted))
            return k.scan;
    switch (ch) {  // German keys on their positions
        case 0x81: case 0x9A: return 0x1A;  // ü Ü
        case 0x94: case 0x99: return 0x27;  // ö Ö
        case 0x84: case 0x8E: return 0x28;  // ä Ä
        case 0xE1: return 0x0C;             // ß
        default: return 0;
    }
}

}  // namespace bios
