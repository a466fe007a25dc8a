/*
 * Loads a SEPA file, parses it into a SepaFile and looks for the first difference from the message
 * and text it was written from. read_back_sepa collects the bytes, compare_sepa_file has them
 * parsed through read_document, and compare_file checks payments before parts and parts before the
 * group header; only if all agree are the raw bytes compared. A value that cannot be read does not
 * stop the parser: it becomes a marker (-1, or "\x7f" for a text) which the comparison then
 * reports as a difference. check_sepa_text uses the same parser but measures a file against its
 * own stated totals. The state shared between calls is libxml2's last error, so each parse resets
 * it first.
 */
#include "sepa/sepa_readback.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <memory>

#include "platform/cp437.h"
#include "platform/dos/dos.h"
#include "sepa/sepa_amounts.h"
#include "settings/sepa_settings.h"

namespace {

constexpr long MAX_FILE_BYTES = 8L << 20;  // 280 payments take about 250 kB
constexpr const char* TOO_LONG = "\x7f";    // a text longer than its field: equal to none written

// ---- the tree -------------------------------------------------------------------------

bool named(const xmlNode* node, const char* name) {
    // Only the local name is compared, so an element's prefix or namespace plays no part here;
    // message_kind checks the namespace once, at the root.
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST name) == 0;
}

// Finds the first direct child of that name. A null node gives nullptr, so lookups can be chained
// without checking each step.
const xmlNode* child(const xmlNode* node, const char* name) {
    for (const xmlNode* c = node ? node->children : nullptr; c; c = c->next)
        if (named(c, name)) return c;
    return nullptr;
}

// The element at the end of a path of children ("Id/IBAN"), or nullptr.
const xmlNode* path(const xmlNode* node, const char* steps) {
    // Each step is copied here to be terminated, so a name in the path may have at most 31
    // characters; a longer one would be cut and not found.
    char step[32];
    while (node && *steps) {
        const char* slash = std::strchr(steps, '/');
        const std::size_t n = slash ? std::size_t(slash - steps) : std::strlen(steps);
        std::snprintf(step, sizeof step, "%.*s", int(n), steps);
        node = child(node, step);
        // Skips the name and its slash: for "Id/IBAN" n is 2 and steps moves by 3 to "IBAN", then
        // by 4 to the end, where the loop stops.
        steps += n + (slash ? 1 : 0);
    }
    return node;
}

// Joins the text nodes directly under the element; nested elements and CDATA sections add nothing.
// A missing element and an empty one both give an empty string, so callers cannot tell them apart.
std::string text_of(const xmlNode* node) {
    std::string text;
    if (!node) return text;
    for (const xmlNode* c = node->children; c; c = c->next)
        if (c->type == XML_TEXT_NODE && c->content) text += reinterpret_cast<const char*>(c->content);
    return text;
}

// The element's text into a field; one longer than the field can equal nothing written.
template <std::size_t N>
void take(char (&out)[N], const xmlNode* node) {
    const std::string text = text_of(node);
    std::snprintf(out, N, "%s", text.size() < N ? text.c_str() : TOO_LONG);
}

// "1234.56" (one or two decimals, as the writer has them) into cents; false for anything else.
bool cents_of(const std::string& text, std::int64_t& cents) {
    const std::size_t dot = text.find('.');
    // With no dot at all, dot is npos and passes this test, and decimals stays -1 through the
    // loop: whole euros are accepted.
    if (text.empty() || text.size() > 18 || dot == 0) return false;
    std::int64_t value = 0;
    int decimals = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == dot) {
            decimals = 0;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        if (decimals >= 0) ++decimals;
    }
    // Refuses "12.345" and also "12.", where the dot leaves decimals at 0. A second dot has
    // already failed the digit test in the loop.
    if (decimals > 2 || decimals == 0) return false;
    // Scales to cents by the decimals still lacking: "12" gives 12, then 1200; "12.5" gives 125,
    // then 1250; "12.50" is 1250 already.
    for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) value *= 10;
    cents = value;
    return true;
}

