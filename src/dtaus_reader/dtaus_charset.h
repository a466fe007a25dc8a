// The character sets DTAUS files come in. ZEP writes code page 437; files made elsewhere hold
// their umlauts in ISO 8859-1, in the 7-bit DIN 66003 (Ä Ö Ü ß where ASCII has [ \ ] ~) or in
// UTF-8. The set is judged once per file from its bytes; the texts are then read as Unicode.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/cp437.h"

namespace dtaus {

inline constexpr int CHARSET_CP437 = 0;     // also plain ASCII
inline constexpr int CHARSET_LATIN1 = 1;
inline constexpr int CHARSET_DIN66003 = 2;
inline constexpr int CHARSET_UTF8 = 3;

// UTF-8 when the file is valid UTF-8 with a character beyond ASCII; otherwise the 8-bit set
// whose umlauts it holds more of (code page 437 on a tie); a file of 7-bit bytes with
// [ \ ] { | } ~ in it is DIN 66003; anything else code page 437.
int detect_charset(const unsigned char* data, std::size_t size);
// "Codepage 437", "ISO 8859-1", "DIN 66003", "UTF-8".
const char* charset_name(int charset);
// The characters of a zero-terminated text of the file as Unicode code points, at most max of
// them; returns how many. A byte sequence that is no character gives U+FFFD.
std::size_t decode_text(const char* text, int charset, char32_t* out, std::size_t max);
// The character that begins at bytes[i], i moved past it.
char32_t next_character(std::string_view bytes, std::size_t& i, int charset);

// The character a byte stands for in one of the 8-bit sets (not UTF-8); U+FFFD for none.
constexpr char32_t byte_character(unsigned char c, int charset) {
    switch (charset) {
        case CHARSET_LATIN1: return c;
        case CHARSET_DIN66003:
            switch (c) {
                case '@': return 0x00A7;  // §
                case '[': return 0x00C4;
                case '\\': return 0x00D6;
                case ']': return 0x00DC;
                case '{': return 0x00E4;
                case '|': return 0x00F6;
                case '}': return 0x00FC;
                case '~': return 0x00DF;
                default: return c < 0x80 ? c : 0xFFFD;
            }
        default: return cp437::to_unicode(c);
    }
}

}  // namespace dtaus
