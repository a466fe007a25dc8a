/*
 * Turns the payments of a DTAUS file into records as the form holds them, and either hands them to
 * a visitor or puts them into a block without a screen. examine_dtaus_file makes a first pass that
 * only counts and sums, offer_refusal judges the outcome, and offer_payments makes a second pass
 * that converts each payment and calls the visitor. take_into_block is such a visitor: it checks a
 * payment, appends it or notes why it was left out, and keeps its state in a BlockImport between
 * calls. The remaining functions word the results.
 */
#include "tools/payment_import.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "block/payment_block.h"
#include "dtaus_reader/dtaus_charset.h"
#include "form/amount_entry.h"
#include "form/field_editor.h"
#include "form/form_layout.h"
#include "letters/letters.h"
#include "platform/cp437.h"

namespace {

// ---- the texts -----------------------------------------------------------------------

bool form_character(unsigned char c) { return char_accepted(CLASS_TEXT, c) != 0; }


// The currency flags only go from false to true, so a file that mixes currencies ends with both
// euro and dm set, and offer_refusal turns it away whichever currency the block uses.
void count_payment(const dtaus::Payment& p, void* context) {
    DtausOffer& offer = *static_cast<DtausOffer*>(context);
    DtausOffer::Kind& k = offer.kinds[p.kind == dtaus::KIND_DEBITS ? 1 : 0];
    ++k.count;
    k.sum += p.amount;
    k.euro = k.euro || p.euro;
    offer.euro = offer.euro || p.euro;
    offer.dm = offer.dm || !p.euro;
    ++offer.payments;
}

struct Offering {
    const DtausOffer* offer;
    OfferVisit visit;
    void* context;
    long number = 0;
};

void offer_one(const dtaus::Payment& p, void* context) {
    Offering& o = *static_cast<Offering*>(context);
    // Zeroed for each payment because imported_payment adds to the counts it is given; a count
    // carried over would be reported twice.
    OfferedPayment offered{};
    offered.number = ++o.number;
    offered.record = p.record;
    offered.payment = imported_payment(p, o.offer->charset, offered.counts);
    o.visit(offered, o.context);
}

const char* payments_word(long n) { return n == 1 ? "Zahlung" : "Zahlungen"; }

template <typename... Values>
void add(std::vector<std::string>& lines, const char* format, Values... values) {
    // A longer line is cut to 255 characters by snprintf.
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    lines.emplace_back(line);
}

}  // namespace

// out needs room for width + 1 bytes. counts is added to and not reset, so one object can gather
// the results of several texts.
void imported_text(const char* text, int charset, char* out, int width, ImportTextCounts& counts) {
    char32_t code_points[dtaus::TEXT_SIZE];
    const std::size_t n = dtaus::decode_text(text, charset, code_points, std::size(code_points));
    // The letters spelt as the CSV reader spells them; a spelt letter may be longer ("Æ" AE).
    const std::string form = letters::form_text(std::u32string_view(code_points, n), form_character, counts.replaced);
    // A text counts as cut only when something other than blanks lies beyond width: 30 characters
    // ending in three blanks lose nothing at width 27.
    int length = std::min(int(form.size()), width);
    const bool cut = form.find_first_not_of(' ', std::size_t(length)) != std::string::npos;
    std::memcpy(out, form.data(), std::size_t(length));
    while (length > 0 && out[length - 1] == ' ') --length;
    out[length] = 0;
    counts.cut += cut;
}

