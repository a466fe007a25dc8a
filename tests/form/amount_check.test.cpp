// The amount rules of the form check: what is stored for what was typed, which refusal wins.
#include <gtest/gtest.h>

#include <string>

#include "form/amount_entry.h"
#include "platform/cp437.h"
#include "settings/sepa_settings.h"

namespace {

struct Typed {
    const char* cells;  // the amount field's cells 0 ... last
    int code;
    const char* stored;
};

AmountCheck check(const char* cells, bool account_empty = false, bool bank_code_empty = false,
                  double total = 0.0, double old_pfennigs = 0.0) {
    return check_form_amount(account_empty, bank_code_empty, cells, int(std::string(cells).size()) - 1,
                             total, old_pfennigs);
}

TEST(AmountCheck, TypedAmountsAndWhatIsStored) {
    const Typed cases[] = {
        {"12,5", 0, "12,50"},           // a typed "." arrives as ","
        {"12.5", 0, "12,50"},           // and a "." from elsewhere is read as one
        {"0012,500", 0, "12,50"},
        {",5", 0, "0,50"},
        {"12,", 0, "12,00"},
        {"1000", 0, "1000,00"},
        {"5,1000", 0, "5,10"},
        {"15000000,99", 0, "15000000,99"},
        {"       12,50", 0, "12,50"},   // right-aligned after paging
        {"1,000,00", ERR_COMMAS, ""},
        {"1.000,00", ERR_COMMAS, ""},
        {"0,001", ERR_DECIMALS, ""},
        {"0", ERR_TOO_SMALL, ""},
        {"0,00", ERR_TOO_SMALL, ""},
        {"", ERR_TOO_SMALL, ""},
        {"15000001", ERR_TOO_LARGE, ""},
        {"123456789", ERR_TOO_LARGE, ""},
        {"12 5", ERR_GAPS, ""},
        {"1       12,5", ERR_GAPS, ""},  // a digit inserted into a full right-aligned field
    };
    for (const Typed& t : cases) {
        AmountCheck r = check(t.cells);
        EXPECT_EQ(r.code, t.code) << '"' << t.cells << '"';
        if (t.code == 0) {
            EXPECT_STREQ(r.normal, t.stored) << '"' << t.cells << '"';
        }
    }
}

TEST(AmountCheck, LaterRulesWinOverEarlierOnes) {
    struct Case {
        const char* cells;
        bool account_empty, bank_code_empty;
        int code;
    } cases[] = {
        {"12 5", true, true, ERR_GAPS},           // a blank beats everything
        {"1,2,3", true, false, ERR_COMMAS},       // shape errors beat a missing account
        {"1,234", false, true, ERR_DECIMALS},
        {"123456789", true, false, ERR_TOO_LARGE},
        {"123456789,5,5", false, false, ERR_TOO_LARGE},  // 9 marks beat the comma message
        {"123456789,555", false, false, ERR_TOO_LARGE},  // and the decimal message
        {"", true, true, ERR_NO_ACCOUNT},
        {"", false, true, ERR_NO_BANK_CODE},
        {"0", true, false, ERR_NO_ACCOUNT},       // too small only when nothing else is wrong
        {"99999999", true, false, ERR_NO_ACCOUNT},  // MAX_MARKS is not tested then
        {"99999999", false, false, ERR_TOO_LARGE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(c.cells, c.account_empty, c.bank_code_empty).code, c.code)
            << '"' << c.cells << "\" account empty " << c.account_empty;
}

TEST(AmountCheck, BlockTotalLimitAllowsTheLimitItself) {
    const double total = 3999900000.0;
    EXPECT_EQ(check("1000,01", false, false, total).code, ERR_TOTAL);
    EXPECT_EQ(check("1000", false, false, total).code, 0);
    // The slot's old amount comes out first, with positive sign for any kind.
    EXPECT_EQ(check("1000,01", false, false, total, 1.0).code, 0);
    EXPECT_EQ(check("1000,01", false, false, -total).code, 0);
}

}  // namespace

namespace {

// The total stays in its 16 characters, however large a damaged block makes it; in euro the
// unit takes one of them.
TEST(AmountCheck, TotalTextFitsItsPlace) {
    struct Case {
        double pfennigs;
        const char* shown;
        std::int16_t currency = CURRENCY_DM;
    } cases[] = {
        {0.0, "         0,00 DM"},
        {-755000.0, "     -7550,00 DM"},
        {4e9, "  40000000,00 DM"},
        {99999999999.0, " 999999999,99 DM"},
        {-9999999999.0, " -99999999,99 DM"},
        {9999999999999.0, "      zu groß DM"},
        {1e17, "      zu groß DM"},
        {-1e17, "      zu groß DM"},
        {-755000.0, "    -7550,00 EUR", CURRENCY_EURO},
        {99999999999.0, "999999999,99 EUR", CURRENCY_EURO},
        {999999999999.0, "     zu groß EUR", CURRENCY_EURO},
    };
    for (const Case& c : cases) {
        sepa_settings.currency = c.currency;
        char text[20];
        total_text(c.pfennigs, text);
        EXPECT_EQ(cp437::to_utf8(text), c.shown) << c.pfennigs;
    }
    sepa_settings.currency = CURRENCY_DM;
}

}  // namespace
