/*
 * Lays out one SEPA message as an XML string. write_sepa_document writes the prolog and the group
 * header, then calls credit_transfers for a single payment part, or direct_debits once per
 * sequence. The helpers append recurring groups of elements through one shared Xml writer, so the
 * order of the calls is the order of the elements in the file, which the schema fixes. The message
 * is only read, and nothing here checks a text, so it has to be complete before it arrives.
 */
#include "sepa/sepa_document.h"

#include <cstdio>

#include "sepa/sepa_amounts.h"
#include "settings/sepa_settings.h"

namespace {

// The document as nested elements, two blanks deeper for each level. The texts are in the SEPA
// character set, which holds no character XML would need to escape.
class Xml {
public:
    // Keeps a reference to the caller's string, which must therefore outlive the writer; each call
    // appends to it directly.
    explicit Xml(std::string& out) : out_(out) {}
    // Attributes go in verbatim right after the tag, so the caller supplies the leading blank, as
    // in ' Ccy="EUR"'. The depth grows after the start tag is written, which sets the children
    // deeper than their parent.
    void open(const char* tag, const char* attributes = "") {
        indent();
        out_ += '<';
        out_ += tag;
        out_ += attributes;
        out_ += ">\n";
        ++depth_;
    }
    // The depth drops before the indent, so the end tag lines up with its start tag. Nothing
    // remembers the open tags: each close must name the tag opened last, and one close too many
    // would make the depth negative and the number of blanks in indent enormous.
    void close(const char* tag) {
        --depth_;
        indent();
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
    }
    // Start tag, text and end tag share one line, so that no blank or line break becomes part of
    // the value.
    void element(const char* tag, const char* text, const char* attributes = "") {
        indent();
        out_ += '<';
        out_ += tag;
        out_ += attributes;
        out_ += '>';
        out_ += text;
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
    }

private:
    void indent() { out_.append(std::size_t(2 * depth_), ' '); }
    std::string& out_;
    int depth_ = 0;
};

bool current(const SepaMessage& m) { return m.version == SEPA_VERSION_CURRENT; }

void amount_text(std::int64_t cents, char (&out)[24]) { format_cents(cents, out, sizeof out); }

void party_name(Xml& x, const char* tag, const char* name) {
    x.open(tag);
    x.element("Nm", name);
    x.close(tag);
}

void account(Xml& x, const char* tag, const char* iban) {
    x.open(tag);
    x.open("Id");
    x.element("IBAN", iban);
    x.close("Id");
    x.close(tag);
}

// The bank of an account; without a BIC the German banks' rule: "NOTPROVIDED".
void agent(Xml& x, const SepaMessage& m, const char* tag, const char* bic) {
    x.open(tag);
    x.open("FinInstnId");
    // The name of the BIC element differs between the schema versions: BICFI in the current one,
    // BIC in the older.
    if (bic[0]) {
        x.element(current(m) ? "BICFI" : "BIC", bic);
    } else {
        x.open("Othr");
        x.element("Id", "NOTPROVIDED");
        x.close("Othr");
    }
    x.close("FinInstnId");
    x.close(tag);
}

// Without a remittance text the whole RmtInf is left out, because the schema does not accept an
// empty Ustrd.
void remittance(Xml& x, const SepaPayment& p) {
    if (!p.remittance[0]) return;
    x.open("RmtInf");
    x.element("Ustrd", p.remittance);
    x.close("RmtInf");
}

// Serves the group header, which counts the whole message, and the payment parts, which for debits
// count one sequence only.
void counts(Xml& x, int count, std::int64_t cents) {
    char number[16], sum[24];
    std::snprintf(number, sizeof number, "%d", count);
    amount_text(cents, sum);
    x.element("NbOfTxs", number);
    x.element("CtrlSum", sum);
}

void service_level(Xml& x) {
    x.open("SvcLvl");
    x.element("Cd", "SEPA");
    x.close("SvcLvl");
}

// All transfers share one payment part, so the date, the originator and the instant instrument
// apply to each of them alike.
void credit_transfers(Xml& x, const SepaMessage& m) {
    x.open("PmtInf");
    x.element("PmtInfId", m.payment_info_prefix);
    x.element("PmtMtd", "TRF");
    x.element("BtchBookg", "true");
    counts(x, m.count, sepa_control_sum(m));
    x.open("PmtTpInf");
    service_level(x);
    if (m.instant) {
        x.open("LclInstrm");
        x.element("Cd", "INST");
        x.close("LclInstrm");
    }
    x.close("PmtTpInf");
    // The current schema allows a date or a date with time here and wants the choice named by an
    // inner Dt; the older one takes the date directly.
    if (current(m)) {
        x.open("ReqdExctnDt");
        x.element("Dt", m.due_date);
        x.close("ReqdExctnDt");
    } else {
        x.element("ReqdExctnDt", m.due_date);
    }
    party_name(x, "Dbtr", m.originator.name);
    account(x, "DbtrAcct", m.originator.iban);
    agent(x, m, "DbtrAgt", m.originator.bic);
    x.element("ChrgBr", "SLEV");
    for (int i = 0; i < m.count; ++i) {
        const SepaPayment& p = m.payments[i];
        char amount[24];
        amount_text(p.cents, amount);
        x.open("CdtTrfTxInf");
        x.open("PmtId");
        x.element("EndToEndId", p.end_to_end_id);
        x.close("PmtId");
        x.open("Amt");
        x.element("InstdAmt", amount, " Ccy=\"EUR\"");
        x.close("Amt");
        // The payee's bank is optional in a transfer and is left out without a BIC. The payer's
        // bank of a debit is mandatory, so direct_debits calls agent in any case and lets it write
        // NOTPROVIDED.
        if (p.party.bic[0]) agent(x, m, "CdtrAgt", p.party.bic);
        party_name(x, "Cdtr", p.party.name);
        account(x, "CdtrAcct", p.party.iban);
        remittance(x, p);
        x.close("CdtTrfTxInf");
    }
    x.close("PmtInf");
}

// One payment-information part for the debits of one sequence.
void direct_debits(Xml& x, const SepaMessage& m, int sequence) {
    // Count and sum stand before the payments in the file, so a first pass works them out for this
    // sequence alone: debits of 1000 and 550 cents in it and 2000 cents in another give 2 and
    // 1550.
    int count = 0;
    std::int64_t cents = 0;
    for (int i = 0; i < m.count; ++i)
        if (m.payments[i].sequence == sequence) ++count, cents += m.payments[i].cents;
    // A payment part needs at least one transaction, so a sequence without debits writes nothing.
    if (count == 0) return;

    // The prefix field is five characters shorter than an identifier, which leaves room for the
    // hyphen and a code of up to four letters. The code also keeps the parts of one message
    // distinct.
    char id[SEPA_ID_SIZE];
    std::snprintf(id, sizeof id, "%s-%s", m.payment_info_prefix, SEQUENCE_CODES[sequence]);
    x.open("PmtInf");
    x.element("PmtInfId", id);
    x.element("PmtMtd", "DD");
    x.element("BtchBookg", "true");
    counts(x, count, cents);
    x.open("PmtTpInf");
    service_level(x);
    x.open("LclInstrm");
    x.element("Cd", m.debit_kind == DEBIT_B2B ? "B2B" : "CORE");
    x.close("LclInstrm");
    x.element("SeqTp", SEQUENCE_CODES[sequence]);
    x.close("PmtTpInf");
    // The collection date is a plain date in both versions, unlike the execution date of a
    // transfer, so no version check is needed.
    x.element("ReqdColltnDt", m.due_date);
    party_name(x, "Cdtr", m.originator.name);
    account(x, "CdtrAcct", m.originator.iban);
    agent(x, m, "CdtrAgt", m.originator.bic);
    x.element("ChrgBr", "SLEV");
    x.open("CdtrSchmeId");
    x.open("Id");
    x.open("PrvtId");
    x.open("Othr");
    x.element("Id", m.creditor_id);
    x.open("SchmeNm");
    x.element("Prtry", "SEPA");
    x.close("SchmeNm");
    x.close("Othr");
    x.close("PrvtId");
    x.close("Id");
    x.close("CdtrSchmeId");
    for (int i = 0; i < m.count; ++i) {
        const SepaPayment& p = m.payments[i];
        // Must stay the same filter as in the counting pass above, or NbOfTxs and CtrlSum would no
        // longer match the transactions listed.
        if (p.sequence != sequence) continue;
        char amount[24];
        amount_text(p.cents, amount);
        x.open("DrctDbtTxInf");
        x.open("PmtId");
        x.element("EndToEndId", p.end_to_end_id);
        x.close("PmtId");
        x.element("InstdAmt", amount, " Ccy=\"EUR\"");
        x.open("DrctDbtTx");
        x.open("MndtRltdInf");
        x.element("MndtId", p.mandate_reference);
        x.element("DtOfSgntr", p.mandate_signed);
        x.close("MndtRltdInf");
        x.close("DrctDbtTx");
        agent(x, m, "DbtrAgt", p.party.bic);
        party_name(x, "Dbtr", p.party.name);
        account(x, "DbtrAcct", p.party.iban);
        remittance(x, p);
        x.close("DrctDbtTxInf");
    }
    x.close("PmtInf");
}

}  // namespace

