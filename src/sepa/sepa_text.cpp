/*
 * Converts code page 437 text into the SEPA character set. sepa_text does the work for names and
 * for the purpose lines that sepa_remittance joins; sepa_character decides what may stay and
 * spelt_out what replaces the rest.
 */
#include "sepa/sepa_text.h"

#include <cstring>

namespace {

// What a code page 437 character outside the set is written as; nullptr: a blank.
const char* spelt_out(unsigned char c) {
    switch (c) {
        case 0x84: return "ae";
        case 0x94: return "oe";
        case 0x81: return "ue";
        case 0x8E: return "Ae";
        case 0x99: return "Oe";
        case 0x9A: return "Ue";
        case 0xE1: return "ss";
        case '&': return "+";
        case '%': return " Prozent";
        default: return nullptr;
    }
}

}  // namespace

int sepa_character(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return 1;
    // strchr would also find the terminator, so zero is excluded first.
    return c != 0 && std::strchr("/-?:().,'+ ", c) != nullptr;
}

int sepa_text(const char* text, int max_length, char* out, std::size_t size) {
    if (size == 0) return 0;
    // One byte is kept back for the zero, whatever max_length says.
    const int limit = max_length < int(size) - 1 ? max_length : int(size) - 1;
    int n = 0;
    bool full = false;
    auto put = [&](char c) {
        // Also applies to spelt-out text: "5 %" becomes "5 Prozent" with a single blank.
        if (c == ' ' && (n == 0 || out[n - 1] == ' ')) return;  // no blank in front, no runs
        if (n < limit) out[n++] = c;
        else full = true;
    };
    for (const char* p = text; *p && !full; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (sepa_character(char(c))) put(char(c));
        else if (const char* s = spelt_out(c)) for (; *s; ++s) put(*s);
        else put(' ');
    }
    while (n > 0 && out[n - 1] == ' ') --n;
    out[n] = 0;
    return n;
}

int sepa_remittance(const char (&purpose)[3][28], char* out, std::size_t size) {
    // Three lines of 27 characters, two blanks and the zero need 84 bytes. Spelling out can
    // lengthen the text beyond 140, so sepa_text makes the cut after conversion.
    char joined[3 * 28 + 3] = "";
    for (const auto& line : purpose) {
        const std::size_t n = strnlen(line, sizeof line - 1);
        if (n == 0) continue;
        if (joined[0]) std::strcat(joined, " ");
        std::strncat(joined, line, n);
    }
    return sepa_text(joined, SEPA_REMITTANCE_LENGTH, out, size);
}
