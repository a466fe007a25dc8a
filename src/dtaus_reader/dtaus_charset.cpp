/*
 * Judges which character set a file's bytes are in and turns its texts into Unicode.
 * detect_charset makes one pass, counting umlaut codes of the two 8-bit sets while it tests the
 * bytes as UTF-8, and gives the number that next_character and decode_text later take.
 * next_character is the single decoding step, and decode_text repeats it until the text or the
 * buffer ends.
 */
#include "dtaus_reader/dtaus_charset.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"

namespace dtaus {
namespace {

bool is_cp437_umlaut(unsigned char c) {
    return c == 0x8E || c == 0x99 || c == 0x9A || c == 0xE1 || c == 0x84 || c == 0x94 || c == 0x81;
}
bool is_latin1_umlaut(unsigned char c) {
    return c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xDF || c == 0xE4 || c == 0xF6 || c == 0xFC;
}
bool is_din_umlaut(unsigned char c) {
    switch (c) {
        case '[': case '\\': case ']': case '{': case '|': case '}': case '~': return true;
        default: return false;
    }
}

// Some byte of w, whose bytes are all below 0x80, lies strictly between m and n (m, n at most 0x80).
constexpr bool has_between(std::uint64_t w, std::uint64_t m, std::uint64_t n) {
    // Bytes cannot disturb each other: 127 + n is at least any 7-bit value, so nothing is
    // borrowed, and the sum stays below 256. For '[' (0x5B) with m 0x5A and n 0x5E, 221 - 91 = 130
    // and 91 + 37 = 128 both set the top bit.
    constexpr std::uint64_t ONES = 0x0101010101010101ull, LOW = ONES * 0x7F, TOPS = ONES * 0x80;
    return ((ONES * (127 + n) - (w & LOW)) & ~w & ((w & LOW) + ONES * (127 - m)) & TOPS) != 0;
}

// Length of the UTF-8 sequence at data[i] when it is a well-formed one beyond ASCII, else 0.
std::size_t utf8_sequence(const unsigned char* data, std::size_t size, std::size_t i) {
    const unsigned char b = data[i];
    std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > size) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((data[i + k] & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

int detect_charset(const unsigned char* data, std::size_t size) {
    std::size_t cp437 = 0, latin1 = 0, high = 0;
    bool utf8 = true, din = false;
    for (std::size_t i = 0; i < size;) {
        // Eight ASCII bytes at a time: [ \ ] lie between 0x5A and 0x5E, { | } ~ between 0x7A and 0x7F.
        std::uint64_t w;
        // memcpy allows a word to be read at any alignment; the last bytes, fewer than eight, go
        // singly.
        if (i + 8 <= size && (std::memcpy(&w, data + i, 8), (w & 0x8080808080808080ull) == 0)) {
            din = din || has_between(w, 0x5A, 0x5E) || has_between(w, 0x7A, 0x7F);
            i += 8;
            continue;
        }
        const unsigned char c = data[i];
        if (c < 0x80) {
            din = din || is_din_umlaut(c);
            ++i;
            continue;
        }
        ++high;
        cp437 += is_cp437_umlaut(c);
        latin1 += is_latin1_umlaut(c);
        const std::size_t n = utf8 ? utf8_sequence(data, size, i) : 0;
        if (n == 0) {
            // One malformed sequence rules UTF-8 out for good; from here every high byte is
            // counted singly. A lone 0xFC does this and scores one for ISO 8859-1.
            utf8 = false;
            ++i;
        } else {
            i += n;
        }
    }
    if (high > 0 && utf8) return CHARSET_UTF8;
    if (latin1 > cp437) return CHARSET_LATIN1;
    if (high == 0 && din) return CHARSET_DIN66003;
    return CHARSET_CP437;
}

const char* charset_name(int charset) {
    switch (charset) {
        case CHARSET_LATIN1: return "ISO 8859-1";
        case CHARSET_DIN66003: return "DIN 66003";
        case CHARSET_UTF8: return "UTF-8";
        default: return "Codepage 437";
    }
}

std::size_t decode_text(const char* text, int charset, char32_t* out, std::size_t max) {
    const std::string_view s(text);
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size() && n < max;) out[n++] = next_character(s, i, charset);
    return n;
}

char32_t next_character(std::string_view bytes, std::size_t& i, int charset) {
    if (charset == CHARSET_UTF8) return cp437::decode_utf8(bytes, i);
    // i must be below bytes.size(); nothing checks it here.
    return byte_character(static_cast<unsigned char>(bytes[i++]), charset);
}

}  // namespace dtaus
