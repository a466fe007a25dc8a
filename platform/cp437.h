// Code page 437: every text inside the program is stored, drawn and printed in it.
// Source files are UTF-8; the "..."_cp literal converts at compile time, so "Löschen"_cp is
// the byte string 'L' 0x94 's' 'c' 'h' 'e' 'n' with a terminating zero.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// Unicode code point of each code page 437 byte 0x80..0xFF.
inline constexpr std::array<char32_t, 128> HIGH_HALF = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Unicode code point of a code page 437 byte (control range shown as the code itself).
constexpr char32_t to_unicode(unsigned char c) {
    return c < 0x80 ? char32_t(c) : HIGH_HALF[c - 0x80];
}

// Code page 437 byte for a code point, or -1 when the code page has none.
constexpr int from_unicode(char32_t u) {
    if (u < 0x80) return int(u);
    for (int i = 0; i < 128; ++i)
        if (HIGH_HALF[std::size_t(i)] == u) return 0x80 + i;
    if (u == 0x03B2) return 0xE1;  // Greek beta shares the glyph of sharp s
    return -1;
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Invalid bytes yield U+FFFD.
constexpr char32_t decode_utf8(std::string_view s, std::size_t& i) {
    unsigned char b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t u = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return 0xFFFD;
        u = (u << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return u;
}

// Appends the UTF-8 bytes of a code point of the Basic Multilingual Plane (every character the
// code pages of the program's files hold).
inline void append_utf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (u >> 6)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (u >> 12)));
        out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

// Runtime conversions (UTF-8 text from people and the host; UTF-8 out to the terminal).
std::string from_utf8(std::string_view utf8);  // unknown characters become '?'
std::string to_utf8(std::string_view cp437_text);

template <std::size_t N>
struct FixedString {
    char data[N]{};
    consteval FixedString(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) data[i] = s[i];
    }
};

template <std::size_t N>
struct Encoded {
    char data[N]{};
};

template <FixedString S>
consteval auto encode() {
    Encoded<sizeof(S.data)> out{};
    std::string_view in(S.data, sizeof(S.data) - 1);
    std::size_t i = 0, o = 0;
    while (i < in.size()) {
        int c = from_unicode(decode_utf8(in, i));
        if (c < 0) throw "character outside code page 437";  // compile-time error
        out.data[o++] = static_cast<char>(c);
    }
    out.data[o] = 0;
    return out;
}

template <FixedString S>
inline constexpr auto encoded = encode<S>();

}  // namespace cp437

// "Text"_cp: the code page 437 bytes of a UTF-8 literal, zero-terminated, in static storage.
template <cp437::FixedString S>
consteval const char* operator""_cp() {
    return cp437::encoded<S>.data;
}
