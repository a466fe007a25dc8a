// The letters against the program: text typed into the form comes through the form's shape as it
// is and gives the DTAUS writer's bytes of old; the SEPA texts are what they were wherever the old
// rule wrote a letter and not a blank for it. The old rules are written down here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "form/field_editor.h"
#include "letters/letters.h"
#include "platform/cp437.h"
#include "sepa/sepa_text.h"

namespace {

bool typed(unsigned char c) { return char_accepted(CLASS_TEXT, c) != 0; }

// The writer of old: a-z and ä ö ü in capitals, everything else as it is.
std::string old_dtaus_upper(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 'a' && b <= 'z') c = char(b - 'a' + 'A');
        else if (b == 0x81) c = char(0x9A);
        else if (b == 0x84) c = char(0x8E);
        else if (b == 0x94) c = char(0x99);
    }
    return out;
}

// The SEPA texts of old: the set's characters, the German letters spelt, & as +, % as " Prozent",
// anything else a blank; no blank in front, no runs, none at the end.
std::string old_sepa_text(const std::string& text) {
    std::string spelt;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        switch (b) {
            case 0x84: spelt += "ae"; break;
            case 0x94: spelt += "oe"; break;
            case 0x81: spelt += "ue"; break;
            case 0x8E: spelt += "Ae"; break;
            case 0x99: spelt += "Oe"; break;
            case 0x9A: spelt += "Ue"; break;
            case 0xE1: spelt += "ss"; break;
            case '&': spelt += '+'; break;
            case '%': spelt += " Prozent"; break;
            default: spelt += sepa_character(c) ? c : ' ';
        }
    }
    std::string out;
    for (char c : spelt)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

TEST(LettersInTheProgram, WhatTheFormAcceptsStaysAndUppersAsTheWriterDid) {
    int accepted = 0;
    for (int b = 1; b < 256; ++b) {
        if (!typed(static_cast<unsigned char>(b))) continue;
        ++accepted;
        const char text[] = {'a', char(b), 'z', 0};
        char dtaus[16];
        letters::dtaus_text(text, dtaus, sizeof dtaus);
        EXPECT_EQ(dtaus, old_dtaus_upper(text)) << b;

        int replaced = 0;
        const std::u32string code_points = {U'a', cp437::to_unicode(static_cast<unsigned char>(b)), U'z'};
        EXPECT_EQ(letters::form_text(code_points, typed, replaced), text) << b;
        EXPECT_EQ(replaced, 0) << b;
    }
    EXPECT_EQ(accepted, 10 + 26 + 26 + 10 + 7) << "digits, letters, blank and $ % & * + , - . /, umlauts and ß";
}

TEST(LettersInTheProgram, SepaTextsAsOfOldWhereTheyKeptTheCharacter) {
    int kept = 0;
    for (int b = 1; b < 256; ++b) {
        const char text[] = {'a', char(b), 'z', ' ', char(b), 0};
        const std::string old = old_sepa_text(text);
        char spelt[32];
        sepa_text(text, 70, spelt, sizeof spelt);
        if (old != "a z") {
            ++kept;
            EXPECT_EQ(spelt, old) << b;
        }
    }
    EXPECT_GT(kept, 70) << "the set's characters and the German letters";
}

}  // namespace
