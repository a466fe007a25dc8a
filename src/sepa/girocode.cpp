/*
 * Turns the credit transfers of a block into GiroCodes, each with lines of text to read beside it.
 * block_girocodes walks the slots, code_of gathers account, name, remittance and amount of one
 * payment, and girocode_payload builds the content of the code. A payment that cannot have a code
 * still gets its entry, with the reason as its last line. The payload is one value per line in a
 * fixed order, so its values are shortened or left empty but never moved.
 */
#include "sepa/girocode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bank_codes/bank_data.h"
#include "output/dtaus_writer.h"
#include "platform/cp437.h"
#include "sepa/sepa_amounts.h"
#include "sepa/sepa_build.h"
#include "sepa/sepa_text.h"
#include "settings/sepa_settings.h"

namespace {

// The first max_characters characters of a UTF-8 text (and no more than max_bytes bytes), never
// half a character; line breaks become blanks so that the text stays on its line.
std::string cut(const std::string& text, std::size_t max_characters, std::size_t max_bytes) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size() && characters < max_characters;) {
        std::size_t length = 1;
        // The first byte of a UTF-8 character tells its length: 0xC3, which begins an umlaut,
        // gives 2. The minimum below keeps a character broken off at the end of the text from
        // reaching past it.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        length = std::min(length, text.size() - i);
        // Tested before the character is added, so it goes in whole or not at all; with one byte
        // left, a two-byte umlaut ends the text.
        if (out.size() + length > max_bytes) break;
        if (text[i] == '\n' || text[i] == '\r') out += ' ';
        else out.append(text, i, length);
        i += length;
        ++characters;
    }
    return out;
}

// Empty lines at the end are dropped, but those in between stay, since a value is known by its
// line. Without a remittance the text ends with the amount, the eighth line; without a BIC its
// line stays empty.
std::string joined(const std::string (&lines)[11]) {
    std::size_t last = 11;
    while (last > 0 && lines[last - 1].empty()) --last;
    std::string payload;
    for (std::size_t i = 0; i < last; ++i) payload += (i ? "\n" : "") + lines[i];
    return payload;
}

template <std::size_t N>
std::string field_utf8(const char (&field)[N]) {
    // Looks at no more than N - 1 bytes, as the last one is kept for the terminator.
    std::string text = cp437::to_utf8(std::string_view(field, strnlen(field, N - 1)));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// "1234,56" for the people beside the code.
std::string german_amount(std::int64_t cents) {
    char text[32];
    format_cents(cents, text, sizeof text);
    std::string amount = text;
    std::replace(amount.begin(), amount.end(), '.', ',');
    return amount;
}

pdf::Code code_of(int slot, const PaymentRecord& p, bool euro, const Mandates& mandates, const BankData& banks) {
    pdf::Code code;
    code.lines.push_back("Nr. " + std::to_string(slot + 1));
    code.lines.push_back(field_utf8(p.name));

    char account[sizeof p.account_number], bank_code[sizeof p.bank_code];
    record_text(p.account_number, account);
    record_text(p.bank_code, bank_code);
    SepaParty party{};
    if (!sepa_party_account(mandates, banks, account, bank_code, party)) {
        code.lines.push_back("keine IBAN: kein GiroCode");
        return code;
    }
    GiroCodeValues values;
    values.iban = party.iban;
    values.bic = party.bic;
    char text[SEPA_REMITTANCE_SIZE];
    char name[sizeof p.name];
    record_text(p.name, name);
    // The buffer text is used again for the remittance, so the name has to be copied into values
    // before that.
    sepa_text(name, GIROCODE_NAME_LENGTH, text, sizeof text);
    values.name = text;
    sepa_remittance(p.purpose, text, sizeof text);
    values.remittance = text;
    const bool amount_read = payment_cents(p.amount, sizeof p.amount, euro, values.cents);

    char iban[IBAN_GROUPED_SIZE];
    grouped_iban(party.iban, iban);
    code.lines.push_back(iban);
    if (party.bic[0]) code.lines.push_back(std::string("BIC ") + party.bic);
    code.bytes = girocode_payload(values);
    if (!amount_read || code.bytes.empty()) {
        // The name is looked at first, so a payment lacking both name and amount is reported for
        // the name.
        code.lines.push_back(values.name.empty() ? "kein Name: kein GiroCode" : "Betrag ungültig: kein GiroCode");
        return code;
    }
    code.lines.push_back(german_amount(values.cents) + " EUR");
    // The code carries euros, so for a block in DM the amount as entered is shown below.
    if (!euro) code.lines.push_back("(" + field_utf8(p.amount) + " DM)");
    return code;
}

}  // namespace

std::string girocode_payload(const GiroCodeValues& v) {
    if (v.name.empty() || v.iban.empty() || v.cents < 1 || v.cents > GIROCODE_MAX_CENTS) return {};
    char amount[32];
    format_cents(v.cents, amount, sizeof amount);
    std::string lines[11] = {"BCD", "002", "1", "SCT", cut(v.bic, 11, 11),
                             cut(v.name, GIROCODE_NAME_LENGTH, std::string::npos), cut(v.iban, 34, 34),
                             std::string("EUR") + amount, "", "",
                             cut(v.remittance, GIROCODE_REMITTANCE_LENGTH, std::string::npos)};
    // Too long for the code: the remittance gives way first, then the name.
    for (const int field : {10, 5}) {
        // Measured anew for each field: 20 bytes too many take a remittance of 50 bytes down to 30
        // at most, and the name is then left alone. A remittance of 12 bytes becomes empty and the
        // name gives up the rest.
        const std::size_t size = joined(lines).size();
        if (size > GIROCODE_MAX_BYTES) {
            const std::size_t over = size - GIROCODE_MAX_BYTES;
            lines[field] = cut(lines[field], std::string::npos, lines[field].size() > over ? lines[field].size() - over : 0);
        }
    }
    // The shortening can use up the whole name, and a code without one is not made.
    if (lines[5].empty()) return {};
    return joined(lines);
}

pdf::Codes block_girocodes(const PaymentBlock& block, bool euro, const Mandates& mandates, const BankData& banks) {
    pdf::Codes codes;
    codes.heading = "GiroCodes der Überweisungen " + field_utf8(block.block_title) +
                    " – zum Bezahlen mit einer Banking-App scannen";
    const int last = last_payment_slot(block);
    // The slot index goes along, so the numbers match the places in the block and leave gaps where
    // a slot holds no credit.
    for (int i = 0; i <= last; ++i)
        if (block.slots[i].kind == KIND_CREDIT) codes.codes.push_back(code_of(i, block.slots[i], euro, mandates, banks));
    return codes;
}

pdf::Codes payment_block_girocodes() {
    return block_girocodes(payment_block, amounts_in_euro() != 0, program_mandates(), program_bank_data());
}
