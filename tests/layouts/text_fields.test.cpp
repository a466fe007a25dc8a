/*
 * The checks put numbers and texts into fixed-width fields of small records and compare the
 * records character by character. The layout itself is checked while compiling: its fields must
 * follow one another without gap or overlap up to the record's end. The tests then cover single
 * writes, a series of writes that share one misfit, and a comparison with printf over thousands of
 * values. A writer blanks a field whose value does not fit and remembers where the first such
 * field begins.
 */
#include "layouts/text_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Probe {
    char text[12];
};
using Writer = layout::FieldWriter<Probe>;
// Characters 2 to 5 hold the number and 6 to 10 the name; 0, 1 and 11 stay blank. The expected
// records below depend on these positions.
constexpr layout::DigitsField<Probe> NUMBER{2, 4};
constexpr layout::TextField<Probe> NAME{6, 5};

using D = layout::DigitsField<Probe>;
using T = layout::TextField<Probe>;
using B = layout::BlankField<Probe>;
// misfit() gives this value as long as everything fit, otherwise the offset of the first field
// that failed: 2 for NUMBER, 6 for NAME.
constexpr std::size_t FITS = layout::NO_MISFIT;
constexpr const char* BLANK = "            ";
// Each field must begin where the one before it ends: 0+2=2, 2+4=6, 6+5=11, 11+1=12.
static_assert(layout::covers(12, B{0, 2}, NUMBER, NAME, B{11, 1}));
// NUMBER ends before character 6 and this text begins at 7, so only character 6 is left out.
static_assert(!layout::covers(12, B{0, 2}, NUMBER, T{7, 4}, B{11, 1}), "a gap");
// Character 5 belongs to both fields here, although the end is still right.
static_assert(!layout::covers(12, B{0, 2}, NUMBER, T{5, 6}, B{11, 1}), "an overlap");
static_assert(!layout::covers(12, B{0, 2}, NUMBER, NAME), "short of the end");
// The positions alone would add up (2, 2, 6), so the empty field has to be refused for its length.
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
        // The filling makes a character that the writer left alone show up as 'x' in the
        // comparison of all 12.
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
    // This value fits and is written, yet it must not clear the misfit recorded two lines before.
    w.digits(NUMBER, 12);
    EXPECT_EQ(w.misfit(), NAME.offset) << "the first one, though later values fit";
    char out[8];
    layout::copy_field(record, NUMBER, out);
    EXPECT_STREQ(out, "0012");
    // Room for two characters and the closing zero, so "0012" is cut to "00".
    char cut[3];
    layout::copy_field(record, NUMBER, cut);
    EXPECT_STREQ(cut, "00") << "cut to what the text holds";

    Probe next;
    Writer from_shared(next, w);
    EXPECT_EQ(from_shared.misfit(), NAME.offset) << "a record begun from another keeps its misfit";
    from_shared.text(NAME, "XY");
    // The number was written through the first writer, so the new record began as a copy of the
    // old one's contents.
    EXPECT_EQ(std::string(next.text, sizeof next.text), "  0012XY    ");
}

// Numbers land as "%*.0f" (whole numbers "%*d") of the field's width with blanks made zeros
// would put them, and fit when that is digits alone: for values of every size, fractions and
// odd values alike.
TEST(FieldWriter, NumbersAreWhatPrintfMakesOfThem) {
    struct Wide {
        char text[20];
    };
    using Field = layout::DigitsField<Wide>;
    const Field fields[] = {{0, 1}, {0, 4}, {0, 11}, {0, 17}, {0, 20}};
    // Halves go to the even neighbour in printf: 0.5 gives 0, while 1.5 and 2.5 both give 2. 9.5
    // becomes 10 and no longer fits one place. 0.49999999999999994 would wrongly become 1 if 0.5
    // were added and the rest cut off. From 2 to the 64th on, a value is too large for a 64-bit
    // integer.
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, 9.5, 0.49999999999999994, 1e-300,
                                  -1.0, 9007199254740993.0, 999999999999999999.0, 1e18, 1e19,
                                  1.8446744073709552e19, 1e20, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(), std::nan("")};
    std::vector<int> ints = {0, 1, -1, 9, 10, 99, 100, std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::min()};
    // The values on both sides of each power of ten, such as 999, 1000 and 1001, are where the
    // number of digits changes.
    for (double p = 1; p < 1e21; p *= 10)
        for (double v : {p - 1, p, p + 1}) values.push_back(v);
    std::mt19937_64 random(14);
    for (int i = 0; i < 20000; ++i) {
        // The random shift spreads the values over all sizes; without it nearly all would have 19
        // or 20 digits.
        const double whole = double(random() >> (random() % 64));
        values.push_back(i % 4 ? whole : whole / 100);
        ints.push_back(int(random() >> (random() % 64)));
    }
    // What the field holds afterwards, and whether it fit, against what printf made of it.
    auto check = [](Field field, const char* printed, auto put, const std::string& what) {
        std::string expected = printed;
        bool digits_alone = true;
        // "   7" becomes "0007", while a sign or the letters of "nan" and "inf" remain and make
        // the value a misfit.
        for (char& c : expected) {
            if (c == ' ') c = '0';
            digits_alone = digits_alone && c >= '0' && c <= '9';
        }
        // The width given to printf is a minimum, so a value that is too wide comes out longer
        // than the field.
        const bool fits = digits_alone && expected.size() <= field.length;
        Wide record;
        layout::FieldWriter<Wide> w(record);
        put(w);
        EXPECT_EQ(w.fits(), fits) << what << " in " << field.length;
        EXPECT_EQ(std::string(record.text, field.length),
                  fits ? expected : std::string(field.length, ' '))
            << what << " in " << field.length;
        // The caller stops at the first failure instead of reporting thousands of them.
        return !::testing::Test::HasFailure();
    };
    // The largest double prints as 309 digits.
    char printed[400];
    for (const Field field : fields) {
        for (double value : values) {
            std::snprintf(printed, sizeof printed, "%*.0f", int(field.length), value);
            char what[32];
            // 17 significant digits are enough to tell any two doubles apart in a failure message.
            std::snprintf(what, sizeof what, "%.17g", value);
            if (!check(field, printed, [&](auto& w) { w.number(field, value); }, what)) return;
        }
        for (int value : ints) {
            std::snprintf(printed, sizeof printed, "%*d", int(field.length), value);
            if (!check(field, printed, [&](auto& w) { w.digits(field, value); },
                       std::to_string(value)))
                return;
        }
    }
}

}  // namespace
