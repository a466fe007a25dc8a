// A SEPA file as the read-back parses it (and as whoever reads the files on a drive will): the
// whole text, the check of its totals, the comparison with what it holds itself and its message;
// and a message the writer can write again reads back the same, field by field and byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "sepa/sepa_document.h"
#include "sepa/sepa_readback.h"
#include "sepa/sepa_text.h"
#include "settings/sepa_settings.h"

namespace {

// Texts the writer lays out as they are: the SEPA character set, nothing XML would escape.
bool writable(const char* text) {
    for (; *text; ++text)
        if (!sepa_character(*text)) return false;
    return true;
}

bool writable(const SepaParty& p) { return writable(p.name) && writable(p.iban) && writable(p.bic); }

// A message of at least one payment, as the export writes one.
bool writable(const SepaMessage& m) {
    if (m.count == 0 || !writable(m.message_id) || !writable(m.payment_info_prefix) || !writable(m.created) ||
        !writable(m.due_date) || !writable(m.creditor_id) || !writable(m.originator))
        return false;
    for (int i = 0; i < m.count; ++i) {
        const SepaPayment& p = m.payments[i];
        if (p.cents < 0 || !writable(p.party) || !writable(p.end_to_end_id) || !writable(p.remittance) ||
            !writable(p.mandate_reference) || !writable(p.mandate_signed))
            return false;
        if (m.kind == KIND_DEBIT && (p.sequence < 0 || p.sequence > 3)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const auto file = std::make_unique<SepaFile>();
    int line = 0;
    const int read = parse_sepa_document(text, size, *file, &line);
    SepaFileTotals totals;
    for (int kind : {KIND_CREDIT, KIND_DEBIT}) check_sepa_text(text, size, sepa_namespace(kind, SEPA_VERSION_CURRENT), totals);
    if (read != SEPA_READ_OK) return 0;
    const SepaMessage& m = file->message;
    char message[112];
    sepa_finding_message(compare_sepa_file(text, size, m, std::string(text, size)), message, sizeof message);
    if (!writable(m)) return 0;
    std::string document;
    write_sepa_document(m, document);
    const SepaFinding again = compare_sepa_file(document.data(), document.size(), m, document);
    if (again.kind != SEPA_SAME) {
        sepa_finding_message(again, message, sizeof message);
        __builtin_trap();  // the writer's own file reads back otherwise
    }
    return 0;
}
