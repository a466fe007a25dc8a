/*
 * Hands the character test and the conversion to the letters module, and joins a payment's purpose
 * lines into one text first.
 */
#include "sepa/sepa_text.h"

#include <cstring>

#include "letters/letters.h"

int sepa_character(char c) { return letters::sepa_character(c); }

int sepa_text(const char* text, int max_length, char* out, std::size_t size) {
    return letters::sepa_text(text, max_length, out, size);
}

int sepa_remittance(const char (&purpose)[3][28], char* out, std::size_t size) {
    // Room for 3 * 27 characters, two blanks and the terminator: 84 of 87 bytes.
    char joined[3 * 28 + 3] = "";
    for (const auto& line : purpose) {
        const std::size_t n = strnlen(line, sizeof line - 1);
        if (n == 0) continue;
        if (joined[0]) std::strcat(joined, " ");
        std::strncat(joined, line, n);
    }
    return sepa_text(joined, SEPA_REMITTANCE_LENGTH, out, size);
}
