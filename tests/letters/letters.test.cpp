// The letters spelt for the banks, pinned: a table per shape, so that another version of the
// library cannot change a file unseen.
#include "letters/letters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "layouts/dtaus_characters.h"
#include "platform/cp437.h"

namespace {

// The form's characters, written down here: digits, letters, the blank, $ % & * + , - . / and
// the German letters.
bool form_character(unsigned char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return c != 0 && (std::strchr(" $%&*+,-./", c) != nullptr || std::strchr("\x84\x94\x81\x8E\x99\x9A\xE1", c));
}

std::string sepa(const std::string& utf8, int max = 70) {
    char out[200];
    const int n = letters::sepa_text(cp437::from_utf8(utf8).c_str(), max, out, sizeof out);
    EXPECT_EQ(n, int(std::strlen(out))) << utf8;
    return out;
}

std::string form(const std::string& utf8, int& replaced) {
    replaced = 0;
    return cp437::to_utf8(letters::form_text_from_utf8(utf8, form_character, replaced));
}

std::string dtaus(const std::string& utf8) {
    char out[200];
    letters::dtaus_text(cp437::from_utf8(utf8).c_str(), out, sizeof out);
    return cp437::to_utf8(out);
}

// Text from anywhere (a spreadsheet, a file of other software) into the form, UTF-8 here.
TEST(Letters, IntoTheForm) {
    struct Case {
        const char* text;
        const char* form;
        int replaced;
    } cases[] = {
        {"Café René", "Cafe Rene", 2},
        {"Ñandú Tierpark", "Nandu Tierpark", 2},
        {"Øresund", "Oresund", 1},
        {"Łódź", "Lodz", 3},
        {"Müller & Söhne", "Müller & Söhne", 0},
        {"Fuß", "Fuß", 0},
        {"STRAẞE", "STRAßE", 1},
        {"Æsir Œuvre Þór", "AEsir OEuvre THor", 4},
        {"Đorđe Dvořák", "Dorde Dvorak", 4},
        {"Cafe\u0301", "Cafe", 1},              // é as e and a combining accent: one letter
        {"Mu\u0308ller", "Müller", 0},          // ü the same way: the German letter
        {"q\u0303", "q", 1},                    // a mark no letter has
        {"Ελλάδα", "      ", 6},
        {"Москва", "      ", 6},
        {"東京 Tokio", "   Tokio", 2},
        {"Gruß 😀", "Gruß  ", 1},
        {"¿Qué? 5€", " Que  5 ", 4},         // the rules' ? and the text's own: the form has none
        {"½ Preis", " 1/2 Preis", 1},
        {"A\xFF" "B\xC3", "A B ", 2},         // no UTF-8
        {"A\u00A0B", "A B", 1},                 // no-break space
        {"Rg.-Nr. 4711/2 *$%", "Rg.-Nr. 4711/2 *$%", 0},
        {"\uE001", " ", 1},                     // a private character
    };
    for (const Case& c : cases) {
        int replaced = 0;
        EXPECT_EQ(form(c.text, replaced), c.form) << c.text;
        EXPECT_EQ(replaced, c.replaced) << c.text;
    }
}

// The form's texts (code page 437) in the SEPA character set.
TEST(Letters, SepaTexts) {
    struct Case {
        const char* text;  // UTF-8 here, code page 437 in the program
        int max;
        const char* sepa;
    } cases[] = {
        {"Café René", 70, "Cafe Rene"},
        {"Ñandú Tierpark", 70, "Nandu Tierpark"},
        {"Müller & Söhne", 70, "Mueller + Soehne"},
        {"MÜLLER ÄÖÜ äöü", 70, "MUeLLER AeOeUe aeoeue"},
        {"Fuß", 70, "Fuss"},
        {"ß", 70, "ss"},
        {"3% Skonto", 70, "3 Prozent Skonto"},
        {"Rg. 4711/2 (Kd.-Nr.: 8) 'x'+?", 70, "Rg. 4711/2 (Kd.-Nr.: 8) 'x'+?"},
        {"¿Qué?", 70, "Que?"},
        {"Æble ÿ Çedille", 70, "AEble y Cedille"},
        {"½ Preis ±5", 70, "1/2 Preis +/-5"},
        {"«Zitat» a¢b£c¥d ₧", 70, "Zitat a b c d Pts"},
        {"αΓπ █░ µ", 70, ""},
        {"  A  *  B$  ", 70, "A B"},
        {"Straße", 4, "Stra"},
        {"Müller", 2, "Mu"},
        {"Café René", 5, "Cafe"},  // no blank at the end
    };
    for (const Case& c : cases) EXPECT_EQ(sepa(c.text, c.max), c.sepa) << c.text;
}

// From a spreadsheet through the form into the SEPA file.
TEST(Letters, ReachTheSepaFileSpelt) {
    struct Case {
        const char* text;
        const char* sepa;
    } cases[] = {
        {"Café René", "Cafe Rene"}, {"Ñandú", "Nandu"},       {"Øresund", "Oresund"},
        {"Łódź", "Lodz"},           {"Müller & Söhne", "Mueller + Soehne"},
    };
    for (const Case& c : cases) {
        int replaced = 0;
        const std::string held = letters::form_text_from_utf8(c.text, form_character, replaced);
        char out[80];
        letters::sepa_text(held.c_str(), 70, out, sizeof out);
        EXPECT_STREQ(out, c.sepa) << c.text;
    }
}

TEST(Letters, DtausTexts) {
    struct Case {
        const char* text;
        const char* dtaus;
    } cases[] = {
        {"Müller & Söhne GmbH", "MÜLLER & SÖHNE GMBH"},
        {"Straße", "STRAßE"},
        {"Café René", "CAFE RENE"},
        {"Ñandú", "NANDU"},
        {"é ë ú â", "E E U A"},
        {"Æble æ", "AEBLE AE"},
        {"ÿ ƒ", "Y F"},
        {"\"a<b>c#d;e@f!g=h_i'j", " A B C D E F G H I J"},
        {"Kd.-Nr. 12/3 +*$%", "KD.-NR. 12/3 +*$%"},
        {"αΓπ ª µ ½ £", "           "},
    };
    for (const Case& c : cases) EXPECT_EQ(dtaus(c.text), c.dtaus) << c.text;

    char out[3];
    letters::dtaus_text("abc", out, sizeof out);
    EXPECT_STREQ(out, "AB") << "cut to what out holds";
}

// Whatever a block holds, the DTAUS text is in the set; the check finds the first one outside.
TEST(Letters, DtausSetEveryCharacter) {
    for (int b = 1; b < 256; ++b) {
        const char text[] = {'A', char(b), 'Z', 0};
        char out[16];
        letters::dtaus_text(text, out, sizeof out);
        ASSERT_EQ(letters::first_outside_dtaus_set(out), -1) << b << " gives " << out;
        const bool in_set = dtaus::dtaus_character(cp437::to_unicode(static_cast<unsigned char>(b)));
        EXPECT_EQ(letters::first_outside_dtaus_set(text), in_set ? -1 : 1) << b;
        if (in_set) {
            EXPECT_STREQ(out, text) << b;
        }
    }
    EXPECT_EQ(letters::first_outside_dtaus_set(""), -1);
    EXPECT_EQ(letters::first_outside_dtaus_set(cp437::from_utf8("MÜLLER & SÖHNE")), -1);
    EXPECT_EQ(letters::first_outside_dtaus_set(cp437::from_utf8("MÜLLER & Söhne")), 10);
}

TEST(Letters, TheSetOfDtaus) {
    std::u32string in_set;
    for (char32_t c = 0; c < 0x3000; ++c)
        if (dtaus::dtaus_character(c)) in_set.push_back(c);
    EXPECT_EQ(in_set, U" $%&*+,-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜß");
}

}  // namespace