// No sign gets through cents_of, so -1 cannot be confused with an amount that was read.
std::int64_t cents_or_none(const xmlNode* node) {
    std::int64_t cents = 0;
    return cents_of(text_of(node), cents) ? cents : -1;
}

// At most nine digits are taken, which keeps the value within an int. An empty text, a sign or a
// blank gives -1, which matches no real count.
int count_or_none(const xmlNode* node) {
    const std::string text = text_of(node);
    if (text.empty() || text.size() > 9) return -1;
    int count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        count = count * 10 + (c - '0');
    }
    return count;
}

// The BIC of an agent: BICFI (the current version) or BIC (the older); none when the writer's
// "NOTPROVIDED" stands there.
void agent_bic(const xmlNode* agent, int version, char (&out)[BIC_SIZE]) {
    // The field ends in one of three states: the BIC found, empty when there is no agent or it
    // says "NOTPROVIDED", or the marker when an agent holds neither. The marker makes the
    // comparison report an agent the writer would not have produced, such as one using the other
    // version's element name.
    out[0] = 0;
    const xmlNode* institution = child(agent, "FinInstnId");
    if (!agent) return;
    if (const xmlNode* bic = child(institution, version == SEPA_VERSION_CURRENT ? "BICFI" : "BIC")) {
        take(out, bic);
    } else if (text_of(path(institution, "Othr/Id")) != "NOTPROVIDED") {
        std::snprintf(out, sizeof out, "%s", TOO_LONG);
    }
}

// The name, account and agent are siblings in the file, so the caller passes all three. Any of
// them may be nullptr, which leaves its field empty.
void party(const xmlNode* name, const xmlNode* account, const xmlNode* agent, int version, SepaParty& out) {
    take(out.name, child(name, "Nm"));
    take(out.iban, path(account, "Id/IBAN"));
    agent_bic(agent, version, out.bic);
}

// The number at the end of an end-to-end id ("U3-95-1-7") as the slot it names, or -1.
int slot_of(const char* end_to_end_id) {
    const char* dash = std::strrchr(end_to_end_id, '-');
    // Three digits are enough for SLOT_COUNT, and the limit keeps the sum below small. "U3-95-1-7"
    // gives 7 and slot 6; "-0" and a number above SLOT_COUNT give -1.
    if (!dash || !dash[1] || std::strlen(dash + 1) > 3) return -1;
    int number = 0;
    for (const char* p = dash + 1; *p; ++p) {
        if (*p < '0' || *p > '9') return -1;
        number = number * 10 + (*p - '0');
    }
    return number >= 1 && number <= SLOT_COUNT ? number - 1 : -1;
}

// The index in SEQUENCE_CODES is itself the sequence value, the same 0 to 3 that expected_parts
// runs through, so the order of that table matters.
std::int16_t sequence_of(const std::string& code) {
    for (int s = 0; s < 4; ++s)
        if (code == SEQUENCE_CODES[s]) return std::int16_t(s);
    return SEQUENCE_UNKNOWN;
}

std::int16_t debit_kind_of(const std::string& code) {
    return code == "CORE" ? DEBIT_CORE : code == "B2B" ? DEBIT_B2B : std::int16_t(-1);
}

