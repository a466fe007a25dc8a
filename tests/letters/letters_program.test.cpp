// The letters against the program: text typed into the form comes through the form's shape as it
// is and gives the DTAUS writer's bytes of old; the SEPA shape writes what the SEPA texts of old
// wrote wherever they wrote a letter and not a blank for it.
#include <gtest/gtest.h>

#include <string>

#include "form/field_editor.h"
#include "letters/letters.h"
#include "output/dtaus_writer.h"
#include "platform/cp437.h"
#include "sepa/sepa_text.h"

namespace {

bool typed(unsigned char c) { return char_accepted(CLASS_TEXT, c) != 0; }

TEST(LettersInTheProgram, WhatTheFormAcceptsStaysAndUppersAsTheWriterDid) {
    int accepted = 0;
    for (int b = 1; b < 256; ++b) {
        if (!typed(static_cast<unsigned char>(b))) continue;
        ++accepted;
        const char text[] = {'a', char(b), 'z', 0};
        char upper[16], dtaus[16];
        dtaus_upper(upper, sizeof upper, text);
        letters::dtaus_text(text, dtaus, sizeof dtaus);
        EXPECT_STREQ(dtaus, upper) << b;

        int replaced = 0;
        const std::u32string code_points = {U'a', cp437::to_unicode(static_cast<unsigned char>(b)), U'z'};
        EXPECT_EQ(letters::form_text(code_points, typed, replaced), text) << b;
        EXPECT_EQ(replaced, 0) << b;
    }
    EXPECT_EQ(accepted, 10 + 26 + 26 + 10 + 7) << "digits, letters, blank and $ % & * + , - . /, umlauts and ß";
}

TEST(LettersInTheProgram, SepaTextsAsOfOldWhereTheyKeptTheCharacter) {
    for (int b = 1; b < 256; ++b) {
        const char text[] = {'a', char(b), 'z', ' ', char(b), 0};
        char old[32], spelt[32];
        sepa_text(text, 70, old, sizeof old);
        letters::sepa_text(text, 70, spelt, sizeof spelt);
        if (std::string(old) != "a z") {
            EXPECT_STREQ(spelt, old) << b;
        }
    }
}

}  // namespace
