#include "layouts/text_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

struct Probe {
    char text[12];
};
using Writer = layout::FieldWriter<Probe>;
constexpr layout::DigitsField<Probe> NUMBER{2, 4};
constexpr layout::TextField<Probe> NAME{6, 5};

using D = layout::DigitsField<Probe>;
using T = layout::TextField<Probe>;
using B = layout::BlankField<Probe>;
constexpr std::size_t FITS = layout::NO_MISFIT;
constexpr const char* BLANK = "            ";
static_assert(layout::covers(12, B{0, 2}, NUMBER, NAME, B{11, 1}));
static_assert(!layout::covers(12, B{0, 2}, NUMBER, T{7, 4}, B{11, 1}), "a gap");
static_assert(!layout::covers(12, B{0, 2}, NUMBER, T{5, 6}, B{11, 1}), "an overlap");
static_assert(!layout::covers(12, B{0, 2}, NUMBER, NAME), "short of the end");
static_assert(!layout::covers(6, B{0, 2}, D{2, 0}, NUMBER), "a field of no length");

// Each value lands in its field and nowhere else; one that does not fit leaves the field blank.
TEST(FieldWriter, ValuesFitTheirFieldsOrSaySo) {
    struct Case {
        const char* what;
        std::function<void(Writer&)> put;
        const char* record;  // the whole record afterwards
        std::size_t misfit;
    } cases[] = {
        {"digits", [](Writer& w) { w.digits(NUMBER, 7); }, "  0007      ", FITS},
        {"digits, all places", [](Writer& w) { w.digits(NUMBER, 9999); }, "  9999      ", FITS},
        {"digits, one too many", [](Writer& w) { w.digits(NUMBER, 10000); }, BLANK, NUMBER.offset},
        {"negative digits", [](Writer& w) { w.digits(NUMBER, -1); }, BLANK, NUMBER.offset},
        {"number", [](Writer& w) { w.number(NUMBER, 42.0); }, "  0042      ", FITS},
        {"number, too wide", [](Writer& w) { w.number(NUMBER, 12345.0); }, BLANK, NUMBER.offset},
        {"negative number", [](Writer& w) { w.number(NUMBER, -5.0); }, BLANK, NUMBER.offset},
        {"not a number", [](Writer& w) { w.number(NUMBER, std::nan("")); }, BLANK, NUMBER.offset},
        {"digit text", [](Writer& w) { w.digit_text(NUMBER, "12"); }, "  0012      ", FITS},
        {"a blank in digits", [](Writer& w) { w.digit_text(NUMBER, "1 2"); }, BLANK, NUMBER.offset},
        {"digits too long", [](Writer& w) { w.digit_text(NUMBER, "12345"); }, BLANK, NUMBER.offset},
        {"text", [](Writer& w) { w.text(NAME, "AB"); }, "      AB    ", FITS},
        {"text, all places", [](Writer& w) { w.text(NAME, "ABCDE"); }, "      ABCDE ", FITS},
        {"text, one too many", [](Writer& w) { w.text(NAME, "ABCDEF"); }, BLANK, NAME.offset},
        {"text on the right", [](Writer& w) { w.text_right(NAME, "AB"); }, "         AB ", FITS},
        {"empty text", [](Writer& w) { w.text_right(NAME, ""); }, BLANK, FITS},
    };
    for (const Case& c : cases) {
        Probe record;
        std::memset(record.text, 'x', sizeof record.text);
        Writer w(record);
        c.put(w);
        EXPECT_EQ(std::string(record.text, sizeof record.text), c.record) << c.what;
        EXPECT_EQ(w.misfit(), c.misfit) << c.what;
        EXPECT_EQ(w.fits(), c.misfit == FITS) << c.what;
    }
}

TEST(FieldWriter, KeepsTheFirstMisfitAndCopiesFieldsOut) {
    Probe record;
    Writer w(record);
    w.text(NAME, "ABCDEF");
    w.digits(NUMBER, 123456);
    w.digits(NUMBER, 12);
    EXPECT_EQ(w.misfit(), NAME.offset) << "the first one, though later values fit";
    char out[8];
    layout::copy_field(record, NUMBER, out);
    EXPECT_STREQ(out, "0012");
    char cut[3];
    layout::copy_field(record, NUMBER, cut);
    EXPECT_STREQ(cut, "00") << "cut to what the text holds";
}

}  // namespace
