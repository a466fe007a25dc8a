// Payments from a file on their way into a block. A reader turns a file into the payments it
// offers, each as the form takes it; "DTAUS einlesen" then puts each into the form, which checks
// it and asks as for a typed payment, while zep-block takes them without a screen: each through
// the same checks, and what the form would ask about is listed instead (or taken, when the
// caller accepts that kind). Both report with the same words.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bank_codes/bank_data.h"
#include "block/payment_block.h"
#include "dtaus_reader/dtaus_reader.h"
#include "form/payment_check.h"

// What became of the texts of the imported payments: characters the form cannot hold were
// replaced, texts longer than their form fields (or for which the form has no field) were cut.
struct ImportTextCounts {
    int replaced = 0;
    int cut = 0;
    int text_keys = 0;  // text keys the form does not offer, given its standard key
    void add(const ImportTextCounts& other) {
        replaced += other.replaced;
        cut += other.cut;
        text_keys += other.text_keys;
    }
};

// A text of a DTAUS file (in the file's character set) as a form field of width characters holds it.
void imported_text(const char* text, int charset, char* out, int width, ImportTextCounts& counts);
inline constexpr int IMPORT_NAME_WIDTH = 27;

// A payment of a DTAUS file as the form takes it: the texts in code page 437 and in the
// characters of the form, cut to its fields; the payee's place from the name continuation;
// purpose lines 2 and 3 from the first two purpose extensions; the amount as "marks,pfennigs".
PaymentRecord imported_payment(const dtaus::Payment& payment, int charset, ImportTextCounts& counts);

// One payment a file offers, with where it stands in the file.
struct OfferedPayment {
    PaymentRecord payment;
    long number;              // from 1, counted over the file
    long record;              // the record (a DTAUS file's C record) or line it stands in
    ImportTextCounts counts;  // what became of its texts
};
using OfferVisit = void (*)(const OfferedPayment& offered, void* context);

// What a DTAUS file offers a block: its character set, whether it is sound, and its payments
// by kind.
struct DtausOffer {
    struct Kind {
        long count = 0;
        std::uint64_t sum = 0;
        bool euro = false;
    };
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    int charset = 0;
    bool sound = false;
    dtaus::ReadResult result;
    Kind kinds[2];  // credits, debits
    long payments = 0;
    bool euro = false, dm = false;  // payments in euro, payments in DM
};
// Reads the file once: charset, verdict and summary (the bytes must outlive the offer).
void examine_dtaus_file(const unsigned char* data, std::size_t size, DtausOffer& offer);

// Why a block in euro (or DM) does not take the file's payments.
inline constexpr int OFFER_TAKEN = 0;
inline constexpr int OFFER_BROKEN = 1;          // not a sound DTAUS file
inline constexpr int OFFER_OTHER_CURRENCY = 2;  // its amounts would change their value
inline constexpr int OFFER_EMPTY = 3;           // no payment in it
int offer_refusal(const DtausOffer& offer, bool euro);
// "Die Datei enthält DM-Beträge, ZEP rechnet in Euro: sie wird nicht übernommen." (code page 437)
const char* other_currency_text(bool euro);
// "Die Datei entspricht nicht dem DTAUS-Format:" with the place and what is wrong there, one
// line each (code page 437).
std::vector<std::string> broken_file_lines(const DtausOffer& offer);

// Each payment of a sound file, in file order.
void offer_payments(const DtausOffer& offer, OfferVisit visit, void* context);

// How an import went, for the report.
struct ImportTally {
    long offered = 0;  // payments of the file reached
    long taken = 0;
    long refused = 0;
    int first_slot = 0;  // where the first payment taken went
    int last_slot = 0;   // and the last one
    bool full = false;   // the block filled up
    bool stopped = false;  // the user ended the import after a refusal
    ImportTextCounts counts;
    long outside_set = 0;  // characters of the file outside the DTAUS set, which a bank refuses: converted
};
// The report's lines (code page 437): "280 von 300 Zahlungen übernommen." ...; total is the
// number of the file's payments.
std::vector<std::string> import_report_lines(const ImportTally& tally, long total);

// A payment left out of a block, and why: a refusal of the form (ERR_ code) or the questions it
// would ask that were not accepted.
struct LeftOut {
    long number;
    long record;
    int refusal;
    int questions;
    int duplicate_of;
};

// A payment taken with a bank code marked for deletion whose successor the form would offer:
// the code stays as the file gives it.
struct KeptBankCode {
    long number;
    long record;
    std::uint32_t code;
    std::uint32_t successor;
};

// Payments into a block without a screen. The block's payments are slots 0 ... last_index
// (last_index -1: none); each taken one is appended, and save_index, last_index and the total
// follow it.
struct BlockImport {
    PaymentBlock* block;
    BankData banks;
    int accepted = 0;  // QUESTION_ bits taken without asking
    ImportTally tally;
    long no_room = 0;  // payments offered after the block was full
    std::vector<LeftOut> left_out;
    std::vector<KeptBankCode> kept_codes;
    DuplicateKeys keys;  // of the block's payments, built at the first payment offered
};
// Takes one offered payment (an OfferVisit: context is the BlockImport).
void take_into_block(const OfferedPayment& offered, void* import);
// "Zahlung 3 der Datei (Satz 4): Prüfziffer der Kontonummer falsch!" (code page 437), one line
// for each reason; the reasons alone ("Prüfziffer der Kontonummer falsch!").
std::vector<std::string> left_out_lines(const LeftOut& left_out);
std::vector<std::string> left_out_reasons(const LeftOut& left_out);
// "Zahlung 3 der Datei (Satz 4): Bankleitzahl 10020000 aufgelöst, Nachfolge-Bankleitzahl 10050000
// nicht eingesetzt" (code page 437); the text after the place alone.
std::string kept_code_line(const KeptBankCode& kept);
std::string kept_code_text(const KeptBankCode& kept);
