/*
 * Converts whole strings between UTF-8 and code page 437, character by character.
 */
#include "platform/cp437.h"

namespace cp437 {

std::string from_utf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // decode_utf8 advances i by at least one byte, so malformed input ends the loop too.
        int c = from_unicode(decode_utf8(utf8, i));
        out.push_back(c < 0 ? '?' : static_cast<char>(c));
    }
    return out;
}

std::string to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) append_utf8(out, to_unicode(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace cp437