// The file states the sequence once for a whole part, so read_part hands it in and each debit gets
// a copy. The payment is reset first, so a field the file lacks is left empty.
void read_payment(const xmlNode* t, bool debits, int version, std::int16_t sequence, SepaPayment& p) {
    p = SepaPayment{};
    take(p.end_to_end_id, path(t, "PmtId/EndToEndId"));
    p.slot = slot_of(p.end_to_end_id);
    const xmlNode* amount = debits ? child(t, "InstdAmt") : path(t, "Amt/InstdAmt");
    // xmlGetProp returns a copy that belongs to the caller, hence the xmlFree below. A missing
    // currency or one other than EUR makes the amount -1, however well its digits read.
    xmlChar* currency = amount ? xmlGetProp(amount, BAD_CAST "Ccy") : nullptr;
    const bool euro = currency && xmlStrcmp(currency, BAD_CAST "EUR") == 0;
    xmlFree(currency);
    p.cents = euro ? cents_or_none(amount) : -1;
    if (debits) {
        party(child(t, "Dbtr"), child(t, "DbtrAcct"), child(t, "DbtrAgt"), version, p.party);
        take(p.mandate_reference, path(t, "DrctDbtTx/MndtRltdInf/MndtId"));
        take(p.mandate_signed, path(t, "DrctDbtTx/MndtRltdInf/DtOfSgntr"));
        p.sequence = sequence;
    } else {
        party(child(t, "Cdtr"), child(t, "CdtrAcct"), child(t, "CdtrAgt"), version, p.party);
        p.sequence = SEQUENCE_NONE;
    }
    take(p.remittance, path(t, "RmtInf/Ustrd"));
}

void read_part(const xmlNode* info, bool debits, int version, SepaFile& f, SepaPart& part) {
    take(part.id, child(info, "PmtInfId"));
    part.stated_count = count_or_none(child(info, "NbOfTxs"));
    part.stated_cents = cents_or_none(child(info, "CtrlSum"));
    if (debits) {
        part.sequence = sequence_of(text_of(path(info, "PmtTpInf/SeqTp")));
        part.debit_kind = debit_kind_of(text_of(path(info, "PmtTpInf/LclInstrm/Cd")));
        take(part.due_date, child(info, "ReqdColltnDt"));
        party(child(info, "Cdtr"), child(info, "CdtrAcct"), child(info, "CdtrAgt"), version, part.originator);
        take(part.creditor_id, path(info, "CdtrSchmeId/Id/PrvtId/Othr/Id"));
    } else {
        part.sequence = SEQUENCE_NONE;
        part.debit_kind = -1;
        part.instant = text_of(path(info, "PmtTpInf/LclInstrm/Cd")) == "INST";
        const xmlNode* date = child(info, "ReqdExctnDt");
        // The current version wraps the execution date in a Dt element, while the older one has
        // the date as the element's own text.
        take(part.due_date, version == SEPA_VERSION_CURRENT ? child(date, "Dt") : date);
        party(child(info, "Dbtr"), child(info, "DbtrAcct"), child(info, "DbtrAgt"), version, part.originator);
    }
    SepaMessage& m = f.message;
    // Must be taken before the loop adds payments. If one part holds three payments, the next
    // starts at first = 3.
    part.first = m.count;
    const char* transaction = debits ? "DrctDbtTxInf" : "CdtTrfTxInf";
    for (const xmlNode* t = info->children; t; t = t->next) {
        if (!named(t, transaction)) continue;
        ++part.count;
        ++f.transactions;
        // Past SLOT_COUNT a transaction is counted but not stored. part.first + part.count may
        // therefore reach beyond m.count, and whoever walks a part must check against it.
        if (m.count < SLOT_COUNT) read_payment(t, debits, version, part.sequence, m.payments[m.count++]);
    }
}

// The kind and version a namespace names; false for one ZEP does not write.
bool message_kind(const char* ns, std::int16_t& kind, std::int16_t& version) {
    // Tries the four pairs of kind and version against the namespaces that sepa_namespace gives.
    // Both outputs are written only on a match.
    for (std::int16_t k : {KIND_CREDIT, KIND_DEBIT})
        for (std::int16_t v : {SEPA_VERSION_CURRENT, SEPA_VERSION_OLDER})
            if (std::strcmp(ns, sepa_namespace(k, v)) == 0) {
                kind = k;
                version = v;
                return true;
            }
    return false;
}

