/*
 * Judges a file's character set by counting telling bytes, and turns its texts into Unicode code
 * points. The answer of detect_charset is what charset_name and decode_text take as their charset,
 * so it has to be found first.
 */
#include "output/dtaus_charset.h"

#include <cstring>
#include <string_view>

#include "platform/cp437.h"

namespace dtaus {
namespace {

// This set and the ISO 8859-1 set below share no byte, so one byte never counts for both.
bool is_cp437_umlaut(unsigned char c) {
    return c == 0x8E || c == 0x99 || c == 0x9A || c == 0xE1 || c == 0x84 || c == 0x94 || c == 0x81;
}
bool is_latin1_umlaut(unsigned char c) {
    return c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xDF || c == 0xE4 || c == 0xF6 || c == 0xFC;
}
// strchr also finds the closing zero of its string, so zero bytes in the data are ruled out
// separately.
bool is_din_umlaut(unsigned char c) { return std::strchr("[\\]{|}~", c) != nullptr && c != 0; }

// Length of the UTF-8 sequence at data[i] when it is a well-formed one beyond ASCII, else 0.
std::size_t utf8_sequence(const unsigned char* data, std::size_t size, std::size_t i) {
    const unsigned char b = data[i];
    // C0, C1 and everything above F4 never start a valid sequence.
    std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    // A sequence cut off by the end of the data does not count.
    if (n == 0 || i + n > size) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((data[i + k] & 0xC0) != 0x80) return 0;
    return n;
}

// The @ is translated as well, although is_din_umlaut does not count it as a sign of this set.
char32_t din66003(unsigned char c) {
    switch (c) {
        case '@': return 0x00A7;  // §
        case '[': return 0x00C4;
        case '\\': return 0x00D6;
        case ']': return 0x00DC;
        case '{': return 0x00E4;
        case '|': return 0x00F6;
        case '}': return 0x00FC;
        case '~': return 0x00DF;
        default: return c;
    }
}

}  // namespace

int detect_charset(const unsigned char* data, std::size_t size) {
    std::size_t cp437 = 0, latin1 = 0, din = 0, high = 0;
    bool utf8 = true;
    for (std::size_t i = 0; i < size;) {
        const unsigned char c = data[i];
        if (c < 0x80) {
            din += is_din_umlaut(c);
            ++i;
            continue;
        }
        ++high;
        cp437 += is_cp437_umlaut(c);
        latin1 += is_latin1_umlaut(c);
        const std::size_t n = utf8 ? utf8_sequence(data, size, i) : 0;
        if (n == 0) {
            // One bad sequence rules out UTF-8 for the whole file; from then on the bytes are
            // counted one by one.
            utf8 = false;
            ++i;
        } else {
            i += n;
        }
    }
    // UTF-8 is tested first because its bytes may also count towards the 8-bit sets. A lone FC is
    // no sequence and leads to ISO 8859-1, a lone 81 to code page 437.
    if (high > 0 && utf8) return CHARSET_UTF8;
    if (latin1 > cp437) return CHARSET_LATIN1;
    // A single byte above 7F rules out DIN 66003, which is a 7-bit set.
    if (high == 0 && din > 0) return CHARSET_DIN66003;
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
    for (std::size_t i = 0; i < s.size() && n < max;) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        switch (charset) {
            // decode_utf8 moves i past the whole sequence itself, so continue skips the step
            // below.
            case CHARSET_UTF8: out[n++] = cp437::decode_utf8(s, i); continue;
            // The ISO 8859-1 codes equal the first 256 Unicode code points.
            case CHARSET_LATIN1: out[n++] = c; break;
            case CHARSET_DIN66003: out[n++] = c < 0x80 ? din66003(c) : 0xFFFD; break;
            default: out[n++] = cp437::to_unicode(c); break;
        }
        ++i;
    }
    return n;
}

}  // namespace dtaus
