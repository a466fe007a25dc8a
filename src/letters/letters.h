// Letters for the banks: a text of any script into the few characters a bank file takes, each
// letter spelt as Latin letters rather than dropped ("Łódź" is "Lodz", not " d "). The spelling is
// ICU's Latin-ASCII transliteration. ICU rather than iconv's //TRANSLIT: its rules are its own
// data, so the result is the same whatever locales a machine has installed, and what it cannot
// spell it leaves as it is instead of writing '?' for it. The German letters come first, as the
// shape wants them: kept, or spelt ae oe ue ss. What no rule spells becomes a blank.
//
// Three shapes: SEPA texts (code page 437 in, the SEPA character set out), texts for the form
// (Unicode or UTF-8 in, the form's characters in code page 437 out: the DTAUS import, a CSV
// reader), DTAUS texts (code page 437 in, the DTAUS character set out).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace letters {

// The text in NFC with its letters spelt by Latin-ASCII. keep_german: ä ö ü Ä Ö Ü ß stay (ẞ as ß),
// otherwise they are ae oe ue Ae Oe Ue ss. A '?' the rules make (of "¿") becomes a blank, one the
// text holds stays; characters no rule spells stay as they are, for the shape to blank.
std::u32string latin_ascii(std::u32string_view text, bool keep_german);

// Whether a character belongs to the SEPA character set.
bool sepa_character(char c);
// SEPA: the code page 437 text in the SEPA character set (a-z A-Z 0-9 / - ? : ( ) . , ' + and the
// blank), letters spelt, & as +, % as " Prozent", every other character a blank; blanks at both
// ends and runs of blanks dropped; cut to at most max_length characters (and size - 1) without a
// blank at the end. Returns the length.
int sepa_text(const char* cp437_text, int max_length, char* out, std::size_t size);

// The form: Unicode text as code page 437 in the characters accepted says the form holds, letters
// spelt with the German ones kept, every other character a blank. replaced counts the characters
// of the text (in NFC) that did not come through as themselves.
using Accepted = bool (*)(unsigned char cp437);
std::string form_text(std::u32string_view text, Accepted accepted, int& replaced);
// The same of UTF-8 text (a byte that is no character counts as one and becomes a blank).
std::string form_text_from_utf8(std::string_view utf8, Accepted accepted, int& replaced);

// DTAUS: the code page 437 text in the DTAUS character set (layouts/dtaus_characters.h): small
// letters as capitals, ä ö ü as Ä Ö Ü, ß as it is, any other letter spelt in capitals ("é" E,
// "æ" AE), every other character a blank. For text the form accepts it is the upper case the
// writer has always made. Copies at most size - 1 characters.
void dtaus_text(const char* cp437_text, char* out, std::size_t size);
// The first character of the code page 437 text outside the DTAUS character set, -1 when none.
int first_outside_dtaus_set(std::string_view cp437_text);

}  // namespace letters
