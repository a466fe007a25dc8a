// A SEPA file read back: parsed (libxml2) into the message it holds, and compared with the
// message that was written, field by field, so that a fault in the writer, the stand-in or the
// medium does not reach the bank unseen. The parser alone also serves whoever reads the SEPA
// files on a drive (the file's message, its parts and what they state of themselves).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sepa/sepa_document.h"

inline constexpr int SEPA_MAX_PARTS = 8;
inline constexpr std::int16_t SEQUENCE_UNKNOWN = -2;  // a sequence code the writer never writes

// One payment-information part as the file states it.
struct SepaPart {
    char id[SEPA_ID_SIZE];
    std::int16_t sequence;    // debits: SEQUENCE_FIRST ... or SEQUENCE_UNKNOWN; credits: SEQUENCE_NONE
    std::int16_t debit_kind;  // debits: DEBIT_CORE, DEBIT_B2B or -1 for another; credits: -1
    bool instant;             // credits: the local instrument INST
    char due_date[11];        // the requested execution or collection date as written
    SepaParty originator;     // the debtor of the transfers, the creditor of the debits
    char creditor_id[SEPA_ID_SIZE];
    int stated_count;            // NbOfTxs; -1 when it is no number
    std::int64_t stated_cents;   // CtrlSum in euro cents, as SepaPayment's; -1 when it is no amount
    int first;                   // its first transaction among the message's payments
    int count;                   // its transactions, also those beyond the ones kept
};

// What a SEPA file holds. The message's payments stand in the file's order (the debits of one
// sequence after another), at most 280 of them; each payment's slot comes from its end-to-end id
// ("U3-95-1-7": slot 6), -1 where it names none; an amount that cannot be read is -1 cents, a
// text longer than its field is "\x7f". The message's due date, originator, creditor id, debit
// kind and instant mark are those of its first part.
struct SepaFile {
    SepaMessage message;
    int transactions;  // in the whole file
    int stated_count;  // of the group header, -1 when it is no number
    std::int64_t stated_cents;
    char initiating_party[SEPA_NAME_SIZE];
    int part_count;  // also beyond those kept
    SepaPart parts[SEPA_MAX_PARTS];
};

inline constexpr int SEPA_READ_OK = 0;
inline constexpr int SEPA_READ_NOT_XML = 1;      // not well-formed XML
inline constexpr int SEPA_READ_NOT_MESSAGE = 2;  // no pain.001 or pain.008 document ZEP writes

// Parses the text into file. One of the SEPA_READ_ codes; for SEPA_READ_NOT_XML, line (when
// given) receives the line where the text stops being XML.
int parse_sepa_document(const char* text, std::size_t length, SepaFile& file, int* line = nullptr);

// True when the text is a message of the namespace given whose group header and every part
// state the number and the sum of the transactions they hold (at least one); totals then hold
// the transactions' count and sum.
struct SepaFileTotals {
    int count = 0;
    std::int64_t cents = 0;
};
bool check_sepa_text(const char* text, std::size_t length, const char* expected_namespace, SepaFileTotals& totals);

// What the comparison found.
inline constexpr int SEPA_SAME = 0;
inline constexpr int SEPA_UNREADABLE = 1;  // the file could not be read
inline constexpr int SEPA_BROKEN = 2;      // not XML (line), or not the message written (field)
inline constexpr int SEPA_PAYMENT = 3;     // a payment or a value of its part differs: slot, field
inline constexpr int SEPA_PART = 4;        // the group header or the parts as a whole differ: field

struct SepaFinding {
    int kind = SEPA_SAME;
    int slot = -1;           // of the payment, for SEPA_PAYMENT
    const char* field = "";  // what differs (code page 437)
    int line = 0;            // where the XML breaks
};

// Compares the bytes of a file with the message written and the document it was written as:
// every payment's fields in the file's order, then each part's and the group header's, and
// last the bytes themselves (whatever else differs: "Aufbau").
SepaFinding compare_sepa_file(const char* data, std::size_t size, const SepaMessage& written,
                              const std::string& document);
// Reads the file at path (a DOS name or a host path) and compares it.
SepaFinding read_back_sepa(const char* path, const SepaMessage& written, const std::string& document);
// "SEPA-Datei fehlerhaft (Zahlung 3, IBAN) und gelöscht!" (code page 437), for a finding
// other than SEPA_SAME.
void sepa_finding_message(const SepaFinding& finding, char* out, std::size_t size);
