/*
 * Parses a SEPA file with libxml2 and adds up its transactions itself, then compares them with the
 * numbers the file states. check_sepa_file loads the file and hands the text to check_sepa_text,
 * which checks the root's namespace, then each payment part, then the group header. Missing
 * elements run through the helpers as null and empty text and end as a failed check.
 */
#include "sepa/sepa_readback.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/dos.h"

namespace {

constexpr long MAX_FILE_BYTES = 8L << 20;  // 280 payments take about 250 kB

bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST name) == 0;
}

// Looks at direct children alone and takes null, so calls can be nested without a test between
// them.
const xmlNode* child(const xmlNode* node, const char* name) {
    for (const xmlNode* c = node ? node->children : nullptr; c; c = c->next)
        if (named(c, name)) return c;
    return nullptr;
}

std::string text_of(const xmlNode* node) {
    std::string text;
    if (!node) return text;
    for (const xmlNode* c = node->children; c; c = c->next)
        if (c->type == XML_TEXT_NODE && c->content) text += reinterpret_cast<const char*>(c->content);
    return text;
}

// "1234.56" (one or two decimals, as the writer has them) into cents; false for anything else.
bool cents_of(const std::string& text, std::int64_t& cents) {
    // Examples: "1234.56" gives 123456, "1234.5" gives 123450 and "12" gives 1200; ".5", "12." and
    // a second point are refused.
    const std::size_t dot = text.find('.');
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
    // decimals is -1 without a point and 0 when nothing follows it.
    if (decimals > 2 || decimals == 0) return false;
    for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) value *= 10;
    cents = value;
    return true;
}

bool count_of(const std::string& text, int& count) {
    // Nine digits at most, so the value stays within a 32-bit int.
    if (text.empty() || text.size() > 9) return false;
    count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + (c - '0');
    }
    return true;
}

// A part's stated number and sum against the transactions under it.
bool totals_agree(const xmlNode* part, int count, std::int64_t cents) {
    int stated_count = 0;
    std::int64_t stated_cents = 0;
    return count_of(text_of(child(part, "NbOfTxs")), stated_count) &&
           cents_of(text_of(child(part, "CtrlSum")), stated_cents) && stated_count == count &&
           stated_cents == cents;
}

}  // namespace

bool check_sepa_text(const char* text, std::size_t length, const char* expected_namespace,
                     SepaFileTotals& totals) {
    totals = SepaFileTotals{};
    // Malformed text gives null here. The options keep the parser off the network and stop it
    // printing its errors.
    xmlDoc* doc = xmlReadMemory(text, int(length), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                                        XML_PARSE_NOWARNING);
    if (!doc) return false;
    bool ok = false;
    const xmlNode* root = xmlDocGetRootElement(doc);
    if (root && named(root, "Document") && root->ns && root->ns->href &&
        xmlStrcmp(root->ns->href, BAD_CAST expected_namespace) == 0) {
        // The kind is read from the element under the root; it decides the transaction's name and
        // where its amount stands, directly inside for debits and within Amt for credits.
        const xmlNode* message = child(root, "CstmrCdtTrfInitn");
        const bool debits = !message;
        if (debits) message = child(root, "CstmrDrctDbtInitn");
        const char* transaction = debits ? "DrctDbtTxInf" : "CdtTrfTxInf";
        ok = message != nullptr;
        for (const xmlNode* part = message ? message->children : nullptr; part && ok; part = part->next) {
            if (!named(part, "PmtInf")) continue;
            int count = 0;
            std::int64_t cents = 0;
            for (const xmlNode* t = part->children; t && ok; t = t->next) {
                if (!named(t, transaction)) continue;
                const xmlNode* amount = debits ? child(t, "InstdAmt") : child(child(t, "Amt"), "InstdAmt");
                std::int64_t c = 0;
                ok = amount && cents_of(text_of(amount), c);
                ++count;
                cents += c;
            }
            // A payment part without transactions fails. totals grows part by part, so after a
            // false result it may hold a partial sum and must not be used.
            ok = ok && count > 0 && totals_agree(part, count, cents);
            totals.count += count;
            totals.cents += cents;
        }
        ok = ok && totals.count > 0 && totals_agree(child(message, "GrpHdr"), totals.count, totals.cents);
    }
    // Reached on every path once the document exists; the nodes used above belong to it and end
    // with it.
    xmlFreeDoc(doc);
    return ok;
}

bool check_sepa_file(const char* dos_path, const char* expected_namespace, SepaFileTotals& totals) {
    totals = SepaFileTotals{};
    std::FILE* f = dos::open(dos_path, "rb");
    if (!f) return false;
    std::string text;
    char buffer[65536];
    std::size_t n;
    // Stops soon after the limit is passed instead of loading a huge file whole; the test below
    // then refuses it. A read that breaks off early leaves text without its closing root tag,
    // which the parser rejects.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && long(text.size()) <= MAX_FILE_BYTES)
        text.append(buffer, n);
    std::fclose(f);
    if (long(text.size()) > MAX_FILE_BYTES) return false;
    return check_sepa_text(text.data(), text.size(), expected_namespace, totals);
}