// Expects f to be freshly cleared, because the part and transaction counters are only ever raised
// here and in read_part.
int read_document(const xmlDoc* doc, SepaFile& f) {
    const xmlNode* root = xmlDocGetRootElement(doc);
    SepaMessage& m = f.message;
    if (!named(root, "Document") || !root->ns || !root->ns->href ||
        !message_kind(reinterpret_cast<const char*>(root->ns->href), m.kind, m.version))
        return SEPA_READ_NOT_MESSAGE;
    const bool debits = m.kind == KIND_DEBIT;
    const xmlNode* message = child(root, debits ? "CstmrDrctDbtInitn" : "CstmrCdtTrfInitn");
    if (!message) return SEPA_READ_NOT_MESSAGE;
    const xmlNode* header = child(message, "GrpHdr");
    take(m.message_id, child(header, "MsgId"));
    take(m.created, child(header, "CreDtTm"));
    f.stated_count = count_or_none(child(header, "NbOfTxs"));
    f.stated_cents = cents_or_none(child(header, "CtrlSum"));
    take(f.initiating_party, path(header, "InitgPty/Nm"));
    SepaPart ignored;
    for (const xmlNode* info = message->children; info; info = info->next) {
        if (!named(info, "PmtInf")) continue;
        // Parts beyond SEPA_MAX_PARTS are read into a throwaway, so that their transactions still
        // count and their payments still enter the message. The reset on the next line matters for
        // it in particular, since it is used again and read_part adds to its count.
        SepaPart& part = f.part_count < SEPA_MAX_PARTS ? f.parts[f.part_count] : ignored;
        part = SepaPart{};
        ++f.part_count;
        read_part(info, debits, m.version, f, part);
    }
    if (f.part_count > 0) {
        const SepaPart& first = f.parts[0];
        std::snprintf(m.due_date, sizeof m.due_date, "%s", first.due_date);
        m.originator = first.originator;
        std::snprintf(m.creditor_id, sizeof m.creditor_id, "%s", first.creditor_id);
        // An unknown debit kind becomes DEBIT_CORE in the message only. The part keeps its -1, and
        // that is the value part_difference compares, so the oddity is still found.
        m.debit_kind = first.debit_kind < 0 ? DEBIT_CORE : first.debit_kind;
        m.instant = first.instant;
        // The prefix the ids share: a debit part's id ends in its sequence code.
        const char* dash = debits ? std::strrchr(first.id, '-') : nullptr;
        // The debit id "A-1-S" gives n = 3 and the prefix "A-1". A credit id has no such ending
        // and is kept whole, even if it contains dashes.
        const int n = dash ? int(dash - first.id) : int(std::strlen(first.id));
        std::snprintf(m.payment_info_prefix, sizeof m.payment_info_prefix, "%.*s", n, first.id);
    }
    return SEPA_READ_OK;
}

// ---- the comparison ---------------------------------------------------------------------

// A part the writer makes of the message: credits all in one, debits one per sequence.
struct ExpectedPart {
    std::int16_t sequence;
    int count = 0;
    std::int64_t cents = 0;
    // Only the first count entries are set.
    int payments[SLOT_COUNT];  // indexes into the written message
};

// Rebuilds the grouping from the message alone, so the file's parts can be matched by position.
// Debits with sequences 1, 3, 1 give two parts: sequence 1 with payments 0 and 2, then sequence 3
// with payment 1.
int expected_parts(const SepaMessage& m, std::unique_ptr<ExpectedPart[]>& parts) {
    parts.reset(new ExpectedPart[4]);
    int n = 0;
    for (int sequence = m.kind == KIND_DEBIT ? 0 : SEQUENCE_NONE; sequence < 4; ++sequence) {
        ExpectedPart& e = parts[n];
        e.sequence = std::int16_t(sequence);
        e.count = 0;
        e.cents = 0;
        for (int i = 0; i < m.count; ++i) {
            if (m.kind == KIND_DEBIT && m.payments[i].sequence != sequence) continue;
            e.payments[e.count++] = i;
            e.cents += m.payments[i].cents;
        }
        // A sequence without payments does not advance n, so the next one overwrites its entry. A
        // message with no payments thus yields no part at all.
        if (e.count > 0) ++n;
        if (m.kind != KIND_DEBIT) break;
    }
    return n;
}