PaymentRecord imported_payment(const dtaus::Payment& p, int charset, ImportTextCounts& counts) {
    PaymentRecord r{};
    r.gross_amount = -1.0;
    r.net_amount = -1.0;
    r.accepted_bank_code = -1;
    r.payee_checksum = -1;
    r.kind = p.kind == dtaus::KIND_DEBITS ? KIND_DEBIT : KIND_CREDIT;
    // The accepted keys depend on the kind: 4 and 5 for debits, 51 and 53 for credits. Any other
    // key becomes 5 or 51 and is counted, so a credit with key 52 is stored with 51.
    const bool standard = p.kind == dtaus::KIND_DEBITS ? (p.text_key == 4 || p.text_key == 5)
                                                       : (p.text_key == 51 || p.text_key == 53);
    r.text_key = std::int16_t(standard ? p.text_key : p.kind == dtaus::KIND_DEBITS ? 5 : 51);
    counts.text_keys += !standard;

    // Leading zeros are not written: account 0000012345 becomes "12345".
    std::snprintf(r.account_number, sizeof r.account_number, "%llu", static_cast<unsigned long long>(p.account));
    std::snprintf(r.bank_code, sizeof r.bank_code, "%llu", static_cast<unsigned long long>(p.bank_code));
    dtaus::amount_text(p.amount, r.amount, sizeof r.amount);

    imported_text(p.name, charset, r.name, payment_field_length(FIELD_NAME), counts);
    imported_text(p.purpose, charset, r.purpose[0], payment_field_length(FIELD_PURPOSE1), counts);
    int purposes = 1;
    bool place = false;
    for (int i = 0; i < p.extension_count; ++i) {
        const dtaus::Extension& x = p.extensions[i];
        // Only the first extension of type 1 supplies the place; later ones are ignored and not
        // counted.
        if (x.type == 1 && !place) {
            imported_text(x.text, charset, r.place, payment_field_length(FIELD_PLACE), counts);
            place = true;
        } else if (x.type == 2 && purposes < 3) {
            imported_text(x.text, charset, r.purpose[purposes], payment_field_length(FIELD_PURPOSE1 + purposes), counts);
            ++purposes;
        } else if (x.type == 2 && x.text[0]) {
            // With four filled extensions of type 2, the first two reach the form and the other
            // two each add one here.
            ++counts.cut;  // a purpose line the form has no field for
        }
    }
    return r;
}

// The offer is reset first because count_payment adds to its totals. data and size are kept for
// the second pass in offer_payments.
void examine_dtaus_file(const unsigned char* data, std::size_t size, DtausOffer& offer) {
    offer = DtausOffer{};
    offer.data = data;
    offer.size = size;
    offer.charset = dtaus::detect_charset(data, size);
    offer.sound = dtaus::read_file(data, size, offer.result, count_payment, &offer);
}

// Soundness is tested first, so currency and number of payments decide only for a sound file. A
// file without payments has neither currency flag set and so comes out as OFFER_EMPTY.
int offer_refusal(const DtausOffer& offer, bool euro) {
    if (!offer.sound) return OFFER_BROKEN;
    if (euro ? offer.dm : offer.euro) return OFFER_OTHER_CURRENCY;
    return offer.payments > 0 ? OFFER_TAKEN : OFFER_EMPTY;
}

const char* other_currency_text(bool euro) {
    return euro ? "Die Datei enthält DM-Beträge, ZEP rechnet in Euro: sie wird nicht übernommen."_cp
                : "Die Datei enthält Euro-Beträge, ZEP rechnet in DM: sie wird nicht übernommen."_cp;
}

std::vector<std::string> broken_file_lines(const DtausOffer& offer) {
    char place[96], detail[160];
    dtaus::error_place(offer.result.error, place, sizeof place);
    dtaus::error_detail(offer.result.error, detail, sizeof detail);
    return {"Die Datei entspricht nicht dem DTAUS-Format:", place, detail};
}

// Reads the bytes again, so the payments never have to be held in memory together. The separate
// result keeps this pass from overwriting offer.result.
void offer_payments(const DtausOffer& offer, OfferVisit visit, void* context) {
    Offering offering{&offer, visit, context};
    dtaus::ReadResult again;
    dtaus::read_file(offer.data, offer.size, again, offer_one, &offering);
}

std::vector<std::string> import_report_lines(const ImportTally& t, long total) {
    std::vector<std::string> lines;
    add(lines, "%ld von %ld %s übernommen."_cp, t.taken, total, payments_word(total));
    if (t.taken == 1) add(lines, "Sie steht im Block als Nr. %d.", t.first_slot + 1);
    else if (t.taken > 1) add(lines, "Sie stehen im Block als Nr. %d bis %d.", t.first_slot + 1, t.last_slot + 1);
    // The payments reached but neither taken nor refused: with 300 offered, 280 taken and 5
    // refused, 15 found no room.
    const long left_out = t.offered - t.taken - t.refused;
    if (t.full && left_out > 0)
        add(lines, "Der Block ist voll: %ld %s %s keinen Platz mehr."_cp, left_out, payments_word(left_out),
            left_out == 1 ? "hat" : "haben");
    if (t.refused) add(lines, "%ld %s abgelehnt.", t.refused, payments_word(t.refused));
    if (t.stopped) add(lines, "%s", "Das Einlesen wurde abgebrochen.");
    if (t.outside_set) {
        // outside_set_text takes a whole ReadResult, so a fresh one carries the count to it.
        dtaus::ReadResult result;
        result.characters_outside_set = t.outside_set;
        char text[80];
        dtaus::outside_set_text(result, text, sizeof text);
        add(lines, "Umgesetzt: %s", text);
    }
    if (t.counts.replaced) add(lines, "Zeichen ersetzt, die das Formular nicht kennt: %d", t.counts.replaced);
    if (t.counts.cut) add(lines, "Texte gekürzt, die zu lang für ihr Formularfeld sind: %d"_cp, t.counts.cut);
    if (t.counts.text_keys) add(lines, "Textschlüssel durch 51 oder 05 ersetzt: %d"_cp, t.counts.text_keys);
    return lines;
}

