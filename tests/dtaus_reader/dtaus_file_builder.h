// DTAUS files for the reader's tests, put together field by field from the bank's record
// descriptions (positions counted from 1 in the comments), independently of the writer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dtaus_test {

// Cuts text that is too long and fills up on the right, so the result is exactly width bytes and
// the fields behind it keep their places.
inline std::string pad(const std::string& text, std::size_t width, char fill = ' ') {
    return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), fill);
}
// Fills with zeros on the left but cuts nothing: a value with more digits than width lengthens the
// record and shifts what follows, so callers must keep within the field.
inline std::string digits(std::uint64_t value, std::size_t width) {
    std::string d = std::to_string(value);
    return d.size() >= width ? d : std::string(width - d.size(), '0') + d;
}

struct CPayment {
    std::uint64_t bank_code = 60050101, account = 12345, amount = 123456;
    int text_key = 51;
    std::string name = "MUELLER GMBH", purpose = "RECHNUNG 4711";
    std::vector<std::pair<int, std::string>> extensions = {{1, "80331 MUENCHEN"}, {2, "KUNDE 0815"}};
};

struct LogicalFile {
    std::string kind = "GK";
    bool euro = false;
    std::vector<CPayment> payments = {CPayment{}};
};

// The fields add up to 128 bytes with a kind of two letters; the name starts at byte 23, the file
// date at 50, the execution date at 95, the currency mark at 127.
inline std::string a_record(const LogicalFile& f) {
    return "0128A" + f.kind + "37050198" + "00000000" + pad("MUSTER GMBH", 27) + "090395" + pad("", 4) +
           digits(1234567, 10) + "0395000001" + pad("", 15) + pad("", 8) + pad("", 24) + (f.euro ? "1" : " ");
}

// 187 characters and 29 for each extension, filled up to whole 128-character parts; after the
// second part, four extensions to a part, the last 12 characters blank.
inline std::string c_record(const CPayment& p, bool euro) {
    const std::size_t n = p.extensions.size();
    // The length field leaves the filling blanks out: two extensions give 187 + 58 = 0245 in a
    // record of 256 bytes.
    std::string r = digits(187 + 29 * n, 4) + "C" + "37050198" + digits(p.bank_code, 8) + digits(p.account, 10) +
                    digits(0, 13) + digits(std::uint64_t(p.text_key), 2) + "000" + " " +
                    digits(euro ? 0 : p.amount, 11) + "37050198" + digits(1234567, 10) +
                    digits(euro ? p.amount : 0, 11) + pad("", 3) + pad(p.name, 27) + pad("", 8) +
                    pad("MUSTER GMBH", 27) + pad(p.purpose, 27) + (euro ? "1" : " ") + pad("", 2) + digits(n, 2);
    for (std::size_t i = 0; i < n; ++i) {
        // True at index 2, 6, 10 and 14; of eight extensions two lie in the second part, four in
        // the third and two in the fourth, 512 bytes in all.
        if (i == 2 || (i > 2 && (i - 2) % 4 == 0)) r = pad(r, (r.size() + 127) / 128 * 128);
        r += digits(std::uint64_t(p.extensions[i].first), 2) + pad(p.extensions[i].second, 27);
    }
    return pad(r, (r.size() + 127) / 128 * 128);
}

inline std::string e_record(std::uint64_t count, std::uint64_t dm_sum, std::uint64_t account_sum,
                            std::uint64_t bank_code_sum, std::uint64_t euro_sum) {
    // Counted from 0, the count is at byte 10, the DM sum at 17, the account sum at 30, the bank
    // code sum at 47, the euro sum at 64.
    return "0128E" + pad("", 5) + digits(count, 7) + digits(dm_sum, 13) + digits(account_sum, 17) +
           digits(bank_code_sum, 17) + digits(euro_sum, 13) + pad("", 51);
}

inline std::string logical_file(const LogicalFile& f) {
    std::string out = a_record(f);
    std::uint64_t sum = 0, accounts = 0, codes = 0;
    for (const CPayment& p : f.payments) {
        out += c_record(p, f.euro);
        sum += p.amount;
        accounts += p.account;
        codes += p.bank_code;
    }
    // The amounts go into the sum of the file's own currency; the other one is zero.
    return out + e_record(f.payments.size(), f.euro ? 0 : sum, accounts, codes, f.euro ? sum : 0);
}

inline std::string file(const std::vector<LogicalFile>& files) {
    std::string out;
    for (const LogicalFile& f : files) out += logical_file(f);
    return out;
}

}  // namespace dtaus_test