bool same_party(const SepaParty& a, const SepaParty& b) {
    return std::strcmp(a.name, b.name) == 0 && std::strcmp(a.iban, b.iban) == 0 && std::strcmp(a.bic, b.bic) == 0;
}

// The field of a payment that differs, in the order the file holds them; nullptr when none.
const char* payment_difference(const SepaPayment& w, const SepaPayment& r, bool debits) {
    // The id comes first: when a payment is missing or out of place, its position holds another
    // one's id and that is what gets named. The sequence is not compared here but with the part.
    if (std::strcmp(w.end_to_end_id, r.end_to_end_id) != 0) return "Ende-zu-Ende-Kennung";
    if (w.cents != r.cents) return "Betrag";
    if (debits && std::strcmp(w.mandate_reference, r.mandate_reference) != 0) return "Mandatsreferenz";
    if (debits && std::strcmp(w.mandate_signed, r.mandate_signed) != 0) return "Mandatsdatum";
    if (std::strcmp(w.party.bic, r.party.bic) != 0) return "BIC";
    if (std::strcmp(w.party.name, r.party.name) != 0) return "Name";
    if (std::strcmp(w.party.iban, r.party.iban) != 0) return "IBAN";
    if (std::strcmp(w.remittance, r.remittance) != 0) return "Verwendungszweck";
    return nullptr;
}

// The field of a part that differs; nullptr when none.
const char* part_difference(const SepaMessage& w, const ExpectedPart& e, const SepaPart& r) {
    const bool debits = w.kind == KIND_DEBIT;
    char id[SEPA_ID_SIZE];
    if (debits) std::snprintf(id, sizeof id, "%s-%s", w.payment_info_prefix, SEQUENCE_CODES[e.sequence]);
    else std::snprintf(id, sizeof id, "%s", w.payment_info_prefix);
    if (std::strcmp(id, r.id) != 0) return "Gruppenkennung";
    // Checks both the transactions found and the number the part states; an unreadable statement
    // is -1 and fails as well.
    if (r.count != e.count || r.stated_count != e.count) return "Anzahl der Zahlungen";
    if (r.stated_cents != e.cents) return "Kontrollsumme";
    if (debits && r.debit_kind != w.debit_kind) return "Lastschriftart";
    if (!debits && r.instant != w.instant) return "Echtzeit";
    if (r.sequence != e.sequence) return "Sequenz";
    if (std::strcmp(r.due_date, w.due_date) != 0) return debits ? "Fälligkeitstag"_cp : "Ausführungstag"_cp;
    if (!same_party(r.originator, w.originator)) return "Auftraggeber";
    if (debits && std::strcmp(r.creditor_id, w.creditor_id) != 0) return "Gläubiger-ID"_cp;
    return nullptr;
}

