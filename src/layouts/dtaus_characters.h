// The characters a text field of a DTAUS file may hold: digits, capital letters, the blank,
// . , & - / + * $ % and Ä Ö Ü ß. A bank refuses a file with any other. Given as Unicode code
// points: each character set a file comes in has its own bytes for the umlauts.
#pragma once

namespace dtaus {

constexpr bool dtaus_character(char32_t c) {
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z')) return true;
    switch (c) {
        case U' ': case U'.': case U',': case U'&': case U'-': case U'/': case U'+': case U'*': case U'$':
        case U'%': case U'Ä': case U'Ö': case U'Ü': case U'ß':
            return true;
        default:
            return false;
    }
}

}  // namespace dtaus
