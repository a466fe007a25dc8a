// The amount rules: a stored amount is whole marks without leading zeros, a comma and exactly
// two pfennig digits. Later rules overwrite the code of earlier ones, which gives the
// precedence of the messages.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "form/amount_entry.h"

AmountCheck check_form_amount(bool account_empty, bool bank_code_empty, const char* cells,
                              int last, double total, double old_pfennigs) {
    AmountCheck result{};
    int code = 0;
    if (account_empty) code = ERR_NO_ACCOUNT;
    if (bank_code_empty && code == 0) code = ERR_NO_BANK_CODE;

    // The text from the first cell that is neither a blank nor a zero, "." read as ",".
    char s[64] = "";
    int n = 0, i = 0;
    while (i <= last && (cells[i] == ' ' || cells[i] == '0')) ++i;
    for (; i <= last && n < int(sizeof s) - 1; ++i) s[n++] = cells[i] == '.' ? ',' : cells[i];
    s[n] = 0;

    char marks_text[64] = "";
    char pfennig_text[64] = "00";
    double marks = 0.0, pfennigs = 0.0;
    if (std::strchr(s, ' ')) {
        code = ERR_GAPS;
    } else {
        int commas = 0;
        for (const char* p = s; *p; ++p) commas += *p == ',';
        if (commas > 1) {
            code = ERR_COMMAS;
            std::snprintf(marks_text, sizeof marks_text, "%s", s);
        } else if (commas == 0) {
            std::snprintf(marks_text, sizeof marks_text, "%s", s);
        } else {
            const char* comma = std::strchr(s, ',');
            std::snprintf(marks_text, sizeof marks_text, "%.*s", int(comma - s), s);
            char f[64];
            std::snprintf(f, sizeof f, "%s", comma + 1);
            std::size_t len = std::strlen(f);
            while (len > 2 && f[len - 1] == '0') f[--len] = 0;
            if (len > 2) {
                code = ERR_DECIMALS;
            } else {
                while (len < 2) f[len++] = '0';
                f[len] = 0;
                std::snprintf(pfennig_text, sizeof pfennig_text, "%s", f);
                pfennigs = std::atof(pfennig_text);
            }
        }
        if (std::strlen(marks_text) >= 9) code = ERR_TOO_LARGE;
        else marks = std::atof(marks_text);
        if (code == 0) {
            if (marks == 0.0 && pfennigs == 0.0) code = ERR_TOO_SMALL;
            if (marks > MAX_MARKS) code = ERR_TOO_LARGE;
        }
    }
    if (code == 0) {
        double added = marks * 100.0 + pfennigs;
        // Both amounts count positive here, whatever the kind of the payment.
        if (std::fabs(total - old_pfennigs + added) > MAX_TOTAL) code = ERR_TOTAL;
        result.pfennigs = added;
    }
    result.code = code;
    // An accepted amount has at most 8 mark digits and exactly 2 pfennig digits.
    if (code == 0)
        std::snprintf(result.normal, sizeof result.normal, "%.8s,%.2s",
                      marks_text[0] ? marks_text : "0", pfennig_text);
    return result;
}