SepaFinding compare_file(const SepaFile& f, const SepaMessage& w) {
    SepaFinding finding;
    const SepaMessage& r = f.message;
    const bool debits = w.kind == KIND_DEBIT;
    // Has to come first, since everything after it picks the fields to compare by the written
    // message's kind.
    if (r.kind != w.kind || r.version != w.version) {
        finding.kind = SEPA_BROKEN;
        finding.field = "Nachrichtenart";
        return finding;
    }
    std::unique_ptr<ExpectedPart[]> parts;
    const int part_count = expected_parts(w, parts);
    // The payments first, each against the one the writer put in its place.
    for (int k = 0; k < part_count && k < f.part_count && k < SEPA_MAX_PARTS; ++k) {
        const ExpectedPart& e = parts[k];
        const SepaPart& part = f.parts[k];
        // The bounds stop at the shorter side and at the payments kept. A surplus or shortage is
        // no finding yet; the count checks further down report it.
        for (int j = 0; j < e.count && j < part.count && part.first + j < r.count; ++j) {
            const SepaPayment& written = w.payments[e.payments[j]];
            if (const char* field = payment_difference(written, r.payments[part.first + j], debits)) {
                finding.kind = SEPA_PAYMENT;
                finding.slot = written.slot;
                finding.field = field;
                return finding;
            }
        }
    }
    // Holds for every finding from here on unless a value shared by the whole part turns it into
    // SEPA_PAYMENT, or all checks pass and the last branch sets SEPA_SAME.
    finding.kind = SEPA_PART;
    // Once the counts agree, the loop below stays inside f.parts, because expected_parts makes at
    // most four parts.
    if (f.part_count != part_count) {
        finding.field = "Anzahl der Zahlungsgruppen";
        return finding;
    }
    for (int k = 0; k < part_count; ++k) {
        if (const char* field = part_difference(w, parts[k], f.parts[k])) {
            // A value of the group holds for each of its payments: the first is named. Its count
            // and sum are the group's own.
            const std::string_view name = field;
            // The names are matched by their text, so these two literals must stay identical to
            // those part_difference returns. If one were changed there alone, a wrong count or sum
            // would be blamed on the part's first payment.
            const bool of_each = name != "Anzahl der Zahlungen" && name != "Kontrollsumme";
            if (of_each && parts[k].count > 0) {
                finding.kind = SEPA_PAYMENT;
                finding.slot = w.payments[parts[k].payments[0]].slot;
            }
            finding.field = field;
            return finding;
        }
    }
    if (std::strcmp(r.message_id, w.message_id) != 0) finding.field = "Nachrichtenkennung";
    else if (std::strcmp(r.created, w.created) != 0) finding.field = "Erstellungszeit";
    else if (f.transactions != w.count || f.stated_count != w.count) finding.field = "Anzahl der Zahlungen";
    else if (f.stated_cents != sepa_control_sum(w)) finding.field = "Kontrollsumme";
    else if (std::strcmp(f.initiating_party, w.originator.name) != 0) finding.field = "Auftraggeber";
    else finding.kind = SEPA_SAME;
    return finding;
}

}  // namespace

// The file is cleared on every call, also when parsing fails. All values are copied into its own
// arrays, so nothing in it points into the XML tree freed at the end.
int parse_sepa_document(const char* text, std::size_t length, SepaFile& file, int* line) {
    file = SepaFile{};
    if (line) *line = 0;
    xmlResetLastError();
    // xmlReadMemory takes the length as an int, so a longer text is refused beforehand; no libxml2
    // error exists then and the line stays 0. The options forbid network access and keep messages
    // off the error output, yet the error is still recorded for xmlGetLastError.
    xmlDoc* doc = length > std::size_t(INT_MAX)
                      ? nullptr
                      : xmlReadMemory(text, int(length), nullptr, "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError* error = xmlGetLastError();
        if (line) *line = error ? error->line : 0;
        return SEPA_READ_NOT_XML;
    }
    const int result = read_document(doc, file);
    xmlFreeDoc(doc);
    return result;
}