// Any kind other than KIND_DEBIT counts as credit transfers, and any version other than the
// current one as the older. The result is a string literal, so callers may keep the pointer.
const char* sepa_namespace(int kind, int version) {
    if (kind == KIND_DEBIT)
        return version == SEPA_VERSION_CURRENT ? "urn:iso:std:iso:20022:tech:xsd:pain.008.001.08"
                                               : "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02";
    return version == SEPA_VERSION_CURRENT ? "urn:iso:std:iso:20022:tech:xsd:pain.001.001.09"
                                           : "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03";
}

// Adds integers, so no rounding creeps in; a message without payments gives 0.
std::int64_t sepa_control_sum(const SepaMessage& m) {
    std::int64_t sum = 0;
    for (int i = 0; i < m.count; ++i) sum += m.payments[i].cents;
    return sum;
}

void write_sepa_document(const SepaMessage& m, std::string& out) {
    out.clear();
    // An estimate that spares repeated growth, not a limit: ten payments reserve 2048 + 9000 =
    // 11048 bytes, and a longer document still grows.
    out.reserve(std::size_t(2048 + 900 * m.count));
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Xml x(out);
    const std::string xmlns = std::string(" xmlns=\"") + sepa_namespace(m.kind, m.version) + "\"";
    x.open("Document", xmlns.c_str());
    const char* root = m.kind == KIND_DEBIT ? "CstmrDrctDbtInitn" : "CstmrCdtTrfInitn";
    x.open(root);
    x.open("GrpHdr");
    x.element("MsgId", m.message_id);
    x.element("CreDtTm", m.created);
    counts(x, m.count, sepa_control_sum(m));
    party_name(x, "InitgPty", m.originator.name);
    x.close("GrpHdr");
    // Each debit must carry a sequence from 0 to 3: any other value would count in the group
    // header but be written in no payment part.
    if (m.kind == KIND_DEBIT)
        for (int sequence = 0; sequence < 4; ++sequence) direct_debits(x, m, sequence);
    else
        credit_transfers(x, m);
    x.close(root);
    x.close("Document");
}