// Each payment offered ends in one of three ways: counted in no_room, listed in left_out, or
// appended to the block. The block changes only in the last case.
void take_into_block(const OfferedPayment& offered, void* context) {
    BlockImport& im = *static_cast<BlockImport*>(context);
    PaymentBlock& b = *im.block;
    ImportTally& t = im.tally;
    ++t.offered;
    if (t.full) {
        ++im.no_room;
        return;
    }
    t.counts.add(offered.counts);
    const int slot = b.last_index + 1;
    // Built once from the payments already there; each payment taken is added below, so a repeat
    // within the same file is found as well.
    if (!im.keys.built()) im.keys.build(b, slot);
    const PaymentCheck check = check_payment(offered.payment, b, slot, im.banks, &im.keys);
    // Keeps the questions the caller has not accepted: bits 101 with 100 accepted leave 001, and
    // the payment is left out.
    const int asked = check.questions & ~im.accepted;
    if (check.refusal != 0 || asked != 0) {
        ++t.refused;
        im.left_out.push_back(LeftOut{offered.number, offered.record, check.refusal, asked, check.duplicate_of});
        return;
    }
    // The record stored is the one the check returns, not the one offered; the keys and the total
    // are taken from the same check.
    b.slots[slot] = check.stored;
    im.keys.add(check.stored, slot);
    b.last_index = std::int16_t(slot);
    b.save_index = b.last_index;
    // Debits lower the total: a credit of 10000 pfennigs and a debit of 2500 change it by 7500.
    b.total += check.stored.kind == KIND_DEBIT ? -check.pfennigs : check.pfennigs;
    if (t.taken == 0) t.first_slot = slot;
    t.last_slot = slot;
    ++t.taken;
    t.full = slot == SLOT_COUNT - 1;
    if (check.successor) im.kept_codes.push_back(KeptBankCode{offered.number, offered.record, check.bank_code, check.successor});
}

// The refusal comes first, then the open questions in a fixed order, whatever their bit values.
// One payment can have several reasons.
std::vector<std::string> left_out_reasons(const LeftOut& l) {
    std::vector<std::string> reasons;
    if (l.refusal) reasons.emplace_back(refusal_text(l.refusal));
    for (int question : {QUESTION_BANK_CODE, QUESTION_CHECK_DIGITS, QUESTION_DUPLICATE}) {
        if (!(l.questions & question)) continue;
        char text[64];
        question_text(question, l.duplicate_of, text, int(sizeof text));
        reasons.emplace_back(text);
    }
    return reasons;
}

std::vector<std::string> left_out_lines(const LeftOut& l) {
    std::vector<std::string> lines;
    char where[64];
    std::snprintf(where, sizeof where, "Zahlung %ld der Datei (Satz %ld)", l.number, l.record);
    for (const std::string& reason : left_out_reasons(l)) add(lines, "%s: %s", where, reason.c_str());
    return lines;
}

// Both codes are padded with zeros to eight digits.
std::string kept_code_text(const KeptBankCode& k) {
    char text[112];
    std::snprintf(text, sizeof text, "Bankleitzahl %08u aufgelöst, Nachfolge-Bankleitzahl %08u nicht eingesetzt"_cp,
                  unsigned(k.code), unsigned(k.successor));
    return text;
}

std::string kept_code_line(const KeptBankCode& k) {
    char where[64];
    std::snprintf(where, sizeof where, "Zahlung %ld der Datei (Satz %ld): ", k.number, k.record);
    return where + kept_code_text(k);
}