// The totals are filled along the way and are valid only when the result is true; a refusal can
// leave a partial sum in them.
bool check_sepa_text(const char* text, std::size_t length, const char* expected_namespace, SepaFileTotals& totals) {
    totals = SepaFileTotals{};
    const std::unique_ptr<SepaFile> f(new SepaFile);
    if (parse_sepa_document(text, length, *f, nullptr) != SEPA_READ_OK ||
        std::strcmp(sepa_namespace(f->message.kind, f->message.version), expected_namespace) != 0)
        return false;
    const SepaMessage& m = f->message;
    // Besides refusing an empty message, this guarantees that every part and payment counted was
    // also stored, which the index part.first + j below relies on.
    if (f->transactions == 0 || f->transactions > SLOT_COUNT || f->part_count > SEPA_MAX_PARTS) return false;
    for (int i = 0; i < m.count; ++i) {
        // Catches the -1 of an unreadable amount or a foreign currency before it could distort the
        // sums.
        if (m.payments[i].cents < 0) return false;
        totals.cents += m.payments[i].cents;
    }
    totals.count = m.count;
    for (int k = 0; k < f->part_count; ++k) {
        const SepaPart& part = f->parts[k];
        std::int64_t cents = 0;
        for (int j = 0; j < part.count; ++j) cents += m.payments[part.first + j].cents;
        if (part.count == 0 || part.stated_count != part.count || part.stated_cents != cents) return false;
    }
    return f->stated_count == totals.count && f->stated_cents == totals.cents;
}

SepaFinding compare_sepa_file(const char* data, std::size_t size, const SepaMessage& written,
                              const std::string& document) {
    const std::unique_ptr<SepaFile> f(new SepaFile);
    SepaFinding finding;
    const int read = parse_sepa_document(data, size, *f, &finding.line);
    if (read != SEPA_READ_OK) {
        finding.kind = SEPA_BROKEN;
        finding.field = read == SEPA_READ_NOT_XML ? "XML" : "Nachrichtenart";
        return finding;
    }
    finding = compare_file(*f, written);
    // Whatever else differs from what was written: an element, an attribute, the layout.
    if (finding.kind == SEPA_SAME && (size != document.size() || std::memcmp(data, document.data(), size) != 0)) {
        finding.kind = SEPA_PART;
        finding.field = "Aufbau";
    }
    return finding;
}

SepaFinding read_back_sepa(const char* path, const SepaMessage& written, const std::string& document) {
    SepaFinding finding;
    // Set in advance so that a failed open and a failed read can both return the finding as it is.
    finding.kind = SEPA_UNREADABLE;
    std::FILE* f = dos::open(path, "rb");
    if (!f) return finding;
    std::string text;
    char buffer[65536];
    std::size_t n;
    // Reading stops once the limit is passed, so an oversized file costs at most one buffer more
    // than MAX_FILE_BYTES. That small excess is what the size check below recognises.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && long(text.size()) <= MAX_FILE_BYTES)
        text.append(buffer, n);
    // Must be asked before fclose, after which the stream may no longer be used. fread returns 0
    // at the end of the file and on an error alike.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return finding;
    if (long(text.size()) > MAX_FILE_BYTES) {
        finding.kind = SEPA_PART;
        finding.field = "Aufbau";
        return finding;
    }
    return compare_sepa_file(text.data(), text.size(), written, document);
}

// Only builds the text; deleting the file it speaks of is not done here. Slots count from 0 and
// the user's payments from 1, so slot 2 reads "Zahlung 3". An unreadable file has no cause to name
// and gives "SEPA-Datei nicht lesbar und gelöscht!".
void sepa_finding_message(const SepaFinding& finding, char* out, std::size_t size) {
    char cause[64] = "";
    if (finding.kind == SEPA_PAYMENT)
        std::snprintf(cause, sizeof cause, " (Zahlung %d, %s)", finding.slot + 1, finding.field);
    else if (finding.kind == SEPA_BROKEN && finding.line > 0)
        std::snprintf(cause, sizeof cause, " (%s, Zeile %d)", finding.field, finding.line);
    else if (finding.kind != SEPA_UNREADABLE)
        std::snprintf(cause, sizeof cause, " (%s)", finding.field);
    std::snprintf(out, size, "SEPA-Datei %s%s und %s", finding.kind == SEPA_UNREADABLE ? "nicht lesbar" : "fehlerhaft",
                  cause, "gelöscht!"_cp);
}
